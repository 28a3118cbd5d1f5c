<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>qn::AboutWindow</name>
    <message>
        <source>About application</source>
        <translation>Über das Programm</translation>
    </message>
    <message>
        <source>Made by the Quillnest developers, 2026</source>
        <translation>Erstellt von den Quillnest-Entwicklern, 2026</translation>
    </message>
    <message>
        <source>Read me</source>
        <translation>Liesmich</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>qn::AliasesFields</name>
    <message>
        <source>Other names and forms the text uses for it, apart by commas: Beth, Bess, Miss Marsh.</source>
        <translation>Andere Namen und Formen, unter denen der Text diesen Eintrag nennt, durch Kommas getrennt: Beth, Bess, Miss Marsh.</translation>
    </message>
    <message>
        <source>Find its names only with their case exactly as written. Otherwise a name that is also a common word, such as Hope, is found only capitalised.</source>
        <translation>Die Namen nur in genau dieser Groß- und Kleinschreibung finden. Sonst wird ein Name, der auch ein gewöhnliches Wort ist, wie Hope, nur großgeschrieben gefunden.</translation>
    </message>
    <message>
        <source>&amp;Also known as</source>
        <translation>&amp;Auch bekannt als</translation>
    </message>
    <message>
        <source>E&amp;xact case</source>
        <translation>&amp;Exakte Schreibweise</translation>
    </message>
    <message>
        <source>Beth, Bess, Miss Marsh</source>
        <translation>Beth, Bess, Miss Marsh</translation>
    </message>
    <message>
        <source>&quot;Also known as&quot; cannot be kept: %1.</source>
        <translation>„Auch bekannt als“ kann nicht übernommen werden: %1.</translation>
    </message>
</context>
<context>
    <name>qn::AppearancesWindow</name>
    <message>
        <source>Chapter %1: %2</source>
        <translation>Kapitel %1: %2</translation>
    </message>
    <message>
        <source>%1, scene %2</source>
        <translation>%1, Szene %2</translation>
    </message>
    <message>
        <source>Appearances</source>
        <translation>Auftritte</translation>
    </message>
    <message>
        <source>By &amp;scene</source>
        <translation>Nach &amp;Szene</translation>
    </message>
    <message>
        <source>A column for each scene of the chapters whose text has as many parts between scene breaks as the chapter has scenes</source>
        <translation>Eine Spalte für jede Szene der Kapitel, deren Text zwischen Szenenumbrüchen so viele Teile hat, wie das Kapitel Szenen hat</translation>
    </message>
    <message>
        <source>&amp;Count again</source>
        <translation>Erneut &amp;zählen</translation>
    </message>
    <message>
        <source>Counts the names in the chapters&apos; latest texts again (F5)</source>
        <translation>Zählt die Namen in den neuesten Texten der Kapitel erneut (F5)</translation>
    </message>
    <message>
        <source>The work or its documents changed since they were counted: Count again.</source>
        <translation>Das Werk oder seine Dokumente haben sich seit dem Zählen geändert: Erneut zählen.</translation>
    </message>
    <message>
        <source>Characters by chapter</source>
        <translation>Figuren nach Kapiteln</translation>
    </message>
    <message>
        <source>Locations by chapter</source>
        <translation>Schauplätze nach Kapiteln</translation>
    </message>
    <message>
        <source>C&amp;haracters</source>
        <translation>&amp;Figuren</translation>
    </message>
    <message>
        <source>&amp;Locations</source>
        <translation>Schau&amp;plätze</translation>
    </message>
    <message>
        <source>H&amp;ints: where the text and the plan disagree</source>
        <translation>&amp;Hinweise: wo Text und Plan nicht übereinstimmen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Counting…</source>
        <translation>Wird gezählt…</translation>
    </message>
    <message>
        <source>Counting the names</source>
        <translation>Die Namen werden gezählt</translation>
    </message>
    <message>
        <source>The counting was cancelled.</source>
        <translation>Das Zählen wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The counting did not run.</source>
        <translation>Das Zählen lief nicht.</translation>
    </message>
    <message>
        <source>%1 and %2 in %3</source>
        <translation>%1 und %2 in %3</translation>
    </message>
    <message>
        <source>%1 character</source>
        <translation>%1 Figur</translation>
    </message>
    <message>
        <source>%1 characters</source>
        <translation>%1 Figuren</translation>
    </message>
    <message>
        <source>%1 location</source>
        <translation>%1 Schauplatz</translation>
    </message>
    <message>
        <source>%1 locations</source>
        <translation>%1 Schauplätze</translation>
    </message>
    <message>
        <source>%1 chapter</source>
        <translation>%1 Kapitel</translation>
    </message>
    <message>
        <source>%1 chapters</source>
        <translation>%1 Kapitel</translation>
    </message>
    <message>
        <source>; %1 could not be read</source>
        <translation>; %1 konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 document</source>
        <translation>%1 Dokument</translation>
    </message>
    <message>
        <source>%1 documents</source>
        <translation>%1 Dokumente</translation>
    </message>
    <message>
        <source>Counted without aliases: %1</source>
        <translation>Ohne Aliasnamen gezählt: %1</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erstes</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letztes</translation>
    </message>
    <message>
        <source>Longest absence</source>
        <translation>Längste Abwesenheit</translation>
    </message>
    <message>
        <source> (no text)</source>
        <translation> (kein Text)</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>absent for %1 scene</source>
        <translation>%1 Szene abwesend</translation>
    </message>
    <message>
        <source>absent for %1 scenes</source>
        <translation>%1 Szenen abwesend</translation>
    </message>
    <message>
        <source>absent for %1 chapter</source>
        <translation>%1 Kapitel abwesend</translation>
    </message>
    <message>
        <source>absent for %1 chapters</source>
        <translation>%1 Kapitel abwesend</translation>
    </message>
    <message>
        <source>%1 in %2: %3</source>
        <translation>%1 in %2: %3</translation>
    </message>
    <message>
        <source>%1 mention</source>
        <translation>%1 Nennung</translation>
    </message>
    <message>
        <source>%1 mentions</source>
        <translation>%1 Nennungen</translation>
    </message>
    <message>
        <source>no text</source>
        <translation>kein Text</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>Not counted: %1</source>
        <translation>Nicht gezählt: %1</translation>
    </message>
    <message>
        <source>No hints: every scene&apos;s point-of-view character and location is named.</source>
        <translation>Keine Hinweise: Perspektivfigur und Schauplatz jeder Szene werden genannt.</translation>
    </message>
    <message>
        <source>Characters and locations</source>
        <translation>Figuren und Schauplätze</translation>
    </message>
    <message>
        <source>Hints</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <source>Show &amp;dismissed hints</source>
        <translation>&amp;Verworfene Hinweise zeigen</translation>
    </message>
    <message>
        <source>Confirm: it appears here</source>
        <translation>Bestätigen: kommt hier vor</translation>
    </message>
    <message>
        <source>Dismiss: no appearance</source>
        <translation>Verwerfen: kein Auftritt</translation>
    </message>
    <message>
        <source>Take back what was said</source>
        <translation>Entscheidung zurücknehmen</translation>
    </message>
    <message>
        <source>, confirmed as an appearance</source>
        <translation>, als Auftritt bestätigt</translation>
    </message>
    <message>
        <source>, dismissed as no appearance</source>
        <translation>, als kein Auftritt verworfen</translation>
    </message>
    <message>
        <source>Confirmed: %1</source>
        <translation>Bestätigt: %1</translation>
    </message>
    <message>
        <source>Dismissed: %1</source>
        <translation>Verworfen: %1</translation>
    </message>
    <message>
        <source>Show &amp;dismissed hints (%1)</source>
        <translation>&amp;Verworfene Hinweise zeigen (%1)</translation>
    </message>
    <message>
        <source>No hints but those dismissed.</source>
        <translation>Keine Hinweise außer den verworfenen.</translation>
    </message>
