<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>qn::Appearances</name>
    <message>
        <source>Scene %1: the point-of-view character %2 is never named in its text.</source>
        <translation>Escena %1: el personaje de punto de vista %2 nunca se nombra en su texto.</translation>
    </message>
    <message>
        <source>Scene %1: the point-of-view character %2 is never named in the chapter&apos;s text.</source>
        <translation>Escena %1: el personaje de punto de vista %2 nunca se nombra en el texto del capítulo.</translation>
    </message>
    <message>
        <source>Scene %1 is set at %2, which its text never names; it names %3.</source>
        <translation>La escena %1 transcurre en %2, que su texto nunca nombra; nombra %3.</translation>
    </message>
    <message>
        <source>Scene %1 is set at %2, which the chapter&apos;s text never names; it names %3.</source>
        <translation>La escena %1 transcurre en %2, que el texto del capítulo nunca nombra; nombra %3.</translation>
    </message>
</context>
<context>
    <name>qn::Archive</name>
    <message>
        <source>it is a symbolic link, so the archive would lack it; make it a file of its own</source>
        <translation>es un enlace simbólico, así que faltaría en el archivo comprimido; conviértalo en un archivo propio</translation>
    </message>
    <message>
        <source>it is not a regular file, so the archive would lack it; make it a file of its own</source>
        <translation>no es un archivo normal, así que faltaría en el archivo comprimido; conviértalo en un archivo propio</translation>
    </message>
    <message>
        <source>ends inside its header</source>
        <translation>termina dentro de su cabecera</translation>
    </message>
    <message>
        <source>has a name longer than 24 bytes</source>
        <translation>tiene un nombre de más de 24 bytes</translation>
    </message>
    <message>
        <source>has a name that is not a plain file name</source>
        <translation>tiene un nombre que no es un nombre de archivo simple</translation>
    </message>
    <message>
        <source>has a negative size</source>
        <translation>tiene un tamaño negativo</translation>
    </message>
    <message>
        <source>ends before its content does</source>
        <translation>termina antes que su contenido</translation>
    </message>
    <message>
        <source>Cannot unpack &quot;%1&quot;: record %2 %3; the archive is damaged</source>
        <translation>No se puede desempaquetar «%1»: el registro %2 %3; el archivo comprimido está dañado</translation>
    </message>
    <message>
        <source>it is a folder or a special file, not a regular file</source>
        <translation>es una carpeta o un archivo especial, no un archivo normal</translation>
    </message>
    <message>
        <source>it went away while the folder was packed</source>
        <translation>desapareció mientras se empaquetaba la carpeta</translation>
    </message>
    <message>
        <source>it ended while it was read</source>
        <translation>terminó mientras se leía</translation>
    </message>
</context>
<context>
    <name>qn::Backup</name>
    <message>
        <source>No automatic backup of &quot;%1&quot;: it takes %2 MB, more than the %3 MB allowed for each work&apos;s automatic backups (Editor → Properties → Automatic backups).</source>
        <translation>No hay copia de seguridad automática de «%1»: ocupa %2 MB, más de los %3 MB permitidos para las copias de seguridad automáticas de cada obra (Editor → Propiedades → Copias de seguridad automáticas).</translation>
    </message>
    <message>
        <source>its lines must be &quot;on&quot; or &quot;off&quot;, a count from 1 to %1 and a size budget in MB from 1 to %2</source>
        <translation>sus líneas deben ser «on» u «off», un número de 1 a %1 y un límite de tamaño en MB de 1 a %2</translation>
    </message>
    <message>
        <source>its data folder &quot;%1&quot; is not a plain name</source>
        <translation>su carpeta de datos «%1» no tiene un nombre simple</translation>
    </message>
    <message>
        <source>its data folder &quot;%1&quot; holds the automatic backups</source>
        <translation>su carpeta de datos «%1» contiene las copias de seguridad automáticas</translation>
    </message>
    <message>
        <source>Cannot back up &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>No se puede hacer una copia de seguridad de «%1» en «%2»</translation>
    </message>
    <message>
        <source>Quillnest backup [*.qnb] (*.qnb);;All files [*.*] (*)</source>
        <translation>Copia de seguridad de Quillnest [*.qnb] (*.qnb);;Todos los archivos [*.*] (*)</translation>
    </message>
    <message>
        <source>The work has not been saved yet; save the work first, then back it up.</source>
        <translation>La obra aún no se ha guardado; guarde primero la obra y después haga la copia de seguridad.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a plain file name</source>
        <translation>«%1» no es un nombre de archivo simple</translation>
    </message>
    <message>
        <source>the backup keeps a record of its own named &quot;%1&quot;; save the work under another file name first</source>
        <translation>la copia de seguridad guarda un registro propio llamado «%1»; guarde primero la obra con otro nombre de archivo</translation>
    </message>
    <message>
        <source>its data folder &quot;%1&quot; is not a plain folder name</source>
        <translation>su carpeta de datos «%1» no tiene un nombre de carpeta simple</translation>
    </message>
    <message>
        <source>Backup work to file</source>
        <translation>Copia de seguridad de la obra en un archivo</translation>
    </message>
    <message>
        <source>Work backup complete.</source>
        <translation>Copia de seguridad de la obra completada.</translation>
    </message>
