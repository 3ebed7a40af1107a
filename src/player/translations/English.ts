<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>Exit Full Screen</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>Pin Window on Top</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>Unpin Window</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>On Top</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>Not on Top</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Show Program</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Exit Program</translation>
    </message>
</context>
</TS>