</context>
<context>
    <name>qn::ChapterEditor</name>
    <message>
        <source>Main plot</source>
        <translation>Haupthandlung</translation>
    </message>
    <message>
        <source>Subplot</source>
        <translation>Nebenhandlung</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Chapter editor</source>
        <translation>Kapiteleditor</translation>
    </message>
    <message>
        <source>Chapter name</source>
        <translation>Kapitelname</translation>
    </message>
    <message>
        <source>Short description</source>
        <translation>Kurzbeschreibung</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Szenen</translation>
    </message>
    <message>
        <source>Scene count:</source>
        <translation>Anzahl der Szenen:</translation>
    </message>
    <message>
        <source>New scene</source>
        <translation>Neue Szene</translation>
    </message>
    <message>
        <source>Edit scene</source>
        <translation>Szene bearbeiten</translation>
    </message>
    <message>
        <source>Delete scene</source>
        <translation>Szene löschen</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Delete all scenes</source>
        <translation>Alle Szenen löschen</translation>
    </message>
    <message>
        <source>The chapter&apos;s scenes in their order; the buttons above and the menu key act on the chosen scene</source>
        <translation>Die Szenen des Kapitels in ihrer Reihenfolge; die Schaltflächen darüber und die Menütaste wirken auf die gewählte Szene</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Bedeutung</translation>
    </message>
    <message>
        <source>Please, enter any name for this chapter!</source>
        <translation>Bitte geben Sie einen Namen für dieses Kapitel ein!</translation>
    </message>
</context>
<context>
    <name>qn::CharacterEditor</name>
    <message>
        <source>The character&apos;s birth date, so that the Scene editor and the Timeline can show their age. Empty: not known.</source>
        <translation>Das Geburtsdatum der Figur, damit der Szeneneditor und die Zeitleiste ihr Alter zeigen können. Leer: unbekannt.</translation>
    </message>
    <message>
        <source>Save the changes to this character?</source>
        <translation>Die Änderungen an dieser Figur speichern?</translation>
    </message>
    <message>
        <source>Character editor</source>
        <translation>Figureneditor</translation>
    </message>
    <message>
        <source>Character &amp;name</source>
        <translation>&amp;Name der Figur</translation>
    </message>
    <message>
        <source>Nic&amp;kname</source>
        <translation>Spit&amp;zname</translation>
    </message>
    <message>
        <source>&amp;Profession</source>
        <translation>&amp;Beruf</translation>
    </message>
    <message>
        <source>&amp;Type</source>
        <translation>&amp;Typ</translation>
    </message>
    <message>
        <source>Protagonist [main character]</source>
        <translation>Protagonist [Hauptfigur]</translation>
    </message>
    <message>
        <source>Antagonist</source>
        <translation>Antagonist</translation>
    </message>
    <message>
        <source>Support character</source>
        <translation>Nebenfigur</translation>
    </message>
    <message>
        <source>Stock [archetypal]</source>
        <translation>Typus [Archetyp]</translation>
    </message>
    <message>
        <source>Foil character</source>
        <translation>Kontrastfigur</translation>
    </message>
    <message>
        <source>Deuteragonist</source>
        <translation>Deuteragonist</translation>
    </message>
    <message>
        <source>Tritagonist</source>
        <translation>Tritagonist</translation>
    </message>
    <message>
        <source>Narrator</source>
        <translation>Erzähler</translation>
    </message>
    <message>
        <source>&amp;Female</source>
        <translation>&amp;Weiblich</translation>
    </message>
    <message>
        <source>&amp;Born</source>
        <translation>&amp;Geboren</translation>
    </message>
    <message>
        <source>&amp;Short description</source>
        <translation>&amp;Kurzbeschreibung</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>Beschreib&amp;ung</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>Please, enter any for this character!</source>
        <translation>Bitte geben Sie einen Namen für diese Figur ein!</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a birth date: enter a date such as 1990-02-28.</source>
        <translation>„%1“ ist kein Geburtsdatum: Geben Sie ein Datum wie 1990-02-28 ein.</translation>
    </message>
    <message>
        <source>The character being edited is no longer in the list.</source>
        <translation>Die bearbeitete Figur ist nicht mehr in der Liste.</translation>
    </message>
</context>
<context>
    <name>qn::DailyTotalsChart</name>
    <message>
        <source>No counts recorded yet.</source>
        <translation>Noch keine Zählungen aufgezeichnet.</translation>
    </message>
    <message>
        <source>Daily totals</source>
        <translation>Tagessummen</translation>
    </message>
    <message>
        <source>Work total per day for the last 30 days: none. %1</source>
        <translation>Summe des Werks pro Tag in den letzten 30 Tagen: keine. %1</translation>
    </message>
    <message>
        <source>Work total per day for the last 30 days: none on these days.</source>
        <translation>Summe des Werks pro Tag in den letzten 30 Tagen: keine an diesen Tagen.</translation>
    </message>
    <message>
        <source>Work total per day for the last 30 days: %1 of %2 days counted, %3 words on %4.</source>
        <translation>Summe des Werks pro Tag in den letzten 30 Tagen: %1 von %2 Tagen gezählt, %3 Wörter am %4.</translation>
    </message>
    <message>
        <source>Work total per day for the last 30 days: %1 of %2 days counted, %3 words on %4 to %5 words on %6.</source>
        <translation>Summe des Werks pro Tag in den letzten 30 Tagen: %1 von %2 Tagen gezählt, von %3 Wörtern am %4 bis %5 Wörter am %6.</translation>
    </message>
    <message>
        <source> Work goal: %1 words.</source>
        <translation> Ziel des Werks: %1 Wörter.</translation>
    </message>
    <message>
        <source>Goal %1</source>
        <translation>Ziel %1</translation>
    </message>
</context>
<context>
    <name>qn::Genres</name>
    <message>
        <source>Adventure</source>
        <translation>Abenteuer</translation>
    </message>
    <message>
        <source>Erotic</source>
        <translation>Erotik</translation>
    </message>
    <message>
        <source>Fantasy</source>
        <translation>Fantasy</translation>
    </message>
    <message>
        <source>Horror</source>
        <translation>Horror</translation>
    </message>
    <message>
        <source>Love and Romance</source>
        <translation>Liebesroman</translation>
    </message>
    <message>
        <source>Mainstream fiction</source>
        <translation>Belletristik</translation>
    </message>
    <message>
        <source>Mystery and Crime</source>
        <translation>Krimi und Mystery</translation>
    </message>
    <message>
        <source>Science fiction</source>
        <translation>Science-Fiction</translation>
    </message>
    <message>
        <source>Western</source>
        <translation>Western</translation>
    </message>
    <message>
        <source>Young adult novel</source>
        <translation>Jugendroman</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Men`s erotica</source>
        <translation>Erotik für Männer</translation>
    </message>
    <message>
        <source>Women`s erotica</source>
        <translation>Erotik für Frauen</translation>
    </message>
    <message>
        <source>Sword and sorcery</source>
        <translation>Schwert und Magie</translation>
    </message>
    <message>
        <source>Magic users</source>
        <translation>Magier</translation>
    </message>
    <message>
        <source>Psychological</source>
        <translation>Psychologisch</translation>
    </message>
    <message>
        <source>Slasher</source>
        <translation>Slasher</translation>
    </message>
    <message>
        <source>Paranormal</source>
        <translation>Übernatürlich</translation>
    </message>
    <message>
        <source>Contemporary</source>
        <translation>Zeitgenössisch</translation>
    </message>
    <message>
        <source>Historical</source>
        <translation>Historisch</translation>
    </message>
    <message>
        <source>Suspence</source>
        <translation>Spannung</translation>
    </message>
    <message>
        <source>Contemporary fiction</source>
        <translation>Gegenwartsliteratur</translation>
    </message>
    <message>
        <source>Historical fiction</source>
        <translation>Historischer Roman</translation>
    </message>
    <message>
        <source>Romnatic fiction</source>
        <translation>Romantische Literatur</translation>
    </message>
    <message>
        <source>Triller</source>
        <translation>Thriller</translation>
    </message>
    <message>
        <source>Cozy mystery</source>
        <translation>Cosy Crime</translation>
    </message>
    <message>
        <source>Police procedural</source>
        <translation>Polizeiroman</translation>
    </message>
    <message>
        <source>Historical mystery</source>
        <translation>Historischer Krimi</translation>
    </message>
    <message>
        <source>Hard-boiled mystery</source>
        <translation>Hardboiled-Krimi</translation>
    </message>
    <message>
        <source>Space opera</source>
        <translation>Space Opera</translation>
    </message>
    <message>
        <source>Cyberpunk</source>
        <translation>Cyberpunk</translation>
    </message>
    <message>
        <source>Historical YA novel</source>
        <translation>Historischer Jugendroman</translation>
    </message>
    <message>
        <source>Contemporary YA novel</source>
        <translation>Zeitgenössischer Jugendroman</translation>
    </message>
    <message>
        <source>Genre YA novel</source>
        <translation>Genre-Jugendroman</translation>
    </message>
