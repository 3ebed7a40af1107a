<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>CoreTranslate</name>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>버전</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>최종 사용자 라이선스 계약</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>웹사이트</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>지원</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>Checking for updates, please wait...</source>
        <translation>업데이트를 확인하는 중입니다. 잠시 기다려 주세요...</translation>
    </message>
    <message>
        <source>You&apos;re now running the latest version!</source>
        <translation>최신 버전을 사용하고 있습니다!</translation>
    </message>
    <message>
        <source>Network error, check your network connection</source>
        <translation>네트워크 오류입니다. 네트워크 연결을 확인하세요</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>나중에</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Cancel &amp; Exit</source>
        <translation>취소 후 종료</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>오류 코드</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>피드백</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>설명</translation>
    </message>
    <message>
        <source>Please detailed your question here, or you can share your suggestion or advices to us</source>
        <translation>여기에 질문을 자세히 적어 주시거나 제안을 보내 주세요</translation>
    </message>
    <message>
        <source>Contact Info</source>
        <translation>연락처</translation>
    </message>
    <message>
        <source>Mobile number/email/QQ</source>
        <translation>휴대폰 번호/이메일/QQ</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>제출</translation>
    </message>
    <message>
        <source>Official QQ Group</source>
        <translation>공식 QQ 그룹</translation>
    </message>
    <message>
        <source>Support Center</source>
        <translation>지원 센터</translation>
    </message>
    <message>
        <source>The field cannot be empty</source>
        <translation>이 항목은 비워 둘 수 없습니다</translation>
    </message>
    <message>
        <source>Server error, retry later</source>
        <translation>서버 오류입니다. 나중에 다시 시도하세요</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully!</source>
        <translation>피드백이 제출되었습니다!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
</TS>
