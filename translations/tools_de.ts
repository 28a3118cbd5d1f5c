<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>Die Datei %1 existiert bereits.
Soll sie ersetzt werden?</translation>
    </message>
</context>
<context>
    <name>qn::ActionCenterWindow</name>
    <message>
        <source>Print to PDF file</source>
        <translation>In PDF-Datei drucken</translation>
    </message>
    <message>
        <source>Printing: chapter %1 of %2</source>
        <translation>Drucken: Kapitel %1 von %2</translation>
    </message>
    <message>
        <source>Printing: character %1 of %2</source>
        <translation>Drucken: Figur %1 von %2</translation>
    </message>
    <message>
        <source>Printing: idea %1 of %2</source>
        <translation>Drucken: Idee %1 von %2</translation>
    </message>
    <message>
        <source>Printing: location %1 of %2</source>
        <translation>Drucken: Schauplatz %1 von %2</translation>
    </message>
    <message>
        <source>Action center</source>
        <translation>Aktionszentrale</translation>
    </message>
    <message>
        <source>Choose action</source>
        <translation>Aktion wählen</translation>
    </message>
    <message>
        <source>Export to TXT file</source>
        <translation>In TXT-Datei exportieren</translation>
    </message>
    <message>
        <source>Print [text]</source>
        <translation>Drucken [Text]</translation>
    </message>
    <message>
        <source>BackUp work</source>
        <translation>Werk sichern</translation>
    </message>
    <message>
        <source>Restore work</source>
        <translation>Werk wiederherstellen</translation>
    </message>
    <message>
        <source>Completize work</source>
        <translation>Werk vervollständigen</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Umfang</translation>
    </message>
    <message>
        <source>Main work information</source>
        <translation>Hauptangaben zum Werk</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Figuren</translation>
    </message>
    <message>
        <source>Ideas</source>
        <translation>Ideen</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Schauplätze</translation>
    </message>
    <message>
        <source>Printer setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Ausführen</translation>
    </message>
    <message>
        <source>At least one object from scope section must be selected!</source>
        <translation>Wählen Sie unter „Umfang“ mindestens einen Eintrag aus!</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Completizing: chapter %1 of %2</source>
        <translation>Vervollständigen: Kapitel %1 von %2</translation>
    </message>
    <message>
        <source>Completizing: collecting the text of %1 chapters</source>
        <translation>Vervollständigen: der Text von %1 Kapiteln wird gesammelt</translation>
    </message>
    <message>
        <source>PDF file [*.pdf] (*.pdf);;All files [*.*] (*)</source>
        <translation>PDF-Datei [*.pdf] (*.pdf);;Alle Dateien [*.*] (*)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>Die Datei %1 existiert bereits.
Soll sie ersetzt werden?</translation>
    </message>
    <message>
        <source>No printer is installed. You can still print to a PDF file: choose &quot;Print to File (PDF)&quot; and the file&apos;s name.</source>
        <translation>Es ist kein Drucker eingerichtet. Sie können trotzdem in eine PDF-Datei drucken: Wählen Sie „In PDF-Datei drucken“ und den Namen der Datei.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Backing up: copying the work file</source>
        <translation>Sicherung: Werkdatei wird kopiert</translation>
    </message>
    <message>
        <source>Backing up: chapter %1 of %2</source>
        <translation>Sicherung: Kapitel %1 von %2</translation>
    </message>
    <message>
        <source>Backing up: the pictures</source>
        <translation>Sicherung: die Bilder</translation>
    </message>
    <message>
        <source>Backing up: writing the backup file</source>
        <translation>Sicherung: Sicherungsdatei wird geschrieben</translation>
    </message>
    <message>
        <source>Restoring: unpacking and checking the backup</source>
        <translation>Wiederherstellen: Sicherung wird entpackt und geprüft</translation>
    </message>
    <message>
        <source>Restoring: chapter and picture folder %1 of %2</source>
        <translation>Wiederherstellen: Kapitel- und Bildordner %1 von %2</translation>
    </message>
    <message>
        <source>Restoring: putting the restored work in place</source>
        <translation>Wiederherstellen: wiederhergestelltes Werk wird eingesetzt</translation>
    </message>
    <message>
        <source>Printing: the main information</source>
        <translation>Drucken: Hauptangaben zum Werk</translation>
    </message>
