<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
        <message>
            <source>Open File</source>
            <translation>파일 열기</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>폴더 열기</translation>
        </message>
        <message>
            <source>Open URL</source>
            <translation>URL 열기</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>정지</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>이전</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>다음</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>재생</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>일시 정지</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>재생/일시 정지</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>볼륨</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>속도</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>일반</translation>
        </message>
        <message>
            <source>Miniplayer</source>
            <translation>미니 플레이어</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>전체 화면</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>재생 설정</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>미디어 도구</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>재생 목록</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>스냅샷 찍기</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>현재 재생 중인 파일이 없습니다</translation>
        </message>
        <message>
            <source>Invalid file</source>
            <translation>잘못된 파일</translation>
        </message>
        <message>
            <source>Unable to open the network URL</source>
            <translation>네트워크 URL을 열 수 없습니다</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>모든 미디어</translation>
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
            <translation>기타 동영상 형식</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>오디오 형식</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>모든 파일</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, MP4, and WebP network URLs</source>
            <translation>M3U8, FLV, MP4 및 WebP 네트워크 URL 재생을 지원합니다</translation>
        </message>
        <message>
            <source>Please enter a network URL</source>
            <translation>네트워크 URL을 입력하세요</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>열기</translation>
        </message>
        <message>
            <source>The input field cannot be empty</source>
            <translation>입력란은 비워 둘 수 없습니다</translation>
        </message>
        <message>
            <source>Invalid network URL</source>
            <translation>잘못된 네트워크 URL</translation>
        </message>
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
