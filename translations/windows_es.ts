<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>qn::AboutWindow</name>
    <message>
        <source>About application</source>
        <translation>Acerca de la aplicación</translation>
    </message>
    <message>
        <source>Made by the Quillnest developers, 2026</source>
        <translation>Creado por los desarrolladores de Quillnest, 2026</translation>
    </message>
    <message>
        <source>Read me</source>
        <translation>Léame</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>qn::AliasesFields</name>
    <message>
        <source>Other names and forms the text uses for it, apart by commas: Beth, Bess, Miss Marsh.</source>
        <translation>Otros nombres y formas con que el texto lo nombra, separados por comas: Beth, Bess, Miss Marsh.</translation>
    </message>
    <message>
        <source>Find its names only with their case exactly as written. Otherwise a name that is also a common word, such as Hope, is found only capitalised.</source>
        <translation>Buscar sus nombres solo con las mayúsculas y minúsculas exactamente como se escriben. Si no, un nombre que también es una palabra común, como Hope, solo se encuentra con mayúscula inicial.</translation>
    </message>
    <message>
        <source>&amp;Also known as</source>
        <translation>Tamb&amp;ién conocido como</translation>
    </message>
    <message>
        <source>E&amp;xact case</source>
        <translation>Mayúsculas e&amp;xactas</translation>
    </message>
    <message>
        <source>Beth, Bess, Miss Marsh</source>
        <translation>Beth, Bess, Miss Marsh</translation>
    </message>
    <message>
        <source>&quot;Also known as&quot; cannot be kept: %1.</source>
        <translation>«También conocido como» no se puede guardar: %1.</translation>
    </message>
</context>
<context>
    <name>qn::AppearancesWindow</name>
    <message>
        <source>Chapter %1: %2</source>
        <translation>Capítulo %1: %2</translation>
    </message>
    <message>
        <source>%1, scene %2</source>
        <translation>%1, escena %2</translation>
    </message>
    <message>
        <source>Appearances</source>
        <translation>Apariciones</translation>
    </message>
    <message>
        <source>By &amp;scene</source>
        <translation>Por &amp;escena</translation>
    </message>
    <message>
        <source>A column for each scene of the chapters whose text has as many parts between scene breaks as the chapter has scenes</source>
        <translation>Una columna para cada escena de los capítulos cuyo texto tiene, entre separadores de escena, tantas partes como escenas tiene el capítulo</translation>
    </message>
    <message>
        <source>&amp;Count again</source>
        <translation>&amp;Contar de nuevo</translation>
    </message>
    <message>
        <source>Counts the names in the chapters&apos; latest texts again (F5)</source>
        <translation>Vuelve a contar los nombres en los textos más recientes de los capítulos (F5)</translation>
    </message>
    <message>
        <source>The work or its documents changed since they were counted: Count again.</source>
        <translation>La obra o sus documentos han cambiado desde que se contaron: Contar de nuevo.</translation>
    </message>
    <message>
        <source>Characters by chapter</source>
        <translation>Personajes por capítulo</translation>
    </message>
    <message>
        <source>Locations by chapter</source>
        <translation>Lugares por capítulo</translation>
    </message>
    <message>
        <source>C&amp;haracters</source>
        <translation>&amp;Personajes</translation>
    </message>
    <message>
        <source>&amp;Locations</source>
        <translation>&amp;Lugares</translation>
    </message>
    <message>
        <source>H&amp;ints: where the text and the plan disagree</source>
        <translation>&amp;Avisos: donde el texto y el plan no coinciden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Counting…</source>
        <translation>Contando…</translation>
    </message>
    <message>
        <source>Counting the names</source>
        <translation>Contando los nombres</translation>
    </message>
    <message>
        <source>The counting was cancelled.</source>
        <translation>Se canceló el recuento.</translation>
    </message>
    <message>
        <source>The counting did not run.</source>
        <translation>El recuento no se realizó.</translation>
    </message>
    <message>
        <source>%1 and %2 in %3</source>
        <translation>%1 y %2 en %3</translation>
    </message>
    <message>
        <source>%1 character</source>
        <translation>%1 personaje</translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation>%1 personajes</translation>
    </message>
    <message>
        <source>%1 location</source>
        <translation>%1 lugar</translation>
    </message>
    <message>
        <source>%1 locations</source>
        <translation>%1 lugares</translation>
    </message>
    <message>
        <source>%1 chapter</source>
        <translation>%1 capítulo</translation>
    </message>
    <message>
        <source>%1 chapters</source>
        <translation>%1 capítulos</translation>
    </message>
    <message>
        <source>; %1 could not be read</source>
        <translation>; no se pudieron leer %1</translation>
    </message>
    <message>
        <source>%1 document</source>
        <translation>%1 documento</translation>
    </message>
    <message>
        <source>%1 documents</source>
        <translation>%1 documentos</translation>
    </message>
    <message>
        <source>Counted without aliases: %1</source>
        <translation>Contado sin alias: %1</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Primero</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Último</translation>
    </message>
    <message>
        <source>Longest absence</source>
        <translation>Ausencia más larga</translation>
    </message>
    <message>
        <source> (no text)</source>
        <translation> (sin texto)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>absent for %1 scene</source>
        <translation>ausente durante %1 escena</translation>
    </message>
    <message>
        <source>absent for %1 scenes</source>
        <translation>ausente durante %1 escenas</translation>
    </message>
    <message>
        <source>absent for %1 chapter</source>
        <translation>ausente durante %1 capítulo</translation>
    </message>
    <message>
        <source>absent for %1 chapters</source>
        <translation>ausente durante %1 capítulos</translation>
    </message>
    <message>
        <source>%1 in %2: %3</source>
        <translation>%1 en %2: %3</translation>
    </message>
    <message>
        <source>%1 mention</source>
        <translation>%1 mención</translation>
    </message>
    <message>
        <source>%1 mentions</source>
        <translation>%1 menciones</translation>
    </message>
    <message>
        <source>no text</source>
        <translation>sin texto</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Not counted: %1</source>
        <translation>No contado: %1</translation>
    </message>
    <message>
        <source>No hints: every scene&apos;s point-of-view character and location is named.</source>
        <translation>Sin avisos: se nombran el personaje de punto de vista y el lugar de cada escena.</translation>
    </message>
    <message>
        <source>Characters and locations</source>
        <translation>Personajes y lugares</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Avisos</translation>
    </message>
    <message>
        <source>Show &amp;dismissed hints</source>
        <translation>Mostrar avisos &amp;descartados</translation>
    </message>
    <message>
        <source>Confirm: it appears here</source>
        <translation>Confirmar: aparece aquí</translation>
    </message>
    <message>
        <source>Dismiss: no appearance</source>
        <translation>Descartar: no es una aparición</translation>
    </message>
    <message>
        <source>Take back what was said</source>
        <translation>Retirar lo indicado</translation>
    </message>
    <message>
        <source>, confirmed as an appearance</source>
        <translation>, confirmado como aparición</translation>
    </message>
    <message>
        <source>, dismissed as no appearance</source>
        <translation>, descartado como aparición</translation>
    </message>
    <message>
        <source>Confirmed: %1</source>
        <translation>Confirmado: %1</translation>
    </message>
    <message>
        <source>Dismissed: %1</source>
        <translation>Descartado: %1</translation>
    </message>
    <message>
        <source>Show &amp;dismissed hints (%1)</source>
        <translation>Mostrar avisos &amp;descartados (%1)</translation>
    </message>
    <message>
        <source>No hints but those dismissed.</source>
        <translation>No hay avisos salvo los descartados.</translation>
    </message>
