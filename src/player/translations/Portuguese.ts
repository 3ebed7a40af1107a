<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Selecionar tudo</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Desmarcar tudo</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Formatos de mídia</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Formatos de áudio</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Restaurar padrão</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Windows Media</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Real Media</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Mídia Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Mídia Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>Mídia MPEG-1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Mídia MPEG-4</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>Mídia 3GPP</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>Mídia CD/DVD</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Outros formatos de vídeo</translation>
        </message>
        <message>
            <source>The following shortcuts may be in use by another application:</source>
            <translation>Os seguintes atalhos podem estar em uso por outro aplicativo:</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>Você pode alterar os atalhos para um uso mais prático. Deseja alterá-los agora?</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>Mais tarde</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>Alterar agora</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>Pressione %1 para alternar a cobertura de legendas</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>Remover cobertura de legendas</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Configurações</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>Bloquear cobertura de legendas</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>Alternar cobertura de legendas</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>Preto</translation>
        </message>
        <message>
            <source>White</source>
            <translation>Branco</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>Cinza-escuro</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>Cinza-claro</translation>
        </message>
    </context>
</TS>
