<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>全選</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>取消全選</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>媒體格式</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>音訊格式</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>還原為預設值</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Windows 媒體</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Real 媒體</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Flash 媒體</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Apple 媒體</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>MPEG1/2 媒體</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG4 媒體</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>3GPP 媒體</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>CD/DVD 媒體</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>其他視訊格式</translation>
        </message>
        <message>
            <source>The following shortcuts may be in use by another application:</source>
            <translation>以下快速鍵可能已被其他應用程式佔用：</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>您可以修改快速鍵以便使用，是否現在修改？</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>稍後</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>立即修改</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>按 %1 切換字幕遮擋</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>移除字幕遮擋</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>鎖定字幕遮擋</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>切換字幕遮擋</translation>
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
            <translation>淺灰色</translation>
        </message>
    </context>
</TS>
