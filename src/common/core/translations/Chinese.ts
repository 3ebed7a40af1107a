<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CoreTranslate</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>最终用户许可协议</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>隐私政策</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>网站</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>支持</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Checking for updates, please wait...</source>
        <translation>正在检查更新，请稍候...</translation>
    </message>
    <message>
        <source>You&apos;re now running the latest version!</source>
        <translation>您使用的已是最新版本！</translation>
    </message>
    <message>
        <source>Network error, check your network connection</source>
        <translation>网络错误，请检查网络连接</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>稍后</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Cancel &amp; Exit</source>
        <translation>取消并退出</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>错误代码</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>意见反馈</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Please detailed your question here, or you can share your suggestion or advices to us</source>
        <translation>请在此详细描述您的问题，或与我们分享您的建议</translation>
    </message>
    <message>
        <source>Contact Info</source>
        <translation>联系方式</translation>
    </message>
    <message>
        <source>Mobile number/email/QQ</source>
        <translation>手机号/邮箱/QQ</translation>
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
        <translation>支持中心</translation>
    </message>
    <message>
        <source>The field cannot be empty</source>
        <translation>该项不能为空</translation>
    </message>
    <message>
        <source>Server error, retry later</source>
        <translation>服务器错误，请稍后重试</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully!</source>
        <translation>您的反馈已提交成功！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
