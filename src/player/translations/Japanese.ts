<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>全画面表示を終了</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>ウィンドウを最前面に固定</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>固定を解除</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>最前面に表示</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>最前面表示を解除</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>プログラムを表示</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>プログラムを終了</translation>
    </message>
</context>
</TS>