</context>
<context>
    <name>qn::ChapterEditor</name>
    <message>
        <source>Main plot</source>
        <translation>Trama principal</translation>
    </message>
    <message>
        <source>Subplot</source>
        <translation>Subtrama</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Chapter editor</source>
        <translation>Editor de capítulos</translation>
    </message>
    <message>
        <source>Chapter name</source>
        <translation>Nombre del capítulo</translation>
    </message>
    <message>
        <source>Short description</source>
        <translation>Descripción breve</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Escenas</translation>
    </message>
    <message>
        <source>Scene count:</source>
        <translation>Número de escenas:</translation>
    </message>
    <message>
        <source>New scene</source>
        <translation>Nueva escena</translation>
    </message>
    <message>
        <source>Edit scene</source>
        <translation>Editar escena</translation>
    </message>
    <message>
        <source>Delete scene</source>
        <translation>Eliminar escena</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Delete all scenes</source>
        <translation>Eliminar todas las escenas</translation>
    </message>
    <message>
        <source>The chapter&apos;s scenes in their order; the buttons above and the menu key act on the chosen scene</source>
        <translation>Las escenas del capítulo en su orden; los botones de arriba y la tecla de menú actúan sobre la escena elegida</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Quitar todas</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>No</source>
        <translation>N.º</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Importancia</translation>
    </message>
    <message>
        <source>Please, enter any name for this chapter!</source>
        <translation>¡Introduzca un nombre para este capítulo!</translation>
    </message>
</context>
<context>
    <name>qn::CharacterEditor</name>
    <message>
        <source>The character&apos;s birth date, so that the Scene editor and the Timeline can show their age. Empty: not known.</source>
        <translation>La fecha de nacimiento del personaje, para que el editor de escenas y la línea de tiempo puedan mostrar su edad. Vacío: desconocida.</translation>
    </message>
    <message>
        <source>Save the changes to this character?</source>
        <translation>¿Desea guardar los cambios de este personaje?</translation>
    </message>
    <message>
        <source>Character editor</source>
        <translation>Editor de personajes</translation>
    </message>
    <message>
        <source>Character &amp;name</source>
        <translation>&amp;Nombre del personaje</translation>
    </message>
    <message>
        <source>Nic&amp;kname</source>
        <translation>Ap&amp;odo</translation>
    </message>
    <message>
        <source>&amp;Profession</source>
        <translation>&amp;Profesión</translation>
    </message>
    <message>
        <source>&amp;Type</source>
        <translation>&amp;Tipo</translation>
    </message>
    <message>
        <source>Protagonist [main character]</source>
        <translation>Protagonista [personaje principal]</translation>
    </message>
    <message>
        <source>Antagonist</source>
        <translation>Antagonista</translation>
    </message>
    <message>
        <source>Support character</source>
        <translation>Personaje secundario</translation>
    </message>
    <message>
        <source>Stock [archetypal]</source>
        <translation>Estereotipo [arquetipo]</translation>
    </message>
    <message>
        <source>Foil character</source>
        <translation>Personaje de contraste</translation>
    </message>
    <message>
        <source>Deuteragonist</source>
        <translation>Deuteragonista</translation>
    </message>
    <message>
        <source>Tritagonist</source>
        <translation>Tritagonista</translation>
    </message>
    <message>
        <source>Narrator</source>
        <translation>Narrador</translation>
    </message>
    <message>
        <source>&amp;Female</source>
        <translation>&amp;Femenino</translation>
    </message>
    <message>
        <source>&amp;Born</source>
        <translation>Fecha de naci&amp;miento</translation>
    </message>
    <message>
        <source>&amp;Short description</source>
        <translation>Descripción &amp;breve</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Descripción</translation>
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
        <source>Please, enter any for this character!</source>
        <translation>¡Introduzca un nombre para este personaje!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a birth date: enter a date such as 1990-02-28.</source>
        <translation>«%1» no es una fecha de nacimiento: introduzca una fecha como 1990-02-28.</translation>
    </message>
    <message>
        <source>The character being edited is no longer in the list.</source>
        <translation>El personaje que se está editando ya no está en la lista.</translation>
    </message>
</context>
<context>
    <name>qn::DailyTotalsChart</name>
    <message>
        <source>No counts recorded yet.</source>
        <translation>Aún no hay recuentos registrados.</translation>
    </message>
    <message>
        <source>Daily totals</source>
        <translation>Totales diarios</translation>
    </message>
    <message>
        <source>Work total per day for the last 30 days: none. %1</source>
        <translation>Total de la obra por día en los últimos 30 días: ninguno. %1</translation>
    </message>
    <message>
        <source>Work total per day for the last 30 days: none on these days.</source>
        <translation>Total de la obra por día en los últimos 30 días: ninguno en estos días.</translation>
    </message>
    <message>
        <source>Work total per day for the last 30 days: %1 of %2 days counted, %3 words on %4.</source>
        <translation>Total de la obra por día en los últimos 30 días: %1 de %2 días contados, %3 palabras el %4.</translation>
    </message>
    <message>
        <source>Work total per day for the last 30 days: %1 of %2 days counted, %3 words on %4 to %5 words on %6.</source>
        <translation>Total de la obra por día en los últimos 30 días: %1 de %2 días contados, de %3 palabras el %4 a %5 palabras el %6.</translation>
    </message>
    <message>
        <source> Work goal: %1 words.</source>
        <translation> Objetivo de la obra: %1 palabras.</translation>
    </message>
    <message>
        <source>Goal %1</source>
        <translation>Objetivo %1</translation>
    </message>
</context>
<context>
    <name>qn::Genres</name>
    <message>
        <source>Adventure</source>
        <translation>Aventuras</translation>
    </message>
    <message>
        <source>Erotic</source>
        <translation>Erótica</translation>
    </message>
    <message>
        <source>Fantasy</source>
        <translation>Fantasía</translation>
    </message>
    <message>
        <source>Horror</source>
        <translation>Terror</translation>
    </message>
    <message>
        <source>Love and Romance</source>
        <translation>Romántica</translation>
    </message>
    <message>
        <source>Mainstream fiction</source>
        <translation>Ficción general</translation>
    </message>
    <message>
        <source>Mystery and Crime</source>
        <translation>Misterio y policíaca</translation>
    </message>
    <message>
        <source>Science fiction</source>
        <translation>Ciencia ficción</translation>
    </message>
    <message>
        <source>Western</source>
        <translation>Wéstern</translation>
    </message>
    <message>
        <source>Young adult novel</source>
        <translation>Novela juvenil</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Men`s erotica</source>
        <translation>Erótica para hombres</translation>
    </message>
    <message>
        <source>Women`s erotica</source>
        <translation>Erótica para mujeres</translation>
    </message>
    <message>
        <source>Sword and sorcery</source>
        <translation>Espada y brujería</translation>
    </message>
    <message>
        <source>Magic users</source>
        <translation>Magos</translation>
    </message>
    <message>
        <source>Psychological</source>
        <translation>Psicológica</translation>
    </message>
    <message>
        <source>Slasher</source>
        <translation>Slasher</translation>
    </message>
    <message>
        <source>Paranormal</source>
        <translation>Paranormal</translation>
    </message>
    <message>
        <source>Contemporary</source>
        <translation>Contemporánea</translation>
    </message>
    <message>
        <source>Historical</source>
        <translation>Histórica</translation>
    </message>
    <message>
        <source>Suspence</source>
        <translation>Suspense</translation>
    </message>
    <message>
        <source>Contemporary fiction</source>
        <translation>Ficción contemporánea</translation>
    </message>
    <message>
        <source>Historical fiction</source>
        <translation>Ficción histórica</translation>
    </message>
    <message>
        <source>Romnatic fiction</source>
        <translation>Ficción romántica</translation>
    </message>
    <message>
        <source>Triller</source>
        <translation>Thriller</translation>
    </message>
    <message>
        <source>Cozy mystery</source>
        <translation>Misterio acogedor</translation>
    </message>
    <message>
        <source>Police procedural</source>
        <translation>Procedimiento policial</translation>
    </message>
    <message>
        <source>Historical mystery</source>
        <translation>Misterio histórico</translation>
    </message>
    <message>
        <source>Hard-boiled mystery</source>
        <translation>Novela negra</translation>
    </message>
    <message>
        <source>Space opera</source>
        <translation>Ópera espacial</translation>
    </message>
    <message>
        <source>Cyberpunk</source>
        <translation>Ciberpunk</translation>
    </message>
    <message>
        <source>Historical YA novel</source>
        <translation>Novela juvenil histórica</translation>
    </message>
    <message>
        <source>Contemporary YA novel</source>
        <translation>Novela juvenil contemporánea</translation>
    </message>
    <message>
        <source>Genre YA novel</source>
        <translation>Novela juvenil de género</translation>
    </message>
