<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Alle auswählen</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Auswahl aufheben</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Medienformate</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Audioformate</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Auf Standard zurücksetzen</translation>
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
            <translation>Flash-Medien</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Apple-Medien</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>MPEG-1/2-Medien</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG-4-Medien</translation>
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
            <source>The following shortcuts may be in use by another application:</source>
            <translation>Die folgenden Tastenkürzel werden möglicherweise von einer anderen Anwendung verwendet:</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>Sie können die Tastenkürzel für eine bequemere Nutzung ändern. Möchten Sie sie jetzt ändern?</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>Später</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>Jetzt ändern</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>Drücken Sie %1, um die Untertitelabdeckung umzuschalten</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>Untertitelabdeckung entfernen</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>Untertitelabdeckung sperren</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>Untertitelabdeckung umschalten</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>Schwarz</translation>
        </message>
        <message>
            <source>White</source>
            <translation>Weiß</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>Dunkelgrau</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>Hellgrau</translation>
        </message>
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
            <source>You've gone Incognito</source>
            <translation>Sie sind jetzt inkognito</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won't be saved by our player.</source>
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
        <message>
            <source>Preferences</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>General</source>
            <translation>Allgemein</translation>
        </message>
        <message>
            <source>Playback</source>
            <translation>Wiedergabe</translation>
        </message>
        <message>
            <source>Snapshot</source>
            <translation>Schnappschuss</translation>
        </message>
        <message>
            <source>Shortcuts</source>
            <translation>Tastenkürzel</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>Erweitert</translation>
        </message>
        <message>
            <source>The advanced settings will only take effect after you restart the program. Do you want to restart now?</source>
            <translation>Die erweiterten Einstellungen werden erst nach einem Neustart des Programms wirksam. Möchten Sie jetzt neu starten?</translation>
        </message>
        <message>
            <source>Restart Later</source>
            <translation>Später neu starten</translation>
        </message>
        <message>
            <source>Restart Now</source>
            <translation>Jetzt neu starten</translation>
        </message>
        <message>
            <source>Subtitles</source>
            <translation>Untertitel</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>Wiedergabe/Pause</translation>
        </message>
        <message>
            <source>Fast Forward</source>
            <translation>Vorspulen</translation>
        </message>
        <message>
            <source>Fast Backward</source>
            <translation>Zurückspulen</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Weiter</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>Volume Up</source>
            <translation>Lauter</translation>
        </message>
        <message>
            <source>Volume Down</source>
            <translation>Leiser</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>Vollbild</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Schnappschuss aufnehmen</translation>
        </message>
        <message>
            <source>Subtitle Overlay</source>
            <translation>Untertitel-Abdeckung</translation>
        </message>
        <message>
            <source>Shortcut conflicts with [%1], please reassign</source>
            <translation>Tastenkürzel kollidiert mit [%1], bitte neu zuweisen</translation>
        </message>
        <message>
            <source>Shortcut conflict detected</source>
            <translation>Tastenkürzel-Konflikt erkannt</translation>
        </message>
        <message>
            <source>Launch player automatically at startup</source>
            <translation>Player beim Systemstart automatisch starten</translation>
        </message>
        <message>
            <source>Resume playback from last position when opening a media</source>
            <translation>Beim Öffnen einer Mediendatei an der letzten Position fortsetzen</translation>
        </message>
        <message>
            <source>Auto-hide top and bottom toolbars in Normal window</source>
            <translation>Obere und untere Leiste im normalen Fenster automatisch ausblenden</translation>
        </message>
        <message>
            <source>Quit program when window is closed</source>
            <translation>Programm beim Schließen des Fensters beenden</translation>
        </message>
        <message>
            <source>When quit the program</source>
            <translation>Beim Beenden des Programms</translation>
        </message>
        <message>
            <source>Clear your Playlist records</source>
            <translation>Wiedergabeliste leeren</translation>
        </message>
        <message>
            <source>Remember the size and the position of the window</source>
            <translation>Größe und Position des Fensters merken</translation>
        </message>
        <message>
            <source>Display Language</source>
            <translation>Anzeigesprache</translation>
        </message>
        <message>
            <source>Set as your default media player</source>
            <translation>Als Standard-Mediaplayer festlegen</translation>
        </message>
        <message>
            <source>File Association Settings</source>
            <translation>Dateizuordnungen</translation>
        </message>
        <message>
            <source>Fast Forward Once</source>
            <translation>Einmal vorspulen um</translation>
        </message>
        <message>
            <source>Fast Backward Once</source>
            <translation>Einmal zurückspulen um</translation>
        </message>
        <message>
            <source>When playing videos</source>
            <translation>Beim Abspielen von Videos</translation>
        </message>
        <message>
            <source>Video fits window</source>
            <translation>Video an Fenster anpassen</translation>
        </message>
        <message>
            <source>Window fits video</source>
            <translation>Fenster an Video anpassen</translation>
        </message>
        <message>
            <source>Play in fullscreen automatically</source>
            <translation>Automatisch im Vollbild abspielen</translation>
        </message>
        <message>
            <source>Pause playback the video when minimizing the window</source>
            <translation>Wiedergabe beim Minimieren des Fensters anhalten</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Speicherort</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>Ändern</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>Format</translation>
        </message>
        <message>
            <source>Playback Mode</source>
            <translation>Wiedergabemodus</translation>
        </message>
        <message>
            <source>Stable Mode (Rec.)</source>
            <translation>Stabiler Modus (empf.)</translation>
        </message>
        <message>
            <source>Light Mode</source>
            <translation>Leichter Modus</translation>
        </message>
        <message>
            <source>Enable Hardware Decoding</source>
            <translation>Hardware-Dekodierung aktivieren</translation>
        </message>
        <message>
            <source>Enabling hardware decoding improves playback and lowers resource usage, but it may cause a blank or distorted screen on some devices. If this occurs, please disable it.</source>
            <translation>Hardware-Dekodierung verbessert die Wiedergabe und senkt den Ressourcenverbrauch, kann aber auf manchen Geräten ein leeres oder verzerrtes Bild verursachen. In diesem Fall deaktivieren Sie sie bitte.</translation>
        </message>
        <message>
            <source>Subtitle Engine</source>
            <translation>Untertitel-Engine</translation>
        </message>
        <message>
            <source>LibASS (Rec.)</source>
            <translation>LibASS (empf.)</translation>
        </message>
        <message>
            <source>Note: Advanced settings take effect after program restart.</source>
            <translation>Hinweis: Erweiterte Einstellungen werden nach einem Neustart des Programms wirksam.</translation>
        </message>
        <message>
            <source>Context Menu</source>
            <translation>Kontextmenü</translation>
        </message>
        <message>
            <source>Add "%1" to Context Menu</source>
            <translation>„%1“ zum Kontextmenü hinzufügen</translation>
        </message>
        <message>
            <source>Play with %1</source>
            <translation>Mit %1 abspielen</translation>
        </message>
        <message>
            <source>Add to %1 Playlist</source>
            <translation>Zur %1-Wiedergabeliste hinzufügen</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Datei öffnen</translation>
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
            <source>Pause</source>
            <translation>Pause</translation>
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
            <source>Playback Settings</source>
            <translation>Wiedergabeeinstellungen</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Wiedergabelisten</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>Derzeit wird keine Datei wiedergegeben</translation>
        </message>
        <message>
            <source>Invalid file: %1</source>
            <translation>Ungültige Datei: %1</translation>
        </message>
        <message>
            <source>Unable to open the network URL: %1</source>
            <translation>Die Netzwerk-URL kann nicht geöffnet werden: %1</translation>
        </message>
        <message>
            <source>The network stream ended early: %1</source>
            <translation>Der Netzwerk-Stream wurde vorzeitig beendet: %1</translation>
        </message>
        <message>
            <source>There is no picture to take a snapshot of</source>
            <translation>Es gibt kein Bild für einen Schnappschuss</translation>
        </message>
        <message>
            <source>Cannot load the subtitle file: %1</source>
            <translation>Die Untertiteldatei kann nicht geladen werden: %1</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Alle Medien</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Alle Dateien</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, and MP4 network URLs</source>
            <translation>Unterstützt die Wiedergabe von M3U8-, FLV- und MP4-Netzwerk-URLs</translation>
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
        <message>
            <source>File</source>
            <translation>Datei</translation>
        </message>
        <message>
            <source>Window</source>
            <translation>Fenster</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Hilfe</translation>
        </message>
        <message>
            <source>Properties</source>
            <translation>Eigenschaften</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>Minimieren</translation>
        </message>
        <message>
            <source>Zoom</source>
            <translation>Zoomen</translation>
        </message>
        <message>
            <source>Toggle Full Screen</source>
            <translation>Vollbild ein/aus</translation>
        </message>
        <message>
            <source>Pin/Unpin</source>
            <translation>Anheften/Lösen</translation>
        </message>
        <message>
            <source>Set as Default Player</source>
            <translation>Als Standardplayer festlegen</translation>
        </message>
        <message>
            <source>Create Desktop Shortcut</source>
            <translation>Desktopverknüpfung erstellen</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 as your default media player?</source>
            <translation>Möchten Sie %1 wirklich als Standard-Mediaplayer festlegen?</translation>
        </message>
        <message>
            <source>Don't ask again</source>
            <translation>Nicht mehr fragen</translation>
        </message>
        <message>
            <source>Set as Default</source>
            <translation>Als Standard festlegen</translation>
        </message>
        <message>
            <source>Default player set successfully</source>
            <translation>Standardplayer erfolgreich festgelegt</translation>
        </message>
        <message>
            <source>Failed to set as default player</source>
            <translation>Festlegen als Standardplayer fehlgeschlagen</translation>
        </message>
        <message>
            <source>Failed to set as default player: the program is not installed for the desktop</source>
            <translation>Festlegen als Standardplayer fehlgeschlagen: Das Programm ist für den Desktop nicht installiert</translation>
        </message>
        <message>
            <source>Failed to set as default player: the desktop did not accept the change</source>
            <translation>Festlegen als Standardplayer fehlgeschlagen: Der Desktop hat die Änderung nicht übernommen</translation>
        </message>
        <message>
            <source>Failed to set as default player: the file association settings cannot be saved</source>
            <translation>Festlegen als Standardplayer fehlgeschlagen: Die Dateizuordnungen können nicht gespeichert werden</translation>
        </message>
        <message>
            <source>Settings cannot be saved: the folder is read-only or the disk is full</source>
            <translation>Einstellungen können nicht gespeichert werden: Der Ordner ist schreibgeschützt oder der Datenträger ist voll</translation>
        </message>
        <message>
            <source>The playlist cannot be saved: the folder is read-only or the disk is full</source>
            <translation>Die Playlist kann nicht gespeichert werden: Der Ordner ist schreibgeschützt oder der Datenträger ist voll</translation>
        </message>
        <message>
            <source>The settings file was damaged and has been reset; the damaged file is kept beside it</source>
            <translation>Die Einstellungsdatei war beschädigt und wurde zurückgesetzt; die beschädigte Datei liegt daneben</translation>
        </message>
        <message>
            <source>The playlist file was damaged; what could not be read is kept in a file beside it</source>
            <translation>Die Playlist-Datei war beschädigt; was nicht gelesen werden konnte, liegt in einer Datei daneben</translation>
        </message>
        <message>
            <source>This player runs on its own: no private folder could be used to keep to one player</source>
            <translation>Dieser Player läuft für sich: Kein privater Ordner konnte genutzt werden, um bei einem Player zu bleiben</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Nicht unterstütztes Dateiformat</translation>
        </message>
        <message>
            <source>This media tool could not be opened</source>
            <translation>Dieses Medienwerkzeug konnte nicht geöffnet werden</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>Anzeige</translation>
        </message>
        <message>
            <source>Sound</source>
            <translation>Ton</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Seitenverhältnis</translation>
        </message>
        <message>
            <source>Default Ratio</source>
            <translation>Standard</translation>
        </message>
        <message>
            <source>Fit to Window</source>
            <translation>An Fenster anpassen</translation>
        </message>
        <message>
            <source>Rotate Video</source>
            <translation>Video drehen</translation>
        </message>
        <message>
            <source>Rotate Left</source>
            <translation>Nach links drehen</translation>
        </message>
        <message>
            <source>Rotate Right</source>
            <translation>Nach rechts drehen</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Zurücksetzen</translation>
        </message>
        <message>
            <source>Display Color</source>
            <translation>Anzeigefarbe</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>Helligkeit</translation>
        </message>
        <message>
            <source>Contrast</source>
            <translation>Kontrast</translation>
        </message>
        <message>
            <source>Hue</source>
            <translation>Farbton</translation>
        </message>
        <message>
            <source>Saturation</source>
            <translation>Sättigung</translation>
        </message>
        <message>
            <source>Audio Channel</source>
            <translation>Audiokanal</translation>
        </message>
        <message>
            <source>Default Channel</source>
            <translation>Standardkanal</translation>
        </message>
        <message>
            <source>Left Channel</source>
            <translation>Linker Kanal</translation>
        </message>
        <message>
            <source>Right Channel</source>
            <translation>Rechter Kanal</translation>
        </message>
        <message>
            <source>Mixed Channel</source>
            <translation>Gemischter Kanal</translation>
        </message>
        <message>
            <source>Stereo</source>
            <translation>Stereo</translation>
        </message>
        <message>
            <source>Audio Track</source>
            <translation>Audiospur</translation>
        </message>
        <message>
            <source>None Track</source>
            <translation>Keine Spur</translation>
        </message>
        <message>
            <source>Built-in audio track</source>
            <translation>Integrierte Audiospur</translation>
        </message>
        <message>
            <source>Subtitle Track</source>
            <translation>Untertitelspur</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Laden</translation>
        </message>
        <message>
            <source>Subtitle Track Synchronization</source>
            <translation>Untertitel-Synchronisierung</translation>
        </message>
        <message>
            <source>None Subtitle</source>
            <translation>Keine Untertitel</translation>
        </message>
        <message>
            <source>Track %1</source>
            <translation>Spur %1</translation>
        </message>
        <message>
            <source>Easily trim media</source>
            <translation>Medien einfach schneiden</translation>
        </message>
        <message>
            <source>Convert media formats</source>
            <translation>Medienformate umwandeln</translation>
        </message>
        <message>
            <source>Crop videos freely</source>
            <translation>Videos frei zuschneiden</translation>
        </message>
        <message>
            <source>Create GIFs quickly</source>
            <translation>GIFs schnell erstellen</translation>
        </message>
        <message>
            <source>Reduce media size</source>
            <translation>Mediengröße verringern</translation>
        </message>
        <message>
            <source>Remove background noise</source>
            <translation>Hintergrundrauschen entfernen</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>Größe</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Dauer</translation>
        </message>
        <message>
            <source>Path</source>
            <translation>Pfad</translation>
        </message>
        <message>
            <source>Video Information</source>
            <translation>Videoinformationen</translation>
        </message>
        <message>
            <source>Codec</source>
            <translation>Codec</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>Video-Bitrate</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>Bildrate</translation>
        </message>
        <message>
            <source>Display Ratio</source>
            <translation>Anzeigeverhältnis</translation>
        </message>
        <message>
            <source>Video Resolution</source>
            <translation>Videoauflösung</translation>
        </message>
        <message>
            <source>Audio Information</source>
            <translation>Audioinformationen</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Audio-Bitrate</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>Kanäle</translation>
        </message>
        <message>
            <source>Sample Rate</source>
            <translation>Abtastrate</translation>
        </message>
        <message>
            <source>Snapshot capture not supported! The currently playing file is an audio file</source>
            <translation>Schnappschuss nicht möglich! Die aktuell wiedergegebene Datei ist eine Audiodatei</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>Schnappschuss gespeichert unter:</translation>
        </message>
        <message>
            <source>Snapshot failed</source>
            <translation>Schnappschuss fehlgeschlagen</translation>
        </message>
        <message>
            <source>Switched to left channel</source>
            <translation>Auf linken Kanal umgeschaltet</translation>
        </message>
        <message>
            <source>Switched to right channel</source>
            <translation>Auf rechten Kanal umgeschaltet</translation>
        </message>
        <message>
            <source>Switched to mixed channel</source>
            <translation>Auf gemischten Kanal umgeschaltet</translation>
        </message>
        <message>
            <source>Switched to stereo</source>
            <translation>Auf Stereo umgeschaltet</translation>
        </message>
        <message>
            <source>Switched to default channel</source>
            <translation>Auf Standardkanal umgeschaltet</translation>
        </message>
        <message>
            <source>Close Subtitle Overlay</source>
            <translation>Untertitelabdeckung schließen</translation>
        </message>
        <message>
            <source>A-B Loop</source>
            <translation>A-B-Schleife</translation>
        </message>
        <message>
            <source>Set Point A</source>
            <translation>Punkt A setzen</translation>
        </message>
        <message>
            <source>Set Point B</source>
            <translation>Punkt B setzen</translation>
        </message>
        <message>
            <source>Clear A-B Loop</source>
            <translation>A-B-Schleife löschen</translation>
        </message>
        <message>
            <source>Open Media Files</source>
            <translation>Mediendateien öffnen</translation>
        </message>
        <message>
            <source>Add Media Files to the Playlist</source>
            <translation>Mediendateien zur Wiedergabeliste hinzufügen</translation>
        </message>
        <message>
            <source>Choose a Folder of Media Files</source>
            <translation>Ordner mit Mediendateien wählen</translation>
        </message>
        <message>
            <source>Subtitle Files</source>
            <translation>Untertiteldateien</translation>
        </message>
        <message>
            <source>Load Subtitle File</source>
            <translation>Untertiteldatei laden</translation>
        </message>
        <message>
            <source>Choose the Snapshot Folder</source>
            <translation>Ordner für Schnappschüsse wählen</translation>
        </message>
        <message>
            <source>Open a Media File for the Tool</source>
            <translation>Mediendatei für das Werkzeug öffnen</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it. Use Fast Forward and Fast Backward to move.</source>
            <translation>Dieses Medium gibt keine Länge an, daher kann die Leiste keine Stelle ansteuern. Verwenden Sie Vorspulen und Zurückspulen.</translation>
        </message>
    </context>
</TS>
