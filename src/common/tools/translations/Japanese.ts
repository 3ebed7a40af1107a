<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
    <context>
        <name>ToolTranslate</name>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>開始</translation>
        </message>
        <message>
            <source>End</source>
            <translation>終了</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>長さ</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>詳細設定</translation>
        </message>
        <message>
            <source>Remove audio track</source>
            <translation>音声トラックを削除</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>ファイル名</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>保存先</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>書き出し</translation>
        </message>
        <message>
            <source>The file name cannot be empty</source>
            <translation>ファイル名を入力してください</translation>
        </message>
        <message>
            <source>The file name is too long</source>
            <translation>ファイル名が長すぎます</translation>
        </message>
        <message>
            <source>File name cannot contain: %1</source>
            <translation>ファイル名に次の文字は使えません：%1</translation>
        </message>
        <message>
            <source>The output path is read-only. Please choose a different path and try again</source>
            <translation>出力先は読み取り専用です。別の場所を選んでもう一度お試しください</translation>
        </message>
        <message>
            <source>Not enough disk space. Please free up some space or choose a different path</source>
            <translation>ディスクの空き容量が不足しています。空き容量を増やすか、別の場所を選んでください</translation>
        </message>
        <message>
            <source>Something went wrong. Export failed.</source>
            <translation>問題が発生しました。書き出しに失敗しました。</translation>
        </message>
        <message>
            <source>The start and the end of the span are the same. Choose a longer span to export.</source>
            <translation>範囲の開始と終了が同じです。書き出すにはもっと長い範囲を選んでください。</translation>
        </message>
        <message>
            <source>This file has no sound to clean.</source>
            <translation>このファイルにはノイズを除去する音声がありません。</translation>
        </message>
        <message>
            <source>Output size: %1 x %2</source>
            <translation>出力サイズ：%1 x %2</translation>
        </message>
        <message>
            <source>Exporting, please wait...</source>
            <translation>書き出し中です。しばらくお待ちください...</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to cancel?</source>
            <translation>タスクはまだ実行中です。キャンセルしてもよろしいですか？</translation>
        </message>
        <message>
            <source>Cancel Task</source>
            <translation>タスクをキャンセル</translation>
        </message>
        <message>
            <source>Continue Task</source>
            <translation>タスクを続行</translation>
        </message>
        <message>
            <source>Try Again</source>
            <translation>再試行</translation>
        </message>
        <message>
            <source>Export successful!</source>
            <translation>書き出しが完了しました！</translation>
        </message>
        <message>
            <source>Saved as %1</source>
            <translation>%1 として保存しました</translation>
        </message>
        <message>
            <source>Show in Folder</source>
            <translation>フォルダーに表示</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>ファイルを開く</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to stop your current task and quit?</source>
            <translation>タスクはまだ実行中です。現在のタスクを停止して終了してもよろしいですか？</translation>
        </message>
        <message>
            <source>Stop &amp; Quit</source>
            <translation>停止して終了</translation>
        </message>
        <message>
            <source>Do you want to save your current changes?</source>
            <translation>現在の変更を保存しますか？</translation>
        </message>
        <message>
            <source>Don't Save</source>
            <translation>保存しない</translation>
        </message>
        <message>
            <source>Save &amp; Export</source>
            <translation>保存して書き出し</translation>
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
            <source>Fast Backward 5s</source>
            <translation>5 秒戻る</translation>
        </message>
        <message>
            <source>Fast Forward 5s</source>
            <translation>5 秒進む</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>音量</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>スナップショットを撮る</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>サポートされていないファイル形式です</translation>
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
            <translation>その他の動画形式</translation>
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
            <source>Snapshot saved to:</source>
            <translation>スナップショットの保存先：</translation>
        </message>
        <message>
            <source>Output Format</source>
            <translation>出力形式</translation>
        </message>
        <message>
            <source>Video</source>
            <translation>ビデオ</translation>
        </message>
        <message>
            <source>Audio</source>
            <translation>オーディオ</translation>
        </message>
        <message>
            <source>Video Codec</source>
            <translation>ビデオコーデック</translation>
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
            <source>Resolution</source>
            <translation>解像度</translation>
        </message>
        <message>
            <source>Audio Codec</source>
            <translation>オーディオコーデック</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>オーディオビットレート</translation>
        </message>
        <message>
            <source>Original</source>
            <translation>オリジナル</translation>
        </message>
        <message>
            <source>Custom</source>
            <translation>カスタム</translation>
        </message>
        <message>
            <source>Compressor Level</source>
            <translation>圧縮レベル</translation>
        </message>
        <message>
            <source>Low Compression</source>
            <translation>低圧縮</translation>
        </message>
        <message>
            <source>Less file size reduction</source>
            <translation>ファイルサイズの削減は少なめ</translation>
        </message>
        <message>
            <source>Medium Compression</source>
            <translation>中圧縮</translation>
        </message>
        <message>
            <source>Medium file size reduction</source>
            <translation>ファイルサイズを中程度に削減</translation>
        </message>
        <message>
            <source>High Compression</source>
            <translation>高圧縮</translation>
        </message>
        <message>
            <source>Highest file size reduction</source>
            <translation>ファイルサイズを最大限に削減</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original. Try a higher compression level.</source>
            <translation>新しいファイルは元のファイルより小さくなっていません。より高い圧縮レベルをお試しください。</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original.</source>
            <translation>新しいファイルは元のファイルより小さくなっていません。</translation>
        </message>
        <message>
            <source>Denoising Mode</source>
            <translation>ノイズ除去モード</translation>
        </message>
        <message>
            <source>Balanced</source>
            <translation>バランス</translation>
        </message>
        <message>
            <source>Balances noise reduction and fidelity</source>
            <translation>ノイズ除去と忠実度のバランスを取ります</translation>
        </message>
        <message>
            <source>Vocals</source>
            <translation>ボーカル</translation>
        </message>
        <message>
            <source>Preserves vocal clarity</source>
            <translation>ボーカルの明瞭さを保ちます</translation>
        </message>
        <message>
            <source>High Fidelity</source>
            <translation>ハイファイ</translation>
        </message>
        <message>
            <source>Samples noise for premium reduction</source>
            <translation>ノイズをサンプリングして高品質に除去します</translation>
        </message>
        <message>
            <source>Remove Video Grain</source>
            <translation>映像のざらつきを除去</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>アスペクト比</translation>
        </message>
        <message>
            <source>Original (Rotated)</source>
            <translation>オリジナル（回転）</translation>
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
            <translation>幅</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>高さ</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>リセット</translation>
        </message>
        <message>
            <source>Rotate</source>
            <translation>回転</translation>
        </message>
        <message>
            <source>Crop Settings</source>
            <translation>切り抜き設定</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>再生順序</translation>
        </message>
        <message>
            <source>270P (Small)</source>
            <translation>270P（小）</translation>
        </message>
        <message>
            <source>480P (Medium)</source>
            <translation>480P（中）</translation>
        </message>
        <message>
            <source>720P (Large)</source>
            <translation>720P（大）</translation>
        </message>
        <message>
            <source>10 FPS (Space-saving)</source>
            <translation>10 FPS（省容量）</translation>
        </message>
        <message>
            <source>15 FPS (Standard)</source>
            <translation>15 FPS（標準）</translation>
        </message>
        <message>
            <source>24 FPS (Ultra-smooth)</source>
            <translation>24 FPS（超なめらか）</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>順再生</translation>
        </message>
        <message>
            <source>Reverse</source>
            <translation>逆再生</translation>
        </message>
        <message>
            <source>Large GIF File Size</source>
            <translation>GIF ファイルサイズが大きい</translation>
        </message>
        <message>
            <source>Your GIF is quite long and may result in a large file size. Some email clients and social media platforms may not support uploading or sharing large GIFs.</source>
            <translation>GIF がかなり長いため、ファイルサイズが大きくなる可能性があります。一部のメールソフトや SNS では大きな GIF をアップロード・共有できない場合があります。</translation>
        </message>
        <message>
            <source>Adjust Settings</source>
            <translation>設定を調整</translation>
        </message>
        <message>
            <source>Continue Anyway</source>
            <translation>このまま続行</translation>
        </message>
        <message>
            <source>Open a Media File</source>
            <translation>メディアファイルを開く</translation>
        </message>
        <message>
            <source>Choose the Save Folder</source>
            <translation>保存先フォルダーを選択</translation>
        </message>
        <message>
            <source>The width and the height must be even numbers. Enter an even size, such as %1 x %2.</source>
            <translation>幅と高さは偶数である必要があります。%1 x %2 のような偶数のサイズを入力してください。</translation>
            <source>audio track %1</source>
            <translation>音声トラック %1</translation>
        </message>
        <message>
            <source>subtitle track %1</source>
            <translation>字幕トラック %1</translation>
        </message>
        <message>
            <source>attachment %1</source>
            <translation>添付ファイル %1</translation>
        </message>
        <message>
            <source>The chosen format cannot keep interlaced pictures: the picture was deinterlaced.</source>
            <translation>選択した形式はインターレース映像を保持できないため、映像をインターレース解除しました。</translation>
        </message>
        <message>
            <source>Some tracks cannot be kept</source>
            <translation>一部のトラックを保持できません</translation>
        </message>
        <message>
            <source>The chosen format cannot hold %1 of this file. The new file will be without them.</source>
            <translation>選択した形式には、このファイルの%1を格納できません。新しいファイルにはそれらが含まれません。</translation>
        </message>
        <message>
            <source>This file holds sound only and has no picture to work on. Choose a video file.</source>
            <translation>このファイルには音声しかなく、処理できる映像がありません。動画ファイルを選んでください。</translation>
        </message>
        <message>
            <source>The source file is no longer there. Export failed.</source>
            <translation>元のファイルが見つかりません。書き出しに失敗しました。</translation>
        </message>
        <message>
            <source>There is not enough space left on the disk. Export failed.</source>
            <translation>ディスクの空き容量が足りません。書き出しに失敗しました。</translation>
        </message>
        <message>
            <source>The source file became unreadable during the export. Export failed.</source>
            <translation>エクスポート中にソースファイルが読み取れなくなりました。エクスポートに失敗しました。</translation>
        </message>
        <message>
            <source>The output folder does not exist. Please choose a different path and try again</source>
            <translation>出力フォルダーが存在しません。別のパスを選択して、もう一度お試しください</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it.</source>
            <translation>このメディアには長さの情報がないため、バーで位置を指定できません。</translation>
        </message>
        <message>
            <source>This file states no length (a video stream without a container, or a live stream), so no span can be chosen or cut from it. Convert it to a format such as MP4 with the Media Converter first, then use the converted file here.</source>
            <translation>このファイルには長さの情報がないため（コンテナのないビデオストリーム、またはライブストリーム）、範囲を選択したり切り出したりできません。先にメディアコンバーターで MP4 などの形式に変換し、変換したファイルをここで使用してください。</translation>
        </message>
        <message>
            <source>Processed: %1</source>
            <translation>処理済み：%1</translation>
        </message>
    </context>
</TS>
