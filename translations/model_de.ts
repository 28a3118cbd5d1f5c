<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>qn::Aliases</name>
    <message>
        <source>the file is larger than 4 MB</source>
        <translation>die Datei ist größer als 4 MB</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; is unknown</source>
        <translation>der Schlüssel &quot;%1&quot; ist unbekannt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not %2.&lt;place&gt;</source>
        <translation>&quot;%1&quot; hat nicht die Form %2.&lt;Platz&gt;</translation>
    </message>
    <message>
        <source>aliases are &quot;exact&quot; or &quot;-&quot;, a name and the aliases, apart by tabs</source>
        <translation>Aliasnamen sind &quot;exact&quot; oder &quot;-&quot;, ein Name und die Aliasnamen, durch Tabulatoren getrennt</translation>
    </message>
    <message>
        <source>an entry has more than %1 aliases</source>
        <translation>ein Eintrag hat mehr als %1 Aliasnamen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not hint.&lt;chapter ID&gt;.&lt;scene&gt;.&lt;kind&gt;.&lt;place&gt;.&lt;hint&gt;</source>
        <translation>&quot;%1&quot; hat nicht die Form hint.&lt;Kapitel-ID&gt;.&lt;Szene&gt;.&lt;Art&gt;.&lt;Platz&gt;.&lt;Hinweis&gt;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not cell.&lt;chapter ID&gt;.&lt;scene&gt;.&lt;kind&gt;.&lt;place&gt;</source>
        <translation>&quot;%1&quot; hat nicht die Form cell.&lt;Kapitel-ID&gt;.&lt;Szene&gt;.&lt;Art&gt;.&lt;Platz&gt;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither confirmed nor dismissed</source>
        <translation>&quot;%1&quot; ist weder confirmed noch dismissed</translation>
    </message>
    <message>
        <source>The aliases file &quot;%1&quot; is damaged at line %2: %3</source>
        <translation>Die Aliasdatei &quot;%1&quot; ist in Zeile %2 beschädigt: %3</translation>
    </message>
    <message>
        <source>an alias is empty</source>
        <translation>ein Aliasname ist leer</translation>
    </message>
    <message>
        <source>the alias &quot;%1&quot; is longer than %2 bytes</source>
        <translation>der Aliasname &quot;%1&quot; ist länger als %2 Bytes</translation>
    </message>
    <message>
        <source>an alias is not UTF-8 text</source>
        <translation>ein Aliasname ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>the alias &quot;%1&quot; holds a comma</source>
        <translation>der Aliasname &quot;%1&quot; enthält ein Komma</translation>
    </message>
    <message>
        <source>an alias holds a control character</source>
        <translation>ein Aliasname enthält ein Steuerzeichen</translation>
    </message>
</context>
<context>
    <name>qn::Chapter</name>
    <message>
        <source>A chapter can hold at most %1 scenes.</source>
        <translation>Ein Kapitel kann höchstens %1 Szenen enthalten.</translation>
    </message>
    <message>
        <source>This chapter is no longer in the work.</source>
        <translation>Dieses Kapitel gehört nicht mehr zum Werk.</translation>
    </message>
</context>
<context>
    <name>qn::ChapterChanges</name>
    <message>
        <source>The work was not saved. %1</source>
        <translation>Das Werk wurde nicht gespeichert. %1</translation>
    </message>
    <message>
        <source>Really remove chapter?

Chapter %1 &quot;%2&quot; will be removed with its scenes, and its text files (the folder &quot;chpt%3&quot; with all its snapshots) will be deleted.</source>
        <translation>Kapitel wirklich entfernen?

Kapitel %1 &quot;%2&quot; wird mit seinen Szenen entfernt, und seine Textdateien (der Ordner &quot;chpt%3&quot; mit allen seinen Fassungen) werden gelöscht.</translation>
    </message>
    <message>
        <source>Really remove chapter?

Chapter %1 &quot;%2&quot; will be removed with its scenes.</source>
        <translation>Kapitel wirklich entfernen?

Kapitel %1 &quot;%2&quot; wird mit seinen Szenen entfernt.</translation>
    </message>
