<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Zaznacz wszystko</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Odznacz wszystko</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Formaty multimediów</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Formaty audio</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Przywróć domyślne</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Windows Media</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Real Media</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Multimedia Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Multimedia Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>Multimedia MPEG-1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Multimedia MPEG-4</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>Multimedia 3GPP</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>Multimedia CD/DVD</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Inne formaty wideo</translation>
        </message>
    </context>
</TS>
