<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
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
            <source>You&apos;ve gone Incognito</source>
            <translation>Jesteś w trybie incognito</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won&apos;t be saved by our player.</source>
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
    </context>
</TS>
