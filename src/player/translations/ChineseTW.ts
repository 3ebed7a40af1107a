<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>結束全螢幕</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>視窗置頂</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>取消置頂</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>已置頂</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>已取消置頂</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>顯示程式</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>結束程式</translation>
    </message>
</context>
</TS>
