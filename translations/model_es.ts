<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>qn::Aliases</name>
    <message>
        <source>the file is larger than 4 MB</source>
        <translation>el archivo ocupa más de 4 MB</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; is unknown</source>
        <translation>la clave &quot;%1&quot; es desconocida</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not %2.&lt;place&gt;</source>
        <translation>&quot;%1&quot; no tiene la forma %2.&lt;posición&gt;</translation>
    </message>
    <message>
        <source>aliases are &quot;exact&quot; or &quot;-&quot;, a name and the aliases, apart by tabs</source>
        <translation>los alias son &quot;exact&quot; o &quot;-&quot;, un nombre y los alias, separados por tabuladores</translation>
    </message>
    <message>
        <source>an entry has more than %1 aliases</source>
        <translation>una entrada tiene más de %1 alias</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not hint.&lt;chapter ID&gt;.&lt;scene&gt;.&lt;kind&gt;.&lt;place&gt;.&lt;hint&gt;</source>
        <translation>&quot;%1&quot; no tiene la forma hint.&lt;ID del capítulo&gt;.&lt;escena&gt;.&lt;tipo&gt;.&lt;posición&gt;.&lt;aviso&gt;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not cell.&lt;chapter ID&gt;.&lt;scene&gt;.&lt;kind&gt;.&lt;place&gt;</source>
        <translation>&quot;%1&quot; no tiene la forma cell.&lt;ID del capítulo&gt;.&lt;escena&gt;.&lt;tipo&gt;.&lt;posición&gt;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither confirmed nor dismissed</source>
        <translation>&quot;%1&quot; no es ni confirmed ni dismissed</translation>
    </message>
    <message>
        <source>The aliases file &quot;%1&quot; is damaged at line %2: %3</source>
        <translation>El archivo de alias &quot;%1&quot; está dañado en la línea %2: %3</translation>
    </message>
    <message>
        <source>an alias is empty</source>
        <translation>un alias está vacío</translation>
    </message>
    <message>
        <source>the alias &quot;%1&quot; is longer than %2 bytes</source>
        <translation>el alias &quot;%1&quot; ocupa más de %2 bytes</translation>
    </message>
    <message>
        <source>an alias is not UTF-8 text</source>
        <translation>un alias no es texto UTF-8</translation>
    </message>
    <message>
        <source>the alias &quot;%1&quot; holds a comma</source>
        <translation>el alias &quot;%1&quot; contiene una coma</translation>
    </message>
    <message>
        <source>an alias holds a control character</source>
        <translation>un alias contiene un carácter de control</translation>
    </message>
</context>
<context>
    <name>qn::Chapter</name>
    <message>
        <source>A chapter can hold at most %1 scenes.</source>
        <translation>Un capítulo puede contener como máximo %1 escenas.</translation>
    </message>
    <message>
        <source>This chapter is no longer in the work.</source>
        <translation>Este capítulo ya no forma parte de la obra.</translation>
    </message>
</context>
<context>
    <name>qn::ChapterChanges</name>
    <message>
        <source>The work was not saved. %1</source>
        <translation>La obra no se ha guardado. %1</translation>
    </message>
    <message>
        <source>Really remove chapter?

Chapter %1 &quot;%2&quot; will be removed with its scenes, and its text files (the folder &quot;chpt%3&quot; with all its snapshots) will be deleted.</source>
        <translation>¿Eliminar de verdad el capítulo?

El capítulo %1 &quot;%2&quot; se eliminará con sus escenas, y se borrarán sus archivos de texto (la carpeta &quot;chpt%3&quot; con todas sus versiones).</translation>
    </message>
    <message>
        <source>Really remove chapter?

Chapter %1 &quot;%2&quot; will be removed with its scenes.</source>
        <translation>¿Eliminar de verdad el capítulo?

El capítulo %1 &quot;%2&quot; se eliminará con sus escenas.</translation>
    </message>
