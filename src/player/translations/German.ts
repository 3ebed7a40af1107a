<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
    <!-- main window -->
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
</context>
</TS>
