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
    </context>
</TS>
