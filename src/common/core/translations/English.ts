<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>CoreTranslate</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>EULA</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>Checking for updates, please wait...</source>
        <translation>Checking for updates, please wait...</translation>
    </message>
    <message>
        <source>You&apos;re now running the latest version!</source>
        <translation>You&apos;re now running the latest version!</translation>
    </message>
    <message>
        <source>Network error, check your network connection</source>
        <translation>Network error, check your network connection</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Cancel &amp; Exit</source>
        <translation>Cancel &amp; Exit</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Error Code</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Please detailed your question here, or you can share your suggestion or advices to us</source>
        <translation>Please detailed your question here, or you can share your suggestion or advices to us</translation>
    </message>
    <message>
        <source>Contact Info</source>
        <translation>Contact Info</translation>
    </message>
    <message>
        <source>Mobile number/email/QQ</source>
        <translation>Mobile number/email/QQ</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>Official QQ Group</source>
        <translation>Official QQ Group</translation>
    </message>
    <message>
        <source>Support Center</source>
        <translation>Support Center</translation>
    </message>
    <message>
        <source>The field cannot be empty</source>
        <translation>The field cannot be empty</translation>
    </message>
    <message>
        <source>Server error, retry later</source>
        <translation>Server error, retry later</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully!</source>
        <translation>Your feedback has been submitted successfully!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
