<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
    <context>
        <name>ToolTranslate</name>
        <message>
            <source>Settings</source>
            <translation>Ustawienia</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Początek</translation>
        </message>
        <message>
            <source>End</source>
            <translation>Koniec</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Czas trwania</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>Ustawienia zaawansowane</translation>
        </message>
        <message>
            <source>Remove audio track</source>
            <translation>Usuń ścieżkę dźwiękową</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>Nazwa pliku</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Ścieżka zapisu</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>Eksportuj</translation>
        </message>
        <message>
            <source>The file name cannot be empty</source>
            <translation>Nazwa pliku nie może być pusta</translation>
        </message>
        <message>
            <source>The file name is too long</source>
            <translation>Nazwa pliku jest za długa</translation>
        </message>
        <message>
            <source>File name cannot contain: %1</source>
            <translation>Nazwa pliku nie może zawierać: %1</translation>
        </message>
        <message>
            <source>The output path is read-only. Please choose a different path and try again</source>
            <translation>Ścieżka wyjściowa jest tylko do odczytu. Wybierz inną ścieżkę i spróbuj ponownie</translation>
        </message>
        <message>
            <source>Not enough disk space. Please free up some space or choose a different path</source>
            <translation>Za mało miejsca na dysku. Zwolnij miejsce lub wybierz inną ścieżkę</translation>
        </message>
        <message>
            <source>Something went wrong. Export failed.</source>
            <translation>Coś poszło nie tak. Eksport nie powiódł się.</translation>
        </message>
        <message>
            <source>The start and the end of the span are the same. Choose a longer span to export.</source>
            <translation>Początek i koniec zakresu są takie same. Wybierz dłuższy zakres do eksportu.</translation>
        </message>
        <message>
            <source>This file has no sound to clean.</source>
            <translation>Ten plik nie zawiera dźwięku do oczyszczenia.</translation>
        </message>
        <message>
            <source>Output size: %1 x %2</source>
            <translation>Rozmiar wyjściowy: %1 x %2</translation>
        </message>
        <message>
            <source>Exporting, please wait...</source>
            <translation>Eksportowanie, proszę czekać...</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to cancel?</source>
            <translation>Zadanie jest nadal w toku. Czy na pewno chcesz je anulować?</translation>
        </message>
        <message>
            <source>Cancel Task</source>
            <translation>Anuluj zadanie</translation>
        </message>
        <message>
            <source>Continue Task</source>
            <translation>Kontynuuj zadanie</translation>
        </message>
        <message>
            <source>Try Again</source>
            <translation>Spróbuj ponownie</translation>
        </message>
        <message>
            <source>Export successful!</source>
            <translation>Eksport zakończony pomyślnie!</translation>
        </message>
        <message>
            <source>Saved as %1</source>
            <translation>Zapisano jako %1</translation>
        </message>
        <message>
            <source>Show in Folder</source>
            <translation>Pokaż w folderze</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Otwórz plik</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to stop your current task and quit?</source>
            <translation>Zadanie jest nadal w toku. Czy na pewno chcesz je zatrzymać i zakończyć?</translation>
        </message>
        <message>
            <source>Stop &amp; Quit</source>
            <translation>Zatrzymaj i zakończ</translation>
        </message>
        <message>
            <source>Do you want to save your current changes?</source>
            <translation>Czy chcesz zapisać bieżące zmiany?</translation>
        </message>
        <message>
            <source>Don't Save</source>
            <translation>Nie zapisuj</translation>
        </message>
        <message>
            <source>Save &amp; Export</source>
            <translation>Zapisz i eksportuj</translation>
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
            <source>Fast Backward 5s</source>
            <translation>Cofnij o 5 s</translation>
        </message>
        <message>
            <source>Fast Forward 5s</source>
            <translation>Przewiń o 5 s</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Głośność</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Zrób zrzut klatki</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Nieobsługiwany format pliku</translation>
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
            <source>Snapshot saved to:</source>
            <translation>Zrzut zapisano w:</translation>
        </message>
        <message>
            <source>Output Format</source>
            <translation>Format wyjściowy</translation>
        </message>
        <message>
            <source>Video</source>
            <translation>Wideo</translation>
        </message>
        <message>
            <source>Audio</source>
            <translation>Audio</translation>
        </message>
        <message>
            <source>Video Codec</source>
            <translation>Kodek wideo</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>Przepływność wideo</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>Liczba klatek na sekundę</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>Rozdzielczość</translation>
        </message>
        <message>
            <source>Audio Codec</source>
            <translation>Kodek audio</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Przepływność audio</translation>
        </message>
        <message>
            <source>Original</source>
            <translation>Oryginalna</translation>
        </message>
        <message>
            <source>Custom</source>
            <translation>Własna</translation>
        </message>
        <message>
            <source>Compressor Level</source>
            <translation>Poziom kompresji</translation>
        </message>
        <message>
            <source>Low Compression</source>
            <translation>Niska kompresja</translation>
        </message>
        <message>
            <source>Less file size reduction</source>
            <translation>Mniejsze zmniejszenie pliku</translation>
        </message>
        <message>
            <source>Medium Compression</source>
            <translation>Średnia kompresja</translation>
        </message>
        <message>
            <source>Medium file size reduction</source>
            <translation>Średnie zmniejszenie pliku</translation>
        </message>
        <message>
            <source>High Compression</source>
            <translation>Wysoka kompresja</translation>
        </message>
        <message>
            <source>Highest file size reduction</source>
            <translation>Największe zmniejszenie pliku</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original. Try a higher compression level.</source>
            <translation>Nowy plik nie jest mniejszy od oryginału. Spróbuj wyższego poziomu kompresji.</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original.</source>
            <translation>Nowy plik nie jest mniejszy od oryginału.</translation>
        </message>
        <message>
            <source>Denoising Mode</source>
            <translation>Tryb odszumiania</translation>
        </message>
        <message>
            <source>Balanced</source>
            <translation>Zrównoważony</translation>
        </message>
        <message>
            <source>Balances noise reduction and fidelity</source>
            <translation>Równoważy redukcję szumu i wierność</translation>
        </message>
        <message>
            <source>Vocals</source>
            <translation>Wokal</translation>
        </message>
        <message>
            <source>Preserves vocal clarity</source>
            <translation>Zachowuje wyrazistość głosu</translation>
        </message>
        <message>
            <source>High Fidelity</source>
            <translation>Wysoka wierność</translation>
        </message>
        <message>
            <source>Samples noise for premium reduction</source>
            <translation>Próbkuje szum dla najlepszej redukcji</translation>
        </message>
        <message>
            <source>Remove Video Grain</source>
            <translation>Usuń ziarno obrazu</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Proporcje obrazu</translation>
        </message>
        <message>
            <source>Original (Rotated)</source>
            <translation>Oryginalne (obrócone)</translation>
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
            <translation>Szerokość</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>Wysokość</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Resetuj</translation>
        </message>
        <message>
            <source>Rotate</source>
            <translation>Obróć</translation>
        </message>
        <message>
            <source>Crop Settings</source>
            <translation>Ustawienia kadrowania</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Kolejność odtwarzania</translation>
        </message>
        <message>
            <source>270P (Small)</source>
            <translation>270P (mały)</translation>
        </message>
        <message>
            <source>480P (Medium)</source>
            <translation>480P (średni)</translation>
        </message>
        <message>
            <source>720P (Large)</source>
            <translation>720P (duży)</translation>
        </message>
        <message>
            <source>10 FPS (Space-saving)</source>
            <translation>10 FPS (oszczędność miejsca)</translation>
        </message>
        <message>
            <source>15 FPS (Standard)</source>
            <translation>15 FPS (standardowo)</translation>
        </message>
        <message>
            <source>24 FPS (Ultra-smooth)</source>
            <translation>24 FPS (bardzo płynnie)</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>Do przodu</translation>
        </message>
        <message>
            <source>Reverse</source>
            <translation>Wstecz</translation>
        </message>
        <message>
            <source>Large GIF File Size</source>
            <translation>Duży plik GIF</translation>
        </message>
        <message>
            <source>Your GIF is quite long and may result in a large file size. Some email clients and social media platforms may not support uploading or sharing large GIFs.</source>
            <translation>Twój GIF jest dość długi i może dać duży plik. Niektóre programy pocztowe i serwisy społecznościowe mogą nie obsługiwać przesyłania ani udostępniania dużych plików GIF.</translation>
        </message>
        <message>
            <source>Adjust Settings</source>
            <translation>Dostosuj ustawienia</translation>
        </message>
        <message>
            <source>Continue Anyway</source>
            <translation>Kontynuuj mimo to</translation>
        </message>
        <message>
            <source>Open a Media File</source>
            <translation>Otwórz plik multimedialny</translation>
        </message>
        <message>
            <source>Choose the Save Folder</source>
            <translation>Wybierz folder zapisu</translation>
        </message>
        <message>
            <source>The width and the height must be even numbers. Enter an even size, such as %1 x %2.</source>
            <translation>Szerokość i wysokość muszą być liczbami parzystymi. Wpisz parzysty rozmiar, na przykład %1 x %2.</translation>
            <source>audio track %1</source>
            <translation>ścieżka dźwiękowa %1</translation>
        </message>
        <message>
            <source>subtitle track %1</source>
            <translation>ścieżka napisów %1</translation>
        </message>
        <message>
            <source>attachment %1</source>
            <translation>załącznik %1</translation>
        </message>
        <message>
            <source>The chosen format cannot keep interlaced pictures: the picture was deinterlaced.</source>
            <translation>Wybrany format nie może zachować obrazu z przeplotem: usunięto przeplot.</translation>
        </message>
        <message>
            <source>Some tracks cannot be kept</source>
            <translation>Niektórych ścieżek nie można zachować</translation>
        </message>
        <message>
            <source>The chosen format cannot hold %1 of this file. The new file will be without them.</source>
            <translation>Wybrany format nie może zawierać: %1 tego pliku. Nowy plik będzie ich pozbawiony.</translation>
        </message>
        <message>
            <source>This file holds sound only and has no picture to work on. Choose a video file.</source>
            <translation>Ten plik zawiera tylko dźwięk i nie ma obrazu do przetworzenia. Wybierz plik wideo.</translation>
        </message>
        <message>
            <source>The source file is no longer there. Export failed.</source>
            <translation>Plik źródłowy już nie istnieje. Eksport nie powiódł się.</translation>
        </message>
        <message>
            <source>There is not enough space left on the disk. Export failed.</source>
            <translation>Na dysku zabrakło wolnego miejsca. Eksport nie powiódł się.</translation>
        </message>
        <message>
            <source>The source file became unreadable during the export. Export failed.</source>
            <translation>Plik źródłowy stał się nieczytelny podczas eksportu. Eksport nie powiódł się.</translation>
        </message>
        <message>
            <source>The output folder does not exist. Please choose a different path and try again</source>
            <translation>Folder docelowy nie istnieje. Wybierz inną ścieżkę i spróbuj ponownie</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it.</source>
            <translation>Ten plik nie podaje długości, więc pasek nie może wskazać miejsca.</translation>
        </message>
        <message>
            <source>This file states no length (a video stream without a container, or a live stream), so no span can be chosen or cut from it. Convert it to a format such as MP4 with the Media Converter first, then use the converted file here.</source>
            <translation>Ten plik nie podaje długości (strumień wideo bez kontenera lub transmisja na żywo), więc nie można w nim wybrać ani wyciąć fragmentu. Najpierw przekonwertuj go do formatu takiego jak MP4 za pomocą Konwertera multimediów, a następnie użyj tutaj przekonwertowanego pliku.</translation>
        </message>
        <message>
            <source>Processed: %1</source>
            <translation>Przetworzono: %1</translation>
        </message>
    </context>
</TS>
