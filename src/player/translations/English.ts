<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Select All</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Deselect All</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Media Formats</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Audio Formats</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Reset to Default</translation>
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
            <source>The following shortcuts may be in use by another application:</source>
            <translation>The following shortcuts may be in use by another application:</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>You may change the shortcuts for more convenient use, do you want to change them now?</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>Later</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>Change Now</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>Press %1 to toggle subtitle overlay</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>Remove Subtitle Overlay</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Settings</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>Lock Subtitle Overlay</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>Toggle Subtitle Overlay</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>Black</translation>
        </message>
        <message>
            <source>White</source>
            <translation>White</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>Dark Gray</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>Light Gray</translation>
        </message>
        <message>
            <source>Collapse Playlist</source>
            <translation>Collapse Playlist</translation>
        </message>
        <message>
            <source>Add File</source>
            <translation>Add File</translation>
        </message>
        <message>
            <source>Add Folder</source>
            <translation>Add Folder</translation>
        </message>
        <message>
            <source>Add URL</source>
            <translation>Add URL</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Playback Order</translation>
        </message>
        <message>
            <source>Play One</source>
            <translation>Play One</translation>
        </message>
        <message>
            <source>Loop One</source>
            <translation>Loop One</translation>
        </message>
        <message>
            <source>Play List</source>
            <translation>Play List</translation>
        </message>
        <message>
            <source>Loop All</source>
            <translation>Loop All</translation>
        </message>
        <message>
            <source>Random</source>
            <translation>Random</translation>
        </message>
        <message>
            <source>List View</source>
            <translation>List View</translation>
        </message>
        <message>
            <source>Grid View</source>
            <translation>Grid View</translation>
        </message>
        <message>
            <source>Incognito Mode</source>
            <translation>Incognito Mode</translation>
        </message>
        <message>
            <source>Clear Playlist</source>
            <translation>Clear Playlist</translation>
        </message>
        <message>
            <source>The playlist is currently empty</source>
            <translation>The playlist is currently empty</translation>
        </message>
        <message>
            <source>You've gone Incognito</source>
            <translation>You've gone Incognito</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won't be saved by our player.</source>
            <translation>Under the incognito mode, your play history won't be saved by our player.</translation>
        </message>
        <message>
            <source>Turn off Incognito</source>
            <translation>Turn off Incognito</translation>
        </message>
        <message>
            <source>Are you sure you want to clear the playlist?</source>
            <translation>Are you sure you want to clear the playlist?</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Play</translation>
        </message>
        <message>
            <source>Remove Selected</source>
            <translation>Remove Selected</translation>
        </message>
        <message>
            <source>Clear Invalid Media</source>
            <translation>Clear Invalid Media</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Media Tools</translation>
        </message>
        <message>
            <source>Media Trimmer</source>
            <translation>Media Trimmer</translation>
        </message>
        <message>
            <source>Media Converter</source>
            <translation>Media Converter</translation>
        </message>
        <message>
            <source>Video Cropper</source>
            <translation>Video Cropper</translation>
        </message>
        <message>
            <source>GIF Maker</source>
            <translation>GIF Maker</translation>
        </message>
        <message>
            <source>Media Compressor</source>
            <translation>Media Compressor</translation>
        </message>
        <message>
            <source>Noise Remover</source>
            <translation>Noise Remover</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Open Folder</translation>
        </message>
        <message>
            <source>Copy Url</source>
            <translation>Copy Url</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>Invalid</translation>
        </message>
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
        <message>
            <source>Preferences</source>
            <translation>Preferences</translation>
        </message>
        <message>
            <source>General</source>
            <translation>General</translation>
        </message>
        <message>
            <source>Playback</source>
            <translation>Playback</translation>
        </message>
        <message>
            <source>Snapshot</source>
            <translation>Snapshot</translation>
        </message>
        <message>
            <source>Shortcuts</source>
            <translation>Shortcuts</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>Advanced</translation>
        </message>
        <message>
            <source>The advanced settings will only take effect after you restart the program. Do you want to restart now?</source>
            <translation>The advanced settings will only take effect after you restart the program. Do you want to restart now?</translation>
        </message>
        <message>
            <source>Restart Later</source>
            <translation>Restart Later</translation>
        </message>
        <message>
            <source>Restart Now</source>
            <translation>Restart Now</translation>
        </message>
        <message>
            <source>Subtitles</source>
            <translation>Subtitles</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>Play/Pause</translation>
        </message>
        <message>
            <source>Fast Forward</source>
            <translation>Fast Forward</translation>
        </message>
        <message>
            <source>Fast Backward</source>
            <translation>Fast Backward</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Next</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>Previous</translation>
        </message>
        <message>
            <source>Volume Up</source>
            <translation>Volume Up</translation>
        </message>
        <message>
            <source>Volume Down</source>
            <translation>Volume Down</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>Full Screen</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Take Snapshot</translation>
        </message>
        <message>
            <source>Subtitle Overlay</source>
            <translation>Subtitle Overlay</translation>
        </message>
        <message>
            <source>Shortcut conflicts with [%1], please reassign</source>
            <translation>Shortcut conflicts with [%1], please reassign</translation>
        </message>
        <message>
            <source>Shortcut conflict detected</source>
            <translation>Shortcut conflict detected</translation>
        </message>
        <message>
            <source>Launch player automatically at startup</source>
            <translation>Launch player automatically at startup</translation>
        </message>
        <message>
            <source>Resume playback from last position when opening a media</source>
            <translation>Resume playback from last position when opening a media</translation>
        </message>
        <message>
            <source>Auto-hide top and bottom toolbars in Normal window</source>
            <translation>Auto-hide top and bottom toolbars in Normal window</translation>
        </message>
        <message>
            <source>Quit program when window is closed</source>
            <translation>Quit program when window is closed</translation>
        </message>
        <message>
            <source>When quit the program</source>
            <translation>When quitting the program</translation>
        </message>
        <message>
            <source>Clear your Playlist records</source>
            <translation>Clear your Playlist records</translation>
        </message>
        <message>
            <source>Remember the size and the position of the window</source>
            <translation>Remember the size and the position of the window</translation>
        </message>
        <message>
            <source>Display Language</source>
            <translation>Display Language</translation>
        </message>
        <message>
            <source>Set as your default media player</source>
            <translation>Set as your default media player</translation>
        </message>
        <message>
            <source>File Association Settings</source>
            <translation>File Association Settings</translation>
        </message>
        <message>
            <source>Fast Forward Once</source>
            <translation>Fast Forward Once</translation>
        </message>
        <message>
            <source>Fast Backward Once</source>
            <translation>Fast Backward Once</translation>
        </message>
        <message>
            <source>When playing videos</source>
            <translation>When playing videos</translation>
        </message>
        <message>
            <source>Video fits window</source>
            <translation>Video fits window</translation>
        </message>
        <message>
            <source>Window fits video</source>
            <translation>Window fits video</translation>
        </message>
        <message>
            <source>Play in fullscreen automatically</source>
            <translation>Play in fullscreen automatically</translation>
        </message>
        <message>
            <source>Pause playback the video when minimizing the window</source>
            <translation>Pause playback when the window is minimized</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Save Path</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>Change</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>Format</translation>
        </message>
        <message>
            <source>Playback Mode</source>
            <translation>Playback Mode</translation>
        </message>
        <message>
            <source>Stable Mode (Rec.)</source>
            <translation>Stable Mode (Recommended)</translation>
        </message>
        <message>
            <source>Light Mode</source>
            <translation>Light Mode</translation>
        </message>
        <message>
            <source>Enable Hardware Decoding</source>
            <translation>Enable Hardware Decoding</translation>
        </message>
        <message>
            <source>Enabling hardware decoding improves playback and lowers resource usage, but it may cause a blank or distorted screen on some devices. If this occurs, please disable it.</source>
            <translation>Enabling hardware decoding improves playback and lowers resource usage, but it may cause a blank or distorted screen on some devices. If this occurs, please disable it.</translation>
        </message>
        <message>
            <source>Subtitle Engine</source>
            <translation>Subtitle Engine</translation>
        </message>
        <message>
            <source>LibASS (Rec.)</source>
            <translation>LibASS (Recommended)</translation>
        </message>
        <message>
            <source>Note: Advanced settings take effect after program restart.</source>
            <translation>Note: Advanced settings take effect after program restart.</translation>
        </message>
        <message>
            <source>Context Menu</source>
            <translation>Context Menu</translation>
        </message>
        <message>
            <source>Add "%1" to Context Menu</source>
            <translation>Add "%1" to Context Menu</translation>
        </message>
        <message>
            <source>Play with %1</source>
            <translation>Play with %1</translation>
        </message>
        <message>
            <source>Add to %1 Playlist</source>
            <translation>Add to %1 Playlist</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Open File</translation>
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
            <source>Pause</source>
            <translation>Pause</translation>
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
            <source>Playback Settings</source>
            <translation>Playback Settings</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Playlists</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>No file currently playing</translation>
        </message>
        <message>
            <source>Invalid file: %1</source>
            <translation>Invalid file: %1</translation>
        </message>
        <message>
            <source>Unable to open the network URL: %1</source>
            <translation>Unable to open the network URL: %1</translation>
        </message>
        <message>
            <source>The network stream ended early: %1</source>
            <translation>The network stream ended early: %1</translation>
        </message>
        <message>
            <source>There is no picture to take a snapshot of</source>
            <translation>There is no picture to take a snapshot of</translation>
        </message>
        <message>
            <source>Cannot load the subtitle file: %1</source>
            <translation>Cannot load the subtitle file: %1</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>All Media</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>All Files</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, and MP4 network URLs</source>
            <translation>Supports playing M3U8, FLV, and MP4 network URLs</translation>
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
        <message>
            <source>File</source>
            <translation>File</translation>
        </message>
        <message>
            <source>Window</source>
            <translation>Window</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Help</translation>
        </message>
        <message>
            <source>Properties</source>
            <translation>Properties</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>Minimize</translation>
        </message>
        <message>
            <source>Zoom</source>
            <translation>Zoom</translation>
        </message>
        <message>
            <source>Toggle Full Screen</source>
            <translation>Toggle Full Screen</translation>
        </message>
        <message>
            <source>Pin/Unpin</source>
            <translation>Pin/Unpin</translation>
        </message>
        <message>
            <source>Set as Default Player</source>
            <translation>Set as Default Player</translation>
        </message>
        <message>
            <source>Create Desktop Shortcut</source>
            <translation>Create Desktop Shortcut</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 as your default media player?</source>
            <translation>Are you sure you want to set %1 as your default media player?</translation>
        </message>
        <message>
            <source>Don't ask again</source>
            <translation>Don't ask again</translation>
        </message>
        <message>
            <source>Set as Default</source>
            <translation>Set as Default</translation>
        </message>
        <message>
            <source>Default player set successfully</source>
            <translation>Default player set successfully</translation>
        </message>
        <message>
            <source>Failed to set as default player</source>
            <translation>Failed to set as default player</translation>
        </message>
        <message>
            <source>Failed to set as default player: the program is not installed for the desktop</source>
            <translation>Failed to set as default player: the program is not installed for the desktop</translation>
        </message>
        <message>
            <source>Failed to set as default player: the desktop did not accept the change</source>
            <translation>Failed to set as default player: the desktop did not accept the change</translation>
        </message>
        <message>
            <source>Failed to set as default player: the file association settings cannot be saved</source>
            <translation>Failed to set as default player: the file association settings cannot be saved</translation>
        </message>
        <message>
            <source>Settings cannot be saved: the folder is read-only or the disk is full</source>
            <translation>Settings cannot be saved: the folder is read-only or the disk is full</translation>
        </message>
        <message>
            <source>The playlist cannot be saved: the folder is read-only or the disk is full</source>
            <translation>The playlist cannot be saved: the folder is read-only or the disk is full</translation>
        </message>
        <message>
            <source>The settings file was damaged and has been reset; the damaged file is kept beside it</source>
            <translation>The settings file was damaged and has been reset; the damaged file is kept beside it</translation>
        </message>
        <message>
            <source>The playlist file was damaged; what could not be read is kept in a file beside it</source>
            <translation>The playlist file was damaged; what could not be read is kept in a file beside it</translation>
        </message>
        <message>
            <source>This player runs on its own: no private folder could be used to keep to one player</source>
            <translation>This player runs on its own: no private folder could be used to keep to one player</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Unsupported file format</translation>
        </message>
        <message>
            <source>This media tool could not be opened</source>
            <translation>This media tool could not be opened</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>Display</translation>
        </message>
        <message>
            <source>Sound</source>
            <translation>Sound</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Aspect Ratio</translation>
        </message>
        <message>
            <source>Default Ratio</source>
            <translation>Default Ratio</translation>
        </message>
        <message>
            <source>Fit to Window</source>
            <translation>Fit to Window</translation>
        </message>
        <message>
            <source>Rotate Video</source>
            <translation>Rotate Video</translation>
        </message>
        <message>
            <source>Rotate Left</source>
            <translation>Rotate Left</translation>
        </message>
        <message>
            <source>Rotate Right</source>
            <translation>Rotate Right</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Reset</translation>
        </message>
        <message>
            <source>Display Color</source>
            <translation>Display Color</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>Brightness</translation>
        </message>
        <message>
            <source>Contrast</source>
            <translation>Contrast</translation>
        </message>
        <message>
            <source>Hue</source>
            <translation>Hue</translation>
        </message>
        <message>
            <source>Saturation</source>
            <translation>Saturation</translation>
        </message>
        <message>
            <source>Audio Channel</source>
            <translation>Audio Channel</translation>
        </message>
        <message>
            <source>Default Channel</source>
            <translation>Default Channel</translation>
        </message>
        <message>
            <source>Left Channel</source>
            <translation>Left Channel</translation>
        </message>
        <message>
            <source>Right Channel</source>
            <translation>Right Channel</translation>
        </message>
        <message>
            <source>Mixed Channel</source>
            <translation>Mixed Channel</translation>
        </message>
        <message>
            <source>Stereo</source>
            <translation>Stereo</translation>
        </message>
        <message>
            <source>Audio Track</source>
            <translation>Audio Track</translation>
        </message>
        <message>
            <source>None Track</source>
            <translation>None Track</translation>
        </message>
        <message>
            <source>Built-in audio track</source>
            <translation>Built-in audio track</translation>
        </message>
        <message>
            <source>Subtitle Track</source>
            <translation>Subtitle Track</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Load</translation>
        </message>
        <message>
            <source>Subtitle Track Synchronization</source>
            <translation>Subtitle Track Synchronization</translation>
        </message>
        <message>
            <source>None Subtitle</source>
            <translation>No Subtitles</translation>
        </message>
        <message>
            <source>Track %1</source>
            <translation>Track %1</translation>
        </message>
        <message>
            <source>Easily trim media</source>
            <translation>Easily trim media</translation>
        </message>
        <message>
            <source>Convert media formats</source>
            <translation>Convert media formats</translation>
        </message>
        <message>
            <source>Crop videos freely</source>
            <translation>Crop videos freely</translation>
        </message>
        <message>
            <source>Create GIFs quickly</source>
            <translation>Create GIFs quickly</translation>
        </message>
        <message>
            <source>Reduce media size</source>
            <translation>Reduce media size</translation>
        </message>
        <message>
            <source>Remove background noise</source>
            <translation>Remove background noise</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>Size</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Duration</translation>
        </message>
        <message>
            <source>Path</source>
            <translation>Path</translation>
        </message>
        <message>
            <source>Video Information</source>
            <translation>Video Information</translation>
        </message>
        <message>
            <source>Codec</source>
            <translation>Codec</translation>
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
            <source>Display Ratio</source>
            <translation>Display Ratio</translation>
        </message>
        <message>
            <source>Video Resolution</source>
            <translation>Video Resolution</translation>
        </message>
        <message>
            <source>Audio Information</source>
            <translation>Audio Information</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Audio Bitrate</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>Channels</translation>
        </message>
        <message>
            <source>Sample Rate</source>
            <translation>Sample Rate</translation>
        </message>
        <message>
            <source>Snapshot capture not supported! The currently playing file is an audio file</source>
            <translation>Snapshot capture not supported! The currently playing file is an audio file</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>Snapshot saved to:</translation>
        </message>
        <message>
            <source>Snapshot failed</source>
            <translation>Snapshot failed</translation>
        </message>
        <message>
            <source>Switched to left channel</source>
            <translation>Switched to left channel</translation>
        </message>
        <message>
            <source>Switched to right channel</source>
            <translation>Switched to right channel</translation>
        </message>
        <message>
            <source>Switched to mixed channel</source>
            <translation>Switched to mixed channel</translation>
        </message>
        <message>
            <source>Switched to stereo</source>
            <translation>Switched to stereo</translation>
        </message>
        <message>
            <source>Switched to default channel</source>
            <translation>Switched to default channel</translation>
        </message>
        <message>
            <source>Close Subtitle Overlay</source>
            <translation>Close Subtitle Overlay</translation>
        </message>
        <message>
            <source>A-B Loop</source>
            <translation>A-B Loop</translation>
        </message>
        <message>
            <source>Set Point A</source>
            <translation>Set Point A</translation>
        </message>
        <message>
            <source>Set Point B</source>
            <translation>Set Point B</translation>
        </message>
        <message>
            <source>Clear A-B Loop</source>
            <translation>Clear A-B Loop</translation>
        </message>
        <message>
            <source>Open Media Files</source>
            <translation>Open Media Files</translation>
        </message>
        <message>
            <source>Add Media Files to the Playlist</source>
            <translation>Add Media Files to the Playlist</translation>
        </message>
        <message>
            <source>Choose a Folder of Media Files</source>
            <translation>Choose a Folder of Media Files</translation>
        </message>
        <message>
            <source>Subtitle Files</source>
            <translation>Subtitle Files</translation>
        </message>
        <message>
            <source>Load Subtitle File</source>
            <translation>Load Subtitle File</translation>
        </message>
        <message>
            <source>Choose the Snapshot Folder</source>
            <translation>Choose the Snapshot Folder</translation>
        </message>
        <message>
            <source>Open a Media File for the Tool</source>
            <translation>Open a Media File for the Tool</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it. Use Fast Forward and Fast Backward to move.</source>
            <translation>This media states no length, so the bar cannot place it. Use Fast Forward and Fast Backward to move.</translation>
        </message>
    </context>
</TS>
