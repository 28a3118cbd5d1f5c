<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>El archivo %1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
</context>
<context>
    <name>qn::ActionCenterWindow</name>
    <message>
        <source>Print to PDF file</source>
        <translation>Imprimir a archivo PDF</translation>
    </message>
    <message>
        <source>Printing: chapter %1 of %2</source>
        <translation>Imprimiendo: capítulo %1 de %2</translation>
    </message>
    <message>
        <source>Printing: character %1 of %2</source>
        <translation>Imprimiendo: personaje %1 de %2</translation>
    </message>
    <message>
        <source>Printing: idea %1 of %2</source>
        <translation>Imprimiendo: idea %1 de %2</translation>
    </message>
    <message>
        <source>Printing: location %1 of %2</source>
        <translation>Imprimiendo: lugar %1 de %2</translation>
    </message>
    <message>
        <source>Action center</source>
        <translation>Centro de acciones</translation>
    </message>
    <message>
        <source>Choose action</source>
        <translation>Elija una acción</translation>
    </message>
    <message>
        <source>Export to TXT file</source>
        <translation>Exportar a archivo TXT</translation>
    </message>
    <message>
        <source>Print [text]</source>
        <translation>Imprimir [texto]</translation>
    </message>
    <message>
        <source>BackUp work</source>
        <translation>Copia de seguridad de la obra</translation>
    </message>
    <message>
        <source>Restore work</source>
        <translation>Restaurar obra</translation>
    </message>
    <message>
        <source>Completize work</source>
        <translation>Completar obra</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Alcance</translation>
    </message>
    <message>
        <source>Main work information</source>
        <translation>Información principal de la obra</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Capítulos</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Personajes</translation>
    </message>
    <message>
        <source>Ideas</source>
        <translation>Ideas</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Lugares</translation>
    </message>
    <message>
        <source>Printer setup</source>
        <translation>Configurar impresora</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>At least one object from scope section must be selected!</source>
        <translation>¡Seleccione al menos un elemento en la sección «Alcance»!</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Impresión</translation>
    </message>
    <message>
        <source>Completizing: chapter %1 of %2</source>
        <translation>Completando: capítulo %1 de %2</translation>
    </message>
    <message>
        <source>Completizing: collecting the text of %1 chapters</source>
        <translation>Completando: reuniendo el texto de %1 capítulos</translation>
    </message>
    <message>
        <source>PDF file [*.pdf] (*.pdf);;All files [*.*] (*)</source>
        <translation>Archivo PDF [*.pdf] (*.pdf);;Todos los archivos [*.*] (*)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>El archivo %1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>No printer is installed. You can still print to a PDF file: choose &quot;Print to File (PDF)&quot; and the file&apos;s name.</source>
        <translation>No hay ninguna impresora instalada. Aun así puede imprimir a un archivo PDF: elija «Imprimir a archivo (PDF)» y el nombre del archivo.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Backing up: copying the work file</source>
        <translation>Copia de seguridad: copiando el archivo de la obra</translation>
    </message>
    <message>
        <source>Backing up: chapter %1 of %2</source>
        <translation>Copia de seguridad: capítulo %1 de %2</translation>
    </message>
    <message>
        <source>Backing up: the pictures</source>
        <translation>Copia de seguridad: las imágenes</translation>
    </message>
    <message>
        <source>Backing up: writing the backup file</source>
        <translation>Copia de seguridad: escribiendo el archivo de la copia</translation>
    </message>
    <message>
        <source>Restoring: unpacking and checking the backup</source>
        <translation>Restaurando: desempaquetando y comprobando la copia de seguridad</translation>
    </message>
    <message>
        <source>Restoring: chapter and picture folder %1 of %2</source>
        <translation>Restaurando: carpeta de capítulos e imágenes %1 de %2</translation>
    </message>
    <message>
        <source>Restoring: putting the restored work in place</source>
        <translation>Restaurando: colocando la obra restaurada en su sitio</translation>
    </message>
    <message>
        <source>Printing: the main information</source>
        <translation>Imprimiendo: la información principal</translation>
    </message>
</context>
<context>
    <name>qn::Application</name>
    <message>
        <source>Quillnest cannot set up your folder, so it stops here.

%1</source>
        <translation>Quillnest no puede preparar su carpeta, así que se cierra.

%1</translation>
    </message>
