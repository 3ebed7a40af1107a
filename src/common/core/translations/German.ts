<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CoreTranslate</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>Lizenzvertrag</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Datenschutzerklärung</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Checking for updates, please wait...</source>
        <translation>Suche nach Updates, bitte warten...</translation>
    </message>
    <message>
        <source>You&apos;re now running the latest version!</source>
        <translation>Sie verwenden bereits die neueste Version!</translation>
    </message>
    <message>
        <source>Network error, check your network connection</source>
        <translation>Netzwerkfehler, bitte prüfen Sie Ihre Netzwerkverbindung</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Cancel &amp; Exit</source>
        <translation>Abbrechen und beenden</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Fehlercode</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Please detailed your question here, or you can share your suggestion or advices to us</source>
        <translation>Beschreiben Sie hier Ihre Frage ausführlich oder teilen Sie uns Ihre Vorschläge mit</translation>
    </message>
    <message>
        <source>Contact Info</source>
        <translation>Kontaktdaten</translation>
    </message>
    <message>
        <source>Mobile number/email/QQ</source>
        <translation>Handynummer/E-Mail/QQ</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Official QQ Group</source>
        <translation>Offizielle QQ-Gruppe</translation>
    </message>
    <message>
        <source>Support Center</source>
        <translation>Support-Center</translation>
    </message>
    <message>
        <source>The field cannot be empty</source>
        <translation>Das Feld darf nicht leer sein</translation>
    </message>
    <message>
        <source>Server error, retry later</source>
        <translation>Serverfehler, bitte später erneut versuchen</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully!</source>
        <translation>Ihr Feedback wurde erfolgreich gesendet!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
