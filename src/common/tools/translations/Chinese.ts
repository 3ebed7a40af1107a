<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
    <context>
        <name>ToolTranslate</name>
        <message>
            <source>Settings</source>
            <translation>设置</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>开始</translation>
        </message>
        <message>
            <source>End</source>
            <translation>结束</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>时长</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>高级设置</translation>
        </message>
        <message>
            <source>Remove audio track</source>
            <translation>移除音轨</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>文件名</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>保存路径</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>导出</translation>
        </message>
        <message>
            <source>The file name cannot be empty</source>
            <translation>文件名不能为空</translation>
        </message>
        <message>
            <source>The file name is too long</source>
            <translation>文件名过长</translation>
        </message>
        <message>
            <source>File name cannot contain: %1</source>
            <translation>文件名不能包含：%1</translation>
        </message>
        <message>
            <source>The output path is read-only. Please choose a different path and try again</source>
            <translation>输出路径为只读。请选择其他路径后重试</translation>
        </message>
        <message>
            <source>Not enough disk space. Please free up some space or choose a different path</source>
            <translation>磁盘空间不足。请释放部分空间或选择其他路径</translation>
        </message>
        <message>
            <source>Something went wrong. Export failed.</source>
            <translation>出现问题，导出失败。</translation>
        </message>
        <message>
            <source>The start and the end of the span are the same. Choose a longer span to export.</source>
            <translation>开始时间和结束时间相同。请选择更长的时间段再导出。</translation>
        </message>
        <message>
            <source>This file has no sound to clean.</source>
            <translation>此文件没有可降噪的声音。</translation>
        </message>
        <message>
            <source>Output size: %1 x %2</source>
            <translation>输出尺寸：%1 x %2</translation>
        </message>
        <message>
            <source>Exporting, please wait...</source>
            <translation>正在导出，请稍候...</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to cancel?</source>
            <translation>任务仍在进行中。确定要取消吗？</translation>
        </message>
        <message>
            <source>Cancel Task</source>
            <translation>取消任务</translation>
        </message>
        <message>
            <source>Continue Task</source>
            <translation>继续任务</translation>
        </message>
        <message>
            <source>Try Again</source>
            <translation>重试</translation>
        </message>
        <message>
            <source>Export successful!</source>
            <translation>导出成功！</translation>
        </message>
        <message>
            <source>Saved as %1</source>
            <translation>已保存为 %1</translation>
        </message>
        <message>
            <source>Show in Folder</source>
            <translation>在文件夹中显示</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>打开文件</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to stop your current task and quit?</source>
            <translation>任务仍在进行中。确定要停止当前任务并退出吗？</translation>
        </message>
        <message>
            <source>Stop &amp; Quit</source>
            <translation>停止并退出</translation>
        </message>
        <message>
            <source>Do you want to save your current changes?</source>
            <translation>是否保存当前更改？</translation>
        </message>
        <message>
            <source>Don't Save</source>
            <translation>不保存</translation>
        </message>
        <message>
            <source>Save &amp; Export</source>
            <translation>保存并导出</translation>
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
            <source>Fast Backward 5s</source>
            <translation>快退 5 秒</translation>
        </message>
        <message>
            <source>Fast Forward 5s</source>
            <translation>快进 5 秒</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>音量</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>截图</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>不支持的文件格式</translation>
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
            <source>Snapshot saved to:</source>
            <translation>截图已保存到：</translation>
        </message>
        <message>
            <source>Output Format</source>
            <translation>输出格式</translation>
        </message>
        <message>
            <source>Video</source>
            <translation>视频</translation>
        </message>
        <message>
            <source>Audio</source>
            <translation>音频</translation>
        </message>
        <message>
            <source>Video Codec</source>
            <translation>视频编码</translation>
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
            <source>Resolution</source>
            <translation>分辨率</translation>
        </message>
        <message>
            <source>Audio Codec</source>
            <translation>音频编码</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>音频码率</translation>
        </message>
        <message>
            <source>Original</source>
            <translation>原始</translation>
        </message>
        <message>
            <source>Custom</source>
            <translation>自定义</translation>
        </message>
        <message>
            <source>Compressor Level</source>
            <translation>压缩等级</translation>
        </message>
        <message>
            <source>Low Compression</source>
            <translation>低度压缩</translation>
        </message>
        <message>
            <source>Less file size reduction</source>
            <translation>文件缩小较少</translation>
        </message>
        <message>
            <source>Medium Compression</source>
            <translation>中度压缩</translation>
        </message>
        <message>
            <source>Medium file size reduction</source>
            <translation>文件适度缩小</translation>
        </message>
        <message>
            <source>High Compression</source>
            <translation>高度压缩</translation>
        </message>
        <message>
            <source>Highest file size reduction</source>
            <translation>文件缩小最多</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original. Try a higher compression level.</source>
            <translation>新文件并不比原文件小。请尝试更高的压缩等级。</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original.</source>
            <translation>新文件并不比原文件小。</translation>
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
            <translation>在降噪与保真之间取得平衡</translation>
        </message>
        <message>
            <source>Vocals</source>
            <translation>人声</translation>
        </message>
        <message>
            <source>Preserves vocal clarity</source>
            <translation>保持人声清晰</translation>
        </message>
        <message>
            <source>High Fidelity</source>
            <translation>高保真</translation>
        </message>
        <message>
            <source>Samples noise for premium reduction</source>
            <translation>采样噪声以实现高品质降噪</translation>
        </message>
        <message>
            <source>Remove Video Grain</source>
            <translation>去除视频颗粒</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>宽高比</translation>
        </message>
        <message>
            <source>Original (Rotated)</source>
            <translation>原始（旋转）</translation>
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
            <translation>宽度</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>高度</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>重置</translation>
        </message>
        <message>
            <source>Rotate</source>
            <translation>旋转</translation>
        </message>
        <message>
            <source>Crop Settings</source>
            <translation>裁剪设置</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>播放顺序</translation>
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
            <translation>10 FPS（节省空间）</translation>
        </message>
        <message>
            <source>15 FPS (Standard)</source>
            <translation>15 FPS（标准）</translation>
        </message>
        <message>
            <source>24 FPS (Ultra-smooth)</source>
            <translation>24 FPS（超流畅）</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>正序</translation>
        </message>
        <message>
            <source>Reverse</source>
            <translation>倒序</translation>
        </message>
        <message>
            <source>Large GIF File Size</source>
            <translation>GIF 文件过大</translation>
        </message>
        <message>
            <source>Your GIF is quite long and may result in a large file size. Some email clients and social media platforms may not support uploading or sharing large GIFs.</source>
            <translation>您的 GIF 较长，可能会生成很大的文件。部分邮件客户端和社交媒体平台可能不支持上传或分享大型 GIF。</translation>
        </message>
        <message>
            <source>Adjust Settings</source>
            <translation>调整设置</translation>
        </message>
        <message>
            <source>Continue Anyway</source>
            <translation>仍然继续</translation>
        </message>
        <message>
            <source>Open a Media File</source>
            <translation>打开媒体文件</translation>
        </message>
        <message>
            <source>Choose the Save Folder</source>
            <translation>选择保存文件夹</translation>
        </message>
        <message>
            <source>The width and the height must be even numbers. Enter an even size, such as %1 x %2.</source>
            <translation>宽度和高度必须为偶数。请输入偶数尺寸，例如 %1 x %2。</translation>
            <source>audio track %1</source>
            <translation>音轨 %1</translation>
        </message>
        <message>
            <source>subtitle track %1</source>
            <translation>字幕轨 %1</translation>
        </message>
        <message>
            <source>attachment %1</source>
            <translation>附件 %1</translation>
        </message>
        <message>
            <source>The chosen format cannot keep interlaced pictures: the picture was deinterlaced.</source>
            <translation>所选格式无法保留隔行扫描画面：画面已去隔行。</translation>
        </message>
        <message>
            <source>Some tracks cannot be kept</source>
            <translation>部分轨道无法保留</translation>
        </message>
        <message>
            <source>The chosen format cannot hold %1 of this file. The new file will be without them.</source>
            <translation>所选格式无法容纳此文件的%1。新文件将不包含它们。</translation>
        </message>
        <message>
            <source>This file holds sound only and has no picture to work on. Choose a video file.</source>
            <translation>此文件只包含声音，没有可处理的画面。请选择视频文件。</translation>
        </message>
        <message>
            <source>The source file is no longer there. Export failed.</source>
            <translation>源文件已不存在，导出失败。</translation>
        </message>
        <message>
            <source>There is not enough space left on the disk. Export failed.</source>
            <translation>磁盘空间不足，导出失败。</translation>
        </message>
        <message>
            <source>The source file became unreadable during the export. Export failed.</source>
            <translation>导出过程中源文件变得无法读取。导出失败。</translation>
        </message>
        <message>
            <source>The output folder does not exist. Please choose a different path and try again</source>
            <translation>输出文件夹不存在。请选择其他路径后重试</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it.</source>
            <translation>此媒体未标明时长，进度条无法定位。</translation>
        </message>
        <message>
            <source>This file states no length (a video stream without a container, or a live stream), so no span can be chosen or cut from it. Convert it to a format such as MP4 with the Media Converter first, then use the converted file here.</source>
            <translation>此文件未标明时长（没有封装的视频流，或直播流），因此无法选择或剪切片段。请先用媒体转换将其转换为 MP4 等格式，再在此处使用转换后的文件。</translation>
        </message>
        <message>
            <source>Processed: %1</source>
            <translation>已处理：%1</translation>
        </message>
    </context>
</TS>