</context>
<context>
    <name>qn::AutomaticBackupTrigger</name>
    <message>
        <source>Automatic backup failed: %1</source>
        <translation>Falló la copia de seguridad automática: %1</translation>
    </message>
    <message>
        <source>No automatic backup at this save: the last try was less than ten minutes ago. The next one is taken at the first save from %1.</source>
        <translation>Sin copia de seguridad automática en este guardado: el último intento fue hace menos de diez minutos. La próxima se hará al primer guardado a partir de las %1.</translation>
    </message>
</context>
<context>
    <name>qn::AutomaticBackupsWindow</name>
    <message>
        <source>Automatic backups</source>
        <translation>Copias de seguridad automáticas</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Obra</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Choose a backup to restore.</source>
        <translation>Elija la copia de seguridad que desea restaurar.</translation>
    </message>
    <message>
        <source>A backup is taken when you save a changed work, at most once every ten minutes for each work.</source>
        <translation>Se hace una copia de seguridad al guardar una obra modificada, como mucho una vez cada diez minutos por obra.</translation>
    </message>
    <message>
        <source>Automatic backups are off; switch them on in Editor → Properties → Automatic backups.</source>
        <translation>Las copias de seguridad automáticas están desactivadas; actívelas en Editor → Propiedades → Copias de seguridad automáticas.</translation>
    </message>
    <message>
        <source>No automatic backups yet. %1</source>
        <translation>Aún no hay copias de seguridad automáticas. %1</translation>
    </message>
</context>
<context>
    <name>qn::CommandLineWork</name>
    <message>
        <source>The work file &quot;%1&quot; does not exist or is not a file.</source>
        <translation>El archivo de obra «%1» no existe o no es un archivo.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Quillnest work file of a version this program reads.</source>
        <translation>«%1» no es un archivo de obra de Quillnest de una versión que este programa pueda leer.</translation>
    </message>
</context>
<context>
    <name>qn::CompareWindow</name>
    <message>
        <source>%1 word inserted, %2 deleted</source>
        <translation>Palabras insertadas: %1, eliminadas: %2</translation>
    </message>
    <message>
        <source>%1 word inserted, %2 deleted, %3 paragraph moved</source>
        <translation>Palabras insertadas: %1, eliminadas: %2; párrafos movidos: %3</translation>
    </message>
    <message>
        <source>%1 word inserted, %2 deleted, %3 paragraphs moved</source>
        <translation>Palabras insertadas: %1, eliminadas: %2; párrafos movidos: %3</translation>
    </message>
    <message>
        <source>%1 words inserted, %2 deleted</source>
        <translation>Palabras insertadas: %1, eliminadas: %2</translation>
    </message>
    <message>
        <source>%1 words inserted, %2 deleted, %3 paragraph moved</source>
        <translation>Palabras insertadas: %1, eliminadas: %2; párrafos movidos: %3</translation>
    </message>
    <message>
        <source>%1 words inserted, %2 deleted, %3 paragraphs moved</source>
        <translation>Palabras insertadas: %1, eliminadas: %2; párrafos movidos: %3</translation>
    </message>
    <message>
        <source>Compare snapshots</source>
        <translation>Comparar versiones</translation>
    </message>
    <message>
        <source>&amp;Older:</source>
        <translation>Más an&amp;tigua:</translation>
    </message>
    <message>
        <source>&amp;Newer:</source>
        <translation>Más &amp;reciente:</translation>
    </message>
    <message>
        <source>Only &amp;changed paragraphs</source>
        <translation>Solo párrafos &amp;cambiados</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Cambios</translation>
    </message>
    <message>
        <source>The newer snapshot&apos;s text with the words deleted and inserted since the older one</source>
        <translation>El texto de la versión más reciente con las palabras eliminadas e insertadas desde la más antigua</translation>
    </message>
    <message>
        <source>&amp;Previous change</source>
        <translation>Cambio a&amp;nterior</translation>
    </message>
    <message>
        <source>N&amp;ext change</source>
        <translation>Cambio &amp;siguiente</translation>
    </message>
    <message>
        <source>Open &amp;both in the editor</source>
        <translation>Abrir &amp;ambas en el editor</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Compare snapshots — %1</source>
        <translation>Comparar versiones — %1</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>The two snapshots have the same text.</source>
        <translation>Las dos versiones tienen el mismo texto.</translation>
    </message>
    <message>
        <source>[moved from paragraph %1]</source>
        <translation>[movido desde el párrafo %1]</translation>
    </message>
