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
        <message>
            <source>Preferences</source>
            <translation>偏好设置</translation>
        </message>
        <message>
            <source>General</source>
            <translation>常规</translation>
        </message>
        <message>
            <source>Playback</source>
            <translation>播放</translation>
        </message>
        <message>
            <source>Snapshot</source>
            <translation>截图</translation>
        </message>
        <message>
            <source>Shortcuts</source>
            <translation>快捷键</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>高级</translation>
        </message>
        <message>
            <source>The advanced settings will only take effect after you restart the program. Do you want to restart now?</source>
            <translation>高级设置将在重新启动程序后生效。是否立即重新启动？</translation>
        </message>
        <message>
            <source>Restart Later</source>
            <translation>稍后重启</translation>
        </message>
        <message>
            <source>Restart Now</source>
            <translation>立即重启</translation>
        </message>
        <message>
            <source>Subtitles</source>
            <translation>字幕</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>播放/暂停</translation>
        </message>
        <message>
            <source>Fast Forward</source>
            <translation>快进</translation>
        </message>
        <message>
            <source>Fast Backward</source>
            <translation>快退</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>下一个</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>上一个</translation>
        </message>
        <message>
            <source>Volume Up</source>
            <translation>增大音量</translation>
        </message>
        <message>
            <source>Volume Down</source>
            <translation>减小音量</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>全屏</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>截图</translation>
        </message>
        <message>
            <source>Subtitle Overlay</source>
            <translation>字幕遮挡</translation>
        </message>
        <message>
            <source>Shortcut conflicts with [%1], please reassign</source>
            <translation>快捷键与 [%1] 冲突，请重新设置</translation>
        </message>
        <message>
            <source>Shortcut conflict detected</source>
            <translation>检测到快捷键冲突</translation>
        </message>
        <message>
            <source>Launch player automatically at startup</source>
            <translation>开机时自动启动播放器</translation>
        </message>
        <message>
            <source>Resume playback from last position when opening a media</source>
            <translation>打开媒体时从上次位置继续播放</translation>
        </message>
        <message>
            <source>Auto-hide top and bottom toolbars in Normal window</source>
            <translation>普通窗口下自动隐藏顶部和底部工具栏</translation>
        </message>
        <message>
            <source>Quit program when window is closed</source>
            <translation>关闭窗口时退出程序</translation>
        </message>
        <message>
            <source>When quit the program</source>
            <translation>退出程序时</translation>
        </message>
        <message>
            <source>Clear your Playlist records</source>
            <translation>清除播放列表记录</translation>
        </message>
        <message>
            <source>Remember the size and the position of the window</source>
            <translation>记住窗口大小和位置</translation>
        </message>
        <message>
            <source>Display Language</source>
            <translation>界面语言</translation>
        </message>
        <message>
            <source>Set as your default media player</source>
            <translation>设为默认媒体播放器</translation>
        </message>
        <message>
            <source>File Association Settings</source>
            <translation>文件关联设置</translation>
        </message>
        <message>
            <source>Fast Forward Once</source>
            <translation>单次快进</translation>
        </message>
        <message>
            <source>Fast Backward Once</source>
            <translation>单次快退</translation>
        </message>
        <message>
            <source>When playing videos</source>
            <translation>播放视频时</translation>
        </message>
        <message>
            <source>Video fits window</source>
            <translation>视频适应窗口</translation>
        </message>
        <message>
            <source>Window fits video</source>
            <translation>窗口适应视频</translation>
        </message>
        <message>
            <source>Play in fullscreen automatically</source>
            <translation>自动全屏播放</translation>
        </message>
        <message>
            <source>Pause playback the video when minimizing the window</source>
            <translation>最小化窗口时暂停播放</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>保存路径</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>更改</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>格式</translation>
        </message>
        <message>
            <source>Playback Mode</source>
            <translation>播放模式</translation>
        </message>
        <message>
            <source>Stable Mode (Rec.)</source>
            <translation>稳定模式（推荐）</translation>
        </message>
        <message>
            <source>Light Mode</source>
            <translation>轻量模式</translation>
        </message>
        <message>
            <source>Enable Hardware Decoding</source>
            <translation>启用硬件解码</translation>
        </message>
        <message>
            <source>Enabling hardware decoding improves playback and lowers resource usage, but it may cause a blank or distorted screen on some devices. If this occurs, please disable it.</source>
            <translation>启用硬件解码可改善播放并降低资源占用，但在部分设备上可能导致黑屏或画面失真。如出现此情况，请关闭。</translation>
        </message>
        <message>
            <source>Subtitle Engine</source>
            <translation>字幕引擎</translation>
        </message>
        <message>
            <source>LibASS (Rec.)</source>
            <translation>LibASS（推荐）</translation>
        </message>
        <message>
            <source>Note: Advanced settings take effect after program restart.</source>
            <translation>注意：高级设置在重新启动程序后生效。</translation>
        </message>
        <message>
            <source>Context Menu</source>
            <translation>右键菜单</translation>
        </message>
        <message>
            <source>Add "%1" to Context Menu</source>
            <translation>将“%1”添加到右键菜单</translation>
        </message>
        <message>
            <source>Play with %1</source>
            <translation>使用 %1 播放</translation>
        </message>
        <message>
            <source>Add to %1 Playlist</source>
            <translation>添加到 %1 播放列表</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>打开文件</translation>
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
            <source>Pause</source>
            <translation>暂停</translation>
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
            <source>Playback Settings</source>
            <translation>播放设置</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>播放列表</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>当前没有正在播放的文件</translation>
        </message>
        <message>
            <source>Invalid file: %1</source>
            <translation>无效的文件：%1</translation>
        </message>
        <message>
            <source>Unable to open the network URL: %1</source>
            <translation>无法打开网络网址：%1</translation>
        </message>
        <message>
            <source>The network stream ended early: %1</source>
            <translation>网络流提前中断：%1</translation>
        </message>
        <message>
            <source>There is no picture to take a snapshot of</source>
            <translation>没有可截图的画面</translation>
        </message>
        <message>
            <source>Cannot load the subtitle file: %1</source>
            <translation>无法加载字幕文件：%1</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>所有媒体</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>所有文件</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, and MP4 network URLs</source>
            <translation>支持播放 M3U8、FLV 和 MP4 网络网址</translation>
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
        <message>
            <source>File</source>
            <translation>文件</translation>
        </message>
        <message>
            <source>Window</source>
            <translation>窗口</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>帮助</translation>
        </message>
        <message>
            <source>Properties</source>
            <translation>属性</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>最小化</translation>
        </message>
        <message>
            <source>Zoom</source>
            <translation>缩放</translation>
        </message>
        <message>
            <source>Toggle Full Screen</source>
            <translation>切换全屏</translation>
        </message>
        <message>
            <source>Pin/Unpin</source>
            <translation>置顶/取消置顶</translation>
        </message>
        <message>
            <source>Set as Default Player</source>
            <translation>设为默认播放器</translation>
        </message>
        <message>
            <source>Create Desktop Shortcut</source>
            <translation>创建桌面快捷方式</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 as your default media player?</source>
            <translation>确定要将 %1 设为默认媒体播放器吗？</translation>
        </message>
        <message>
            <source>Don't ask again</source>
            <translation>不再询问</translation>
        </message>
        <message>
            <source>Set as Default</source>
            <translation>设为默认</translation>
        </message>
        <message>
            <source>Default player set successfully</source>
            <translation>已成功设为默认播放器</translation>
        </message>
        <message>
            <source>Failed to set as default player</source>
            <translation>设为默认播放器失败</translation>
        </message>
        <message>
            <source>Failed to set as default player: the program is not installed for the desktop</source>
            <translation>设为默认播放器失败：程序尚未为桌面安装</translation>
        </message>
        <message>
            <source>Failed to set as default player: the desktop did not accept the change</source>
            <translation>设为默认播放器失败：桌面未接受此更改</translation>
        </message>
        <message>
            <source>Failed to set as default player: the file association settings cannot be saved</source>
            <translation>设为默认播放器失败：无法保存文件关联设置</translation>
        </message>
        <message>
            <source>Settings cannot be saved: the folder is read-only or the disk is full</source>
            <translation>无法保存设置：文件夹为只读或磁盘已满</translation>
        </message>
        <message>
            <source>The playlist cannot be saved: the folder is read-only or the disk is full</source>
            <translation>无法保存播放列表：文件夹为只读或磁盘已满</translation>
        </message>
        <message>
            <source>The settings file was damaged and has been reset; the damaged file is kept beside it</source>
            <translation>设置文件已损坏，已重置；损坏的文件保存在其旁边</translation>
        </message>
        <message>
            <source>The playlist file was damaged; what could not be read is kept in a file beside it</source>
            <translation>播放列表文件已损坏；无法读取的内容保存在其旁边的文件中</translation>
        </message>
        <message>
            <source>This player runs on its own: no private folder could be used to keep to one player</source>
            <translation>此播放器将单独运行：没有可用的私有文件夹来保证只运行一个播放器</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>不支持的文件格式</translation>
        </message>
        <message>
            <source>This media tool could not be opened</source>
            <translation>无法打开此媒体工具</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>显示</translation>
        </message>
        <message>
            <source>Sound</source>
            <translation>声音</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>宽高比</translation>
        </message>
        <message>
            <source>Default Ratio</source>
            <translation>默认比例</translation>
        </message>
        <message>
            <source>Fit to Window</source>
            <translation>适应窗口</translation>
        </message>
        <message>
            <source>Rotate Video</source>
            <translation>旋转视频</translation>
        </message>
        <message>
            <source>Rotate Left</source>
            <translation>向左旋转</translation>
        </message>
        <message>
            <source>Rotate Right</source>
            <translation>向右旋转</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>重置</translation>
        </message>
        <message>
            <source>Display Color</source>
            <translation>显示颜色</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>亮度</translation>
        </message>
        <message>
            <source>Contrast</source>
            <translation>对比度</translation>
        </message>
        <message>
            <source>Hue</source>
            <translation>色调</translation>
        </message>
        <message>
            <source>Saturation</source>
            <translation>饱和度</translation>
        </message>
        <message>
            <source>Audio Channel</source>
            <translation>声道</translation>
        </message>
        <message>
            <source>Default Channel</source>
            <translation>默认声道</translation>
        </message>
        <message>
            <source>Left Channel</source>
            <translation>左声道</translation>
        </message>
        <message>
            <source>Right Channel</source>
            <translation>右声道</translation>
        </message>
        <message>
            <source>Mixed Channel</source>
            <translation>混合声道</translation>
        </message>
        <message>
            <source>Stereo</source>
            <translation>立体声</translation>
        </message>
        <message>
            <source>Audio Track</source>
            <translation>音轨</translation>
        </message>
        <message>
            <source>None Track</source>
            <translation>无音轨</translation>
        </message>
        <message>
            <source>Built-in audio track</source>
            <translation>内置音轨</translation>
        </message>
        <message>
            <source>Subtitle Track</source>
            <translation>字幕轨道</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>加载</translation>
        </message>
        <message>
            <source>Subtitle Track Synchronization</source>
            <translation>字幕同步</translation>
        </message>
        <message>
            <source>None Subtitle</source>
            <translation>无字幕</translation>
        </message>
        <message>
            <source>Track %1</source>
            <translation>轨道 %1</translation>
        </message>
        <message>
            <source>Easily trim media</source>
            <translation>轻松剪辑媒体</translation>
        </message>
        <message>
            <source>Convert media formats</source>
            <translation>转换媒体格式</translation>
        </message>
        <message>
            <source>Crop videos freely</source>
            <translation>自由裁剪视频</translation>
        </message>
        <message>
            <source>Create GIFs quickly</source>
            <translation>快速制作 GIF</translation>
        </message>
        <message>
            <source>Reduce media size</source>
            <translation>减小媒体体积</translation>
        </message>
        <message>
            <source>Remove background noise</source>
            <translation>去除背景噪音</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名称</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>类型</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>大小</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>时长</translation>
        </message>
        <message>
            <source>Path</source>
            <translation>路径</translation>
        </message>
        <message>
            <source>Video Information</source>
            <translation>视频信息</translation>
        </message>
        <message>
            <source>Codec</source>
            <translation>编码</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>视频码率</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>帧率</translation>
        </message>
        <message>
            <source>Display Ratio</source>
            <translation>显示比例</translation>
        </message>
        <message>
            <source>Video Resolution</source>
            <translation>视频分辨率</translation>
        </message>
        <message>
            <source>Audio Information</source>
            <translation>音频信息</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>音频码率</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>声道数</translation>
        </message>
        <message>
            <source>Sample Rate</source>
            <translation>采样率</translation>
        </message>
        <message>
            <source>Snapshot capture not supported! The currently playing file is an audio file</source>
            <translation>不支持截图！当前播放的文件是音频文件</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>截图已保存到：</translation>
        </message>
        <message>
            <source>Snapshot failed</source>
            <translation>截图失败</translation>
        </message>
        <message>
            <source>Switched to left channel</source>
            <translation>已切换到左声道</translation>
        </message>
        <message>
            <source>Switched to right channel</source>
            <translation>已切换到右声道</translation>
        </message>
        <message>
            <source>Switched to mixed channel</source>
            <translation>已切换到混合声道</translation>
        </message>
        <message>
            <source>Switched to stereo</source>
            <translation>已切换到立体声</translation>
        </message>
        <message>
            <source>Switched to default channel</source>
            <translation>已切换到默认声道</translation>
        </message>
        <message>
            <source>Close Subtitle Overlay</source>
            <translation>关闭字幕遮挡</translation>
        </message>
        <message>
            <source>A-B Loop</source>
            <translation>A-B 循环</translation>
        </message>
        <message>
            <source>Set Point A</source>
            <translation>设置 A 点</translation>
        </message>
        <message>
            <source>Set Point B</source>
            <translation>设置 B 点</translation>
        </message>
        <message>
            <source>Clear A-B Loop</source>
            <translation>清除 A-B 循环</translation>
        </message>
        <message>
            <source>Open Media Files</source>
            <translation>打开媒体文件</translation>
        </message>
        <message>
            <source>Add Media Files to the Playlist</source>
            <translation>添加媒体文件到播放列表</translation>
        </message>
        <message>
            <source>Choose a Folder of Media Files</source>
            <translation>选择媒体文件所在的文件夹</translation>
        </message>
        <message>
            <source>Subtitle Files</source>
            <translation>字幕文件</translation>
        </message>
        <message>
            <source>Load Subtitle File</source>
            <translation>加载字幕文件</translation>
        </message>
        <message>
            <source>Choose the Snapshot Folder</source>
            <translation>选择截图保存文件夹</translation>
        </message>
        <message>
            <source>Open a Media File for the Tool</source>
            <translation>为工具打开媒体文件</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it. Use Fast Forward and Fast Backward to move.</source>
            <translation>此媒体未标明时长，进度条无法定位。请使用快进和快退移动播放位置。</translation>
        </message>
    </context>
</TS>
