<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Seleziona tutto</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Deseleziona tutto</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Formati multimediali</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Formati audio</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Ripristina predefiniti</translation>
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
            <translation>Contenuti Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Contenuti Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>Contenuti MPEG-1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Contenuti MPEG-4</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>Contenuti 3GPP</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>Contenuti CD/DVD</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Altri formati video</translation>
        </message>
    </context>
</TS>
