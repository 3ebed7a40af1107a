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
        <message>
            <source>Collapse Playlist</source>
            <translation>Recolher lista de reprodução</translation>
        </message>
        <message>
            <source>Add File</source>
            <translation>Adicionar arquivo</translation>
        </message>
        <message>
            <source>Add Folder</source>
            <translation>Adicionar pasta</translation>
        </message>
        <message>
            <source>Add URL</source>
            <translation>Adicionar URL</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Ordem de reprodução</translation>
        </message>
        <message>
            <source>Play One</source>
            <translation>Reproduzir um</translation>
        </message>
        <message>
            <source>Loop One</source>
            <translation>Repetir um</translation>
        </message>
        <message>
            <source>Play List</source>
            <translation>Reproduzir lista</translation>
        </message>
        <message>
            <source>Loop All</source>
            <translation>Repetir tudo</translation>
        </message>
        <message>
            <source>Random</source>
            <translation>Aleatório</translation>
        </message>
        <message>
            <source>List View</source>
            <translation>Visualização em lista</translation>
        </message>
        <message>
            <source>Grid View</source>
            <translation>Visualização em grade</translation>
        </message>
        <message>
            <source>Incognito Mode</source>
            <translation>Modo anônimo</translation>
        </message>
        <message>
            <source>Clear Playlist</source>
            <translation>Limpar lista de reprodução</translation>
        </message>
        <message>
            <source>The playlist is currently empty</source>
            <translation>A lista de reprodução está vazia</translation>
        </message>
        <message>
            <source>You've gone Incognito</source>
            <translation>Você está no modo anônimo</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won't be saved by our player.</source>
            <translation>No modo anônimo, o player não salva seu histórico de reprodução.</translation>
        </message>
        <message>
            <source>Turn off Incognito</source>
            <translation>Desativar modo anônimo</translation>
        </message>
        <message>
            <source>Are you sure you want to clear the playlist?</source>
            <translation>Tem certeza de que deseja limpar a lista de reprodução?</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Reproduzir</translation>
        </message>
        <message>
            <source>Remove Selected</source>
            <translation>Remover selecionado</translation>
        </message>
        <message>
            <source>Clear Invalid Media</source>
            <translation>Limpar mídias inválidas</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Ferramentas de mídia</translation>
        </message>
        <message>
            <source>Media Trimmer</source>
            <translation>Cortador de mídia</translation>
        </message>
        <message>
            <source>Media Converter</source>
            <translation>Conversor de mídia</translation>
        </message>
        <message>
            <source>Video Cropper</source>
            <translation>Recortar vídeo</translation>
        </message>
        <message>
            <source>GIF Maker</source>
            <translation>Criador de GIF</translation>
        </message>
        <message>
            <source>Media Compressor</source>
            <translation>Compressor de mídia</translation>
        </message>
        <message>
            <source>Noise Remover</source>
            <translation>Removedor de ruído</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Abrir pasta</translation>
        </message>
        <message>
            <source>Copy Url</source>
            <translation>Copiar URL</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>Inválido</translation>
        </message>
        <message>
            <source>Exit Full Screen</source>
            <translation>Sair da tela cheia</translation>
        </message>
        <message>
            <source>Pin Window on Top</source>
            <translation>Fixar janela no topo</translation>
        </message>
        <message>
            <source>Unpin Window</source>
            <translation>Desafixar janela</translation>
        </message>
        <message>
            <source>On Top</source>
            <translation>No topo</translation>
        </message>
        <message>
            <source>Not on Top</source>
            <translation>Fora do topo</translation>
        </message>
        <message>
            <source>Show Program</source>
            <translation>Mostrar programa</translation>
        </message>
        <message>
            <source>Exit Program</source>
            <translation>Sair do programa</translation>
        </message>
    </context>
</TS>
