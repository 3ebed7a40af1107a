<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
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
            <source>You&apos;ve gone Incognito</source>
            <translation>シークレットモードになりました</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won&apos;t be saved by our player.</source>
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
    </context>
</TS>