</context>
<context>
    <name>qn::GoalsProgress</name>
    <message>
        <source>Goals: the goals file is damaged (Work → Goals…)</source>
        <translation>Objetivos: el archivo de objetivos está dañado (Obra → Objetivos…)</translation>
    </message>
    <message>
        <source>Goals: the goals file cannot be read or written</source>
        <translation>Objetivos: el archivo de objetivos no se puede leer ni escribir</translation>
    </message>
</context>
<context>
    <name>qn::GoalsWindow</name>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>Goals</source>
        <translation>Objetivos</translation>
    </message>
    <message>
        <source>&amp;Work goal (words):</source>
        <translation>Objetivo de la &amp;obra (palabras):</translation>
    </message>
    <message>
        <source>&amp;Daily goal (words):</source>
        <translation>Objetivo &amp;diario (palabras):</translation>
    </message>
    <message>
        <source>Words in the work:</source>
        <translation>Palabras en la obra:</translation>
    </message>
    <message>
        <source>Written today:</source>
        <translation>Escritas hoy:</translation>
    </message>
    <message>
        <source>S&amp;tart over</source>
        <translation>&amp;Empezar de nuevo</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Save the work first to set goals.</source>
        <translation>Guarde primero la obra para fijar objetivos.</translation>
    </message>
    <message>
        <source>counting…</source>
        <translation>contando…</translation>
    </message>
    <message>
        <source>Counts are recorded once the work is saved.</source>
        <translation>Los recuentos se registran una vez guardada la obra.</translation>
    </message>
    <message>
        <source>The history of counts is in the damaged goals file.</source>
        <translation>El historial de recuentos está en el archivo de objetivos dañado.</translation>
    </message>
    <message>
        <source>The goals file is damaged. Replace it with new goals? The damaged file is kept as goals.txt.damaged.</source>
        <translation>El archivo de objetivos está dañado. ¿Desea sustituirlo por objetivos nuevos? El archivo dañado se conserva como goals.txt.damaged.</translation>
    </message>
</context>
<context>
    <name>qn::IdeasEditor</name>
    <message>
        <source>Save the changes to this idea?</source>
        <translation>¿Desea guardar los cambios de esta idea?</translation>
    </message>
    <message>
        <source>Ideas editor</source>
        <translation>Editor de ideas</translation>
    </message>
    <message>
        <source>&amp;Idea</source>
        <translation>&amp;Idea</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Descripción</translation>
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
        <source>Please, enter any name for this idea!</source>
        <translation>¡Introduzca un nombre para esta idea!</translation>
    </message>
    <message>
        <source>The idea being edited is no longer in the list.</source>
        <translation>La idea que se está editando ya no está en la lista.</translation>
    </message>
