<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
        <message>
            <source>Open File</source>
            <translation>Open File</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Open Folder</translation>
        </message>
        <message>
            <source>Open URL</source>
            <translation>Open URL</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Stop</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>Previous</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Next</translation>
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
            <source>Play/Pause</source>
            <translation>Play/Pause</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Volume</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>Speed</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normal</translation>
        </message>
        <message>
            <source>Miniplayer</source>
            <translation>Miniplayer</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>Full Screen</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>Playback Settings</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Media Tools</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Playlists</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Take Snapshot</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>No file currently playing</translation>
        </message>
        <message>
            <source>Invalid file</source>
            <translation>Invalid file</translation>
        </message>
        <message>
            <source>Unable to open the network URL</source>
            <translation>Unable to open the network URL</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>All Media</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Window Media</translation>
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
            <source>Supports playing M3U8, FLV, MP4, and WebP network URLs</source>
            <translation>Supports playing M3U8, FLV, MP4, and WebP network URLs</translation>
        </message>
        <message>
            <source>Please enter a network URL</source>
            <translation>Please enter a network URL</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Open</translation>
        </message>
        <message>
            <source>The input field cannot be empty</source>
            <translation>The input field cannot be empty</translation>
        </message>
        <message>
            <source>Invalid network URL</source>
            <translation>Invalid network URL</translation>
        </message>
    <!-- main window -->
    <message>
        <source>Exit Full Screen</source>
        <translation>Exit Full Screen</translation>
    </message>
    <message>
        <source>Pin Window on Top</source>
        <translation>Pin Window on Top</translation>
    </message>
    <message>
        <source>Unpin Window</source>
        <translation>Unpin Window</translation>
    </message>
    <message>
        <source>On Top</source>
        <translation>On Top</translation>
    </message>
    <message>
        <source>Not on Top</source>
        <translation>Not on Top</translation>
    </message>
    <message>
        <source>Show Program</source>
        <translation>Show Program</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Exit Program</translation>
    </message>
</context>
</TS>
