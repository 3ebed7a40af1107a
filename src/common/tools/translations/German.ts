<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
    <context>
        <name>ToolTranslate</name>
        <message>
            <source>Settings</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Anfang</translation>
        </message>
        <message>
            <source>End</source>
            <translation>Ende</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Dauer</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>Erweiterte Einstellungen</translation>
        </message>
        <message>
            <source>Remove audio track</source>
            <translation>Tonspur entfernen</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>Dateiname</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Speicherort</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>Exportieren</translation>
        </message>
        <message>
            <source>The file name cannot be empty</source>
            <translation>Der Dateiname darf nicht leer sein</translation>
        </message>
        <message>
            <source>The file name is too long</source>
            <translation>Der Dateiname ist zu lang</translation>
        </message>
        <message>
            <source>File name cannot contain: %1</source>
            <translation>Der Dateiname darf Folgendes nicht enthalten: %1</translation>
        </message>
        <message>
            <source>The output path is read-only. Please choose a different path and try again</source>
            <translation>Der Ausgabeordner ist schreibgeschützt. Bitte wählen Sie einen anderen Ordner und versuchen Sie es erneut</translation>
        </message>
        <message>
            <source>Not enough disk space. Please free up some space or choose a different path</source>
            <translation>Nicht genügend Speicherplatz. Bitte geben Sie Speicherplatz frei oder wählen Sie einen anderen Ordner</translation>
        </message>
        <message>
            <source>Something went wrong. Export failed.</source>
            <translation>Etwas ist schiefgelaufen. Der Export ist fehlgeschlagen.</translation>
        </message>
        <message>
            <source>The start and the end of the span are the same. Choose a longer span to export.</source>
            <translation>Anfang und Ende des Abschnitts sind gleich. Wählen Sie einen längeren Abschnitt für den Export.</translation>
        </message>
        <message>
            <source>This file has no sound to clean.</source>
            <translation>Diese Datei enthält keinen Ton, der bereinigt werden kann.</translation>
        </message>
        <message>
            <source>Output size: %1 x %2</source>
            <translation>Ausgabegröße: %1 x %2</translation>
        </message>
        <message>
            <source>Exporting, please wait...</source>
            <translation>Export läuft, bitte warten...</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to cancel?</source>
            <translation>Die Aufgabe läuft noch. Möchten Sie sie wirklich abbrechen?</translation>
        </message>
        <message>
            <source>Cancel Task</source>
            <translation>Aufgabe abbrechen</translation>
        </message>
        <message>
            <source>Continue Task</source>
            <translation>Aufgabe fortsetzen</translation>
        </message>
        <message>
            <source>Try Again</source>
            <translation>Erneut versuchen</translation>
        </message>
        <message>
            <source>Export successful!</source>
            <translation>Export erfolgreich!</translation>
        </message>
        <message>
            <source>Saved as %1</source>
            <translation>Gespeichert als %1</translation>
        </message>
        <message>
            <source>Show in Folder</source>
            <translation>Im Ordner anzeigen</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Datei öffnen</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to stop your current task and quit?</source>
            <translation>Die Aufgabe läuft noch. Möchten Sie sie wirklich beenden und das Fenster schließen?</translation>
        </message>
        <message>
            <source>Stop &amp; Quit</source>
            <translation>Beenden und schließen</translation>
        </message>
        <message>
            <source>Do you want to save your current changes?</source>
            <translation>Möchten Sie Ihre aktuellen Änderungen speichern?</translation>
        </message>
        <message>
            <source>Don't Save</source>
            <translation>Nicht speichern</translation>
        </message>
        <message>
            <source>Save &amp; Export</source>
            <translation>Speichern und exportieren</translation>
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
            <source>Fast Backward 5s</source>
            <translation>5 s zurück</translation>
        </message>
        <message>
            <source>Fast Forward 5s</source>
            <translation>5 s vor</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Lautstärke</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Schnappschuss aufnehmen</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Nicht unterstütztes Dateiformat</translation>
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
            <source>Snapshot saved to:</source>
            <translation>Schnappschuss gespeichert unter:</translation>
        </message>
        <message>
            <source>Output Format</source>
            <translation>Ausgabeformat</translation>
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
            <translation>Videocodec</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>Videobitrate</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>Bildrate</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>Auflösung</translation>
        </message>
        <message>
            <source>Audio Codec</source>
            <translation>Audiocodec</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Audiobitrate</translation>
        </message>
        <message>
            <source>Original</source>
            <translation>Original</translation>
        </message>
        <message>
            <source>Custom</source>
            <translation>Benutzerdefiniert</translation>
        </message>
        <message>
            <source>Compressor Level</source>
            <translation>Komprimierungsstufe</translation>
        </message>
        <message>
            <source>Low Compression</source>
            <translation>Geringe Komprimierung</translation>
        </message>
        <message>
            <source>Less file size reduction</source>
            <translation>Geringere Verkleinerung der Datei</translation>
        </message>
        <message>
            <source>Medium Compression</source>
            <translation>Mittlere Komprimierung</translation>
        </message>
        <message>
            <source>Medium file size reduction</source>
            <translation>Mittlere Verkleinerung der Datei</translation>
        </message>
        <message>
            <source>High Compression</source>
            <translation>Hohe Komprimierung</translation>
        </message>
        <message>
            <source>Highest file size reduction</source>
            <translation>Stärkste Verkleinerung der Datei</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original. Try a higher compression level.</source>
            <translation>Die neue Datei ist nicht kleiner als das Original. Versuchen Sie eine höhere Komprimierungsstufe.</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original.</source>
            <translation>Die neue Datei ist nicht kleiner als das Original.</translation>
        </message>
        <message>
            <source>Denoising Mode</source>
            <translation>Entrauschungsmodus</translation>
        </message>
        <message>
            <source>Balanced</source>
            <translation>Ausgewogen</translation>
        </message>
        <message>
            <source>Balances noise reduction and fidelity</source>
            <translation>Hält Rauschminderung und Klangtreue im Gleichgewicht</translation>
        </message>
        <message>
            <source>Vocals</source>
            <translation>Gesang</translation>
        </message>
        <message>
            <source>Preserves vocal clarity</source>
            <translation>Erhält die Klarheit von Stimmen</translation>
        </message>
        <message>
            <source>High Fidelity</source>
            <translation>High Fidelity</translation>
        </message>
        <message>
            <source>Samples noise for premium reduction</source>
            <translation>Misst das Rauschen für eine hochwertige Minderung</translation>
        </message>
        <message>
            <source>Remove Video Grain</source>
            <translation>Bildrauschen entfernen</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Seitenverhältnis</translation>
        </message>
        <message>
            <source>Original (Rotated)</source>
            <translation>Original (gedreht)</translation>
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
            <translation>Breite</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>Höhe</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Zurücksetzen</translation>
        </message>
        <message>
            <source>Rotate</source>
            <translation>Drehen</translation>
        </message>
        <message>
            <source>Crop Settings</source>
            <translation>Zuschneideeinstellungen</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Wiedergabereihenfolge</translation>
        </message>
        <message>
            <source>270P (Small)</source>
            <translation>270P (klein)</translation>
        </message>
        <message>
            <source>480P (Medium)</source>
            <translation>480P (mittel)</translation>
        </message>
        <message>
            <source>720P (Large)</source>
            <translation>720P (groß)</translation>
        </message>
        <message>
            <source>10 FPS (Space-saving)</source>
            <translation>10 FPS (platzsparend)</translation>
        </message>
        <message>
            <source>15 FPS (Standard)</source>
            <translation>15 FPS (Standard)</translation>
        </message>
        <message>
            <source>24 FPS (Ultra-smooth)</source>
            <translation>24 FPS (besonders flüssig)</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>Vorwärts</translation>
        </message>
        <message>
            <source>Reverse</source>
            <translation>Rückwärts</translation>
        </message>
        <message>
            <source>Large GIF File Size</source>
            <translation>Große GIF-Datei</translation>
        </message>
        <message>
            <source>Your GIF is quite long and may result in a large file size. Some email clients and social media platforms may not support uploading or sharing large GIFs.</source>
            <translation>Ihr GIF ist recht lang und kann eine große Datei ergeben. Manche E-Mail-Programme und sozialen Netzwerke unterstützen das Hochladen oder Teilen großer GIFs nicht.</translation>
        </message>
        <message>
            <source>Adjust Settings</source>
            <translation>Einstellungen anpassen</translation>
        </message>
        <message>
            <source>Continue Anyway</source>
            <translation>Trotzdem fortfahren</translation>
        </message>
        <message>
            <source>Open a Media File</source>
            <translation>Mediendatei öffnen</translation>
        </message>
        <message>
            <source>Choose the Save Folder</source>
            <translation>Speicherordner wählen</translation>
        </message>
        <message>
            <source>The width and the height must be even numbers. Enter an even size, such as %1 x %2.</source>
            <translation>Breite und Höhe müssen gerade Zahlen sein. Geben Sie eine gerade Größe ein, zum Beispiel %1 x %2.</translation>
            <source>audio track %1</source>
            <translation>Audiospur %1</translation>
        </message>
        <message>
            <source>subtitle track %1</source>
            <translation>Untertitelspur %1</translation>
        </message>
        <message>
            <source>attachment %1</source>
            <translation>Anhang %1</translation>
        </message>
        <message>
            <source>The chosen format cannot keep interlaced pictures: the picture was deinterlaced.</source>
            <translation>Das gewählte Format kann keine Halbbilder (Zeilensprung) speichern: Das Bild wurde deinterlacet.</translation>
        </message>
        <message>
            <source>Some tracks cannot be kept</source>
            <translation>Einige Spuren können nicht übernommen werden</translation>
        </message>
        <message>
            <source>The chosen format cannot hold %1 of this file. The new file will be without them.</source>
            <translation>Das gewählte Format kann %1 dieser Datei nicht aufnehmen. Die neue Datei enthält sie nicht.</translation>
        </message>
        <message>
            <source>This file holds sound only and has no picture to work on. Choose a video file.</source>
            <translation>Diese Datei enthält nur Ton und kein Bild, das bearbeitet werden kann. Wählen Sie eine Videodatei.</translation>
        </message>
        <message>
            <source>The source file is no longer there. Export failed.</source>
            <translation>Die Quelldatei ist nicht mehr vorhanden. Der Export ist fehlgeschlagen.</translation>
        </message>
        <message>
            <source>There is not enough space left on the disk. Export failed.</source>
            <translation>Auf dem Datenträger ist nicht mehr genügend Speicherplatz frei. Der Export ist fehlgeschlagen.</translation>
        </message>
        <message>
            <source>The source file became unreadable during the export. Export failed.</source>
            <translation>Die Quelldatei wurde während des Exports unlesbar. Der Export ist fehlgeschlagen.</translation>
        </message>
        <message>
            <source>The output folder does not exist. Please choose a different path and try again</source>
            <translation>Der Ausgabeordner existiert nicht. Bitte wählen Sie einen anderen Pfad und versuchen Sie es erneut</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it.</source>
            <translation>Dieses Medium gibt keine Länge an, daher kann die Leiste keine Stelle ansteuern.</translation>
        </message>
        <message>
            <source>This file states no length (a video stream without a container, or a live stream), so no span can be chosen or cut from it. Convert it to a format such as MP4 with the Media Converter first, then use the converted file here.</source>
            <translation>Diese Datei gibt keine Länge an (ein Videostream ohne Container oder ein Livestream), daher kann kein Abschnitt gewählt oder herausgeschnitten werden. Wandeln Sie sie zuerst mit dem Medienkonverter in ein Format wie MP4 um und verwenden Sie hier dann die umgewandelte Datei.</translation>
        </message>
        <message>
            <source>Processed: %1</source>
            <translation>Verarbeitet: %1</translation>
        </message>
    </context>
</TS>