</context>
<context>
    <name>qn::ImportWindow</name>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Headings</source>
        <translation>Encabezados</translation>
    </message>
    <message>
        <source>Page breaks</source>
        <translation>Saltos de página</translation>
    </message>
    <message>
        <source>One chapter per file</source>
        <translation>Un capítulo por archivo</translation>
    </message>
    <message>
        <source>Import manuscript</source>
        <translation>Importar manuscrito</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>&amp;Elegir…</translation>
    </message>
    <message>
        <source>Fi&amp;les:</source>
        <translation>Arc&amp;hivos:</translation>
    </message>
    <message>
        <source>Chapters &amp;by:</source>
        <translation>Capítulos &amp;por:</translation>
    </message>
    <message>
        <source>***, #, ---  (empty: the usual ones)</source>
        <translation>***, #, ---  (vacío: los habituales)</translation>
    </message>
    <message>
        <source>The paragraphs that separate scenes, between commas</source>
        <translation>Los párrafos que separan escenas, separados por comas</translation>
    </message>
    <message>
        <source>Scene &amp;separators:</source>
        <translation>&amp;Separadores de escena:</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Capítulos</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>First words</source>
        <translation>Primeras palabras</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Palabras</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Escenas</translation>
    </message>
    <message>
        <source>Double-click or F2 renames a chapter</source>
        <translation>Doble clic o F2 cambia el nombre de un capítulo</translation>
    </message>
    <message>
        <source>Chapte&amp;rs:</source>
        <translation>Capít&amp;ulos:</translation>
    </message>
    <message>
        <source>&amp;Merge with next</source>
        <translation>U&amp;nir con el siguiente</translation>
    </message>
    <message>
        <source>Makes the chosen chapter and the one after it one chapter, under the first one&apos;s name</source>
        <translation>Une el capítulo elegido y el siguiente en un solo capítulo, con el nombre del primero</translation>
    </message>
    <message>
        <source>The new work&apos;s file, in the works folder</source>
        <translation>El archivo de la nueva obra, en la carpeta de obras</translation>
    </message>
    <message>
        <source>&amp;Work file:</source>
        <translation>Archivo de la &amp;obra:</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importar</translation>
    </message>
    <message>
        <source>Choose the manuscript</source>
        <translation>Elegir el manuscrito</translation>
    </message>
    <message>
        <source>Manuscripts (*.docx *.odt *.rtf *.txt *.md *.markdown);;All files (*)</source>
        <translation>Manuscritos (*.docx *.odt *.rtf *.txt *.md *.markdown);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>1 chapter, %1 words</source>
        <translation>1 capítulo, %1 palabras</translation>
    </message>
    <message>
        <source>%1 chapters, %2 words</source>
        <translation>%1 capítulos, %2 palabras</translation>
    </message>
    <message>
        <source>Choose the manuscript&apos;s files.</source>
        <translation>Elija los archivos del manuscrito.</translation>
    </message>
    <message>
        <source>The files hold no chapters to import.</source>
        <translation>Los archivos no contienen capítulos que importar.</translation>
    </message>
    <message>
        <source>A work holds at most %1 chapters: merge chapters or choose another rule.</source>
        <translation>Una obra admite como máximo %1 capítulos: una capítulos o elija otra regla.</translation>
    </message>
    <message>
        <source>Name the new work&apos;s file.</source>
        <translation>Dé un nombre al archivo de la nueva obra.</translation>
    </message>
    <message>
        <source>The manuscript was not imported. %1</source>
        <translation>El manuscrito no se importó. %1</translation>
    </message>
    <message>
        <source>Chapter lines (“Chapter 3”, “Prologue”)</source>
        <translation>Líneas de capítulo («Capítulo 3», «Prólogo»)</translation>
    </message>
    <message>
        <source>The files’ own (txt for text and Markdown)</source>
        <translation>El de los archivos (txt para texto y Markdown)</translation>
    </message>
    <message>
        <source>Text (.txt)</source>
        <translation>Texto (.txt)</translation>
    </message>
    <message>
        <source>Rich Text (.rtf)</source>
        <translation>Texto enriquecido (.rtf)</translation>
    </message>
    <message>
        <source>Word (.docx)</source>
        <translation>Word (.docx)</translation>
    </message>
    <message>
        <source>OpenDocument (.odt)</source>
        <translation>OpenDocument (.odt)</translation>
    </message>
    <message>
        <source>Files of another format are converted: their words, headings, emphasis and notes are kept, their styles and pictures are not</source>
        <translation>Los archivos de otro formato se convierten: se conservan sus palabras, títulos, énfasis y notas, pero no sus estilos ni sus imágenes</translation>
    </message>
    <message>
        <source>&amp;Documents:</source>
        <translation>&amp;Documentos:</translation>
    </message>
    <message>
        <source>S&amp;plit…</source>
        <translation>Di&amp;vidir…</translation>
    </message>
    <message>
        <source>Makes the chosen chapter two, the second beginning at a paragraph you choose</source>
        <translation>Convierte el capítulo elegido en dos; el segundo empieza en el párrafo que elija</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <source>Reading the manuscript</source>
        <translation>Leyendo el manuscrito</translation>
    </message>
    <message>
        <source>Reading %1</source>
        <translation>Leyendo %1</translation>
    </message>
    <message>
        <source>Reading the files was cancelled: choose them again.</source>
        <translation>Se canceló la lectura de los archivos: vuelva a elegirlos.</translation>
    </message>
    <message>
        <source>The files could not be read now: choose them again.</source>
        <translation>Los archivos no se pudieron leer ahora: vuelva a elegirlos.</translation>
    </message>
    <message>
        <source>Reading the chapter&apos;s paragraphs</source>
        <translation>Leyendo los párrafos del capítulo</translation>
    </message>
    <message>
        <source>The chapter “%1” has no paragraph after its first one to begin a new chapter at.</source>
        <translation>El capítulo «%1» no tiene, después del primero, ningún párrafo en el que pueda empezar un capítulo nuevo.</translation>
    </message>
    <message>
        <source>Split chapter</source>
        <translation>Dividir capítulo</translation>
    </message>
    <message>
        <source>Paragraphs</source>
        <translation>Párrafos</translation>
    </message>
    <message>
        <source>The new chapter begins at the &amp;paragraph chosen in “%1”:</source>
        <translation>El capítulo nuevo empieza en el &amp;párrafo elegido de «%1»:</translation>
    </message>
    <message>
        <source>&amp;Split</source>
        <translation>&amp;Dividir</translation>
    </message>
    <message>
        <source>Greyed paragraphs lie inside a table or a list: a chapter cannot begin there.</source>
        <translation>Los párrafos en gris están dentro de una tabla o una lista: ahí no puede empezar un capítulo.</translation>
    </message>
    <message>
        <source>Importing the manuscript</source>
        <translation>Importando el manuscrito</translation>
    </message>
    <message>
        <source>Cutting the chapters: %1 of %2</source>
        <translation>Separando los capítulos: %1 de %2</translation>
    </message>
    <message>
        <source>Writing the work</source>
        <translation>Escribiendo la obra</translation>
    </message>
</context>
<context>
    <name>qn::KeptTexts</name>
    <message>
        <source>Reading the chapters&apos; documents</source>
        <translation>Leyendo los documentos de los capítulos</translation>
    </message>
</context>
<context>
    <name>qn::LocationEditor</name>
    <message>
        <source>Save the changes to this location?</source>
        <translation>¿Desea guardar los cambios de este lugar?</translation>
    </message>
    <message>
        <source>Location editor</source>
        <translation>Editor de lugares</translation>
    </message>
    <message>
        <source>&amp;Location</source>
        <translation>&amp;Lugar</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Descripción</translation>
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
        <source>Please, enter any name for this location!</source>
        <translation>¡Introduzca un nombre para este lugar!</translation>
    </message>
    <message>
        <source>The location being edited is no longer in the list.</source>
        <translation>El lugar que se está editando ya no está en la lista.</translation>
    </message>
</context>
<context>
    <name>qn::MainGrid</name>
    <message>
        <source>Words</source>
        <translation>Palabras</translation>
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
        <source>Idea</source>
        <translation>Idea</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lugar</translation>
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
        <source>The work&apos;s entries of the chosen tab; Enter edits, Insert adds, Delete removes, Ctrl+Up and Ctrl+Down move a chapter, the menu key opens the commands</source>
        <translation>Las entradas de la obra en la pestaña elegida; Intro edita, Insert añade, Supr quita, Ctrl+Arriba y Ctrl+Abajo mueven un capítulo, la tecla de menú abre los comandos</translation>
    </message>
    <message>
        <source>Add new</source>
        <translation>Añadir nuevo</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Escribir</translation>
    </message>
    <message>
        <source>This chapter has no document to count.</source>
        <translation>Este capítulo no tiene ningún documento que contar.</translation>
    </message>
</context>
<context>
    <name>qn::MainTree</name>
    <message>
        <source>Work outline</source>
        <translation>Esquema de la obra</translation>
    </message>
    <message>
        <source>The work, its chapters and their scenes; Ctrl+Up and Ctrl+Down move the chosen one, the menu key opens the commands</source>
        <translation>La obra, sus capítulos y sus escenas; Ctrl+Arriba y Ctrl+Abajo mueven el elemento elegido, la tecla de menú abre los comandos</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Escribir</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Bajar</translation>
    </message>
