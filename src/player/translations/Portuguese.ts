<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>Sair da tela cheia</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>Fixar janela no topo</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>Desafixar janela</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>No topo</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>Fora do topo</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Mostrar programa</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Sair do programa</translation>
    </message>
</context>
</TS>
