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
    </context>
</TS>
