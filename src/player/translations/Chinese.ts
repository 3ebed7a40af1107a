<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
        <message>
            <source>Open File</source>
            <translation>打开文件</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>打开文件夹</translation>
        </message>
        <message>
            <source>Open URL</source>
            <translation>打开网址</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>停止</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>上一个</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>下一个</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>播放</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>暂停</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>播放/暂停</translation>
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
            <translation>常规</translation>
        </message>
        <message>
            <source>Miniplayer</source>
            <translation>迷你播放器</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>全屏</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>播放设置</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>媒体工具</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>播放列表</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>截取画面</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>当前没有正在播放的文件</translation>
        </message>
        <message>
            <source>Invalid file</source>
            <translation>无效的文件</translation>
        </message>
        <message>
            <source>Unable to open the network URL</source>
            <translation>无法打开网络网址</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>所有媒体</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Windows 媒体</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Real 媒体</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Flash 媒体</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Apple 媒体</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>MPEG1/2 媒体</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG4 媒体</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>3GPP 媒体</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>CD/DVD 媒体</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>其他视频格式</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>音频格式</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>所有文件</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, MP4, and WebP network URLs</source>
            <translation>支持播放 M3U8、FLV、MP4 和 WebP 网络网址</translation>
        </message>
        <message>
            <source>Please enter a network URL</source>
            <translation>请输入网络网址</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>打开</translation>
        </message>
        <message>
            <source>The input field cannot be empty</source>
            <translation>输入框不能为空</translation>
        </message>
        <message>
            <source>Invalid network URL</source>
            <translation>无效的网络网址</translation>
        </message>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>退出全屏</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>窗口置顶</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>取消置顶</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>已置顶</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>已取消置顶</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>显示程序</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>退出程序</translation>
    </message>
</context>
</TS>
