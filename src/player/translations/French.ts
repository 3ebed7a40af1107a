<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
        <message>
            <source>Open File</source>
            <translation>Ouvrir un fichier</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Ouvrir un dossier</translation>
        </message>
        <message>
            <source>Open URL</source>
            <translation>Ouvrir une URL</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Arrêter</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>Précédent</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Suivant</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Lire</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>Pause</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>Lecture/Pause</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Volume</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>Vitesse</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normal</translation>
        </message>
        <message>
            <source>Miniplayer</source>
            <translation>Mini-lecteur</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>Plein écran</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>Paramètres de lecture</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Outils multimédias</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Listes de lecture</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Prendre une capture</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>Aucun fichier en cours de lecture</translation>
        </message>
        <message>
            <source>Invalid file</source>
            <translation>Fichier non valide</translation>
        </message>
        <message>
            <source>Unable to open the network URL</source>
            <translation>Impossible d'ouvrir l'URL réseau</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Tous les médias</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Médias Windows</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Médias Real</translation>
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
            <translation>Médias MPEG1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Médias MPEG4</translation>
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
            <source>Audio Formats</source>
            <translation>Formats audio</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Tous les fichiers</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, MP4, and WebP network URLs</source>
            <translation>Prend en charge la lecture des URL réseau M3U8, FLV, MP4 et WebP</translation>
        </message>
        <message>
            <source>Please enter a network URL</source>
            <translation>Veuillez saisir une URL réseau</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Ouvrir</translation>
        </message>
        <message>
            <source>The input field cannot be empty</source>
            <translation>Le champ de saisie ne peut pas être vide</translation>
        </message>
        <message>
            <source>Invalid network URL</source>
            <translation>URL réseau non valide</translation>
        </message>
    <!-- main window -->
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
