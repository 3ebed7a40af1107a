<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en_US">
<context>
    <name>WidgetsTranslate</name>
    <message>
        <location filename="../zvcontrol/ZvSelectFrame.cpp" line="138"/>
        <source>Close selection</source>
        <translation>Zamknij zaznaczenie</translation>
    </message>
    <message>
        <location filename="../ZvToast.cpp" line="193"/>
        <source>Close notification</source>
        <translation>Zamknij powiadomienie</translation>
    </message>
</context>
</TS>
