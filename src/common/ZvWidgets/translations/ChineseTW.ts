<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
    <context>
        <name>WidgetsTranslate</name>
        <message>
            <source>NO</source>
            <translation>否</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>是</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>確定</translation>
        </message>
        <message>
            <location filename="../zvcontrol/ZvSelectFrame.cpp" line="138" />
            <source>Close selection</source>
            <translation>關閉選取框</translation>
        </message>
        <message>
            <location filename="../ZvToast.cpp" line="193" />
            <source>Close notification</source>
            <translation>關閉通知</translation>
        </message>
        <message>
            <source>%1 s</source>
            <translation>%1 秒</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>關閉</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>最小化</translation>
        </message>
        <message>
            <source>Maximize</source>
            <translation>最大化</translation>
        </message>
        <message>
            <source>Restore</source>
            <translation>還原</translation>
        </message>
    </context>
</TS>
