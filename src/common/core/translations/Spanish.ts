<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>CoreTranslate</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>EULA</source>
        <translation>CLUF</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Checking for updates, please wait...</source>
        <translation>Buscando actualizaciones, espere...</translation>
    </message>
    <message>
        <source>You&apos;re now running the latest version!</source>
        <translation>¡Ya está usando la versión más reciente!</translation>
    </message>
    <message>
        <source>Network error, check your network connection</source>
        <translation>Error de red, compruebe su conexión</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Cancel &amp; Exit</source>
        <translation>Cancelar y salir</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation>Código de error</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Please detailed your question here, or you can share your suggestion or advices to us</source>
        <translation>Describa aquí su pregunta con detalle o comparta sus sugerencias con nosotros</translation>
    </message>
    <message>
        <source>Contact Info</source>
        <translation>Información de contacto</translation>
    </message>
    <message>
        <source>Mobile number/email/QQ</source>
        <translation>Número de móvil/correo/QQ</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Official QQ Group</source>
        <translation>Grupo oficial de QQ</translation>
    </message>
    <message>
        <source>Support Center</source>
        <translation>Centro de soporte</translation>
    </message>
    <message>
        <source>The field cannot be empty</source>
        <translation>El campo no puede estar vacío</translation>
    </message>
    <message>
        <source>Server error, retry later</source>
        <translation>Error del servidor, inténtelo más tarde</translation>
    </message>
    <message>
        <source>Your feedback has been submitted successfully!</source>
        <translation>¡Sus comentarios se han enviado correctamente!</translation>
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
        <translation>Aceptar</translation>
    </message>
</context>
</TS>
