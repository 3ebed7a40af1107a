<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Seleccionar todo</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Deseleccionar todo</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Formatos multimedia</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Formatos de audio</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Restablecer valores predeterminados</translation>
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
            <translation>Medios Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Medios Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>Medios MPEG-1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Medios MPEG-4</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>Medios 3GPP</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>Medios CD/DVD</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Otros formatos de vídeo</translation>
        </message>
    </context>
</TS>
