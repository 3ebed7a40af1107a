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
        <message>
            <source>Preferences</source>
            <translation>Préférences</translation>
        </message>
        <message>
            <source>General</source>
            <translation>Général</translation>
        </message>
        <message>
            <source>Playback</source>
            <translation>Lecture</translation>
        </message>
        <message>
            <source>Snapshot</source>
            <translation>Capture d'écran</translation>
        </message>
        <message>
            <source>Shortcuts</source>
            <translation>Raccourcis</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>Avancé</translation>
        </message>
        <message>
            <source>The advanced settings will only take effect after you restart the program. Do you want to restart now?</source>
            <translation>Les paramètres avancés ne prendront effet qu'après le redémarrage du programme. Voulez-vous redémarrer maintenant ?</translation>
        </message>
        <message>
            <source>Restart Later</source>
            <translation>Redémarrer plus tard</translation>
        </message>
        <message>
            <source>Restart Now</source>
            <translation>Redémarrer maintenant</translation>
        </message>
        <message>
            <source>Subtitles</source>
            <translation>Sous-titres</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>Lecture/Pause</translation>
        </message>
        <message>
            <source>Fast Forward</source>
            <translation>Avance rapide</translation>
        </message>
        <message>
            <source>Fast Backward</source>
            <translation>Retour rapide</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Suivant</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>Précédent</translation>
        </message>
        <message>
            <source>Volume Up</source>
            <translation>Augmenter le volume</translation>
        </message>
        <message>
            <source>Volume Down</source>
            <translation>Baisser le volume</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>Plein écran</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Prendre une capture</translation>
        </message>
        <message>
            <source>Subtitle Overlay</source>
            <translation>Masque de sous-titres</translation>
        </message>
        <message>
            <source>Shortcut conflicts with [%1], please reassign</source>
            <translation>Le raccourci entre en conflit avec [%1], veuillez le réattribuer</translation>
        </message>
        <message>
            <source>Shortcut conflict detected</source>
            <translation>Conflit de raccourci détecté</translation>
        </message>
        <message>
            <source>Launch player automatically at startup</source>
            <translation>Lancer le lecteur automatiquement au démarrage</translation>
        </message>
        <message>
            <source>Resume playback from last position when opening a media</source>
            <translation>Reprendre la lecture à la dernière position à l'ouverture d'un média</translation>
        </message>
        <message>
            <source>Auto-hide top and bottom toolbars in Normal window</source>
            <translation>Masquer automatiquement les barres du haut et du bas en fenêtre normale</translation>
        </message>
        <message>
            <source>Quit program when window is closed</source>
            <translation>Quitter le programme à la fermeture de la fenêtre</translation>
        </message>
        <message>
            <source>When quit the program</source>
            <translation>À la fermeture du programme</translation>
        </message>
        <message>
            <source>Clear your Playlist records</source>
            <translation>Effacer la liste de lecture</translation>
        </message>
        <message>
            <source>Remember the size and the position of the window</source>
            <translation>Mémoriser la taille et la position de la fenêtre</translation>
        </message>
        <message>
            <source>Display Language</source>
            <translation>Langue d'affichage</translation>
        </message>
        <message>
            <source>Set as your default media player</source>
            <translation>Définir comme lecteur multimédia par défaut</translation>
        </message>
        <message>
            <source>File Association Settings</source>
            <translation>Associations de fichiers</translation>
        </message>
        <message>
            <source>Fast Forward Once</source>
            <translation>Avance rapide d'un pas</translation>
        </message>
        <message>
            <source>Fast Backward Once</source>
            <translation>Retour rapide d'un pas</translation>
        </message>
        <message>
            <source>When playing videos</source>
            <translation>Lors de la lecture de vidéos</translation>
        </message>
        <message>
            <source>Video fits window</source>
            <translation>La vidéo s'adapte à la fenêtre</translation>
        </message>
        <message>
            <source>Window fits video</source>
            <translation>La fenêtre s'adapte à la vidéo</translation>
        </message>
        <message>
            <source>Play in fullscreen automatically</source>
            <translation>Lire automatiquement en plein écran</translation>
        </message>
        <message>
            <source>Pause playback the video when minimizing the window</source>
            <translation>Mettre la lecture en pause lors de la réduction de la fenêtre</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Dossier d'enregistrement</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>Modifier</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>Format</translation>
        </message>
        <message>
            <source>Playback Mode</source>
            <translation>Mode de lecture</translation>
        </message>
        <message>
            <source>Stable Mode (Rec.)</source>
            <translation>Mode stable (rec.)</translation>
        </message>
        <message>
            <source>Light Mode</source>
            <translation>Mode léger</translation>
        </message>
        <message>
            <source>Enable Hardware Decoding</source>
            <translation>Activer le décodage matériel</translation>
        </message>
        <message>
            <source>Enabling hardware decoding improves playback and lowers resource usage, but it may cause a blank or distorted screen on some devices. If this occurs, please disable it.</source>
            <translation>Le décodage matériel améliore la lecture et réduit l'utilisation des ressources, mais peut provoquer un écran vide ou déformé sur certains appareils. Dans ce cas, désactivez-le.</translation>
        </message>
        <message>
            <source>Subtitle Engine</source>
            <translation>Moteur de sous-titres</translation>
        </message>
        <message>
            <source>LibASS (Rec.)</source>
            <translation>LibASS (rec.)</translation>
        </message>
        <message>
            <source>Note: Advanced settings take effect after program restart.</source>
            <translation>Remarque : les paramètres avancés prennent effet après le redémarrage du programme.</translation>
        </message>
        <message>
            <source>Context Menu</source>
            <translation>Menu contextuel</translation>
        </message>
        <message>
            <source>Add "%1" to Context Menu</source>
            <translation>Ajouter « %1 » au menu contextuel</translation>
        </message>
        <message>
            <source>Play with %1</source>
            <translation>Lire avec %1</translation>
        </message>
        <message>
            <source>Add to %1 Playlist</source>
            <translation>Ajouter à la liste de lecture de %1</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Ouvrir un fichier</translation>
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
            <source>Pause</source>
            <translation>Pause</translation>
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
            <source>Playback Settings</source>
            <translation>Paramètres de lecture</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Listes de lecture</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>Aucun fichier en cours de lecture</translation>
        </message>
        <message>
            <source>Invalid file: %1</source>
            <translation>Fichier non valide : %1</translation>
        </message>
        <message>
            <source>Unable to open the network URL: %1</source>
            <translation>Impossible d'ouvrir l'URL réseau : %1</translation>
        </message>
        <message>
            <source>The network stream ended early: %1</source>
            <translation>Le flux réseau s’est arrêté prématurément : %1</translation>
        </message>
        <message>
            <source>There is no picture to take a snapshot of</source>
            <translation>Il n’y a aucune image à capturer</translation>
        </message>
        <message>
            <source>Cannot load the subtitle file: %1</source>
            <translation>Impossible de charger le fichier de sous-titres : %1</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Tous les médias</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Tous les fichiers</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, and MP4 network URLs</source>
            <translation>Prend en charge la lecture des URL réseau M3U8, FLV et MP4</translation>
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
        <message>
            <source>File</source>
            <translation>Fichier</translation>
        </message>
        <message>
            <source>Window</source>
            <translation>Fenêtre</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Aide</translation>
        </message>
        <message>
            <source>Properties</source>
            <translation>Propriétés</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>Réduire</translation>
        </message>
        <message>
            <source>Zoom</source>
            <translation>Agrandir</translation>
        </message>
        <message>
            <source>Toggle Full Screen</source>
            <translation>Basculer en plein écran</translation>
        </message>
        <message>
            <source>Pin/Unpin</source>
            <translation>Épingler/Désépingler</translation>
        </message>
        <message>
            <source>Set as Default Player</source>
            <translation>Définir comme lecteur par défaut</translation>
        </message>
        <message>
            <source>Create Desktop Shortcut</source>
            <translation>Créer un raccourci sur le bureau</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 as your default media player?</source>
            <translation>Voulez-vous vraiment définir %1 comme lecteur multimédia par défaut ?</translation>
        </message>
        <message>
            <source>Don't ask again</source>
            <translation>Ne plus demander</translation>
        </message>
        <message>
            <source>Set as Default</source>
            <translation>Définir par défaut</translation>
        </message>
        <message>
            <source>Default player set successfully</source>
            <translation>Lecteur par défaut défini avec succès</translation>
        </message>
        <message>
            <source>Failed to set as default player</source>
            <translation>Impossible de définir comme lecteur par défaut</translation>
        </message>
        <message>
            <source>Failed to set as default player: the program is not installed for the desktop</source>
            <translation>Impossible de définir comme lecteur par défaut : le programme n'est pas installé pour le bureau</translation>
        </message>
        <message>
            <source>Failed to set as default player: the desktop did not accept the change</source>
            <translation>Impossible de définir comme lecteur par défaut : le bureau n'a pas accepté la modification</translation>
        </message>
        <message>
            <source>Failed to set as default player: the file association settings cannot be saved</source>
            <translation>Impossible de définir comme lecteur par défaut : les paramètres d'association de fichiers ne peuvent pas être enregistrés</translation>
        </message>
        <message>
            <source>Settings cannot be saved: the folder is read-only or the disk is full</source>
            <translation>Impossible d'enregistrer les paramètres : le dossier est en lecture seule ou le disque est plein</translation>
        </message>
        <message>
            <source>The playlist cannot be saved: the folder is read-only or the disk is full</source>
            <translation>Impossible d'enregistrer la playlist : le dossier est en lecture seule ou le disque est plein</translation>
        </message>
        <message>
            <source>The settings file was damaged and has been reset; the damaged file is kept beside it</source>
            <translation>Le fichier des paramètres était endommagé et a été réinitialisé ; le fichier endommagé est conservé à côté</translation>
        </message>
        <message>
            <source>The playlist file was damaged; what could not be read is kept in a file beside it</source>
            <translation>Le fichier de la playlist était endommagé ; ce qui n'a pas pu être lu est conservé dans un fichier à côté</translation>
        </message>
        <message>
            <source>This player runs on its own: no private folder could be used to keep to one player</source>
            <translation>Ce lecteur s'exécute seul : aucun dossier privé n'a pu servir à garder un seul lecteur</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Format de fichier non pris en charge</translation>
        </message>
        <message>
            <source>This media tool could not be opened</source>
            <translation>Impossible d’ouvrir cet outil multimédia</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>Affichage</translation>
        </message>
        <message>
            <source>Sound</source>
            <translation>Son</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Format d'image</translation>
        </message>
        <message>
            <source>Default Ratio</source>
            <translation>Par défaut</translation>
        </message>
        <message>
            <source>Fit to Window</source>
            <translation>Adapter à la fenêtre</translation>
        </message>
        <message>
            <source>Rotate Video</source>
            <translation>Faire pivoter la vidéo</translation>
        </message>
        <message>
            <source>Rotate Left</source>
            <translation>Pivoter à gauche</translation>
        </message>
        <message>
            <source>Rotate Right</source>
            <translation>Pivoter à droite</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Réinitialiser</translation>
        </message>
        <message>
            <source>Display Color</source>
            <translation>Couleurs d'affichage</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>Luminosité</translation>
        </message>
        <message>
            <source>Contrast</source>
            <translation>Contraste</translation>
        </message>
        <message>
            <source>Hue</source>
            <translation>Teinte</translation>
        </message>
        <message>
            <source>Saturation</source>
            <translation>Saturation</translation>
        </message>
        <message>
            <source>Audio Channel</source>
            <translation>Canal audio</translation>
        </message>
        <message>
            <source>Default Channel</source>
            <translation>Canal par défaut</translation>
        </message>
        <message>
            <source>Left Channel</source>
            <translation>Canal gauche</translation>
        </message>
        <message>
            <source>Right Channel</source>
            <translation>Canal droit</translation>
        </message>
        <message>
            <source>Mixed Channel</source>
            <translation>Canal mixte</translation>
        </message>
        <message>
            <source>Stereo</source>
            <translation>Stéréo</translation>
        </message>
        <message>
            <source>Audio Track</source>
            <translation>Piste audio</translation>
        </message>
        <message>
            <source>None Track</source>
            <translation>Aucune piste</translation>
        </message>
        <message>
            <source>Built-in audio track</source>
            <translation>Piste audio intégrée</translation>
        </message>
        <message>
            <source>Subtitle Track</source>
            <translation>Piste de sous-titres</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Charger</translation>
        </message>
        <message>
            <source>Subtitle Track Synchronization</source>
            <translation>Synchronisation des sous-titres</translation>
        </message>
        <message>
            <source>None Subtitle</source>
            <translation>Aucun sous-titre</translation>
        </message>
        <message>
            <source>Track %1</source>
            <translation>Piste %1</translation>
        </message>
        <message>
            <source>Easily trim media</source>
            <translation>Couper facilement vos médias</translation>
        </message>
        <message>
            <source>Convert media formats</source>
            <translation>Convertir les formats de médias</translation>
        </message>
        <message>
            <source>Crop videos freely</source>
            <translation>Recadrer librement les vidéos</translation>
        </message>
        <message>
            <source>Create GIFs quickly</source>
            <translation>Créer des GIF rapidement</translation>
        </message>
        <message>
            <source>Reduce media size</source>
            <translation>Réduire la taille des médias</translation>
        </message>
        <message>
            <source>Remove background noise</source>
            <translation>Supprimer le bruit de fond</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nom</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Type</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>Taille</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Durée</translation>
        </message>
        <message>
            <source>Path</source>
            <translation>Chemin</translation>
        </message>
        <message>
            <source>Video Information</source>
            <translation>Informations vidéo</translation>
        </message>
        <message>
            <source>Codec</source>
            <translation>Codec</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>Débit vidéo</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>Fréquence d'images</translation>
        </message>
        <message>
            <source>Display Ratio</source>
            <translation>Rapport d'affichage</translation>
        </message>
        <message>
            <source>Video Resolution</source>
            <translation>Résolution vidéo</translation>
        </message>
        <message>
            <source>Audio Information</source>
            <translation>Informations audio</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Débit audio</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>Canaux</translation>
        </message>
        <message>
            <source>Sample Rate</source>
            <translation>Fréquence d'échantillonnage</translation>
        </message>
        <message>
            <source>Snapshot capture not supported! The currently playing file is an audio file</source>
            <translation>Capture d'instantané impossible ! Le fichier en cours de lecture est un fichier audio</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>Instantané enregistré dans :</translation>
        </message>
        <message>
            <source>Snapshot failed</source>
            <translation>Échec de l'instantané</translation>
        </message>
        <message>
            <source>Switched to left channel</source>
            <translation>Passage au canal gauche</translation>
        </message>
        <message>
            <source>Switched to right channel</source>
            <translation>Passage au canal droit</translation>
        </message>
        <message>
            <source>Switched to mixed channel</source>
            <translation>Passage au canal mixte</translation>
        </message>
        <message>
            <source>Switched to stereo</source>
            <translation>Passage en stéréo</translation>
        </message>
        <message>
            <source>Switched to default channel</source>
            <translation>Passage au canal par défaut</translation>
        </message>
        <message>
            <source>Close Subtitle Overlay</source>
            <translation>Fermer le cache des sous-titres</translation>
        </message>
        <message>
            <source>A-B Loop</source>
            <translation>Boucle A-B</translation>
        </message>
        <message>
            <source>Set Point A</source>
            <translation>Définir le point A</translation>
        </message>
        <message>
            <source>Set Point B</source>
            <translation>Définir le point B</translation>
        </message>
        <message>
            <source>Clear A-B Loop</source>
            <translation>Effacer la boucle A-B</translation>
        </message>
        <message>
            <source>Open Media Files</source>
            <translation>Ouvrir des fichiers multimédias</translation>
        </message>
        <message>
            <source>Add Media Files to the Playlist</source>
            <translation>Ajouter des fichiers multimédias à la playlist</translation>
        </message>
        <message>
            <source>Choose a Folder of Media Files</source>
            <translation>Choisir un dossier de fichiers multimédias</translation>
        </message>
        <message>
            <source>Subtitle Files</source>
            <translation>Fichiers de sous-titres</translation>
        </message>
        <message>
            <source>Load Subtitle File</source>
            <translation>Charger un fichier de sous-titres</translation>
        </message>
        <message>
            <source>Choose the Snapshot Folder</source>
            <translation>Choisir le dossier des captures</translation>
        </message>
        <message>
            <source>Open a Media File for the Tool</source>
            <translation>Ouvrir un fichier multimédia pour l'outil</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it. Use Fast Forward and Fast Backward to move.</source>
            <translation>Ce média n'indique pas sa durée : la barre ne peut pas s'y positionner. Utilisez Avance rapide et Retour rapide pour vous déplacer.</translation>
        </message>
    </context>
</TS>
