<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
        <message>
            <source>Open File</source>
            <translation>ファイルを開く</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>フォルダーを開く</translation>
        </message>
        <message>
            <source>Open URL</source>
            <translation>URL を開く</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>停止</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>前へ</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>次へ</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>再生</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>一時停止</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>再生/一時停止</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>音量</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>速度</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>標準</translation>
        </message>
        <message>
            <source>Miniplayer</source>
            <translation>ミニプレーヤー</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>全画面</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>再生設定</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>メディアツール</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>プレイリスト</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>スナップショットを撮る</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>再生中のファイルはありません</translation>
        </message>
        <message>
            <source>Invalid file</source>
            <translation>無効なファイル</translation>
        </message>
        <message>
            <source>Unable to open the network URL</source>
            <translation>ネットワーク URL を開けません</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>すべてのメディア</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Windows メディア</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Real メディア</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Flash メディア</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Apple メディア</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>MPEG1/2 メディア</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG4 メディア</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>3GPP メディア</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>CD/DVD メディア</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>その他のビデオ形式</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>オーディオ形式</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>すべてのファイル</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, MP4, and WebP network URLs</source>
            <translation>M3U8、FLV、MP4、WebP のネットワーク URL を再生できます</translation>
        </message>
        <message>
            <source>Please enter a network URL</source>
            <translation>ネットワーク URL を入力してください</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>開く</translation>
        </message>
        <message>
            <source>The input field cannot be empty</source>
            <translation>入力欄を空にすることはできません</translation>
        </message>
        <message>
            <source>Invalid network URL</source>
            <translation>無効なネットワーク URL</translation>
        </message>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>全画面表示を終了</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>ウィンドウを最前面に固定</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>固定を解除</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>最前面に表示</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>最前面表示を解除</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>プログラムを表示</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>プログラムを終了</translation>
    </message>
</context>
</TS>
