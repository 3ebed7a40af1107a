<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>CoreTranslate</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>CLUF</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Politique de confidentialité</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Checking for updates, please wait...</source>
        <translation>Recherche de mises à jour, veuillez patienter...</translation>
    </message>
    <message>
        <source>You&apos;re now running the latest version!</source>
        <translation>Vous utilisez déjà la dernière version !</translation>
    </message>
    <message>
        <source>Network error, check your network connection</source>
        <translation>Erreur réseau, vérifiez votre connexion</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Cancel &amp; Exit</source>
        <translation>Annuler et quitter</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Code d&apos;erreur</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Commentaires</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Please detailed your question here, or you can share your suggestion or advices to us</source>
        <translation>Décrivez votre question en détail ici, ou partagez vos suggestions avec nous</translation>
    </message>
    <message>
        <source>Contact Info</source>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <source>Mobile number/email/QQ</source>
        <translation>Numéro de mobile/e-mail/QQ</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Official QQ Group</source>
        <translation>Groupe QQ officiel</translation>
    </message>
    <message>
        <source>Support Center</source>
        <translation>Centre d&apos;assistance</translation>
    </message>
    <message>
        <source>The field cannot be empty</source>
        <translation>Ce champ ne peut pas être vide</translation>
    </message>
    <message>
        <source>Server error, retry later</source>
        <translation>Erreur du serveur, réessayez plus tard</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully!</source>
        <translation>Vos commentaires ont bien été envoyés !</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