</context>
<context>
    <name>qn::ChapterBackup</name>
    <message>
        <source>The work has no chapter with the ID %1.</source>
        <translation>La obra no tiene ningún capítulo con el ID %1.</translation>
    </message>
    <message>
        <source>The chapter &quot;%1&quot; has no folder &quot;%2&quot;: it was made while chapter management was off.</source>
        <translation>El capítulo «%1» no tiene carpeta «%2»: se creó mientras la gestión de capítulos estaba desactivada.</translation>
    </message>
    <message>
        <source>Cannot restore the chapter from &quot;%1&quot;: %2</source>
        <translation>No se puede restaurar el capítulo desde «%1»: %2</translation>
    </message>
    <message>
        <source>it holds no snapshot</source>
        <translation>no contiene ninguna versión</translation>
    </message>
    <message>
        <source>it holds more snapshots than a work can count</source>
        <translation>contiene más versiones de las que una obra puede contar</translation>
    </message>
    <message>
        <source>snapshot %1 has no document &quot;%2&quot;</source>
        <translation>la versión %1 no tiene el documento «%2»</translation>
    </message>
    <message>
        <source>snapshot %1 has no description file &quot;%2&quot;</source>
        <translation>la versión %1 no tiene el archivo de descripción «%2»</translation>
    </message>
    <message>
        <source>the description file &quot;%1&quot; is damaged</source>
        <translation>el archivo de descripción «%1» está dañado</translation>
    </message>
    <message>
        <source>Cannot back up the chapter &quot;%1&quot;: its folder &quot;%2&quot; has no file &quot;%3&quot;, and a backup without it could not be restored. Nothing was written.</source>
        <translation>No se puede hacer copia de seguridad del capítulo «%1»: a su carpeta «%2» le falta el archivo «%3», y una copia sin él no podría restaurarse. No se escribió nada.</translation>
    </message>
</context>
<context>
    <name>qn::Completize</name>
    <message>
        <source>The text of 1 chapter could not be copied into &quot;%1&quot;; the other chapters were copied:</source>
        <translation>El texto de 1 capítulo no se pudo copiar en «%1»; los demás capítulos se copiaron:</translation>
    </message>
    <message>
        <source>The texts of %1 chapters could not be copied into &quot;%2&quot;; the other chapters were copied:</source>
        <translation>Los textos de %1 capítulos no se pudieron copiar en «%2»; los demás capítulos se copiaron:</translation>
    </message>
    <message>
        <source>chapter %1 &quot;%2&quot;: %3</source>
        <translation>capítulo %1 «%2»: %3</translation>
    </message>
    <message>
        <source>Warning: %1. The next completize into &quot;%2&quot; removes what is left.</source>
        <translation>Advertencia: %1. La próxima compleción en «%2» eliminará lo que quede.</translation>
    </message>
    <message>
        <source>Work completized in seleted folder.</source>
        <translation>La obra se ha completado en la carpeta seleccionada.</translation>
    </message>
