<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Collapse Playlist</source>
            <translation>Wiedergabeliste einklappen</translation>
        </message>
        <message>
            <source>Add File</source>
            <translation>Datei hinzufügen</translation>
        </message>
        <message>
            <source>Add Folder</source>
            <translation>Ordner hinzufügen</translation>
        </message>
        <message>
            <source>Add URL</source>
            <translation>URL hinzufügen</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Wiedergabereihenfolge</translation>
        </message>
        <message>
            <source>Play One</source>
            <translation>Einzeln abspielen</translation>
        </message>
        <message>
            <source>Loop One</source>
            <translation>Einzeln wiederholen</translation>
        </message>
        <message>
            <source>Play List</source>
            <translation>Liste abspielen</translation>
        </message>
        <message>
            <source>Loop All</source>
            <translation>Alle wiederholen</translation>
        </message>
        <message>
            <source>Random</source>
            <translation>Zufällig</translation>
        </message>
        <message>
            <source>List View</source>
            <translation>Listenansicht</translation>
        </message>
        <message>
            <source>Grid View</source>
            <translation>Rasteransicht</translation>
        </message>
        <message>
            <source>Incognito Mode</source>
            <translation>Inkognito-Modus</translation>
        </message>
        <message>
            <source>Clear Playlist</source>
            <translation>Wiedergabeliste leeren</translation>
        </message>
        <message>
            <source>The playlist is currently empty</source>
            <translation>Die Wiedergabeliste ist leer</translation>
        </message>
        <message>
            <source>You&apos;ve gone Incognito</source>
            <translation>Sie sind jetzt inkognito</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won&apos;t be saved by our player.</source>
            <translation>Im Inkognito-Modus speichert der Player Ihren Wiedergabeverlauf nicht.</translation>
        </message>
        <message>
            <source>Turn off Incognito</source>
            <translation>Inkognito beenden</translation>
        </message>
        <message>
            <source>Are you sure you want to clear the playlist?</source>
            <translation>Möchten Sie die Wiedergabeliste wirklich leeren?</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Abspielen</translation>
        </message>
        <message>
            <source>Remove Selected</source>
            <translation>Auswahl entfernen</translation>
        </message>
        <message>
            <source>Clear Invalid Media</source>
            <translation>Ungültige Medien entfernen</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Medienwerkzeuge</translation>
        </message>
        <message>
            <source>Media Trimmer</source>
            <translation>Medien zuschneiden</translation>
        </message>
        <message>
            <source>Media Converter</source>
            <translation>Medienkonverter</translation>
        </message>
        <message>
            <source>Video Cropper</source>
            <translation>Video zuschneiden</translation>
        </message>
        <message>
            <source>GIF Maker</source>
            <translation>GIF-Ersteller</translation>
        </message>
        <message>
            <source>Media Compressor</source>
            <translation>Medienkompressor</translation>
        </message>
        <message>
            <source>Noise Remover</source>
            <translation>Rauschentfernung</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Ordner öffnen</translation>
        </message>
        <message>
            <source>Copy Url</source>
            <translation>URL kopieren</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>Ungültig</translation>
        </message>
    </context>
</TS>