</context>
<context>
    <name>qn::CompileWindow</name>
    <message>
        <source>Compile manuscript</source>
        <translation>Compilar manuscrito</translation>
    </message>
    <message>
        <source>ODT (OpenDocument text)</source>
        <translation>ODT (texto OpenDocument)</translation>
    </message>
    <message>
        <source>OpenDocument text</source>
        <translation>Texto OpenDocument</translation>
    </message>
    <message>
        <source>DOCX (Word document)</source>
        <translation>DOCX (documento de Word)</translation>
    </message>
    <message>
        <source>Word document</source>
        <translation>Documento de Word</translation>
    </message>
    <message>
        <source>EPUB (e-book)</source>
        <translation>EPUB (libro electrónico)</translation>
    </message>
    <message>
        <source>EPUB e-book</source>
        <translation>Libro electrónico EPUB</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Formato:</translation>
    </message>
    <message>
        <source>Book</source>
        <translation>Libro</translation>
    </message>
    <message>
        <source>Standard manuscript</source>
        <translation>Manuscrito estándar</translation>
    </message>
    <message>
        <source>&amp;Layout:</source>
        <translation>&amp;Diseño:</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Todos</translation>
    </message>
    <message>
        <source>N&amp;one</source>
        <translation>&amp;Ninguno</translation>
    </message>
    <message>
        <source>&amp;Chapters:</source>
        <translation>&amp;Capítulos:</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Capítulos</translation>
    </message>
    <message>
        <source>&amp;Number chapters</source>
        <translation>N&amp;umerar capítulos</translation>
    </message>
    <message>
        <source>&amp;Title page</source>
        <translation>&amp;Portada</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>&amp;Elegir…</translation>
    </message>
    <message>
        <source>F&amp;ile:</source>
        <translation>&amp;Archivo:</translation>
    </message>
    <message>
        <source>Co&amp;mpile</source>
        <translation>Co&amp;mpilar</translation>
    </message>
    <message>
        <source>%1 (*.%2);;All files (*)</source>
        <translation>%1 (*.%2);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Compile manuscript to file</source>
        <translation>Compilar el manuscrito en un archivo</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>El archivo %1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>Choose at least one chapter to compile.</source>
        <translation>Elija al menos un capítulo para compilar.</translation>
    </message>
    <message>
        <source>Reading the chapters</source>
        <translation>Leyendo los capítulos</translation>
    </message>
    <message>
        <source>Chapter %1 of %2</source>
        <translation>Capítulo %1 de %2</translation>
    </message>
    <message>
        <source>Making the file</source>
        <translation>Creando el archivo</translation>
    </message>
    <message>
        <source>Writing %1</source>
        <translation>Escribiendo %1</translation>
    </message>
    <message>
        <source>Manuscript compiled: %1</source>
        <translation>Manuscrito compilado: %1</translation>
    </message>
    <message>
        <source>A chapter could not be read; the manuscript holds only its heading:
</source>
        <translation>No se pudo leer un capítulo; el manuscrito contiene solo su título:
</translation>
    </message>
    <message>
        <source>Some chapters could not be read; the manuscript holds only their headings:
</source>
        <translation>No se pudieron leer algunos capítulos; el manuscrito contiene solo sus títulos:
</translation>
    </message>
    <message>
        <source>Chapter headings as “Chapter 1: name”</source>
        <translation>Títulos de capítulo con la forma «Chapter 1: nombre»</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Capítulo %1</translation>
    </message>
    <message>
        <source>The manuscript was written to %1 all the same.</source>
        <translation>El manuscrito se escribió de todos modos en %1.</translation>
    </message>
    <message>
        <source>The surname in a standard manuscript&apos;s running header, “Surname / TITLE / 2”. Left empty, it is guessed from the author.</source>
        <translation>El apellido del encabezado de un manuscrito estándar, «Apellido / TÍTULO / 2». Si se deja vacío, se deduce del autor.</translation>
    </message>
    <message>
        <source>&amp;Surname:</source>
        <translation>Ape&amp;llido:</translation>
    </message>
    <message>
        <source>The work&apos;s language, for every format: spelling, hyphenation and e-readers</source>
        <translation>El idioma de la obra, para todos los formatos: ortografía, separación silábica y lectores electrónicos</translation>
    </message>
    <message>
        <source>Lan&amp;guage:</source>
        <translation>&amp;Idioma:</translation>
    </message>