</context>
<context>
    <name>qn::ChapterWriter</name>
    <message>
        <source>No text editor defined. Please, set proper editor in &quot;Editor-&gt;Preferences&quot; menu.</source>
        <translation>Kein Texteditor festgelegt. Bitte wählen Sie im Menü &quot;Editor-&gt;Einstellungen&quot; einen passenden Editor.</translation>
    </message>
    <message>
        <source>The text editor &quot;%1&quot; could not be started: %2</source>
        <translation>Der Texteditor &quot;%1&quot; konnte nicht gestartet werden: %2</translation>
    </message>
</context>
<context>
    <name>qn::DataFolder</name>
    <message>
        <source>Refusing the work data folder &quot;%1&quot;: not a plain folder name</source>
        <translation>Der Datenordner &quot;%1&quot; des Werks wird abgelehnt: Er ist kein einfacher Ordnername</translation>
    </message>
    <message>
        <source>Cannot move the leftover chapter folder &quot;%1&quot; aside to &quot;%2&quot;: %3</source>
        <translation>Der übrig gebliebene Kapitelordner &quot;%1&quot; kann nicht nach &quot;%2&quot; beiseitegelegt werden: %3</translation>
    </message>
    <message>
        <source>The work&apos;s data folder already had a folder &quot;%1&quot;, which belongs to no chapter of the work. The new chapter does not use it: it was kept, with everything in it, as &quot;%2&quot;.</source>
        <translation>Im Datenordner des Werks gab es bereits einen Ordner &quot;%1&quot;, der zu keinem Kapitel des Werks gehört. Das neue Kapitel verwendet ihn nicht: Er wurde mit seinem gesamten Inhalt als &quot;%2&quot; aufbewahrt.</translation>
    </message>
    <message>
        <source>The work&apos;s document format is none of txt, rtf, docx and odt.</source>
        <translation>Das Dokumentformat des Werks ist keines von txt, rtf, docx und odt.</translation>
    </message>
</context>
<context>
    <name>qn::Import</name>
    <message>
        <source>Cannot add chapters: &quot;%1&quot; is in the way, and this program did not leave it there. Move it elsewhere first.</source>
        <translation>Kapitel können nicht hinzugefügt werden: „%1“ ist im Weg, und dieses Programm hat es nicht dort hinterlassen. Verschieben Sie es zuerst an einen anderen Ort.</translation>
    </message>
    <message>
        <source>An interrupted addition of chapters left &quot;%1&quot;, which cannot be read: look at it and at &quot;%2&quot; beside it, then remove them.</source>
        <translation>Ein unterbrochenes Hinzufügen von Kapiteln hat „%1“ hinterlassen, das sich nicht lesen lässt: Sehen Sie es sich und „%2“ daneben an und entfernen Sie dann beide.</translation>
    </message>
    <message>
        <source>An interrupted addition of chapters cannot be finished or undone: the work has %1 of its %2 chapters. Look at &quot;%3&quot;.</source>
        <translation>Ein unterbrochenes Hinzufügen von Kapiteln kann weder abgeschlossen noch rückgängig gemacht werden: Das Werk hat %1 seiner %2 Kapitel. Sehen Sie sich „%3“ an.</translation>
    </message>
</context>
<context>
    <name>qn::Lists</name>
    <message>
        <source>A work can hold at most 255 chapters.</source>
        <translation>Ein Werk kann höchstens 255 Kapitel enthalten.</translation>
    </message>
    <message>
        <source>This work has given out all 65535 chapter numbers; no chapter can be added.</source>
        <translation>Dieses Werk hat alle 65535 Kapitelnummern vergeben; es kann kein Kapitel mehr hinzugefügt werden.</translation>
    </message>
    <message>
        <source>A work can hold at most 255 characters.</source>
        <translation>Ein Werk kann höchstens 255 Figuren enthalten.</translation>
    </message>
    <message>
        <source>A work can hold at most 255 ideas.</source>
        <translation>Ein Werk kann höchstens 255 Ideen enthalten.</translation>
    </message>
    <message>
        <source>A work can hold at most 255 locations.</source>
        <translation>Ein Werk kann höchstens 255 Schauplätze enthalten.</translation>
    </message>
    <message>
        <source>A work can hold at most 255 scenes.</source>
        <translation>Ein Werk kann höchstens 255 Szenen enthalten.</translation>
    </message>