</context>
<context>
    <name>qn::GoalsProgress</name>
    <message>
        <source>Goals: the goals file is damaged (Work → Goals…)</source>
        <translation>Ziele: Die Zieldatei ist beschädigt (Werk → Ziele…)</translation>
    </message>
    <message>
        <source>Goals: the goals file cannot be read or written</source>
        <translation>Ziele: Die Zieldatei kann nicht gelesen oder geschrieben werden</translation>
    </message>
</context>
<context>
    <name>qn::GoalsWindow</name>
    <message>
        <source>none</source>
        <translation>keins</translation>
    </message>
    <message>
        <source>Goals</source>
        <translation>Ziele</translation>
    </message>
    <message>
        <source>&amp;Work goal (words):</source>
        <translation>&amp;Werkziel (Wörter):</translation>
    </message>
    <message>
        <source>&amp;Daily goal (words):</source>
        <translation>&amp;Tagesziel (Wörter):</translation>
    </message>
    <message>
        <source>Words in the work:</source>
        <translation>Wörter im Werk:</translation>
    </message>
    <message>
        <source>Written today:</source>
        <translation>Heute geschrieben:</translation>
    </message>
    <message>
        <source>S&amp;tart over</source>
        <translation>&amp;Neu beginnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>Save the work first to set goals.</source>
        <translation>Speichern Sie zuerst das Werk, um Ziele festzulegen.</translation>
    </message>
    <message>
        <source>counting…</source>
        <translation>wird gezählt…</translation>
    </message>
    <message>
        <source>Counts are recorded once the work is saved.</source>
        <translation>Zählungen werden aufgezeichnet, sobald das Werk gespeichert ist.</translation>
    </message>
    <message>
        <source>The history of counts is in the damaged goals file.</source>
        <translation>Der Verlauf der Zählungen steht in der beschädigten Zieldatei.</translation>
    </message>
    <message>
        <source>The goals file is damaged. Replace it with new goals? The damaged file is kept as goals.txt.damaged.</source>
        <translation>Die Zieldatei ist beschädigt. Durch neue Ziele ersetzen? Die beschädigte Datei wird als goals.txt.damaged aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>qn::IdeasEditor</name>
    <message>
        <source>Save the changes to this idea?</source>
        <translation>Die Änderungen an dieser Idee speichern?</translation>
    </message>
    <message>
        <source>Ideas editor</source>
        <translation>Ideeneditor</translation>
    </message>
    <message>
        <source>&amp;Idea</source>
        <translation>&amp;Idee</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Beschreibung</translation>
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
        <source>Please, enter any name for this idea!</source>
        <translation>Bitte geben Sie einen Namen für diese Idee ein!</translation>
    </message>
    <message>
        <source>The idea being edited is no longer in the list.</source>
        <translation>Die bearbeitete Idee ist nicht mehr in der Liste.</translation>
    </message>
