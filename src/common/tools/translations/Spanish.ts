<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
    <context>
        <name>ToolTranslate</name>
        <message>
            <source>Settings</source>
            <translation>Ajustes</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Inicio</translation>
        </message>
        <message>
            <source>End</source>
            <translation>Fin</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Duración</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>Ajustes avanzados</translation>
        </message>
        <message>
            <source>Remove audio track</source>
            <translation>Quitar la pista de audio</translation>
        </message>
        <message>
            <source>File Name</source>
            <translation>Nombre del archivo</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Ruta de guardado</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>Exportar</translation>
        </message>
        <message>
            <source>The file name cannot be empty</source>
            <translation>El nombre del archivo no puede estar vacío</translation>
        </message>
        <message>
            <source>The file name is too long</source>
            <translation>El nombre del archivo es demasiado largo</translation>
        </message>
        <message>
            <source>File name cannot contain: %1</source>
            <translation>El nombre del archivo no puede contener: %1</translation>
        </message>
        <message>
            <source>The output path is read-only. Please choose a different path and try again</source>
            <translation>La ruta de salida es de solo lectura. Elija otra ruta e inténtelo de nuevo</translation>
        </message>
        <message>
            <source>Not enough disk space. Please free up some space or choose a different path</source>
            <translation>No hay suficiente espacio en disco. Libere espacio o elija otra ruta</translation>
        </message>
        <message>
            <source>Something went wrong. Export failed.</source>
            <translation>Algo salió mal. La exportación ha fallado.</translation>
        </message>
        <message>
            <source>The start and the end of the span are the same. Choose a longer span to export.</source>
            <translation>El inicio y el final del intervalo son iguales. Elige un intervalo más largo para exportar.</translation>
        </message>
        <message>
            <source>This file has no sound to clean.</source>
            <translation>Este archivo no tiene sonido que limpiar.</translation>
        </message>
        <message>
            <source>Output size: %1 x %2</source>
            <translation>Tamaño de salida: %1 x %2</translation>
        </message>
        <message>
            <source>Exporting, please wait...</source>
            <translation>Exportando, espere...</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to cancel?</source>
            <translation>La tarea sigue en curso. ¿Seguro que desea cancelarla?</translation>
        </message>
        <message>
            <source>Cancel Task</source>
            <translation>Cancelar tarea</translation>
        </message>
        <message>
            <source>Continue Task</source>
            <translation>Continuar tarea</translation>
        </message>
        <message>
            <source>Try Again</source>
            <translation>Reintentar</translation>
        </message>
        <message>
            <source>Export successful!</source>
            <translation>¡Exportación completada!</translation>
        </message>
        <message>
            <source>Saved as %1</source>
            <translation>Guardado como %1</translation>
        </message>
        <message>
            <source>Show in Folder</source>
            <translation>Mostrar en la carpeta</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Abrir archivo</translation>
        </message>
        <message>
            <source>The task is still in progress. Are you sure you want to stop your current task and quit?</source>
            <translation>La tarea sigue en curso. ¿Seguro que desea detenerla y salir?</translation>
        </message>
        <message>
            <source>Stop &amp; Quit</source>
            <translation>Detener y salir</translation>
        </message>
        <message>
            <source>Do you want to save your current changes?</source>
            <translation>¿Desea guardar los cambios actuales?</translation>
        </message>
        <message>
            <source>Don't Save</source>
            <translation>No guardar</translation>
        </message>
        <message>
            <source>Save &amp; Export</source>
            <translation>Guardar y exportar</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Reproducir</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>Pausa</translation>
        </message>
        <message>
            <source>Fast Backward 5s</source>
            <translation>Retroceder 5 s</translation>
        </message>
        <message>
            <source>Fast Forward 5s</source>
            <translation>Avanzar 5 s</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Volumen</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Tomar captura</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Formato de archivo no compatible</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Todos los medios</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Medios Windows</translation>
        </message>
        <message>
            <source>Real Media</source>
            <translation>Medios Real</translation>
        </message>
        <message>
            <source>Flash Media</source>
            <translation>Medios Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Medios Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>Medios MPEG1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Medios MPEG4</translation>
        </message>
        <message>
            <source>3GPP Media</source>
            <translation>Medios 3GPP</translation>
        </message>
        <message>
            <source>CD/DVD Media</source>
            <translation>Medios CD/DVD</translation>
        </message>
        <message>
            <source>Other Video Formats</source>
            <translation>Otros formatos de vídeo</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Formatos de audio</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Todos los archivos</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>Captura guardada en:</translation>
        </message>
        <message>
            <source>Output Format</source>
            <translation>Formato de salida</translation>
        </message>
        <message>
            <source>Video</source>
            <translation>Vídeo</translation>
        </message>
        <message>
            <source>Audio</source>
            <translation>Audio</translation>
        </message>
        <message>
            <source>Video Codec</source>
            <translation>Códec de vídeo</translation>
        </message>
        <message>
            <source>Video Bitrate</source>
            <translation>Tasa de bits de vídeo</translation>
        </message>
        <message>
            <source>Frame Rate</source>
            <translation>Velocidad de fotogramas</translation>
        </message>
        <message>
            <source>Resolution</source>
            <translation>Resolución</translation>
        </message>
        <message>
            <source>Audio Codec</source>
            <translation>Códec de audio</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Tasa de bits de audio</translation>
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
            <translation>Nivel de compresión</translation>
        </message>
        <message>
            <source>Low Compression</source>
            <translation>Compresión baja</translation>
        </message>
        <message>
            <source>Less file size reduction</source>
            <translation>Menor reducción del tamaño</translation>
        </message>
        <message>
            <source>Medium Compression</source>
            <translation>Compresión media</translation>
        </message>
        <message>
            <source>Medium file size reduction</source>
            <translation>Reducción media del tamaño</translation>
        </message>
        <message>
            <source>High Compression</source>
            <translation>Compresión alta</translation>
        </message>
        <message>
            <source>Highest file size reduction</source>
            <translation>Máxima reducción del tamaño</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original. Try a higher compression level.</source>
            <translation>El archivo nuevo no es más pequeño que el original. Pruebe un nivel de compresión más alto.</translation>
        </message>
        <message>
            <source>The new file is not smaller than the original.</source>
            <translation>El archivo nuevo no es más pequeño que el original.</translation>
        </message>
        <message>
            <source>Denoising Mode</source>
            <translation>Modo de reducción de ruido</translation>
        </message>
        <message>
            <source>Balanced</source>
            <translation>Equilibrado</translation>
        </message>
        <message>
            <source>Balances noise reduction and fidelity</source>
            <translation>Equilibra la reducción de ruido y la fidelidad</translation>
        </message>
        <message>
            <source>Vocals</source>
            <translation>Voces</translation>
        </message>
        <message>
            <source>Preserves vocal clarity</source>
            <translation>Conserva la claridad de las voces</translation>
        </message>
        <message>
            <source>High Fidelity</source>
            <translation>Alta fidelidad</translation>
        </message>
        <message>
            <source>Samples noise for premium reduction</source>
            <translation>Toma una muestra del ruido para una reducción superior</translation>
        </message>
        <message>
            <source>Remove Video Grain</source>
            <translation>Eliminar el grano del vídeo</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Relación de aspecto</translation>
        </message>
        <message>
            <source>Original (Rotated)</source>
            <translation>Original (girado)</translation>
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
            <translation>Ancho</translation>
        </message>
        <message>
            <source>Height</source>
            <translation>Alto</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Restablecer</translation>
        </message>
        <message>
            <source>Rotate</source>
            <translation>Girar</translation>
        </message>
        <message>
            <source>Crop Settings</source>
            <translation>Ajustes de recorte</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Orden de reproducción</translation>
        </message>
        <message>
            <source>270P (Small)</source>
            <translation>270P (pequeño)</translation>
        </message>
        <message>
            <source>480P (Medium)</source>
            <translation>480P (mediano)</translation>
        </message>
        <message>
            <source>720P (Large)</source>
            <translation>720P (grande)</translation>
        </message>
        <message>
            <source>10 FPS (Space-saving)</source>
            <translation>10 FPS (ahorro de espacio)</translation>
        </message>
        <message>
            <source>15 FPS (Standard)</source>
            <translation>15 FPS (estándar)</translation>
        </message>
        <message>
            <source>24 FPS (Ultra-smooth)</source>
            <translation>24 FPS (ultrafluido)</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>Hacia delante</translation>
        </message>
        <message>
            <source>Reverse</source>
            <translation>Hacia atrás</translation>
        </message>
        <message>
            <source>Large GIF File Size</source>
            <translation>Archivo GIF grande</translation>
        </message>
        <message>
            <source>Your GIF is quite long and may result in a large file size. Some email clients and social media platforms may not support uploading or sharing large GIFs.</source>
            <translation>Tu GIF es bastante largo y puede generar un archivo grande. Algunos clientes de correo y redes sociales no permiten subir ni compartir GIF grandes.</translation>
        </message>
        <message>
            <source>Adjust Settings</source>
            <translation>Ajustar configuración</translation>
        </message>
        <message>
            <source>Continue Anyway</source>
            <translation>Continuar de todos modos</translation>
        </message>
        <message>
            <source>Open a Media File</source>
            <translation>Abrir un archivo multimedia</translation>
        </message>
        <message>
            <source>Choose the Save Folder</source>
            <translation>Elegir la carpeta de destino</translation>
        </message>
        <message>
            <source>The width and the height must be even numbers. Enter an even size, such as %1 x %2.</source>
            <translation>El ancho y el alto deben ser números pares. Introduce un tamaño par, por ejemplo %1 x %2.</translation>
            <source>audio track %1</source>
            <translation>pista de audio %1</translation>
        </message>
        <message>
            <source>subtitle track %1</source>
            <translation>pista de subtítulos %1</translation>
        </message>
        <message>
            <source>attachment %1</source>
            <translation>adjunto %1</translation>
        </message>
        <message>
            <source>The chosen format cannot keep interlaced pictures: the picture was deinterlaced.</source>
            <translation>El formato elegido no puede conservar imágenes entrelazadas: se ha desentrelazado la imagen.</translation>
        </message>
        <message>
            <source>Some tracks cannot be kept</source>
            <translation>Algunas pistas no se pueden conservar</translation>
        </message>
        <message>
            <source>The chosen format cannot hold %1 of this file. The new file will be without them.</source>
            <translation>El formato elegido no puede contener %1 de este archivo. El nuevo archivo no las incluirá.</translation>
        </message>
        <message>
            <source>This file holds sound only and has no picture to work on. Choose a video file.</source>
            <translation>Este archivo solo contiene sonido y no tiene imagen que procesar. Elige un archivo de vídeo.</translation>
        </message>
        <message>
            <source>The source file is no longer there. Export failed.</source>
            <translation>El archivo de origen ya no existe. La exportación ha fallado.</translation>
        </message>
        <message>
            <source>There is not enough space left on the disk. Export failed.</source>
            <translation>No queda suficiente espacio en el disco. La exportación ha fallado.</translation>
        </message>
        <message>
            <source>The source file became unreadable during the export. Export failed.</source>
            <translation>El archivo de origen dejó de poder leerse durante la exportación. La exportación ha fallado.</translation>
        </message>
        <message>
            <source>The output folder does not exist. Please choose a different path and try again</source>
            <translation>La carpeta de salida no existe. Elija otra ruta e inténtelo de nuevo</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it.</source>
            <translation>Este medio no indica su duración, por lo que la barra no puede situarlo.</translation>
        </message>
        <message>
            <source>This file states no length (a video stream without a container, or a live stream), so no span can be chosen or cut from it. Convert it to a format such as MP4 with the Media Converter first, then use the converted file here.</source>
            <translation>Este archivo no indica su duración (un flujo de vídeo sin contenedor o una emisión en directo), por lo que no se puede elegir ni cortar un fragmento. Conviértalo primero a un formato como MP4 con el Convertidor de medios y luego use aquí el archivo convertido.</translation>
        </message>
        <message>
            <source>Processed: %1</source>
            <translation>Procesado: %1</translation>
        </message>
    </context>
</TS>
