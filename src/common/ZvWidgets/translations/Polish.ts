<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
    <context>
        <name>WidgetsTranslate</name>
        <message>
            <source>NO</source>
            <translation>Nie</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>Tak</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <location filename="../zvcontrol/ZvSelectFrame.cpp" line="138" />
            <source>Close selection</source>
            <translation>Zamknij zaznaczenie</translation>
        </message>
        <message>
            <location filename="../ZvToast.cpp" line="193" />
            <source>Close notification</source>
            <translation>Zamknij powiadomienie</translation>
        </message>
        <message>
            <source>%1 s</source>
            <translation>%1 s</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Zamknij</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>Minimalizuj</translation>
        </message>
        <message>
            <source>Maximize</source>
            <translation>Maksymalizuj</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>Przywróć</translation>
        </message>
    </context>
</TS>