</context>
<context>
    <name>qn::ImportWindow</name>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Headings</source>
        <translation>Überschriften</translation>
    </message>
    <message>
        <source>Page breaks</source>
        <translation>Seitenumbrüche</translation>
    </message>
    <message>
        <source>One chapter per file</source>
        <translation>Ein Kapitel je Datei</translation>
    </message>
    <message>
        <source>Import manuscript</source>
        <translation>Manuskript importieren</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>C&amp;hoose…</source>
        <translation>A&amp;uswählen…</translation>
    </message>
    <message>
        <source>Fi&amp;les:</source>
        <translation>Da&amp;teien:</translation>
    </message>
    <message>
        <source>Chapters &amp;by:</source>
        <translation>Kapitel &amp;nach:</translation>
    </message>
    <message>
        <source>***, #, ---  (empty: the usual ones)</source>
        <translation>***, #, ---  (leer: die üblichen)</translation>
    </message>
    <message>
        <source>The paragraphs that separate scenes, between commas</source>
        <translation>Die Absätze, die Szenen trennen, durch Kommas getrennt</translation>
    </message>
    <message>
        <source>Scene &amp;separators:</source>
        <translation>Sz&amp;enentrenner:</translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation>Kapitel</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>First words</source>
        <translation>Erste Wörter</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation>Szenen</translation>
    </message>
    <message>
        <source>Double-click or F2 renames a chapter</source>
        <translation>Doppelklick oder F2 benennt ein Kapitel um</translation>
    </message>
    <message>
        <source>Chapte&amp;rs:</source>
        <translation>&amp;Kapitel:</translation>
    </message>
    <message>
        <source>&amp;Merge with next</source>
        <translation>Mit nächstem &amp;vereinen</translation>
    </message>
    <message>
        <source>Makes the chosen chapter and the one after it one chapter, under the first one&apos;s name</source>
        <translation>Macht das gewählte Kapitel und das folgende zu einem Kapitel, unter dem Namen des ersten</translation>
    </message>
    <message>
        <source>The new work&apos;s file, in the works folder</source>
        <translation>Die Datei des neuen Werks, im Werkordner</translation>
    </message>
    <message>
        <source>&amp;Work file:</source>
        <translation>&amp;Werkdatei:</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Choose the manuscript</source>
        <translation>Manuskript auswählen</translation>
    </message>
    <message>
        <source>Manuscripts (*.docx *.odt *.rtf *.txt *.md *.markdown);;All files (*)</source>
        <translation>Manuskripte (*.docx *.odt *.rtf *.txt *.md *.markdown);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>1 chapter, %1 words</source>
        <translation>1 Kapitel, %1 Wörter</translation>
    </message>
    <message>
        <source>%1 chapters, %2 words</source>
        <translation>%1 Kapitel, %2 Wörter</translation>
    </message>
    <message>
        <source>Choose the manuscript&apos;s files.</source>
        <translation>Wählen Sie die Dateien des Manuskripts.</translation>
    </message>
    <message>
        <source>The files hold no chapters to import.</source>
        <translation>Die Dateien enthalten keine Kapitel zum Importieren.</translation>
    </message>
    <message>
        <source>A work holds at most %1 chapters: merge chapters or choose another rule.</source>
        <translation>Ein Werk fasst höchstens %1 Kapitel: Vereinen Sie Kapitel oder wählen Sie eine andere Regel.</translation>
    </message>
    <message>
        <source>Name the new work&apos;s file.</source>
        <translation>Geben Sie der Datei des neuen Werks einen Namen.</translation>
    </message>
    <message>
        <source>The manuscript was not imported. %1</source>
        <translation>Das Manuskript wurde nicht importiert. %1</translation>
    </message>
    <message>
        <source>Chapter lines (“Chapter 3”, “Prologue”)</source>
        <translation>Kapitelzeilen („Kapitel 3“, „Prolog“)</translation>
    </message>
    <message>
        <source>The files’ own (txt for text and Markdown)</source>
        <translation>Wie die Dateien (txt für Text und Markdown)</translation>
    </message>
    <message>
        <source>Text (.txt)</source>
        <translation>Text (.txt)</translation>
    </message>
    <message>
        <source>Rich Text (.rtf)</source>
        <translation>Rich Text (.rtf)</translation>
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
        <translation>Dateien eines anderen Formats werden umgewandelt: Wörter, Überschriften, Hervorhebungen und Fußnoten bleiben erhalten, Formatvorlagen und Bilder nicht</translation>
    </message>
    <message>
        <source>&amp;Documents:</source>
        <translation>&amp;Dokumente:</translation>
    </message>
    <message>
        <source>S&amp;plit…</source>
        <translation>Au&amp;fteilen…</translation>
    </message>
    <message>
        <source>Makes the chosen chapter two, the second beginning at a paragraph you choose</source>
        <translation>Macht aus dem gewählten Kapitel zwei; das zweite beginnt an einem Absatz Ihrer Wahl</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Hinweise</translation>
    </message>
    <message>
        <source>Reading the manuscript</source>
        <translation>Das Manuskript wird gelesen</translation>
    </message>
    <message>
        <source>Reading %1</source>
        <translation>%1 wird gelesen</translation>
    </message>
    <message>
        <source>Reading the files was cancelled: choose them again.</source>
        <translation>Das Lesen der Dateien wurde abgebrochen: Wählen Sie sie erneut.</translation>
    </message>
    <message>
        <source>The files could not be read now: choose them again.</source>
        <translation>Die Dateien konnten jetzt nicht gelesen werden: Wählen Sie sie erneut.</translation>
    </message>
    <message>
        <source>Reading the chapter&apos;s paragraphs</source>
        <translation>Die Absätze des Kapitels werden gelesen</translation>
    </message>
    <message>
        <source>The chapter “%1” has no paragraph after its first one to begin a new chapter at.</source>
        <translation>Das Kapitel „%1“ hat nach seinem ersten Absatz keinen, an dem ein neues Kapitel beginnen kann.</translation>
    </message>
    <message>
        <source>Split chapter</source>
        <translation>Kapitel teilen</translation>
    </message>
    <message>
        <source>Paragraphs</source>
        <translation>Absätze</translation>
    </message>
    <message>
        <source>The new chapter begins at the &amp;paragraph chosen in “%1”:</source>
        <translation>Das neue Kapitel beginnt am gewählten &amp;Absatz in „%1“:</translation>
    </message>
    <message>
        <source>&amp;Split</source>
        <translation>&amp;Teilen</translation>
    </message>
    <message>
        <source>Greyed paragraphs lie inside a table or a list: a chapter cannot begin there.</source>
        <translation>Grau dargestellte Absätze liegen in einer Tabelle oder Liste: Dort kann kein Kapitel beginnen.</translation>
    </message>
    <message>
        <source>Importing the manuscript</source>
        <translation>Das Manuskript wird importiert</translation>
    </message>
    <message>
        <source>Cutting the chapters: %1 of %2</source>
        <translation>Kapitel werden ausgeschnitten: %1 von %2</translation>
    </message>
    <message>
        <source>Writing the work</source>
        <translation>Das Werk wird geschrieben</translation>
    </message>
</context>
<context>
    <name>qn::KeptTexts</name>
    <message>
        <source>Reading the chapters&apos; documents</source>
        <translation>Die Dokumente der Kapitel werden gelesen</translation>
    </message>
</context>
<context>
    <name>qn::LocationEditor</name>
    <message>
        <source>Save the changes to this location?</source>
        <translation>Die Änderungen an diesem Schauplatz speichern?</translation>
    </message>
    <message>
        <source>Location editor</source>
        <translation>Schauplatzeditor</translation>
    </message>
    <message>
        <source>&amp;Location</source>
        <translation>Schau&amp;platz</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Beschreibung</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>Please, enter any name for this location!</source>
        <translation>Bitte geben Sie einen Namen für diesen Schauplatz ein!</translation>
    </message>
    <message>
        <source>The location being edited is no longer in the list.</source>
        <translation>Der bearbeitete Schauplatz ist nicht mehr in der Liste.</translation>
    </message>
</context>
<context>
    <name>qn::MainGrid</name>
    <message>
        <source>Words</source>
        <translation>Wörter</translation>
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
        <source>Idea</source>
        <translation>Idee</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Schauplatz</translation>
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
        <source>The work&apos;s entries of the chosen tab; Enter edits, Insert adds, Delete removes, Ctrl+Up and Ctrl+Down move a chapter, the menu key opens the commands</source>
        <translation>Die Einträge des Werks im gewählten Reiter; Eingabe bearbeitet, Einfg fügt hinzu, Entf entfernt, Strg+Auf und Strg+Ab verschieben ein Kapitel, die Menütaste öffnet die Befehle</translation>
    </message>
    <message>
        <source>Add new</source>
        <translation>Neu hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>This chapter has no document to count.</source>
        <translation>Dieses Kapitel hat kein Dokument zum Zählen.</translation>
    </message>
</context>
<context>
    <name>qn::MainTree</name>
    <message>
        <source>Work outline</source>
        <translation>Gliederung des Werks</translation>
    </message>
    <message>
        <source>The work, its chapters and their scenes; Ctrl+Up and Ctrl+Down move the chosen one, the menu key opens the commands</source>
        <translation>Das Werk, seine Kapitel und deren Szenen; Strg+Auf und Strg+Ab verschieben das gewählte Element, die Menütaste öffnet die Befehle</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
