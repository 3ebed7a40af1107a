<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>全选</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>取消全选</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>媒体格式</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>音频格式</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>恢复默认</translation>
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
            <source>The following shortcuts may be in use by another application:</source>
            <translation>以下快捷键可能已被其他应用程序占用：</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>您可以修改快捷键以便使用，是否现在修改？</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>稍后</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>立即修改</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>按 %1 切换字幕遮挡</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>移除字幕遮挡</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>设置</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>锁定字幕遮挡</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>切换字幕遮挡</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>黑色</translation>
        </message>
        <message>
            <source>White</source>
            <translation>白色</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>深灰色</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>浅灰色</translation>
        </message>
        <message>
            <source>Collapse Playlist</source>
            <translation>收起播放列表</translation>
        </message>
        <message>
            <source>Add File</source>
            <translation>添加文件</translation>
        </message>
        <message>
            <source>Add Folder</source>
            <translation>添加文件夹</translation>
        </message>
        <message>
            <source>Add URL</source>
            <translation>添加网址</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>播放顺序</translation>
        </message>
        <message>
            <source>Play One</source>
            <translation>单个播放</translation>
        </message>
        <message>
            <source>Loop One</source>
            <translation>单个循环</translation>
        </message>
        <message>
            <source>Play List</source>
            <translation>顺序播放</translation>
        </message>
        <message>
            <source>Loop All</source>
            <translation>列表循环</translation>
        </message>
        <message>
            <source>Random</source>
            <translation>随机播放</translation>
        </message>
        <message>
            <source>List View</source>
            <translation>列表视图</translation>
        </message>
        <message>
            <source>Grid View</source>
            <translation>网格视图</translation>
        </message>
        <message>
            <source>Incognito Mode</source>
            <translation>无痕模式</translation>
        </message>
        <message>
            <source>Clear Playlist</source>
            <translation>清空播放列表</translation>
        </message>
        <message>
            <source>The playlist is currently empty</source>
            <translation>播放列表当前为空</translation>
        </message>
        <message>
            <source>You've gone Incognito</source>
            <translation>您已进入无痕模式</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won't be saved by our player.</source>
            <translation>在无痕模式下，播放器不会保存您的播放记录。</translation>
        </message>
        <message>
            <source>Turn off Incognito</source>
            <translation>关闭无痕模式</translation>
        </message>
        <message>
            <source>Are you sure you want to clear the playlist?</source>
            <translation>确定要清空播放列表吗？</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>播放</translation>
        </message>
        <message>
            <source>Remove Selected</source>
            <translation>移除所选项</translation>
        </message>
        <message>
            <source>Clear Invalid Media</source>
            <translation>清除无效媒体</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>媒体工具</translation>
        </message>
        <message>
            <source>Media Trimmer</source>
            <translation>媒体剪辑</translation>
        </message>
        <message>
            <source>Media Converter</source>
            <translation>媒体转换</translation>
        </message>
        <message>
            <source>Video Cropper</source>
            <translation>视频裁剪</translation>
        </message>
        <message>
            <source>GIF Maker</source>
            <translation>GIF 制作</translation>
        </message>
        <message>
            <source>Media Compressor</source>
            <translation>媒体压缩</translation>
        </message>
        <message>
            <source>Noise Remover</source>
            <translation>降噪</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>打开文件夹</translation>
        </message>
        <message>
            <source>Copy Url</source>
            <translation>复制网址</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>无效</translation>
        </message>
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