</context>
<context>
    <name>qn::ChapterWriter</name>
    <message>
        <source>No text editor defined. Please, set proper editor in &quot;Editor-&gt;Preferences&quot; menu.</source>
        <translation>No se ha definido ningún editor de texto. Elija un editor adecuado en el menú &quot;Editor-&gt;Preferencias&quot;.</translation>
    </message>
    <message>
        <source>The text editor &quot;%1&quot; could not be started: %2</source>
        <translation>No se pudo iniciar el editor de texto &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>qn::DataFolder</name>
    <message>
        <source>Refusing the work data folder &quot;%1&quot;: not a plain folder name</source>
        <translation>Se rechaza la carpeta de datos &quot;%1&quot; de la obra: no es un simple nombre de carpeta</translation>
    </message>
    <message>
        <source>Cannot move the leftover chapter folder &quot;%1&quot; aside to &quot;%2&quot;: %3</source>
        <translation>No se puede apartar la carpeta de capítulo sobrante &quot;%1&quot; a &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>The work&apos;s data folder already had a folder &quot;%1&quot;, which belongs to no chapter of the work. The new chapter does not use it: it was kept, with everything in it, as &quot;%2&quot;.</source>
        <translation>La carpeta de datos de la obra ya tenía una carpeta &quot;%1&quot;, que no pertenece a ningún capítulo de la obra. El nuevo capítulo no la usa: se ha conservado, con todo su contenido, como &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>The work&apos;s document format is none of txt, rtf, docx and odt.</source>
        <translation>El formato de documento de la obra no es ninguno de txt, rtf, docx y odt.</translation>
    </message>
</context>
<context>
    <name>qn::Import</name>
    <message>
        <source>Cannot add chapters: &quot;%1&quot; is in the way, and this program did not leave it there. Move it elsewhere first.</source>
        <translation>No se pueden añadir capítulos: «%1» estorba, y este programa no lo dejó ahí. Muévalo antes a otro lugar.</translation>
    </message>
    <message>
        <source>An interrupted addition of chapters left &quot;%1&quot;, which cannot be read: look at it and at &quot;%2&quot; beside it, then remove them.</source>
        <translation>Una adición de capítulos interrumpida dejó «%1», que no se puede leer: revíselo junto con «%2», a su lado, y después elimínelos.</translation>
    </message>
    <message>
        <source>An interrupted addition of chapters cannot be finished or undone: the work has %1 of its %2 chapters. Look at &quot;%3&quot;.</source>
        <translation>Una adición de capítulos interrumpida no se puede terminar ni deshacer: la obra tiene %1 de sus %2 capítulos. Revise «%3».</translation>
    </message>
</context>
<context>
    <name>qn::Lists</name>
    <message>
        <source>A work can hold at most 255 chapters.</source>
        <translation>Una obra puede contener como máximo 255 capítulos.</translation>
    </message>
    <message>
        <source>This work has given out all 65535 chapter numbers; no chapter can be added.</source>
        <translation>Esta obra ya ha asignado los 65535 números de capítulo; no se puede añadir ningún capítulo.</translation>
    </message>
    <message>
        <source>A work can hold at most 255 characters.</source>
        <translation>Una obra puede contener como máximo 255 personajes.</translation>
    </message>
    <message>
        <source>A work can hold at most 255 ideas.</source>
        <translation>Una obra puede contener como máximo 255 ideas.</translation>
    </message>
    <message>
        <source>A work can hold at most 255 locations.</source>
        <translation>Una obra puede contener como máximo 255 lugares.</translation>
    </message>
    <message>
        <source>A work can hold at most 255 scenes.</source>
        <translation>Una obra puede contener como máximo 255 escenas.</translation>
    </message>
</context>
<context>
    <name>qn::NewWork</name>
    <message>
        <source>Cannot move the existing data folder &quot;%1&quot; aside to &quot;%2&quot;: %3</source>
        <translation>No se puede apartar la carpeta de datos existente &quot;%1&quot; a &quot;%2&quot;: %3</translation>
    </message>
    <message>
        <source>Cannot create folder &quot;%1&quot;: %2</source>
        <translation>No se puede crear la carpeta &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &quot;%1&quot;: it exists already</source>
        <translation>No se puede crear la carpeta &quot;%1&quot;: ya existe</translation>
    </message>
    <message>
        <source>The works folder already had a data folder &quot;%1&quot;. The new work does not use it: it was kept, with everything in it, as &quot;%2&quot;.</source>
        <translation>La carpeta de obras ya tenía una carpeta de datos &quot;%1&quot;. La nueva obra no la usa: se ha conservado, con todo su contenido, como &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Refusing the work file name &quot;%1&quot;: not a plain file name</source>
        <translation>Se rechaza el nombre &quot;%1&quot; para el archivo de la obra: no es un simple nombre de archivo</translation>
    </message>
