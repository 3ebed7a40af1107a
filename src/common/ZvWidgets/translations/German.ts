<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>WidgetsTranslate</name>
    <message>
        <location filename="../zvcontrol/ZvSelectFrame.cpp" line="138"/>
        <source>Close selection</source>
        <translation>Auswahl schließen</translation>
    </message>
    <message>
        <location filename="../ZvToast.cpp" line="193"/>
        <source>Close notification</source>
        <translation>Benachrichtigung schließen</translation>
    </message>
</context>
</TS>
