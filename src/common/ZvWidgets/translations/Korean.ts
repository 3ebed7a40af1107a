<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="en_US">
<context>
    <name>WidgetsTranslate</name>
    <message>
        <location filename="../zvcontrol/ZvSelectFrame.cpp" line="138"/>
        <source>Close selection</source>
        <translation>선택 영역 닫기</translation>
    </message>
    <message>
        <location filename="../ZvToast.cpp" line="193"/>
        <source>Close notification</source>
        <translation>알림 닫기</translation>
    </message>
</context>
</TS>
