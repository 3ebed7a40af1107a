<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>全选</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>取消全选</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>媒体格式</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>音频格式</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>恢复默认</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Windows 媒体</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Real 媒体</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Flash 媒体</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Apple 媒体</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>MPEG1/2 媒体</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG4 媒体</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>3GPP 媒体</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>CD/DVD 媒体</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>其他视频格式</translation>
        </message>
        <message>
            <source>The following shortcuts may be in use by another application:</source>
            <translation>以下快捷键可能已被其他应用程序占用：</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>您可以修改快捷键以便使用，是否现在修改？</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>稍后</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>立即修改</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>按 %1 切换字幕遮挡</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>移除字幕遮挡</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>设置</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>锁定字幕遮挡</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>切换字幕遮挡</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>黑色</translation>
        </message>
        <message>
            <source>White</source>
            <translation>白色</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>深灰色</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>浅灰色</translation>
        </message>
    </context>
</TS>