</context>
<context>
    <name>qn::NewWork</name>
    <message>
        <source>Cannot move the existing data folder &quot;%1&quot; aside to &quot;%2&quot;: %3</source>
        <translation>Der vorhandene Datenordner &quot;%1&quot; kann nicht nach &quot;%2&quot; beiseitegelegt werden: %3</translation>
    </message>
    <message>
        <source>Cannot create folder &quot;%1&quot;: %2</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &quot;%1&quot;: it exists already</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden: Er existiert bereits</translation>
    </message>
    <message>
        <source>The works folder already had a data folder &quot;%1&quot;. The new work does not use it: it was kept, with everything in it, as &quot;%2&quot;.</source>
        <translation>Im Werkeordner gab es bereits einen Datenordner &quot;%1&quot;. Das neue Werk verwendet ihn nicht: Er wurde mit seinem gesamten Inhalt als &quot;%2&quot; aufbewahrt.</translation>
    </message>
    <message>
        <source>Refusing the work file name &quot;%1&quot;: not a plain file name</source>
        <translation>Der Name &quot;%1&quot; für die Werkdatei wird abgelehnt: Er ist kein einfacher Dateiname</translation>
    </message>
</context>
<context>
    <name>qn::Pictures</name>
    <message>
        <source>Cannot write &quot;%1&quot;: the notes would be larger than %2</source>
        <translation>&quot;%1&quot; kann nicht geschrieben werden: Die Notizen wären größer als %2</translation>
    </message>
    <message>
        <source>Default man face #%1</source>
        <translation>Männliches Standardgesicht Nr. %1</translation>
    </message>
    <message>
        <source>Default woman face #%1</source>
        <translation>Weibliches Standardgesicht Nr. %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be used as the file name of a picture.</source>
        <translation>&quot;%1&quot; kann nicht als Dateiname eines Bildes verwendet werden.</translation>
    </message>
    <message>
        <source>A picture cannot be named &quot;notes.txt&quot;: the work keeps the notes of its pictures in that file.</source>
        <translation>Ein Bild kann nicht &quot;notes.txt&quot; heißen: In dieser Datei bewahrt das Werk die Notizen zu seinen Bildern auf.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of a default face. Rename the picture to import it.</source>
        <translation>&quot;%1&quot; ist der Name eines Standardgesichts. Benennen Sie das Bild um, um es zu importieren.</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot; is longer than %2 characters. Rename the picture to import it.</source>
        <translation>Der Dateiname &quot;%1&quot; ist länger als %2 Zeichen. Benennen Sie das Bild um, um es zu importieren.</translation>
    </message>
    <message>
        <source>Character %1</source>
        <translation>Figur %1</translation>
    </message>
    <message>
        <source>Location %1</source>
        <translation>Schauplatz %1</translation>
    </message>
    <message>
        <source>File handling error occurred. Details: %1</source>
        <translation>Beim Umgang mit einer Datei ist ein Fehler aufgetreten. Details: %1</translation>
    </message>
