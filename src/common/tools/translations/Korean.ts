<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
    <context>
        <name>ToolTranslate</name>
        <message>
            <source>Settings</source>
            <translation>설정</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>시작</translation>
        </message>
        <message>
            <source>End</source>
            <translation>끝</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>길이</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>고급 설정</translation>
        </message>
        <message>
            <source>Remove audio track</source>
            <translation>오디오 트랙 제거</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>파일 이름</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>저장 경로</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>내보내기</translation>
        </message>
        <message>
            <source>The file name cannot be empty</source>
            <translation>파일 이름을 비워 둘 수 없습니다</translation>
        </message>
        <message>
            <source>The file name is too long</source>
            <translation>파일 이름이 너무 깁니다</translation>
        </message>
        <message>
            <source>File name cannot contain: %1</source>
            <translation>파일 이름에 다음 문자를 사용할 수 없습니다: %1</translation>
        </message>
        <message>
            <source>The output path is read-only. Please choose a different path and try again</source>
            <translation>출력 경로가 읽기 전용입니다. 다른 경로를 선택한 후 다시 시도하세요</translation>
        </message>
        <message>
            <source>Not enough disk space. Please free up some space or choose a different path</source>
            <translation>디스크 공간이 부족합니다. 공간을 확보하거나 다른 경로를 선택하세요</translation>
        </message>
        <message>
            <source>Something went wrong. Export failed.</source>
            <translation>문제가 발생했습니다. 내보내기에 실패했습니다.</translation>
        </message>
        <message>
            <source>The start and the end of the span are the same. Choose a longer span to export.</source>
            <translation>구간의 시작과 끝이 같습니다. 내보내려면 더 긴 구간을 선택하세요.</translation>
        </message>
        <message>
            <source>This file has no sound to clean.</source>
            <translation>이 파일에는 정리할 소리가 없습니다.</translation>
        </message>
        <message>
            <source>Output size: %1 x %2</source>
            <translation>출력 크기: %1 x %2</translation>
        </message>
        <message>
            <source>Exporting, please wait...</source>
            <translation>내보내는 중입니다. 잠시 기다려 주세요...</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to cancel?</source>
            <translation>작업이 아직 진행 중입니다. 취소하시겠습니까?</translation>
        </message>
        <message>
            <source>Cancel Task</source>
            <translation>작업 취소</translation>
        </message>
        <message>
            <source>Continue Task</source>
            <translation>작업 계속</translation>
        </message>
        <message>
            <source>Try Again</source>
            <translation>다시 시도</translation>
        </message>
        <message>
            <source>Export successful!</source>
            <translation>내보내기에 성공했습니다!</translation>
        </message>
        <message>
            <source>Saved as %1</source>
            <translation>%1(으)로 저장됨</translation>
        </message>
        <message>
            <source>Show in Folder</source>
            <translation>폴더에서 보기</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>파일 열기</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to stop your current task and quit?</source>
            <translation>작업이 아직 진행 중입니다. 현재 작업을 중지하고 종료하시겠습니까?</translation>
        </message>
        <message>
            <source>Stop &amp; Quit</source>
            <translation>중지 후 종료</translation>
        </message>
        <message>
            <source>Do you want to save your current changes?</source>
            <translation>현재 변경 사항을 저장하시겠습니까?</translation>
        </message>
        <message>
            <source>Don't Save</source>
            <translation>저장 안 함</translation>
        </message>
        <message>
            <source>Save &amp; Export</source>
            <translation>저장 후 내보내기</translation>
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
            <source>Fast Backward 5s</source>
            <translation>5초 뒤로</translation>
        </message>
        <message>
            <source>Fast Forward 5s</source>
            <translation>5초 앞으로</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>볼륨</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>스냅샷 찍기</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>지원되지 않는 파일 형식입니다</translation>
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
            <translation>기타 비디오 형식</translation>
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
            <source>Snapshot saved to:</source>
            <translation>스냅샷 저장 위치:</translation>
        </message>
        <message>
            <source>Output Format</source>
            <translation>출력 형식</translation>
        </message>
        <message>
            <source>Video</source>
            <translation>비디오</translation>
        </message>
        <message>
            <source>Audio</source>
            <translation>오디오</translation>
        </message>
        <message>
            <source>Video Codec</source>
            <translation>비디오 코덱</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>비디오 비트레이트</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>프레임 속도</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>해상도</translation>
        </message>
        <message>
            <source>Audio Codec</source>
            <translation>오디오 코덱</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>오디오 비트레이트</translation>
        </message>
        <message>
            <source>Original</source>
            <translation>원본</translation>
        </message>
        <message>
            <source>Custom</source>
            <translation>사용자 지정</translation>
        </message>
        <message>
            <source>Compressor Level</source>
            <translation>압축 수준</translation>
        </message>
        <message>
            <source>Low Compression</source>
            <translation>낮은 압축</translation>
        </message>
        <message>
            <source>Less file size reduction</source>
            <translation>파일 크기 감소 적음</translation>
        </message>
        <message>
            <source>Medium Compression</source>
            <translation>중간 압축</translation>
        </message>
        <message>
            <source>Medium file size reduction</source>
            <translation>파일 크기 중간 감소</translation>
        </message>
        <message>
            <source>High Compression</source>
            <translation>높은 압축</translation>
        </message>
        <message>
            <source>Highest file size reduction</source>
            <translation>파일 크기 최대 감소</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original. Try a higher compression level.</source>
            <translation>새 파일이 원본보다 작지 않습니다. 더 높은 압축 수준을 사용해 보세요.</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original.</source>
            <translation>새 파일이 원본보다 작지 않습니다.</translation>
        </message>
        <message>
            <source>Denoising Mode</source>
            <translation>노이즈 제거 모드</translation>
        </message>
        <message>
            <source>Balanced</source>
            <translation>균형</translation>
        </message>
        <message>
            <source>Balances noise reduction and fidelity</source>
            <translation>노이즈 감소와 충실도의 균형을 맞춥니다</translation>
        </message>
        <message>
            <source>Vocals</source>
            <translation>보컬</translation>
        </message>
        <message>
            <source>Preserves vocal clarity</source>
            <translation>보컬의 명료함을 유지합니다</translation>
        </message>
        <message>
            <source>High Fidelity</source>
            <translation>고음질</translation>
        </message>
        <message>
            <source>Samples noise for premium reduction</source>
            <translation>노이즈를 샘플링하여 고품질로 줄입니다</translation>
        </message>
        <message>
            <source>Remove Video Grain</source>
            <translation>비디오 노이즈 제거</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>화면 비율</translation>
        </message>
        <message>
            <source>Original (Rotated)</source>
            <translation>원본(회전)</translation>
        </message>
        <message>
            <source>X</source>
            <translation>X</translation>
        </message>
        <message>
            <source>Y</source>
            <translation>Y</translation>
        </message>
        <message>
            <source>Width</source>
            <translation>너비</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>높이</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>초기화</translation>
        </message>
        <message>
            <source>Rotate</source>
            <translation>회전</translation>
        </message>
        <message>
            <source>Crop Settings</source>
            <translation>자르기 설정</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>재생 순서</translation>
        </message>
        <message>
            <source>270P (Small)</source>
            <translation>270P(작게)</translation>
        </message>
        <message>
            <source>480P (Medium)</source>
            <translation>480P(보통)</translation>
        </message>
        <message>
            <source>720P (Large)</source>
            <translation>720P(크게)</translation>
        </message>
        <message>
            <source>10 FPS (Space-saving)</source>
            <translation>10 FPS(공간 절약)</translation>
        </message>
        <message>
            <source>15 FPS (Standard)</source>
            <translation>15 FPS(표준)</translation>
        </message>
        <message>
            <source>24 FPS (Ultra-smooth)</source>
            <translation>24 FPS(매우 부드럽게)</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>정방향</translation>
        </message>
        <message>
            <source>Reverse</source>
            <translation>역방향</translation>
        </message>
        <message>
            <source>Large GIF File Size</source>
            <translation>큰 GIF 파일</translation>
        </message>
        <message>
            <source>Your GIF is quite long and may result in a large file size. Some email clients and social media platforms may not support uploading or sharing large GIFs.</source>
            <translation>GIF가 꽤 길어 파일 크기가 커질 수 있습니다. 일부 이메일 프로그램과 소셜 미디어에서는 큰 GIF의 업로드나 공유를 지원하지 않을 수 있습니다.</translation>
        </message>
        <message>
            <source>Adjust Settings</source>
            <translation>설정 조정</translation>
        </message>
        <message>
            <source>Continue Anyway</source>
            <translation>계속 진행</translation>
        </message>
        <message>
            <source>Open a Media File</source>
            <translation>미디어 파일 열기</translation>
        </message>
        <message>
            <source>Choose the Save Folder</source>
            <translation>저장 폴더 선택</translation>
        </message>
        <message>
            <source>The width and the height must be even numbers. Enter an even size, such as %1 x %2.</source>
            <translation>너비와 높이는 짝수여야 합니다. %1 x %2처럼 짝수 크기를 입력하세요.</translation>
            <source>audio track %1</source>
            <translation>오디오 트랙 %1</translation>
        </message>
        <message>
            <source>subtitle track %1</source>
            <translation>자막 트랙 %1</translation>
        </message>
        <message>
            <source>attachment %1</source>
            <translation>첨부 파일 %1</translation>
        </message>
        <message>
            <source>The chosen format cannot keep interlaced pictures: the picture was deinterlaced.</source>
            <translation>선택한 형식은 인터레이스 화면을 유지할 수 없어 화면을 디인터레이스했습니다.</translation>
        </message>
        <message>
            <source>Some tracks cannot be kept</source>
            <translation>일부 트랙을 유지할 수 없습니다</translation>
        </message>
        <message>
            <source>The chosen format cannot hold %1 of this file. The new file will be without them.</source>
            <translation>선택한 형식에는 이 파일의 %1을(를) 담을 수 없습니다. 새 파일에는 포함되지 않습니다.</translation>
        </message>
        <message>
            <source>This file holds sound only and has no picture to work on. Choose a video file.</source>
            <translation>이 파일에는 소리만 있고 처리할 영상이 없습니다. 동영상 파일을 선택하세요.</translation>
        </message>
        <message>
            <source>The source file is no longer there. Export failed.</source>
            <translation>원본 파일이 더 이상 없습니다. 내보내기에 실패했습니다.</translation>
        </message>
        <message>
            <source>There is not enough space left on the disk. Export failed.</source>
            <translation>디스크에 남은 공간이 부족합니다. 내보내기에 실패했습니다.</translation>
        </message>
        <message>
            <source>The source file became unreadable during the export. Export failed.</source>
            <translation>내보내는 동안 원본 파일을 읽을 수 없게 되었습니다. 내보내기에 실패했습니다.</translation>
        </message>
        <message>
            <source>The output folder does not exist. Please choose a different path and try again</source>
            <translation>출력 폴더가 존재하지 않습니다. 다른 경로를 선택하고 다시 시도하세요</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it.</source>
            <translation>이 미디어는 길이 정보가 없어 막대로 위치를 지정할 수 없습니다.</translation>
        </message>
        <message>
            <source>This file states no length (a video stream without a container, or a live stream), so no span can be chosen or cut from it. Convert it to a format such as MP4 with the Media Converter first, then use the converted file here.</source>
            <translation>이 파일은 길이 정보가 없어(컨테이너 없는 비디오 스트림 또는 라이브 스트림) 구간을 선택하거나 잘라낼 수 없습니다. 먼저 미디어 변환기로 MP4 등의 형식으로 변환한 다음, 변환된 파일을 여기에서 사용하세요.</translation>
        </message>
        <message>
            <source>Processed: %1</source>
            <translation>처리됨: %1</translation>
        </message>
    </context>
</TS>
