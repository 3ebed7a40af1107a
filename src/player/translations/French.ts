<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Tout sélectionner</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Tout désélectionner</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Formats multimédias</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Formats audio</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Rétablir les valeurs par défaut</translation>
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
            <translation>Médias Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Médias Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>Médias MPEG-1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Médias MPEG-4</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>Médias 3GPP</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>Médias CD/DVD</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Autres formats vidéo</translation>
        </message>
        <message>
            <source>The following shortcuts may be in use by another application:</source>
            <translation>Les raccourcis suivants sont peut-être utilisés par une autre application :</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>Vous pouvez modifier les raccourcis pour une utilisation plus pratique. Voulez-vous les modifier maintenant ?</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>Plus tard</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>Modifier maintenant</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>Appuyez sur %1 pour basculer le cache-sous-titres</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>Retirer le cache-sous-titres</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Paramètres</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>Verrouiller le cache-sous-titres</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>Basculer le cache-sous-titres</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>Noir</translation>
        </message>
        <message>
            <source>White</source>
            <translation>Blanc</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>Gris foncé</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>Gris clair</translation>
        </message>
    </context>
</TS>
