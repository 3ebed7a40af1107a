<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>CoreTranslate</name>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>Contratto di licenza</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Informativa sulla privacy</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sito web</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistenza</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Controlla aggiornamenti</translation>
    </message>
    <message>
        <source>Checking for updates, please wait...</source>
        <translation>Ricerca di aggiornamenti in corso, attendere...</translation>
    </message>
    <message>
        <source>You&apos;re now running the latest version!</source>
        <translation>Stai già usando la versione più recente!</translation>
    </message>
    <message>
        <source>Network error, check your network connection</source>
        <translation>Errore di rete, controlla la connessione</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Più tardi</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Cancel &amp; Exit</source>
        <translation>Annulla ed esci</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Codice di errore</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Please detailed your question here, or you can share your suggestion or advices to us</source>
        <translation>Descrivi qui la tua domanda in dettaglio, oppure condividi con noi i tuoi suggerimenti</translation>
    </message>
    <message>
        <source>Contact Info</source>
        <translation>Recapito</translation>
    </message>
    <message>
        <source>Mobile number/email/QQ</source>
        <translation>Cellulare/e-mail/QQ</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Official QQ Group</source>
        <translation>Gruppo QQ ufficiale</translation>
    </message>
    <message>
        <source>Support Center</source>
        <translation>Centro assistenza</translation>
    </message>
    <message>
        <source>The field cannot be empty</source>
        <translation>Il campo non può essere vuoto</translation>
    </message>
    <message>
        <source>Server error, retry later</source>
        <translation>Errore del server, riprova più tardi</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully!</source>
        <translation>Il tuo feedback è stato inviato correttamente!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
