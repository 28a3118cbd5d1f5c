<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>qn::Appearances</name>
    <message>
        <source>Scene %1: the point-of-view character %2 is never named in its text.</source>
        <translation>Szene %1: Die Perspektivfigur %2 wird in ihrem Text nie genannt.</translation>
    </message>
    <message>
        <source>Scene %1: the point-of-view character %2 is never named in the chapter&apos;s text.</source>
        <translation>Szene %1: Die Perspektivfigur %2 wird im Text des Kapitels nie genannt.</translation>
    </message>
    <message>
        <source>Scene %1 is set at %2, which its text never names; it names %3.</source>
        <translation>Szene %1 spielt in %2, doch ihr Text nennt diesen Ort nie; er nennt %3.</translation>
    </message>
    <message>
        <source>Scene %1 is set at %2, which the chapter&apos;s text never names; it names %3.</source>
        <translation>Szene %1 spielt in %2, doch der Text des Kapitels nennt diesen Ort nie; er nennt %3.</translation>
    </message>
</context>
<context>
    <name>qn::Archive</name>
    <message>
        <source>it is a symbolic link, so the archive would lack it; make it a file of its own</source>
        <translation>Es ist ein symbolischer Link, daher würde es im Archiv fehlen; machen Sie daraus eine eigenständige Datei</translation>
    </message>
    <message>
        <source>it is not a regular file, so the archive would lack it; make it a file of its own</source>
        <translation>Es ist keine gewöhnliche Datei, daher würde es im Archiv fehlen; machen Sie daraus eine eigenständige Datei</translation>
    </message>
    <message>
        <source>ends inside its header</source>
        <translation>endet innerhalb seines Kopfes</translation>
    </message>
    <message>
        <source>has a name longer than 24 bytes</source>
        <translation>hat einen Namen, der länger als 24 Bytes ist</translation>
    </message>
    <message>
        <source>has a name that is not a plain file name</source>
        <translation>hat einen Namen, der kein einfacher Dateiname ist</translation>
    </message>
    <message>
        <source>has a negative size</source>
        <translation>hat eine negative Größe</translation>
    </message>
    <message>
        <source>ends before its content does</source>
        <translation>endet vor dem Ende seines Inhalts</translation>
    </message>
    <message>
        <source>Cannot unpack &quot;%1&quot;: record %2 %3; the archive is damaged</source>
        <translation>„%1“ kann nicht entpackt werden: Eintrag %2 %3; das Archiv ist beschädigt</translation>
    </message>
    <message>
        <source>it is a folder or a special file, not a regular file</source>
        <translation>Es ist ein Ordner oder eine Spezialdatei, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it went away while the folder was packed</source>
        <translation>Es ist verschwunden, während der Ordner gepackt wurde</translation>
    </message>
    <message>
        <source>it ended while it was read</source>
        <translation>Die Datei endete, während sie gelesen wurde</translation>
    </message>