</context>
<context>
    <name>qn::MainWindow</name>
    <message>
        <source>[ chapter %1 : %2 ]</source>
        <translation>[Capítulo %1: %2]</translation>
    </message>
    <message>
        <source>[ character %1 : %2 ]</source>
        <translation>[Personaje %1: %2]</translation>
    </message>
    <message>
        <source>[ idea %1 : %2 ]</source>
        <translation>[Idea %1: %2]</translation>
    </message>
    <message>
        <source>[ location %1 : %2 ]</source>
        <translation>[Lugar %1: %2]</translation>
    </message>
    <message>
        <source>Really remove character %1 &quot;%2&quot;?</source>
        <translation>¿Quitar de verdad el personaje %1 «%2»?</translation>
    </message>
    <message>
        <source>Really remove idea %1 &quot;%2&quot;?</source>
        <translation>¿Quitar de verdad la idea %1 «%2»?</translation>
    </message>
    <message>
        <source>Really remove location %1 &quot;%2&quot;?</source>
        <translation>¿Quitar de verdad el lugar %1 «%2»?</translation>
    </message>
    <message>
        <source>A chapter can hold at most 255 scenes.</source>
        <translation>Un capítulo puede tener como máximo 255 escenas.</translation>
    </message>
    <message>
        <source>Chapters: %1  Characters: %2  Ideas: %3  Locations: %4</source>
        <translation>Capítulos: %1  Personajes: %2  Ideas: %3  Lugares: %4</translation>
    </message>
    <message>
        <source>Write chapter</source>
        <translation>Escribir capítulo</translation>
    </message>
    <message>
        <source>Manage chapters</source>
        <translation>Gestionar capítulos</translation>
    </message>
    <message>
        <source>Action center</source>
        <translation>Centro de acciones</translation>
    </message>
    <message>
        <source>Add new</source>
        <translation>Añadir nuevo</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>The name and description of the chosen chapter, character, idea or location</source>
        <translation>El nombre y la descripción del capítulo, personaje, idea o lugar elegido</translation>
    </message>
    <message>
        <source>Error: unable to load configuration from &quot;qnest.cfg&quot; file!</source>
        <translation>Error: no se puede cargar la configuración del archivo «qnest.cfg».</translation>
    </message>
    <message>
        <source>Work  not saved. Save?</source>
        <translation>Obra no guardada. ¿Desea guardarla?</translation>
    </message>
    <message>
        <source>Actual chapter:  [%1] %2</source>
        <translation>Capítulo actual:  [%1] %2</translation>
    </message>
    <message>
        <source>Actual chapter: none selected</source>
        <translation>Capítulo actual: ninguno seleccionado</translation>
    </message>
    <message>
        <source>Words: counting… (snapshot %1)</source>
        <translation>Palabras: contando… (versión %1)</translation>
    </message>
    <message>
        <source>Words: unknown (snapshot %1): %2</source>
        <translation>Palabras: desconocidas (versión %1): %2</translation>
    </message>
    <message>
        <source>Words: %1 (snapshot %2)</source>
        <translation>Palabras: %1 (versión %2)</translation>
    </message>
    <message>
        <source>Words: counting…</source>
        <translation>Palabras: contando…</translation>
    </message>
    <message>
        <source>Words: %1</source>
        <translation>Palabras: %1</translation>
    </message>
    <message>
        <source>, %1 chapter not counted</source>
        <translation>, %1 capítulo sin contar</translation>
    </message>
    <message>
        <source>, %1 chapters not counted</source>
        <translation>, %1 capítulos sin contar</translation>
    </message>
    <message>
        <source>
A chapter whose document cannot be read has a &quot;?&quot; in the Words column; its tool tip says why.</source>
        <translation>
Un capítulo cuyo documento no se puede leer tiene un «?» en la columna Palabras; su información emergente explica el motivo.</translation>
    </message>
    <message>
        <source>Add new: give the work its names in Work → Properties first</source>
        <translation>Añadir nuevo: asigne primero los nombres de la obra en Obra → Propiedades</translation>
    </message>
    <message>
        <source>No chapter is chosen: choose the chapter to write in the list or the tree.</source>
        <translation>No hay ningún capítulo elegido: elija el capítulo que desea escribir en la lista o en el árbol.</translation>
    </message>
    <message>
        <source>Writing chapter %1 “%2” in %3; Quillnest waits until it is closed.</source>
        <translation>Escribiendo el capítulo %1 «%2» en %3; Quillnest espera hasta que se cierre.</translation>
    </message>
    <message>
        <source>&amp;Work</source>
        <translation>&amp;Obra</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nueva</translation>
    </message>
    <message>
        <source>New with Wizard</source>
        <translation>Nueva con el asistente</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Print setup</source>
        <translation>Configurar impresión</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propiedades</translation>
    </message>
    <message>
        <source>Automatic backups…</source>
        <translation>Copias de seguridad automáticas…</translation>
    </message>
    <message>
        <source>Goals…</source>
        <translation>Objetivos…</translation>
    </message>
    <message>
        <source>Search…</source>
        <translation>Buscar…</translation>
    </message>
    <message>
        <source>Compile manuscript…</source>
        <translation>Compilar manuscrito…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>Abrir &amp;reciente</translation>
    </message>
    <message>
        <source>&amp;Editor</source>
        <translation>&amp;Editor</translation>
    </message>
    <message>
        <source>Graphics manager</source>
        <translation>Gestor de imágenes</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Acciones</translation>
    </message>
    <message>
        <source>Export to TXT</source>
        <translation>Exportar a TXT</translation>
    </message>
    <message>
        <source>Print library</source>
        <translation>Imprimir biblioteca</translation>
    </message>
    <message>
        <source>BackUp work</source>
        <translation>Hacer copia de seguridad de la obra</translation>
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
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Página web</translation>
    </message>
    <message>
        <source>Online manual</source>
        <translation>Manual en línea</translation>
    </message>
    <message>
        <source>About QN</source>
        <translation>Acerca de QN</translation>
    </message>
    <message>
        <source>The work was not saved. %1</source>
        <translation>La obra no se ha guardado. %1</translation>
    </message>
    <message>
        <source>Work successfully saved.</source>
        <translation>Obra guardada correctamente.</translation>
    </message>
    <message>
        <source>Save work to file</source>
        <translation>Guardar la obra en un archivo</translation>
    </message>
    <message>
        <source>Quillnest (*.qnd);;All files (*)</source>
        <translation>Quillnest (*.qnd);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Work was saved with new name, but data folder remains &quot;%1&quot; !</source>
        <translation>La obra se ha guardado con un nombre nuevo, pero la carpeta de datos sigue siendo «%1».</translation>
    </message>
    <message>
        <source>Start new work?</source>
        <translation>¿Desea empezar una obra nueva?</translation>
    </message>
    <message>
        <source>Open work from file</source>
        <translation>Abrir una obra desde un archivo</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Quillnest work file of a version this program reads.</source>
        <translation>«%1» no es un archivo de obra de Quillnest de una versión que este programa pueda leer.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no longer exists. It was removed from the recent works.</source>
        <translation>«%1» ya no existe. Se ha quitado de las obras recientes.</translation>
    </message>
    <message>
        <source>The recent works were not updated: %1</source>
        <translation>Las obras recientes no se han actualizado: %1</translation>
    </message>
    <message>
        <source>Timeline…</source>
        <translation>Línea de tiempo…</translation>
    </message>
    <message>
        <source>Open the sample work</source>
        <translation>Abrir la obra de ejemplo</translation>
    </message>
    <message>
        <source>The sample work was copied to %1: it is yours to change.</source>
        <translation>La obra de ejemplo se copió en %1: puede cambiarla a su gusto.</translation>
    </message>
    <message>
        <source>This is your copy of the sample work, %1.</source>
        <translation>Esta es su copia de la obra de ejemplo, %1.</translation>
    </message>
    <message>
        <source>Import manuscript…</source>
        <translation>Importar manuscrito…</translation>
    </message>
    <message>
        <source>Appearances…</source>
        <translation>Apariciones…</translation>
    </message>
</context>
<context>
    <name>qn::PictureChooser</name>
    <message>
        <source>Open graph manager</source>
        <translation>Abrir el gestor de imágenes</translation>
    </message>
    <message>
        <source>Clear image</source>
        <translation>Quitar imagen</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is no longer among the work&apos;s pictures.</source>
        <translation>La imagen «%1» ya no está entre las imágenes de la obra.</translation>
    </message>
