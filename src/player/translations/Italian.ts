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
        <message>
            <source>Preferences</source>
            <translation>Preferenze</translation>
        </message>
        <message>
            <source>General</source>
            <translation>Generale</translation>
        </message>
        <message>
            <source>Playback</source>
            <translation>Riproduzione</translation>
        </message>
        <message>
            <source>Snapshot</source>
            <translation>Istantanea</translation>
        </message>
        <message>
            <source>Shortcuts</source>
            <translation>Scorciatoie</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>Avanzate</translation>
        </message>
        <message>
            <source>The advanced settings will only take effect after you restart the program. Do you want to restart now?</source>
            <translation>Le impostazioni avanzate avranno effetto solo dopo il riavvio del programma. Vuoi riavviare ora?</translation>
        </message>
        <message>
            <source>Restart Later</source>
            <translation>Riavvia più tardi</translation>
        </message>
        <message>
            <source>Restart Now</source>
            <translation>Riavvia ora</translation>
        </message>
        <message>
            <source>Subtitles</source>
            <translation>Sottotitoli</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>Riproduci/Pausa</translation>
        </message>
        <message>
            <source>Fast Forward</source>
            <translation>Avanti veloce</translation>
        </message>
        <message>
            <source>Fast Backward</source>
            <translation>Indietro veloce</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Successivo</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>Precedente</translation>
        </message>
        <message>
            <source>Volume Up</source>
            <translation>Alza volume</translation>
        </message>
        <message>
            <source>Volume Down</source>
            <translation>Abbassa volume</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>Schermo intero</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Scatta istantanea</translation>
        </message>
        <message>
            <source>Subtitle Overlay</source>
            <translation>Copertura sottotitoli</translation>
        </message>
        <message>
            <source>Shortcut conflicts with [%1], please reassign</source>
            <translation>La scorciatoia è in conflitto con [%1], riassegnala</translation>
        </message>
        <message>
            <source>Shortcut conflict detected</source>
            <translation>Rilevato conflitto di scorciatoie</translation>
        </message>
        <message>
            <source>Launch player automatically at startup</source>
            <translation>Avvia il lettore automaticamente all'accensione</translation>
        </message>
        <message>
            <source>Resume playback from last position when opening a media</source>
            <translation>Riprendi dall'ultima posizione all'apertura di un file</translation>
        </message>
        <message>
            <source>Auto-hide top and bottom toolbars in Normal window</source>
            <translation>Nascondi automaticamente le barre superiore e inferiore nella finestra normale</translation>
        </message>
        <message>
            <source>Quit program when window is closed</source>
            <translation>Esci dal programma alla chiusura della finestra</translation>
        </message>
        <message>
            <source>When quit the program</source>
            <translation>All'uscita dal programma</translation>
        </message>
        <message>
            <source>Clear your Playlist records</source>
            <translation>Cancella la playlist</translation>
        </message>
        <message>
            <source>Remember the size and the position of the window</source>
            <translation>Ricorda dimensioni e posizione della finestra</translation>
        </message>
        <message>
            <source>Display Language</source>
            <translation>Lingua dell'interfaccia</translation>
        </message>
        <message>
            <source>Set as your default media player</source>
            <translation>Imposta come lettore multimediale predefinito</translation>
        </message>
        <message>
            <source>File Association Settings</source>
            <translation>Associazioni dei file</translation>
        </message>
        <message>
            <source>Fast Forward Once</source>
            <translation>Avanti veloce di un passo</translation>
        </message>
        <message>
            <source>Fast Backward Once</source>
            <translation>Indietro veloce di un passo</translation>
        </message>
        <message>
            <source>When playing videos</source>
            <translation>Durante la riproduzione dei video</translation>
        </message>
        <message>
            <source>Video fits window</source>
            <translation>Il video si adatta alla finestra</translation>
        </message>
        <message>
            <source>Window fits video</source>
            <translation>La finestra si adatta al video</translation>
        </message>
        <message>
            <source>Play in fullscreen automatically</source>
            <translation>Riproduci automaticamente a schermo intero</translation>
        </message>
        <message>
            <source>Pause playback the video when minimizing the window</source>
            <translation>Metti in pausa la riproduzione quando la finestra è ridotta a icona</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Percorso di salvataggio</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>Cambia</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>Formato</translation>
        </message>
        <message>
            <source>Playback Mode</source>
            <translation>Modalità di riproduzione</translation>
        </message>
        <message>
            <source>Stable Mode (Rec.)</source>
            <translation>Modalità stabile (cons.)</translation>
        </message>
        <message>
            <source>Light Mode</source>
            <translation>Modalità leggera</translation>
        </message>
        <message>
            <source>Enable Hardware Decoding</source>
            <translation>Attiva la decodifica hardware</translation>
        </message>
        <message>
            <source>Enabling hardware decoding improves playback and lowers resource usage, but it may cause a blank or distorted screen on some devices. If this occurs, please disable it.</source>
            <translation>La decodifica hardware migliora la riproduzione e riduce l'uso delle risorse, ma su alcuni dispositivi può causare uno schermo vuoto o distorto. In tal caso, disattivala.</translation>
        </message>
        <message>
            <source>Subtitle Engine</source>
            <translation>Motore dei sottotitoli</translation>
        </message>
        <message>
            <source>LibASS (Rec.)</source>
            <translation>LibASS (cons.)</translation>
        </message>
        <message>
            <source>Note: Advanced settings take effect after program restart.</source>
            <translation>Nota: le impostazioni avanzate hanno effetto dopo il riavvio del programma.</translation>
        </message>
        <message>
            <source>Context Menu</source>
            <translation>Menu contestuale</translation>
        </message>
        <message>
            <source>Add "%1" to Context Menu</source>
            <translation>Aggiungi "%1" al menu contestuale</translation>
        </message>
        <message>
            <source>Play with %1</source>
            <translation>Riproduci con %1</translation>
        </message>
        <message>
            <source>Add to %1 Playlist</source>
            <translation>Aggiungi alla playlist di %1</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Apri file</translation>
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
            <source>Pause</source>
            <translation>Pausa</translation>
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
            <source>Playback Settings</source>
            <translation>Impostazioni di riproduzione</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Playlist</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>Nessun file in riproduzione</translation>
        </message>
        <message>
            <source>Invalid file: %1</source>
            <translation>File non valido: %1</translation>
        </message>
        <message>
            <source>Unable to open the network URL: %1</source>
            <translation>Impossibile aprire l'URL di rete: %1</translation>
        </message>
        <message>
            <source>The network stream ended early: %1</source>
            <translation>Il flusso di rete si è interrotto prima della fine: %1</translation>
        </message>
        <message>
            <source>There is no picture to take a snapshot of</source>
            <translation>Non c’è alcuna immagine da catturare</translation>
        </message>
        <message>
            <source>Cannot load the subtitle file: %1</source>
            <translation>Impossibile caricare il file dei sottotitoli: %1</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Tutti i media</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Tutti i file</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, and MP4 network URLs</source>
            <translation>Supporta la riproduzione di URL di rete M3U8, FLV e MP4</translation>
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
        <message>
            <source>File</source>
            <translation>File</translation>
        </message>
        <message>
            <source>Window</source>
            <translation>Finestra</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Aiuto</translation>
        </message>
        <message>
            <source>Properties</source>
            <translation>Proprietà</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>Riduci a icona</translation>
        </message>
        <message>
            <source>Zoom</source>
            <translation>Zoom</translation>
        </message>
        <message>
            <source>Toggle Full Screen</source>
            <translation>Attiva/disattiva schermo intero</translation>
        </message>
        <message>
            <source>Pin/Unpin</source>
            <translation>Fissa/Sblocca</translation>
        </message>
        <message>
            <source>Set as Default Player</source>
            <translation>Imposta come lettore predefinito</translation>
        </message>
        <message>
            <source>Create Desktop Shortcut</source>
            <translation>Crea collegamento sul desktop</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 as your default media player?</source>
            <translation>Vuoi davvero impostare %1 come lettore multimediale predefinito?</translation>
        </message>
        <message>
            <source>Don't ask again</source>
            <translation>Non chiedere più</translation>
        </message>
        <message>
            <source>Set as Default</source>
            <translation>Imposta come predefinito</translation>
        </message>
        <message>
            <source>Default player set successfully</source>
            <translation>Lettore predefinito impostato correttamente</translation>
        </message>
        <message>
            <source>Failed to set as default player</source>
            <translation>Impossibile impostare come lettore predefinito</translation>
        </message>
        <message>
            <source>Failed to set as default player: the program is not installed for the desktop</source>
            <translation>Impossibile impostare come lettore predefinito: il programma non è installato per il desktop</translation>
        </message>
        <message>
            <source>Failed to set as default player: the desktop did not accept the change</source>
            <translation>Impossibile impostare come lettore predefinito: il desktop non ha accettato la modifica</translation>
        </message>
        <message>
            <source>Failed to set as default player: the file association settings cannot be saved</source>
            <translation>Impossibile impostare come lettore predefinito: le impostazioni di associazione file non possono essere salvate</translation>
        </message>
        <message>
            <source>Settings cannot be saved: the folder is read-only or the disk is full</source>
            <translation>Impossibile salvare le impostazioni: la cartella è di sola lettura o il disco è pieno</translation>
        </message>
        <message>
            <source>The playlist cannot be saved: the folder is read-only or the disk is full</source>
            <translation>Impossibile salvare la playlist: la cartella è di sola lettura o il disco è pieno</translation>
        </message>
        <message>
            <source>The settings file was damaged and has been reset; the damaged file is kept beside it</source>
            <translation>Il file delle impostazioni era danneggiato ed è stato ripristinato; il file danneggiato è conservato accanto</translation>
        </message>
        <message>
            <source>The playlist file was damaged; what could not be read is kept in a file beside it</source>
            <translation>Il file della playlist era danneggiato; ciò che non è stato possibile leggere è conservato in un file accanto</translation>
        </message>
        <message>
            <source>This player runs on its own: no private folder could be used to keep to one player</source>
            <translation>Questo lettore funziona da solo: nessuna cartella privata ha potuto garantire un solo lettore</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Formato di file non supportato</translation>
        </message>
        <message>
            <source>This media tool could not be opened</source>
            <translation>Impossibile aprire questo strumento multimediale</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>Schermo</translation>
        </message>
        <message>
            <source>Sound</source>
            <translation>Audio</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Proporzioni</translation>
        </message>
        <message>
            <source>Default Ratio</source>
            <translation>Predefinite</translation>
        </message>
        <message>
            <source>Fit to Window</source>
            <translation>Adatta alla finestra</translation>
        </message>
        <message>
            <source>Rotate Video</source>
            <translation>Ruota video</translation>
        </message>
        <message>
            <source>Rotate Left</source>
            <translation>Ruota a sinistra</translation>
        </message>
        <message>
            <source>Rotate Right</source>
            <translation>Ruota a destra</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Ripristina</translation>
        </message>
        <message>
            <source>Display Color</source>
            <translation>Colore schermo</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>Luminosità</translation>
        </message>
        <message>
            <source>Contrast</source>
            <translation>Contrasto</translation>
        </message>
        <message>
            <source>Hue</source>
            <translation>Tonalità</translation>
        </message>
        <message>
            <source>Saturation</source>
            <translation>Saturazione</translation>
        </message>
        <message>
            <source>Audio Channel</source>
            <translation>Canale audio</translation>
        </message>
        <message>
            <source>Default Channel</source>
            <translation>Canale predefinito</translation>
        </message>
        <message>
            <source>Left Channel</source>
            <translation>Canale sinistro</translation>
        </message>
        <message>
            <source>Right Channel</source>
            <translation>Canale destro</translation>
        </message>
        <message>
            <source>Mixed Channel</source>
            <translation>Canale misto</translation>
        </message>
        <message>
            <source>Stereo</source>
            <translation>Stereo</translation>
        </message>
        <message>
            <source>Audio Track</source>
            <translation>Traccia audio</translation>
        </message>
        <message>
            <source>None Track</source>
            <translation>Nessuna traccia</translation>
        </message>
        <message>
            <source>Built-in audio track</source>
            <translation>Traccia audio integrata</translation>
        </message>
        <message>
            <source>Subtitle Track</source>
            <translation>Traccia sottotitoli</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Carica</translation>
        </message>
        <message>
            <source>Subtitle Track Synchronization</source>
            <translation>Sincronizzazione sottotitoli</translation>
        </message>
        <message>
            <source>None Subtitle</source>
            <translation>Nessun sottotitolo</translation>
        </message>
        <message>
            <source>Track %1</source>
            <translation>Traccia %1</translation>
        </message>
        <message>
            <source>Easily trim media</source>
            <translation>Taglia i media con facilità</translation>
        </message>
        <message>
            <source>Convert media formats</source>
            <translation>Converti i formati dei media</translation>
        </message>
        <message>
            <source>Crop videos freely</source>
            <translation>Ritaglia i video liberamente</translation>
        </message>
        <message>
            <source>Create GIFs quickly</source>
            <translation>Crea GIF rapidamente</translation>
        </message>
        <message>
            <source>Reduce media size</source>
            <translation>Riduci la dimensione dei media</translation>
        </message>
        <message>
            <source>Remove background noise</source>
            <translation>Rimuovi il rumore di fondo</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nome</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Tipo</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>Dimensione</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Durata</translation>
        </message>
        <message>
            <source>Path</source>
            <translation>Percorso</translation>
        </message>
        <message>
            <source>Video Information</source>
            <translation>Informazioni video</translation>
        </message>
        <message>
            <source>Codec</source>
            <translation>Codec</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>Bitrate video</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>Frequenza fotogrammi</translation>
        </message>
        <message>
            <source>Display Ratio</source>
            <translation>Rapporto di visualizzazione</translation>
        </message>
        <message>
            <source>Video Resolution</source>
            <translation>Risoluzione video</translation>
        </message>
        <message>
            <source>Audio Information</source>
            <translation>Informazioni audio</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Bitrate audio</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>Canali</translation>
        </message>
        <message>
            <source>Sample Rate</source>
            <translation>Frequenza di campionamento</translation>
        </message>
        <message>
            <source>Snapshot capture not supported! The currently playing file is an audio file</source>
            <translation>Istantanea non supportata! Il file in riproduzione è un file audio</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>Istantanea salvata in:</translation>
        </message>
        <message>
            <source>Snapshot failed</source>
            <translation>Istantanea non riuscita</translation>
        </message>
        <message>
            <source>Switched to left channel</source>
            <translation>Passato al canale sinistro</translation>
        </message>
        <message>
            <source>Switched to right channel</source>
            <translation>Passato al canale destro</translation>
        </message>
        <message>
            <source>Switched to mixed channel</source>
            <translation>Passato al canale misto</translation>
        </message>
        <message>
            <source>Switched to stereo</source>
            <translation>Passato a stereo</translation>
        </message>
        <message>
            <source>Switched to default channel</source>
            <translation>Passato al canale predefinito</translation>
        </message>
        <message>
            <source>Close Subtitle Overlay</source>
            <translation>Chiudi la copertura dei sottotitoli</translation>
        </message>
        <message>
            <source>A-B Loop</source>
            <translation>Ripetizione A-B</translation>
        </message>
        <message>
            <source>Set Point A</source>
            <translation>Imposta punto A</translation>
        </message>
        <message>
            <source>Set Point B</source>
            <translation>Imposta punto B</translation>
        </message>
        <message>
            <source>Clear A-B Loop</source>
            <translation>Cancella ripetizione A-B</translation>
        </message>
        <message>
            <source>Open Media Files</source>
            <translation>Apri file multimediali</translation>
        </message>
        <message>
            <source>Add Media Files to the Playlist</source>
            <translation>Aggiungi file multimediali alla playlist</translation>
        </message>
        <message>
            <source>Choose a Folder of Media Files</source>
            <translation>Scegli una cartella di file multimediali</translation>
        </message>
        <message>
            <source>Subtitle Files</source>
            <translation>File di sottotitoli</translation>
        </message>
        <message>
            <source>Load Subtitle File</source>
            <translation>Carica file di sottotitoli</translation>
        </message>
        <message>
            <source>Choose the Snapshot Folder</source>
            <translation>Scegli la cartella delle istantanee</translation>
        </message>
        <message>
            <source>Open a Media File for the Tool</source>
            <translation>Apri un file multimediale per lo strumento</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it. Use Fast Forward and Fast Backward to move.</source>
            <translation>Questo media non indica la durata, quindi la barra non può posizionarlo. Usa Avanti veloce e Indietro veloce per spostarti.</translation>
        </message>
    </context>
</TS>
