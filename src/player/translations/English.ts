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
    </context>
</TS>