</context>
<context>
    <name>qn::MainWindow</name>
    <message>
        <source>[ chapter %1 : %2 ]</source>
        <translation>[Kapitel %1: %2]</translation>
    </message>
    <message>
        <source>[ character %1 : %2 ]</source>
        <translation>[Figur %1: %2]</translation>
    </message>
    <message>
        <source>[ idea %1 : %2 ]</source>
        <translation>[Idee %1: %2]</translation>
    </message>
    <message>
        <source>[ location %1 : %2 ]</source>
        <translation>[Schauplatz %1: %2]</translation>
    </message>
    <message>
        <source>Really remove character %1 &quot;%2&quot;?</source>
        <translation>Figur %1 „%2“ wirklich entfernen?</translation>
    </message>
    <message>
        <source>Really remove idea %1 &quot;%2&quot;?</source>
        <translation>Idee %1 „%2“ wirklich entfernen?</translation>
    </message>
    <message>
        <source>Really remove location %1 &quot;%2&quot;?</source>
        <translation>Schauplatz %1 „%2“ wirklich entfernen?</translation>
    </message>
    <message>
        <source>A chapter can hold at most 255 scenes.</source>
        <translation>Ein Kapitel kann höchstens 255 Szenen enthalten.</translation>
    </message>
    <message>
        <source>Chapters: %1  Characters: %2  Ideas: %3  Locations: %4</source>
        <translation>Kapitel: %1  Figuren: %2  Ideen: %3  Schauplätze: %4</translation>
    </message>
    <message>
        <source>Write chapter</source>
        <translation>Kapitel schreiben</translation>
    </message>
    <message>
        <source>Manage chapters</source>
        <translation>Kapitel verwalten</translation>
    </message>
    <message>
        <source>Action center</source>
        <translation>Aktionszentrale</translation>
    </message>
    <message>
        <source>Add new</source>
        <translation>Neu hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>The name and description of the chosen chapter, character, idea or location</source>
        <translation>Name und Beschreibung des gewählten Kapitels, der Figur, der Idee oder des Schauplatzes</translation>
    </message>
    <message>
        <source>Error: unable to load configuration from &quot;qnest.cfg&quot; file!</source>
        <translation>Fehler: Die Konfiguration aus der Datei „qnest.cfg“ kann nicht geladen werden!</translation>
    </message>
    <message>
        <source>Work  not saved. Save?</source>
        <translation>Werk nicht gespeichert. Speichern?</translation>
    </message>
    <message>
        <source>Actual chapter:  [%1] %2</source>
        <translation>Aktuelles Kapitel:  [%1] %2</translation>
    </message>
    <message>
        <source>Actual chapter: none selected</source>
        <translation>Aktuelles Kapitel: keines gewählt</translation>
    </message>
    <message>
        <source>Words: counting… (snapshot %1)</source>
        <translation>Wörter: wird gezählt… (Fassung %1)</translation>
    </message>
    <message>
        <source>Words: unknown (snapshot %1): %2</source>
        <translation>Wörter: unbekannt (Fassung %1): %2</translation>
    </message>
    <message>
        <source>Words: %1 (snapshot %2)</source>
        <translation>Wörter: %1 (Fassung %2)</translation>
    </message>
    <message>
        <source>Words: counting…</source>
        <translation>Wörter: wird gezählt…</translation>
    </message>
    <message>
        <source>Words: %1</source>
        <translation>Wörter: %1</translation>
    </message>
    <message>
        <source>, %1 chapter not counted</source>
        <translation>, %1 Kapitel nicht gezählt</translation>
    </message>
    <message>
        <source>, %1 chapters not counted</source>
        <translation>, %1 Kapitel nicht gezählt</translation>
    </message>
    <message>
        <source>
A chapter whose document cannot be read has a &quot;?&quot; in the Words column; its tool tip says why.</source>
        <translation>
Ein Kapitel, dessen Dokument nicht gelesen werden kann, hat ein „?“ in der Spalte Wörter; sein Tooltip nennt den Grund.</translation>
    </message>
    <message>
        <source>Add new: give the work its names in Work → Properties first</source>
        <translation>Neu hinzufügen: Geben Sie dem Werk zuerst seine Namen unter Werk → Eigenschaften</translation>
    </message>
    <message>
        <source>No chapter is chosen: choose the chapter to write in the list or the tree.</source>
        <translation>Kein Kapitel gewählt: Wählen Sie das zu schreibende Kapitel in der Liste oder im Baum.</translation>
    </message>
    <message>
        <source>Writing chapter %1 “%2” in %3; Quillnest waits until it is closed.</source>
        <translation>Kapitel %1 „%2“ wird in %3 geschrieben; Quillnest wartet, bis es geschlossen wird.</translation>
    </message>
    <message>
        <source>&amp;Work</source>
        <translation>&amp;Werk</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>New with Wizard</source>
        <translation>Neu mit Assistent</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Print setup</source>
        <translation>Druckeinrichtung</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Automatic backups…</source>
        <translation>Automatische Sicherungen…</translation>
    </message>
    <message>
        <source>Goals…</source>
        <translation>Ziele…</translation>
    </message>
    <message>
        <source>Search…</source>
        <translation>Suchen…</translation>
    </message>
    <message>
        <source>Compile manuscript…</source>
        <translation>Manuskript zusammenstellen…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Editor</source>
        <translation>&amp;Editor</translation>
    </message>
    <message>
        <source>Graphics manager</source>
        <translation>Bildverwaltung</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Aktionen</translation>
    </message>
    <message>
        <source>Export to TXT</source>
        <translation>Als TXT exportieren</translation>
    </message>
    <message>
        <source>Print library</source>
        <translation>Bibliothek drucken</translation>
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
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Web page</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>Online manual</source>
        <translation>Online-Handbuch</translation>
    </message>
    <message>
        <source>About QN</source>
        <translation>Über QN</translation>
    </message>
    <message>
        <source>The work was not saved. %1</source>
        <translation>Das Werk wurde nicht gespeichert. %1</translation>
    </message>
    <message>
        <source>Work successfully saved.</source>
        <translation>Werk erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>Save work to file</source>
        <translation>Werk in Datei speichern</translation>
    </message>
    <message>
        <source>Quillnest (*.qnd);;All files (*)</source>
        <translation>Quillnest (*.qnd);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Work was saved with new name, but data folder remains &quot;%1&quot; !</source>
        <translation>Das Werk wurde unter neuem Namen gespeichert, der Datenordner bleibt aber „%1“!</translation>
    </message>
    <message>
        <source>Start new work?</source>
        <translation>Neues Werk beginnen?</translation>
    </message>
    <message>
        <source>Open work from file</source>
        <translation>Werk aus Datei öffnen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Quillnest work file of a version this program reads.</source>
        <translation>„%1“ ist keine Quillnest-Werkdatei in einer Version, die dieses Programm lesen kann.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; no longer exists. It was removed from the recent works.</source>
        <translation>„%1“ existiert nicht mehr. Es wurde aus den zuletzt geöffneten Werken entfernt.</translation>
    </message>
    <message>
        <source>The recent works were not updated: %1</source>
        <translation>Die zuletzt geöffneten Werke wurden nicht aktualisiert: %1</translation>
    </message>
    <message>
        <source>Timeline…</source>
        <translation>Zeitleiste…</translation>
    </message>
    <message>
        <source>Open the sample work</source>
        <translation>Beispielwerk öffnen</translation>
    </message>
    <message>
        <source>The sample work was copied to %1: it is yours to change.</source>
        <translation>Das Beispielwerk wurde nach %1 kopiert: Sie können es nach Belieben ändern.</translation>
    </message>
    <message>
        <source>This is your copy of the sample work, %1.</source>
        <translation>Dies ist Ihre Kopie des Beispielwerks, %1.</translation>
    </message>
    <message>
        <source>Import manuscript…</source>
        <translation>Manuskript importieren…</translation>
    </message>
    <message>
        <source>Appearances…</source>
        <translation>Auftritte…</translation>
    </message>
</context>
<context>
    <name>qn::PictureChooser</name>
    <message>
        <source>Open graph manager</source>
        <translation>Bildverwaltung öffnen</translation>
    </message>
    <message>
        <source>Clear image</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is no longer among the work&apos;s pictures.</source>
        <translation>Das Bild „%1“ gehört nicht mehr zu den Bildern des Werks.</translation>
    </message>
