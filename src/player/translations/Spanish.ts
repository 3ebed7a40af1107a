<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>MainTranslate</name>
        <message>
            <source>Open File</source>
            <translation>Abrir archivo</translation>
        </message>
        <message>
            <source>Open Folder</source>
            <translation>Abrir carpeta</translation>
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
            <source>Previous</source>
            <translation>Anterior</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Siguiente</translation>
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
            <source>Play/Pause</source>
            <translation>Reproducir/Pausa</translation>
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
            <source>Full Screen</source>
            <translation>Pantalla completa</translation>
        </message>
        <message>
            <source>Playback Settings</source>
            <translation>Ajustes de reproducción</translation>
        </message>
        <message>
            <source>Media Tools</source>
            <translation>Herramientas multimedia</translation>
        </message>
        <message>
            <source>Playlists</source>
            <translation>Listas de reproducción</translation>
        </message>
        <message>
            <source>Take Snapshot</source>
            <translation>Tomar captura</translation>
        </message>
        <message>
            <source>No file currently playing</source>
            <translation>No se está reproduciendo ningún archivo</translation>
        </message>
        <message>
            <source>Invalid file</source>
            <translation>Archivo no válido</translation>
        </message>
        <message>
            <source>Unable to open the network URL</source>
            <translation>No se puede abrir la URL de red</translation>
        </message>
        <message>
            <source>All Media</source>
            <translation>Todos los medios</translation>
        </message>
        <message>
            <source>Window Media</source>
            <translation>Medios de Windows</translation>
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
            <translation>Medios de Apple</translation>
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
            <translation>Medios de CD/DVD</translation>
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
            <source>Supports playing M3U8, FLV, MP4, and WebP network URLs</source>
            <translation>Admite la reproducción de URL de red M3U8, FLV, MP4 y WebP</translation>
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
    <!-- main window -->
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
