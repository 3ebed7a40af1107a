<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
    <context>
        <name>ToolTranslate</name>
        <message>
            <source>Settings</source>
            <translation>Paramètres</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Début</translation>
        </message>
        <message>
            <source>End</source>
            <translation>Fin</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Durée</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>Paramètres avancés</translation>
        </message>
        <message>
            <source>Remove audio track</source>
            <translation>Supprimer la piste audio</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>Nom du fichier</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Dossier d'enregistrement</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>Exporter</translation>
        </message>
        <message>
            <source>The file name cannot be empty</source>
            <translation>Le nom du fichier ne peut pas être vide</translation>
        </message>
        <message>
            <source>The file name is too long</source>
            <translation>Le nom du fichier est trop long</translation>
        </message>
        <message>
            <source>File name cannot contain: %1</source>
            <translation>Le nom du fichier ne peut pas contenir : %1</translation>
        </message>
        <message>
            <source>The output path is read-only. Please choose a different path and try again</source>
            <translation>Le dossier de sortie est en lecture seule. Veuillez choisir un autre dossier et réessayer</translation>
        </message>
        <message>
            <source>Not enough disk space. Please free up some space or choose a different path</source>
            <translation>Espace disque insuffisant. Veuillez libérer de l'espace ou choisir un autre dossier</translation>
        </message>
        <message>
            <source>Something went wrong. Export failed.</source>
            <translation>Une erreur s'est produite. L'exportation a échoué.</translation>
        </message>
        <message>
            <source>The start and the end of the span are the same. Choose a longer span to export.</source>
            <translation>Le début et la fin de la plage sont identiques. Choisissez une plage plus longue à exporter.</translation>
        </message>
        <message>
            <source>This file has no sound to clean.</source>
            <translation>Ce fichier n'a pas de son à nettoyer.</translation>
        </message>
        <message>
            <source>Output size: %1 x %2</source>
            <translation>Taille de sortie : %1 x %2</translation>
        </message>
        <message>
            <source>Exporting, please wait...</source>
            <translation>Exportation en cours, veuillez patienter...</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to cancel?</source>
            <translation>La tâche est toujours en cours. Voulez-vous vraiment l'annuler ?</translation>
        </message>
        <message>
            <source>Cancel Task</source>
            <translation>Annuler la tâche</translation>
        </message>
        <message>
            <source>Continue Task</source>
            <translation>Continuer la tâche</translation>
        </message>
        <message>
            <source>Try Again</source>
            <translation>Réessayer</translation>
        </message>
        <message>
            <source>Export successful!</source>
            <translation>Exportation réussie !</translation>
        </message>
        <message>
            <source>Saved as %1</source>
            <translation>Enregistré sous %1</translation>
        </message>
        <message>
            <source>Show in Folder</source>
            <translation>Afficher dans le dossier</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Ouvrir le fichier</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to stop your current task and quit?</source>
            <translation>La tâche est toujours en cours. Voulez-vous vraiment l'arrêter et quitter ?</translation>
        </message>
        <message>
            <source>Stop &amp; Quit</source>
            <translation>Arrêter et quitter</translation>
        </message>
        <message>
            <source>Do you want to save your current changes?</source>
            <translation>Voulez-vous enregistrer vos modifications ?</translation>
        </message>
        <message>
            <source>Don't Save</source>
            <translation>Ne pas enregistrer</translation>
        </message>
        <message>
            <source>Save &amp; Export</source>
            <translation>Enregistrer et exporter</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Lecture</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>Pause</translation>
        </message>
        <message>
            <source>Fast Backward 5s</source>
            <translation>Reculer de 5 s</translation>
        </message>
        <message>
            <source>Fast Forward 5s</source>
            <translation>Avancer de 5 s</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Volume</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Prendre une capture</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Format de fichier non pris en charge</translation>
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
            <source>Snapshot saved to:</source>
            <translation>Capture enregistrée dans :</translation>
        </message>
        <message>
            <source>Output Format</source>
            <translation>Format de sortie</translation>
        </message>
        <message>
            <source>Video</source>
            <translation>Vidéo</translation>
        </message>
        <message>
            <source>Audio</source>
            <translation>Audio</translation>
        </message>
        <message>
            <source>Video Codec</source>
            <translation>Codec vidéo</translation>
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
            <source>Resolution</source>
            <translation>Résolution</translation>
        </message>
        <message>
            <source>Audio Codec</source>
            <translation>Codec audio</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Débit audio</translation>
        </message>
        <message>
            <source>Original</source>
            <translation>Originale</translation>
        </message>
        <message>
            <source>Custom</source>
            <translation>Personnalisée</translation>
        </message>
        <message>
            <source>Compressor Level</source>
            <translation>Niveau de compression</translation>
        </message>
        <message>
            <source>Low Compression</source>
            <translation>Compression faible</translation>
        </message>
        <message>
            <source>Less file size reduction</source>
            <translation>Réduction plus faible de la taille</translation>
        </message>
        <message>
            <source>Medium Compression</source>
            <translation>Compression moyenne</translation>
        </message>
        <message>
            <source>Medium file size reduction</source>
            <translation>Réduction moyenne de la taille</translation>
        </message>
        <message>
            <source>High Compression</source>
            <translation>Compression élevée</translation>
        </message>
        <message>
            <source>Highest file size reduction</source>
            <translation>Réduction maximale de la taille</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original. Try a higher compression level.</source>
            <translation>Le nouveau fichier n'est pas plus petit que l'original. Essayez un niveau de compression plus élevé.</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original.</source>
            <translation>Le nouveau fichier n'est pas plus petit que l'original.</translation>
        </message>
        <message>
            <source>Denoising Mode</source>
            <translation>Mode de réduction du bruit</translation>
        </message>
        <message>
            <source>Balanced</source>
            <translation>Équilibré</translation>
        </message>
        <message>
            <source>Balances noise reduction and fidelity</source>
            <translation>Équilibre réduction du bruit et fidélité</translation>
        </message>
        <message>
            <source>Vocals</source>
            <translation>Voix</translation>
        </message>
        <message>
            <source>Preserves vocal clarity</source>
            <translation>Préserve la clarté des voix</translation>
        </message>
        <message>
            <source>High Fidelity</source>
            <translation>Haute fidélité</translation>
        </message>
        <message>
            <source>Samples noise for premium reduction</source>
            <translation>Échantillonne le bruit pour une réduction optimale</translation>
        </message>
        <message>
            <source>Remove Video Grain</source>
            <translation>Supprimer le grain vidéo</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Format d'image</translation>
        </message>
        <message>
            <source>Original (Rotated)</source>
            <translation>Original (pivoté)</translation>
        </message>
        <message>
            <source>X</source>
            <translation>X</translation>
        </message>
        <message>
            <source>Y</source>
            <translation>Y</translation>
        </message>
        <message>
            <source>Width</source>
            <translation>Largeur</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>Hauteur</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Réinitialiser</translation>
        </message>
        <message>
            <source>Rotate</source>
            <translation>Pivoter</translation>
        </message>
        <message>
            <source>Crop Settings</source>
            <translation>Paramètres de recadrage</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Ordre de lecture</translation>
        </message>
        <message>
            <source>270P (Small)</source>
            <translation>270P (petit)</translation>
        </message>
        <message>
            <source>480P (Medium)</source>
            <translation>480P (moyen)</translation>
        </message>
        <message>
            <source>720P (Large)</source>
            <translation>720P (grand)</translation>
        </message>
        <message>
            <source>10 FPS (Space-saving)</source>
            <translation>10 IPS (économie d'espace)</translation>
        </message>
        <message>
            <source>15 FPS (Standard)</source>
            <translation>15 IPS (standard)</translation>
        </message>
        <message>
            <source>24 FPS (Ultra-smooth)</source>
            <translation>24 IPS (très fluide)</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>Avant</translation>
        </message>
        <message>
            <source>Reverse</source>
            <translation>Arrière</translation>
        </message>
        <message>
            <source>Large GIF File Size</source>
            <translation>Fichier GIF volumineux</translation>
        </message>
        <message>
            <source>Your GIF is quite long and may result in a large file size. Some email clients and social media platforms may not support uploading or sharing large GIFs.</source>
            <translation>Votre GIF est assez long et risque de produire un fichier volumineux. Certains clients de messagerie et réseaux sociaux ne permettent pas d'envoyer ou de partager des GIF volumineux.</translation>
        </message>
        <message>
            <source>Adjust Settings</source>
            <translation>Modifier les paramètres</translation>
        </message>
        <message>
            <source>Continue Anyway</source>
            <translation>Continuer quand même</translation>
        </message>
        <message>
            <source>Open a Media File</source>
            <translation>Ouvrir un fichier multimédia</translation>
        </message>
        <message>
            <source>Choose the Save Folder</source>
            <translation>Choisir le dossier d'enregistrement</translation>
        </message>
        <message>
            <source>The width and the height must be even numbers. Enter an even size, such as %1 x %2.</source>
            <translation>La largeur et la hauteur doivent être des nombres pairs. Saisissez une taille paire, par exemple %1 x %2.</translation>
            <source>audio track %1</source>
            <translation>piste audio %1</translation>
        </message>
        <message>
            <source>subtitle track %1</source>
            <translation>piste de sous-titres %1</translation>
        </message>
        <message>
            <source>attachment %1</source>
            <translation>pièce jointe %1</translation>
        </message>
        <message>
            <source>The chosen format cannot keep interlaced pictures: the picture was deinterlaced.</source>
            <translation>Le format choisi ne peut pas conserver les images entrelacées : l'image a été désentrelacée.</translation>
        </message>
        <message>
            <source>Some tracks cannot be kept</source>
            <translation>Certaines pistes ne peuvent pas être conservées</translation>
        </message>
        <message>
            <source>The chosen format cannot hold %1 of this file. The new file will be without them.</source>
            <translation>Le format choisi ne peut pas contenir %1 de ce fichier. Le nouveau fichier ne les contiendra pas.</translation>
        </message>
        <message>
            <source>This file holds sound only and has no picture to work on. Choose a video file.</source>
            <translation>Ce fichier ne contient que du son et aucune image à traiter. Choisissez un fichier vidéo.</translation>
        </message>
        <message>
            <source>The source file is no longer there. Export failed.</source>
            <translation>Le fichier source n'existe plus. L'exportation a échoué.</translation>
        </message>
        <message>
            <source>There is not enough space left on the disk. Export failed.</source>
            <translation>Il n'y a plus assez d'espace sur le disque. L'exportation a échoué.</translation>
        </message>
        <message>
            <source>The source file became unreadable during the export. Export failed.</source>
            <translation>Le fichier source est devenu illisible pendant l'exportation. L'exportation a échoué.</translation>
        </message>
        <message>
            <source>The output folder does not exist. Please choose a different path and try again</source>
            <translation>Le dossier de sortie n'existe pas. Veuillez choisir un autre chemin et réessayer</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it.</source>
            <translation>Ce média n'indique pas sa durée : la barre ne peut pas s'y positionner.</translation>
        </message>
        <message>
            <source>This file states no length (a video stream without a container, or a live stream), so no span can be chosen or cut from it. Convert it to a format such as MP4 with the Media Converter first, then use the converted file here.</source>
            <translation>Ce fichier n'indique pas sa durée (un flux vidéo sans conteneur, ou un flux en direct) : aucun segment ne peut y être choisi ni découpé. Convertissez-le d'abord dans un format tel que MP4 avec le Convertisseur de médias, puis utilisez ici le fichier converti.</translation>
        </message>
        <message>
            <source>Processed: %1</source>
            <translation>Traité : %1</translation>
        </message>
    </context>
</TS>