</context>
<context>
    <name>qn::PreferencesWindow</name>
    <message>
        <source>Executable files [*.exe] (*.exe);;All files [*.*] (*)</source>
        <translation>Ausführbare Dateien [*.exe] (*.exe);;Alle Dateien [*.*] (*)</translation>
    </message>
    <message>
        <source>Executable files (*);;All files (*)</source>
        <translation>Ausführbare Dateien (*);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Application preferences</source>
        <translation>Programmeinstellungen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation>&amp;Allgemein</translation>
    </message>
    <message>
        <source>Enable &amp;project management for new work</source>
        <translation>&amp;Projektverwaltung für neue Werke aktivieren</translation>
    </message>
    <message>
        <source>Plain text [*.txt]</source>
        <translation>Reiner Text [*.txt]</translation>
    </message>
    <message>
        <source>Rich text format [*.rtf]</source>
        <translation>Rich Text Format [*.rtf]</translation>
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
        <translation>&amp;Nachfragen, wenn die Datei nicht gespeichert ist</translation>
    </message>
    <message>
        <source>Show &amp;labels in main treeview</source>
        <translation>&amp;Beschriftungen in der Baumansicht zeigen</translation>
    </message>
    <message>
        <source>Dafault work file &amp;format</source>
        <translation>Standardformat der &amp;Werkdatei</translation>
    </message>
    <message>
        <source>Work folder p&amp;refix</source>
        <translation>Präfix der Werk&amp;ordner</translation>
    </message>
    <message>
        <source>&amp;TXT editor</source>
        <translation>&amp;TXT-Editor</translation>
    </message>
    <message>
        <source>&amp;RTF editor</source>
        <translation>&amp;RTF-Editor</translation>
    </message>
    <message>
        <source>D&amp;OCX editor</source>
        <translation>D&amp;OCX-Editor</translation>
    </message>
    <message>
        <source>OD&amp;T editor</source>
        <translation>OD&amp;T-Editor</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Detect</source>
        <translation>Erkennen</translation>
    </message>
    <message>
        <source>Te&amp;xt processor</source>
        <translation>Te&amp;xtverarbeitung</translation>
    </message>
    <message>
        <source>&amp;Keep a backup of the work after each save</source>
        <translation>Nach jedem Speichern eine Sicherung des Werks &amp;behalten</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>&amp;Number kept of each work</source>
        <translation>Aufbewahrte Sicherungen &amp;je Werk</translation>
    </message>
    <message>
        <source>Si&amp;ze budget of each work</source>
        <translation>Speicher&amp;platz je Werk</translation>
    </message>
    <message>
        <source>Automatic &amp;backups</source>
        <translation>Automatische Si&amp;cherungen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>%1

The automatic backups are shown with their defaults; Save writes them.</source>
        <translation>%1

Die automatischen Sicherungen werden mit ihren Standardwerten gezeigt; Speichern schreibt sie.</translation>
    </message>
    <message>
        <source>Taken after a save at most every ten minutes, into %1. The oldest go first when a work&apos;s backups together would take more than its budget; a work larger than the budget is not copied, and the status bar says so once. Work → Automatic backups… lists them and restores one.</source>
        <translation>Angelegt nach einem Speichern, höchstens alle zehn Minuten, in %1. Die ältesten werden zuerst gelöscht, wenn die Sicherungen eines Werks zusammen mehr als seinen Speicherplatz belegen würden; ein Werk, das größer als sein Speicherplatz ist, wird nicht kopiert, und die Statusleiste meldet das einmal. Werk → Automatische Sicherungen… listet sie auf und stellt eine wieder her.</translation>
    </message>
    <message>
        <source>Choose you editor</source>
        <translation>Wählen Sie Ihren Editor</translation>
    </message>
</context>
<context>
    <name>qn::ProgressRunner</name>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
</context>
<context>
    <name>qn::SceneEditor</name>
    <message>
        <source>A date, or a day number for a story without a calendar, with a time of day if you like. Empty: not set.</source>
        <translation>Ein Datum oder, für eine Geschichte ohne Kalender, eine Tagesnummer, auf Wunsch mit Uhrzeit. Leer: nicht festgelegt.</translation>
    </message>
    <message>
        <source>How long the scene lasts: 90m, 2h, 1d 2h or PT2H30M. Empty: not known.</source>
        <translation>Wie lange die Szene dauert: 90m, 2h, 1d 2h oder PT2H30M. Leer: unbekannt.</translation>
    </message>
    <message>
        <source>Scene editor</source>
        <translation>Szeneneditor</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Szene</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>Haupthandlung</translation>
    </message>
    <message>
        <source>Subplot</source>
        <translation>Nebenhandlung</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Schwerpunkt</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Handlung</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Fun</source>
        <translation>Humor</translation>
    </message>
    <message>
        <source>Storyteling</source>
        <translation>Erzählung</translation>
    </message>
    <message>
        <source>POV character</source>
        <translation>Perspektivfigur</translation>
    </message>
    <message>
        <source>Importance</source>
        <translation>Bedeutung</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Schauplatz</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>Story time</source>
        <translation>Erzählte Zeit</translation>
    </message>
    <message>
        <source>S&amp;tarts</source>
        <translation>&amp;Beginnt</translation>
    </message>
    <message>
        <source>2024-03-01 14:00, or day 3</source>
        <translation>2024-03-01 14:00 oder Tag 3</translation>
    </message>
    <message>
        <source>&amp;Lasts</source>
        <translation>&amp;Dauert</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine Angabe</translation>
    </message>
    <message>
        <source>Please, enter any name for this scene!</source>
        <translation>Bitte geben Sie einen Namen für diese Szene ein!</translation>
    </message>
    <message>
        <source>A scene&apos;s duration needs its story start: enter when the scene starts, or empty the duration.</source>
        <translation>Die Dauer einer Szene braucht ihren Beginn in der Geschichte: Geben Sie an, wann die Szene beginnt, oder leeren Sie die Dauer.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a story start: enter a date such as 2024-03-01 or 2024-03-01 14:00, or a day such as day 3 or day 3 14:00.</source>
        <translation>„%1“ ist keine gültige Zeitangabe: Geben Sie ein Datum wie 2024-03-01 oder 2024-03-01 14:00 ein oder einen Tag wie Tag 3 oder Tag 3 14:00.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a duration: enter one such as 90m, 2h, 1d 2h or PT2H30M.</source>
        <translation>„%1“ ist keine Dauer: Geben Sie eine wie 90m, 2h, 1d 2h oder PT2H30M ein.</translation>
    </message>
    <message>
        <source>Story times cannot be changed now.</source>
        <translation>Die erzählten Zeiten können jetzt nicht geändert werden.</translation>
    </message>
    <message>
        <source>%1&apos;s birth date is not set.</source>
        <translation>Das Geburtsdatum von %1 ist nicht festgelegt.</translation>
    </message>
    <message>
        <source>%1 is %2 year old.</source>
        <translation>%1 ist %2 Jahr alt.</translation>
    </message>
    <message>
        <source>%1 is %2 years old.</source>
        <translation>%1 ist %2 Jahre alt.</translation>
    </message>
    <message>
        <source>%1 is not born yet.</source>
        <translation>%1 ist noch nicht geboren.</translation>
    </message>
