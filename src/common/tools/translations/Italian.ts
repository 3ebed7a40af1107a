<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
    <context>
        <name>ToolTranslate</name>
        <message>
            <source>Settings</source>
            <translation>Impostazioni</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Inizio</translation>
        </message>
        <message>
            <source>End</source>
            <translation>Fine</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Durata</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>Impostazioni avanzate</translation>
        </message>
        <message>
            <source>Remove audio track</source>
            <translation>Rimuovi traccia audio</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>Nome file</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Percorso di salvataggio</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>Esporta</translation>
        </message>
        <message>
            <source>The file name cannot be empty</source>
            <translation>Il nome del file non può essere vuoto</translation>
        </message>
        <message>
            <source>The file name is too long</source>
            <translation>Il nome del file è troppo lungo</translation>
        </message>
        <message>
            <source>File name cannot contain: %1</source>
            <translation>Il nome del file non può contenere: %1</translation>
        </message>
        <message>
            <source>The output path is read-only. Please choose a different path and try again</source>
            <translation>Il percorso di destinazione è di sola lettura. Scegli un altro percorso e riprova</translation>
        </message>
        <message>
            <source>Not enough disk space. Please free up some space or choose a different path</source>
            <translation>Spazio su disco insufficiente. Libera spazio o scegli un altro percorso</translation>
        </message>
        <message>
            <source>Something went wrong. Export failed.</source>
            <translation>Si è verificato un problema. Esportazione non riuscita.</translation>
        </message>
        <message>
            <source>The start and the end of the span are the same. Choose a longer span to export.</source>
            <translation>L'inizio e la fine dell'intervallo coincidono. Scegli un intervallo più lungo da esportare.</translation>
        </message>
        <message>
            <source>This file has no sound to clean.</source>
            <translation>Questo file non ha audio da ripulire.</translation>
        </message>
        <message>
            <source>Output size: %1 x %2</source>
            <translation>Dimensioni di uscita: %1 x %2</translation>
        </message>
        <message>
            <source>Exporting, please wait...</source>
            <translation>Esportazione in corso, attendere...</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to cancel?</source>
            <translation>L'attività è ancora in corso. Vuoi davvero annullarla?</translation>
        </message>
        <message>
            <source>Cancel Task</source>
            <translation>Annulla attività</translation>
        </message>
        <message>
            <source>Continue Task</source>
            <translation>Continua attività</translation>
        </message>
        <message>
            <source>Try Again</source>
            <translation>Riprova</translation>
        </message>
        <message>
            <source>Export successful!</source>
            <translation>Esportazione completata!</translation>
        </message>
        <message>
            <source>Saved as %1</source>
            <translation>Salvato come %1</translation>
        </message>
        <message>
            <source>Show in Folder</source>
            <translation>Mostra nella cartella</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Apri file</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to stop your current task and quit?</source>
            <translation>L'attività è ancora in corso. Vuoi davvero interromperla e uscire?</translation>
        </message>
        <message>
            <source>Stop &amp; Quit</source>
            <translation>Interrompi ed esci</translation>
        </message>
        <message>
            <source>Do you want to save your current changes?</source>
            <translation>Vuoi salvare le modifiche correnti?</translation>
        </message>
        <message>
            <source>Don't Save</source>
            <translation>Non salvare</translation>
        </message>
        <message>
            <source>Save &amp; Export</source>
            <translation>Salva ed esporta</translation>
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
            <source>Fast Backward 5s</source>
            <translation>Indietro di 5 s</translation>
        </message>
        <message>
            <source>Fast Forward 5s</source>
            <translation>Avanti di 5 s</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Volume</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Scatta istantanea</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Formato di file non supportato</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Tutti i file multimediali</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>File multimediali Windows</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>File multimediali Real</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>File multimediali Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>File multimediali Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>File multimediali MPEG1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>File multimediali MPEG4</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>File multimediali 3GPP</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>File multimediali CD/DVD</translation>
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
            <source>Snapshot saved to:</source>
            <translation>Istantanea salvata in:</translation>
        </message>
        <message>
            <source>Output Format</source>
            <translation>Formato di output</translation>
        </message>
        <message>
            <source>Video</source>
            <translation>Video</translation>
        </message>
        <message>
            <source>Audio</source>
            <translation>Audio</translation>
        </message>
        <message>
            <source>Video Codec</source>
            <translation>Codec video</translation>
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
            <source>Resolution</source>
            <translation>Risoluzione</translation>
        </message>
        <message>
            <source>Audio Codec</source>
            <translation>Codec audio</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Bitrate audio</translation>
        </message>
        <message>
            <source>Original</source>
            <translation>Originale</translation>
        </message>
        <message>
            <source>Custom</source>
            <translation>Personalizzata</translation>
        </message>
        <message>
            <source>Compressor Level</source>
            <translation>Livello di compressione</translation>
        </message>
        <message>
            <source>Low Compression</source>
            <translation>Compressione bassa</translation>
        </message>
        <message>
            <source>Less file size reduction</source>
            <translation>Riduzione minore delle dimensioni</translation>
        </message>
        <message>
            <source>Medium Compression</source>
            <translation>Compressione media</translation>
        </message>
        <message>
            <source>Medium file size reduction</source>
            <translation>Riduzione media delle dimensioni</translation>
        </message>
        <message>
            <source>High Compression</source>
            <translation>Compressione alta</translation>
        </message>
        <message>
            <source>Highest file size reduction</source>
            <translation>Massima riduzione delle dimensioni</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original. Try a higher compression level.</source>
            <translation>Il nuovo file non è più piccolo dell'originale. Prova un livello di compressione più alto.</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original.</source>
            <translation>Il nuovo file non è più piccolo dell'originale.</translation>
        </message>
        <message>
            <source>Denoising Mode</source>
            <translation>Modalità di riduzione del rumore</translation>
        </message>
        <message>
            <source>Balanced</source>
            <translation>Bilanciato</translation>
        </message>
        <message>
            <source>Balances noise reduction and fidelity</source>
            <translation>Bilancia riduzione del rumore e fedeltà</translation>
        </message>
        <message>
            <source>Vocals</source>
            <translation>Voce</translation>
        </message>
        <message>
            <source>Preserves vocal clarity</source>
            <translation>Preserva la chiarezza della voce</translation>
        </message>
        <message>
            <source>High Fidelity</source>
            <translation>Alta fedeltà</translation>
        </message>
        <message>
            <source>Samples noise for premium reduction</source>
            <translation>Campiona il rumore per una riduzione superiore</translation>
        </message>
        <message>
            <source>Remove Video Grain</source>
            <translation>Rimuovi la grana del video</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Proporzioni</translation>
        </message>
        <message>
            <source>Original (Rotated)</source>
            <translation>Originale (ruotato)</translation>
        </message>
        <message>
            <source>X</source>
            <translation>X</translation>
        </message>
        <message>
            <source>Y</source>
            <translation>Y</translation>
        </message>
        <message>
            <source>Width</source>
            <translation>Larghezza</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>Altezza</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Ripristina</translation>
        </message>
        <message>
            <source>Rotate</source>
            <translation>Ruota</translation>
        </message>
        <message>
            <source>Crop Settings</source>
            <translation>Impostazioni di ritaglio</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Ordine di riproduzione</translation>
        </message>
        <message>
            <source>270P (Small)</source>
            <translation>270P (piccolo)</translation>
        </message>
        <message>
            <source>480P (Medium)</source>
            <translation>480P (medio)</translation>
        </message>
        <message>
            <source>720P (Large)</source>
            <translation>720P (grande)</translation>
        </message>
        <message>
            <source>10 FPS (Space-saving)</source>
            <translation>10 FPS (risparmio spazio)</translation>
        </message>
        <message>
            <source>15 FPS (Standard)</source>
            <translation>15 FPS (standard)</translation>
        </message>
        <message>
            <source>24 FPS (Ultra-smooth)</source>
            <translation>24 FPS (ultra fluido)</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>Avanti</translation>
        </message>
        <message>
            <source>Reverse</source>
            <translation>Indietro</translation>
        </message>
        <message>
            <source>Large GIF File Size</source>
            <translation>File GIF di grandi dimensioni</translation>
        </message>
        <message>
            <source>Your GIF is quite long and may result in a large file size. Some email clients and social media platforms may not support uploading or sharing large GIFs.</source>
            <translation>La GIF è piuttosto lunga e potrebbe generare un file di grandi dimensioni. Alcuni client di posta e social network potrebbero non consentire il caricamento o la condivisione di GIF grandi.</translation>
        </message>
        <message>
            <source>Adjust Settings</source>
            <translation>Modifica impostazioni</translation>
        </message>
        <message>
            <source>Continue Anyway</source>
            <translation>Continua comunque</translation>
        </message>
        <message>
            <source>Open a Media File</source>
            <translation>Apri un file multimediale</translation>
        </message>
        <message>
            <source>Choose the Save Folder</source>
            <translation>Scegli la cartella di salvataggio</translation>
        </message>
        <message>
            <source>The width and the height must be even numbers. Enter an even size, such as %1 x %2.</source>
            <translation>Larghezza e altezza devono essere numeri pari. Inserisci una dimensione pari, ad esempio %1 x %2.</translation>
            <source>audio track %1</source>
            <translation>traccia audio %1</translation>
        </message>
        <message>
            <source>subtitle track %1</source>
            <translation>traccia sottotitoli %1</translation>
        </message>
        <message>
            <source>attachment %1</source>
            <translation>allegato %1</translation>
        </message>
        <message>
            <source>The chosen format cannot keep interlaced pictures: the picture was deinterlaced.</source>
            <translation>Il formato scelto non può conservare le immagini interlacciate: l'immagine è stata deinterlacciata.</translation>
        </message>
        <message>
            <source>Some tracks cannot be kept</source>
            <translation>Alcune tracce non possono essere mantenute</translation>
        </message>
        <message>
            <source>The chosen format cannot hold %1 of this file. The new file will be without them.</source>
            <translation>Il formato scelto non può contenere %1 di questo file. Il nuovo file ne sarà privo.</translation>
        </message>
        <message>
            <source>This file holds sound only and has no picture to work on. Choose a video file.</source>
            <translation>Questo file contiene solo audio e nessuna immagine da elaborare. Scegli un file video.</translation>
        </message>
        <message>
            <source>The source file is no longer there. Export failed.</source>
            <translation>Il file di origine non esiste più. Esportazione non riuscita.</translation>
        </message>
        <message>
            <source>There is not enough space left on the disk. Export failed.</source>
            <translation>Lo spazio libero sul disco non è sufficiente. Esportazione non riuscita.</translation>
        </message>
        <message>
            <source>The source file became unreadable during the export. Export failed.</source>
            <translation>Il file di origine è diventato illeggibile durante l'esportazione. Esportazione non riuscita.</translation>
        </message>
        <message>
            <source>The output folder does not exist. Please choose a different path and try again</source>
            <translation>La cartella di destinazione non esiste. Scegli un altro percorso e riprova</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it.</source>
            <translation>Questo media non indica la durata, quindi la barra non può posizionarlo.</translation>
        </message>
        <message>
            <source>This file states no length (a video stream without a container, or a live stream), so no span can be chosen or cut from it. Convert it to a format such as MP4 with the Media Converter first, then use the converted file here.</source>
            <translation>Questo file non indica la durata (un flusso video senza contenitore o una diretta), quindi non è possibile scegliere o tagliare un intervallo. Convertilo prima in un formato come MP4 con il Convertitore media, poi usa qui il file convertito.</translation>
        </message>
        <message>
            <source>Processed: %1</source>
            <translation>Elaborato: %1</translation>
        </message>
    </context>
</TS>
