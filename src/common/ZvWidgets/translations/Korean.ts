<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
    <context>
        <name>WidgetsTranslate</name>
        <message>
            <source>NO</source>
            <translation>아니요</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>취소</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>예</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>확인</translation>
        </message>
        <message>
            <location filename="../zvcontrol/ZvSelectFrame.cpp" line="138" />
            <source>Close selection</source>
            <translation>선택 영역 닫기</translation>
        </message>
        <message>
            <location filename="../ZvToast.cpp" line="193" />
            <source>Close notification</source>
            <translation>알림 닫기</translation>
        </message>
        <message>
            <source>%1 s</source>
            <translation>%1초</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>닫기</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>최소화</translation>
        </message>
        <message>
            <source>Maximize</source>
            <translation>최대화</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>이전 크기로 복원</translation>
        </message>
    </context>
</TS>
