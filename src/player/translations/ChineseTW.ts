<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>全選</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>取消全選</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>媒體格式</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>音訊格式</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>還原為預設值</translation>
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
            <translation>其他視訊格式</translation>
        </message>
        <message>
            <source>The following shortcuts may be in use by another application:</source>
            <translation>以下快速鍵可能已被其他應用程式佔用：</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>您可以修改快速鍵以便使用，是否現在修改？</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>稍後</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>立即修改</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>按 %1 切換字幕遮擋</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>移除字幕遮擋</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>鎖定字幕遮擋</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>切換字幕遮擋</translation>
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
            <translation>淺灰色</translation>
        </message>
        <message>
            <source>Collapse Playlist</source>
            <translation>收合播放清單</translation>
        </message>
        <message>
            <source>Add File</source>
            <translation>新增檔案</translation>
        </message>
        <message>
            <source>Add Folder</source>
            <translation>新增資料夾</translation>
        </message>
        <message>
            <source>Add URL</source>
            <translation>新增網址</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>播放順序</translation>
        </message>
        <message>
            <source>Play One</source>
            <translation>單個播放</translation>
        </message>
        <message>
            <source>Loop One</source>
            <translation>單個循環</translation>
        </message>
        <message>
            <source>Play List</source>
            <translation>順序播放</translation>
        </message>
        <message>
            <source>Loop All</source>
            <translation>列表循環</translation>
        </message>
        <message>
            <source>Random</source>
            <translation>隨機播放</translation>
        </message>
        <message>
            <source>List View</source>
            <translation>清單檢視</translation>
        </message>
        <message>
            <source>Grid View</source>
            <translation>格狀檢視</translation>
        </message>
        <message>
            <source>Incognito Mode</source>
            <translation>無痕模式</translation>
        </message>
        <message>
            <source>Clear Playlist</source>
            <translation>清空播放清單</translation>
        </message>
        <message>
            <source>The playlist is currently empty</source>
            <translation>播放清單目前是空的</translation>
        </message>
        <message>
            <source>You've gone Incognito</source>
            <translation>您已進入無痕模式</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won't be saved by our player.</source>
            <translation>在無痕模式下，播放器不會儲存您的播放記錄。</translation>
        </message>
        <message>
            <source>Turn off Incognito</source>
            <translation>關閉無痕模式</translation>
        </message>
        <message>
            <source>Are you sure you want to clear the playlist?</source>
            <translation>確定要清空播放清單嗎？</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>播放</translation>
        </message>
        <message>
            <source>Remove Selected</source>
            <translation>移除所選項目</translation>
        </message>
        <message>
            <source>Clear Invalid Media</source>
            <translation>清除無效媒體</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>媒體工具</translation>
        </message>
        <message>
            <source>Media Trimmer</source>
            <translation>媒體剪輯</translation>
        </message>
        <message>
            <source>Media Converter</source>
            <translation>媒體轉換</translation>
        </message>
        <message>
            <source>Video Cropper</source>
            <translation>影片裁切</translation>
        </message>
        <message>
            <source>GIF Maker</source>
            <translation>GIF 製作</translation>
        </message>
        <message>
            <source>Media Compressor</source>
            <translation>媒體壓縮</translation>
        </message>
        <message>
            <source>Noise Remover</source>
            <translation>降噪</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>開啟資料夾</translation>
        </message>
        <message>
            <source>Copy Url</source>
            <translation>複製網址</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>無效</translation>
        </message>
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
        <message>
            <source>Preferences</source>
            <translation>偏好設定</translation>
        </message>
        <message>
            <source>General</source>
            <translation>一般</translation>
        </message>
        <message>
            <source>Playback</source>
            <translation>播放</translation>
        </message>
        <message>
            <source>Snapshot</source>
            <translation>截圖</translation>
        </message>
        <message>
            <source>Shortcuts</source>
            <translation>快速鍵</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>進階</translation>
        </message>
        <message>
            <source>The advanced settings will only take effect after you restart the program. Do you want to restart now?</source>
            <translation>進階設定需在重新啟動程式後才會生效。要立即重新啟動嗎？</translation>
        </message>
        <message>
            <source>Restart Later</source>
            <translation>稍後重新啟動</translation>
        </message>
        <message>
            <source>Restart Now</source>
            <translation>立即重新啟動</translation>
        </message>
        <message>
            <source>Subtitles</source>
            <translation>字幕</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>播放/暫停</translation>
        </message>
        <message>
            <source>Fast Forward</source>
            <translation>快轉</translation>
        </message>
        <message>
            <source>Fast Backward</source>
            <translation>倒轉</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>下一個</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>上一個</translation>
        </message>
        <message>
            <source>Volume Up</source>
            <translation>提高音量</translation>
        </message>
        <message>
            <source>Volume Down</source>
            <translation>降低音量</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>全螢幕</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>擷取畫面</translation>
        </message>
        <message>
            <source>Subtitle Overlay</source>
            <translation>字幕遮罩</translation>
        </message>
        <message>
            <source>Shortcut conflicts with [%1], please reassign</source>
            <translation>快速鍵與 [%1] 衝突，請重新設定</translation>
        </message>
        <message>
            <source>Shortcut conflict detected</source>
            <translation>偵測到快速鍵衝突</translation>
        </message>
        <message>
            <source>Launch player automatically at startup</source>
            <translation>開機時自動啟動播放器</translation>
        </message>
        <message>
            <source>Resume playback from last position when opening a media</source>
            <translation>開啟媒體時從上次位置繼續播放</translation>
        </message>
        <message>
            <source>Auto-hide top and bottom toolbars in Normal window</source>
            <translation>一般視窗中自動隱藏頂部與底部工具列</translation>
        </message>
        <message>
            <source>Quit program when window is closed</source>
            <translation>關閉視窗時結束程式</translation>
        </message>
        <message>
            <source>When quit the program</source>
            <translation>結束程式時</translation>
        </message>
        <message>
            <source>Clear your Playlist records</source>
            <translation>清除播放清單記錄</translation>
        </message>
        <message>
            <source>Remember the size and the position of the window</source>
            <translation>記住視窗大小與位置</translation>
        </message>
        <message>
            <source>Display Language</source>
            <translation>介面語言</translation>
        </message>
        <message>
            <source>Set as your default media player</source>
            <translation>設為預設媒體播放器</translation>
        </message>
        <message>
            <source>File Association Settings</source>
            <translation>檔案關聯設定</translation>
        </message>
        <message>
            <source>Fast Forward Once</source>
            <translation>單次快轉</translation>
        </message>
        <message>
            <source>Fast Backward Once</source>
            <translation>單次倒轉</translation>
        </message>
        <message>
            <source>When playing videos</source>
            <translation>播放影片時</translation>
        </message>
        <message>
            <source>Video fits window</source>
            <translation>影片符合視窗</translation>
        </message>
        <message>
            <source>Window fits video</source>
            <translation>視窗符合影片</translation>
        </message>
        <message>
            <source>Play in fullscreen automatically</source>
            <translation>自動全螢幕播放</translation>
        </message>
        <message>
            <source>Pause playback the video when minimizing the window</source>
            <translation>最小化視窗時暫停播放</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>儲存路徑</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>變更</translation>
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
            <translation>穩定模式（建議）</translation>
        </message>
        <message>
            <source>Light Mode</source>
            <translation>輕量模式</translation>
        </message>
        <message>
            <source>Enable Hardware Decoding</source>
            <translation>啟用硬體解碼</translation>
        </message>
        <message>
            <source>Enabling hardware decoding improves playback and lowers resource usage, but it may cause a blank or distorted screen on some devices. If this occurs, please disable it.</source>
            <translation>啟用硬體解碼可改善播放並降低資源占用，但在部分裝置上可能造成黑畫面或畫面失真。如發生此情況，請停用。</translation>
        </message>
        <message>
            <source>Subtitle Engine</source>
            <translation>字幕引擎</translation>
        </message>
        <message>
            <source>LibASS (Rec.)</source>
            <translation>LibASS（建議）</translation>
        </message>
        <message>
            <source>Note: Advanced settings take effect after program restart.</source>
            <translation>注意：進階設定在重新啟動程式後生效。</translation>
        </message>
        <message>
            <source>Context Menu</source>
            <translation>右鍵選單</translation>
        </message>
        <message>
            <source>Add "%1" to Context Menu</source>
            <translation>將「%1」加入右鍵選單</translation>
        </message>
        <message>
            <source>Play with %1</source>
            <translation>使用 %1 播放</translation>
        </message>
        <message>
            <source>Add to %1 Playlist</source>
            <translation>加入 %1 播放清單</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>開啟檔案</translation>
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
            <source>Pause</source>
            <translation>暫停</translation>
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
            <source>Playback Settings</source>
            <translation>播放設定</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>播放清單</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>目前沒有正在播放的檔案</translation>
        </message>
        <message>
            <source>Invalid file: %1</source>
            <translation>無效的檔案：%1</translation>
        </message>
        <message>
            <source>Unable to open the network URL: %1</source>
            <translation>無法開啟網路網址：%1</translation>
        </message>
        <message>
            <source>The network stream ended early: %1</source>
            <translation>網路串流提前中斷：%1</translation>
        </message>
        <message>
            <source>There is no picture to take a snapshot of</source>
            <translation>沒有可擷取的畫面</translation>
        </message>
        <message>
            <source>Cannot load the subtitle file: %1</source>
            <translation>無法載入字幕檔案：%1</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>所有媒體</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>所有檔案</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, and MP4 network URLs</source>
            <translation>支援播放 M3U8、FLV 和 MP4 網路網址</translation>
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
        <message>
            <source>File</source>
            <translation>檔案</translation>
        </message>
        <message>
            <source>Window</source>
            <translation>視窗</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>說明</translation>
        </message>
        <message>
            <source>Properties</source>
            <translation>內容</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>最小化</translation>
        </message>
        <message>
            <source>Zoom</source>
            <translation>縮放</translation>
        </message>
        <message>
            <source>Toggle Full Screen</source>
            <translation>切換全螢幕</translation>
        </message>
        <message>
            <source>Pin/Unpin</source>
            <translation>置頂/取消置頂</translation>
        </message>
        <message>
            <source>Set as Default Player</source>
            <translation>設為預設播放器</translation>
        </message>
        <message>
            <source>Create Desktop Shortcut</source>
            <translation>建立桌面捷徑</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 as your default media player?</source>
            <translation>確定要將 %1 設為預設媒體播放器嗎？</translation>
        </message>
        <message>
            <source>Don't ask again</source>
            <translation>不再詢問</translation>
        </message>
        <message>
            <source>Set as Default</source>
            <translation>設為預設</translation>
        </message>
        <message>
            <source>Default player set successfully</source>
            <translation>已成功設為預設播放器</translation>
        </message>
        <message>
            <source>Failed to set as default player</source>
            <translation>無法設為預設播放器</translation>
        </message>
        <message>
            <source>Failed to set as default player: the program is not installed for the desktop</source>
            <translation>無法設為預設播放器：程式尚未為桌面安裝</translation>
        </message>
        <message>
            <source>Failed to set as default player: the desktop did not accept the change</source>
            <translation>無法設為預設播放器：桌面未接受此變更</translation>
        </message>
        <message>
            <source>Failed to set as default player: the file association settings cannot be saved</source>
            <translation>無法設為預設播放器：無法儲存檔案關聯設定</translation>
        </message>
        <message>
            <source>Settings cannot be saved: the folder is read-only or the disk is full</source>
            <translation>無法儲存設定：資料夾為唯讀或磁碟已滿</translation>
        </message>
        <message>
            <source>The playlist cannot be saved: the folder is read-only or the disk is full</source>
            <translation>無法儲存播放清單：資料夾為唯讀或磁碟已滿</translation>
        </message>
        <message>
            <source>The settings file was damaged and has been reset; the damaged file is kept beside it</source>
            <translation>設定檔已損壞，已重設；損壞的檔案保存在其旁邊</translation>
        </message>
        <message>
            <source>The playlist file was damaged; what could not be read is kept in a file beside it</source>
            <translation>播放清單檔案已損壞；無法讀取的內容保存在其旁邊的檔案中</translation>
        </message>
        <message>
            <source>This player runs on its own: no private folder could be used to keep to one player</source>
            <translation>此播放器將單獨執行：沒有可用的私人資料夾來確保只執行一個播放器</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>不支援的檔案格式</translation>
        </message>
        <message>
            <source>This media tool could not be opened</source>
            <translation>無法開啟此媒體工具</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>顯示</translation>
        </message>
        <message>
            <source>Sound</source>
            <translation>聲音</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>長寬比</translation>
        </message>
        <message>
            <source>Default Ratio</source>
            <translation>預設比例</translation>
        </message>
        <message>
            <source>Fit to Window</source>
            <translation>符合視窗</translation>
        </message>
        <message>
            <source>Rotate Video</source>
            <translation>旋轉影片</translation>
        </message>
        <message>
            <source>Rotate Left</source>
            <translation>向左旋轉</translation>
        </message>
        <message>
            <source>Rotate Right</source>
            <translation>向右旋轉</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>重設</translation>
        </message>
        <message>
            <source>Display Color</source>
            <translation>顯示色彩</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>亮度</translation>
        </message>
        <message>
            <source>Contrast</source>
            <translation>對比</translation>
        </message>
        <message>
            <source>Hue</source>
            <translation>色相</translation>
        </message>
        <message>
            <source>Saturation</source>
            <translation>飽和度</translation>
        </message>
        <message>
            <source>Audio Channel</source>
            <translation>聲道</translation>
        </message>
        <message>
            <source>Default Channel</source>
            <translation>預設聲道</translation>
        </message>
        <message>
            <source>Left Channel</source>
            <translation>左聲道</translation>
        </message>
        <message>
            <source>Right Channel</source>
            <translation>右聲道</translation>
        </message>
        <message>
            <source>Mixed Channel</source>
            <translation>混合聲道</translation>
        </message>
        <message>
            <source>Stereo</source>
            <translation>立體聲</translation>
        </message>
        <message>
            <source>Audio Track</source>
            <translation>音軌</translation>
        </message>
        <message>
            <source>None Track</source>
            <translation>無音軌</translation>
        </message>
        <message>
            <source>Built-in audio track</source>
            <translation>內建音軌</translation>
        </message>
        <message>
            <source>Subtitle Track</source>
            <translation>字幕軌</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>載入</translation>
        </message>
        <message>
            <source>Subtitle Track Synchronization</source>
            <translation>字幕同步</translation>
        </message>
        <message>
            <source>None Subtitle</source>
            <translation>無字幕</translation>
        </message>
        <message>
            <source>Track %1</source>
            <translation>軌道 %1</translation>
        </message>
        <message>
            <source>Easily trim media</source>
            <translation>輕鬆剪輯媒體</translation>
        </message>
        <message>
            <source>Convert media formats</source>
            <translation>轉換媒體格式</translation>
        </message>
        <message>
            <source>Crop videos freely</source>
            <translation>自由裁切影片</translation>
        </message>
        <message>
            <source>Create GIFs quickly</source>
            <translation>快速製作 GIF</translation>
        </message>
        <message>
            <source>Reduce media size</source>
            <translation>縮小媒體大小</translation>
        </message>
        <message>
            <source>Remove background noise</source>
            <translation>移除背景雜音</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名稱</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>類型</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>大小</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>時長</translation>
        </message>
        <message>
            <source>Path</source>
            <translation>路徑</translation>
        </message>
        <message>
            <source>Video Information</source>
            <translation>影片資訊</translation>
        </message>
        <message>
            <source>Codec</source>
            <translation>編碼器</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>視訊位元率</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>影格率</translation>
        </message>
        <message>
            <source>Display Ratio</source>
            <translation>顯示比例</translation>
        </message>
        <message>
            <source>Video Resolution</source>
            <translation>影片解析度</translation>
        </message>
        <message>
            <source>Audio Information</source>
            <translation>音訊資訊</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>音訊位元率</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>聲道數</translation>
        </message>
        <message>
            <source>Sample Rate</source>
            <translation>取樣率</translation>
        </message>
        <message>
            <source>Snapshot capture not supported! The currently playing file is an audio file</source>
            <translation>不支援截圖！目前播放的檔案是音訊檔案</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>截圖已儲存至：</translation>
        </message>
        <message>
            <source>Snapshot failed</source>
            <translation>截圖失敗</translation>
        </message>
        <message>
            <source>Switched to left channel</source>
            <translation>已切換至左聲道</translation>
        </message>
        <message>
            <source>Switched to right channel</source>
            <translation>已切換至右聲道</translation>
        </message>
        <message>
            <source>Switched to mixed channel</source>
            <translation>已切換至混合聲道</translation>
        </message>
        <message>
            <source>Switched to stereo</source>
            <translation>已切換至立體聲</translation>
        </message>
        <message>
            <source>Switched to default channel</source>
            <translation>已切換至預設聲道</translation>
        </message>
        <message>
            <source>Close Subtitle Overlay</source>
            <translation>關閉字幕遮擋</translation>
        </message>
        <message>
            <source>A-B Loop</source>
            <translation>A-B 循環</translation>
        </message>
        <message>
            <source>Set Point A</source>
            <translation>設定 A 點</translation>
        </message>
        <message>
            <source>Set Point B</source>
            <translation>設定 B 點</translation>
        </message>
        <message>
            <source>Clear A-B Loop</source>
            <translation>清除 A-B 循環</translation>
        </message>
        <message>
            <source>Open Media Files</source>
            <translation>開啟媒體檔案</translation>
        </message>
        <message>
            <source>Add Media Files to the Playlist</source>
            <translation>將媒體檔案加入播放清單</translation>
        </message>
        <message>
            <source>Choose a Folder of Media Files</source>
            <translation>選擇媒體檔案所在的資料夾</translation>
        </message>
        <message>
            <source>Subtitle Files</source>
            <translation>字幕檔案</translation>
        </message>
        <message>
            <source>Load Subtitle File</source>
            <translation>載入字幕檔案</translation>
        </message>
        <message>
            <source>Choose the Snapshot Folder</source>
            <translation>選擇截圖儲存資料夾</translation>
        </message>
        <message>
            <source>Open a Media File for the Tool</source>
            <translation>為工具開啟媒體檔案</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it. Use Fast Forward and Fast Backward to move.</source>
            <translation>此媒體未標明長度，進度列無法定位。請使用快轉和倒轉移動播放位置。</translation>
        </message>
    </context>
</TS>
