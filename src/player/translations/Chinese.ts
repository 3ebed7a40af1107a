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
    </context>
</TS>