</context>
<context>
    <name>qn::Application</name>
    <message>
        <source>Quillnest cannot set up your folder, so it stops here.

%1</source>
        <translation>Quillnest kann Ihren Ordner nicht einrichten und wird deshalb beendet.

%1</translation>
    </message>
</context>
<context>
    <name>qn::AutomaticBackupTrigger</name>
    <message>
        <source>Automatic backup failed: %1</source>
        <translation>Die automatische Sicherung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>No automatic backup at this save: the last try was less than ten minutes ago. The next one is taken at the first save from %1.</source>
        <translation>Bei diesem Speichern keine automatische Sicherung: Der letzte Versuch liegt weniger als zehn Minuten zurück. Die nächste wird beim ersten Speichern ab %1 angelegt.</translation>
    </message>
</context>
<context>
    <name>qn::AutomaticBackupsWindow</name>
    <message>
        <source>Automatic backups</source>
        <translation>Automatische Sicherungen</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Werk</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Choose a backup to restore.</source>
        <translation>Wählen Sie die Sicherung, die wiederhergestellt werden soll.</translation>
    </message>
    <message>
        <source>A backup is taken when you save a changed work, at most once every ten minutes for each work.</source>
        <translation>Eine Sicherung wird angelegt, wenn Sie ein geändertes Werk speichern, höchstens alle zehn Minuten je Werk.</translation>
    </message>
    <message>
        <source>Automatic backups are off; switch them on in Editor → Properties → Automatic backups.</source>
        <translation>Automatische Sicherungen sind aus; schalten Sie sie unter Editor → Eigenschaften → Automatische Sicherungen ein.</translation>
    </message>
    <message>
        <source>No automatic backups yet. %1</source>
        <translation>Noch keine automatischen Sicherungen. %1</translation>
    </message>
</context>
<context>
    <name>qn::CommandLineWork</name>
    <message>
        <source>The work file &quot;%1&quot; does not exist or is not a file.</source>
        <translation>Die Werkdatei „%1“ existiert nicht oder ist keine Datei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Quillnest work file of a version this program reads.</source>
        <translation>„%1“ ist keine Quillnest-Werkdatei in einer Version, die dieses Programm lesen kann.</translation>
    </message>
</context>
<context>
    <name>qn::CompareWindow</name>
    <message>
        <source>%1 word inserted, %2 deleted</source>
        <translation>%1 Wort eingefügt, %2 gelöscht</translation>
    </message>
    <message>
        <source>%1 word inserted, %2 deleted, %3 paragraph moved</source>
        <translation>%1 Wort eingefügt, %2 gelöscht, %3 Absatz verschoben</translation>
    </message>
    <message>
        <source>%1 word inserted, %2 deleted, %3 paragraphs moved</source>
        <translation>%1 Wort eingefügt, %2 gelöscht, %3 Absätze verschoben</translation>
    </message>
    <message>
        <source>%1 words inserted, %2 deleted</source>
        <translation>%1 Wörter eingefügt, %2 gelöscht</translation>
    </message>
    <message>
        <source>%1 words inserted, %2 deleted, %3 paragraph moved</source>
        <translation>%1 Wörter eingefügt, %2 gelöscht, %3 Absatz verschoben</translation>
    </message>
    <message>
        <source>%1 words inserted, %2 deleted, %3 paragraphs moved</source>
        <translation>%1 Wörter eingefügt, %2 gelöscht, %3 Absätze verschoben</translation>
    </message>
    <message>
        <source>Compare snapshots</source>
        <translation>Fassungen vergleichen</translation>
    </message>
    <message>
        <source>&amp;Older:</source>
        <translation>Ä&amp;ltere:</translation>
    </message>
    <message>
        <source>&amp;Newer:</source>
        <translation>&amp;Neuere:</translation>
    </message>
    <message>
        <source>Only &amp;changed paragraphs</source>
        <translation>Nur &amp;geänderte Absätze</translation>
    </message>
    <message>
        <source>Changes</source>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>The newer snapshot&apos;s text with the words deleted and inserted since the older one</source>
        <translation>Der Text der neueren Fassung mit den Wörtern, die seit der älteren gelöscht und eingefügt wurden</translation>
    </message>
    <message>
        <source>&amp;Previous change</source>
        <translation>&amp;Vorherige Änderung</translation>
    </message>
    <message>
        <source>N&amp;ext change</source>
        <translation>Nä&amp;chste Änderung</translation>
    </message>
    <message>
        <source>Open &amp;both in the editor</source>
        <translation>Beide im Editor ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Compare snapshots — %1</source>
        <translation>Fassungen vergleichen — %1</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Fassung %1</translation>
    </message>
    <message>
        <source>The two snapshots have the same text.</source>
        <translation>Die beiden Fassungen haben denselben Text.</translation>
    </message>
    <message>
        <source>[moved from paragraph %1]</source>
        <translation>[verschoben aus Absatz %1]</translation>
    </message>