</context>
<context>
    <name>qn::Backup</name>
    <message>
        <source>No automatic backup of &quot;%1&quot;: it takes %2 MB, more than the %3 MB allowed for each work&apos;s automatic backups (Editor → Properties → Automatic backups).</source>
        <translation>Keine automatische Sicherung von „%1“: Sie belegt %2 MB, mehr als die %3 MB, die für die automatischen Sicherungen jedes Werks erlaubt sind (Editor → Eigenschaften → Automatische Sicherungen).</translation>
    </message>
    <message>
        <source>its lines must be &quot;on&quot; or &quot;off&quot;, a count from 1 to %1 and a size budget in MB from 1 to %2</source>
        <translation>Die Zeilen der Datei müssen „on“ oder „off“, eine Anzahl von 1 bis %1 und ein Größenbudget in MB von 1 bis %2 enthalten</translation>
    </message>
    <message>
        <source>its data folder &quot;%1&quot; is not a plain name</source>
        <translation>Der Datenordner „%1“ hat keinen einfachen Namen</translation>
    </message>
    <message>
        <source>its data folder &quot;%1&quot; holds the automatic backups</source>
        <translation>Der Datenordner „%1“ enthält die automatischen Sicherungen</translation>
    </message>
    <message>
        <source>Cannot back up &quot;%1&quot; to &quot;%2&quot;</source>
        <translation>„%1“ kann nicht in „%2“ gesichert werden</translation>
    </message>
    <message>
        <source>Quillnest backup [*.qnb] (*.qnb);;All files [*.*] (*)</source>
        <translation>Quillnest-Sicherung [*.qnb] (*.qnb);;Alle Dateien [*.*] (*)</translation>
    </message>
    <message>
        <source>The work has not been saved yet; save the work first, then back it up.</source>
        <translation>Das Werk wurde noch nicht gespeichert; speichern Sie das Werk zuerst und sichern Sie es dann.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a plain file name</source>
        <translation>„%1“ ist kein einfacher Dateiname</translation>
    </message>
    <message>
        <source>the backup keeps a record of its own named &quot;%1&quot;; save the work under another file name first</source>
        <translation>Die Sicherung enthält selbst einen Eintrag namens „%1“; speichern Sie das Werk zuerst unter einem anderen Dateinamen</translation>
    </message>
    <message>
        <source>its data folder &quot;%1&quot; is not a plain folder name</source>
        <translation>Der Datenordner „%1“ hat keinen einfachen Ordnernamen</translation>
    </message>
    <message>
        <source>Backup work to file</source>
        <translation>Werk in Datei sichern</translation>
    </message>
    <message>
        <source>Work backup complete.</source>
        <translation>Sicherung des Werks abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>qn::ChapterBackup</name>
    <message>
        <source>The work has no chapter with the ID %1.</source>
        <translation>Das Werk hat kein Kapitel mit der ID %1.</translation>
    </message>
    <message>
        <source>The chapter &quot;%1&quot; has no folder &quot;%2&quot;: it was made while chapter management was off.</source>
        <translation>Das Kapitel „%1“ hat keinen Ordner „%2“: Es wurde angelegt, als die Kapitelverwaltung ausgeschaltet war.</translation>
    </message>
    <message>
        <source>Cannot restore the chapter from &quot;%1&quot;: %2</source>
        <translation>Das Kapitel kann nicht aus „%1“ wiederhergestellt werden: %2</translation>
    </message>
    <message>
        <source>it holds no snapshot</source>
        <translation>Die Datei enthält keine Fassung</translation>
    </message>
    <message>
        <source>it holds more snapshots than a work can count</source>
        <translation>Die Datei enthält mehr Fassungen, als ein Werk zählen kann</translation>
    </message>
    <message>
        <source>snapshot %1 has no document &quot;%2&quot;</source>
        <translation>Fassung %1 hat kein Dokument „%2“</translation>
    </message>
    <message>
        <source>snapshot %1 has no description file &quot;%2&quot;</source>
        <translation>Fassung %1 hat keine Beschreibungsdatei „%2“</translation>
    </message>
    <message>
        <source>the description file &quot;%1&quot; is damaged</source>
        <translation>Die Beschreibungsdatei „%1“ ist beschädigt</translation>
    </message>
    <message>
        <source>Cannot back up the chapter &quot;%1&quot;: its folder &quot;%2&quot; has no file &quot;%3&quot;, and a backup without it could not be restored. Nothing was written.</source>
        <translation>Das Kapitel „%1“ kann nicht gesichert werden: Seinem Ordner „%2“ fehlt die Datei „%3“, und eine Sicherung ohne sie ließe sich nicht wiederherstellen. Es wurde nichts geschrieben.</translation>
    </message>