</context>
<context>
    <name>qn::Snapshots</name>
    <message>
        <source>Cannot change the snapshots: &quot;%1&quot; is in the way, and this program did not leave it there. Move it elsewhere first.</source>
        <translation>Die Fassungen können nicht geändert werden: &quot;%1&quot; ist im Weg, und dieses Programm hat es nicht dort hinterlassen. Verschieben Sie es zuerst an einen anderen Ort.</translation>
    </message>
    <message>
        <source>An interrupted snapshot change left &quot;%1&quot;, which cannot be read: look at it and at &quot;%2&quot; beside it, then remove them.</source>
        <translation>Eine unterbrochene Änderung der Fassungen hat &quot;%1&quot; hinterlassen, das sich nicht lesen lässt: Sehen Sie es sich und das daneben liegende &quot;%2&quot; an und entfernen Sie dann beide.</translation>
    </message>
    <message>
        <source>An interrupted snapshot change of the chapter with the ID %1 (from %2 to %3 snapshots) cannot be finished or undone: the work counts no such chapter. Its files are in &quot;%5&quot;.</source>
        <translation>Eine unterbrochene Änderung der Fassungen des Kapitels mit der ID %1 (von %2 auf %3 Fassungen) kann weder abgeschlossen noch rückgängig gemacht werden: Das Werk hat kein solches Kapitel. Ihre Dateien liegen in &quot;%5&quot;.</translation>
    </message>
    <message>
        <source>An interrupted snapshot change of the chapter with the ID %1 (from %2 to %3 snapshots) cannot be finished or undone: the work counts %4 snapshots. Its files are in &quot;%5&quot;.</source>
        <translation>Eine unterbrochene Änderung der Fassungen des Kapitels mit der ID %1 (von %2 auf %3 Fassungen) kann weder abgeschlossen noch rückgängig gemacht werden: Das Werk zählt %4 Fassungen. Ihre Dateien liegen in &quot;%5&quot;.</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: the snapshot description file is damaged: it ends before its &quot;&lt;end&gt;&quot; line</source>
        <translation>&quot;%1&quot; kann nicht gelesen werden: Die Beschreibungsdatei der Fassung ist beschädigt: Sie endet vor ihrer Zeile &quot;&lt;end&gt;&quot;</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: the snapshot description would be larger than %2</source>
        <translation>&quot;%1&quot; kann nicht geschrieben werden: Die Beschreibung der Fassung wäre größer als %2</translation>
    </message>
    <message>
        <source>The chapter &quot;%1&quot; already has as many snapshots as a work can hold.</source>
        <translation>Das Kapitel &quot;%1&quot; hat bereits so viele Fassungen, wie ein Werk aufnehmen kann.</translation>
    </message>
    <message>
        <source>Cannot change the snapshots of &quot;%1&quot;: save the work first, under a name of its own, so that its snapshot count can be kept.</source>
        <translation>Die Fassungen von &quot;%1&quot; können nicht geändert werden: Speichern Sie das Werk zuerst unter einem eigenen Namen, damit die Anzahl seiner Fassungen festgehalten werden kann.</translation>
    </message>
    <message>
        <source>Really remove snapshot?</source>
        <translation>Fassung wirklich entfernen?</translation>
    </message>
    <message>
        <source>Cannot write in the chapter folder &quot;%1&quot;: %2</source>
        <translation>Im Kapitelordner &quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Snapshot 1 is the only snapshot of the chapter &quot;%1&quot;: a chapter keeps at least one, so it cannot be deleted.</source>
        <translation>Fassung 1 ist die einzige Fassung des Kapitels &quot;%1&quot;: Ein Kapitel behält mindestens eine, daher kann sie nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>qn::StoryTime</name>
    <message>
        <source>the file is larger than 1 MB</source>
        <translation>die Datei ist größer als 1 MB</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not scene.&lt;chapter ID&gt;.&lt;scene&gt;</source>
        <translation>&quot;%1&quot; hat nicht die Form scene.&lt;Kapitel-ID&gt;.&lt;Szene&gt;</translation>
    </message>
    <message>
        <source>a scene&apos;s time is a start, a duration and a name, apart by tabs</source>
        <translation>die Zeit einer Szene besteht aus Beginn, Dauer und Name, getrennt durch Tabulatoren</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no moment of a story</source>
        <translation>&quot;%1&quot; ist kein Zeitpunkt einer Geschichte</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no duration</source>
        <translation>&quot;%1&quot; ist keine Dauer</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not birth.&lt;character&gt;</source>
        <translation>&quot;%1&quot; hat nicht die Form birth.&lt;Figur&gt;</translation>
    </message>
    <message>
        <source>a birth is a date written YYYY-MM-DD and a name, apart by a tab</source>
        <translation>eine Geburt besteht aus einem Datum in der Form JJJJ-MM-TT und einem Namen, getrennt durch einen Tabulator</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; is unknown</source>
        <translation>der Schlüssel &quot;%1&quot; ist unbekannt</translation>
    </message>
    <message>
        <source>The story time file &quot;%1&quot; is damaged at line %2: %3</source>
        <translation>Die Datei der erzählten Zeit &quot;%1&quot; ist in Zeile %2 beschädigt: %3</translation>
    </message>
    <message>
        <source>day</source>
        <translation>Tag</translation>
    </message>
