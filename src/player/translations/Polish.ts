<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
        <message>
            <source>Open File</source>
            <translation>Otwórz plik</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Otwórz folder</translation>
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
            <source>Previous</source>
            <translation>Poprzedni</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Następny</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Odtwórz</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>Pauza</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>Odtwórz/Pauza</translation>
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
            <source>Full Screen</source>
            <translation>Pełny ekran</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>Ustawienia odtwarzania</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Narzędzia multimedialne</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Playlisty</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Zrób zrzut klatki</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>Obecnie nie jest odtwarzany żaden plik</translation>
        </message>
        <message>
            <source>Invalid file</source>
            <translation>Nieprawidłowy plik</translation>
        </message>
        <message>
            <source>Unable to open the network URL</source>
            <translation>Nie można otworzyć sieciowego adresu URL</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Wszystkie multimedia</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Multimedia Windows</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Multimedia Real</translation>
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
            <translation>Multimedia MPEG1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Multimedia MPEG4</translation>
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
            <source>Audio Formats</source>
            <translation>Formaty audio</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Wszystkie pliki</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, MP4, and WebP network URLs</source>
            <translation>Obsługuje odtwarzanie sieciowych adresów URL M3U8, FLV, MP4 i WebP</translation>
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
    <!-- main window -->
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
</context>
</TS>