</context>
<context>
    <name>qn::PreferencesWindow</name>
    <message>
        <source>Executable files [*.exe] (*.exe);;All files [*.*] (*)</source>
        <translation>Archivos ejecutables [*.exe] (*.exe);;Todos los archivos [*.*] (*)</translation>
    </message>
    <message>
        <source>Executable files (*);;All files (*)</source>
        <translation>Archivos ejecutables (*);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Application preferences</source>
        <translation>Preferencias de la aplicación</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>Ge&amp;neral</translation>
    </message>
    <message>
        <source>Enable &amp;project management for new work</source>
        <translation>Activar la gestión de &amp;proyectos para obras nuevas</translation>
    </message>
    <message>
        <source>Plain text [*.txt]</source>
        <translation>Texto sin formato [*.txt]</translation>
    </message>
    <message>
        <source>Rich text format [*.rtf]</source>
        <translation>Formato de texto enriquecido [*.rtf]</translation>
    </message>
    <message>
        <source>Microsoft word 2007 [*.docx]</source>
        <translation>Microsoft Word 2007 [*.docx]</translation>
    </message>
    <message>
        <source>Open document [*.odt]</source>
        <translation>OpenDocument [*.odt]</translation>
    </message>
    <message>
        <source>&amp;Ask, when file is not saved</source>
        <translation>Preguntar si el archivo no está guar&amp;dado</translation>
    </message>
    <message>
        <source>Show &amp;labels in main treeview</source>
        <translation>&amp;Mostrar etiquetas en el árbol principal</translation>
    </message>
    <message>
        <source>Dafault work file &amp;format</source>
        <translation>&amp;Formato de archivo predeterminado</translation>
    </message>
    <message>
        <source>Work folder p&amp;refix</source>
        <translation>P&amp;refijo de la carpeta de la obra</translation>
    </message>
    <message>
        <source>&amp;TXT editor</source>
        <translation>Editor de &amp;TXT</translation>
    </message>
    <message>
        <source>&amp;RTF editor</source>
        <translation>Editor de &amp;RTF</translation>
    </message>
    <message>
        <source>D&amp;OCX editor</source>
        <translation>Editor de D&amp;OCX</translation>
    </message>
    <message>
        <source>OD&amp;T editor</source>
        <translation>Editor de OD&amp;T</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Detectar</translation>
    </message>
    <message>
        <source>Te&amp;xt processor</source>
        <translation>Procesador de te&amp;xtos</translation>
    </message>
    <message>
        <source>&amp;Keep a backup of the work after each save</source>
        <translation>Conser&amp;var una copia de seguridad de la obra tras cada guardado</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>&amp;Number kept of each work</source>
        <translation>Copias conservadas por o&amp;bra</translation>
    </message>
    <message>
        <source>Si&amp;ze budget of each work</source>
        <translation>&amp;Límite de tamaño por obra</translation>
    </message>
    <message>
        <source>Automatic &amp;backups</source>
        <translation>Copias de seguridad &amp;automáticas</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>%1

The automatic backups are shown with their defaults; Save writes them.</source>
        <translation>%1

Las copias de seguridad automáticas se muestran con sus valores predeterminados; Guardar los escribe.</translation>
    </message>
    <message>
        <source>Taken after a save at most every ten minutes, into %1. The oldest go first when a work&apos;s backups together would take more than its budget; a work larger than the budget is not copied, and the status bar says so once. Work → Automatic backups… lists them and restores one.</source>
        <translation>Se hacen tras guardar, como mucho cada diez minutos, en %1. Las más antiguas se eliminan primero cuando las copias de una obra ocuparían juntas más que su límite; una obra mayor que el límite no se copia, y la barra de estado lo indica una vez. Obra → Copias de seguridad automáticas… las muestra y restaura una.</translation>
    </message>
    <message>
        <source>Choose you editor</source>
        <translation>Elija su editor</translation>
    </message>
</context>
<context>
    <name>qn::ProgressRunner</name>
    <message>
        <source>Cancelling…</source>
        <translation>Cancelando…</translation>
    </message>
</context>
<context>
    <name>qn::SceneEditor</name>
    <message>
        <source>A date, or a day number for a story without a calendar, with a time of day if you like. Empty: not set.</source>
        <translation>Una fecha, o un número de día para una historia sin calendario, con una hora si lo desea. Vacío: sin fijar.</translation>
    </message>
    <message>
        <source>How long the scene lasts: 90m, 2h, 1d 2h or PT2H30M. Empty: not known.</source>
        <translation>Cuánto dura la escena: 90m, 2h, 1d 2h o PT2H30M. Vacío: desconocido.</translation>
    </message>
    <message>
        <source>Scene editor</source>
        <translation>Editor de escenas</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Escena</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>Trama principal</translation>
    </message>
    <message>
        <source>Subplot</source>
        <translation>Subtrama</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Enfoque</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Diálogo</translation>
    </message>
    <message>
        <source>Fun</source>
        <translation>Humor</translation>
    </message>
    <message>
        <source>Storyteling</source>
        <translation>Narración</translation>
    </message>
    <message>
        <source>POV character</source>
        <translation>Punto de vista</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Importancia</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lugar</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Story time</source>
        <translation>Tiempo de la historia</translation>
    </message>
    <message>
        <source>S&amp;tarts</source>
        <translation>&amp;Empieza</translation>
    </message>
    <message>
        <source>2024-03-01 14:00, or day 3</source>
        <translation>2024-03-01 14:00, o día 3</translation>
    </message>
    <message>
        <source>&amp;Lasts</source>
        <translation>&amp;Dura</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Please, enter any name for this scene!</source>
        <translation>¡Introduzca un nombre para esta escena!</translation>
    </message>
    <message>
        <source>A scene&apos;s duration needs its story start: enter when the scene starts, or empty the duration.</source>
        <translation>La duración de una escena necesita su inicio en la historia: indique cuándo empieza la escena o vacíe la duración.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a story start: enter a date such as 2024-03-01 or 2024-03-01 14:00, or a day such as day 3 or day 3 14:00.</source>
        <translation>«%1» no es una indicación de tiempo válida: introduzca una fecha como 2024-03-01 o 2024-03-01 14:00, o un día como día 3 o día 3 14:00.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a duration: enter one such as 90m, 2h, 1d 2h or PT2H30M.</source>
        <translation>«%1» no es una duración: introduzca una como 90m, 2h, 1d 2h o PT2H30M.</translation>
    </message>
    <message>
        <source>Story times cannot be changed now.</source>
        <translation>Los tiempos de la historia no se pueden cambiar ahora.</translation>
    </message>
    <message>
        <source>%1&apos;s birth date is not set.</source>
        <translation>La fecha de nacimiento de %1 no está fijada.</translation>
    </message>
    <message>
        <source>%1 is %2 year old.</source>
        <translation>%1 tiene %2 año.</translation>
    </message>
    <message>
        <source>%1 is %2 years old.</source>
        <translation>%1 tiene %2 años.</translation>
    </message>
    <message>
        <source>%1 is not born yet.</source>
        <translation>%1 aún no ha nacido.</translation>
    </message>
