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
        <message>
            <source>The following shortcuts may be in use by another application:</source>
            <translation>Le seguenti scorciatoie potrebbero essere usate da un'altra applicazione:</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>Puoi modificare le scorciatoie per un uso più comodo. Vuoi modificarle ora?</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>Più tardi</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>Modifica ora</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>Premi %1 per attivare o disattivare la copertura dei sottotitoli</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>Rimuovi copertura sottotitoli</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Impostazioni</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>Blocca copertura sottotitoli</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>Attiva/disattiva copertura sottotitoli</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>Nero</translation>
        </message>
        <message>
            <source>White</source>
            <translation>Bianco</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>Grigio scuro</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>Grigio chiaro</translation>
        </message>
    </context>
</TS>
