<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>すべて選択</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>すべて選択解除</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>メディア形式</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>オーディオ形式</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>デフォルトに戻す</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Windows メディア</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Real メディア</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Flash メディア</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Apple メディア</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>MPEG1/2 メディア</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG4 メディア</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>3GPP メディア</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>CD/DVD メディア</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>その他のビデオ形式</translation>
        </message>
    </context>
</TS>