</context>
<context>
    <name>qn::DetectedEditorsWindow</name>
    <message>
        <source>Detected editors</source>
        <translation>Editores detectados</translation>
    </message>
    <message>
        <source>Suitable for format:</source>
        <translation>Para el formato:</translation>
    </message>
    <message>
        <source>Editors found</source>
        <translation>Editores encontrados</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Plain text (txt)</source>
        <translation>Texto plano (txt)</translation>
    </message>
    <message>
        <source>Rich text format (rtf)</source>
        <translation>Texto enriquecido (rtf)</translation>
    </message>
    <message>
        <source>Office Open XML (docx)</source>
        <translation>Office Open XML (docx)</translation>
    </message>
    <message>
        <source>Open document (odt)</source>
        <translation>OpenDocument (odt)</translation>
    </message>
</context>
<context>
    <name>qn::EditNoteWindow</name>
    <message>
        <source>Edit note</source>
        <translation>Editar nota</translation>
    </message>
    <message>
        <source>&amp;Note for picture</source>
        <translation>&amp;Nota de la imagen</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>qn::Files</name>
    <message>
        <source>Cannot copy &quot;%1&quot; to &quot;%2&quot;: %3</source>
        <translation>No se puede copiar «%1» en «%2»: %3</translation>
    </message>
    <message>
        <source>it ends before the expected size</source>
        <translation>termina antes del tamaño esperado</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>No se puede leer «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>No se puede escribir «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot replace &quot;%1&quot;: %2</source>
        <translation>No se puede reemplazar «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: %2</source>
        <translation>No se puede crear «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &quot;%1&quot;: %2</source>
        <translation>No se puede crear la carpeta «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot delete &quot;%1&quot;: %2</source>
        <translation>No se puede eliminar «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot remove &quot;%1&quot;: %2</source>
        <translation>No se puede quitar «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot move &quot;%1&quot;: %2</source>
        <translation>No se puede mover «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot list &quot;%1&quot;: %2</source>
        <translation>No se puede listar el contenido de «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot lock &quot;%1&quot;: %2</source>
        <translation>No se puede bloquear «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot lock folder &quot;%1&quot;: %2</source>
        <translation>No se puede bloquear la carpeta «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot open folder &quot;%1&quot;: %2</source>
        <translation>No se puede abrir la carpeta «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot read folder &quot;%1&quot;: %2</source>
        <translation>No se puede leer la carpeta «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot pack &quot;%1&quot;: %2</source>
        <translation>No se puede empaquetar «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot unpack &quot;%1&quot;: %2</source>
        <translation>No se puede desempaquetar «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot back up &quot;%1&quot;: %2</source>
        <translation>No se puede hacer una copia de seguridad de «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot restore &quot;%1&quot;: %2</source>
        <translation>No se puede restaurar «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot compare &quot;%1&quot;: %2</source>
        <translation>No se puede comparar «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot use the temporary folder &quot;%1&quot;: %2</source>
        <translation>No se puede usar la carpeta temporal «%1»: %2</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>ocupa más de %1</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>Cannot lock the user&apos;s folder: no user&apos;s folder is set</source>
        <translation>No se puede bloquear la carpeta de usuario: no hay ninguna carpeta de usuario establecida</translation>
    </message>
    <message>
        <source>Another Quillnest backup, restore, completize or snapshot change is running with the user&apos;s folder &quot;%1&quot;; nothing was done, try again when it has finished</source>
        <translation>Otra copia de seguridad, restauración, compleción o cambio de versión de Quillnest está en curso con la carpeta de usuario «%1»; no se ha hecho nada, inténtelo de nuevo cuando haya terminado</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
