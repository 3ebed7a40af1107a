<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>退出全屏</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>窗口置顶</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>取消置顶</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>已置顶</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>已取消置顶</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>显示程序</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>退出程序</translation>
    </message>
</context>
</TS>