</context>
<context>
    <name>qn::SearchWindow</name>
    <message>
        <source>The work changed since this search. Search again to refresh.</source>
        <translation>La obra ha cambiado desde esta búsqueda. Busque de nuevo para actualizar.</translation>
    </message>
    <message>
        <source>%1 hit</source>
        <translation>%1 resultado</translation>
    </message>
    <message>
        <source>%1 hits</source>
        <translation>%1 resultados</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Short description</source>
        <translation>Descripción breve</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Apodo</translation>
    </message>
    <message>
        <source>Profession</source>
        <translation>Profesión</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>name</source>
        <comment>a scene&apos;s field</comment>
        <translation>nombre</translation>
    </message>
    <message>
        <source>description, line %1</source>
        <comment>a scene&apos;s field</comment>
        <translation>descripción, línea %1</translation>
    </message>
    <message>
        <source>description</source>
        <comment>a scene&apos;s field</comment>
        <translation>descripción</translation>
    </message>
    <message>
        <source>Snapshot %1, paragraph %2</source>
        <translation>Versión %1, párrafo %2</translation>
    </message>
    <message>
        <source>, line %1</source>
        <translation>, línea %1</translation>
    </message>
    <message>
        <source>Scene %1, %2</source>
        <translation>Escena %1, %2</translation>
    </message>
    <message>
        <source>Chapter with ID %1</source>
        <translation>Capítulo con el ID %1</translation>
    </message>
    <message>
        <source>Chapter %1: %2</source>
        <translation>Capítulo %1: %2</translation>
    </message>
    <message>
        <source>Work: %1</source>
        <translation>Obra: %1</translation>
    </message>
    <message>
        <source>Character %1: %2</source>
        <translation>Personaje %1: %2</translation>
    </message>
    <message>
        <source>Idea %1: %2</source>
        <translation>Idea %1: %2</translation>
    </message>
    <message>
        <source>Location %1: %2</source>
        <translation>Lugar %1: %2</translation>
    </message>
    <message>
        <source>Picture: %1</source>
        <translation>Imagen: %1</translation>
    </message>
    <message>
        <source>No hits</source>
        <translation>Sin resultados</translation>
    </message>
    <message>
        <source>%1 in %2 and %3</source>
        <translation>%1 en %2 y %3</translation>
    </message>
    <message>
        <source>%1 chapter</source>
        <translation>%1 capítulo</translation>
    </message>
    <message>
        <source>%1 chapters</source>
        <translation>%1 capítulos</translation>
    </message>
    <message>
        <source>%1 entry</source>
        <translation>%1 entrada</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1 entradas</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Fin&amp;d:</source>
        <translation>&amp;Texto a buscar:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Distinguir &amp;mayúsculas y minúsculas</translation>
    </message>
    <message>
        <source>W&amp;hole words</source>
        <translation>&amp;Palabras completas</translation>
    </message>
    <message>
        <source>Ignore &amp;accents</source>
        <translation>Ignorar &amp;acentos</translation>
    </message>
    <message>
        <source>All s&amp;napshots</source>
        <translation>Todas las &amp;versiones</translation>
    </message>
    <message>
        <source>&amp;Results:</source>
        <translation>&amp;Resultados:</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Dónde</translation>
    </message>
    <message>
        <source>Context</source>
        <translation>Contexto</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Every place the text was found, under the entry or chapter it is in; Enter opens a hit where it is edited</source>
        <translation>Cada lugar donde se encontró el texto, bajo la entrada o el capítulo en que está; Intro abre un resultado donde se edita</translation>
    </message>
    <message>
        <source>&amp;Write chapter</source>
        <translation>&amp;Escribir capítulo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Type the words to search for.</source>
        <translation>Escriba las palabras que desea buscar.</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Buscando…</translation>
    </message>
    <message>
        <source>Searching the work</source>
        <translation>Buscando en la obra</translation>
    </message>
    <message>
        <source>The search was cancelled.</source>
        <translation>La búsqueda se ha cancelado.</translation>
    </message>
    <message>
        <source>The search did not run.</source>
        <translation>La búsqueda no se ha ejecutado.</translation>
    </message>
    <message>
        <source> (the first %1 listed)</source>
        <translation> (se muestran los primeros %1)</translation>
    </message>
    <message>
        <source>; %1 could not be read</source>
        <translation>; no se han podido leer %1</translation>
    </message>
    <message>
        <source>%1 document</source>
        <translation>%1 documento</translation>
    </message>
    <message>
        <source>%1 documents</source>
        <translation>%1 documentos</translation>
    </message>
    <message>
        <source>Not searched: could not be read</source>
        <translation>Sin buscar: no se ha podido leer</translation>
    </message>
    <message>
        <source>, snapshot %1</source>
        <translation>, versión %1</translation>
    </message>
    <message>
        <source>%1 more hit not listed</source>
        <translation>%1 resultado más sin mostrar</translation>
    </message>
    <message>
        <source>%1 more hits not listed</source>
        <translation>%1 resultados más sin mostrar</translation>
    </message>
    <message>
        <source>Chapter %1 “%2” is actual now; the hit is in snapshot %4, paragraph %3.</source>
        <translation>El capítulo %1 «%2» es ahora el actual; el resultado está en la versión %4, párrafo %3.</translation>
    </message>
    <message>
        <source> Write chapter opens the latest snapshot, %1.</source>
        <translation> Escribir capítulo abre la versión más reciente, la %1.</translation>
    </message>
</context>
<context>
    <name>qn::TimelineView</name>
    <message>
        <source>No scene has a story time yet. Set a scene&apos;s story start in the Scene editor.</source>
        <translation>Ninguna escena tiene aún tiempo de la historia. Fije el comienzo de una escena en el editor de escenas.</translation>
    </message>
    <message>
        <source>Dates</source>
        <translation>Fechas</translation>
    </message>
    <message>
        <source>Day numbers</source>
        <translation>Números de día</translation>
    </message>
    <message>
        <source>Day %1</source>
        <translation>Día %1</translation>
    </message>
    <message>
        <source>Point of view</source>
        <translation>Punto de vista</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lugar</translation>
    </message>
    <message>
        <source>The axis leaves out the time from %1 to %2</source>
        <translation>El eje omite el tiempo de %1 a %2</translation>
    </message>
</context>
<context>
    <name>qn::TimelineWindow</name>
    <message>
        <source>No character</source>
        <translation>Ningún personaje</translation>
    </message>
    <message>
        <source>Character %1</source>
        <translation>Personaje %1</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>Ningún lugar</translation>
    </message>
    <message>
        <source>Location %1</source>
        <translation>Lugar %1</translation>
    </message>
    <message>
        <source>%1 ← flashback</source>
        <translation>%1 ← retrospectiva</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lectura</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Escena</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Empieza</translation>
    </message>
    <message>
        <source>In story</source>
        <translation>En la historia</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Línea de tiempo</translation>
    </message>
    <message>
        <source>&amp;Lanes:</source>
        <translation>&amp;Pistas:</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Personajes</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Lugares</translation>
    </message>
    <message>
        <source>&amp;Reading order:</source>
        <translation>Orden de &amp;lectura:</translation>
    </message>
    <message>
        <source>&amp;Conflicts and flashbacks:</source>
        <translation>&amp;Conflictos y retrospectivas:</translation>
    </message>
    <message>
        <source>Scenes &amp;without a story time:</source>
        <translation>Escenas &amp;sin tiempo de la historia:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Flashback: %1 is read after %2 but happens before it</source>
        <translation>Retrospectiva: %1 se lee después de %2, pero sucede antes</translation>
    </message>
    <message>
        <source>A story time is kept for scene %1 “%2”, which is no longer there</source>
        <translation>Hay un tiempo de la historia guardado para la escena %1 «%2», que ya no existe</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>… y %1 más</translation>
    </message>
    <message>
        <source>%1, %2, %3, %4</source>
        <translation>%1, %2, %3, %4</translation>
    </message>
    <message>
        <source>%1 scene on the timeline</source>
        <translation>%1 escena en la línea de tiempo</translation>
    </message>
    <message>
        <source>%1 scenes on the timeline</source>
        <translation>%1 escenas en la línea de tiempo</translation>
    </message>
    <message>
        <source>%1 without a story time</source>
        <translation>%1 sin tiempo de la historia</translation>
    </message>
    <message>
        <source>%1 conflict</source>
        <translation>%1 conflicto</translation>
    </message>
    <message>
        <source>%1 conflicts</source>
        <translation>%1 conflictos</translation>
    </message>
    <message>
        <source>%1 flashback</source>
        <translation>%1 retrospectiva</translation>
    </message>
    <message>
        <source>%1 flashbacks</source>
        <translation>%1 retrospectivas</translation>
    </message>
    <message>
        <source>%1 is in two places at once: %2 at %3 and %4 at %5</source>
        <translation>%1 está en dos sitios a la vez: %2 en %3 y %4 en %5</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Capítulo %1</translation>
    </message>
    <message>
        <source>Scene %1: %2</source>
        <translation>Escena %1: %2</translation>
    </message>
    <message>
        <source>Starts: %1</source>
        <translation>Empieza: %1</translation>
    </message>
    <message>
        <source>Lasts: %1</source>
        <translation>Dura: %1</translation>
    </message>
    <message>
        <source>not set</source>
        <translation>sin fijar</translation>
    </message>
    <message>
        <source>%1, %2 year old</source>
        <translation>%1, %2 año</translation>
    </message>
    <message>
        <source>%1, %2 years old</source>
        <translation>%1, %2 años</translation>
    </message>
    <message>
        <source>%1, not born yet</source>
        <translation>%1, aún no ha nacido</translation>
    </message>
    <message>
        <source>Point of view: %1</source>
        <translation>Punto de vista: %1</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Lugar: %1</translation>
    </message>
    <message>
        <source>In two places at once: see the conflicts below</source>
        <translation>En dos sitios a la vez: vea los conflictos abajo</translation>
    </message>
    <message>
        <source>Flashback: read after %1</source>
        <translation>Retrospectiva: se lee después de %1</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Zoom out (Ctrl+Minus)</source>
        <translation>Alejar (Ctrl+Menos)</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl+Plus)</source>
        <translation>Acercar (Ctrl+Más)</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Fit the whole timeline into the view (Ctrl+0)</source>
        <translation>Ajustar toda la línea de tiempo a la vista (Ctrl+0)</translation>
    </message>
    <message>
        <source>The story times cannot be shown until the story time file is mended: see the message above.</source>
        <translation>Los tiempos de la historia no se pueden mostrar hasta que se repare el archivo de tiempos: vea el mensaje de arriba.</translation>
    </message>