</context>
<context>
    <name>qn::Pictures</name>
    <message>
        <source>Cannot write &quot;%1&quot;: the notes would be larger than %2</source>
        <translation>No se puede escribir &quot;%1&quot;: las notas ocuparían más de %2</translation>
    </message>
    <message>
        <source>Default man face #%1</source>
        <translation>Cara predeterminada de hombre n.º %1</translation>
    </message>
    <message>
        <source>Default woman face #%1</source>
        <translation>Cara predeterminada de mujer n.º %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used as the file name of a picture.</source>
        <translation>&quot;%1&quot; no se puede usar como nombre de archivo de una imagen.</translation>
    </message>
    <message>
        <source>A picture cannot be named &quot;notes.txt&quot;: the work keeps the notes of its pictures in that file.</source>
        <translation>Una imagen no puede llamarse &quot;notes.txt&quot;: la obra guarda en ese archivo las notas de sus imágenes.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of a default face. Rename the picture to import it.</source>
        <translation>&quot;%1&quot; es el nombre de una cara predeterminada. Cambie el nombre de la imagen para importarla.</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot; is longer than %2 characters. Rename the picture to import it.</source>
        <translation>El nombre de archivo &quot;%1&quot; tiene más de %2 caracteres. Cambie el nombre de la imagen para importarla.</translation>
    </message>
    <message>
        <source>Character %1</source>
        <translation>Personaje %1</translation>
    </message>
    <message>
        <source>Location %1</source>
        <translation>Lugar %1</translation>
    </message>
    <message>
        <source>File handling error occurred. Details: %1</source>
        <translation>Se ha producido un error al manejar un archivo. Detalles: %1</translation>
    </message>
</context>
<context>
    <name>qn::Snapshots</name>
    <message>
        <source>Cannot change the snapshots: &quot;%1&quot; is in the way, and this program did not leave it there. Move it elsewhere first.</source>
        <translation>No se pueden cambiar las versiones: &quot;%1&quot; está en medio, y no lo dejó ahí este programa. Muévalo antes a otro sitio.</translation>
    </message>
    <message>
        <source>An interrupted snapshot change left &quot;%1&quot;, which cannot be read: look at it and at &quot;%2&quot; beside it, then remove them.</source>
        <translation>Un cambio de versiones interrumpido dejó &quot;%1&quot;, que no se puede leer: revíselo junto con &quot;%2&quot;, que está a su lado, y después elimine ambos.</translation>
    </message>
    <message>
        <source>An interrupted snapshot change of the chapter with the ID %1 (from %2 to %3 snapshots) cannot be finished or undone: the work counts no such chapter. Its files are in &quot;%5&quot;.</source>
        <translation>Un cambio de versiones interrumpido del capítulo con el ID %1 (de %2 a %3 versiones) no se puede terminar ni deshacer: la obra no tiene ese capítulo. Sus archivos están en &quot;%5&quot;.</translation>
    </message>
    <message>
        <source>An interrupted snapshot change of the chapter with the ID %1 (from %2 to %3 snapshots) cannot be finished or undone: the work counts %4 snapshots. Its files are in &quot;%5&quot;.</source>
        <translation>Un cambio de versiones interrumpido del capítulo con el ID %1 (de %2 a %3 versiones) no se puede terminar ni deshacer: la obra cuenta %4 versiones. Sus archivos están en &quot;%5&quot;.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: the snapshot description file is damaged: it ends before its &quot;&lt;end&gt;&quot; line</source>
        <translation>No se puede leer &quot;%1&quot;: el archivo de descripción de la versión está dañado: termina antes de su línea &quot;&lt;end&gt;&quot;</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: the snapshot description would be larger than %2</source>
        <translation>No se puede escribir &quot;%1&quot;: la descripción de la versión ocuparía más de %2</translation>
    </message>
    <message>
        <source>The chapter &quot;%1&quot; already has as many snapshots as a work can hold.</source>
        <translation>El capítulo &quot;%1&quot; ya tiene tantas versiones como puede contener una obra.</translation>
    </message>
    <message>
        <source>Cannot change the snapshots of &quot;%1&quot;: save the work first, under a name of its own, so that its snapshot count can be kept.</source>
        <translation>No se pueden cambiar las versiones de &quot;%1&quot;: guarde primero la obra con un nombre propio, para que se pueda conservar su número de versiones.</translation>
    </message>
    <message>
        <source>Really remove snapshot?</source>
        <translation>¿Eliminar de verdad la versión?</translation>
    </message>
    <message>
        <source>Cannot write in the chapter folder &quot;%1&quot;: %2</source>
        <translation>No se puede escribir en la carpeta del capítulo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Snapshot 1 is the only snapshot of the chapter &quot;%1&quot;: a chapter keeps at least one, so it cannot be deleted.</source>
        <translation>La versión 1 es la única versión del capítulo &quot;%1&quot;: un capítulo conserva al menos una, así que no se puede eliminar.</translation>
    </message>
