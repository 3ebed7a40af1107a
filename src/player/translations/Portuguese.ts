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
        <message>
            <source>Preferences</source>
            <translation>Preferências</translation>
        </message>
        <message>
            <source>General</source>
            <translation>Geral</translation>
        </message>
        <message>
            <source>Playback</source>
            <translation>Reprodução</translation>
        </message>
        <message>
            <source>Snapshot</source>
            <translation>Captura</translation>
        </message>
        <message>
            <source>Shortcuts</source>
            <translation>Atalhos</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>Avançado</translation>
        </message>
        <message>
            <source>The advanced settings will only take effect after you restart the program. Do you want to restart now?</source>
            <translation>As definições avançadas só terão efeito depois de reiniciar o programa. Pretende reiniciar agora?</translation>
        </message>
        <message>
            <source>Restart Later</source>
            <translation>Reiniciar mais tarde</translation>
        </message>
        <message>
            <source>Restart Now</source>
            <translation>Reiniciar agora</translation>
        </message>
        <message>
            <source>Subtitles</source>
            <translation>Legendas</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>Reproduzir/Pausa</translation>
        </message>
        <message>
            <source>Fast Forward</source>
            <translation>Avançar</translation>
        </message>
        <message>
            <source>Fast Backward</source>
            <translation>Recuar</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Seguinte</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>Anterior</translation>
        </message>
        <message>
            <source>Volume Up</source>
            <translation>Aumentar volume</translation>
        </message>
        <message>
            <source>Volume Down</source>
            <translation>Diminuir volume</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>Ecrã inteiro</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Tirar captura</translation>
        </message>
        <message>
            <source>Subtitle Overlay</source>
            <translation>Cobertura de legendas</translation>
        </message>
        <message>
            <source>Shortcut conflicts with [%1], please reassign</source>
            <translation>O atalho entra em conflito com [%1], atribua-o novamente</translation>
        </message>
        <message>
            <source>Shortcut conflict detected</source>
            <translation>Conflito de atalho detetado</translation>
        </message>
        <message>
            <source>Launch player automatically at startup</source>
            <translation>Iniciar o leitor automaticamente no arranque</translation>
        </message>
        <message>
            <source>Resume playback from last position when opening a media</source>
            <translation>Retomar a reprodução da última posição ao abrir um ficheiro</translation>
        </message>
        <message>
            <source>Auto-hide top and bottom toolbars in Normal window</source>
            <translation>Ocultar automaticamente as barras superior e inferior na janela normal</translation>
        </message>
        <message>
            <source>Quit program when window is closed</source>
            <translation>Sair do programa ao fechar a janela</translation>
        </message>
        <message>
            <source>When quit the program</source>
            <translation>Ao sair do programa</translation>
        </message>
        <message>
            <source>Clear your Playlist records</source>
            <translation>Limpar os registos da lista de reprodução</translation>
        </message>
        <message>
            <source>Remember the size and the position of the window</source>
            <translation>Memorizar o tamanho e a posição da janela</translation>
        </message>
        <message>
            <source>Display Language</source>
            <translation>Idioma da interface</translation>
        </message>
        <message>
            <source>Set as your default media player</source>
            <translation>Definir como leitor multimédia predefinido</translation>
        </message>
        <message>
            <source>File Association Settings</source>
            <translation>Associação de ficheiros</translation>
        </message>
        <message>
            <source>Fast Forward Once</source>
            <translation>Avançar de uma vez</translation>
        </message>
        <message>
            <source>Fast Backward Once</source>
            <translation>Recuar de uma vez</translation>
        </message>
        <message>
            <source>When playing videos</source>
            <translation>Ao reproduzir vídeos</translation>
        </message>
        <message>
            <source>Video fits window</source>
            <translation>O vídeo ajusta-se à janela</translation>
        </message>
        <message>
            <source>Window fits video</source>
            <translation>A janela ajusta-se ao vídeo</translation>
        </message>
        <message>
            <source>Play in fullscreen automatically</source>
            <translation>Reproduzir automaticamente em ecrã inteiro</translation>
        </message>
        <message>
            <source>Pause playback the video when minimizing the window</source>
            <translation>Pausar a reprodução ao minimizar a janela</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Pasta de gravação</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>Alterar</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>Formato</translation>
        </message>
        <message>
            <source>Playback Mode</source>
            <translation>Modo de reprodução</translation>
        </message>
        <message>
            <source>Stable Mode (Rec.)</source>
            <translation>Modo estável (rec.)</translation>
        </message>
        <message>
            <source>Light Mode</source>
            <translation>Modo leve</translation>
        </message>
        <message>
            <source>Enable Hardware Decoding</source>
            <translation>Ativar a descodificação por hardware</translation>
        </message>
        <message>
            <source>Enabling hardware decoding improves playback and lowers resource usage, but it may cause a blank or distorted screen on some devices. If this occurs, please disable it.</source>
            <translation>A descodificação por hardware melhora a reprodução e reduz o uso de recursos, mas pode causar um ecrã em branco ou distorcido em alguns dispositivos. Se isso acontecer, desative-a.</translation>
        </message>
        <message>
            <source>Subtitle Engine</source>
            <translation>Motor de legendas</translation>
        </message>
        <message>
            <source>LibASS (Rec.)</source>
            <translation>LibASS (rec.)</translation>
        </message>
        <message>
            <source>Note: Advanced settings take effect after program restart.</source>
            <translation>Nota: as definições avançadas têm efeito após reiniciar o programa.</translation>
        </message>
        <message>
            <source>Context Menu</source>
            <translation>Menu de contexto</translation>
        </message>
        <message>
            <source>Add "%1" to Context Menu</source>
            <translation>Adicionar "%1" ao menu de contexto</translation>
        </message>
        <message>
            <source>Play with %1</source>
            <translation>Reproduzir com %1</translation>
        </message>
        <message>
            <source>Add to %1 Playlist</source>
            <translation>Adicionar à lista de reprodução do %1</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Abrir ficheiro</translation>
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
            <source>Pause</source>
            <translation>Pausa</translation>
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
            <source>Playback Settings</source>
            <translation>Definições de reprodução</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Listas de reprodução</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>Nenhum ficheiro em reprodução</translation>
        </message>
        <message>
            <source>Invalid file: %1</source>
            <translation>Ficheiro inválido: %1</translation>
        </message>
        <message>
            <source>Unable to open the network URL: %1</source>
            <translation>Não é possível abrir o URL de rede: %1</translation>
        </message>
        <message>
            <source>The network stream ended early: %1</source>
            <translation>O fluxo de rede terminou antes do fim: %1</translation>
        </message>
        <message>
            <source>There is no picture to take a snapshot of</source>
            <translation>Não há imagem para capturar</translation>
        </message>
        <message>
            <source>Cannot load the subtitle file: %1</source>
            <translation>Não foi possível carregar o arquivo de legendas: %1</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Todos os ficheiros multimédia</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Todos os ficheiros</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, and MP4 network URLs</source>
            <translation>Suporta a reprodução de URL de rede M3U8, FLV e MP4</translation>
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
        <message>
            <source>File</source>
            <translation>Arquivo</translation>
        </message>
        <message>
            <source>Window</source>
            <translation>Janela</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Ajuda</translation>
        </message>
        <message>
            <source>Properties</source>
            <translation>Propriedades</translation>
        </message>
        <message>
            <source>Minimize</source>
            <translation>Minimizar</translation>
        </message>
        <message>
            <source>Zoom</source>
            <translation>Zoom</translation>
        </message>
        <message>
            <source>Toggle Full Screen</source>
            <translation>Alternar tela cheia</translation>
        </message>
        <message>
            <source>Pin/Unpin</source>
            <translation>Fixar/Desafixar</translation>
        </message>
        <message>
            <source>Set as Default Player</source>
            <translation>Definir como player padrão</translation>
        </message>
        <message>
            <source>Create Desktop Shortcut</source>
            <translation>Criar atalho na área de trabalho</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 as your default media player?</source>
            <translation>Tem certeza de que deseja definir o %1 como seu player de mídia padrão?</translation>
        </message>
        <message>
            <source>Don't ask again</source>
            <translation>Não perguntar novamente</translation>
        </message>
        <message>
            <source>Set as Default</source>
            <translation>Definir como padrão</translation>
        </message>
        <message>
            <source>Default player set successfully</source>
            <translation>Player padrão definido com sucesso</translation>
        </message>
        <message>
            <source>Failed to set as default player</source>
            <translation>Falha ao definir como player padrão</translation>
        </message>
        <message>
            <source>Failed to set as default player: the program is not installed for the desktop</source>
            <translation>Falha ao definir como leitor predefinido: o programa não está instalado para o ambiente de trabalho</translation>
        </message>
        <message>
            <source>Failed to set as default player: the desktop did not accept the change</source>
            <translation>Falha ao definir como leitor predefinido: o ambiente de trabalho não aceitou a alteração</translation>
        </message>
        <message>
            <source>Failed to set as default player: the file association settings cannot be saved</source>
            <translation>Falha ao definir como leitor predefinido: não é possível guardar as definições de associação de ficheiros</translation>
        </message>
        <message>
            <source>Settings cannot be saved: the folder is read-only or the disk is full</source>
            <translation>Não é possível guardar as definições: a pasta é só de leitura ou o disco está cheio</translation>
        </message>
        <message>
            <source>The playlist cannot be saved: the folder is read-only or the disk is full</source>
            <translation>Não é possível guardar a lista de reprodução: a pasta é só de leitura ou o disco está cheio</translation>
        </message>
        <message>
            <source>The settings file was damaged and has been reset; the damaged file is kept beside it</source>
            <translation>O arquivo de configurações estava danificado e foi redefinido; o arquivo danificado foi mantido ao lado</translation>
        </message>
        <message>
            <source>The playlist file was damaged; what could not be read is kept in a file beside it</source>
            <translation>O arquivo da playlist estava danificado; o que não pôde ser lido foi mantido em um arquivo ao lado</translation>
        </message>
        <message>
            <source>This player runs on its own: no private folder could be used to keep to one player</source>
            <translation>Este leitor funciona sozinho: não foi possível usar uma pasta privada para manter um só leitor</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Formato de arquivo não suportado</translation>
        </message>
        <message>
            <source>This media tool could not be opened</source>
            <translation>Não foi possível abrir esta ferramenta de mídia</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>Exibição</translation>
        </message>
        <message>
            <source>Sound</source>
            <translation>Som</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Proporção</translation>
        </message>
        <message>
            <source>Default Ratio</source>
            <translation>Padrão</translation>
        </message>
        <message>
            <source>Fit to Window</source>
            <translation>Ajustar à janela</translation>
        </message>
        <message>
            <source>Rotate Video</source>
            <translation>Girar vídeo</translation>
        </message>
        <message>
            <source>Rotate Left</source>
            <translation>Girar à esquerda</translation>
        </message>
        <message>
            <source>Rotate Right</source>
            <translation>Girar à direita</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Redefinir</translation>
        </message>
        <message>
            <source>Display Color</source>
            <translation>Cor de exibição</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>Brilho</translation>
        </message>
        <message>
            <source>Contrast</source>
            <translation>Contraste</translation>
        </message>
        <message>
            <source>Hue</source>
            <translation>Matiz</translation>
        </message>
        <message>
            <source>Saturation</source>
            <translation>Saturação</translation>
        </message>
        <message>
            <source>Audio Channel</source>
            <translation>Canal de áudio</translation>
        </message>
        <message>
            <source>Default Channel</source>
            <translation>Canal padrão</translation>
        </message>
        <message>
            <source>Left Channel</source>
            <translation>Canal esquerdo</translation>
        </message>
        <message>
            <source>Right Channel</source>
            <translation>Canal direito</translation>
        </message>
        <message>
            <source>Mixed Channel</source>
            <translation>Canal misto</translation>
        </message>
        <message>
            <source>Stereo</source>
            <translation>Estéreo</translation>
        </message>
        <message>
            <source>Audio Track</source>
            <translation>Faixa de áudio</translation>
        </message>
        <message>
            <source>None Track</source>
            <translation>Nenhuma faixa</translation>
        </message>
        <message>
            <source>Built-in audio track</source>
            <translation>Faixa de áudio integrada</translation>
        </message>
        <message>
            <source>Subtitle Track</source>
            <translation>Faixa de legendas</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Carregar</translation>
        </message>
        <message>
            <source>Subtitle Track Synchronization</source>
            <translation>Sincronização de legendas</translation>
        </message>
        <message>
            <source>None Subtitle</source>
            <translation>Sem legendas</translation>
        </message>
        <message>
            <source>Track %1</source>
            <translation>Faixa %1</translation>
        </message>
        <message>
            <source>Easily trim media</source>
            <translation>Corte mídias com facilidade</translation>
        </message>
        <message>
            <source>Convert media formats</source>
            <translation>Converta formatos de mídia</translation>
        </message>
        <message>
            <source>Crop videos freely</source>
            <translation>Recorte vídeos livremente</translation>
        </message>
        <message>
            <source>Create GIFs quickly</source>
            <translation>Crie GIFs rapidamente</translation>
        </message>
        <message>
            <source>Reduce media size</source>
            <translation>Reduza o tamanho da mídia</translation>
        </message>
        <message>
            <source>Remove background noise</source>
            <translation>Remova o ruído de fundo</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nome</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Tipo</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>Tamanho</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Duração</translation>
        </message>
        <message>
            <source>Path</source>
            <translation>Caminho</translation>
        </message>
        <message>
            <source>Video Information</source>
            <translation>Informações de vídeo</translation>
        </message>
        <message>
            <source>Codec</source>
            <translation>Codec</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>Taxa de bits de vídeo</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>Taxa de quadros</translation>
        </message>
        <message>
            <source>Display Ratio</source>
            <translation>Proporção de exibição</translation>
        </message>
        <message>
            <source>Video Resolution</source>
            <translation>Resolução de vídeo</translation>
        </message>
        <message>
            <source>Audio Information</source>
            <translation>Informações de áudio</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Taxa de bits de áudio</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>Canais</translation>
        </message>
        <message>
            <source>Sample Rate</source>
            <translation>Taxa de amostragem</translation>
        </message>
        <message>
            <source>Snapshot capture not supported! The currently playing file is an audio file</source>
            <translation>Captura não suportada! O arquivo em reprodução é um arquivo de áudio</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>Captura salva em:</translation>
        </message>
        <message>
            <source>Snapshot failed</source>
            <translation>Falha na captura</translation>
        </message>
        <message>
            <source>Switched to left channel</source>
            <translation>Alterado para o canal esquerdo</translation>
        </message>
        <message>
            <source>Switched to right channel</source>
            <translation>Alterado para o canal direito</translation>
        </message>
        <message>
            <source>Switched to mixed channel</source>
            <translation>Alterado para o canal misto</translation>
        </message>
        <message>
            <source>Switched to stereo</source>
            <translation>Alterado para estéreo</translation>
        </message>
        <message>
            <source>Switched to default channel</source>
            <translation>Alterado para o canal padrão</translation>
        </message>
        <message>
            <source>Close Subtitle Overlay</source>
            <translation>Fechar a cobertura de legendas</translation>
        </message>
        <message>
            <source>A-B Loop</source>
            <translation>Repetição A-B</translation>
        </message>
        <message>
            <source>Set Point A</source>
            <translation>Definir ponto A</translation>
        </message>
        <message>
            <source>Set Point B</source>
            <translation>Definir ponto B</translation>
        </message>
        <message>
            <source>Clear A-B Loop</source>
            <translation>Limpar repetição A-B</translation>
        </message>
        <message>
            <source>Open Media Files</source>
            <translation>Abrir arquivos de mídia</translation>
        </message>
        <message>
            <source>Add Media Files to the Playlist</source>
            <translation>Adicionar arquivos de mídia à playlist</translation>
        </message>
        <message>
            <source>Choose a Folder of Media Files</source>
            <translation>Escolher uma pasta de arquivos de mídia</translation>
        </message>
        <message>
            <source>Subtitle Files</source>
            <translation>Arquivos de legenda</translation>
        </message>
        <message>
            <source>Load Subtitle File</source>
            <translation>Carregar arquivo de legenda</translation>
        </message>
        <message>
            <source>Choose the Snapshot Folder</source>
            <translation>Escolher a pasta de capturas</translation>
        </message>
        <message>
            <source>Open a Media File for the Tool</source>
            <translation>Abrir um arquivo de mídia para a ferramenta</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it. Use Fast Forward and Fast Backward to move.</source>
            <translation>Esta mídia não informa sua duração, então a barra não pode posicioná-la. Use Avançar e Recuar para se mover.</translation>
        </message>
    </context>
</TS>