</context>
<context>
    <name>qn::UserFolderWaiting</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Waiting for another backup, restore, completize or snapshot change of these works to end…</source>
        <translation>Esperando a que termine otra copia de seguridad, restauración, compleción o cambio de versión de estas obras…</translation>
    </message>
</context>
<context>
    <name>qn::Wizard</name>
    <message>
        <source>As a first, enter some basic information.</source>
        <translation>Para empezar, introduzca algunos datos básicos.</translation>
    </message>
    <message>
        <source>Now, it is time to decide your direction...</source>
        <translation>Ahora es el momento de decidir su rumbo...</translation>
    </message>
    <message>
        <source>And last choice - how do we start your work?</source>
        <translation>Y la última elección: ¿cómo empezamos su obra?</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Asistente</translation>
    </message>
    <message>
        <source>&amp;Author&apos;s name</source>
        <translation>Nombre del &amp;autor</translation>
    </message>
    <message>
        <source>&amp;Work name</source>
        <translation>&amp;Título de la obra</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Descripción</translation>
    </message>
    <message>
        <source>Work &amp;form</source>
        <translation>&amp;Forma de la obra</translation>
    </message>
    <message>
        <source>&amp;Genre</source>
        <translation>&amp;Género</translation>
    </message>
    <message>
        <source>&amp;Subgenre</source>
        <translation>&amp;Subgénero</translation>
    </message>
    <message>
        <source>Create first cha&amp;pter</source>
        <translation>Crear el primer &amp;capítulo</translation>
    </message>
    <message>
        <source>Create first sc&amp;ene</source>
        <translation>Crear la primera &amp;escena</translation>
    </message>
    <message>
        <source>Create first c&amp;haracter</source>
        <translation>Crear el primer &amp;personaje</translation>
    </message>
    <message>
        <source>Default character is &amp;female</source>
        <translation>El personaje predeterminado es &amp;mujer</translation>
    </message>
    <message>
        <source>Enable work &amp;management</source>
        <translation>Activar la gestión de la o&amp;bra</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Ca&amp;ncelar</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Step %1/3</source>
        <translation>Paso %1/3</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>The new work could not be written, so the open work stays open. %1</source>
        <translation>La obra nueva no se ha podido escribir, así que la obra abierta sigue abierta. %1</translation>
    </message>
    <message>
        <source>&amp;Import a manuscript…</source>
        <translation>&amp;Importar un manuscrito…</translation>
    </message>
    <message>
        <source>Makes the new work from chapters cut out of your own documents</source>
        <translation>Crea la obra nueva con capítulos separados de sus propios documentos</translation>
    </message>
</context>
<context>
    <name>qn::WordCounts</name>
    <message>
        <source>The words cannot be counted: %1</source>
        <translation>Las palabras no se pueden contar: %1</translation>
    </message>
</context>
<context>
    <name>qn::WorkForms</name>
    <message>
        <source>Novel</source>
        <translation>Novela</translation>
    </message>
    <message>
        <source>Poem</source>
        <translation>Poema</translation>
    </message>
    <message>
        <source>Drama</source>
        <translation>Drama</translation>
    </message>
    <message>
        <source>Short story</source>
        <translation>Cuento</translation>
    </message>
    <message>
        <source>Novella</source>
        <translation>Novela corta</translation>
    </message>
</context>
<context>
    <name>qn::WorkPropertiesWindow</name>
    <message>
        <source>Work properties</source>
        <translation>Propiedades de la obra</translation>
    </message>
    <message>
        <source>Work &amp;name</source>
        <translation>&amp;Título de la obra</translation>
    </message>
    <message>
        <source>&amp;Author&apos;s name</source>
        <translation>Nombre del &amp;autor</translation>
    </message>
    <message>
        <source>Work &amp;form</source>
        <translation>&amp;Forma de la obra</translation>
    </message>
    <message>
        <source>&amp;Genre</source>
        <translation>Gé&amp;nero</translation>
    </message>
    <message>
        <source>S&amp;ubgenre</source>
        <translation>S&amp;ubgénero</translation>
    </message>
    <message>
        <source>S&amp;hort description</source>
        <translation>Descripción &amp;breve</translation>
    </message>
    <message>
        <source>Work fi&amp;le</source>
        <translation>Arc&amp;hivo de la obra</translation>
    </message>
    <message>
        <source>Editing management</source>
        <translation>Gestión de ediciones</translation>
    </message>
    <message>
        <source>&amp;Enable editing management</source>
        <translation>Activar la gestión de &amp;ediciones</translation>
    </message>
    <message>
        <source>Plain text file [*.txt]</source>
        <translation>Archivo de texto sin formato [*.txt]</translation>
    </message>
    <message>
        <source>Rich text format [*.rtf]</source>
        <translation>Formato de texto enriquecido [*.rtf]</translation>
    </message>
    <message>
        <source>Microsoft word 2007 [*.docx]</source>
        <translation>Microsoft Word 2007 [*.docx]</translation>
    </message>
    <message>
        <source>Open document text [*.odt]</source>
        <translation>Texto OpenDocument [*.odt]</translation>
    </message>
    <message>
        <source>F&amp;older name</source>
        <translation>Nombre de la car&amp;peta</translation>
    </message>
    <message>
        <source>File fo&amp;rmat</source>
        <translation>Formato de a&amp;rchivo</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Descripción</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
</TS>
