<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="en">
    <context>
        <name>ToolTranslate</name>
        <message>
            <source>Settings</source>
            <translation>Configurações</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Início</translation>
        </message>
        <message>
            <source>End</source>
            <translation>Fim</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Duração</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>Configurações avançadas</translation>
        </message>
        <message>
            <source>Remove audio track</source>
            <translation>Remover faixa de áudio</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>Nome do arquivo</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Caminho para salvar</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>Exportar</translation>
        </message>
        <message>
            <source>The file name cannot be empty</source>
            <translation>O nome do arquivo não pode ficar vazio</translation>
        </message>
        <message>
            <source>The file name is too long</source>
            <translation>O nome do arquivo é muito longo</translation>
        </message>
        <message>
            <source>File name cannot contain: %1</source>
            <translation>O nome do arquivo não pode conter: %1</translation>
        </message>
        <message>
            <source>The output path is read-only. Please choose a different path and try again</source>
            <translation>O caminho de saída é somente leitura. Escolha outro caminho e tente novamente</translation>
        </message>
        <message>
            <source>Not enough disk space. Please free up some space or choose a different path</source>
            <translation>Espaço em disco insuficiente. Libere espaço ou escolha outro caminho</translation>
        </message>
        <message>
            <source>Something went wrong. Export failed.</source>
            <translation>Algo deu errado. Falha na exportação.</translation>
        </message>
        <message>
            <source>The start and the end of the span are the same. Choose a longer span to export.</source>
            <translation>O início e o fim do intervalo são iguais. Escolha um intervalo mais longo para exportar.</translation>
        </message>
        <message>
            <source>This file has no sound to clean.</source>
            <translation>Este arquivo não tem som para limpar.</translation>
        </message>
        <message>
            <source>Output size: %1 x %2</source>
            <translation>Tamanho de saída: %1 x %2</translation>
        </message>
        <message>
            <source>Exporting, please wait...</source>
            <translation>Exportando, aguarde...</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to cancel?</source>
            <translation>A tarefa ainda está em andamento. Tem certeza de que deseja cancelar?</translation>
        </message>
        <message>
            <source>Cancel Task</source>
            <translation>Cancelar tarefa</translation>
        </message>
        <message>
            <source>Continue Task</source>
            <translation>Continuar tarefa</translation>
        </message>
        <message>
            <source>Try Again</source>
            <translation>Tentar novamente</translation>
        </message>
        <message>
            <source>Export successful!</source>
            <translation>Exportação concluída!</translation>
        </message>
        <message>
            <source>Saved as %1</source>
            <translation>Salvo como %1</translation>
        </message>
        <message>
            <source>Show in Folder</source>
            <translation>Mostrar na pasta</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Abrir arquivo</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to stop your current task and quit?</source>
            <translation>A tarefa ainda está em andamento. Tem certeza de que deseja interromper a tarefa atual e sair?</translation>
        </message>
        <message>
            <source>Stop &amp; Quit</source>
            <translation>Parar e sair</translation>
        </message>
        <message>
            <source>Do you want to save your current changes?</source>
            <translation>Deseja salvar as alterações atuais?</translation>
        </message>
        <message>
            <source>Don't Save</source>
            <translation>Não salvar</translation>
        </message>
        <message>
            <source>Save &amp; Export</source>
            <translation>Salvar e exportar</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Reproduzir</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>Pausar</translation>
        </message>
        <message>
            <source>Fast Backward 5s</source>
            <translation>Voltar 5 s</translation>
        </message>
        <message>
            <source>Fast Forward 5s</source>
            <translation>Avançar 5 s</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Volume</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Capturar imagem</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Formato de arquivo não suportado</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Todas as mídias</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Mídia Windows</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Mídia Real</translation>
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
            <translation>Mídia MPEG1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Mídia MPEG4</translation>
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
            <source>Audio Formats</source>
            <translation>Formatos de áudio</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Todos os arquivos</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>Imagem salva em:</translation>
        </message>
        <message>
            <source>Output Format</source>
            <translation>Formato de saída</translation>
        </message>
        <message>
            <source>Video</source>
            <translation>Vídeo</translation>
        </message>
        <message>
            <source>Audio</source>
            <translation>Áudio</translation>
        </message>
        <message>
            <source>Video Codec</source>
            <translation>Codec de vídeo</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>Taxa de bits do vídeo</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>Taxa de quadros</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>Resolução</translation>
        </message>
        <message>
            <source>Audio Codec</source>
            <translation>Codec de áudio</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Taxa de bits do áudio</translation>
        </message>
        <message>
            <source>Original</source>
            <translation>Original</translation>
        </message>
        <message>
            <source>Custom</source>
            <translation>Personalizada</translation>
        </message>
        <message>
            <source>Compressor Level</source>
            <translation>Nível de compressão</translation>
        </message>
        <message>
            <source>Low Compression</source>
            <translation>Compressão baixa</translation>
        </message>
        <message>
            <source>Less file size reduction</source>
            <translation>Menor redução do tamanho</translation>
        </message>
        <message>
            <source>Medium Compression</source>
            <translation>Compressão média</translation>
        </message>
        <message>
            <source>Medium file size reduction</source>
            <translation>Redução média do tamanho</translation>
        </message>
        <message>
            <source>High Compression</source>
            <translation>Compressão alta</translation>
        </message>
        <message>
            <source>Highest file size reduction</source>
            <translation>Redução máxima do tamanho</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original. Try a higher compression level.</source>
            <translation>O novo arquivo não é menor que o original. Tente um nível de compressão mais alto.</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original.</source>
            <translation>O novo arquivo não é menor que o original.</translation>
        </message>
        <message>
            <source>Denoising Mode</source>
            <translation>Modo de redução de ruído</translation>
        </message>
        <message>
            <source>Balanced</source>
            <translation>Equilibrado</translation>
        </message>
        <message>
            <source>Balances noise reduction and fidelity</source>
            <translation>Equilibra a redução de ruído e a fidelidade</translation>
        </message>
        <message>
            <source>Vocals</source>
            <translation>Vozes</translation>
        </message>
        <message>
            <source>Preserves vocal clarity</source>
            <translation>Preserva a clareza das vozes</translation>
        </message>
        <message>
            <source>High Fidelity</source>
            <translation>Alta fidelidade</translation>
        </message>
        <message>
            <source>Samples noise for premium reduction</source>
            <translation>Amostra o ruído para uma redução superior</translation>
        </message>
        <message>
            <source>Remove Video Grain</source>
            <translation>Remover granulação do vídeo</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Proporção</translation>
        </message>
        <message>
            <source>Original (Rotated)</source>
            <translation>Original (rodado)</translation>
        </message>
        <message>
            <source>X</source>
            <translation>X</translation>
        </message>
        <message>
            <source>Y</source>
            <translation>Y</translation>
        </message>
        <message>
            <source>Width</source>
            <translation>Largura</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>Altura</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Repor</translation>
        </message>
        <message>
            <source>Rotate</source>
            <translation>Rodar</translation>
        </message>
        <message>
            <source>Crop Settings</source>
            <translation>Definições de recorte</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Ordem de reprodução</translation>
        </message>
        <message>
            <source>270P (Small)</source>
            <translation>270P (pequeno)</translation>
        </message>
        <message>
            <source>480P (Medium)</source>
            <translation>480P (médio)</translation>
        </message>
        <message>
            <source>720P (Large)</source>
            <translation>720P (grande)</translation>
        </message>
        <message>
            <source>10 FPS (Space-saving)</source>
            <translation>10 FPS (poupa espaço)</translation>
        </message>
        <message>
            <source>15 FPS (Standard)</source>
            <translation>15 FPS (padrão)</translation>
        </message>
        <message>
            <source>24 FPS (Ultra-smooth)</source>
            <translation>24 FPS (ultrafluido)</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>Para a frente</translation>
        </message>
        <message>
            <source>Reverse</source>
            <translation>Inverso</translation>
        </message>
        <message>
            <source>Large GIF File Size</source>
            <translation>Ficheiro GIF grande</translation>
        </message>
        <message>
            <source>Your GIF is quite long and may result in a large file size. Some email clients and social media platforms may not support uploading or sharing large GIFs.</source>
            <translation>O seu GIF é bastante longo e pode resultar num ficheiro grande. Alguns clientes de e-mail e redes sociais podem não permitir carregar ou partilhar GIFs grandes.</translation>
        </message>
        <message>
            <source>Adjust Settings</source>
            <translation>Ajustar definições</translation>
        </message>
        <message>
            <source>Continue Anyway</source>
            <translation>Continuar mesmo assim</translation>
        </message>
        <message>
            <source>Open a Media File</source>
            <translation>Abrir um arquivo de mídia</translation>
        </message>
        <message>
            <source>Choose the Save Folder</source>
            <translation>Escolher a pasta de destino</translation>
        </message>
        <message>
            <source>The width and the height must be even numbers. Enter an even size, such as %1 x %2.</source>
            <translation>A largura e a altura devem ser números pares. Introduza um tamanho par, por exemplo %1 x %2.</translation>
            <source>audio track %1</source>
            <translation>faixa de áudio %1</translation>
        </message>
        <message>
            <source>subtitle track %1</source>
            <translation>faixa de legendas %1</translation>
        </message>
        <message>
            <source>attachment %1</source>
            <translation>anexo %1</translation>
        </message>
        <message>
            <source>The chosen format cannot keep interlaced pictures: the picture was deinterlaced.</source>
            <translation>O formato escolhido não pode manter imagens entrelaçadas: a imagem foi desentrelaçada.</translation>
        </message>
        <message>
            <source>Some tracks cannot be kept</source>
            <translation>Algumas faixas não podem ser mantidas</translation>
        </message>
        <message>
            <source>The chosen format cannot hold %1 of this file. The new file will be without them.</source>
            <translation>O formato escolhido não pode conter %1 deste arquivo. O novo arquivo ficará sem elas.</translation>
        </message>
        <message>
            <source>This file holds sound only and has no picture to work on. Choose a video file.</source>
            <translation>Este arquivo contém apenas som e nenhuma imagem para processar. Escolha um arquivo de vídeo.</translation>
        </message>
        <message>
            <source>The source file is no longer there. Export failed.</source>
            <translation>O arquivo de origem não existe mais. Falha na exportação.</translation>
        </message>
        <message>
            <source>There is not enough space left on the disk. Export failed.</source>
            <translation>Não há espaço suficiente no disco. Falha na exportação.</translation>
        </message>
        <message>
            <source>The source file became unreadable during the export. Export failed.</source>
            <translation>O arquivo de origem ficou ilegível durante a exportação. A exportação falhou.</translation>
        </message>
        <message>
            <source>The output folder does not exist. Please choose a different path and try again</source>
            <translation>A pasta de saída não existe. Escolha outro caminho e tente novamente</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it.</source>
            <translation>Esta mídia não informa sua duração, então a barra não pode posicioná-la.</translation>
        </message>
        <message>
            <source>This file states no length (a video stream without a container, or a live stream), so no span can be chosen or cut from it. Convert it to a format such as MP4 with the Media Converter first, then use the converted file here.</source>
            <translation>Este arquivo não informa sua duração (um fluxo de vídeo sem contêiner ou uma transmissão ao vivo), então não é possível escolher nem cortar um trecho dele. Converta-o primeiro para um formato como MP4 com o Conversor de mídia e depois use aqui o arquivo convertido.</translation>
        </message>
        <message>
            <source>Processed: %1</source>
            <translation>Processado: %1</translation>
        </message>
    </context>
</TS>
