<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
<context>
    <name>CoreTranslate</name>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Wersja</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>Umowa licencyjna</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Polityka prywatności</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Strona internetowa</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Pomoc techniczna</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Sprawdź aktualizacje</translation>
    </message>
    <message>
        <source>Checking for updates, please wait...</source>
        <translation>Sprawdzanie aktualizacji, proszę czekać...</translation>
    </message>
    <message>
        <source>You&apos;re now running the latest version!</source>
        <translation>Używasz najnowszej wersji!</translation>
    </message>
    <message>
        <source>Network error, check your network connection</source>
        <translation>Błąd sieci, sprawdź połączenie sieciowe</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Później</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualizuj</translation>
    </message>
    <message>
        <source>Cancel &amp; Exit</source>
        <translation>Anuluj i zakończ</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Kod błędu</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Opinie</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Opis</translation>
    </message>
    <message>
        <source>Please detailed your question here, or you can share your suggestion or advices to us</source>
        <translation>Opisz tutaj szczegółowo swoje pytanie lub podziel się z nami sugestiami</translation>
    </message>
    <message>
        <source>Contact Info</source>
        <translation>Dane kontaktowe</translation>
    </message>
    <message>
        <source>Mobile number/email/QQ</source>
        <translation>Numer telefonu/e-mail/QQ</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>Official QQ Group</source>
        <translation>Oficjalna grupa QQ</translation>
    </message>
    <message>
        <source>Support Center</source>
        <translation>Centrum pomocy</translation>
    </message>
    <message>
        <source>The field cannot be empty</source>
        <translation>To pole nie może być puste</translation>
    </message>
    <message>
        <source>Server error, retry later</source>
        <translation>Błąd serwera, spróbuj ponownie później</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully!</source>
        <translation>Twoja opinia została wysłana!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Zastosuj</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