</context>
<context>
    <name>qn::Documents</name>
    <message>
        <source>The work&apos;s document format is unknown.</source>
        <translation>El formato de documento de la obra es desconocido.</translation>
    </message>
    <message>
        <source>the document is larger than %1</source>
        <translation>el documento ocupa más de %1</translation>
    </message>
    <message>
        <source>an XML item is larger than %1</source>
        <translation>un elemento XML ocupa más de %1</translation>
    </message>
    <message>
        <source>the document&apos;s text is larger than %1</source>
        <translation>el texto del documento ocupa más de %1</translation>
    </message>
    <message>
        <source>unknown document format</source>
        <translation>formato de documento desconocido</translation>
    </message>
    <message>
        <source>not a txt, rtf, docx or odt document</source>
        <translation>no es un documento txt, rtf, docx ni odt</translation>
    </message>
    <message>
        <source>out of memory for the document&apos;s text</source>
        <translation>no hay memoria suficiente para el texto del documento</translation>
    </message>
    <message>
        <source>damaged RTF: it does not begin with {\rtf</source>
        <translation>RTF dañado: no empieza por {\rtf</translation>
    </message>
    <message>
        <source>damaged RTF: a group is not closed</source>
        <translation>RTF dañado: un grupo no está cerrado</translation>
    </message>
    <message>
        <source>damaged RTF: a group is closed that was never opened</source>
        <translation>RTF dañado: se cierra un grupo que nunca se abrió</translation>
    </message>
    <message>
        <source>RTF groups nested deeper than %1 levels</source>
        <translation>grupos RTF anidados en más de %1 niveles</translation>
    </message>
    <message>
        <source>out of memory for the XML parser</source>
        <translation>no hay memoria suficiente para el analizador XML</translation>
    </message>
    <message>
        <source>damaged XML at line %1: %2</source>
        <translation>XML dañado en la línea %1: %2</translation>
    </message>
    <message>
        <source>XML nested deeper than %1 levels</source>
        <translation>XML anidado en más de %1 niveles</translation>
    </message>
    <message>
        <source>XML of more than %1 elements and attributes</source>
        <translation>XML con más de %1 elementos y atributos</translation>
    </message>
    <message>
        <source>XML entities are not allowed</source>
        <translation>no se permiten entidades XML</translation>
    </message>
    <message>
        <source>damaged zip: %1</source>
        <translation>ZIP dañado: %1</translation>
    </message>
    <message>
        <source>cannot read the document</source>
        <translation>no se puede leer el documento</translation>
    </message>
    <message>
        <source>no %1 in the document</source>
        <translation>no hay %1 en el documento</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>no es una carpeta</translation>
    </message>
    <message>
        <source>the work&apos;s data folder is not there</source>
        <translation>la carpeta de datos de la obra no existe</translation>
    </message>
    <message>
        <source>the chapter&apos;s folder is not there, though the work file counts snapshots of it</source>
        <translation>la carpeta del capítulo no existe, aunque el archivo de la obra cuenta versiones de él</translation>
    </message>
    <message>
        <source>it has more than 1,000,000 words to compare</source>
        <translation>tiene más de 1.000.000 de palabras que comparar</translation>
    </message>
    <message>
        <source>the document has more than %1 paragraphs</source>
        <translation>el documento tiene más de %1 párrafos</translation>
    </message>
    <message>
        <source>the document has no body</source>
        <translation>el documento no tiene cuerpo</translation>
    </message>
    <message>
        <source>the document holds more than %1 parts</source>
        <translation>el documento contiene más de %1 partes</translation>
    </message>
    <message>
        <source>the document&apos;s parts are larger than %1</source>
        <translation>las partes del documento ocupan más de %1</translation>
    </message>
</context>
<context>
    <name>qn::Export</name>
    <message>
        <source>Export to TXT file</source>
        <translation>Exportar a archivo TXT</translation>
    </message>
    <message>
        <source>Text file [*.txt] (*.txt);;All files [*.*] (*)</source>
        <translation>Archivo de texto [*.txt] (*.txt);;Todos los archivos [*.*] (*)</translation>
    </message>
    <message>
        <source>Information exported to TXT file.</source>
        <translation>La información se ha exportado al archivo TXT.</translation>
    </message>
</context>
<context>
    <name>qn::Goals</name>
    <message>
        <source>Goal: %1 of %2 words</source>
        <translation>Objetivo: %1 de %2 palabras</translation>
    </message>
    <message>
        <source>Goal: %1 of %2 words (%3 %)</source>
        <translation>Objetivo: %1 de %2 palabras (%3 %)</translation>
    </message>
    <message>
        <source>the file is larger than 1 MB</source>
        <translation>el archivo ocupa más de 1 MB</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of words</source>
        <translation>«%1» no es un número de palabras</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a day written YYYY-MM-DD</source>
        <translation>«%1» no es un día escrito como AAAA-MM-DD</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not two numbers of words</source>
        <translation>«%1» no son dos números de palabras</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; is unknown</source>
        <translation>la clave «%1» es desconocida</translation>
    </message>
    <message>
        <source>The goals file &quot;%1&quot; is damaged at line %2: %3</source>
        <translation>El archivo de objetivos «%1» está dañado en la línea %2: %3</translation>
    </message>
    <message>
        <source>Today: %1 of %2 words</source>
        <translation>Hoy: %1 de %2 palabras</translation>
    </message>
    <message>
        <source>Save the work first: its goals are kept beside it.</source>
        <translation>Guarde primero la obra: sus objetivos se guardan junto a ella.</translation>
    </message>
</context>
<context>
    <name>qn::Import</name>
    <message>
        <source>Cannot import into &quot;%1&quot;: %2</source>
        <translation>No se puede importar en «%1»: %2</translation>
    </message>
    <message>
        <source>a work file is a plain name ending in &quot;.qnd&quot; in the works folder</source>
        <translation>un archivo de obra es un nombre simple terminado en «.qnd» en la carpeta de obras</translation>
    </message>
    <message>
        <source>the file exists already</source>
        <translation>el archivo ya existe</translation>
    </message>
    <message>
        <source>the document format is none of txt, rtf, docx and odt</source>
        <translation>el formato de documento no es ninguno de txt, rtf, docx y odt</translation>
    </message>
    <message>
        <source>there is no chapter to import</source>
        <translation>no hay ningún capítulo que importar</translation>
    </message>
    <message>
        <source>a work holds at most %1 chapters, and there are %2</source>
        <translation>una obra contiene como máximo %1 capítulos, y hay %2</translation>
    </message>
    <message>
        <source>A work holds %1 scenes: %2 of the %3 scenes of the chapter &quot;%4&quot; cannot be entries. Their text stays in the chapter.</source>
        <translation>Una obra contiene %1 escenas: %2 de las %3 escenas del capítulo «%4» no pueden ser entradas. Su texto queda en el capítulo.</translation>
    </message>
    <message>
        <source>Cannot import into &quot;%1&quot;: no data folder can be named after it</source>
        <translation>No se puede importar en «%1»: no se puede nombrar una carpeta de datos a partir de él</translation>
    </message>
    <message>
        <source>Imported from %1</source>
        <translation>Importado de %1</translation>
    </message>
    <message>
        <source>Cannot move the existing data folder &quot;%1&quot; aside to &quot;%2&quot;: %3</source>
        <translation>No se puede apartar la carpeta de datos existente «%1» a «%2»: %3</translation>
    </message>
    <message>
        <source>The files are of different formats (%1 and %2), and a work has one: import them into works of their own.</source>
        <translation>Los archivos tienen formatos distintos (%1 y %2) y una obra tiene uno solo: impórtelos en obras propias.</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: %2</source>
        <translation>No se puede importar «%1»: %2</translation>
    </message>
    <message>
        <source>its parts hold %1 paragraphs where %2 were planned</source>
        <translation>sus partes contienen %1 párrafos donde se planearon %2</translation>
    </message>
    <message>
        <source>the chapter &quot;%1&quot; would hold %2 words where the manuscript has %3</source>
        <translation>el capítulo «%1» tendría %2 palabras donde el manuscrito tiene %3</translation>
    </message>
    <message>
        <source>Front matter</source>
        <translation>Preliminares</translation>
    </message>
    <message>
        <source>not a txt, md, rtf, docx or odt document</source>
        <translation>no es un documento txt, md, rtf, docx ni odt</translation>
    </message>
    <message>
        <source>The manuscript has no chapters to import.</source>
        <translation>El manuscrito no contiene capítulos que importar.</translation>
    </message>
    <message>
        <source>A work holds %1 chapters: the chapters %2 cannot be chapters of their own: their text is in the chapter &quot;%3&quot;.</source>
        <translation>Una obra admite %1 capítulos: los capítulos %2 no pueden ser capítulos propios: su texto está en el capítulo «%3».</translation>
    </message>
    <message>
        <source>its chapters are %1 documents and the files make %2 documents, and a work has one format</source>
        <translation>sus capítulos son documentos %1 y los archivos dan documentos %2, y una obra tiene un solo formato</translation>
    </message>
    <message>
        <source>chapter management is off in it</source>
        <translation>la gestión de capítulos está desactivada en ella</translation>
    </message>
    <message>
        <source>its data folder &quot;%1&quot; is missing</source>
        <translation>falta su carpeta de datos «%1»</translation>
    </message>
    <message>
        <source>a work holds at most %1 chapters, it has %2 and there are %3 more</source>
        <translation>una obra admite como máximo %1 capítulos, tiene %2 y hay %3 más</translation>
    </message>
    <message>
        <source>every chapter ID has been given out</source>
        <translation>ya se han asignado todos los identificadores de capítulo</translation>
    </message>
    <message>
        <source>The work has no room for another chapter.</source>
        <translation>La obra no tiene espacio para otro capítulo.</translation>
    </message>
    <message>
        <source>a work holds %1 chapters: the chapters past them are joined to the chapter &quot;%2&quot;, and the files after it can be joined to it only as text</source>
        <translation>una obra admite %1 capítulos: los capítulos que los superan se unen al capítulo «%2», y los archivos posteriores solo pueden unirse a él como texto</translation>
    </message>
    <message>
        <source>it is not UTF-8 text, and its characters would be lost in documents of another format</source>
        <translation>el archivo no es texto UTF-8, y sus caracteres se perderían en documentos de otro formato</translation>
    </message>
    <message>
        <source>the file has changed since its chapters were found; choose it again</source>
        <translation>el archivo ha cambiado desde que se encontraron sus capítulos; vuelva a elegirlo</translation>
    </message>
    <message>
        <source>There is no such chapter.</source>
        <translation>Ese capítulo no existe.</translation>
    </message>
    <message>
        <source>The chapter&apos;s file was not read.</source>
        <translation>No se leyó el archivo del capítulo.</translation>
    </message>
    <message>
        <source>A new chapter begins after the first paragraph of the chapter&apos;s text.</source>
        <translation>Un capítulo nuevo empieza después del primer párrafo del texto del capítulo.</translation>
    </message>
    <message>
        <source>A new chapter begins at a paragraph with words.</source>
        <translation>Un capítulo nuevo empieza en un párrafo con palabras.</translation>
    </message>
    <message>
        <source>The paragraph lies inside a table or a list: a new chapter can begin only where the table or list begins.</source>
        <translation>El párrafo está dentro de una tabla o una lista: un capítulo nuevo solo puede empezar donde empieza la tabla o la lista.</translation>
    </message>
    <message>
        <source>The chapter &quot;%1&quot; holds other words than when its file was read; choose the file again.</source>
        <translation>El capítulo «%1» contiene otras palabras que cuando se leyó su archivo; vuelva a elegir el archivo.</translation>
    </message>
    <message>
        <source>In %1 more chapters, %2 scenes cannot be entries either. Their text stays in those chapters.</source>
        <translation>En %1 capítulos más, %2 escenas tampoco pueden ser entradas. Su texto queda en esos capítulos.</translation>
    </message>
</context>
<context>
    <name>qn::Manuscript</name>
    <message>
        <source>The PDF file&apos;s text could not be laid out.</source>
        <translation>No se pudo maquetar el texto del archivo PDF.</translation>
    </message>
    <message>
        <source>A PDF file can only be made inside a GUI application.</source>
        <translation>Un archivo PDF solo se puede crear dentro de una aplicación con interfaz gráfica.</translation>
    </message>
    <message>
        <source>The PDF file could not be started.</source>
        <translation>No se pudo iniciar el archivo PDF.</translation>
    </message>
    <message>
        <source>The PDF file could not start a new page.</source>
        <translation>No se pudo empezar una página nueva en el archivo PDF.</translation>
    </message>
    <message>
        <source>The PDF file could not be finished.</source>
        <translation>No se pudo terminar el archivo PDF.</translation>
    </message>
    <message>
        <source>The PDF file cannot be given its bookmarks: %1.</source>
        <translation>No se pueden añadir los marcadores al archivo PDF: %1.</translation>
    </message>
    <message>
        <source>Cannot make the zip package (%1): %2</source>
        <translation>No se puede crear el paquete ZIP (%1): %2</translation>
    </message>
    <message>
        <source>Cannot make the zip package: %1</source>
        <translation>No se puede crear el paquete ZIP: %1</translation>
    </message>
    <message>
        <source>Cannot make the zip package: it could not be read back</source>
        <translation>No se puede crear el paquete ZIP: no se pudo volver a leer</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a language tag: give one such as en-GB, de-DE or es-ES.</source>
        <translation>&quot;%1&quot; no es una etiqueta de idioma: indique una como en-GB, de-DE o es-ES.</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
</context>
<context>
    <name>qn::NewWork</name>
    <message>
        <source>Cannot create folder &quot;%1&quot;: %2</source>
        <translation>No se puede crear la carpeta &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &quot;%1&quot;: it exists already</source>
        <translation>No se puede crear la carpeta &quot;%1&quot;: ya existe</translation>
    </message>
</context>
<context>
    <name>qn::Restore</name>
    <message>
        <source>it holds no restore.dat</source>
        <translation>no contiene ningún restore.dat</translation>
    </message>
    <message>
        <source>its restore.dat %1</source>
        <translation>su restore.dat %1</translation>
    </message>
    <message>
        <source>it holds no work file &quot;%1&quot;</source>
        <translation>no contiene el archivo de la obra «%1»</translation>
    </message>
    <message>
        <source>it holds %1 chapter archives where restore.dat counts %2</source>
        <translation>contiene %1 archivos de capítulo donde restore.dat cuenta %2</translation>
    </message>
    <message>
        <source>its work file &quot;%1&quot; is damaged: %2</source>
        <translation>su archivo de la obra «%1» está dañado: %2</translation>
    </message>
    <message>
        <source>its work file &quot;%1&quot; is not a work file of version 1, 2 or 3</source>
        <translation>su archivo de la obra «%1» no es un archivo de la obra de la versión 1, 2 o 3</translation>
    </message>
    <message>
        <source>its work file names the data folder &quot;%1&quot; where restore.dat names &quot;%2&quot;</source>
        <translation>su archivo de la obra indica la carpeta de datos «%1» donde restore.dat indica «%2»</translation>
    </message>
    <message>
        <source>its chapter folder &quot;%1&quot; holds a file whose name has a control character in it</source>
        <translation>su carpeta de capítulo «%1» contiene un archivo cuyo nombre tiene un carácter de control</translation>
    </message>
    <message>
        <source>it would restore &quot;%1&quot; into the user&apos;s folder &quot;%2&quot;, which uses that name itself</source>
        <translation>restauraría «%1» en la carpeta de usuario «%2», que usa ese nombre para sí misma</translation>
    </message>
    <message>
        <source>Work of same name is currently open! Please, close work before restoration!</source>
        <translation>¡Hay una obra con el mismo nombre abierta! ¡Por favor, cierre la obra antes de restaurar!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open %2. Please, close it there before restoration!</source>
        <translation>«%1» está abierto %2. ¡Por favor, ciérrelo allí antes de restaurar!</translation>
    </message>
    <message>
        <source>ends before line %1</source>
        <translation>termina antes de la línea %1</translation>
    </message>
    <message>
        <source>names the work file &quot;%1&quot;, which is not a plain file name</source>
        <translation>indica el archivo de la obra «%1», que no es un nombre de archivo simple</translation>
    </message>
    <message>
        <source>names the work file &quot;%1&quot;, which is the name of one of the backup&apos;s own records</source>
        <translation>indica el archivo de la obra «%1», que es el nombre de uno de los registros propios de la copia de seguridad</translation>
    </message>
    <message>
        <source>names the data folder &quot;%1&quot;, which is not a plain folder name</source>
        <translation>indica la carpeta de datos «%1», que no es un nombre de carpeta simple</translation>
    </message>
    <message>
        <source>gives the chapter count &quot;%1&quot;, which is not a decimal number from 0 to 65535</source>
        <translation>da el número de capítulos «%1», que no es un número decimal de 0 a 65535</translation>
    </message>
    <message>
        <source>Restore work from file</source>
        <translation>Restaurar la obra desde un archivo</translation>
    </message>
    <message>
        <source>Work already exists</source>
        <translation>La obra ya existe</translation>
    </message>
    <message>
        <source>Existing files of selected work will be replaced! Do you want to Continue? </source>
        <translation>¡Se reemplazarán los archivos existentes de la obra seleccionada! ¿Desea continuar? </translation>
    </message>
    <message>
        <source>Work restore complete.</source>
        <translation>Restauración de la obra completada.</translation>
    </message>
    <message>
        <source>its work file counts %1 snapshots of the chapter &quot;%2&quot;, but it holds no archive &quot;%3&quot;</source>
        <translation>su archivo de la obra cuenta %1 versiones del capítulo «%2», pero no contiene el archivo «%3»</translation>
    </message>
    <message>
        <source>its &quot;%1&quot; is damaged at line %2: %3</source>
        <translation>su «%1» está dañado en la línea %2: %3</translation>
    </message>
    <message>
        <source>its &quot;%1&quot; cannot be read: %2</source>
        <translation>su «%1» no se puede leer: %2</translation>
    </message>
    <message>
        <source>its work file counts %1 snapshots of the chapter &quot;%2&quot;, but its folder &quot;%3&quot; holds &quot;%4&quot; past them</source>
        <translation>su archivo de la obra cuenta %1 versiones del capítulo «%2», pero su carpeta «%3» contiene «%4» más allá de ellas</translation>
    </message>
    <message>
        <source>its work file counts %1 snapshots of the chapter &quot;%2&quot;, but its folder &quot;%3&quot; has no file &quot;%4&quot;</source>
        <translation>su archivo de la obra cuenta %1 versiones del capítulo «%2», pero su carpeta «%3» no tiene el archivo «%4»</translation>
    </message>
    <message>
        <source>the description file &quot;%1&quot; of its chapter folder &quot;%2&quot; cannot be read: %3</source>
        <translation>el archivo de descripción «%1» de su carpeta de capítulo «%2» no se puede leer: %3</translation>
    </message>
    <message>
        <source>the description file &quot;%1&quot; of its chapter folder &quot;%2&quot; is damaged: it ends before its &quot;&lt;end&gt;&quot; line</source>
        <translation>el archivo de descripción «%1» de su carpeta de capítulo «%2» está dañado: termina antes de su línea «&lt;end&gt;»</translation>
    </message>
</context>
<context>
    <name>qn::SampleWork</name>
    <message>
        <source>The sample work is not installed: &quot;%1&quot; is missing.</source>
        <translation>La obra de ejemplo no está instalada: falta &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>The sample work &quot;%1&quot; cannot be read: %2</source>
        <translation>No se puede leer la obra de ejemplo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot copy the sample work into &quot;%1&quot;: %2</source>
        <translation>No se puede copiar la obra de ejemplo en &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>qn::WholeWorkRun</name>
    <message>
        <source>Warning: %1. The next backup, restore or completize removes what is left.</source>
        <translation>Advertencia: %1. La próxima copia de seguridad, restauración o compleción eliminará lo que quede.</translation>
    </message>
    <message>
        <source>it is a symbolic link; make it a folder of its own</source>
        <translation>es un enlace simbólico; conviértalo en una carpeta propia</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>no es una carpeta</translation>
    </message>
    <message>
        <source>Cannot use the backup file &quot;%1&quot;: it lies in the temporary folder &quot;%2&quot;, which backup and restore clean up; move it elsewhere</source>
        <translation>No se puede usar el archivo de copia de seguridad «%1»: está en la carpeta temporal «%2», que la copia de seguridad y la restauración vacían; muévalo a otro lugar</translation>
    </message>
    <message>
        <source>Cannot use the works folder &quot;%1&quot;: it lies in the temporary folder &quot;%2&quot;, which backup and restore clean up; move it elsewhere</source>
        <translation>No se puede usar la carpeta de obras «%1»: está en la carpeta temporal «%2», que la copia de seguridad y la restauración vacían; muévala a otro lugar</translation>
    </message>
    <message>
        <source>Cannot use the work file &quot;%1&quot;: it lies in the temporary folder &quot;%2&quot;, which backup and restore clean up; move it elsewhere</source>
        <translation>No se puede usar el archivo de la obra «%1»: está en la carpeta temporal «%2», que la copia de seguridad y la restauración vacían; muévalo a otro lugar</translation>
    </message>
    <message>
        <source>Cannot use the data folder &quot;%1&quot;: it lies in the temporary folder &quot;%2&quot;, which backup and restore clean up; move it elsewhere</source>
        <translation>No se puede usar la carpeta de datos «%1»: está en la carpeta temporal «%2», que la copia de seguridad y la restauración vacían; muévala a otro lugar</translation>
    </message>
</context>
</TS>
