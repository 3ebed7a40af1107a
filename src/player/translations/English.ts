<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Select All</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Deselect All</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Media Formats</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Audio Formats</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Reset to Default</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Window Media</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Real Media</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Flash Media</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Apple Media</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>MPEG1/2 Media</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG4 Media</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>3GPP Media</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>CD/DVD Media</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Other Video Formats</translation>
        </message>
    </context>
</TS>
