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
        <message>
            <source>The following shortcuts may be in use by another application:</source>
            <translation>다음 단축키는 다른 응용 프로그램에서 사용 중일 수 있습니다:</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>더 편리하게 사용하도록 단축키를 변경할 수 있습니다. 지금 변경하시겠습니까?</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>나중에</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>지금 변경</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>%1 키를 눌러 자막 가리개를 전환합니다</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>자막 가리개 제거</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>설정</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>자막 가리개 잠금</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>자막 가리개 전환</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>검정</translation>
        </message>
        <message>
            <source>White</source>
            <translation>흰색</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>진한 회색</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>연한 회색</translation>
        </message>
    </context>
</TS>
