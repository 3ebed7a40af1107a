<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Tout sélectionner</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Tout désélectionner</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Formats multimédias</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Formats audio</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Rétablir les valeurs par défaut</translation>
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
            <translation>Médias Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Médias Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>Médias MPEG-1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Médias MPEG-4</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>Médias 3GPP</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>Médias CD/DVD</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Autres formats vidéo</translation>
        </message>
    </context>
</TS>
