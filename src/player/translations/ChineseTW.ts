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
    </context>
</TS>