</context>
<context>
    <name>qn::SearchWindow</name>
    <message>
        <source>The work changed since this search. Search again to refresh.</source>
        <translation>Das Werk hat sich seit dieser Suche geändert. Suchen Sie erneut, um zu aktualisieren.</translation>
    </message>
    <message>
        <source>%1 hit</source>
        <translation>%1 Treffer</translation>
    </message>
    <message>
        <source>%1 hits</source>
        <translation>%1 Treffer</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Short description</source>
        <translation>Kurzbeschreibung</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Spitzname</translation>
    </message>
    <message>
        <source>Profession</source>
        <translation>Beruf</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>name</source>
        <comment>a scene&apos;s field</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>description, line %1</source>
        <comment>a scene&apos;s field</comment>
        <translation>Beschreibung, Zeile %1</translation>
    </message>
    <message>
        <source>description</source>
        <comment>a scene&apos;s field</comment>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Snapshot %1, paragraph %2</source>
        <translation>Fassung %1, Absatz %2</translation>
    </message>
    <message>
        <source>, line %1</source>
        <translation>, Zeile %1</translation>
    </message>
    <message>
        <source>Scene %1, %2</source>
        <translation>Szene %1, %2</translation>
    </message>
    <message>
        <source>Chapter with ID %1</source>
        <translation>Kapitel mit der ID %1</translation>
    </message>
    <message>
        <source>Chapter %1: %2</source>
        <translation>Kapitel %1: %2</translation>
    </message>
    <message>
        <source>Work: %1</source>
        <translation>Werk: %1</translation>
    </message>
    <message>
        <source>Character %1: %2</source>
        <translation>Figur %1: %2</translation>
    </message>
    <message>
        <source>Idea %1: %2</source>
        <translation>Idee %1: %2</translation>
    </message>
    <message>
        <source>Location %1: %2</source>
        <translation>Schauplatz %1: %2</translation>
    </message>
    <message>
        <source>Picture: %1</source>
        <translation>Bild: %1</translation>
    </message>
    <message>
        <source>No hits</source>
        <translation>Keine Treffer</translation>
    </message>
    <message>
        <source>%1 in %2 and %3</source>
        <translation>%1 in %2 und %3</translation>
    </message>
    <message>
        <source>%1 chapter</source>
        <translation>%1 Kapitel</translation>
    </message>
    <message>
        <source>%1 chapters</source>
        <translation>%1 Kapiteln</translation>
    </message>
    <message>
        <source>%1 entry</source>
        <translation>%1 Eintrag</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1 Einträgen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Fin&amp;d:</source>
        <translation>Such&amp;begriff:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Groß-/&amp;Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>W&amp;hole words</source>
        <translation>&amp;Ganze Wörter</translation>
    </message>
    <message>
        <source>Ignore &amp;accents</source>
        <translation>&amp;Akzente ignorieren</translation>
    </message>
    <message>
        <source>All s&amp;napshots</source>
        <translation>Alle &amp;Fassungen</translation>
    </message>
    <message>
        <source>&amp;Results:</source>
        <translation>&amp;Ergebnisse:</translation>
    </message>
    <message>
        <source>Where</source>
        <translation>Fundstelle</translation>
    </message>
    <message>
        <source>Context</source>
        <translation>Kontext</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Every place the text was found, under the entry or chapter it is in; Enter opens a hit where it is edited</source>
        <translation>Jede Stelle, an der der Text gefunden wurde, unter dem Eintrag oder Kapitel, in dem sie steht; Eingabe öffnet einen Treffer dort, wo er bearbeitet wird</translation>
    </message>
    <message>
        <source>&amp;Write chapter</source>
        <translation>Kapitel sc&amp;hreiben</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Type the words to search for.</source>
        <translation>Geben Sie die zu suchenden Wörter ein.</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Suche läuft…</translation>
    </message>
    <message>
        <source>Searching the work</source>
        <translation>Das Werk wird durchsucht</translation>
    </message>
    <message>
        <source>The search was cancelled.</source>
        <translation>Die Suche wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The search did not run.</source>
        <translation>Die Suche wurde nicht ausgeführt.</translation>
    </message>
    <message>
        <source> (the first %1 listed)</source>
        <translation> (die ersten %1 aufgeführt)</translation>
    </message>
    <message>
        <source>; %1 could not be read</source>
        <translation>; %1 konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 document</source>
        <translation>%1 Dokument</translation>
    </message>
    <message>
        <source>%1 documents</source>
        <translation>%1 Dokumente</translation>
    </message>
    <message>
        <source>Not searched: could not be read</source>
        <translation>Nicht durchsucht: konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>, snapshot %1</source>
        <translation>, Fassung %1</translation>
    </message>
    <message>
        <source>%1 more hit not listed</source>
        <translation>%1 weiterer Treffer nicht aufgeführt</translation>
    </message>
    <message>
        <source>%1 more hits not listed</source>
        <translation>%1 weitere Treffer nicht aufgeführt</translation>
    </message>
    <message>
        <source>Chapter %1 “%2” is actual now; the hit is in snapshot %4, paragraph %3.</source>
        <translation>Kapitel %1 „%2“ ist jetzt das aktuelle; der Treffer steht in Fassung %4, Absatz %3.</translation>
    </message>
    <message>
        <source> Write chapter opens the latest snapshot, %1.</source>
        <translation> Kapitel schreiben öffnet die neueste Fassung, %1.</translation>
    </message>
</context>
<context>
    <name>qn::TimelineView</name>
    <message>
        <source>No scene has a story time yet. Set a scene&apos;s story start in the Scene editor.</source>
        <translation>Noch hat keine Szene eine erzählte Zeit. Legen Sie den Beginn einer Szene im Szeneneditor fest.</translation>
    </message>
    <message>
        <source>Dates</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Day numbers</source>
        <translation>Tagesnummern</translation>
    </message>
    <message>
        <source>Day %1</source>
        <translation>Tag %1</translation>
    </message>
    <message>
        <source>Point of view</source>
        <translation>Perspektive</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Schauplatz</translation>
    </message>
    <message>
        <source>The axis leaves out the time from %1 to %2</source>
        <translation>Die Achse lässt die Zeit von %1 bis %2 aus</translation>
    </message>
</context>
<context>
    <name>qn::TimelineWindow</name>
    <message>
        <source>No character</source>
        <translation>Keine Figur</translation>
    </message>
    <message>
        <source>Character %1</source>
        <translation>Figur %1</translation>
    </message>
    <message>
        <source>No location</source>
        <translation>Kein Schauplatz</translation>
    </message>
    <message>
        <source>Location %1</source>
        <translation>Schauplatz %1</translation>
    </message>
    <message>
        <source>%1 ← flashback</source>
        <translation>%1 ← Rückblende</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesefolge</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Szene</translation>
    </message>
    <message>
        <source>Starts</source>
        <translation>Beginnt</translation>
    </message>
    <message>
        <source>In story</source>
        <translation>In der Handlung</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Zeitleiste</translation>
    </message>
    <message>
        <source>&amp;Lanes:</source>
        <translation>&amp;Bahnen:</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Figuren</translation>
    </message>
    <message>
        <source>Locations</source>
        <translation>Schauplätze</translation>
    </message>
    <message>
        <source>&amp;Reading order:</source>
        <translation>&amp;Lesereihenfolge:</translation>
    </message>
    <message>
        <source>&amp;Conflicts and flashbacks:</source>
        <translation>&amp;Konflikte und Rückblenden:</translation>
    </message>
    <message>
        <source>Scenes &amp;without a story time:</source>
        <translation>Szenen &amp;ohne erzählte Zeit:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Flashback: %1 is read after %2 but happens before it</source>
        <translation>Rückblende: %1 wird nach %2 gelesen, geschieht aber davor</translation>
    </message>
    <message>
        <source>A story time is kept for scene %1 “%2”, which is no longer there</source>
        <translation>Für Szene %1 „%2“ ist eine erzählte Zeit gespeichert, doch die Szene gibt es nicht mehr</translation>
    </message>
    <message>
        <source>… and %1 more</source>
        <translation>… und %1 weitere</translation>
    </message>
    <message>
        <source>%1, %2, %3, %4</source>
        <translation>%1, %2, %3, %4</translation>
    </message>
    <message>
        <source>%1 scene on the timeline</source>
        <translation>%1 Szene auf der Zeitleiste</translation>
    </message>
    <message>
        <source>%1 scenes on the timeline</source>
        <translation>%1 Szenen auf der Zeitleiste</translation>
    </message>
    <message>
        <source>%1 without a story time</source>
        <translation>%1 ohne erzählte Zeit</translation>
    </message>
    <message>
        <source>%1 conflict</source>
        <translation>%1 Konflikt</translation>
    </message>
    <message>
        <source>%1 conflicts</source>
        <translation>%1 Konflikte</translation>
    </message>
    <message>
        <source>%1 flashback</source>
        <translation>%1 Rückblende</translation>
    </message>
    <message>
        <source>%1 flashbacks</source>
        <translation>%1 Rückblenden</translation>
    </message>
    <message>
        <source>%1 is in two places at once: %2 at %3 and %4 at %5</source>
        <translation>%1 ist an zwei Orten zugleich: %2 in %3 und %4 in %5</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Chapter %1</source>
        <translation>Kapitel %1</translation>
    </message>
    <message>
        <source>Scene %1: %2</source>
        <translation>Szene %1: %2</translation>
    </message>
    <message>
        <source>Starts: %1</source>
        <translation>Beginnt: %1</translation>
    </message>
    <message>
        <source>Lasts: %1</source>
        <translation>Dauert: %1</translation>
    </message>
    <message>
        <source>not set</source>
        <translation>nicht gesetzt</translation>
    </message>
    <message>
        <source>%1, %2 year old</source>
        <translation>%1, %2 Jahr alt</translation>
    </message>
    <message>
        <source>%1, %2 years old</source>
        <translation>%1, %2 Jahre alt</translation>
    </message>
    <message>
        <source>%1, not born yet</source>
        <translation>%1, noch nicht geboren</translation>
    </message>
    <message>
        <source>Point of view: %1</source>
        <translation>Perspektive: %1</translation>
    </message>
    <message>
        <source>Location: %1</source>
        <translation>Schauplatz: %1</translation>
    </message>
    <message>
        <source>In two places at once: see the conflicts below</source>
        <translation>An zwei Orten zugleich: siehe die Konflikte unten</translation>
    </message>
    <message>
        <source>Flashback: read after %1</source>
        <translation>Rückblende: gelesen nach %1</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom out (Ctrl+Minus)</source>
        <translation>Verkleinern (Strg+Minus)</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom in (Ctrl+Plus)</source>
        <translation>Vergrößern (Strg+Plus)</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Fit the whole timeline into the view (Ctrl+0)</source>
        <translation>Die ganze Zeitleiste in die Ansicht einpassen (Strg+0)</translation>
    </message>
    <message>
        <source>The story times cannot be shown until the story time file is mended: see the message above.</source>
        <translation>Die Zeiten der Geschichte können erst angezeigt werden, wenn die Datei der Zeiten repariert ist: siehe die Meldung oben.</translation>
    </message>
