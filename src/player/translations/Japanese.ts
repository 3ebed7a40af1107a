<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>すべて選択</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>すべて選択解除</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>メディア形式</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>オーディオ形式</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>デフォルトに戻す</translation>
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
            <translation>その他のビデオ形式</translation>
        </message>
        <message>
            <source>The following shortcuts may be in use by another application:</source>
            <translation>次のショートカットは他のアプリケーションで使用されている可能性があります：</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>より使いやすいようにショートカットを変更できます。今すぐ変更しますか？</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>後で</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>今すぐ変更</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>%1 を押して字幕カバーを切り替えます</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>字幕カバーを削除</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>設定</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>字幕カバーをロック</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>字幕カバーを切り替え</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>黒</translation>
        </message>
        <message>
            <source>White</source>
            <translation>白</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>ダークグレー</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>ライトグレー</translation>
        </message>
    </context>
</TS>
