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
    </context>
</TS>
