<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>すべて選択</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>すべて選択解除</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>メディア形式</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>オーディオ形式</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>デフォルトに戻す</translation>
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
            <source>The following shortcuts may be in use by another application:</source>
            <translation>次のショートカットは他のアプリケーションで使用されている可能性があります：</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>より使いやすいようにショートカットを変更できます。今すぐ変更しますか？</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>後で</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>今すぐ変更</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>%1 を押して字幕カバーを切り替えます</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>字幕カバーを削除</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>字幕カバーをロック</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>字幕カバーを切り替え</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>黒</translation>
        </message>
        <message>
            <source>White</source>
            <translation>白</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>ダークグレー</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>ライトグレー</translation>
        </message>
        <message>
            <source>Collapse Playlist</source>
            <translation>プレイリストを折りたたむ</translation>
        </message>
        <message>
            <source>Add File</source>
            <translation>ファイルを追加</translation>
        </message>
        <message>
            <source>Add Folder</source>
            <translation>フォルダーを追加</translation>
        </message>
        <message>
            <source>Add URL</source>
            <translation>URLを追加</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>再生順序</translation>
        </message>
        <message>
            <source>Play One</source>
            <translation>1曲のみ再生</translation>
        </message>
        <message>
            <source>Loop One</source>
            <translation>1曲リピート</translation>
        </message>
        <message>
            <source>Play List</source>
            <translation>リストを再生</translation>
        </message>
        <message>
            <source>Loop All</source>
            <translation>全曲リピート</translation>
        </message>
        <message>
            <source>Random</source>
            <translation>ランダム</translation>
        </message>
        <message>
            <source>List View</source>
            <translation>リスト表示</translation>
        </message>
        <message>
            <source>Grid View</source>
            <translation>グリッド表示</translation>
        </message>
        <message>
            <source>Incognito Mode</source>
            <translation>シークレットモード</translation>
        </message>
        <message>
            <source>Clear Playlist</source>
            <translation>プレイリストをクリア</translation>
        </message>
        <message>
            <source>The playlist is currently empty</source>
            <translation>プレイリストは空です</translation>
        </message>
        <message>
            <source>You've gone Incognito</source>
            <translation>シークレットモードになりました</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won't be saved by our player.</source>
            <translation>シークレットモードでは、プレーヤーは再生履歴を保存しません。</translation>
        </message>
        <message>
            <source>Turn off Incognito</source>
            <translation>シークレットモードをオフ</translation>
        </message>
        <message>
            <source>Are you sure you want to clear the playlist?</source>
            <translation>プレイリストをクリアしてもよろしいですか？</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>再生</translation>
        </message>
        <message>
            <source>Remove Selected</source>
            <translation>選択項目を削除</translation>
        </message>
        <message>
            <source>Clear Invalid Media</source>
            <translation>無効なメディアを削除</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>メディアツール</translation>
        </message>
        <message>
            <source>Media Trimmer</source>
            <translation>メディアトリマー</translation>
        </message>
        <message>
            <source>Media Converter</source>
            <translation>メディアコンバーター</translation>
        </message>
        <message>
            <source>Video Cropper</source>
            <translation>動画クロップ</translation>
        </message>
        <message>
            <source>GIF Maker</source>
            <translation>GIFメーカー</translation>
        </message>
        <message>
            <source>Media Compressor</source>
            <translation>メディア圧縮</translation>
        </message>
        <message>
            <source>Noise Remover</source>
            <translation>ノイズ除去</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>フォルダーを開く</translation>
        </message>
        <message>
            <source>Copy Url</source>
            <translation>URLをコピー</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>無効</translation>
        </message>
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
        <message>
            <source>Preferences</source>
            <translation>環境設定</translation>
        </message>
        <message>
            <source>General</source>
            <translation>一般</translation>
        </message>
        <message>
            <source>Playback</source>
            <translation>再生</translation>
        </message>
        <message>
            <source>Snapshot</source>
            <translation>スナップショット</translation>
        </message>
        <message>
            <source>Shortcuts</source>
            <translation>ショートカット</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>詳細設定</translation>
        </message>
        <message>
            <source>The advanced settings will only take effect after you restart the program. Do you want to restart now?</source>
            <translation>詳細設定はプログラムを再起動した後に有効になります。今すぐ再起動しますか？</translation>
        </message>
        <message>
            <source>Restart Later</source>
            <translation>後で再起動</translation>
        </message>
        <message>
            <source>Restart Now</source>
            <translation>今すぐ再起動</translation>
        </message>
        <message>
            <source>Subtitles</source>
            <translation>字幕</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>再生/一時停止</translation>
        </message>
        <message>
            <source>Fast Forward</source>
            <translation>早送り</translation>
        </message>
        <message>
            <source>Fast Backward</source>
            <translation>早戻し</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>次へ</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>前へ</translation>
        </message>
        <message>
            <source>Volume Up</source>
            <translation>音量を上げる</translation>
        </message>
        <message>
            <source>Volume Down</source>
            <translation>音量を下げる</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>全画面</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>スナップショットを撮る</translation>
        </message>
        <message>
            <source>Subtitle Overlay</source>
            <translation>字幕カバー</translation>
        </message>
        <message>
            <source>Shortcut conflicts with [%1], please reassign</source>
            <translation>ショートカットが [%1] と重複しています。再設定してください</translation>
        </message>
        <message>
            <source>Shortcut conflict detected</source>
            <translation>ショートカットの競合が検出されました</translation>
        </message>
        <message>
            <source>Launch player automatically at startup</source>
            <translation>起動時にプレーヤーを自動的に開く</translation>
        </message>
        <message>
            <source>Resume playback from last position when opening a media</source>
            <translation>メディアを開くときに前回の位置から再生する</translation>
        </message>
        <message>
            <source>Auto-hide top and bottom toolbars in Normal window</source>
            <translation>通常ウィンドウで上下のツールバーを自動的に隠す</translation>
        </message>
        <message>
            <source>Quit program when window is closed</source>
            <translation>ウィンドウを閉じたらプログラムを終了する</translation>
        </message>
        <message>
            <source>When quit the program</source>
            <translation>プログラム終了時</translation>
        </message>
        <message>
            <source>Clear your Playlist records</source>
            <translation>プレイリストの記録を消去する</translation>
        </message>
        <message>
            <source>Remember the size and the position of the window</source>
            <translation>ウィンドウのサイズと位置を記憶する</translation>
        </message>
        <message>
            <source>Display Language</source>
            <translation>表示言語</translation>
        </message>
        <message>
            <source>Set as your default media player</source>
            <translation>既定のメディアプレーヤーに設定する</translation>
        </message>
        <message>
            <source>File Association Settings</source>
            <translation>ファイルの関連付け設定</translation>
        </message>
        <message>
            <source>Fast Forward Once</source>
            <translation>1回の早送り</translation>
        </message>
        <message>
            <source>Fast Backward Once</source>
            <translation>1回の早戻し</translation>
        </message>
        <message>
            <source>When playing videos</source>
            <translation>動画の再生時</translation>
        </message>
        <message>
            <source>Video fits window</source>
            <translation>動画をウィンドウに合わせる</translation>
        </message>
        <message>
            <source>Window fits video</source>
            <translation>ウィンドウを動画に合わせる</translation>
        </message>
        <message>
            <source>Play in fullscreen automatically</source>
            <translation>自動的に全画面で再生する</translation>
        </message>
        <message>
            <source>Pause playback the video when minimizing the window</source>
            <translation>ウィンドウを最小化したら再生を一時停止する</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>保存先</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>変更</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>形式</translation>
        </message>
        <message>
            <source>Playback Mode</source>
            <translation>再生モード</translation>
        </message>
        <message>
            <source>Stable Mode (Rec.)</source>
            <translation>安定モード（推奨）</translation>
        </message>
        <message>
            <source>Light Mode</source>
            <translation>軽量モード</translation>
        </message>
        <message>
            <source>Enable Hardware Decoding</source>
            <translation>ハードウェアデコードを有効にする</translation>
        </message>
        <message>
            <source>Enabling hardware decoding improves playback and lowers resource usage, but it may cause a blank or distorted screen on some devices. If this occurs, please disable it.</source>
            <translation>ハードウェアデコードを有効にすると再生が滑らかになりリソース使用量が減りますが、一部の機器では画面が真っ暗になったり乱れたりすることがあります。その場合は無効にしてください。</translation>
        </message>
        <message>
            <source>Subtitle Engine</source>
            <translation>字幕エンジン</translation>
        </message>
        <message>
            <source>LibASS (Rec.)</source>
            <translation>LibASS（推奨）</translation>
        </message>
        <message>
            <source>Note: Advanced settings take effect after program restart.</source>
            <translation>注意：詳細設定はプログラムの再起動後に有効になります。</translation>
        </message>
        <message>
            <source>Context Menu</source>
            <translation>コンテキストメニュー</translation>
        </message>
        <message>
            <source>Add "%1" to Context Menu</source>
            <translation>「%1」をコンテキストメニューに追加</translation>
        </message>
        <message>
            <source>Play with %1</source>
            <translation>%1 で再生</translation>
        </message>
        <message>
            <source>Add to %1 Playlist</source>
            <translation>%1 のプレイリストに追加</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>ファイルを開く</translation>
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
            <source>Pause</source>
            <translation>一時停止</translation>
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
            <source>Playback Settings</source>
            <translation>再生設定</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>プレイリスト</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>再生中のファイルはありません</translation>
        </message>
        <message>
            <source>Invalid file: %1</source>
            <translation>無効なファイル：%1</translation>
        </message>
        <message>
            <source>Unable to open the network URL: %1</source>
            <translation>ネットワーク URL を開けません：%1</translation>
        </message>
        <message>
            <source>The network stream ended early: %1</source>
            <translation>ネットワークストリームが途中で終了しました：%1</translation>
        </message>
        <message>
            <source>There is no picture to take a snapshot of</source>
            <translation>スナップショットを撮る映像がありません</translation>
        </message>
        <message>
            <source>Cannot load the subtitle file: %1</source>
            <translation>字幕ファイルを読み込めません：%1</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>すべてのメディア</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>すべてのファイル</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, and MP4 network URLs</source>
            <translation>M3U8、FLV、MP4 のネットワーク URL を再生できます</translation>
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
        <message>
            <source>File</source>
            <translation>ファイル</translation>
        </message>
        <message>
            <source>Window</source>
            <translation>ウインドウ</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>ヘルプ</translation>
        </message>
        <message>
            <source>Properties</source>
            <translation>プロパティ</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>最小化</translation>
        </message>
        <message>
            <source>Zoom</source>
            <translation>拡大/縮小</translation>
        </message>
        <message>
            <source>Toggle Full Screen</source>
            <translation>フルスクリーンの切り替え</translation>
        </message>
        <message>
            <source>Pin/Unpin</source>
            <translation>最前面に固定/解除</translation>
        </message>
        <message>
            <source>Set as Default Player</source>
            <translation>既定のプレーヤーに設定</translation>
        </message>
        <message>
            <source>Create Desktop Shortcut</source>
            <translation>デスクトップにショートカットを作成</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 as your default media player?</source>
            <translation>%1 を既定のメディアプレーヤーに設定しますか？</translation>
        </message>
        <message>
            <source>Don't ask again</source>
            <translation>今後表示しない</translation>
        </message>
        <message>
            <source>Set as Default</source>
            <translation>既定に設定</translation>
        </message>
        <message>
            <source>Default player set successfully</source>
            <translation>既定のプレーヤーに設定しました</translation>
        </message>
        <message>
            <source>Failed to set as default player</source>
            <translation>既定のプレーヤーに設定できませんでした</translation>
        </message>
        <message>
            <source>Failed to set as default player: the program is not installed for the desktop</source>
            <translation>既定のプレーヤーに設定できませんでした：プログラムがデスクトップにインストールされていません</translation>
        </message>
        <message>
            <source>Failed to set as default player: the desktop did not accept the change</source>
            <translation>既定のプレーヤーに設定できませんでした：デスクトップが変更を受け入れませんでした</translation>
        </message>
        <message>
            <source>Failed to set as default player: the file association settings cannot be saved</source>
            <translation>既定のプレーヤーに設定できませんでした：ファイルの関連付け設定を保存できません</translation>
        </message>
        <message>
            <source>Settings cannot be saved: the folder is read-only or the disk is full</source>
            <translation>設定を保存できません：フォルダーが読み取り専用か、ディスクがいっぱいです</translation>
        </message>
        <message>
            <source>The playlist cannot be saved: the folder is read-only or the disk is full</source>
            <translation>プレイリストを保存できません：フォルダーが読み取り専用か、ディスクがいっぱいです</translation>
        </message>
        <message>
            <source>The settings file was damaged and has been reset; the damaged file is kept beside it</source>
            <translation>設定ファイルが破損していたため、リセットしました。破損したファイルは同じ場所に保存されています</translation>
        </message>
        <message>
            <source>The playlist file was damaged; what could not be read is kept in a file beside it</source>
            <translation>プレイリストファイルが破損していました。読み取れなかった内容は同じ場所のファイルに保存されています</translation>
        </message>
        <message>
            <source>This player runs on its own: no private folder could be used to keep to one player</source>
            <translation>このプレーヤーは単独で動作します：プレーヤーを一つに保つための個人用フォルダーを使用できませんでした</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>サポートされていないファイル形式です</translation>
        </message>
        <message>
            <source>This media tool could not be opened</source>
            <translation>このメディアツールを開けませんでした</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>表示</translation>
        </message>
        <message>
            <source>Sound</source>
            <translation>サウンド</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>アスペクト比</translation>
        </message>
        <message>
            <source>Default Ratio</source>
            <translation>デフォルト</translation>
        </message>
        <message>
            <source>Fit to Window</source>
            <translation>ウィンドウに合わせる</translation>
        </message>
        <message>
            <source>Rotate Video</source>
            <translation>動画を回転</translation>
        </message>
        <message>
            <source>Rotate Left</source>
            <translation>左に回転</translation>
        </message>
        <message>
            <source>Rotate Right</source>
            <translation>右に回転</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>リセット</translation>
        </message>
        <message>
            <source>Display Color</source>
            <translation>表示カラー</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>明るさ</translation>
        </message>
        <message>
            <source>Contrast</source>
            <translation>コントラスト</translation>
        </message>
        <message>
            <source>Hue</source>
            <translation>色相</translation>
        </message>
        <message>
            <source>Saturation</source>
            <translation>彩度</translation>
        </message>
        <message>
            <source>Audio Channel</source>
            <translation>オーディオチャンネル</translation>
        </message>
        <message>
            <source>Default Channel</source>
            <translation>デフォルトチャンネル</translation>
        </message>
        <message>
            <source>Left Channel</source>
            <translation>左チャンネル</translation>
        </message>
        <message>
            <source>Right Channel</source>
            <translation>右チャンネル</translation>
        </message>
        <message>
            <source>Mixed Channel</source>
            <translation>ミックスチャンネル</translation>
        </message>
        <message>
            <source>Stereo</source>
            <translation>ステレオ</translation>
        </message>
        <message>
            <source>Audio Track</source>
            <translation>オーディオトラック</translation>
        </message>
        <message>
            <source>None Track</source>
            <translation>トラックなし</translation>
        </message>
        <message>
            <source>Built-in audio track</source>
            <translation>内蔵オーディオトラック</translation>
        </message>
        <message>
            <source>Subtitle Track</source>
            <translation>字幕トラック</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>読み込む</translation>
        </message>
        <message>
            <source>Subtitle Track Synchronization</source>
            <translation>字幕の同期</translation>
        </message>
        <message>
            <source>None Subtitle</source>
            <translation>字幕なし</translation>
        </message>
        <message>
            <source>Track %1</source>
            <translation>トラック %1</translation>
        </message>
        <message>
            <source>Easily trim media</source>
            <translation>メディアを簡単にカット</translation>
        </message>
        <message>
            <source>Convert media formats</source>
            <translation>メディア形式を変換</translation>
        </message>
        <message>
            <source>Crop videos freely</source>
            <translation>動画を自由にクロップ</translation>
        </message>
        <message>
            <source>Create GIFs quickly</source>
            <translation>GIF をすばやく作成</translation>
        </message>
        <message>
            <source>Reduce media size</source>
            <translation>メディアのサイズを縮小</translation>
        </message>
        <message>
            <source>Remove background noise</source>
            <translation>背景ノイズを除去</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>名前</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>種類</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>サイズ</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>長さ</translation>
        </message>
        <message>
            <source>Path</source>
            <translation>パス</translation>
        </message>
        <message>
            <source>Video Information</source>
            <translation>動画情報</translation>
        </message>
        <message>
            <source>Codec</source>
            <translation>コーデック</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>ビデオビットレート</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>フレームレート</translation>
        </message>
        <message>
            <source>Display Ratio</source>
            <translation>表示比率</translation>
        </message>
        <message>
            <source>Video Resolution</source>
            <translation>動画の解像度</translation>
        </message>
        <message>
            <source>Audio Information</source>
            <translation>オーディオ情報</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>オーディオビットレート</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>チャンネル数</translation>
        </message>
        <message>
            <source>Sample Rate</source>
            <translation>サンプルレート</translation>
        </message>
        <message>
            <source>Snapshot capture not supported! The currently playing file is an audio file</source>
            <translation>スナップショットは利用できません！再生中のファイルはオーディオファイルです</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>スナップショットの保存先：</translation>
        </message>
        <message>
            <source>Snapshot failed</source>
            <translation>スナップショットに失敗しました</translation>
        </message>
        <message>
            <source>Switched to left channel</source>
            <translation>左チャンネルに切り替えました</translation>
        </message>
        <message>
            <source>Switched to right channel</source>
            <translation>右チャンネルに切り替えました</translation>
        </message>
        <message>
            <source>Switched to mixed channel</source>
            <translation>ミックスチャンネルに切り替えました</translation>
        </message>
        <message>
            <source>Switched to stereo</source>
            <translation>ステレオに切り替えました</translation>
        </message>
        <message>
            <source>Switched to default channel</source>
            <translation>デフォルトチャンネルに切り替えました</translation>
        </message>
        <message>
            <source>Close Subtitle Overlay</source>
            <translation>字幕カバーを閉じる</translation>
        </message>
        <message>
            <source>A-B Loop</source>
            <translation>A-B リピート</translation>
        </message>
        <message>
            <source>Set Point A</source>
            <translation>A 地点を設定</translation>
        </message>
        <message>
            <source>Set Point B</source>
            <translation>B 地点を設定</translation>
        </message>
        <message>
            <source>Clear A-B Loop</source>
            <translation>A-B リピートを解除</translation>
        </message>
        <message>
            <source>Open Media Files</source>
            <translation>メディアファイルを開く</translation>
        </message>
        <message>
            <source>Add Media Files to the Playlist</source>
            <translation>メディアファイルをプレイリストに追加</translation>
        </message>
        <message>
            <source>Choose a Folder of Media Files</source>
            <translation>メディアファイルのフォルダーを選択</translation>
        </message>
        <message>
            <source>Subtitle Files</source>
            <translation>字幕ファイル</translation>
        </message>
        <message>
            <source>Load Subtitle File</source>
            <translation>字幕ファイルを読み込む</translation>
        </message>
        <message>
            <source>Choose the Snapshot Folder</source>
            <translation>スナップショットの保存フォルダーを選択</translation>
        </message>
        <message>
            <source>Open a Media File for the Tool</source>
            <translation>ツールで使うメディアファイルを開く</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it. Use Fast Forward and Fast Backward to move.</source>
            <translation>このメディアには長さの情報がないため、バーで位置を指定できません。早送りと早戻しで移動してください。</translation>
        </message>
    </context>
</TS>
