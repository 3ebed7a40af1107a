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
        <message>
            <source>Collapse Playlist</source>
            <translation>Comprimi playlist</translation>
        </message>
        <message>
            <source>Add File</source>
            <translation>Aggiungi file</translation>
        </message>
        <message>
            <source>Add Folder</source>
            <translation>Aggiungi cartella</translation>
        </message>
        <message>
            <source>Add URL</source>
            <translation>Aggiungi URL</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Ordine di riproduzione</translation>
        </message>
        <message>
            <source>Play One</source>
            <translation>Riproduci uno</translation>
        </message>
        <message>
            <source>Loop One</source>
            <translation>Ripeti uno</translation>
        </message>
        <message>
            <source>Play List</source>
            <translation>Riproduci elenco</translation>
        </message>
        <message>
            <source>Loop All</source>
            <translation>Ripeti tutto</translation>
        </message>
        <message>
            <source>Random</source>
            <translation>Casuale</translation>
        </message>
        <message>
            <source>List View</source>
            <translation>Vista elenco</translation>
        </message>
        <message>
            <source>Grid View</source>
            <translation>Vista griglia</translation>
        </message>
        <message>
            <source>Incognito Mode</source>
            <translation>Modalità in incognito</translation>
        </message>
        <message>
            <source>Clear Playlist</source>
            <translation>Svuota playlist</translation>
        </message>
        <message>
            <source>The playlist is currently empty</source>
            <translation>La playlist è vuota</translation>
        </message>
        <message>
            <source>You've gone Incognito</source>
            <translation>Sei in incognito</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won't be saved by our player.</source>
            <translation>In modalità in incognito il lettore non salva la cronologia di riproduzione.</translation>
        </message>
        <message>
            <source>Turn off Incognito</source>
            <translation>Disattiva incognito</translation>
        </message>
        <message>
            <source>Are you sure you want to clear the playlist?</source>
            <translation>Vuoi davvero svuotare la playlist?</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Riproduci</translation>
        </message>
        <message>
            <source>Remove Selected</source>
            <translation>Rimuovi selezionati</translation>
        </message>
        <message>
            <source>Clear Invalid Media</source>
            <translation>Rimuovi media non validi</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Strumenti multimediali</translation>
        </message>
        <message>
            <source>Media Trimmer</source>
            <translation>Taglio media</translation>
        </message>
        <message>
            <source>Media Converter</source>
            <translation>Convertitore media</translation>
        </message>
        <message>
            <source>Video Cropper</source>
            <translation>Ritaglio video</translation>
        </message>
        <message>
            <source>GIF Maker</source>
            <translation>Creatore di GIF</translation>
        </message>
        <message>
            <source>Media Compressor</source>
            <translation>Compressore media</translation>
        </message>
        <message>
            <source>Noise Remover</source>
            <translation>Rimozione rumore</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Apri cartella</translation>
        </message>
        <message>
            <source>Copy Url</source>
            <translation>Copia URL</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>Non valido</translation>
        </message>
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
