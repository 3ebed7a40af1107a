<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>Salir de pantalla completa</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>Fijar ventana encima</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>Desfijar ventana</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>Encima</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>No encima</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Mostrar programa</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Salir del programa</translation>
    </message>
</context>
</TS>
