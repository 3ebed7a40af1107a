<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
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
            <translation>結束</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>時長</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>進階設定</translation>
        </message>
        <message>
            <source>Remove audio track</source>
            <translation>移除音軌</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>檔案名稱</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>儲存路徑</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>匯出</translation>
        </message>
        <message>
            <source>The file name cannot be empty</source>
            <translation>檔案名稱不能為空</translation>
        </message>
        <message>
            <source>The file name is too long</source>
            <translation>檔案名稱太長</translation>
        </message>
        <message>
            <source>File name cannot contain: %1</source>
            <translation>檔案名稱不能包含：%1</translation>
        </message>
        <message>
            <source>The output path is read-only. Please choose a different path and try again</source>
            <translation>輸出路徑為唯讀。請選擇其他路徑後再試一次</translation>
        </message>
        <message>
            <source>Not enough disk space. Please free up some space or choose a different path</source>
            <translation>磁碟空間不足。請釋放部分空間或選擇其他路徑</translation>
        </message>
        <message>
            <source>Something went wrong. Export failed.</source>
            <translation>發生錯誤，匯出失敗。</translation>
        </message>
        <message>
            <source>The start and the end of the span are the same. Choose a longer span to export.</source>
            <translation>開始時間與結束時間相同。請選擇更長的時間段再匯出。</translation>
        </message>
        <message>
            <source>This file has no sound to clean.</source>
            <translation>此檔案沒有可降噪的聲音。</translation>
        </message>
        <message>
            <source>Output size: %1 x %2</source>
            <translation>輸出尺寸：%1 x %2</translation>
        </message>
        <message>
            <source>Exporting, please wait...</source>
            <translation>正在匯出，請稍候...</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to cancel?</source>
            <translation>工作仍在進行中。確定要取消嗎？</translation>
        </message>
        <message>
            <source>Cancel Task</source>
            <translation>取消工作</translation>
        </message>
        <message>
            <source>Continue Task</source>
            <translation>繼續工作</translation>
        </message>
        <message>
            <source>Try Again</source>
            <translation>再試一次</translation>
        </message>
        <message>
            <source>Export successful!</source>
            <translation>匯出成功！</translation>
        </message>
        <message>
            <source>Saved as %1</source>
            <translation>已儲存為 %1</translation>
        </message>
        <message>
            <source>Show in Folder</source>
            <translation>在資料夾中顯示</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>開啟檔案</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to stop your current task and quit?</source>
            <translation>工作仍在進行中。確定要停止目前的工作並結束嗎？</translation>
        </message>
        <message>
            <source>Stop &amp; Quit</source>
            <translation>停止並結束</translation>
        </message>
        <message>
            <source>Do you want to save your current changes?</source>
            <translation>要儲存目前的變更嗎？</translation>
        </message>
        <message>
            <source>Don't Save</source>
            <translation>不儲存</translation>
        </message>
        <message>
            <source>Save &amp; Export</source>
            <translation>儲存並匯出</translation>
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
            <source>Fast Backward 5s</source>
            <translation>倒轉 5 秒</translation>
        </message>
        <message>
            <source>Fast Forward 5s</source>
            <translation>快轉 5 秒</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>音量</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>擷取畫面</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>不支援的檔案格式</translation>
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
            <source>Snapshot saved to:</source>
            <translation>截圖已儲存至：</translation>
        </message>
        <message>
            <source>Output Format</source>
            <translation>輸出格式</translation>
        </message>
        <message>
            <source>Video</source>
            <translation>影片</translation>
        </message>
        <message>
            <source>Audio</source>
            <translation>音訊</translation>
        </message>
        <message>
            <source>Video Codec</source>
            <translation>影片編碼</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>影片位元率</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>影格速率</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>解析度</translation>
        </message>
        <message>
            <source>Audio Codec</source>
            <translation>音訊編碼</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>音訊位元率</translation>
        </message>
        <message>
            <source>Original</source>
            <translation>原始</translation>
        </message>
        <message>
            <source>Custom</source>
            <translation>自訂</translation>
        </message>
        <message>
            <source>Compressor Level</source>
            <translation>壓縮等級</translation>
        </message>
        <message>
            <source>Low Compression</source>
            <translation>低度壓縮</translation>
        </message>
        <message>
            <source>Less file size reduction</source>
            <translation>檔案縮小較少</translation>
        </message>
        <message>
            <source>Medium Compression</source>
            <translation>中度壓縮</translation>
        </message>
        <message>
            <source>Medium file size reduction</source>
            <translation>檔案適度縮小</translation>
        </message>
        <message>
            <source>High Compression</source>
            <translation>高度壓縮</translation>
        </message>
        <message>
            <source>Highest file size reduction</source>
            <translation>檔案縮小最多</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original. Try a higher compression level.</source>
            <translation>新檔案並不比原始檔案小。請嘗試更高的壓縮等級。</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original.</source>
            <translation>新檔案並不比原始檔案小。</translation>
        </message>
        <message>
            <source>Denoising Mode</source>
            <translation>降噪模式</translation>
        </message>
        <message>
            <source>Balanced</source>
            <translation>平衡</translation>
        </message>
        <message>
            <source>Balances noise reduction and fidelity</source>
            <translation>在降噪與保真之間取得平衡</translation>
        </message>
        <message>
            <source>Vocals</source>
            <translation>人聲</translation>
        </message>
        <message>
            <source>Preserves vocal clarity</source>
            <translation>保留人聲清晰度</translation>
        </message>
        <message>
            <source>High Fidelity</source>
            <translation>高保真</translation>
        </message>
        <message>
            <source>Samples noise for premium reduction</source>
            <translation>取樣雜訊以進行高品質降噪</translation>
        </message>
        <message>
            <source>Remove Video Grain</source>
            <translation>移除影片顆粒</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>長寬比</translation>
        </message>
        <message>
            <source>Original (Rotated)</source>
            <translation>原始（旋轉）</translation>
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
            <translation>寬度</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>高度</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>重設</translation>
        </message>
        <message>
            <source>Rotate</source>
            <translation>旋轉</translation>
        </message>
        <message>
            <source>Crop Settings</source>
            <translation>裁切設定</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>播放順序</translation>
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
            <translation>10 FPS（節省空間）</translation>
        </message>
        <message>
            <source>15 FPS (Standard)</source>
            <translation>15 FPS（標準）</translation>
        </message>
        <message>
            <source>24 FPS (Ultra-smooth)</source>
            <translation>24 FPS（超流暢）</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>正向</translation>
        </message>
        <message>
            <source>Reverse</source>
            <translation>反向</translation>
        </message>
        <message>
            <source>Large GIF File Size</source>
            <translation>GIF 檔案過大</translation>
        </message>
        <message>
            <source>Your GIF is quite long and may result in a large file size. Some email clients and social media platforms may not support uploading or sharing large GIFs.</source>
            <translation>您的 GIF 相當長，可能會產生很大的檔案。部分電子郵件程式與社群平台可能不支援上傳或分享大型 GIF。</translation>
        </message>
        <message>
            <source>Adjust Settings</source>
            <translation>調整設定</translation>
        </message>
        <message>
            <source>Continue Anyway</source>
            <translation>仍要繼續</translation>
        </message>
        <message>
            <source>Open a Media File</source>
            <translation>開啟媒體檔案</translation>
        </message>
        <message>
            <source>Choose the Save Folder</source>
            <translation>選擇儲存資料夾</translation>
        </message>
        <message>
            <source>The width and the height must be even numbers. Enter an even size, such as %1 x %2.</source>
            <translation>寬度和高度必須為偶數。請輸入偶數尺寸，例如 %1 x %2。</translation>
            <source>audio track %1</source>
            <translation>音軌 %1</translation>
        </message>
        <message>
            <source>subtitle track %1</source>
            <translation>字幕軌 %1</translation>
        </message>
        <message>
            <source>attachment %1</source>
            <translation>附件 %1</translation>
        </message>
        <message>
            <source>The chosen format cannot keep interlaced pictures: the picture was deinterlaced.</source>
            <translation>所選格式無法保留交錯式畫面：畫面已去交錯。</translation>
        </message>
        <message>
            <source>Some tracks cannot be kept</source>
            <translation>部分軌道無法保留</translation>
        </message>
        <message>
            <source>The chosen format cannot hold %1 of this file. The new file will be without them.</source>
            <translation>所選格式無法容納此檔案的%1。新檔案將不包含它們。</translation>
        </message>
        <message>
            <source>This file holds sound only and has no picture to work on. Choose a video file.</source>
            <translation>此檔案只包含聲音，沒有可處理的畫面。請選擇影片檔案。</translation>
        </message>
        <message>
            <source>The source file is no longer there. Export failed.</source>
            <translation>來源檔案已不存在，匯出失敗。</translation>
        </message>
        <message>
            <source>There is not enough space left on the disk. Export failed.</source>
            <translation>磁碟空間不足，匯出失敗。</translation>
        </message>
        <message>
            <source>The source file became unreadable during the export. Export failed.</source>
            <translation>匯出過程中來源檔案變得無法讀取。匯出失敗。</translation>
        </message>
        <message>
            <source>The output folder does not exist. Please choose a different path and try again</source>
            <translation>輸出資料夾不存在。請選擇其他路徑後再試一次</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it.</source>
            <translation>此媒體未標明長度，進度列無法定位。</translation>
        </message>
        <message>
            <source>This file states no length (a video stream without a container, or a live stream), so no span can be chosen or cut from it. Convert it to a format such as MP4 with the Media Converter first, then use the converted file here.</source>
            <translation>此檔案未標明長度（沒有封裝的視訊串流，或直播串流），因此無法選擇或剪下片段。請先用媒體轉換將其轉換為 MP4 等格式，再在此處使用轉換後的檔案。</translation>
        </message>
        <message>
            <source>Processed: %1</source>
            <translation>已處理：%1</translation>
        </message>
    </context>
</TS>
