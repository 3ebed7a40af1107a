<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
<context>
    <name>CoreTranslate</name>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versão</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>Contrato de licença</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de Privacidade</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Suporte</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Verificar atualizações</translation>
    </message>
    <message>
        <source>Checking for updates, please wait...</source>
        <translation>Verificando atualizações, aguarde...</translation>
    </message>
    <message>
        <source>You&apos;re now running the latest version!</source>
        <translation>Você já está usando a versão mais recente!</translation>
    </message>
    <message>
        <source>Network error, check your network connection</source>
        <translation>Erro de rede, verifique sua conexão</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Mais tarde</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source>Cancel &amp; Exit</source>
        <translation>Cancelar e sair</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Código de erro</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Please detailed your question here, or you can share your suggestion or advices to us</source>
        <translation>Descreva sua pergunta em detalhes aqui ou compartilhe suas sugestões conosco</translation>
    </message>
    <message>
        <source>Contact Info</source>
        <translation>Informações de contato</translation>
    </message>
    <message>
        <source>Mobile number/email/QQ</source>
        <translation>Celular/e-mail/QQ</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Official QQ Group</source>
        <translation>Grupo oficial do QQ</translation>
    </message>
    <message>
        <source>Support Center</source>
        <translation>Central de suporte</translation>
    </message>
    <message>
        <source>The field cannot be empty</source>
        <translation>O campo não pode ficar vazio</translation>
    </message>
    <message>
        <source>Server error, retry later</source>
        <translation>Erro do servidor, tente novamente mais tarde</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully!</source>
        <translation>Seu feedback foi enviado com sucesso!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