</context>
<context>
    <name>qn::CompileWindow</name>
    <message>
        <source>Compile manuscript</source>
        <translation>Manuskript zusammenstellen</translation>
    </message>
    <message>
        <source>ODT (OpenDocument text)</source>
        <translation>ODT (OpenDocument-Text)</translation>
    </message>
    <message>
        <source>OpenDocument text</source>
        <translation>OpenDocument-Text</translation>
    </message>
    <message>
        <source>DOCX (Word document)</source>
        <translation>DOCX (Word-Dokument)</translation>
    </message>
    <message>
        <source>Word document</source>
        <translation>Word-Dokument</translation>
    </message>
    <message>
        <source>EPUB (e-book)</source>
        <translation>EPUB (E-Book)</translation>
    </message>
    <message>
        <source>EPUB e-book</source>
        <translation>EPUB-E-Book</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>Book</source>
        <translation>Buch</translation>
    </message>
    <message>
        <source>Standard manuscript</source>
        <translation>Normmanuskript</translation>
    </message>
    <message>
        <source>&amp;Layout:</source>
        <translation>&amp;Layout:</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Alle</translation>
    </message>
    <message>
        <source>N&amp;one</source>
        <translation>K&amp;eine</translation>
    </message>
    <message>
        <source>&amp;Chapters:</source>
        <translation>&amp;Kapitel:</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>&amp;Number chapters</source>
        <translation>Kapitel &amp;nummerieren</translation>
    </message>
    <message>
        <source>&amp;Title page</source>
        <translation>&amp;Titelseite</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>Aus&amp;wählen…</translation>
    </message>
    <message>
        <source>F&amp;ile:</source>
        <translation>&amp;Datei:</translation>
    </message>
    <message>
        <source>Co&amp;mpile</source>
        <translation>&amp;Zusammenstellen</translation>
    </message>
    <message>
        <source>%1 (*.%2);;All files (*)</source>
        <translation>%1 (*.%2);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Compile manuscript to file</source>
        <translation>Manuskript in Datei zusammenstellen</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>Die Datei %1 existiert bereits.
Soll sie ersetzt werden?</translation>
    </message>
    <message>
        <source>Choose at least one chapter to compile.</source>
        <translation>Wählen Sie mindestens ein Kapitel zum Zusammenstellen aus.</translation>
    </message>
    <message>
        <source>Reading the chapters</source>
        <translation>Die Kapitel werden gelesen</translation>
    </message>
    <message>
        <source>Chapter %1 of %2</source>
        <translation>Kapitel %1 von %2</translation>
    </message>
    <message>
        <source>Making the file</source>
        <translation>Die Datei wird erstellt</translation>
    </message>
    <message>
        <source>Writing %1</source>
        <translation>%1 wird geschrieben</translation>
    </message>
    <message>
        <source>Manuscript compiled: %1</source>
        <translation>Manuskript zusammengestellt: %1</translation>
    </message>
    <message>
        <source>A chapter could not be read; the manuscript holds only its heading:
</source>
        <translation>Ein Kapitel konnte nicht gelesen werden; das Manuskript enthält nur seine Überschrift:
</translation>
    </message>
    <message>
        <source>Some chapters could not be read; the manuscript holds only their headings:
</source>
        <translation>Einige Kapitel konnten nicht gelesen werden; das Manuskript enthält nur ihre Überschriften:
</translation>
    </message>
    <message>
        <source>Chapter headings as “Chapter 1: name”</source>
        <translation>Kapitelüberschriften in der Form „Chapter 1: Name“</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Kapitel %1</translation>
    </message>
    <message>
        <source>The manuscript was written to %1 all the same.</source>
        <translation>Das Manuskript wurde trotzdem als %1 gespeichert.</translation>
    </message>
    <message>
        <source>The surname in a standard manuscript&apos;s running header, “Surname / TITLE / 2”. Left empty, it is guessed from the author.</source>
        <translation>Der Nachname in der Kopfzeile eines Normmanuskripts, „Nachname / TITEL / 2“. Bleibt das Feld leer, wird er aus dem Autorennamen abgeleitet.</translation>
    </message>
    <message>
        <source>&amp;Surname:</source>
        <translation>Na&amp;chname:</translation>
    </message>
    <message>
        <source>The work&apos;s language, for every format: spelling, hyphenation and e-readers</source>
        <translation>Die Sprache des Werks, für jedes Format: Rechtschreibung, Silbentrennung und E-Reader</translation>
    </message>
    <message>
        <source>Lan&amp;guage:</source>
        <translation>&amp;Sprache:</translation>
    </message>
</context>
<context>
    <name>qn::DetectedEditorsWindow</name>
    <message>
        <source>Detected editors</source>
        <translation>Gefundene Editoren</translation>
    </message>
    <message>
        <source>Suitable for format:</source>
        <translation>Für das Format:</translation>
    </message>
    <message>
        <source>Editors found</source>
        <translation>Gefundene Editoren</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Plain text (txt)</source>
        <translation>Reiner Text (txt)</translation>
    </message>
    <message>
        <source>Rich text format (rtf)</source>
        <translation>Rich Text Format (rtf)</translation>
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
        <translation>Notiz bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Note for picture</source>
        <translation>&amp;Notiz zum Bild</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>qn::Files</name>
    <message>
        <source>Cannot copy &quot;%1&quot; to &quot;%2&quot;: %3</source>
        <translation>„%1“ kann nicht nach „%2“ kopiert werden: %3</translation>
    </message>
    <message>
        <source>it ends before the expected size</source>
        <translation>Die Datei endet vor der erwarteten Größe</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot replace &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &quot;%1&quot;: %2</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot delete &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gelöscht werden: %2</translation>
    </message>
    <message>
        <source>Cannot remove &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>Cannot move &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht verschoben werden: %2</translation>
    </message>
    <message>
        <source>Cannot list &quot;%1&quot;: %2</source>
        <translation>Der Inhalt von „%1“ kann nicht aufgelistet werden: %2</translation>
    </message>
    <message>
        <source>Cannot lock &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gesperrt werden: %2</translation>
    </message>
    <message>
        <source>Cannot lock folder &quot;%1&quot;: %2</source>
        <translation>Der Ordner „%1“ kann nicht gesperrt werden: %2</translation>
    </message>
    <message>
        <source>Cannot open folder &quot;%1&quot;: %2</source>
        <translation>Der Ordner „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot read folder &quot;%1&quot;: %2</source>
        <translation>Der Ordner „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot pack &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gepackt werden: %2</translation>
    </message>
    <message>
        <source>Cannot unpack &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht entpackt werden: %2</translation>
    </message>
    <message>
        <source>Cannot back up &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gesichert werden: %2</translation>
    </message>
    <message>
        <source>Cannot restore &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht wiederhergestellt werden: %2</translation>
    </message>
    <message>
        <source>Cannot compare &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht verglichen werden: %2</translation>
    </message>
    <message>
        <source>Cannot use the temporary folder &quot;%1&quot;: %2</source>
        <translation>Der temporäre Ordner „%1“ kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>Die Datei ist größer als %1</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>Es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>Cannot lock the user&apos;s folder: no user&apos;s folder is set</source>
        <translation>Der Benutzerordner kann nicht gesperrt werden: Es ist kein Benutzerordner festgelegt</translation>
    </message>
    <message>
        <source>Another Quillnest backup, restore, completize or snapshot change is running with the user&apos;s folder &quot;%1&quot;; nothing was done, try again when it has finished</source>
        <translation>Mit dem Benutzerordner „%1“ läuft gerade eine andere Sicherung, Wiederherstellung, Vervollständigung oder Fassungsänderung von Quillnest; es wurde nichts getan, versuchen Sie es erneut, wenn sie beendet ist</translation>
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
        <translation>%1 Bytes</translation>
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
        <translation>Bitmap</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Mauszeiger</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Mac OS X Icon</source>
        <translation>Mac-OS-X-Symbol</translation>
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
        <translation>Bildverwaltung</translation>
    </message>
    <message>
        <source>&amp;Source</source>
        <translation>&amp;Quelle</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Mitgeliefert</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>Importiert</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Erase all</source>
        <translation>Alle löschen</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>Notiz hinzufügen</translation>
    </message>
    <message>
        <source>Picture file</source>
        <translation>Bilddatei</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Use</source>
        <translation>&amp;Verwenden</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>The work&apos;s pictures with their notes; the chosen one is shown beside the list</source>
        <translation>Die Bilder des Werks mit ihren Notizen; das gewählte wird neben der Liste angezeigt</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Import picture</source>
        <translation>Bild importieren</translation>
    </message>
    <message>
        <source>The work already has a picture named &quot;%1&quot;. Replace it?</source>
        <translation>Das Werk hat bereits ein Bild namens „%1“. Ersetzen?</translation>
    </message>
    <message>
        <source>Error: Not all files were removed! (importedPicturesCount&gt;0)</source>
        <translation>Fehler: Nicht alle Dateien wurden entfernt! (importedPicturesCount&gt;0)</translation>
    </message>
    <message>
        <source>Error: Not all files were removed! (oldCount&lt;&gt;count)</source>
        <translation>Fehler: Nicht alle Dateien wurden entfernt! (oldCount&lt;&gt;count)</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot; is longer than %2 characters, so a character or location cannot keep it. Rename the picture and import it again.</source>
        <translation>Der Dateiname „%1“ ist länger als %2 Zeichen und kann daher bei keiner Figur und keinem Schauplatz gespeichert werden. Benennen Sie das Bild um und importieren Sie es erneut.</translation>
    </message>
    <message>
        <source>Graphic (%1)</source>
        <translation>Grafik (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is used by:
%2

Erase it all the same? They will show no picture.</source>
        <translation>Das Bild „%1“ wird verwendet von:
%2

Trotzdem löschen? Dort wird dann kein Bild mehr angezeigt.</translation>
    </message>
    <message>
        <source>These imported pictures are used:
%1

Erase all imported pictures all the same? Those who use them will show no picture.</source>
        <translation>Diese importierten Bilder werden verwendet:
%1

Trotzdem alle importierten Bilder löschen? Wo sie verwendet werden, wird dann kein Bild mehr angezeigt.</translation>
    </message>
</context>
<context>
    <name>qn::Guard</name>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>qn::ManageChaptersWindow</name>
    <message>
        <source>Backup file [*.bck] (*.bck);;All files [*.*] (*)</source>
        <translation>Sicherungsdatei [*.bck] (*.bck);;Alle Dateien [*.*] (*)</translation>
    </message>
    <message>
        <source>Manage chapters</source>
        <translation>Kapitel verwalten</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Total count:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>Fassungen</translation>
    </message>
    <message>
        <source>The chosen chapter&apos;s snapshots, the latest last</source>
        <translation>Die Fassungen des gewählten Kapitels, die neueste zuletzt</translation>
    </message>
    <message>
        <source>Create snapshot</source>
        <translation>Fassung anlegen</translation>
    </message>
    <message>
        <source>Clone snapshot</source>
        <translation>Fassung klonen</translation>
    </message>
    <message>
        <source>Delete snapshot</source>
        <translation>Fassung löschen</translation>
    </message>
    <message>
        <source>Actual chapter</source>
        <translation>Aktuelles Kapitel</translation>
    </message>
    <message>
        <source>Actual snapshot</source>
        <translation>Aktuelle Fassung</translation>
    </message>
    <message>
        <source>Creation date:</source>
        <translation>Angelegt am:</translation>
    </message>
    <message>
        <source>Last update date:</source>
        <translation>Zuletzt geändert:</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Write chapter opens the latest snapshot. To write on from an older one, clone it.</source>
        <translation>„Kapitel schreiben“ öffnet die neueste Fassung. Um eine ältere fortzusetzen, klonen Sie sie.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Fassung</translation>
    </message>
    <message>
        <source>Create new</source>
        <translation>Neu anlegen</translation>
    </message>
    <message>
        <source>View actual</source>
        <translation>Aktuelle ansehen</translation>
    </message>
    <message>
        <source>Clone as actual</source>
        <translation>Als aktuelle klonen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Compare with previous</source>
        <translation>Mit vorheriger vergleichen</translation>
    </message>
    <message>
        <source>Chapter</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Snapshot %1</source>
        <translation>Fassung %1</translation>
    </message>
    <message>
        <source>Snapshot %1 — counting…</source>
        <translation>Fassung %1 — wird gezählt…</translation>
    </message>
    <message>
        <source>Snapshot %1 — ? words</source>
        <translation>Fassung %1 — ? Wörter</translation>
    </message>
    <message>
        <source>Snapshot %1 — %2 word</source>
        <translation>Fassung %1 — %2 Wort</translation>
    </message>
    <message>
        <source>Snapshot %1 — %2 words</source>
        <translation>Fassung %1 — %2 Wörter</translation>
    </message>
    <message>
        <source>No chapter is chosen: choose one in the list of chapters.</source>
        <translation>Kein Kapitel gewählt: Wählen Sie eines in der Kapitelliste.</translation>
    </message>
    <message>
        <source>This chapter has no snapshots: it was made while chapter management was off.</source>
        <translation>Dieses Kapitel hat keine Fassungen: Es wurde angelegt, als die Kapitelverwaltung ausgeschaltet war.</translation>
    </message>
    <message>
        <source>No snapshot is chosen: choose one in the list of snapshots.</source>
        <translation>Keine Fassung gewählt: Wählen Sie eine in der Liste der Fassungen.</translation>
    </message>
    <message>
        <source>The description file of snapshot %1 is missing: %2</source>
        <translation>Die Beschreibungsdatei der Fassung %1 fehlt: %2</translation>
    </message>
    <message>
        <source>The description of snapshot %1 cannot be read: %2</source>
        <translation>Die Beschreibung der Fassung %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Save the work first (Work → Save as): the number of a chapter&apos;s snapshots is kept in the work file.</source>
        <translation>Speichern Sie zuerst das Werk (Werk → Speichern unter): Die Anzahl der Fassungen eines Kapitels wird in der Werkdatei festgehalten.</translation>
    </message>
    <message>
        <source>Save chapter to backup file</source>
        <translation>Kapitel in Sicherungsdatei speichern</translation>
    </message>
    <message>
        <source>Restore chapter %1 &quot;%2&quot; from &quot;%3&quot;?

Its %4 snapshot will be replaced by the %5 snapshot of the backup.

The chapter&apos;s present folder is kept as a backup first.</source>
        <translation>Kapitel %1 „%2“ aus „%3“ wiederherstellen?

Seine %4 Fassung wird durch die %5 Fassung der Sicherung ersetzt.

Der jetzige Ordner des Kapitels wird zuvor als Sicherung aufbewahrt.</translation>
    </message>
    <message>
        <source>Restore chapter %1 &quot;%2&quot; from &quot;%3&quot;?

Its %4 snapshot will be replaced by the %5 snapshots of the backup.

The chapter&apos;s present folder is kept as a backup first.</source>
        <translation>Kapitel %1 „%2“ aus „%3“ wiederherstellen?

Seine %4 Fassung wird durch die %5 Fassungen der Sicherung ersetzt.

Der jetzige Ordner des Kapitels wird zuvor als Sicherung aufbewahrt.</translation>
    </message>
    <message>
        <source>Restore chapter %1 &quot;%2&quot; from &quot;%3&quot;?

Its %4 snapshots will be replaced by the %5 snapshot of the backup.

The chapter&apos;s present folder is kept as a backup first.</source>
        <translation>Kapitel %1 „%2“ aus „%3“ wiederherstellen?

Seine %4 Fassungen werden durch die %5 Fassung der Sicherung ersetzt.

Der jetzige Ordner des Kapitels wird zuvor als Sicherung aufbewahrt.</translation>
    </message>
    <message>
        <source>Restore chapter %1 &quot;%2&quot; from &quot;%3&quot;?

Its %4 snapshots will be replaced by the %5 snapshots of the backup.

The chapter&apos;s present folder is kept as a backup first.</source>
        <translation>Kapitel %1 „%2“ aus „%3“ wiederherstellen?

Seine %4 Fassungen werden durch die %5 Fassungen der Sicherung ersetzt.

Der jetzige Ordner des Kapitels wird zuvor als Sicherung aufbewahrt.</translation>
    </message>
    <message>
        <source>Restore chapter from backup file</source>
        <translation>Kapitel aus Sicherungsdatei wiederherstellen</translation>
    </message>
    <message>
        <source>Chapter %1 now holds the %2 snapshot of the backup. Its folder as it was before is kept in &quot;%3&quot;.</source>
        <translation>Kapitel %1 enthält jetzt die %2 Fassung der Sicherung. Sein bisheriger Ordner ist in „%3“ aufbewahrt.</translation>
    </message>
    <message>
        <source>Chapter %1 now holds the %2 snapshots of the backup. Its folder as it was before is kept in &quot;%3&quot;.</source>
        <translation>Kapitel %1 enthält jetzt die %2 Fassungen der Sicherung. Sein bisheriger Ordner ist in „%3“ aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>qn::Outputs</name>
    <message>
        <source>Cannot write &quot;%1&quot;: it is the work file &quot;%2&quot;, which is read to make it; choose another file. Nothing was written.</source>
        <translation>„%1“ kann nicht geschrieben werden: Es ist die Werkdatei „%2“, aus der es erstellt wird; wählen Sie eine andere Datei. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: it is the document &quot;%2&quot;, which is read to make it; choose another file. Nothing was written.</source>
        <translation>„%1“ kann nicht geschrieben werden: Es ist das Dokument „%2“, aus dem es erstellt wird; wählen Sie eine andere Datei. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: it is a file of the work&apos;s data folder &quot;%2&quot;; choose a file outside it. Nothing was written.</source>
        <translation>„%1“ kann nicht geschrieben werden: Es ist eine Datei im Datenordner „%2“ des Werks; wählen Sie eine Datei außerhalb davon. Es wurde nichts geschrieben.</translation>
    </message>
</context>
<context>
    <name>qn::PictureFile</name>
    <message>
        <source>Cannot read &quot;%1&quot;: it is larger than %2</source>
        <translation>„%1“ kann nicht gelesen werden: Die Datei ist größer als %2</translation>
    </message>
    <message>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>qn::PictureFrame</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>No picture</source>
        <translation>Kein Bild</translation>
    </message>
</context>
<context>
    <name>qn::PictureLoader</name>
    <message>
        <source>Error opening picture!</source>
        <translation>Fehler beim Öffnen des Bildes!</translation>
    </message>
    <message>
        <source>Cannot show the picture &quot;%1&quot;: the file is damaged or not a picture (%2)</source>
        <translation>Das Bild „%1“ kann nicht angezeigt werden: Die Datei ist beschädigt oder kein Bild (%2)</translation>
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
        <translation>Ein literarisches Werk planen: seine Kapitel, Szenen, Figuren, Ideen und Orte.

Mit FILE.qnd wird dieses Werk nach dem Start geöffnet, wie es Werk &gt; Öffnen täte.
&quot;--&quot; beendet die Optionen: Das nächste Wort ist ein Dateiname, auch wenn es mit &quot;-&quot; beginnt.
Die üblichen Qt-Optionen (zum Beispiel -platform) werden ebenfalls angenommen.
Siehe quillnest(1) und quillnest-cli(1).</translation>
    </message>
    <message>
        <source>The work to open after start-up.</source>
        <translation>Das Werk, das nach dem Start geöffnet wird.</translation>
    </message>
</context>
<context>
    <name>qn::QtPrinterCanvas</name>
    <message>
        <source>The PDF file &quot;%1&quot; could not be written whole: is its disk full?</source>
        <translation>Die PDF-Datei „%1“ konnte nicht vollständig geschrieben werden: Ist der Datenträger voll?</translation>
    </message>
    <message>
        <source>The PDF file &quot;%1&quot; could not be created.</source>
        <translation>Die PDF-Datei „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The printer could not start a new page.</source>
        <translation>Der Drucker konnte keine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>The printer could not finish the document.</source>
        <translation>Der Drucker konnte das Dokument nicht abschließen.</translation>
    </message>
</context>
<context>
    <name>qn::QtUserDialogs</name>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;All files (*)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.bmp *.gif);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>qn::SharedLibrary</name>
    <message>
        <source>Documents in zip packages (docx, odt) cannot be read or written: the library %1 cannot be loaded (%2).</source>
        <translation>Dokumente in Zip-Paketen (docx, odt) können nicht gelesen oder geschrieben werden: Die Bibliothek %1 kann nicht geladen werden (%2).</translation>
    </message>
</context>
<context>
    <name>qn::SnapshotWindow</name>
    <message>
        <source>Snapshot</source>
        <translation>Fassung</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Anlegen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
