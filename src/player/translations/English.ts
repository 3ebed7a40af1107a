<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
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
            <source>You&apos;ve gone Incognito</source>
            <translation>You&apos;ve gone Incognito</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won&apos;t be saved by our player.</source>
            <translation>Under the incognito mode, your play history won&apos;t be saved by our player.</translation>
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
    </context>
</TS>