</context>
<context>
    <name>qn::UserFolderWaiting</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Waiting for another backup, restore, completize or snapshot change of these works to end…</source>
        <translation>Es wird gewartet, bis eine andere Sicherung, Wiederherstellung, Vervollständigung oder Fassungsänderung dieser Werke endet…</translation>
    </message>
</context>
<context>
    <name>qn::Wizard</name>
    <message>
        <source>As a first, enter some basic information.</source>
        <translation>Geben Sie zuerst einige grundlegende Angaben ein.</translation>
    </message>
    <message>
        <source>Now, it is time to decide your direction...</source>
        <translation>Nun ist es Zeit, Ihre Richtung zu wählen...</translation>
    </message>
    <message>
        <source>And last choice - how do we start your work?</source>
        <translation>Und die letzte Wahl – wie beginnen wir Ihr Werk?</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>&amp;Author&apos;s name</source>
        <translation>Name des &amp;Autors</translation>
    </message>
    <message>
        <source>&amp;Work name</source>
        <translation>&amp;Werkname</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Beschreibung</translation>
    </message>
    <message>
        <source>Work &amp;form</source>
        <translation>&amp;Form des Werks</translation>
    </message>
    <message>
        <source>&amp;Genre</source>
        <translation>&amp;Genre</translation>
    </message>
    <message>
        <source>&amp;Subgenre</source>
        <translation>&amp;Subgenre</translation>
    </message>
    <message>
        <source>Create first cha&amp;pter</source>
        <translation>Erstes &amp;Kapitel anlegen</translation>
    </message>
    <message>
        <source>Create first sc&amp;ene</source>
        <translation>Erste S&amp;zene anlegen</translation>
    </message>
    <message>
        <source>Create first c&amp;haracter</source>
        <translation>Erste Fig&amp;ur anlegen</translation>
    </message>
    <message>
        <source>Default character is &amp;female</source>
        <translation>Standardfigur ist w&amp;eiblich</translation>
    </message>
    <message>
        <source>Enable work &amp;management</source>
        <translation>Werk&amp;verwaltung aktivieren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Step %1/3</source>
        <translation>Schritt %1/3</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertigstellen</translation>
    </message>
    <message>
        <source>The new work could not be written, so the open work stays open. %1</source>
        <translation>Das neue Werk konnte nicht geschrieben werden, daher bleibt das geöffnete Werk offen. %1</translation>
    </message>
    <message>
        <source>&amp;Import a manuscript…</source>
        <translation>Manuskript &amp;importieren…</translation>
    </message>
    <message>
        <source>Makes the new work from chapters cut out of your own documents</source>
        <translation>Erstellt das neue Werk aus Kapiteln, die aus Ihren eigenen Dokumenten ausgeschnitten werden</translation>
    </message>
</context>
<context>
    <name>qn::WordCounts</name>
    <message>
        <source>The words cannot be counted: %1</source>
        <translation>Die Wörter können nicht gezählt werden: %1</translation>
    </message>
</context>
<context>
    <name>qn::WorkForms</name>
    <message>
        <source>Novel</source>
        <translation>Roman</translation>
    </message>
    <message>
        <source>Poem</source>
        <translation>Gedicht</translation>
    </message>
    <message>
        <source>Drama</source>
        <translation>Drama</translation>
    </message>
    <message>
        <source>Short story</source>
        <translation>Kurzgeschichte</translation>
    </message>
    <message>
        <source>Novella</source>
        <translation>Novelle</translation>
    </message>
</context>
<context>
    <name>qn::WorkPropertiesWindow</name>
    <message>
        <source>Work properties</source>
        <translation>Eigenschaften des Werks</translation>
    </message>
    <message>
        <source>Work &amp;name</source>
        <translation>Werk&amp;name</translation>
    </message>
    <message>
        <source>&amp;Author&apos;s name</source>
        <translation>Name des &amp;Autors</translation>
    </message>
    <message>
        <source>Work &amp;form</source>
        <translation>&amp;Form des Werks</translation>
    </message>
    <message>
        <source>&amp;Genre</source>
        <translation>&amp;Genre</translation>
    </message>
    <message>
        <source>S&amp;ubgenre</source>
        <translation>S&amp;ubgenre</translation>
    </message>
    <message>
        <source>S&amp;hort description</source>
        <translation>&amp;Kurzbeschreibung</translation>
    </message>
    <message>
        <source>Work fi&amp;le</source>
        <translation>Werk&amp;datei</translation>
    </message>
    <message>
        <source>Editing management</source>
        <translation>Bearbeitungsverwaltung</translation>
    </message>
    <message>
        <source>&amp;Enable editing management</source>
        <translation>B&amp;earbeitungsverwaltung aktivieren</translation>
    </message>
    <message>
        <source>Plain text file [*.txt]</source>
        <translation>Reine Textdatei [*.txt]</translation>
    </message>
    <message>
        <source>Rich text format [*.rtf]</source>
        <translation>Rich Text Format [*.rtf]</translation>
    </message>
    <message>
        <source>Microsoft word 2007 [*.docx]</source>
        <translation>Microsoft Word 2007 [*.docx]</translation>
    </message>
    <message>
        <source>Open document text [*.odt]</source>
        <translation>OpenDocument-Text [*.odt]</translation>
    </message>
    <message>
        <source>F&amp;older name</source>
        <translation>&amp;Ordnername</translation>
    </message>
    <message>
        <source>File fo&amp;rmat</source>
        <translation>Da&amp;teiformat</translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation>&amp;Beschreibung</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
</context>
</TS>
