<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>Esci da schermo intero</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>Fissa la finestra in primo piano</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>Sblocca la finestra</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>In primo piano</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>Non in primo piano</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Mostra programma</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Esci dal programma</translation>
    </message>
</context>
</TS>
