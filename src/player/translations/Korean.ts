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
        <message>
            <source>Preferences</source>
            <translation>환경설정</translation>
        </message>
        <message>
            <source>General</source>
            <translation>일반</translation>
        </message>
        <message>
            <source>Playback</source>
            <translation>재생</translation>
        </message>
        <message>
            <source>Snapshot</source>
            <translation>스냅샷</translation>
        </message>
        <message>
            <source>Shortcuts</source>
            <translation>단축키</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>고급</translation>
        </message>
        <message>
            <source>The advanced settings will only take effect after you restart the program. Do you want to restart now?</source>
            <translation>고급 설정은 프로그램을 다시 시작한 후에 적용됩니다. 지금 다시 시작하시겠습니까?</translation>
        </message>
        <message>
            <source>Restart Later</source>
            <translation>나중에 다시 시작</translation>
        </message>
        <message>
            <source>Restart Now</source>
            <translation>지금 다시 시작</translation>
        </message>
        <message>
            <source>Subtitles</source>
            <translation>자막</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>재생/일시 정지</translation>
        </message>
        <message>
            <source>Fast Forward</source>
            <translation>빨리 감기</translation>
        </message>
        <message>
            <source>Fast Backward</source>
            <translation>되감기</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>다음</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>이전</translation>
        </message>
        <message>
            <source>Volume Up</source>
            <translation>볼륨 높이기</translation>
        </message>
        <message>
            <source>Volume Down</source>
            <translation>볼륨 낮추기</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>전체 화면</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>스냅샷 찍기</translation>
        </message>
        <message>
            <source>Subtitle Overlay</source>
            <translation>자막 가리개</translation>
        </message>
        <message>
            <source>Shortcut conflicts with [%1], please reassign</source>
            <translation>단축키가 [%1]과(와) 충돌합니다. 다시 지정하세요</translation>
        </message>
        <message>
            <source>Shortcut conflict detected</source>
            <translation>단축키 충돌이 감지되었습니다</translation>
        </message>
        <message>
            <source>Launch player automatically at startup</source>
            <translation>시작 시 플레이어 자동 실행</translation>
        </message>
        <message>
            <source>Resume playback from last position when opening a media</source>
            <translation>미디어를 열 때 마지막 위치부터 재생</translation>
        </message>
        <message>
            <source>Auto-hide top and bottom toolbars in Normal window</source>
            <translation>일반 창에서 위아래 도구 모음 자동 숨기기</translation>
        </message>
        <message>
            <source>Quit program when window is closed</source>
            <translation>창을 닫으면 프로그램 종료</translation>
        </message>
        <message>
            <source>When quit the program</source>
            <translation>프로그램 종료 시</translation>
        </message>
        <message>
            <source>Clear your Playlist records</source>
            <translation>재생 목록 기록 지우기</translation>
        </message>
        <message>
            <source>Remember the size and the position of the window</source>
            <translation>창 크기와 위치 기억</translation>
        </message>
        <message>
            <source>Display Language</source>
            <translation>표시 언어</translation>
        </message>
        <message>
            <source>Set as your default media player</source>
            <translation>기본 미디어 플레이어로 설정</translation>
        </message>
        <message>
            <source>File Association Settings</source>
            <translation>파일 연결 설정</translation>
        </message>
        <message>
            <source>Fast Forward Once</source>
            <translation>한 번 빨리 감기</translation>
        </message>
        <message>
            <source>Fast Backward Once</source>
            <translation>한 번 되감기</translation>
        </message>
        <message>
            <source>When playing videos</source>
            <translation>동영상 재생 시</translation>
        </message>
        <message>
            <source>Video fits window</source>
            <translation>동영상을 창에 맞춤</translation>
        </message>
        <message>
            <source>Window fits video</source>
            <translation>창을 동영상에 맞춤</translation>
        </message>
        <message>
            <source>Play in fullscreen automatically</source>
            <translation>자동으로 전체 화면 재생</translation>
        </message>
        <message>
            <source>Pause playback the video when minimizing the window</source>
            <translation>창을 최소화하면 재생 일시 정지</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>저장 경로</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>변경</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>형식</translation>
        </message>
        <message>
            <source>Playback Mode</source>
            <translation>재생 모드</translation>
        </message>
        <message>
            <source>Stable Mode (Rec.)</source>
            <translation>안정 모드(권장)</translation>
        </message>
        <message>
            <source>Light Mode</source>
            <translation>경량 모드</translation>
        </message>
        <message>
            <source>Enable Hardware Decoding</source>
            <translation>하드웨어 디코딩 사용</translation>
        </message>
        <message>
            <source>Enabling hardware decoding improves playback and lowers resource usage, but it may cause a blank or distorted screen on some devices. If this occurs, please disable it.</source>
            <translation>하드웨어 디코딩을 사용하면 재생이 개선되고 리소스 사용량이 줄지만, 일부 기기에서는 화면이 비거나 왜곡될 수 있습니다. 이 경우 사용을 해제하세요.</translation>
        </message>
        <message>
            <source>Subtitle Engine</source>
            <translation>자막 엔진</translation>
        </message>
        <message>
            <source>LibASS (Rec.)</source>
            <translation>LibASS(권장)</translation>
        </message>
        <message>
            <source>Note: Advanced settings take effect after program restart.</source>
            <translation>참고: 고급 설정은 프로그램을 다시 시작한 후 적용됩니다.</translation>
        </message>
        <message>
            <source>Context Menu</source>
            <translation>상황에 맞는 메뉴</translation>
        </message>
        <message>
            <source>Add "%1" to Context Menu</source>
            <translation>상황에 맞는 메뉴에 "%1" 추가</translation>
        </message>
        <message>
            <source>Play with %1</source>
            <translation>%1(으)로 재생</translation>
        </message>
        <message>
            <source>Add to %1 Playlist</source>
            <translation>%1 재생 목록에 추가</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>파일 열기</translation>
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
            <source>Pause</source>
            <translation>일시 정지</translation>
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
            <source>Playback Settings</source>
            <translation>재생 설정</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>재생 목록</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>현재 재생 중인 파일이 없습니다</translation>
        </message>
        <message>
            <source>Invalid file: %1</source>
            <translation>잘못된 파일: %1</translation>
        </message>
        <message>
            <source>Unable to open the network URL: %1</source>
            <translation>네트워크 URL을 열 수 없습니다: %1</translation>
        </message>
        <message>
            <source>The network stream ended early: %1</source>
            <translation>네트워크 스트림이 도중에 끊겼습니다: %1</translation>
        </message>
        <message>
            <source>There is no picture to take a snapshot of</source>
            <translation>스냅샷을 찍을 화면이 없습니다</translation>
        </message>
        <message>
            <source>Cannot load the subtitle file: %1</source>
            <translation>자막 파일을 불러올 수 없습니다: %1</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>모든 미디어</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>모든 파일</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, and MP4 network URLs</source>
            <translation>M3U8, FLV 및 MP4 네트워크 URL 재생을 지원합니다</translation>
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
        <message>
            <source>File</source>
            <translation>파일</translation>
        </message>
        <message>
            <source>Window</source>
            <translation>창</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>도움말</translation>
        </message>
        <message>
            <source>Properties</source>
            <translation>속성</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>최소화</translation>
        </message>
        <message>
            <source>Zoom</source>
            <translation>확대/축소</translation>
        </message>
        <message>
            <source>Toggle Full Screen</source>
            <translation>전체 화면 전환</translation>
        </message>
        <message>
            <source>Pin/Unpin</source>
            <translation>고정/고정 해제</translation>
        </message>
        <message>
            <source>Set as Default Player</source>
            <translation>기본 플레이어로 설정</translation>
        </message>
        <message>
            <source>Create Desktop Shortcut</source>
            <translation>바탕 화면 바로 가기 만들기</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 as your default media player?</source>
            <translation>%1을(를) 기본 미디어 플레이어로 설정하시겠습니까?</translation>
        </message>
        <message>
            <source>Don't ask again</source>
            <translation>다시 묻지 않기</translation>
        </message>
        <message>
            <source>Set as Default</source>
            <translation>기본값으로 설정</translation>
        </message>
        <message>
            <source>Default player set successfully</source>
            <translation>기본 플레이어로 설정했습니다</translation>
        </message>
        <message>
            <source>Failed to set as default player</source>
            <translation>기본 플레이어로 설정하지 못했습니다</translation>
        </message>
        <message>
            <source>Failed to set as default player: the program is not installed for the desktop</source>
            <translation>기본 플레이어로 설정하지 못했습니다: 프로그램이 데스크톱에 설치되어 있지 않습니다</translation>
        </message>
        <message>
            <source>Failed to set as default player: the desktop did not accept the change</source>
            <translation>기본 플레이어로 설정하지 못했습니다: 데스크톱이 변경을 받아들이지 않았습니다</translation>
        </message>
        <message>
            <source>Failed to set as default player: the file association settings cannot be saved</source>
            <translation>기본 플레이어로 설정하지 못했습니다: 파일 연결 설정을 저장할 수 없습니다</translation>
        </message>
        <message>
            <source>Settings cannot be saved: the folder is read-only or the disk is full</source>
            <translation>설정을 저장할 수 없습니다: 폴더가 읽기 전용이거나 디스크가 가득 찼습니다</translation>
        </message>
        <message>
            <source>The playlist cannot be saved: the folder is read-only or the disk is full</source>
            <translation>재생 목록을 저장할 수 없습니다: 폴더가 읽기 전용이거나 디스크가 가득 찼습니다</translation>
        </message>
        <message>
            <source>The settings file was damaged and has been reset; the damaged file is kept beside it</source>
            <translation>설정 파일이 손상되어 초기화했습니다. 손상된 파일은 같은 위치에 보관됩니다</translation>
        </message>
        <message>
            <source>The playlist file was damaged; what could not be read is kept in a file beside it</source>
            <translation>재생 목록 파일이 손상되었습니다. 읽을 수 없었던 내용은 같은 위치의 파일에 보관됩니다</translation>
        </message>
        <message>
            <source>This player runs on its own: no private folder could be used to keep to one player</source>
            <translation>이 플레이어는 단독으로 실행됩니다: 플레이어를 하나로 유지할 개인 폴더를 사용할 수 없습니다</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>지원되지 않는 파일 형식</translation>
        </message>
        <message>
            <source>This media tool could not be opened</source>
            <translation>이 미디어 도구를 열 수 없습니다</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>화면</translation>
        </message>
        <message>
            <source>Sound</source>
            <translation>사운드</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>화면 비율</translation>
        </message>
        <message>
            <source>Default Ratio</source>
            <translation>기본 비율</translation>
        </message>
        <message>
            <source>Fit to Window</source>
            <translation>창에 맞춤</translation>
        </message>
        <message>
            <source>Rotate Video</source>
            <translation>동영상 회전</translation>
        </message>
        <message>
            <source>Rotate Left</source>
            <translation>왼쪽으로 회전</translation>
        </message>
        <message>
            <source>Rotate Right</source>
            <translation>오른쪽으로 회전</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>초기화</translation>
        </message>
        <message>
            <source>Display Color</source>
            <translation>화면 색상</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>밝기</translation>
        </message>
        <message>
            <source>Contrast</source>
            <translation>대비</translation>
        </message>
        <message>
            <source>Hue</source>
            <translation>색조</translation>
        </message>
        <message>
            <source>Saturation</source>
            <translation>채도</translation>
        </message>
        <message>
            <source>Audio Channel</source>
            <translation>오디오 채널</translation>
        </message>
        <message>
            <source>Default Channel</source>
            <translation>기본 채널</translation>
        </message>
        <message>
            <source>Left Channel</source>
            <translation>왼쪽 채널</translation>
        </message>
        <message>
            <source>Right Channel</source>
            <translation>오른쪽 채널</translation>
        </message>
        <message>
            <source>Mixed Channel</source>
            <translation>혼합 채널</translation>
        </message>
        <message>
            <source>Stereo</source>
            <translation>스테레오</translation>
        </message>
        <message>
            <source>Audio Track</source>
            <translation>오디오 트랙</translation>
        </message>
        <message>
            <source>None Track</source>
            <translation>트랙 없음</translation>
        </message>
        <message>
            <source>Built-in audio track</source>
            <translation>내장 오디오 트랙</translation>
        </message>
        <message>
            <source>Subtitle Track</source>
            <translation>자막 트랙</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>불러오기</translation>
        </message>
        <message>
            <source>Subtitle Track Synchronization</source>
            <translation>자막 동기화</translation>
        </message>
        <message>
            <source>None Subtitle</source>
            <translation>자막 없음</translation>
        </message>
        <message>
            <source>Track %1</source>
            <translation>트랙 %1</translation>
        </message>
        <message>
            <source>Easily trim media</source>
            <translation>미디어를 쉽게 자르기</translation>
        </message>
        <message>
            <source>Convert media formats</source>
            <translation>미디어 형식 변환</translation>
        </message>
        <message>
            <source>Crop videos freely</source>
            <translation>동영상을 자유롭게 자르기</translation>
        </message>
        <message>
            <source>Create GIFs quickly</source>
            <translation>GIF 빠르게 만들기</translation>
        </message>
        <message>
            <source>Reduce media size</source>
            <translation>미디어 크기 줄이기</translation>
        </message>
        <message>
            <source>Remove background noise</source>
            <translation>배경 소음 제거</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>이름</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>형식</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>크기</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>길이</translation>
        </message>
        <message>
            <source>Path</source>
            <translation>경로</translation>
        </message>
        <message>
            <source>Video Information</source>
            <translation>동영상 정보</translation>
        </message>
        <message>
            <source>Codec</source>
            <translation>코덱</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>비디오 비트레이트</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>프레임 레이트</translation>
        </message>
        <message>
            <source>Display Ratio</source>
            <translation>화면 비율</translation>
        </message>
        <message>
            <source>Video Resolution</source>
            <translation>동영상 해상도</translation>
        </message>
        <message>
            <source>Audio Information</source>
            <translation>오디오 정보</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>오디오 비트레이트</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>채널</translation>
        </message>
        <message>
            <source>Sample Rate</source>
            <translation>샘플 레이트</translation>
        </message>
        <message>
            <source>Snapshot capture not supported! The currently playing file is an audio file</source>
            <translation>스냅샷을 지원하지 않습니다! 현재 재생 중인 파일은 오디오 파일입니다</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>스냅샷 저장 위치:</translation>
        </message>
        <message>
            <source>Snapshot failed</source>
            <translation>스냅샷 실패</translation>
        </message>
        <message>
            <source>Switched to left channel</source>
            <translation>왼쪽 채널로 전환됨</translation>
        </message>
        <message>
            <source>Switched to right channel</source>
            <translation>오른쪽 채널로 전환됨</translation>
        </message>
        <message>
            <source>Switched to mixed channel</source>
            <translation>혼합 채널로 전환됨</translation>
        </message>
        <message>
            <source>Switched to stereo</source>
            <translation>스테레오로 전환됨</translation>
        </message>
        <message>
            <source>Switched to default channel</source>
            <translation>기본 채널로 전환됨</translation>
        </message>
        <message>
            <source>Close Subtitle Overlay</source>
            <translation>자막 가리개 닫기</translation>
        </message>
        <message>
            <source>A-B Loop</source>
            <translation>A-B 반복</translation>
        </message>
        <message>
            <source>Set Point A</source>
            <translation>A 지점 설정</translation>
        </message>
        <message>
            <source>Set Point B</source>
            <translation>B 지점 설정</translation>
        </message>
        <message>
            <source>Clear A-B Loop</source>
            <translation>A-B 반복 해제</translation>
        </message>
        <message>
            <source>Open Media Files</source>
            <translation>미디어 파일 열기</translation>
        </message>
        <message>
            <source>Add Media Files to the Playlist</source>
            <translation>재생 목록에 미디어 파일 추가</translation>
        </message>
        <message>
            <source>Choose a Folder of Media Files</source>
            <translation>미디어 파일 폴더 선택</translation>
        </message>
        <message>
            <source>Subtitle Files</source>
            <translation>자막 파일</translation>
        </message>
        <message>
            <source>Load Subtitle File</source>
            <translation>자막 파일 불러오기</translation>
        </message>
        <message>
            <source>Choose the Snapshot Folder</source>
            <translation>스냅샷 폴더 선택</translation>
        </message>
        <message>
            <source>Open a Media File for the Tool</source>
            <translation>도구에서 사용할 미디어 파일 열기</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it. Use Fast Forward and Fast Backward to move.</source>
            <translation>이 미디어는 길이 정보가 없어 막대로 위치를 지정할 수 없습니다. 빨리 감기와 되감기로 이동하세요.</translation>
        </message>
    </context>
</TS>