</context>
<context>
    <name>qn::WholeWorkRun</name>
    <message>
        <source>it is not a folder</source>
        <translation>Das ist kein Ordner</translation>
    </message>
</context>
<context>
    <name>qn::WorkFile</name>
    <message>
        <source>a description has more than 65535 lines, which a work file cannot hold</source>
        <translation>eine Beschreibung hat mehr als 65535 Zeilen, die eine Werkdatei nicht aufnehmen kann</translation>
    </message>
    <message>
        <source>a description line is longer than a work file can hold</source>
        <translation>eine Zeile einer Beschreibung ist länger, als eine Werkdatei aufnehmen kann</translation>
    </message>
    <message>
        <source>the file ends inside %1</source>
        <translation>die Datei endet vorzeitig (Teil: %1)</translation>
    </message>
    <message>
        <source>in %1, a text claims %2 bytes in a field of %3</source>
        <translation>ein Text gibt %2 Bytes in einem Feld für %3 an (Teil: %1)</translation>
    </message>
    <message>
        <source>the file is too short for the 1 records it announces</source>
        <translation>die Datei ist zu kurz für die Einträge, die sie ankündigt</translation>
    </message>
    <message>
        <source>the file is too short for the %1 description lines of %2 it announces</source>
        <translation>die Datei ist zu kurz für die %1 Beschreibungszeilen, die sie ankündigt (Teil: %2)</translation>
    </message>
    <message>
        <source>the header</source>
        <translation>Dateikopf</translation>
    </message>
    <message>
        <source>the work&apos;s description</source>
        <translation>Beschreibung des Werks</translation>
    </message>
    <message>
        <source>chapter %1</source>
        <translation>Kapitel %1</translation>
    </message>
    <message>
        <source>scene %1</source>
        <translation>Szene %1</translation>
    </message>
    <message>
        <source>character %1</source>
        <translation>Figur %1</translation>
    </message>
    <message>
        <source>idea %1</source>
        <translation>Idee %1</translation>
    </message>
    <message>
        <source>location %1</source>
        <translation>Schauplatz %1</translation>
    </message>
    <message>
        <source>the file holds more records than a work can</source>
        <translation>die Datei enthält mehr Einträge, als ein Werk aufnehmen kann</translation>
    </message>
    <message>
        <source>the file holds %1 chapters; a work holds at most 255</source>
        <translation>die Datei enthält %1 Kapitel; ein Werk enthält höchstens 255</translation>
    </message>
    <message>
        <source>the file holds %1 scenes; a work holds at most 255</source>
        <translation>die Datei enthält %1 Szenen; ein Werk enthält höchstens 255</translation>
    </message>
    <message>
        <source>its data folder &quot;%1&quot; is not a plain folder name</source>
        <translation>ihr Datenordner &quot;%1&quot; ist kein einfacher Ordnername</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot; kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: the work would be larger than %2, more than a work file may be</source>
        <translation>&quot;%1&quot; kann nicht geschrieben werden: Das Werk wäre größer als %2, größer als eine Werkdatei sein darf</translation>
    </message>
    <message>
        <source>Cannot open the work file &quot;%1&quot;: the file is too short to be one</source>
        <translation>Die Werkdatei &quot;%1&quot; kann nicht geöffnet werden: Die Datei ist zu kurz, um eine zu sein</translation>
    </message>
    <message>
        <source>Cannot open the work file &quot;%1&quot;: %2</source>
        <translation>Die Werkdatei &quot;%1&quot; kann nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>qn::WorkLock</name>
    <message>
        <source>by a program whose lock file cannot be read</source>
        <translation>von einem Programm, dessen Sperrdatei sich nicht lesen lässt</translation>
    </message>
    <message>
        <source>someone</source>
        <translation>jemandem</translation>
    </message>
    <message>
        <source>by %1 on %2 (process %3)</source>
        <translation>von %1 auf %2 (Prozess %3)</translation>
    </message>
    <message>
        <source>by %1 on %2 (process %3) since %4</source>
        <translation>von %1 auf %2 (Prozess %3) seit %4</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already open %2.

