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
        <message>
            <source>Collapse Playlist</source>
            <translation>재생 목록 접기</translation>
        </message>
        <message>
            <source>Add File</source>
            <translation>파일 추가</translation>
        </message>
        <message>
            <source>Add Folder</source>
            <translation>폴더 추가</translation>
        </message>
        <message>
            <source>Add URL</source>
            <translation>URL 추가</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>재생 순서</translation>
        </message>
        <message>
            <source>Play One</source>
            <translation>한 개 재생</translation>
        </message>
        <message>
            <source>Loop One</source>
            <translation>한 개 반복</translation>
        </message>
        <message>
            <source>Play List</source>
            <translation>목록 재생</translation>
        </message>
        <message>
            <source>Loop All</source>
            <translation>전체 반복</translation>
        </message>
        <message>
            <source>Random</source>
            <translation>무작위</translation>
        </message>
        <message>
            <source>List View</source>
            <translation>목록 보기</translation>
        </message>
        <message>
            <source>Grid View</source>
            <translation>격자 보기</translation>
        </message>
        <message>
            <source>Incognito Mode</source>
            <translation>시크릿 모드</translation>
        </message>
        <message>
            <source>Clear Playlist</source>
            <translation>재생 목록 비우기</translation>
        </message>
        <message>
            <source>The playlist is currently empty</source>
            <translation>재생 목록이 비어 있습니다</translation>
        </message>
        <message>
            <source>You've gone Incognito</source>
            <translation>시크릿 모드로 전환되었습니다</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won't be saved by our player.</source>
            <translation>시크릿 모드에서는 플레이어가 재생 기록을 저장하지 않습니다.</translation>
        </message>
        <message>
            <source>Turn off Incognito</source>
            <translation>시크릿 모드 끄기</translation>
        </message>
        <message>
            <source>Are you sure you want to clear the playlist?</source>
            <translation>재생 목록을 비우시겠습니까?</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>재생</translation>
        </message>
        <message>
            <source>Remove Selected</source>
            <translation>선택 항목 제거</translation>
        </message>
        <message>
            <source>Clear Invalid Media</source>
            <translation>잘못된 미디어 지우기</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>미디어 도구</translation>
        </message>
        <message>
            <source>Media Trimmer</source>
            <translation>미디어 자르기</translation>
        </message>
        <message>
            <source>Media Converter</source>
            <translation>미디어 변환기</translation>
        </message>
        <message>
            <source>Video Cropper</source>
            <translation>동영상 자르기</translation>
        </message>
        <message>
            <source>GIF Maker</source>
            <translation>GIF 만들기</translation>
        </message>
        <message>
            <source>Media Compressor</source>
            <translation>미디어 압축</translation>
        </message>
        <message>
            <source>Noise Remover</source>
            <translation>노이즈 제거</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>폴더 열기</translation>
        </message>
        <message>
            <source>Copy Url</source>
            <translation>URL 복사</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>잘못됨</translation>
        </message>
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
