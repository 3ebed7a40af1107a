<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>모두 선택</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>모두 선택 해제</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>미디어 형식</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>오디오 형식</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>기본값으로 재설정</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Windows 미디어</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Real 미디어</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Flash 미디어</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Apple 미디어</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>MPEG1/2 미디어</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG4 미디어</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>3GPP 미디어</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>CD/DVD 미디어</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>기타 비디오 형식</translation>
        </message>
    </context>
</TS>