</context>
<context>
    <name>qn::Completize</name>
    <message>
        <source>The text of 1 chapter could not be copied into &quot;%1&quot;; the other chapters were copied:</source>
        <translation>Der Text von 1 Kapitel konnte nicht nach „%1“ kopiert werden; die anderen Kapitel wurden kopiert:</translation>
    </message>
    <message>
        <source>The texts of %1 chapters could not be copied into &quot;%2&quot;; the other chapters were copied:</source>
        <translation>Die Texte von %1 Kapiteln konnten nicht nach „%2“ kopiert werden; die anderen Kapitel wurden kopiert:</translation>
    </message>
    <message>
        <source>chapter %1 &quot;%2&quot;: %3</source>
        <translation>Kapitel %1 „%2“: %3</translation>
    </message>
    <message>
        <source>Warning: %1. The next completize into &quot;%2&quot; removes what is left.</source>
        <translation>Warnung: %1. Das nächste Vervollständigen in „%2“ entfernt, was übrig geblieben ist.</translation>
    </message>
    <message>
        <source>Work completized in seleted folder.</source>
        <translation>Das Werk wurde im gewählten Ordner vervollständigt.</translation>
    </message>
</context>
<context>
    <name>qn::Documents</name>
    <message>
        <source>The work&apos;s document format is unknown.</source>
        <translation>Das Dokumentformat des Werks ist unbekannt.</translation>
    </message>
    <message>
        <source>the document is larger than %1</source>
        <translation>Das Dokument ist größer als %1</translation>
    </message>
    <message>
        <source>an XML item is larger than %1</source>
        <translation>Ein XML-Element ist größer als %1</translation>
    </message>
    <message>
        <source>the document&apos;s text is larger than %1</source>
        <translation>Der Text des Dokuments ist größer als %1</translation>
    </message>
    <message>
        <source>unknown document format</source>
        <translation>unbekanntes Dokumentformat</translation>
    </message>
    <message>
        <source>not a txt, rtf, docx or odt document</source>
        <translation>kein txt-, rtf-, docx- oder odt-Dokument</translation>
    </message>
    <message>
        <source>out of memory for the document&apos;s text</source>
        <translation>nicht genug Speicher für den Text des Dokuments</translation>
    </message>
    <message>
        <source>damaged RTF: it does not begin with {\rtf</source>
        <translation>beschädigtes RTF: es beginnt nicht mit {\rtf</translation>
    </message>
    <message>
        <source>damaged RTF: a group is not closed</source>
        <translation>beschädigtes RTF: eine Gruppe ist nicht geschlossen</translation>
    </message>
    <message>
        <source>damaged RTF: a group is closed that was never opened</source>
        <translation>beschädigtes RTF: eine Gruppe wird geschlossen, die nie geöffnet wurde</translation>
    </message>
    <message>
        <source>RTF groups nested deeper than %1 levels</source>
        <translation>RTF-Gruppen tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>out of memory for the XML parser</source>
        <translation>nicht genug Speicher für den XML-Parser</translation>
    </message>
    <message>
        <source>damaged XML at line %1: %2</source>
        <translation>beschädigtes XML in Zeile %1: %2</translation>
    </message>
    <message>
        <source>XML nested deeper than %1 levels</source>
        <translation>XML tiefer als %1 Ebenen verschachtelt</translation>
    </message>
    <message>
        <source>XML of more than %1 elements and attributes</source>
        <translation>XML mit mehr als %1 Elementen und Attributen</translation>
    </message>
    <message>
        <source>XML entities are not allowed</source>
        <translation>XML-Entitäten sind nicht erlaubt</translation>
    </message>
    <message>
        <source>damaged zip: %1</source>
        <translation>beschädigtes ZIP: %1</translation>
    </message>
    <message>
        <source>cannot read the document</source>
        <translation>Das Dokument kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>no %1 in the document</source>
        <translation>kein %1 im Dokument</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>Das ist kein Ordner</translation>
    </message>
    <message>
        <source>the work&apos;s data folder is not there</source>
        <translation>Der Datenordner des Werks ist nicht vorhanden</translation>
    </message>
    <message>
        <source>the chapter&apos;s folder is not there, though the work file counts snapshots of it</source>
        <translation>Der Ordner des Kapitels ist nicht vorhanden, obwohl die Werkdatei Fassungen des Kapitels zählt</translation>
    </message>
    <message>
        <source>it has more than 1,000,000 words to compare</source>
        <translation>Es enthält mehr als 1.000.000 Wörter zum Vergleichen</translation>
    </message>
    <message>
        <source>the document has more than %1 paragraphs</source>
        <translation>das Dokument hat mehr als %1 Absätze</translation>
    </message>
    <message>
        <source>the document has no body</source>
        <translation>das Dokument hat keinen Textkörper</translation>
    </message>
    <message>
        <source>the document holds more than %1 parts</source>
        <translation>das Dokument enthält mehr als %1 Teile</translation>
    </message>
    <message>
        <source>the document&apos;s parts are larger than %1</source>
        <translation>die Teile des Dokuments sind größer als %1</translation>
    </message>
</context>
<context>
    <name>qn::Export</name>
    <message>
        <source>Export to TXT file</source>
        <translation>In TXT-Datei exportieren</translation>
    </message>
    <message>
        <source>Text file [*.txt] (*.txt);;All files [*.*] (*)</source>
        <translation>Textdatei [*.txt] (*.txt);;Alle Dateien [*.*] (*)</translation>
    </message>
    <message>
        <source>Information exported to TXT file.</source>
        <translation>Die Angaben wurden in die TXT-Datei exportiert.</translation>
    </message>
</context>
<context>
    <name>qn::Goals</name>
    <message>
        <source>Goal: %1 of %2 words</source>
        <translation>Ziel: %1 von %2 Wörtern</translation>
    </message>
    <message>
        <source>Goal: %1 of %2 words (%3 %)</source>
        <translation>Ziel: %1 von %2 Wörtern (%3 %)</translation>
    </message>
    <message>
        <source>the file is larger than 1 MB</source>
        <translation>Die Datei ist größer als 1 MB</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a number of words</source>
        <translation>„%1“ ist keine Anzahl von Wörtern</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a day written YYYY-MM-DD</source>
        <translation>„%1“ ist kein Tag in der Form JJJJ-MM-TT</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not two numbers of words</source>
        <translation>„%1“ sind keine zwei Anzahlen von Wörtern</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; is unknown</source>
        <translation>Der Schlüssel „%1“ ist unbekannt</translation>
    </message>
    <message>
        <source>The goals file &quot;%1&quot; is damaged at line %2: %3</source>
        <translation>Die Zieldatei „%1“ ist in Zeile %2 beschädigt: %3</translation>
    </message>
    <message>
        <source>Today: %1 of %2 words</source>
        <translation>Heute: %1 von %2 Wörtern</translation>
    </message>
    <message>
        <source>Save the work first: its goals are kept beside it.</source>
        <translation>Speichern Sie zuerst das Werk: Seine Ziele werden daneben aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>qn::Import</name>
    <message>
        <source>Cannot import into &quot;%1&quot;: %2</source>
        <translation>In „%1“ kann nicht importiert werden: %2</translation>
    </message>
    <message>
        <source>a work file is a plain name ending in &quot;.qnd&quot; in the works folder</source>
        <translation>eine Werkdatei ist ein einfacher Name mit der Endung „.qnd“ im Werkordner</translation>
    </message>
    <message>
        <source>the file exists already</source>
        <translation>die Datei gibt es bereits</translation>
    </message>
    <message>
        <source>the document format is none of txt, rtf, docx and odt</source>
        <translation>das Dokumentformat ist keines von txt, rtf, docx und odt</translation>
    </message>
    <message>
        <source>there is no chapter to import</source>
        <translation>es gibt kein Kapitel zu importieren</translation>
    </message>
    <message>
        <source>a work holds at most %1 chapters, and there are %2</source>
        <translation>ein Werk fasst höchstens %1 Kapitel, und es sind %2</translation>
    </message>
    <message>
        <source>A work holds %1 scenes: %2 of the %3 scenes of the chapter &quot;%4&quot; cannot be entries. Their text stays in the chapter.</source>
        <translation>Ein Werk fasst %1 Szenen: %2 der %3 Szenen des Kapitels „%4“ können keine Einträge werden. Ihr Text bleibt im Kapitel.</translation>
    </message>
    <message>
        <source>Cannot import into &quot;%1&quot;: no data folder can be named after it</source>
        <translation>In „%1“ kann nicht importiert werden: Nach diesem Namen lässt sich kein Datenordner benennen</translation>
    </message>
    <message>
        <source>Imported from %1</source>
        <translation>Importiert aus %1</translation>
    </message>
    <message>
        <source>Cannot move the existing data folder &quot;%1&quot; aside to &quot;%2&quot;: %3</source>
        <translation>Der vorhandene Datenordner „%1“ kann nicht nach „%2“ beiseitegelegt werden: %3</translation>
    </message>
    <message>
        <source>The files are of different formats (%1 and %2), and a work has one: import them into works of their own.</source>
        <translation>Die Dateien haben verschiedene Formate (%1 und %2), ein Werk hat aber nur eines: Importieren Sie sie in eigene Werke.</translation>
    </message>
    <message>
        <source>Cannot import &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht importiert werden: %2</translation>
    </message>
    <message>
        <source>its parts hold %1 paragraphs where %2 were planned</source>
        <translation>seine Teile enthalten %1 Absätze, geplant waren %2</translation>
    </message>
    <message>
        <source>the chapter &quot;%1&quot; would hold %2 words where the manuscript has %3</source>
        <translation>das Kapitel „%1“ hätte %2 Wörter, das Manuskript hat dort %3</translation>
    </message>
    <message>
        <source>Front matter</source>
        <translation>Titelei</translation>
    </message>
    <message>
        <source>not a txt, md, rtf, docx or odt document</source>
        <translation>kein txt-, md-, rtf-, docx- oder odt-Dokument</translation>
    </message>
    <message>
        <source>The manuscript has no chapters to import.</source>
        <translation>Das Manuskript enthält keine Kapitel zum Importieren.</translation>
    </message>
    <message>
        <source>A work holds %1 chapters: the chapters %2 cannot be chapters of their own: their text is in the chapter &quot;%3&quot;.</source>
        <translation>Ein Werk fasst %1 Kapitel: Die Kapitel %2 können keine eigenen Kapitel sein: Ihr Text steht im Kapitel „%3“.</translation>
    </message>
    <message>
        <source>its chapters are %1 documents and the files make %2 documents, and a work has one format</source>
        <translation>seine Kapitel sind %1-Dokumente, die Dateien ergeben %2-Dokumente, und ein Werk hat ein einziges Format</translation>
    </message>
    <message>
        <source>chapter management is off in it</source>
        <translation>die Kapitelverwaltung ist darin ausgeschaltet</translation>
    </message>
    <message>
        <source>its data folder &quot;%1&quot; is missing</source>
        <translation>sein Datenordner „%1“ fehlt</translation>
    </message>
    <message>
        <source>a work holds at most %1 chapters, it has %2 and there are %3 more</source>
        <translation>ein Werk fasst höchstens %1 Kapitel, es hat %2, und es kämen %3 hinzu</translation>
    </message>
    <message>
        <source>every chapter ID has been given out</source>
        <translation>alle Kapitelnummern sind vergeben</translation>
    </message>
    <message>
        <source>The work has no room for another chapter.</source>
        <translation>Das Werk hat keinen Platz für ein weiteres Kapitel.</translation>
    </message>
    <message>
        <source>a work holds %1 chapters: the chapters past them are joined to the chapter &quot;%2&quot;, and the files after it can be joined to it only as text</source>
        <translation>ein Werk fasst %1 Kapitel: die Kapitel danach werden dem Kapitel „%2“ angefügt, und die Dateien danach lassen sich ihm nur als Text anfügen</translation>
    </message>
    <message>
        <source>it is not UTF-8 text, and its characters would be lost in documents of another format</source>
        <translation>die Datei ist kein UTF-8-Text, und ihre Zeichen gingen in Dokumenten eines anderen Formats verloren</translation>
    </message>
    <message>
        <source>the file has changed since its chapters were found; choose it again</source>
        <translation>die Datei hat sich geändert, seit ihre Kapitel gefunden wurden; wählen Sie sie erneut</translation>
    </message>
    <message>
        <source>There is no such chapter.</source>
        <translation>Dieses Kapitel gibt es nicht.</translation>
    </message>
    <message>
        <source>The chapter&apos;s file was not read.</source>
        <translation>Die Datei des Kapitels wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>A new chapter begins after the first paragraph of the chapter&apos;s text.</source>
        <translation>Ein neues Kapitel beginnt erst nach dem ersten Absatz des Kapiteltexts.</translation>
    </message>
    <message>
        <source>A new chapter begins at a paragraph with words.</source>
        <translation>Ein neues Kapitel beginnt an einem Absatz mit Wörtern.</translation>
    </message>
    <message>
        <source>The paragraph lies inside a table or a list: a new chapter can begin only where the table or list begins.</source>
        <translation>Der Absatz liegt in einer Tabelle oder Liste: Ein neues Kapitel kann nur dort beginnen, wo die Tabelle oder Liste beginnt.</translation>
    </message>
    <message>
        <source>The chapter &quot;%1&quot; holds other words than when its file was read; choose the file again.</source>
        <translation>Das Kapitel „%1“ enthält andere Wörter als beim Lesen seiner Datei; wählen Sie die Datei erneut.</translation>
    </message>
    <message>
        <source>In %1 more chapters, %2 scenes cannot be entries either. Their text stays in those chapters.</source>
        <translation>In %1 weiteren Kapiteln können %2 Szenen ebenfalls keine Einträge werden. Ihr Text bleibt in diesen Kapiteln.</translation>
    </message>
</context>
<context>
    <name>qn::Manuscript</name>
    <message>
        <source>The PDF file&apos;s text could not be laid out.</source>
        <translation>Der Text der PDF-Datei konnte nicht gesetzt werden.</translation>
    </message>
    <message>
        <source>A PDF file can only be made inside a GUI application.</source>
        <translation>Eine PDF-Datei kann nur in einer Anwendung mit grafischer Oberfläche erstellt werden.</translation>
    </message>
    <message>
        <source>The PDF file could not be started.</source>
        <translation>Die PDF-Datei konnte nicht begonnen werden.</translation>
    </message>
    <message>
        <source>The PDF file could not start a new page.</source>
        <translation>In der PDF-Datei konnte keine neue Seite begonnen werden.</translation>
    </message>
    <message>
        <source>The PDF file could not be finished.</source>
        <translation>Die PDF-Datei konnte nicht fertiggestellt werden.</translation>
    </message>
    <message>
        <source>The PDF file cannot be given its bookmarks: %1.</source>
        <translation>Die PDF-Datei kann keine Lesezeichen erhalten: %1.</translation>
    </message>
    <message>
        <source>Cannot make the zip package (%1): %2</source>
        <translation>Das ZIP-Paket kann nicht erstellt werden (%1): %2</translation>
    </message>
    <message>
        <source>Cannot make the zip package: %1</source>
        <translation>Das ZIP-Paket kann nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>Cannot make the zip package: it could not be read back</source>
        <translation>Das ZIP-Paket kann nicht erstellt werden: Es konnte nicht zurückgelesen werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a language tag: give one such as en-GB, de-DE or es-ES.</source>
        <translation>&quot;%1&quot; ist kein Sprachkürzel: Geben Sie eines wie en-GB, de-DE oder es-ES an.</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Anmerkungen</translation>
    </message>
</context>
<context>
    <name>qn::NewWork</name>
    <message>
        <source>Cannot create folder &quot;%1&quot;: %2</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &quot;%1&quot;: it exists already</source>
        <translation>Der Ordner &quot;%1&quot; kann nicht angelegt werden: Er existiert bereits</translation>
    </message>
</context>
<context>
    <name>qn::Restore</name>
    <message>
        <source>it holds no restore.dat</source>
        <translation>Die Sicherung enthält keine restore.dat</translation>
    </message>
    <message>
        <source>its restore.dat %1</source>
        <translation>Die enthaltene restore.dat %1</translation>
    </message>
    <message>
        <source>it holds no work file &quot;%1&quot;</source>
        <translation>Die Sicherung enthält keine Werkdatei „%1“</translation>
    </message>
    <message>
        <source>it holds %1 chapter archives where restore.dat counts %2</source>
        <translation>Die Sicherung enthält %1 Kapitelarchive, restore.dat zählt aber %2</translation>
    </message>
    <message>
        <source>its work file &quot;%1&quot; is damaged: %2</source>
        <translation>Die enthaltene Werkdatei „%1“ ist beschädigt: %2</translation>
    </message>
    <message>
        <source>its work file &quot;%1&quot; is not a work file of version 1, 2 or 3</source>
        <translation>Die enthaltene Werkdatei „%1“ ist keine Werkdatei der Version 1, 2 oder 3</translation>
    </message>
    <message>
        <source>its work file names the data folder &quot;%1&quot; where restore.dat names &quot;%2&quot;</source>
        <translation>Die enthaltene Werkdatei nennt den Datenordner „%1“, restore.dat dagegen „%2“</translation>
    </message>
    <message>
        <source>its chapter folder &quot;%1&quot; holds a file whose name has a control character in it</source>
        <translation>Im Kapitelordner „%1“ liegt eine Datei, deren Name ein Steuerzeichen enthält</translation>
    </message>
    <message>
        <source>it would restore &quot;%1&quot; into the user&apos;s folder &quot;%2&quot;, which uses that name itself</source>
        <translation>Die Sicherung würde „%1“ im Benutzerordner „%2“ wiederherstellen, der diesen Namen selbst verwendet</translation>
    </message>
    <message>
        <source>Work of same name is currently open! Please, close work before restoration!</source>
        <translation>Ein Werk gleichen Namens ist gerade geöffnet! Bitte schließen Sie das Werk vor der Wiederherstellung!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is open %2. Please, close it there before restoration!</source>
        <translation>„%1“ ist %2 geöffnet. Bitte schließen Sie es dort vor der Wiederherstellung!</translation>
    </message>
    <message>
        <source>ends before line %1</source>
        <translation>endet vor Zeile %1</translation>
    </message>
    <message>
        <source>names the work file &quot;%1&quot;, which is not a plain file name</source>
        <translation>nennt die Werkdatei „%1“, was kein einfacher Dateiname ist</translation>
    </message>
    <message>
        <source>names the work file &quot;%1&quot;, which is the name of one of the backup&apos;s own records</source>
        <translation>nennt die Werkdatei „%1“, was der Name eines der eigenen Einträge der Sicherung ist</translation>
    </message>
    <message>
        <source>names the data folder &quot;%1&quot;, which is not a plain folder name</source>
        <translation>nennt den Datenordner „%1“, was kein einfacher Ordnername ist</translation>
    </message>
    <message>
        <source>gives the chapter count &quot;%1&quot;, which is not a decimal number from 0 to 65535</source>
        <translation>gibt die Kapitelanzahl „%1“ an, was keine Dezimalzahl von 0 bis 65535 ist</translation>
    </message>
    <message>
        <source>Restore work from file</source>
        <translation>Werk aus Datei wiederherstellen</translation>
    </message>
    <message>
        <source>Work already exists</source>
        <translation>Das Werk existiert bereits</translation>
    </message>
    <message>
        <source>Existing files of selected work will be replaced! Do you want to Continue? </source>
        <translation>Die vorhandenen Dateien des gewählten Werks werden ersetzt! Möchten Sie fortfahren? </translation>
    </message>
    <message>
        <source>Work restore complete.</source>
        <translation>Wiederherstellung des Werks abgeschlossen.</translation>
    </message>
    <message>
        <source>its work file counts %1 snapshots of the chapter &quot;%2&quot;, but it holds no archive &quot;%3&quot;</source>
        <translation>Die enthaltene Werkdatei zählt %1 Fassungen des Kapitels „%2“, aber die Sicherung enthält kein Archiv „%3“</translation>
    </message>
    <message>
        <source>its &quot;%1&quot; is damaged at line %2: %3</source>
        <translation>Die enthaltene Datei „%1“ ist in Zeile %2 beschädigt: %3</translation>
    </message>
    <message>
        <source>its &quot;%1&quot; cannot be read: %2</source>
        <translation>Die enthaltene Datei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>its work file counts %1 snapshots of the chapter &quot;%2&quot;, but its folder &quot;%3&quot; holds &quot;%4&quot; past them</source>
        <translation>Die enthaltene Werkdatei zählt %1 Fassungen des Kapitels „%2“, aber dessen Ordner „%3“ enthält darüber hinaus „%4“</translation>
    </message>
    <message>
        <source>its work file counts %1 snapshots of the chapter &quot;%2&quot;, but its folder &quot;%3&quot; has no file &quot;%4&quot;</source>
        <translation>Die enthaltene Werkdatei zählt %1 Fassungen des Kapitels „%2“, aber dessen Ordner „%3“ hat keine Datei „%4“</translation>
    </message>
    <message>
        <source>the description file &quot;%1&quot; of its chapter folder &quot;%2&quot; cannot be read: %3</source>
        <translation>Die Beschreibungsdatei „%1“ des Kapitelordners „%2“ kann nicht gelesen werden: %3</translation>
    </message>
    <message>
        <source>the description file &quot;%1&quot; of its chapter folder &quot;%2&quot; is damaged: it ends before its &quot;&lt;end&gt;&quot; line</source>
        <translation>Die Beschreibungsdatei „%1“ des Kapitelordners „%2“ ist beschädigt: sie endet vor ihrer Zeile „&lt;end&gt;“</translation>
    </message>
</context>
<context>
    <name>qn::SampleWork</name>
    <message>
        <source>The sample work is not installed: &quot;%1&quot; is missing.</source>
        <translation>Das Beispielwerk ist nicht installiert: &quot;%1&quot; fehlt.</translation>
    </message>
    <message>
        <source>The sample work &quot;%1&quot; cannot be read: %2</source>
        <translation>Das Beispielwerk &quot;%1&quot; kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot copy the sample work into &quot;%1&quot;: %2</source>
        <translation>Das Beispielwerk kann nicht nach &quot;%1&quot; kopiert werden: %2</translation>
    </message>
</context>
<context>
    <name>qn::WholeWorkRun</name>
    <message>
        <source>Warning: %1. The next backup, restore or completize removes what is left.</source>
        <translation>Warnung: %1. Die nächste Sicherung, Wiederherstellung oder Vervollständigung entfernt, was übrig geblieben ist.</translation>
    </message>
    <message>
        <source>it is a symbolic link; make it a folder of its own</source>
        <translation>Er ist ein symbolischer Link; machen Sie daraus einen eigenständigen Ordner</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>Das ist kein Ordner</translation>
    </message>
    <message>
        <source>Cannot use the backup file &quot;%1&quot;: it lies in the temporary folder &quot;%2&quot;, which backup and restore clean up; move it elsewhere</source>
        <translation>Die Sicherungsdatei „%1“ kann nicht verwendet werden: Sie liegt im temporären Ordner „%2“, den Sicherung und Wiederherstellung aufräumen; verschieben Sie sie an einen anderen Ort</translation>
    </message>
    <message>
        <source>Cannot use the works folder &quot;%1&quot;: it lies in the temporary folder &quot;%2&quot;, which backup and restore clean up; move it elsewhere</source>
        <translation>Der Werkordner „%1“ kann nicht verwendet werden: Er liegt im temporären Ordner „%2“, den Sicherung und Wiederherstellung aufräumen; verschieben Sie ihn an einen anderen Ort</translation>
    </message>
    <message>
        <source>Cannot use the work file &quot;%1&quot;: it lies in the temporary folder &quot;%2&quot;, which backup and restore clean up; move it elsewhere</source>
        <translation>Die Werkdatei „%1“ kann nicht verwendet werden: Sie liegt im temporären Ordner „%2“, den Sicherung und Wiederherstellung aufräumen; verschieben Sie sie an einen anderen Ort</translation>
    </message>
    <message>
        <source>Cannot use the data folder &quot;%1&quot;: it lies in the temporary folder &quot;%2&quot;, which backup and restore clean up; move it elsewhere</source>
        <translation>Der Datenordner „%1“ kann nicht verwendet werden: Er liegt im temporären Ordner „%2“, den Sicherung und Wiederherstellung aufräumen; verschieben Sie ihn an einen anderen Ort</translation>
    </message>
</context>
</TS>
