<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
        <message>
            <source>Open File</source>
            <translation>開啟檔案</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>開啟資料夾</translation>
        </message>
        <message>
            <source>Open URL</source>
            <translation>開啟網址</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>停止</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>上一個</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>下一個</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>播放</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>暫停</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>播放/暫停</translation>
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
            <translation>一般</translation>
        </message>
        <message>
            <source>Miniplayer</source>
            <translation>迷你播放器</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>全螢幕</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>播放設定</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>媒體工具</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>播放清單</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>擷取畫面</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>目前沒有正在播放的檔案</translation>
        </message>
        <message>
            <source>Invalid file</source>
            <translation>無效的檔案</translation>
        </message>
        <message>
            <source>Unable to open the network URL</source>
            <translation>無法開啟網路網址</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>所有媒體</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Windows 媒體</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Real 媒體</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Flash 媒體</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Apple 媒體</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>MPEG1/2 媒體</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG4 媒體</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>3GPP 媒體</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>CD/DVD 媒體</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>其他影片格式</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>音訊格式</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>所有檔案</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, MP4, and WebP network URLs</source>
            <translation>支援播放 M3U8、FLV、MP4 和 WebP 網路網址</translation>
        </message>
        <message>
            <source>Please enter a network URL</source>
            <translation>請輸入網路網址</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>開啟</translation>
        </message>
        <message>
            <source>The input field cannot be empty</source>
            <translation>輸入欄位不能為空</translation>
        </message>
        <message>
            <source>Invalid network URL</source>
            <translation>無效的網路網址</translation>
        </message>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>結束全螢幕</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>視窗置頂</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>取消置頂</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>已置頂</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>已取消置頂</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>顯示程式</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>結束程式</translation>
    </message>
</context>
</TS>