</context>
<context>
    <name>qn::StoryTime</name>
    <message>
        <source>the file is larger than 1 MB</source>
        <translation>el archivo ocupa más de 1 MB</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not scene.&lt;chapter ID&gt;.&lt;scene&gt;</source>
        <translation>&quot;%1&quot; no tiene la forma scene.&lt;ID del capítulo&gt;.&lt;escena&gt;</translation>
    </message>
    <message>
        <source>a scene&apos;s time is a start, a duration and a name, apart by tabs</source>
        <translation>el tiempo de una escena consta de un inicio, una duración y un nombre, separados por tabuladores</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no moment of a story</source>
        <translation>&quot;%1&quot; no es un momento de una historia</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no duration</source>
        <translation>&quot;%1&quot; no es una duración</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not birth.&lt;character&gt;</source>
        <translation>&quot;%1&quot; no tiene la forma birth.&lt;personaje&gt;</translation>
    </message>
    <message>
        <source>a birth is a date written YYYY-MM-DD and a name, apart by a tab</source>
        <translation>un nacimiento consta de una fecha escrita AAAA-MM-DD y un nombre, separados por un tabulador</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; is unknown</source>
        <translation>la clave &quot;%1&quot; es desconocida</translation>
    </message>
    <message>
        <source>The story time file &quot;%1&quot; is damaged at line %2: %3</source>
        <translation>El archivo del tiempo de la historia &quot;%1&quot; está dañado en la línea %2: %3</translation>
    </message>
    <message>
        <source>day</source>
        <translation>día</translation>
    </message>
</context>
<context>
    <name>qn::WholeWorkRun</name>
    <message>
        <source>it is not a folder</source>
        <translation>no es una carpeta</translation>
    </message>
</context>
<context>
    <name>qn::WorkFile</name>
    <message>
        <source>a description has more than 65535 lines, which a work file cannot hold</source>
        <translation>una descripción tiene más de 65535 líneas, que un archivo de la obra no puede contener</translation>
    </message>
    <message>
        <source>a description line is longer than a work file can hold</source>
        <translation>una línea de una descripción es más larga de lo que puede contener un archivo de la obra</translation>
    </message>
    <message>
        <source>the file ends inside %1</source>
        <translation>el archivo termina en medio de %1</translation>
    </message>
    <message>
        <source>in %1, a text claims %2 bytes in a field of %3</source>
        <translation>en %1, un texto declara %2 bytes en un campo de %3</translation>
    </message>
    <message>
        <source>the file is too short for the 1 records it announces</source>
        <translation>el archivo es demasiado corto para los registros que anuncia</translation>
    </message>
    <message>
        <source>the file is too short for the %1 description lines of %2 it announces</source>
        <translation>el archivo es demasiado corto para las %1 líneas de descripción que anuncia para %2</translation>
    </message>
    <message>
        <source>the header</source>
        <translation>la cabecera</translation>
    </message>
    <message>
        <source>the work&apos;s description</source>
        <translation>la descripción de la obra</translation>
    </message>
    <message>
        <source>chapter %1</source>
        <translation>el capítulo %1</translation>
    </message>
    <message>
        <source>scene %1</source>
        <translation>la escena %1</translation>
    </message>
    <message>
        <source>character %1</source>
        <translation>el personaje %1</translation>
    </message>
    <message>
        <source>idea %1</source>
        <translation>la idea %1</translation>
    </message>
    <message>
        <source>location %1</source>
        <translation>el lugar %1</translation>
    </message>
    <message>
        <source>the file holds more records than a work can</source>
        <translation>el archivo contiene más registros de los que puede tener una obra</translation>
    </message>
    <message>
        <source>the file holds %1 chapters; a work holds at most 255</source>
        <translation>el archivo contiene %1 capítulos; una obra contiene como máximo 255</translation>
    </message>
    <message>
        <source>the file holds %1 scenes; a work holds at most 255</source>
        <translation>el archivo contiene %1 escenas; una obra contiene como máximo 255</translation>
    </message>
    <message>
        <source>its data folder &quot;%1&quot; is not a plain folder name</source>
        <translation>su carpeta de datos &quot;%1&quot; no es un simple nombre de carpeta</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>No se puede escribir &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: the work would be larger than %2, more than a work file may be</source>
        <translation>No se puede escribir &quot;%1&quot;: la obra ocuparía más de %2, más de lo que puede ocupar un archivo de la obra</translation>
    </message>
    <message>
        <source>Cannot open the work file &quot;%1&quot;: the file is too short to be one</source>
        <translation>No se puede abrir el archivo de la obra &quot;%1&quot;: el archivo es demasiado corto para serlo</translation>
    </message>
    <message>
        <source>Cannot open the work file &quot;%1&quot;: %2</source>
        <translation>No se puede abrir el archivo de la obra &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>qn::WorkLock</name>
    <message>
        <source>by a program whose lock file cannot be read</source>
        <translation>por un programa cuyo archivo de bloqueo no se puede leer</translation>
    </message>
    <message>
        <source>someone</source>
        <translation>alguien</translation>
    </message>
    <message>
        <source>by %1 on %2 (process %3)</source>
        <translation>por %1 en %2 (proceso %3)</translation>
    </message>
    <message>
        <source>by %1 on %2 (process %3) since %4</source>
        <translation>por %1 en %2 (proceso %3) desde %4</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already open %2.

