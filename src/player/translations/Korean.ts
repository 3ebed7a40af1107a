<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>전체 화면 종료</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>창을 맨 위에 고정</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>고정 해제</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>맨 위에 표시</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>맨 위 표시 해제</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>프로그램 표시</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>프로그램 종료</translation>
    </message>
</context>
</TS>
