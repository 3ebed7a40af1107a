<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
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
