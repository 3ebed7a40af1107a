<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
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
