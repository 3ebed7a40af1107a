<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Zaznacz wszystko</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Odznacz wszystko</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Formaty multimediów</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Formaty audio</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Przywróć domyślne</translation>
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
            <translation>Multimedia Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Multimedia Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>Multimedia MPEG-1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Multimedia MPEG-4</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>Multimedia 3GPP</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>Multimedia CD/DVD</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Inne formaty wideo</translation>
        </message>
        <message>
            <source>The following shortcuts may be in use by another application:</source>
            <translation>Następujące skróty mogą być używane przez inną aplikację:</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>Możesz zmienić skróty, aby korzystać z nich wygodniej. Czy chcesz je teraz zmienić?</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>Później</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>Zmień teraz</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>Naciśnij %1, aby przełączyć zasłonę napisów</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>Usuń zasłonę napisów</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Ustawienia</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>Zablokuj zasłonę napisów</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>Przełącz zasłonę napisów</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>Czarny</translation>
        </message>
        <message>
            <source>White</source>
            <translation>Biały</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>Ciemnoszary</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>Jasnoszary</translation>
        </message>
        <message>
            <source>Collapse Playlist</source>
            <translation>Zwiń listę odtwarzania</translation>
        </message>
        <message>
            <source>Add File</source>
            <translation>Dodaj plik</translation>
        </message>
        <message>
            <source>Add Folder</source>
            <translation>Dodaj folder</translation>
        </message>
        <message>
            <source>Add URL</source>
            <translation>Dodaj adres URL</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Kolejność odtwarzania</translation>
        </message>
        <message>
            <source>Play One</source>
            <translation>Odtwórz jeden</translation>
        </message>
        <message>
            <source>Loop One</source>
            <translation>Powtarzaj jeden</translation>
        </message>
        <message>
            <source>Play List</source>
            <translation>Odtwórz listę</translation>
        </message>
        <message>
            <source>Loop All</source>
            <translation>Powtarzaj wszystko</translation>
        </message>
        <message>
            <source>Random</source>
            <translation>Losowo</translation>
        </message>
        <message>
            <source>List View</source>
            <translation>Widok listy</translation>
        </message>
        <message>
            <source>Grid View</source>
            <translation>Widok siatki</translation>
        </message>
        <message>
            <source>Incognito Mode</source>
            <translation>Tryb incognito</translation>
        </message>
        <message>
            <source>Clear Playlist</source>
            <translation>Wyczyść listę odtwarzania</translation>
        </message>
        <message>
            <source>The playlist is currently empty</source>
            <translation>Lista odtwarzania jest pusta</translation>
        </message>
        <message>
            <source>You've gone Incognito</source>
            <translation>Jesteś w trybie incognito</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won't be saved by our player.</source>
            <translation>W trybie incognito odtwarzacz nie zapisuje historii odtwarzania.</translation>
        </message>
        <message>
            <source>Turn off Incognito</source>
            <translation>Wyłącz incognito</translation>
        </message>
        <message>
            <source>Are you sure you want to clear the playlist?</source>
            <translation>Czy na pewno wyczyścić listę odtwarzania?</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Odtwórz</translation>
        </message>
        <message>
            <source>Remove Selected</source>
            <translation>Usuń zaznaczone</translation>
        </message>
        <message>
            <source>Clear Invalid Media</source>
            <translation>Usuń nieprawidłowe multimedia</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Narzędzia multimedialne</translation>
        </message>
        <message>
            <source>Media Trimmer</source>
            <translation>Przycinanie multimediów</translation>
        </message>
        <message>
            <source>Media Converter</source>
            <translation>Konwerter multimediów</translation>
        </message>
        <message>
            <source>Video Cropper</source>
            <translation>Kadrowanie wideo</translation>
        </message>
        <message>
            <source>GIF Maker</source>
            <translation>Kreator GIF</translation>
        </message>
        <message>
            <source>Media Compressor</source>
            <translation>Kompresor multimediów</translation>
        </message>
        <message>
            <source>Noise Remover</source>
            <translation>Usuwanie szumu</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Otwórz folder</translation>
        </message>
        <message>
            <source>Copy Url</source>
            <translation>Kopiuj adres URL</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>Nieprawidłowy</translation>
        </message>
        <message>
            <source>Exit Full Screen</source>
            <translation>Zamknij pełny ekran</translation>
        </message>
        <message>
            <source>Pin Window on Top</source>
            <translation>Przypnij okno na wierzchu</translation>
        </message>
        <message>
            <source>Unpin Window</source>
            <translation>Odepnij okno</translation>
        </message>
        <message>
            <source>On Top</source>
            <translation>Na wierzchu</translation>
        </message>
        <message>
            <source>Not on Top</source>
            <translation>Nie na wierzchu</translation>
        </message>
        <message>
            <source>Show Program</source>
            <translation>Pokaż program</translation>
        </message>
        <message>
            <source>Exit Program</source>
            <translation>Zakończ program</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Preferencje</translation>
        </message>
        <message>
            <source>General</source>
            <translation>Ogólne</translation>
        </message>
        <message>
            <source>Playback</source>
            <translation>Odtwarzanie</translation>
        </message>
        <message>
            <source>Snapshot</source>
            <translation>Zrzut ekranu</translation>
        </message>
        <message>
            <source>Shortcuts</source>
            <translation>Skróty</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>Zaawansowane</translation>
        </message>
        <message>
            <source>The advanced settings will only take effect after you restart the program. Do you want to restart now?</source>
            <translation>Ustawienia zaawansowane zaczną działać dopiero po ponownym uruchomieniu programu. Czy uruchomić go ponownie teraz?</translation>
        </message>
        <message>
            <source>Restart Later</source>
            <translation>Uruchom ponownie później</translation>
        </message>
        <message>
            <source>Restart Now</source>
            <translation>Uruchom ponownie teraz</translation>
        </message>
        <message>
            <source>Subtitles</source>
            <translation>Napisy</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>Odtwórz/Pauza</translation>
        </message>
        <message>
            <source>Fast Forward</source>
            <translation>Przewiń do przodu</translation>
        </message>
        <message>
            <source>Fast Backward</source>
            <translation>Przewiń do tyłu</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Następny</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>Poprzedni</translation>
        </message>
        <message>
            <source>Volume Up</source>
            <translation>Głośniej</translation>
        </message>
        <message>
            <source>Volume Down</source>
            <translation>Ciszej</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>Pełny ekran</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Zrób zrzut ekranu</translation>
        </message>
        <message>
            <source>Subtitle Overlay</source>
            <translation>Zasłona napisów</translation>
        </message>
        <message>
            <source>Shortcut conflicts with [%1], please reassign</source>
            <translation>Skrót koliduje z [%1], przypisz go ponownie</translation>
        </message>
        <message>
            <source>Shortcut conflict detected</source>
            <translation>Wykryto konflikt skrótów</translation>
        </message>
        <message>
            <source>Launch player automatically at startup</source>
            <translation>Uruchamiaj odtwarzacz automatycznie przy starcie</translation>
        </message>
        <message>
            <source>Resume playback from last position when opening a media</source>
            <translation>Wznawiaj odtwarzanie od ostatniej pozycji po otwarciu pliku</translation>
        </message>
        <message>
            <source>Auto-hide top and bottom toolbars in Normal window</source>
            <translation>Automatycznie ukrywaj górny i dolny pasek w zwykłym oknie</translation>
        </message>
        <message>
            <source>Quit program when window is closed</source>
            <translation>Zamykaj program po zamknięciu okna</translation>
        </message>
        <message>
            <source>When quit the program</source>
            <translation>Przy zamykaniu programu</translation>
        </message>
        <message>
            <source>Clear your Playlist records</source>
            <translation>Wyczyść listę odtwarzania</translation>
        </message>
        <message>
            <source>Remember the size and the position of the window</source>
            <translation>Zapamiętaj rozmiar i położenie okna</translation>
        </message>
        <message>
            <source>Display Language</source>
            <translation>Język interfejsu</translation>
        </message>
        <message>
            <source>Set as your default media player</source>
            <translation>Ustaw jako domyślny odtwarzacz</translation>
        </message>
        <message>
            <source>File Association Settings</source>
            <translation>Skojarzenia plików</translation>
        </message>
        <message>
            <source>Fast Forward Once</source>
            <translation>Jednorazowe przewinięcie do przodu</translation>
        </message>
        <message>
            <source>Fast Backward Once</source>
            <translation>Jednorazowe przewinięcie do tyłu</translation>
        </message>
        <message>
            <source>When playing videos</source>
            <translation>Podczas odtwarzania wideo</translation>
        </message>
        <message>
            <source>Video fits window</source>
            <translation>Wideo dopasowane do okna</translation>
        </message>
        <message>
            <source>Window fits video</source>
            <translation>Okno dopasowane do wideo</translation>
        </message>
        <message>
            <source>Play in fullscreen automatically</source>
            <translation>Automatycznie odtwarzaj na pełnym ekranie</translation>
        </message>
        <message>
            <source>Pause playback the video when minimizing the window</source>
            <translation>Wstrzymaj odtwarzanie po zminimalizowaniu okna</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Ścieżka zapisu</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>Zmień</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>Format</translation>
        </message>
        <message>
            <source>Playback Mode</source>
            <translation>Tryb odtwarzania</translation>
        </message>
        <message>
            <source>Stable Mode (Rec.)</source>
            <translation>Tryb stabilny (zalec.)</translation>
        </message>
        <message>
            <source>Light Mode</source>
            <translation>Tryb lekki</translation>
        </message>
        <message>
            <source>Enable Hardware Decoding</source>
            <translation>Włącz dekodowanie sprzętowe</translation>
        </message>
        <message>
            <source>Enabling hardware decoding improves playback and lowers resource usage, but it may cause a blank or distorted screen on some devices. If this occurs, please disable it.</source>
            <translation>Dekodowanie sprzętowe poprawia odtwarzanie i zmniejsza zużycie zasobów, ale na niektórych urządzeniach może powodować pusty lub zniekształcony obraz. W takim przypadku wyłącz je.</translation>
        </message>
        <message>
            <source>Subtitle Engine</source>
            <translation>Silnik napisów</translation>
        </message>
        <message>
            <source>LibASS (Rec.)</source>
            <translation>LibASS (zalec.)</translation>
        </message>
        <message>
            <source>Note: Advanced settings take effect after program restart.</source>
            <translation>Uwaga: ustawienia zaawansowane działają po ponownym uruchomieniu programu.</translation>
        </message>
        <message>
            <source>Context Menu</source>
            <translation>Menu kontekstowe</translation>
        </message>
        <message>
            <source>Add "%1" to Context Menu</source>
            <translation>Dodaj „%1” do menu kontekstowego</translation>
        </message>
        <message>
            <source>Play with %1</source>
            <translation>Odtwórz w %1</translation>
        </message>
        <message>
            <source>Add to %1 Playlist</source>
            <translation>Dodaj do listy odtwarzania %1</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Otwórz plik</translation>
        </message>
        <message>
            <source>Open URL</source>
            <translation>Otwórz adres URL</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Zatrzymaj</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>Pauza</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Głośność</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>Prędkość</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normalny</translation>
        </message>
        <message>
            <source>Miniplayer</source>
            <translation>Miniodtwarzacz</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>Ustawienia odtwarzania</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Playlisty</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>Obecnie nie jest odtwarzany żaden plik</translation>
        </message>
        <message>
            <source>Invalid file: %1</source>
            <translation>Nieprawidłowy plik: %1</translation>
        </message>
        <message>
            <source>Unable to open the network URL: %1</source>
            <translation>Nie można otworzyć sieciowego adresu URL: %1</translation>
        </message>
        <message>
            <source>The network stream ended early: %1</source>
            <translation>Strumień sieciowy zakończył się przedwcześnie: %1</translation>
        </message>
        <message>
            <source>There is no picture to take a snapshot of</source>
            <translation>Brak obrazu do wykonania zrzutu</translation>
        </message>
        <message>
            <source>Cannot load the subtitle file: %1</source>
            <translation>Nie można wczytać pliku napisów: %1</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Wszystkie multimedia</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Wszystkie pliki</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, and MP4 network URLs</source>
            <translation>Obsługuje odtwarzanie sieciowych adresów URL M3U8, FLV i MP4</translation>
        </message>
        <message>
            <source>Please enter a network URL</source>
            <translation>Wprowadź sieciowy adres URL</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Otwórz</translation>
        </message>
        <message>
            <source>The input field cannot be empty</source>
            <translation>Pole wprowadzania nie może być puste</translation>
        </message>
        <message>
            <source>Invalid network URL</source>
            <translation>Nieprawidłowy sieciowy adres URL</translation>
        </message>
        <message>
            <source>File</source>
            <translation>Plik</translation>
        </message>
        <message>
            <source>Window</source>
            <translation>Okno</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Pomoc</translation>
        </message>
        <message>
            <source>Properties</source>
            <translation>Właściwości</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>Minimalizuj</translation>
        </message>
        <message>
            <source>Zoom</source>
            <translation>Powiększ</translation>
        </message>
        <message>
            <source>Toggle Full Screen</source>
            <translation>Przełącz pełny ekran</translation>
        </message>
        <message>
            <source>Pin/Unpin</source>
            <translation>Przypnij/Odepnij</translation>
        </message>
        <message>
            <source>Set as Default Player</source>
            <translation>Ustaw jako domyślny odtwarzacz</translation>
        </message>
        <message>
            <source>Create Desktop Shortcut</source>
            <translation>Utwórz skrót na pulpicie</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 as your default media player?</source>
            <translation>Czy na pewno chcesz ustawić %1 jako domyślny odtwarzacz multimediów?</translation>
        </message>
        <message>
            <source>Don't ask again</source>
            <translation>Nie pytaj ponownie</translation>
        </message>
        <message>
            <source>Set as Default</source>
            <translation>Ustaw jako domyślny</translation>
        </message>
        <message>
            <source>Default player set successfully</source>
            <translation>Ustawiono domyślny odtwarzacz</translation>
        </message>
        <message>
            <source>Failed to set as default player</source>
            <translation>Nie udało się ustawić jako domyślny odtwarzacz</translation>
        </message>
        <message>
            <source>Failed to set as default player: the program is not installed for the desktop</source>
            <translation>Nie udało się ustawić jako domyślnego odtwarzacza: program nie jest zainstalowany dla pulpitu</translation>
        </message>
        <message>
            <source>Failed to set as default player: the desktop did not accept the change</source>
            <translation>Nie udało się ustawić jako domyślnego odtwarzacza: pulpit nie przyjął zmiany</translation>
        </message>
        <message>
            <source>Failed to set as default player: the file association settings cannot be saved</source>
            <translation>Nie udało się ustawić jako domyślnego odtwarzacza: nie można zapisać ustawień skojarzeń plików</translation>
        </message>
        <message>
            <source>Settings cannot be saved: the folder is read-only or the disk is full</source>
            <translation>Nie można zapisać ustawień: folder jest tylko do odczytu lub dysk jest pełny</translation>
        </message>
        <message>
            <source>The playlist cannot be saved: the folder is read-only or the disk is full</source>
            <translation>Nie można zapisać listy odtwarzania: folder jest tylko do odczytu lub dysk jest pełny</translation>
        </message>
        <message>
            <source>The settings file was damaged and has been reset; the damaged file is kept beside it</source>
            <translation>Plik ustawień był uszkodzony i został zresetowany; uszkodzony plik zachowano obok</translation>
        </message>
        <message>
            <source>The playlist file was damaged; what could not be read is kept in a file beside it</source>
            <translation>Plik listy odtwarzania był uszkodzony; to, czego nie dało się odczytać, zachowano w pliku obok</translation>
        </message>
        <message>
            <source>This player runs on its own: no private folder could be used to keep to one player</source>
            <translation>Ten odtwarzacz działa osobno: nie można było użyć prywatnego folderu, by utrzymać jeden odtwarzacz</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Nieobsługiwany format pliku</translation>
        </message>
        <message>
            <source>This media tool could not be opened</source>
            <translation>Nie można otworzyć tego narzędzia multimedialnego</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>Obraz</translation>
        </message>
        <message>
            <source>Sound</source>
            <translation>Dźwięk</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Proporcje obrazu</translation>
        </message>
        <message>
            <source>Default Ratio</source>
            <translation>Domyślne</translation>
        </message>
        <message>
            <source>Fit to Window</source>
            <translation>Dopasuj do okna</translation>
        </message>
        <message>
            <source>Rotate Video</source>
            <translation>Obróć wideo</translation>
        </message>
        <message>
            <source>Rotate Left</source>
            <translation>Obróć w lewo</translation>
        </message>
        <message>
            <source>Rotate Right</source>
            <translation>Obróć w prawo</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Resetuj</translation>
        </message>
        <message>
            <source>Display Color</source>
            <translation>Kolory obrazu</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>Jasność</translation>
        </message>
        <message>
            <source>Contrast</source>
            <translation>Kontrast</translation>
        </message>
        <message>
            <source>Hue</source>
            <translation>Odcień</translation>
        </message>
        <message>
            <source>Saturation</source>
            <translation>Nasycenie</translation>
        </message>
        <message>
            <source>Audio Channel</source>
            <translation>Kanał audio</translation>
        </message>
        <message>
            <source>Default Channel</source>
            <translation>Kanał domyślny</translation>
        </message>
        <message>
            <source>Left Channel</source>
            <translation>Lewy kanał</translation>
        </message>
        <message>
            <source>Right Channel</source>
            <translation>Prawy kanał</translation>
        </message>
        <message>
            <source>Mixed Channel</source>
            <translation>Kanał mieszany</translation>
        </message>
        <message>
            <source>Stereo</source>
            <translation>Stereo</translation>
        </message>
        <message>
            <source>Audio Track</source>
            <translation>Ścieżka audio</translation>
        </message>
        <message>
            <source>None Track</source>
            <translation>Brak ścieżki</translation>
        </message>
        <message>
            <source>Built-in audio track</source>
            <translation>Wbudowana ścieżka audio</translation>
        </message>
        <message>
            <source>Subtitle Track</source>
            <translation>Ścieżka napisów</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Wczytaj</translation>
        </message>
        <message>
            <source>Subtitle Track Synchronization</source>
            <translation>Synchronizacja napisów</translation>
        </message>
        <message>
            <source>None Subtitle</source>
            <translation>Brak napisów</translation>
        </message>
        <message>
            <source>Track %1</source>
            <translation>Ścieżka %1</translation>
        </message>
        <message>
            <source>Easily trim media</source>
            <translation>Łatwo przycinaj multimedia</translation>
        </message>
        <message>
            <source>Convert media formats</source>
            <translation>Konwertuj formaty multimediów</translation>
        </message>
        <message>
            <source>Crop videos freely</source>
            <translation>Swobodnie kadruj wideo</translation>
        </message>
        <message>
            <source>Create GIFs quickly</source>
            <translation>Szybko twórz GIF-y</translation>
        </message>
        <message>
            <source>Reduce media size</source>
            <translation>Zmniejsz rozmiar multimediów</translation>
        </message>
        <message>
            <source>Remove background noise</source>
            <translation>Usuń szum tła</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nazwa</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>Rozmiar</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Czas trwania</translation>
        </message>
        <message>
            <source>Path</source>
            <translation>Ścieżka</translation>
        </message>
        <message>
            <source>Video Information</source>
            <translation>Informacje o wideo</translation>
        </message>
        <message>
            <source>Codec</source>
            <translation>Kodek</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>Przepływność wideo</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>Liczba klatek</translation>
        </message>
        <message>
            <source>Display Ratio</source>
            <translation>Proporcje wyświetlania</translation>
        </message>
        <message>
            <source>Video Resolution</source>
            <translation>Rozdzielczość wideo</translation>
        </message>
        <message>
            <source>Audio Information</source>
            <translation>Informacje o audio</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Przepływność audio</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>Kanały</translation>
        </message>
        <message>
            <source>Sample Rate</source>
            <translation>Częstotliwość próbkowania</translation>
        </message>
        <message>
            <source>Snapshot capture not supported! The currently playing file is an audio file</source>
            <translation>Zrzut nie jest obsługiwany! Odtwarzany plik jest plikiem audio</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>Zrzut zapisano w:</translation>
        </message>
        <message>
            <source>Snapshot failed</source>
            <translation>Nie udało się wykonać zrzutu</translation>
        </message>
        <message>
            <source>Switched to left channel</source>
            <translation>Przełączono na lewy kanał</translation>
        </message>
        <message>
            <source>Switched to right channel</source>
            <translation>Przełączono na prawy kanał</translation>
        </message>
        <message>
            <source>Switched to mixed channel</source>
            <translation>Przełączono na kanał mieszany</translation>
        </message>
        <message>
            <source>Switched to stereo</source>
            <translation>Przełączono na stereo</translation>
        </message>
        <message>
            <source>Switched to default channel</source>
            <translation>Przełączono na kanał domyślny</translation>
        </message>
        <message>
            <source>Close Subtitle Overlay</source>
            <translation>Zamknij zasłonę napisów</translation>
        </message>
        <message>
            <source>A-B Loop</source>
            <translation>Pętla A-B</translation>
        </message>
        <message>
            <source>Set Point A</source>
            <translation>Ustaw punkt A</translation>
        </message>
        <message>
            <source>Set Point B</source>
            <translation>Ustaw punkt B</translation>
        </message>
        <message>
            <source>Clear A-B Loop</source>
            <translation>Wyczyść pętlę A-B</translation>
        </message>
        <message>
            <source>Open Media Files</source>
            <translation>Otwórz pliki multimedialne</translation>
        </message>
        <message>
            <source>Add Media Files to the Playlist</source>
            <translation>Dodaj pliki multimedialne do playlisty</translation>
        </message>
        <message>
            <source>Choose a Folder of Media Files</source>
            <translation>Wybierz folder z plikami multimedialnymi</translation>
        </message>
        <message>
            <source>Subtitle Files</source>
            <translation>Pliki napisów</translation>
        </message>
        <message>
            <source>Load Subtitle File</source>
            <translation>Wczytaj plik napisów</translation>
        </message>
        <message>
            <source>Choose the Snapshot Folder</source>
            <translation>Wybierz folder zrzutów</translation>
        </message>
        <message>
            <source>Open a Media File for the Tool</source>
            <translation>Otwórz plik multimedialny dla narzędzia</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it. Use Fast Forward and Fast Backward to move.</source>
            <translation>Ten plik nie podaje długości, więc pasek nie może wskazać miejsca. Użyj opcji Przewiń do przodu i Przewiń do tyłu.</translation>
        </message>
    </context>
</TS>
