<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
    <context>
        <name>ToolTranslate</name>
        <message>
            <source>Settings</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>End</source>
            <translation>End</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Duration</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>Advanced Settings</translation>
        </message>
        <message>
            <source>Remove audio track</source>
            <translation>Remove audio track</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>File Name</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Save Path</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>Export</translation>
        </message>
        <message>
            <source>The file name cannot be empty</source>
            <translation>The file name cannot be empty</translation>
        </message>
        <message>
            <source>The file name is too long</source>
            <translation>The file name is too long</translation>
        </message>
        <message>
            <source>File name cannot contain: %1</source>
            <translation>File name cannot contain: %1</translation>
        </message>
        <message>
            <source>The output path is read-only. Please choose a different path and try again</source>
            <translation>The output path is read-only. Please choose a different path and try again</translation>
        </message>
        <message>
            <source>Not enough disk space. Please free up some space or choose a different path</source>
            <translation>Not enough disk space. Please free up some space or choose a different path</translation>
        </message>
        <message>
            <source>Something went wrong. Export failed.</source>
            <translation>Something went wrong. Export failed.</translation>
        </message>
        <message>
            <source>The start and the end of the span are the same. Choose a longer span to export.</source>
            <translation>The start and the end of the span are the same. Choose a longer span to export.</translation>
        </message>
        <message>
            <source>This file has no sound to clean.</source>
            <translation>This file has no sound to clean.</translation>
        </message>
        <message>
            <source>Output size: %1 x %2</source>
            <translation>Output size: %1 x %2</translation>
        </message>
        <message>
            <source>Exporting, please wait...</source>
            <translation>Exporting, please wait...</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to cancel?</source>
            <translation>The task is still in progress. Are you sure you want to cancel?</translation>
        </message>
        <message>
            <source>Cancel Task</source>
            <translation>Cancel Task</translation>
        </message>
        <message>
            <source>Continue Task</source>
            <translation>Continue Task</translation>
        </message>
        <message>
            <source>Try Again</source>
            <translation>Try Again</translation>
        </message>
        <message>
            <source>Export successful!</source>
            <translation>Export successful!</translation>
        </message>
        <message>
            <source>Saved as %1</source>
            <translation>Saved as %1</translation>
        </message>
        <message>
            <source>Show in Folder</source>
            <translation>Show in Folder</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Open File</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to stop your current task and quit?</source>
            <translation>The task is still in progress. Are you sure you want to stop your current task and quit?</translation>
        </message>
        <message>
            <source>Stop &amp; Quit</source>
            <translation>Stop &amp; Quit</translation>
        </message>
        <message>
            <source>Do you want to save your current changes?</source>
            <translation>Do you want to save your current changes?</translation>
        </message>
        <message>
            <source>Don't Save</source>
            <translation>Don't Save</translation>
        </message>
        <message>
            <source>Save &amp; Export</source>
            <translation>Save &amp; Export</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Play</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>Pause</translation>
        </message>
        <message>
            <source>Fast Backward 5s</source>
            <translation>Fast Backward 5s</translation>
        </message>
        <message>
            <source>Fast Forward 5s</source>
            <translation>Fast Forward 5s</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Volume</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Take Snapshot</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Unsupported file format</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>All Media</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Windows Media</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Real Media</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Flash Media</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Apple Media</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>MPEG1/2 Media</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG4 Media</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>3GPP Media</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>CD/DVD Media</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Other Video Formats</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Audio Formats</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>All Files</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>Snapshot saved to:</translation>
        </message>
        <message>
            <source>Output Format</source>
            <translation>Output Format</translation>
        </message>
        <message>
            <source>Video</source>
            <translation>Video</translation>
        </message>
        <message>
            <source>Audio</source>
            <translation>Audio</translation>
        </message>
        <message>
            <source>Video Codec</source>
            <translation>Video Codec</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>Video Bitrate</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>Frame Rate</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>Resolution</translation>
        </message>
        <message>
            <source>Audio Codec</source>
            <translation>Audio Codec</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Audio Bitrate</translation>
        </message>
        <message>
            <source>Original</source>
            <translation>Original</translation>
        </message>
        <message>
            <source>Custom</source>
            <translation>Custom</translation>
        </message>
        <message>
            <source>Compressor Level</source>
            <translation>Compressor Level</translation>
        </message>
        <message>
            <source>Low Compression</source>
            <translation>Low Compression</translation>
        </message>
        <message>
            <source>Less file size reduction</source>
            <translation>Less file size reduction</translation>
        </message>
        <message>
            <source>Medium Compression</source>
            <translation>Medium Compression</translation>
        </message>
        <message>
            <source>Medium file size reduction</source>
            <translation>Medium file size reduction</translation>
        </message>
        <message>
            <source>High Compression</source>
            <translation>High Compression</translation>
        </message>
        <message>
            <source>Highest file size reduction</source>
            <translation>Highest file size reduction</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original. Try a higher compression level.</source>
            <translation>The new file is not smaller than the original. Try a higher compression level.</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original.</source>
            <translation>The new file is not smaller than the original.</translation>
        </message>
        <message>
            <source>Denoising Mode</source>
            <translation>Denoising Mode</translation>
        </message>
        <message>
            <source>Balanced</source>
            <translation>Balanced</translation>
        </message>
        <message>
            <source>Balances noise reduction and fidelity</source>
            <translation>Balances noise reduction and fidelity</translation>
        </message>
        <message>
            <source>Vocals</source>
            <translation>Vocals</translation>
        </message>
        <message>
            <source>Preserves vocal clarity</source>
            <translation>Preserves vocal clarity</translation>
        </message>
        <message>
            <source>High Fidelity</source>
            <translation>High Fidelity</translation>
        </message>
        <message>
            <source>Samples noise for premium reduction</source>
            <translation>Samples noise for premium reduction</translation>
        </message>
        <message>
            <source>Remove Video Grain</source>
            <translation>Remove Video Grain</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Aspect Ratio</translation>
        </message>
        <message>
            <source>Original (Rotated)</source>
            <translation>Original (Rotated)</translation>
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
            <translation>Width</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>Height</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Reset</translation>
        </message>
        <message>
            <source>Rotate</source>
            <translation>Rotate</translation>
        </message>
        <message>
            <source>Crop Settings</source>
            <translation>Crop Settings</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Playback Order</translation>
        </message>
        <message>
            <source>270P (Small)</source>
            <translation>270P (Small)</translation>
        </message>
        <message>
            <source>480P (Medium)</source>
            <translation>480P (Medium)</translation>
        </message>
        <message>
            <source>720P (Large)</source>
            <translation>720P (Large)</translation>
        </message>
        <message>
            <source>10 FPS (Space-saving)</source>
            <translation>10 FPS (Space-saving)</translation>
        </message>
        <message>
            <source>15 FPS (Standard)</source>
            <translation>15 FPS (Standard)</translation>
        </message>
        <message>
            <source>24 FPS (Ultra-smooth)</source>
            <translation>24 FPS (Ultra-smooth)</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>Forward</translation>
        </message>
        <message>
            <source>Reverse</source>
            <translation>Reverse</translation>
        </message>
        <message>
            <source>Large GIF File Size</source>
            <translation>Large GIF File Size</translation>
        </message>
        <message>
            <source>Your GIF is quite long and may result in a large file size. Some email clients and social media platforms may not support uploading or sharing large GIFs.</source>
            <translation>Your GIF is quite long and may result in a large file size. Some email clients and social media platforms may not support uploading or sharing large GIFs.</translation>
        </message>
        <message>
            <source>Adjust Settings</source>
            <translation>Adjust Settings</translation>
        </message>
        <message>
            <source>Continue Anyway</source>
            <translation>Continue Anyway</translation>
        </message>
        <message>
            <source>Open a Media File</source>
            <translation>Open a Media File</translation>
        </message>
        <message>
            <source>Choose the Save Folder</source>
            <translation>Choose the Save Folder</translation>
        </message>
        <message>
            <source>The width and the height must be even numbers. Enter an even size, such as %1 x %2.</source>
            <translation>The width and the height must be even numbers. Enter an even size, such as %1 x %2.</translation>
            <source>audio track %1</source>
            <translation>audio track %1</translation>
        </message>
        <message>
            <source>subtitle track %1</source>
            <translation>subtitle track %1</translation>
        </message>
        <message>
            <source>attachment %1</source>
            <translation>attachment %1</translation>
        </message>
        <message>
            <source>The chosen format cannot keep interlaced pictures: the picture was deinterlaced.</source>
            <translation>The chosen format cannot keep interlaced pictures: the picture was deinterlaced.</translation>
        </message>
        <message>
            <source>Some tracks cannot be kept</source>
            <translation>Some tracks cannot be kept</translation>
        </message>
        <message>
            <source>The chosen format cannot hold %1 of this file. The new file will be without them.</source>
            <translation>The chosen format cannot hold %1 of this file. The new file will be without them.</translation>
        </message>
        <message>
            <source>This file holds sound only and has no picture to work on. Choose a video file.</source>
            <translation>This file holds sound only and has no picture to work on. Choose a video file.</translation>
        </message>
        <message>
            <source>The source file is no longer there. Export failed.</source>
            <translation>The source file is no longer there. Export failed.</translation>
        </message>
        <message>
            <source>There is not enough space left on the disk. Export failed.</source>
            <translation>There is not enough space left on the disk. Export failed.</translation>
        </message>
        <message>
            <source>The source file became unreadable during the export. Export failed.</source>
            <translation>The source file became unreadable during the export. Export failed.</translation>
        </message>
        <message>
            <source>The output folder does not exist. Please choose a different path and try again</source>
            <translation>The output folder does not exist. Please choose a different path and try again</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it.</source>
            <translation>This media states no length, so the bar cannot place it.</translation>
        </message>
        <message>
            <source>This file states no length (a video stream without a container, or a live stream), so no span can be chosen or cut from it. Convert it to a format such as MP4 with the Media Converter first, then use the converted file here.</source>
            <translation>This file states no length (a video stream without a container, or a live stream), so no span can be chosen or cut from it. Convert it to a format such as MP4 with the Media Converter first, then use the converted file here.</translation>
        </message>
        <message>
            <source>Processed: %1</source>
            <translation>Processed: %1</translation>
        </message>
    </context>
</TS>
