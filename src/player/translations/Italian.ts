<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
        <message>
            <source>Open File</source>
            <translation>Apri file</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Apri cartella</translation>
        </message>
        <message>
            <source>Open URL</source>
            <translation>Apri URL</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Interrompi</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>Precedente</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Successivo</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Riproduci</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>Pausa</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>Riproduci/Pausa</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Volume</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>Velocità</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normale</translation>
        </message>
        <message>
            <source>Miniplayer</source>
            <translation>Miniplayer</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>Schermo intero</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>Impostazioni di riproduzione</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Strumenti multimediali</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Playlist</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Scatta istantanea</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>Nessun file in riproduzione</translation>
        </message>
        <message>
            <source>Invalid file</source>
            <translation>File non valido</translation>
        </message>
        <message>
            <source>Unable to open the network URL</source>
            <translation>Impossibile aprire l'URL di rete</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Tutti i media</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Media Windows</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Media Real</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Media Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Media Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>Media MPEG1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Media MPEG4</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>Media 3GPP</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>Media CD/DVD</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Altri formati video</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Formati audio</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Tutti i file</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, MP4, and WebP network URLs</source>
            <translation>Supporta la riproduzione di URL di rete M3U8, FLV, MP4 e WebP</translation>
        </message>
        <message>
            <source>Please enter a network URL</source>
            <translation>Inserisci un URL di rete</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Apri</translation>
        </message>
        <message>
            <source>The input field cannot be empty</source>
            <translation>Il campo di immissione non può essere vuoto</translation>
        </message>
        <message>
            <source>Invalid network URL</source>
            <translation>URL di rete non valido</translation>
        </message>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>Esci da schermo intero</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>Fissa la finestra in primo piano</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>Sblocca la finestra</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>In primo piano</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>Non in primo piano</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Mostra programma</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Esci dal programma</translation>
    </message>
</context>
</TS>