If both programs save it, the changes of one are lost. Open it anyway?</source>
        <translation>&quot;%1&quot; ist bereits geöffnet, %2.

Wenn beide Programme es speichern, gehen die Änderungen des einen verloren. Trotzdem öffnen?</translation>
    </message>
</context>
<context>
    <name>qn::WorkNames</name>
    <message>
        <source>The work cannot be saved as &quot;%1&quot; with the data folder &quot;%2&quot;: these names must not be empty or contain &quot;/&quot;. Please change the work name.</source>
        <translation>Das Werk kann nicht als &quot;%1&quot; mit dem Datenordner &quot;%2&quot; gespeichert werden: Diese Namen dürfen nicht leer sein und kein &quot;/&quot; enthalten. Bitte ändern Sie den Namen des Werks.</translation>
    </message>
    <message>
        <source>The works folder already holds &quot;%1&quot;, probably of another work. Overwrite the existing work?</source>
        <translation>Im Werkeordner liegt bereits &quot;%1&quot;, vermutlich von einem anderen Werk. Das vorhandene Werk überschreiben?</translation>
    </message>
    <message>
        <source>The works folder already holds &quot;%1&quot; and &quot;%2&quot;, probably of another work. Overwrite the existing work?</source>
        <translation>Im Werkeordner liegen bereits &quot;%1&quot; und &quot;%2&quot;, vermutlich von einem anderen Werk. Das vorhandene Werk überschreiben?</translation>
    </message>
</context>
<context>
    <name>qn::WorkOperations</name>
    <message>
        <source>The work has no data folder yet: give it its names in Work properties before adding chapters.</source>
        <translation>Das Werk hat noch keinen Datenordner: Geben Sie ihm in &quot;Eigenschaften des Werks&quot; seine Namen, bevor Sie Kapitel hinzufügen.</translation>
    </message>
</context>
<context>
    <name>qn::WorkSession</name>
    <message>
        <source>%1 The story times cannot be changed until it is mended.</source>
        <translation>%1 Die erzählten Zeiten können erst geändert werden, wenn die Datei repariert ist.</translation>
    </message>
    <message>
        <source>The work has no file name yet: save it with Save as.</source>
        <translation>Das Werk hat noch keinen Dateinamen: Speichern Sie es mit &quot;Speichern unter&quot;.</translation>
    </message>
    <message>
        <source>Cannot save to &quot;%1&quot;: that work is open %2.</source>
        <translation>Speichern in &quot;%1&quot; nicht möglich: Dieses Werk ist geöffnet, %2.</translation>
    </message>
    <message>
        <source>The work was saved, but not its story times. %1</source>
        <translation>Das Werk wurde gespeichert, seine erzählten Zeiten jedoch nicht. %1</translation>
    </message>
    <message>
        <source>%1 The aliases cannot be changed until it is mended.</source>
        <translation>%1 Die Aliasnamen können erst geändert werden, wenn die Datei repariert ist.</translation>
    </message>
    <message>
        <source>The work was saved, but not its aliases. %1</source>
        <translation>Das Werk wurde gespeichert, seine Aliasnamen jedoch nicht. %1</translation>
    </message>
</context>
<context>
    <name>qn::WorkView</name>
    <message>
        <source>Scene %1: %2</source>
        <translation>Szene %1: %2</translation>
    </message>
    <message>
        <source>Work: %1</source>
        <translation>Werk: %1</translation>
    </message>
    <message>
        <source>Chapter %1: %2</source>
        <translation>Kapitel %1: %2</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Szenen</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Geschlecht</translation>
    </message>
    <message>
        <source>F</source>
        <translation>W</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Idea</source>
        <translation>Idee</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Schauplatz</translation>
    </message>
</context>
</TS>