</context>
<context>
    <name>qn::GraphicsManager</name>
    <message>
        <source>Portable Network Graphic</source>
        <translation>Portable Network Graphic</translation>
    </message>
    <message>
        <source>Pixmap</source>
        <translation>Pixmap</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Mapa de bits</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icono</translation>
    </message>
    <message>
        <source>Mac OS X Icon</source>
        <translation>Icono de Mac OS X</translation>
    </message>
    <message>
        <source>Joint Picture Expert Group</source>
        <translation>Joint Picture Expert Group</translation>
    </message>
    <message>
        <source>Tagged Image File Format</source>
        <translation>Tagged Image File Format</translation>
    </message>
    <message>
        <source>Graphics Interchange Format</source>
        <translation>Graphics Interchange Format</translation>
    </message>
    <message>
        <source>Portable PixMap</source>
        <translation>Portable PixMap</translation>
    </message>
    <message>
        <source>Graphics manager</source>
        <translation>Gestor de imágenes</translation>
    </message>
    <message>
        <source>&amp;Source</source>
        <translation>&amp;Origen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Internas</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>Importadas</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importar</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Erase all</source>
        <translation>Borrar todas</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>Añadir nota</translation>
    </message>
    <message>
        <source>Picture file</source>
        <translation>Archivo de imagen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Usar</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>The work&apos;s pictures with their notes; the chosen one is shown beside the list</source>
        <translation>Las imágenes de la obra con sus notas; la elegida se muestra junto a la lista</translation>
    </message>
    <message>
        <source>No</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Nombre de archivo</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Import picture</source>
        <translation>Importar imagen</translation>
    </message>
    <message>
        <source>The work already has a picture named &quot;%1&quot;. Replace it?</source>
        <translation>La obra ya tiene una imagen llamada «%1». ¿Desea reemplazarla?</translation>
    </message>
    <message>
        <source>Error: Not all files were removed! (importedPicturesCount&gt;0)</source>
        <translation>Error: ¡No se eliminaron todos los archivos! (importedPicturesCount&gt;0)</translation>
    </message>
    <message>
        <source>Error: Not all files were removed! (oldCount&lt;&gt;count)</source>
        <translation>Error: ¡No se eliminaron todos los archivos! (oldCount&lt;&gt;count)</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot; is longer than %2 characters, so a character or location cannot keep it. Rename the picture and import it again.</source>
        <translation>El nombre de archivo «%1» tiene más de %2 caracteres, así que un personaje o un lugar no puede guardarlo. Cambie el nombre de la imagen e impórtela de nuevo.</translation>
    </message>
    <message>
        <source>Graphic (%1)</source>
        <translation>Imagen (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is used by:
%2

Erase it all the same? They will show no picture.</source>
        <translation>La imagen «%1» la usan:
%2

¿Desea borrarla de todos modos? Ya no mostrarán ninguna imagen.</translation>
    </message>
    <message>
        <source>These imported pictures are used:
%1

Erase all imported pictures all the same? Those who use them will show no picture.</source>
        <translation>Estas imágenes importadas están en uso:
%1

¿Desea borrar todas las imágenes importadas de todos modos? Quienes las usan ya no mostrarán ninguna imagen.</translation>
    </message>
</context>
<context>
    <name>qn::Guard</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Se ha producido un error inesperado.</translation>
    </message>
</context>
<context>
    <name>qn::ManageChaptersWindow</name>
    <message>
        <source>Backup file [*.bck] (*.bck);;All files [*.*] (*)</source>
        <translation>Archivo de copia de seguridad [*.bck] (*.bck);;Todos los archivos [*.*] (*)</translation>
    </message>
    <message>
        <source>Manage chapters</source>
        <translation>Gestionar capítulos</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Capítulos</translation>
    </message>
    <message>
        <source>Total count:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>Versiones</translation>
    </message>
    <message>
        <source>The chosen chapter&apos;s snapshots, the latest last</source>
        <translation>Las versiones del capítulo elegido, la más reciente al final</translation>
    </message>
    <message>
        <source>Create snapshot</source>
        <translation>Crear versión</translation>
    </message>
    <message>
        <source>Clone snapshot</source>
        <translation>Clonar versión</translation>
    </message>
    <message>
        <source>Delete snapshot</source>
        <translation>Eliminar versión</translation>
    </message>
    <message>
        <source>Actual chapter</source>
        <translation>Capítulo actual</translation>
    </message>
    <message>
        <source>Actual snapshot</source>
        <translation>Versión actual</translation>
    </message>
    <message>
        <source>Creation date:</source>
        <translation>Creada el:</translation>
    </message>
    <message>
        <source>Last update date:</source>
        <translation>Modificada el:</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Write chapter opens the latest snapshot. To write on from an older one, clone it.</source>
        <translation>«Escribir capítulo» abre la versión más reciente. Para seguir desde una anterior, clónela.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Create new</source>
        <translation>Crear nueva</translation>
    </message>
    <message>
        <source>View actual</source>
        <translation>Ver la actual</translation>
    </message>
    <message>
        <source>Clone as actual</source>
        <translation>Clonar como actual</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Compare with previous</source>
        <translation>Comparar con la anterior</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Capítulo</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Hacer copia de seguridad</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Snapshot %1 — counting…</source>
        <translation>Versión %1 — contando…</translation>
    </message>
    <message>
        <source>Snapshot %1 — ? words</source>
        <translation>Versión %1 — ? palabras</translation>
    </message>
    <message>
        <source>Snapshot %1 — %2 word</source>
        <translation>Versión %1 — %2 palabra</translation>
    </message>
    <message>
        <source>Snapshot %1 — %2 words</source>
        <translation>Versión %1 — %2 palabras</translation>
    </message>
    <message>
        <source>No chapter is chosen: choose one in the list of chapters.</source>
        <translation>No hay ningún capítulo elegido: elija uno en la lista de capítulos.</translation>
    </message>
    <message>
        <source>This chapter has no snapshots: it was made while chapter management was off.</source>
        <translation>Este capítulo no tiene versiones: se creó con la gestión de capítulos desactivada.</translation>
    </message>
    <message>
        <source>No snapshot is chosen: choose one in the list of snapshots.</source>
        <translation>No hay ninguna versión elegida: elija una en la lista de versiones.</translation>
    </message>
    <message>
        <source>The description file of snapshot %1 is missing: %2</source>
        <translation>Falta el archivo de descripción de la versión %1: %2</translation>
    </message>
    <message>
        <source>The description of snapshot %1 cannot be read: %2</source>
        <translation>No se puede leer la descripción de la versión %1: %2</translation>
    </message>
    <message>
        <source>Save the work first (Work → Save as): the number of a chapter&apos;s snapshots is kept in the work file.</source>
        <translation>Guarde primero la obra (Obra → Guardar como): el número de versiones de un capítulo se guarda en el archivo de la obra.</translation>
    </message>
    <message>
        <source>Save chapter to backup file</source>
        <translation>Guardar el capítulo en un archivo de copia de seguridad</translation>
    </message>
    <message>
        <source>Restore chapter %1 &quot;%2&quot; from &quot;%3&quot;?

Its %4 snapshot will be replaced by the %5 snapshot of the backup.

The chapter&apos;s present folder is kept as a backup first.</source>
        <translation>¿Restaurar el capítulo %1 «%2» desde «%3»?

Su %4 versión se sustituirá por la %5 versión de la copia de seguridad.

Antes se guarda la carpeta actual del capítulo como copia de seguridad.</translation>
    </message>
    <message>
        <source>Restore chapter %1 &quot;%2&quot; from &quot;%3&quot;?

Its %4 snapshot will be replaced by the %5 snapshots of the backup.

The chapter&apos;s present folder is kept as a backup first.</source>
        <translation>¿Restaurar el capítulo %1 «%2» desde «%3»?

Su %4 versión se sustituirá por las %5 versiones de la copia de seguridad.

Antes se guarda la carpeta actual del capítulo como copia de seguridad.</translation>
    </message>
    <message>
        <source>Restore chapter %1 &quot;%2&quot; from &quot;%3&quot;?

Its %4 snapshots will be replaced by the %5 snapshot of the backup.

The chapter&apos;s present folder is kept as a backup first.</source>
        <translation>¿Restaurar el capítulo %1 «%2» desde «%3»?

Sus %4 versiones se sustituirán por la %5 versión de la copia de seguridad.

Antes se guarda la carpeta actual del capítulo como copia de seguridad.</translation>
    </message>
    <message>
        <source>Restore chapter %1 &quot;%2&quot; from &quot;%3&quot;?

Its %4 snapshots will be replaced by the %5 snapshots of the backup.

The chapter&apos;s present folder is kept as a backup first.</source>
        <translation>¿Restaurar el capítulo %1 «%2» desde «%3»?

Sus %4 versiones se sustituirán por las %5 versiones de la copia de seguridad.

Antes se guarda la carpeta actual del capítulo como copia de seguridad.</translation>
    </message>
    <message>
        <source>Restore chapter from backup file</source>
        <translation>Restaurar el capítulo desde un archivo de copia de seguridad</translation>
    </message>
    <message>
        <source>Chapter %1 now holds the %2 snapshot of the backup. Its folder as it was before is kept in &quot;%3&quot;.</source>
        <translation>El capítulo %1 contiene ahora la %2 versión de la copia de seguridad. Su carpeta anterior se conserva en «%3».</translation>
    </message>
    <message>
        <source>Chapter %1 now holds the %2 snapshots of the backup. Its folder as it was before is kept in &quot;%3&quot;.</source>
        <translation>El capítulo %1 contiene ahora las %2 versiones de la copia de seguridad. Su carpeta anterior se conserva en «%3».</translation>
    </message>
</context>
<context>
    <name>qn::Outputs</name>
    <message>
        <source>Cannot write &quot;%1&quot;: it is the work file &quot;%2&quot;, which is read to make it; choose another file. Nothing was written.</source>
        <translation>No se puede escribir «%1»: es el archivo de la obra «%2», que se lee para crearlo; elija otro archivo. No se escribió nada.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: it is the document &quot;%2&quot;, which is read to make it; choose another file. Nothing was written.</source>
        <translation>No se puede escribir «%1»: es el documento «%2», que se lee para crearlo; elija otro archivo. No se escribió nada.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: it is a file of the work&apos;s data folder &quot;%2&quot;; choose a file outside it. Nothing was written.</source>
        <translation>No se puede escribir «%1»: es un archivo de la carpeta de datos «%2» de la obra; elija un archivo fuera de ella. No se escribió nada.</translation>
    </message>
</context>
<context>
    <name>qn::PictureFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: it is larger than %2</source>
        <translation>No se puede leer «%1»: ocupa más de %2</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>No se puede leer «%1»: %2</translation>
    </message>
</context>
<context>
    <name>qn::PictureFrame</name>
    <message>
        <source>Picture</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>No picture</source>
        <translation>Sin imagen</translation>
    </message>
</context>
<context>
    <name>qn::PictureLoader</name>
    <message>
        <source>Error opening picture!</source>
        <translation>¡Error al abrir la imagen!</translation>
    </message>
    <message>
        <source>Cannot show the picture &quot;%1&quot;: the file is damaged or not a picture (%2)</source>
        <translation>No se puede mostrar la imagen «%1»: el archivo está dañado o no es una imagen (%2)</translation>
    </message>
</context>
<context>
    <name>qn::ProgramArguments</name>
    <message>
        <source>Plan a literary work: its chapters, scenes, characters, ideas and locations.

With FILE.qnd, that work is opened after start-up as Work &gt; Open would.
&quot;--&quot; ends the options: the next word is a file name even when it begins with &quot;-&quot;.
The standard Qt options (for example -platform) are accepted as well.
See quillnest(1) and quillnest-cli(1).</source>
        <translation>Planifique una obra literaria: sus capítulos, escenas, personajes, ideas y lugares.

Con FILE.qnd, esa obra se abre tras el inicio como lo haría Obra &gt; Abrir.
&quot;--&quot; termina las opciones: la palabra siguiente es un nombre de archivo aunque empiece por &quot;-&quot;.
También se aceptan las opciones habituales de Qt (por ejemplo -platform).
Véanse quillnest(1) y quillnest-cli(1).</translation>
    </message>
    <message>
        <source>The work to open after start-up.</source>
        <translation>La obra que se abre tras el inicio.</translation>
    </message>
</context>
<context>
    <name>qn::QtPrinterCanvas</name>
    <message>
        <source>The PDF file &quot;%1&quot; could not be written whole: is its disk full?</source>
        <translation>El archivo PDF «%1» no se pudo escribir entero: ¿está lleno el disco?</translation>
    </message>
    <message>
        <source>The PDF file &quot;%1&quot; could not be created.</source>
        <translation>No se pudo crear el archivo PDF «%1».</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>No se pudo poner en marcha la impresora.</translation>
    </message>
    <message>
        <source>The printer could not start a new page.</source>
        <translation>La impresora no pudo empezar una página nueva.</translation>
    </message>
    <message>
        <source>The printer could not finish the document.</source>
        <translation>La impresora no pudo terminar el documento.</translation>
    </message>
</context>
<context>
    <name>qn::QtUserDialogs</name>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;All files (*)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.bmp *.gif);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>qn::SharedLibrary</name>
    <message>
        <source>Documents in zip packages (docx, odt) cannot be read or written: the library %1 cannot be loaded (%2).</source>
        <translation>Los documentos en paquetes zip (docx, odt) no se pueden leer ni escribir: no se puede cargar la biblioteca %1 (%2).</translation>
    </message>
</context>
<context>
    <name>qn::SnapshotWindow</name>
    <message>
        <source>Snapshot</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