If both programs save it, the changes of one are lost. Open it anyway?</source>
        <translation>&quot;%1&quot; ya está abierto %2.

Si ambos programas lo guardan, se perderán los cambios de uno de ellos. ¿Abrirlo de todos modos?</translation>
    </message>
</context>
<context>
    <name>qn::WorkNames</name>
    <message>
        <source>The work cannot be saved as &quot;%1&quot; with the data folder &quot;%2&quot;: these names must not be empty or contain &quot;/&quot;. Please change the work name.</source>
        <translation>La obra no se puede guardar como &quot;%1&quot; con la carpeta de datos &quot;%2&quot;: estos nombres no pueden estar vacíos ni contener &quot;/&quot;. Cambie el nombre de la obra.</translation>
    </message>
    <message>
        <source>The works folder already holds &quot;%1&quot;, probably of another work. Overwrite the existing work?</source>
        <translation>La carpeta de obras ya contiene &quot;%1&quot;, probablemente de otra obra. ¿Sobrescribir la obra existente?</translation>
    </message>
    <message>
        <source>The works folder already holds &quot;%1&quot; and &quot;%2&quot;, probably of another work. Overwrite the existing work?</source>
        <translation>La carpeta de obras ya contiene &quot;%1&quot; y &quot;%2&quot;, probablemente de otra obra. ¿Sobrescribir la obra existente?</translation>
    </message>
</context>
<context>
    <name>qn::WorkOperations</name>
    <message>
        <source>The work has no data folder yet: give it its names in Work properties before adding chapters.</source>
        <translation>La obra aún no tiene carpeta de datos: asígnele sus nombres en &quot;Propiedades de la obra&quot; antes de añadir capítulos.</translation>
    </message>
</context>
<context>
    <name>qn::WorkSession</name>
    <message>
        <source>%1 The story times cannot be changed until it is mended.</source>
        <translation>%1 Los tiempos de la historia no se pueden cambiar hasta que se repare el archivo.</translation>
    </message>
    <message>
        <source>The work has no file name yet: save it with Save as.</source>
        <translation>La obra aún no tiene nombre de archivo: guárdela con &quot;Guardar como&quot;.</translation>
    </message>
    <message>
        <source>Cannot save to &quot;%1&quot;: that work is open %2.</source>
        <translation>No se puede guardar en &quot;%1&quot;: esa obra está abierta %2.</translation>
    </message>
    <message>
        <source>The work was saved, but not its story times. %1</source>
        <translation>La obra se ha guardado, pero no sus tiempos de la historia. %1</translation>
    </message>
    <message>
        <source>%1 The aliases cannot be changed until it is mended.</source>
        <translation>%1 Los alias no se pueden cambiar hasta que se repare el archivo.</translation>
    </message>
    <message>
        <source>The work was saved, but not its aliases. %1</source>
        <translation>La obra se ha guardado, pero no sus alias. %1</translation>
    </message>
</context>
<context>
    <name>qn::WorkView</name>
    <message>
        <source>Scene %1: %2</source>
        <translation>Escena %1: %2</translation>
    </message>
    <message>
        <source>Work: %1</source>
        <translation>Obra: %1</translation>
    </message>
    <message>
        <source>Chapter %1: %2</source>
        <translation>Capítulo %1: %2</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Escenas</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Sexo</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Idea</source>
        <translation>Idea</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lugar</translation>
    </message>
</context>
</TS>
