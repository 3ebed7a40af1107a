<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>Quitter le plein écran</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>Épingler la fenêtre au premier plan</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>Détacher la fenêtre</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>Au premier plan</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>Pas au premier plan</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Afficher le programme</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Quitter le programme</translation>
    </message>
</context>
</TS>
