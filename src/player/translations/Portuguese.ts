<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Selecionar tudo</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Desmarcar tudo</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Formatos de mídia</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Formatos de áudio</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Restaurar padrão</translation>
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
            <translation>Mídia Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Mídia Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>Mídia MPEG-1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Mídia MPEG-4</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>Mídia 3GPP</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>Mídia CD/DVD</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Outros formatos de vídeo</translation>
        </message>
    </context>
</TS>
