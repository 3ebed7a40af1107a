<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Alle auswählen</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Auswahl aufheben</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Medienformate</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Audioformate</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Auf Standard zurücksetzen</translation>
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
            <translation>Flash-Medien</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Apple-Medien</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>MPEG-1/2-Medien</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG-4-Medien</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>3GPP-Medien</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>CD/DVD-Medien</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Andere Videoformate</translation>
        </message>
    </context>
</TS>
