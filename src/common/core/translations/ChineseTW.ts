<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name>CoreTranslate</name>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>終端使用者授權合約</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>隱私權政策</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>網站</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>支援</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Checking for updates, please wait...</source>
        <translation>正在檢查更新，請稍候...</translation>
    </message>
    <message>
        <source>You&apos;re now running the latest version!</source>
        <translation>您使用的已是最新版本！</translation>
    </message>
    <message>
        <source>Network error, check your network connection</source>
        <translation>網路錯誤，請檢查網路連線</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>稍後</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Cancel &amp; Exit</source>
        <translation>取消並結束</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>錯誤代碼</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>意見回饋</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Please detailed your question here, or you can share your suggestion or advices to us</source>
        <translation>請在此詳細描述您的問題，或與我們分享您的建議</translation>
    </message>
    <message>
        <source>Contact Info</source>
        <translation>聯絡方式</translation>
    </message>
    <message>
        <source>Mobile number/email/QQ</source>
        <translation>手機號碼/電子郵件/QQ</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>提交</translation>
    </message>
    <message>
        <source>Official QQ Group</source>
        <translation>官方QQ群</translation>
    </message>
    <message>
        <source>Support Center</source>
        <translation>支援中心</translation>
    </message>
    <message>
        <source>The field cannot be empty</source>
        <translation>此欄位不能為空</translation>
    </message>
    <message>
        <source>Server error, retry later</source>
        <translation>伺服器錯誤，請稍後再試</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully!</source>
        <translation>您的意見已成功提交！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
</TS>
