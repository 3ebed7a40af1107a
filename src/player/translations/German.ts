<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Alle auswählen</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Auswahl aufheben</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Medienformate</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Audioformate</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Auf Standard zurücksetzen</translation>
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
            <translation>Flash-Medien</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Apple-Medien</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>MPEG-1/2-Medien</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>MPEG-4-Medien</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>3GPP-Medien</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>CD/DVD-Medien</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Andere Videoformate</translation>
        </message>
        <message>
            <source>The following shortcuts may be in use by another application:</source>
            <translation>Die folgenden Tastenkürzel werden möglicherweise von einer anderen Anwendung verwendet:</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>Sie können die Tastenkürzel für eine bequemere Nutzung ändern. Möchten Sie sie jetzt ändern?</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>Später</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>Jetzt ändern</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>Drücken Sie %1, um die Untertitelabdeckung umzuschalten</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>Untertitelabdeckung entfernen</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>Untertitelabdeckung sperren</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>Untertitelabdeckung umschalten</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>Schwarz</translation>
        </message>
        <message>
            <source>White</source>
            <translation>Weiß</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>Dunkelgrau</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>Hellgrau</translation>
        </message>
    </context>
</TS>
