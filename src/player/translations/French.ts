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
        <message>
            <source>Collapse Playlist</source>
            <translation>Réduire la playlist</translation>
        </message>
        <message>
            <source>Add File</source>
            <translation>Ajouter un fichier</translation>
        </message>
        <message>
            <source>Add Folder</source>
            <translation>Ajouter un dossier</translation>
        </message>
        <message>
            <source>Add URL</source>
            <translation>Ajouter une URL</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Ordre de lecture</translation>
        </message>
        <message>
            <source>Play One</source>
            <translation>Lire un seul</translation>
        </message>
        <message>
            <source>Loop One</source>
            <translation>Répéter un seul</translation>
        </message>
        <message>
            <source>Play List</source>
            <translation>Lire la liste</translation>
        </message>
        <message>
            <source>Loop All</source>
            <translation>Tout répéter</translation>
        </message>
        <message>
            <source>Random</source>
            <translation>Aléatoire</translation>
        </message>
        <message>
            <source>List View</source>
            <translation>Vue liste</translation>
        </message>
        <message>
            <source>Grid View</source>
            <translation>Vue grille</translation>
        </message>
        <message>
            <source>Incognito Mode</source>
            <translation>Mode navigation privée</translation>
        </message>
        <message>
            <source>Clear Playlist</source>
            <translation>Vider la playlist</translation>
        </message>
        <message>
            <source>The playlist is currently empty</source>
            <translation>La playlist est vide</translation>
        </message>
        <message>
            <source>You've gone Incognito</source>
            <translation>Vous êtes en navigation privée</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won't be saved by our player.</source>
            <translation>En mode navigation privée, le lecteur n'enregistre pas votre historique de lecture.</translation>
        </message>
        <message>
            <source>Turn off Incognito</source>
            <translation>Quitter la navigation privée</translation>
        </message>
        <message>
            <source>Are you sure you want to clear the playlist?</source>
            <translation>Voulez-vous vraiment vider la playlist ?</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Lire</translation>
        </message>
        <message>
            <source>Remove Selected</source>
            <translation>Supprimer la sélection</translation>
        </message>
        <message>
            <source>Clear Invalid Media</source>
            <translation>Supprimer les médias invalides</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Outils multimédias</translation>
        </message>
        <message>
            <source>Media Trimmer</source>
            <translation>Découpeur de médias</translation>
        </message>
        <message>
            <source>Media Converter</source>
            <translation>Convertisseur de médias</translation>
        </message>
        <message>
            <source>Video Cropper</source>
            <translation>Recadrage vidéo</translation>
        </message>
        <message>
            <source>GIF Maker</source>
            <translation>Créateur de GIF</translation>
        </message>
        <message>
            <source>Media Compressor</source>
            <translation>Compresseur de médias</translation>
        </message>
        <message>
            <source>Noise Remover</source>
            <translation>Suppression du bruit</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Ouvrir le dossier</translation>
        </message>
        <message>
            <source>Copy Url</source>
            <translation>Copier l'URL</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>Invalide</translation>
        </message>
        <message>
            <source>Exit Full Screen</source>
            <translation>Quitter le plein écran</translation>
        </message>
        <message>
            <source>Pin Window on Top</source>
            <translation>Épingler la fenêtre au premier plan</translation>
        </message>
        <message>
            <source>Unpin Window</source>
            <translation>Détacher la fenêtre</translation>
        </message>
        <message>
            <source>On Top</source>
            <translation>Au premier plan</translation>
        </message>
        <message>
            <source>Not on Top</source>
            <translation>Pas au premier plan</translation>
        </message>
        <message>
            <source>Show Program</source>
            <translation>Afficher le programme</translation>
        </message>
        <message>
            <source>Exit Program</source>
            <translation>Quitter le programme</translation>
        </message>
    </context>
</TS>
