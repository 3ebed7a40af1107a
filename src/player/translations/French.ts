<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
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
            <source>You&apos;ve gone Incognito</source>
            <translation>Vous êtes en navigation privée</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won&apos;t be saved by our player.</source>
            <translation>En mode navigation privée, le lecteur n&apos;enregistre pas votre historique de lecture.</translation>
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
            <translation>Copier l&apos;URL</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>Invalide</translation>
        </message>
    </context>
</TS>
