<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>CoreTranslate</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>使用許諾契約</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>プライバシーポリシー</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>ウェブサイト</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>サポート</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>アップデートを確認</translation>
    </message>
    <message>
        <source>Checking for updates, please wait...</source>
        <translation>アップデートを確認しています。お待ちください...</translation>
    </message>
    <message>
        <source>You&apos;re now running the latest version!</source>
        <translation>最新バージョンをお使いです！</translation>
    </message>
    <message>
        <source>Network error, check your network connection</source>
        <translation>ネットワークエラーです。ネットワーク接続を確認してください</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>後で</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Cancel &amp; Exit</source>
        <translation>キャンセルして終了</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>エラーコード</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>フィードバック</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>Please detailed your question here, or you can share your suggestion or advices to us</source>
        <translation>ご質問の内容をここに詳しくご記入いただくか、ご提案をお寄せください</translation>
    </message>
    <message>
        <source>Contact Info</source>
        <translation>連絡先</translation>
    </message>
    <message>
        <source>Mobile number/email/QQ</source>
        <translation>携帯番号/メール/QQ</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>Official QQ Group</source>
        <translation>公式QQグループ</translation>
    </message>
    <message>
        <source>Support Center</source>
        <translation>サポートセンター</translation>
    </message>
    <message>
        <source>The field cannot be empty</source>
        <translation>この項目は空にできません</translation>
    </message>
    <message>
        <source>Server error, retry later</source>
        <translation>サーバーエラーです。後でもう一度お試しください</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully!</source>
        <translation>フィードバックを送信しました！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
