<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
    <context>
        <name>MainTranslate</name>
        <message>
            <source>Select All</source>
            <translation>Seleccionar todo</translation>
        </message>
        <message>
            <source>Deselect All</source>
            <translation>Deseleccionar todo</translation>
        </message>
        <message>
            <source>Media Formats</source>
            <translation>Formatos multimedia</translation>
        </message>
        <message>
            <source>Audio Formats</source>
            <translation>Formatos de audio</translation>
        </message>
        <message>
            <source>Reset to Default</source>
            <translation>Restablecer valores predeterminados</translation>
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
            <translation>Medios Flash</translation>
        </message>
        <message>
            <source>Apple Media</source>
            <translation>Medios Apple</translation>
        </message>
        <message>
            <source>MPEG1/2 Media</source>
            <translation>Medios MPEG-1/2</translation>
        </message>
        <message>
            <source>MPEG4 Media</source>
            <translation>Medios MPEG-4</translation>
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
            <source>The following shortcuts may be in use by another application:</source>
            <translation>Es posible que otra aplicación esté usando los siguientes atajos:</translation>
        </message>
        <message>
            <source>You may change the shortcuts for more convenient use, do you want to change them now?</source>
            <translation>Puede cambiar los atajos para un uso más cómodo. ¿Desea cambiarlos ahora?</translation>
        </message>
        <message>
            <source>Later</source>
            <translation>Más tarde</translation>
        </message>
        <message>
            <source>Change Now</source>
            <translation>Cambiar ahora</translation>
        </message>
        <message>
            <source>Press %1 to toggle subtitle overlay</source>
            <translation>Pulse %1 para alternar la cubierta de subtítulos</translation>
        </message>
        <message>
            <source>Remove Subtitle Overlay</source>
            <translation>Quitar la cubierta de subtítulos</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Configuración</translation>
        </message>
        <message>
            <source>Lock Subtitle Overlay</source>
            <translation>Bloquear la cubierta de subtítulos</translation>
        </message>
        <message>
            <source>Toggle Subtitle Overlay</source>
            <translation>Alternar la cubierta de subtítulos</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>Negro</translation>
        </message>
        <message>
            <source>White</source>
            <translation>Blanco</translation>
        </message>
        <message>
            <source>Dark Gray</source>
            <translation>Gris oscuro</translation>
        </message>
        <message>
            <source>Light Gray</source>
            <translation>Gris claro</translation>
        </message>
        <message>
            <source>Collapse Playlist</source>
            <translation>Contraer lista de reproducción</translation>
        </message>
        <message>
            <source>Add File</source>
            <translation>Añadir archivo</translation>
        </message>
        <message>
            <source>Add Folder</source>
            <translation>Añadir carpeta</translation>
        </message>
        <message>
            <source>Add URL</source>
            <translation>Añadir URL</translation>
        </message>
        <message>
            <source>Playback Order</source>
            <translation>Orden de reproducción</translation>
        </message>
        <message>
            <source>Play One</source>
            <translation>Reproducir uno</translation>
        </message>
        <message>
            <source>Loop One</source>
            <translation>Repetir uno</translation>
        </message>
        <message>
            <source>Play List</source>
            <translation>Reproducir lista</translation>
        </message>
        <message>
            <source>Loop All</source>
            <translation>Repetir todo</translation>
        </message>
        <message>
            <source>Random</source>
            <translation>Aleatorio</translation>
        </message>
        <message>
            <source>List View</source>
            <translation>Vista de lista</translation>
        </message>
        <message>
            <source>Grid View</source>
            <translation>Vista de cuadrícula</translation>
        </message>
        <message>
            <source>Incognito Mode</source>
            <translation>Modo incógnito</translation>
        </message>
        <message>
            <source>Clear Playlist</source>
            <translation>Vaciar lista de reproducción</translation>
        </message>
        <message>
            <source>The playlist is currently empty</source>
            <translation>La lista de reproducción está vacía</translation>
        </message>
        <message>
            <source>You've gone Incognito</source>
            <translation>Estás en modo incógnito</translation>
        </message>
        <message>
            <source>Under the incognito mode, your play history won't be saved by our player.</source>
            <translation>En modo incógnito, el reproductor no guarda tu historial de reproducción.</translation>
        </message>
        <message>
            <source>Turn off Incognito</source>
            <translation>Desactivar incógnito</translation>
        </message>
        <message>
            <source>Are you sure you want to clear the playlist?</source>
            <translation>¿Seguro que quieres vaciar la lista de reproducción?</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Reproducir</translation>
        </message>
        <message>
            <source>Remove Selected</source>
            <translation>Quitar selección</translation>
        </message>
        <message>
            <source>Clear Invalid Media</source>
            <translation>Quitar medios no válidos</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Herramientas multimedia</translation>
        </message>
        <message>
            <source>Media Trimmer</source>
            <translation>Recortador de medios</translation>
        </message>
        <message>
            <source>Media Converter</source>
            <translation>Convertidor de medios</translation>
        </message>
        <message>
            <source>Video Cropper</source>
            <translation>Recortar vídeo</translation>
        </message>
        <message>
            <source>GIF Maker</source>
            <translation>Creador de GIF</translation>
        </message>
        <message>
            <source>Media Compressor</source>
            <translation>Compresor de medios</translation>
        </message>
        <message>
            <source>Noise Remover</source>
            <translation>Eliminador de ruido</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Abrir carpeta</translation>
        </message>
        <message>
            <source>Copy Url</source>
            <translation>Copiar URL</translation>
        </message>
        <message>
            <source>Invalid</source>
            <translation>No válido</translation>
        </message>
        <message>
            <source>Exit Full Screen</source>
            <translation>Salir de pantalla completa</translation>
        </message>
        <message>
            <source>Pin Window on Top</source>
            <translation>Fijar ventana encima</translation>
        </message>
        <message>
            <source>Unpin Window</source>
            <translation>Desfijar ventana</translation>
        </message>
        <message>
            <source>On Top</source>
            <translation>Encima</translation>
        </message>
        <message>
            <source>Not on Top</source>
            <translation>No encima</translation>
        </message>
        <message>
            <source>Show Program</source>
            <translation>Mostrar programa</translation>
        </message>
        <message>
            <source>Exit Program</source>
            <translation>Salir del programa</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Preferencias</translation>
        </message>
        <message>
            <source>General</source>
            <translation>General</translation>
        </message>
        <message>
            <source>Playback</source>
            <translation>Reproducción</translation>
        </message>
        <message>
            <source>Snapshot</source>
            <translation>Captura</translation>
        </message>
        <message>
            <source>Shortcuts</source>
            <translation>Atajos</translation>
        </message>
        <message>
            <source>Advanced</source>
            <translation>Avanzado</translation>
        </message>
        <message>
            <source>The advanced settings will only take effect after you restart the program. Do you want to restart now?</source>
            <translation>La configuración avanzada solo tendrá efecto después de reiniciar el programa. ¿Desea reiniciarlo ahora?</translation>
        </message>
        <message>
            <source>Restart Later</source>
            <translation>Reiniciar más tarde</translation>
        </message>
        <message>
            <source>Restart Now</source>
            <translation>Reiniciar ahora</translation>
        </message>
        <message>
            <source>Subtitles</source>
            <translation>Subtítulos</translation>
        </message>
        <message>
            <source>Play/Pause</source>
            <translation>Reproducir/Pausa</translation>
        </message>
        <message>
            <source>Fast Forward</source>
            <translation>Avance rápido</translation>
        </message>
        <message>
            <source>Fast Backward</source>
            <translation>Retroceso rápido</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Siguiente</translation>
        </message>
        <message>
            <source>Previous</source>
            <translation>Anterior</translation>
        </message>
        <message>
            <source>Volume Up</source>
            <translation>Subir volumen</translation>
        </message>
        <message>
            <source>Volume Down</source>
            <translation>Bajar volumen</translation>
        </message>
        <message>
            <source>Full Screen</source>
            <translation>Pantalla completa</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Tomar captura</translation>
        </message>
        <message>
            <source>Subtitle Overlay</source>
            <translation>Cubierta de subtítulos</translation>
        </message>
        <message>
            <source>Shortcut conflicts with [%1], please reassign</source>
            <translation>El atajo entra en conflicto con [%1], asígnelo de nuevo</translation>
        </message>
        <message>
            <source>Shortcut conflict detected</source>
            <translation>Se detectó un conflicto de atajos</translation>
        </message>
        <message>
            <source>Launch player automatically at startup</source>
            <translation>Iniciar el reproductor automáticamente al arrancar</translation>
        </message>
        <message>
            <source>Resume playback from last position when opening a media</source>
            <translation>Reanudar la reproducción desde la última posición al abrir un medio</translation>
        </message>
        <message>
            <source>Auto-hide top and bottom toolbars in Normal window</source>
            <translation>Ocultar automáticamente las barras superior e inferior en ventana normal</translation>
        </message>
        <message>
            <source>Quit program when window is closed</source>
            <translation>Salir del programa al cerrar la ventana</translation>
        </message>
        <message>
            <source>When quit the program</source>
            <translation>Al salir del programa</translation>
        </message>
        <message>
            <source>Clear your Playlist records</source>
            <translation>Borrar los registros de la lista de reproducción</translation>
        </message>
        <message>
            <source>Remember the size and the position of the window</source>
            <translation>Recordar el tamaño y la posición de la ventana</translation>
        </message>
        <message>
            <source>Display Language</source>
            <translation>Idioma de la interfaz</translation>
        </message>
        <message>
            <source>Set as your default media player</source>
            <translation>Establecer como reproductor predeterminado</translation>
        </message>
        <message>
            <source>File Association Settings</source>
            <translation>Asociación de archivos</translation>
        </message>
        <message>
            <source>Fast Forward Once</source>
            <translation>Avance rápido por paso</translation>
        </message>
        <message>
            <source>Fast Backward Once</source>
            <translation>Retroceso rápido por paso</translation>
        </message>
        <message>
            <source>When playing videos</source>
            <translation>Al reproducir vídeos</translation>
        </message>
        <message>
            <source>Video fits window</source>
            <translation>El vídeo se ajusta a la ventana</translation>
        </message>
        <message>
            <source>Window fits video</source>
            <translation>La ventana se ajusta al vídeo</translation>
        </message>
        <message>
            <source>Play in fullscreen automatically</source>
            <translation>Reproducir automáticamente en pantalla completa</translation>
        </message>
        <message>
            <source>Pause playback the video when minimizing the window</source>
            <translation>Pausar la reproducción al minimizar la ventana</translation>
        </message>
        <message>
            <source>Save Path</source>
            <translation>Ruta de guardado</translation>
        </message>
        <message>
            <source>Change</source>
            <translation>Cambiar</translation>
        </message>
        <message>
            <source>Format</source>
            <translation>Formato</translation>
        </message>
        <message>
            <source>Playback Mode</source>
            <translation>Modo de reproducción</translation>
        </message>
        <message>
            <source>Stable Mode (Rec.)</source>
            <translation>Modo estable (rec.)</translation>
        </message>
        <message>
            <source>Light Mode</source>
            <translation>Modo ligero</translation>
        </message>
        <message>
            <source>Enable Hardware Decoding</source>
            <translation>Activar la decodificación por hardware</translation>
        </message>
        <message>
            <source>Enabling hardware decoding improves playback and lowers resource usage, but it may cause a blank or distorted screen on some devices. If this occurs, please disable it.</source>
            <translation>La decodificación por hardware mejora la reproducción y reduce el uso de recursos, pero puede causar una pantalla en blanco o distorsionada en algunos equipos. Si ocurre, desactívela.</translation>
        </message>
        <message>
            <source>Subtitle Engine</source>
            <translation>Motor de subtítulos</translation>
        </message>
        <message>
            <source>LibASS (Rec.)</source>
            <translation>LibASS (rec.)</translation>
        </message>
        <message>
            <source>Note: Advanced settings take effect after program restart.</source>
            <translation>Nota: la configuración avanzada se aplica tras reiniciar el programa.</translation>
        </message>
        <message>
            <source>Context Menu</source>
            <translation>Menú contextual</translation>
        </message>
        <message>
            <source>Add "%1" to Context Menu</source>
            <translation>Añadir «%1» al menú contextual</translation>
        </message>
        <message>
            <source>Play with %1</source>
            <translation>Reproducir con %1</translation>
        </message>
        <message>
            <source>Add to %1 Playlist</source>
            <translation>Añadir a la lista de reproducción de %1</translation>
        </message>
        <message>
            <source>Open File</source>
            <translation>Abrir archivo</translation>
        </message>
        <message>
            <source>Open URL</source>
            <translation>Abrir URL</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Detener</translation>
        </message>
        <message>
            <source>Pause</source>
            <translation>Pausa</translation>
        </message>
        <message>
            <source>Volume</source>
            <translation>Volumen</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>Velocidad</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normal</translation>
        </message>
        <message>
            <source>Miniplayer</source>
            <translation>Minirreproductor</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>Ajustes de reproducción</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Listas de reproducción</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>No se está reproduciendo ningún archivo</translation>
        </message>
        <message>
            <source>Invalid file: %1</source>
            <translation>Archivo no válido: %1</translation>
        </message>
        <message>
            <source>Unable to open the network URL: %1</source>
            <translation>No se puede abrir la URL de red: %1</translation>
        </message>
        <message>
            <source>The network stream ended early: %1</source>
            <translation>La transmisión de red terminó antes de tiempo: %1</translation>
        </message>
        <message>
            <source>There is no picture to take a snapshot of</source>
            <translation>No hay ninguna imagen que capturar</translation>
        </message>
        <message>
            <source>Cannot load the subtitle file: %1</source>
            <translation>No se puede cargar el archivo de subtítulos: %1</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Todos los medios</translation>
        </message>
        <message>
            <source>All Files</source>
            <translation>Todos los archivos</translation>
        </message>
        <message>
            <source>Supports playing M3U8, FLV, and MP4 network URLs</source>
            <translation>Admite la reproducción de URL de red M3U8, FLV y MP4</translation>
        </message>
        <message>
            <source>Please enter a network URL</source>
            <translation>Introduzca una URL de red</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Abrir</translation>
        </message>
        <message>
            <source>The input field cannot be empty</source>
            <translation>El campo de entrada no puede estar vacío</translation>
        </message>
        <message>
            <source>Invalid network URL</source>
            <translation>URL de red no válida</translation>
        </message>
        <message>
            <source>File</source>
            <translation>Archivo</translation>
        </message>
        <message>
            <source>Window</source>
            <translation>Ventana</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Ayuda</translation>
        </message>
        <message>
            <source>Properties</source>
            <translation>Propiedades</translation>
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
            <translation>Alternar pantalla completa</translation>
        </message>
        <message>
            <source>Pin/Unpin</source>
            <translation>Fijar/Desfijar</translation>
        </message>
        <message>
            <source>Set as Default Player</source>
            <translation>Establecer como reproductor predeterminado</translation>
        </message>
        <message>
            <source>Create Desktop Shortcut</source>
            <translation>Crear acceso directo en el escritorio</translation>
        </message>
        <message>
            <source>Are you sure you want to set %1 as your default media player?</source>
            <translation>¿Seguro que quiere establecer %1 como su reproductor multimedia predeterminado?</translation>
        </message>
        <message>
            <source>Don't ask again</source>
            <translation>No volver a preguntar</translation>
        </message>
        <message>
            <source>Set as Default</source>
            <translation>Establecer como predeterminado</translation>
        </message>
        <message>
            <source>Default player set successfully</source>
            <translation>Reproductor predeterminado establecido correctamente</translation>
        </message>
        <message>
            <source>Failed to set as default player</source>
            <translation>No se pudo establecer como reproductor predeterminado</translation>
        </message>
        <message>
            <source>Failed to set as default player: the program is not installed for the desktop</source>
            <translation>No se pudo establecer como reproductor predeterminado: el programa no está instalado para el escritorio</translation>
        </message>
        <message>
            <source>Failed to set as default player: the desktop did not accept the change</source>
            <translation>No se pudo establecer como reproductor predeterminado: el escritorio no aceptó el cambio</translation>
        </message>
        <message>
            <source>Failed to set as default player: the file association settings cannot be saved</source>
            <translation>No se pudo establecer como reproductor predeterminado: no se puede guardar la configuración de asociación de archivos</translation>
        </message>
        <message>
            <source>Settings cannot be saved: the folder is read-only or the disk is full</source>
            <translation>No se puede guardar la configuración: la carpeta es de solo lectura o el disco está lleno</translation>
        </message>
        <message>
            <source>The playlist cannot be saved: the folder is read-only or the disk is full</source>
            <translation>No se puede guardar la lista de reproducción: la carpeta es de solo lectura o el disco está lleno</translation>
        </message>
        <message>
            <source>The settings file was damaged and has been reset; the damaged file is kept beside it</source>
            <translation>El archivo de ajustes estaba dañado y se ha restablecido; el archivo dañado se guarda a su lado</translation>
        </message>
        <message>
            <source>The playlist file was damaged; what could not be read is kept in a file beside it</source>
            <translation>El archivo de la lista de reproducción estaba dañado; lo que no se pudo leer se guarda en un archivo a su lado</translation>
        </message>
        <message>
            <source>This player runs on its own: no private folder could be used to keep to one player</source>
            <translation>Este reproductor se ejecuta por separado: no se pudo usar una carpeta privada para mantener un solo reproductor</translation>
        </message>
        <message>
            <source>Unsupported file format</source>
            <translation>Formato de archivo no compatible</translation>
        </message>
        <message>
            <source>This media tool could not be opened</source>
            <translation>No se pudo abrir esta herramienta multimedia</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>Pantalla</translation>
        </message>
        <message>
            <source>Sound</source>
            <translation>Sonido</translation>
        </message>
        <message>
            <source>Aspect Ratio</source>
            <translation>Relación de aspecto</translation>
        </message>
        <message>
            <source>Default Ratio</source>
            <translation>Predeterminada</translation>
        </message>
        <message>
            <source>Fit to Window</source>
            <translation>Ajustar a la ventana</translation>
        </message>
        <message>
            <source>Rotate Video</source>
            <translation>Girar vídeo</translation>
        </message>
        <message>
            <source>Rotate Left</source>
            <translation>Girar a la izquierda</translation>
        </message>
        <message>
            <source>Rotate Right</source>
            <translation>Girar a la derecha</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Restablecer</translation>
        </message>
        <message>
            <source>Display Color</source>
            <translation>Color de pantalla</translation>
        </message>
        <message>
            <source>Brightness</source>
            <translation>Brillo</translation>
        </message>
        <message>
            <source>Contrast</source>
            <translation>Contraste</translation>
        </message>
        <message>
            <source>Hue</source>
            <translation>Tono</translation>
        </message>
        <message>
            <source>Saturation</source>
            <translation>Saturación</translation>
        </message>
        <message>
            <source>Audio Channel</source>
            <translation>Canal de audio</translation>
        </message>
        <message>
            <source>Default Channel</source>
            <translation>Canal predeterminado</translation>
        </message>
        <message>
            <source>Left Channel</source>
            <translation>Canal izquierdo</translation>
        </message>
        <message>
            <source>Right Channel</source>
            <translation>Canal derecho</translation>
        </message>
        <message>
            <source>Mixed Channel</source>
            <translation>Canal mixto</translation>
        </message>
        <message>
            <source>Stereo</source>
            <translation>Estéreo</translation>
        </message>
        <message>
            <source>Audio Track</source>
            <translation>Pista de audio</translation>
        </message>
        <message>
            <source>None Track</source>
            <translation>Ninguna pista</translation>
        </message>
        <message>
            <source>Built-in audio track</source>
            <translation>Pista de audio integrada</translation>
        </message>
        <message>
            <source>Subtitle Track</source>
            <translation>Pista de subtítulos</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Cargar</translation>
        </message>
        <message>
            <source>Subtitle Track Synchronization</source>
            <translation>Sincronización de subtítulos</translation>
        </message>
        <message>
            <source>None Subtitle</source>
            <translation>Sin subtítulos</translation>
        </message>
        <message>
            <source>Track %1</source>
            <translation>Pista %1</translation>
        </message>
        <message>
            <source>Easily trim media</source>
            <translation>Recorta medios fácilmente</translation>
        </message>
        <message>
            <source>Convert media formats</source>
            <translation>Convierte formatos de medios</translation>
        </message>
        <message>
            <source>Crop videos freely</source>
            <translation>Recorta vídeos libremente</translation>
        </message>
        <message>
            <source>Create GIFs quickly</source>
            <translation>Crea GIF rápidamente</translation>
        </message>
        <message>
            <source>Reduce media size</source>
            <translation>Reduce el tamaño de los medios</translation>
        </message>
        <message>
            <source>Remove background noise</source>
            <translation>Elimina el ruido de fondo</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Tipo</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>Tamaño</translation>
        </message>
        <message>
            <source>Duration</source>
            <translation>Duración</translation>
        </message>
        <message>
            <source>Path</source>
            <translation>Ruta</translation>
        </message>
        <message>
            <source>Video Information</source>
            <translation>Información de vídeo</translation>
        </message>
        <message>
            <source>Codec</source>
            <translation>Códec</translation>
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
            <source>Display Ratio</source>
            <translation>Relación de pantalla</translation>
        </message>
        <message>
            <source>Video Resolution</source>
            <translation>Resolución de vídeo</translation>
        </message>
        <message>
            <source>Audio Information</source>
            <translation>Información de audio</translation>
        </message>
        <message>
            <source>Audio Bitrate</source>
            <translation>Tasa de bits de audio</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>Canales</translation>
        </message>
        <message>
            <source>Sample Rate</source>
            <translation>Frecuencia de muestreo</translation>
        </message>
        <message>
            <source>Snapshot capture not supported! The currently playing file is an audio file</source>
            <translation>¡No se admite la captura! El archivo en reproducción es un archivo de audio</translation>
        </message>
        <message>
            <source>Snapshot saved to:</source>
            <translation>Captura guardada en:</translation>
        </message>
        <message>
            <source>Snapshot failed</source>
            <translation>Error al capturar</translation>
        </message>
        <message>
            <source>Switched to left channel</source>
            <translation>Cambiado al canal izquierdo</translation>
        </message>
        <message>
            <source>Switched to right channel</source>
            <translation>Cambiado al canal derecho</translation>
        </message>
        <message>
            <source>Switched to mixed channel</source>
            <translation>Cambiado al canal mixto</translation>
        </message>
        <message>
            <source>Switched to stereo</source>
            <translation>Cambiado a estéreo</translation>
        </message>
        <message>
            <source>Switched to default channel</source>
            <translation>Cambiado al canal predeterminado</translation>
        </message>
        <message>
            <source>Close Subtitle Overlay</source>
            <translation>Cerrar la cubierta de subtítulos</translation>
        </message>
        <message>
            <source>A-B Loop</source>
            <translation>Bucle A-B</translation>
        </message>
        <message>
            <source>Set Point A</source>
            <translation>Establecer punto A</translation>
        </message>
        <message>
            <source>Set Point B</source>
            <translation>Establecer punto B</translation>
        </message>
        <message>
            <source>Clear A-B Loop</source>
            <translation>Borrar bucle A-B</translation>
        </message>
        <message>
            <source>Open Media Files</source>
            <translation>Abrir archivos multimedia</translation>
        </message>
        <message>
            <source>Add Media Files to the Playlist</source>
            <translation>Añadir archivos multimedia a la lista de reproducción</translation>
        </message>
        <message>
            <source>Choose a Folder of Media Files</source>
            <translation>Elegir una carpeta de archivos multimedia</translation>
        </message>
        <message>
            <source>Subtitle Files</source>
            <translation>Archivos de subtítulos</translation>
        </message>
        <message>
            <source>Load Subtitle File</source>
            <translation>Cargar archivo de subtítulos</translation>
        </message>
        <message>
            <source>Choose the Snapshot Folder</source>
            <translation>Elegir la carpeta de capturas</translation>
        </message>
        <message>
            <source>Open a Media File for the Tool</source>
            <translation>Abrir un archivo multimedia para la herramienta</translation>
        </message>
        <message>
            <source>This media states no length, so the bar cannot place it. Use Fast Forward and Fast Backward to move.</source>
            <translation>Este medio no indica su duración, por lo que la barra no puede situarlo. Use Avance rápido y Retroceso rápido para desplazarse.</translation>
        </message>
    </context>
</TS>
