<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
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
