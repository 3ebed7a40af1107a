<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
        <message>
            <source>Open File</source>
            <translation>Abrir ficheiro</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Abrir pasta</translation>
        </message>
        <message>
            <source>Open URL</source>
            <translation>Abrir URL</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Parar</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>Anterior</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Seguinte</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Reproduzir</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>Pausa</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>Reproduzir/Pausa</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Volume</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>Velocidade</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normal</translation>
        </message>
        <message>
            <source>Miniplayer</source>
            <translation>Minileitor</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>Ecrã inteiro</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>Definições de reprodução</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Ferramentas multimédia</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Listas de reprodução</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Tirar instantâneo</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>Nenhum ficheiro em reprodução</translation>
        </message>
        <message>
            <source>Invalid file</source>
            <translation>Ficheiro inválido</translation>
        </message>
        <message>
            <source>Unable to open the network URL</source>
            <translation>Não é possível abrir o URL de rede</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Todos os ficheiros multimédia</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Multimédia Windows</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Multimédia Real</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Multimédia Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Multimédia Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>Multimédia MPEG1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Multimédia MPEG4</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>Multimédia 3GPP</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>Multimédia CD/DVD</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Outros formatos de vídeo</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Formatos de áudio</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Todos os ficheiros</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, MP4, and WebP network URLs</source>
            <translation>Suporta a reprodução de URL de rede M3U8, FLV, MP4 e WebP</translation>
        </message>
        <message>
            <source>Please enter a network URL</source>
            <translation>Introduza um URL de rede</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Abrir</translation>
        </message>
        <message>
            <source>The input field cannot be empty</source>
            <translation>O campo de introdução não pode estar vazio</translation>
        </message>
        <message>
            <source>Invalid network URL</source>
            <translation>URL de rede inválido</translation>
        </message>
    <!-- main window -->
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
