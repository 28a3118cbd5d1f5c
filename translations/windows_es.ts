<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>qn::AboutWindow</name>
    <message>
        <source>About application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made by the Quillnest developers, 2026</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read me</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::ChapterEditor</name>
    <message>
        <source>Main plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subplot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapter editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapter name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete all scenes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The chapter&apos;s scenes in their order; the buttons above and the menu key act on the chosen scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, enter any name for this chapter!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::CharacterEditor</name>
    <message>
        <source>The character&apos;s birth date, so that the Scene editor and the Timeline can show their age. Empty: not known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the changes to this character?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character &amp;name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nic&amp;kname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Profession</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protagonist [main character]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antagonist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stock [archetypal]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Foil character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deuteragonist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tritagonist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Narrator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Born</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Short description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, enter any for this character!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a birth date: enter a date such as 1990-02-28.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The character being edited is no longer in the list.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::DailyTotalsChart</name>
    <message>
        <source>No counts recorded yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work total per day for the last 30 days: none. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work total per day for the last 30 days: none on these days.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work total per day for the last 30 days: %1 of %2 days counted, %3 words on %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work total per day for the last 30 days: %1 of %2 days counted, %3 words on %4 to %5 words on %6.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Work goal: %1 words.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goal %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::Genres</name>
    <message>
        <source>Adventure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erotic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fantasy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horror</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Love and Romance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mainstream fiction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mystery and Crime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Science fiction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Western</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Young adult novel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Men`s erotica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Women`s erotica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sword and sorcery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magic users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Psychological</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slasher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paranormal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contemporary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suspence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contemporary fiction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historical fiction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Romnatic fiction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cozy mystery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Police procedural</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historical mystery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hard-boiled mystery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space opera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyberpunk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Historical YA novel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contemporary YA novel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Genre YA novel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::GoalsProgress</name>
    <message>
        <source>Goals: the goals file is damaged (Work → Goals…)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goals: the goals file cannot be read or written</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::GoalsWindow</name>
    <message>
        <source>none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Work goal (words):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Daily goal (words):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words in the work:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written today:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;tart over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the work first to set goals.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>counting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counts are recorded once the work is saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history of counts is in the damaged goals file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The goals file is damaged. Replace it with new goals? The damaged file is kept as goals.txt.damaged.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::IdeasEditor</name>
    <message>
        <source>Save the changes to this idea?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ideas editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Idea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, enter any name for this idea!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The idea being edited is no longer in the list.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::LocationEditor</name>
    <message>
        <source>Save the changes to this location?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, enter any name for this location!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location being edited is no longer in the list.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::MainGrid</name>
    <message>
        <source>Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scenes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idea</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ideas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The work&apos;s entries of the chosen tab; Enter edits, Insert adds, Delete removes, Ctrl+Up and Ctrl+Down move a chapter, the menu key opens the commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This chapter has no document to count.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::MainTree</name>
    <message>
        <source>Work outline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The work, its chapters and their scenes; Ctrl+Up and Ctrl+Down move the chosen one, the menu key opens the commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::MainWindow</name>
    <message>
        <source>[ chapter %1 : %2 ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[ character %1 : %2 ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[ idea %1 : %2 ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[ location %1 : %2 ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Really remove character %1 &quot;%2&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Really remove idea %1 &quot;%2&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Really remove location %1 &quot;%2&quot;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A chapter can hold at most 255 scenes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapters: %1  Characters: %2  Ideas: %3  Locations: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write chapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage chapters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name and description of the chosen chapter, character, idea or location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: unable to load configuration from &quot;qnest.cfg&quot; file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work  not saved. Save?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual chapter:  [%1] %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actual chapter: none selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words: counting… (snapshot %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words: unknown (snapshot %1): %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words: %1 (snapshot %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words: counting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 chapter not counted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 chapters not counted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
A chapter whose document cannot be read has a &quot;?&quot; in the Words column; its tool tip says why.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add new: give the work its names in Work → Properties first</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No chapter is chosen: choose the chapter to write in the list or the tree.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing chapter %1 “%2” in %3; Quillnest waits until it is closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New with Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic backups…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Goals…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compile manuscript…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphics manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to TXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print library</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BackUp work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Completize work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About QN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The work was not saved. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work successfully saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save work to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillnest (*.qnd);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work was saved with new name, but data folder remains &quot;%1&quot; !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start new work?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open work from file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a Quillnest work file of a version this program reads.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; no longer exists. It was removed from the recent works.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recent works were not updated: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::PictureChooser</name>
    <message>
        <source>Open graph manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; is no longer among the work&apos;s pictures.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::PreferencesWindow</name>
    <message>
        <source>Executable files [*.exe] (*.exe);;All files [*.*] (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executable files (*);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable &amp;project management for new work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain text [*.txt]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rich text format [*.rtf]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microsoft word 2007 [*.docx]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open document [*.odt]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ask, when file is not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;labels in main treeview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dafault work file &amp;format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work folder p&amp;refix</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;TXT editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;RTF editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D&amp;OCX editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OD&amp;T editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Te&amp;xt processor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep a backup of the work after each save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Number kept of each work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si&amp;ze budget of each work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic &amp;backups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

The automatic backups are shown with their defaults; Save writes them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taken after a save at most every ten minutes, into %1. The oldest go first when a work&apos;s backups together would take more than its budget; a work larger than the budget is not copied, and the status bar says so once. Work → Automatic backups… lists them and restores one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose you editor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::ProgressRunner</name>
    <message>
        <source>Cancelling…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::SceneEditor</name>
    <message>
        <source>A date, or a day number for a story without a calendar, with a time of day if you like. Empty: not set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How long the scene lasts: 90m, 2h, 1d 2h or PT2H30M. Empty: not known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subplot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storyteling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>POV character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Story time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;tarts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2024-03-01 14:00, or day 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lasts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, enter any name for this scene!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A scene&apos;s duration needs its story start: enter when the scene starts, or empty the duration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a story start: enter a date such as 2024-03-01 or 2024-03-01 14:00, or a day such as day 3 or day 3 14:00.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a duration: enter one such as 90m, 2h, 1d 2h or PT2H30M.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Story times cannot be changed now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1&apos;s birth date is not set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2 year old.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is %2 years old.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not born yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::SearchWindow</name>
    <message>
        <source>The work changed since this search. Search again to refresh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 hits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Author</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profession</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name</source>
        <comment>a scene&apos;s field</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>description, line %1</source>
        <comment>a scene&apos;s field</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>description</source>
        <comment>a scene&apos;s field</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot %1, paragraph %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, line %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapter with ID %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapter %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idea %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in %2 and %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 chapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 chapters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fin&amp;d:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>W&amp;hole words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore &amp;accents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All s&amp;napshots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Results:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Context</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every place the text was found, under the entry or chapter it is in; Enter opens a hit where it is edited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Write chapter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type the words to search for.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching the work</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the chapters&apos; documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search did not run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (the first %1 listed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; %1 could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not searched: could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, snapshot %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 more hit not listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 more hits not listed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chapter %1 “%2” is actual now; the hit is in snapshot %4, paragraph %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Write chapter opens the latest snapshot, %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::UserFolderWaiting</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for another backup, restore, completize or snapshot change of these works to end…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::Wizard</name>
    <message>
        <source>As a first, enter some basic information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now, it is time to decide your direction...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>And last choice - how do we start your work?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Author&apos;s name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Work name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work &amp;form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Genre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Subgenre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create first cha&amp;pter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create first sc&amp;ene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create first c&amp;haracter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default character is &amp;female</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable work &amp;management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step %1/3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new work could not be written, so the open work stays open. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::WordCounts</name>
    <message>
        <source>The words cannot be counted: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::WorkForms</name>
    <message>
        <source>Novel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drama</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short story</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Novella</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qn::WorkPropertiesWindow</name>
    <message>
        <source>Work properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work &amp;name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Author&apos;s name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work &amp;form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Genre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ubgenre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;hort description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work fi&amp;le</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Enable editing management</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plain text file [*.txt]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rich text format [*.rtf]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microsoft word 2007 [*.docx]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open document text [*.odt]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;older name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File fo&amp;rmat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
