<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
        <message>
            <source>Open File</source>
            <translation>Datei öffnen</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Ordner öffnen</translation>
        </message>
        <message>
            <source>Open URL</source>
            <translation>URL öffnen</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Stopp</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Weiter</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Wiedergabe</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>Pause</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>Wiedergabe/Pause</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Lautstärke</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>Geschwindigkeit</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normal</translation>
        </message>
        <message>
            <source>Miniplayer</source>
            <translation>Miniplayer</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>Vollbild</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>Wiedergabeeinstellungen</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Medienwerkzeuge</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Wiedergabelisten</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Schnappschuss aufnehmen</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>Derzeit wird keine Datei wiedergegeben</translation>
        </message>
        <message>
            <source>Invalid file</source>
            <translation>Ungültige Datei</translation>
        </message>
        <message>
            <source>Unable to open the network URL</source>
            <translation>Die Netzwerk-URL kann nicht geöffnet werden</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Alle Medien</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Windows-Medien</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Real-Medien</translation>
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
            <translation>MPEG1/2-Medien</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG4-Medien</translation>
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
        <message>
            <source>Audio Formats</source>
            <translation>Audioformate</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Alle Dateien</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, MP4, and WebP network URLs</source>
            <translation>Unterstützt die Wiedergabe von M3U8-, FLV-, MP4- und WebP-Netzwerk-URLs</translation>
        </message>
        <message>
            <source>Please enter a network URL</source>
            <translation>Bitte geben Sie eine Netzwerk-URL ein</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Öffnen</translation>
        </message>
        <message>
            <source>The input field cannot be empty</source>
            <translation>Das Eingabefeld darf nicht leer sein</translation>
        </message>
        <message>
            <source>Invalid network URL</source>
            <translation>Ungültige Netzwerk-URL</translation>
        </message>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>Vollbild beenden</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>Fenster im Vordergrund halten</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>Fenster lösen</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>Im Vordergrund</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>Nicht im Vordergrund</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Programm anzeigen</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Programm beenden</translation>
    </message>
</context>
</TS>
