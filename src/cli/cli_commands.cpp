/*
 * Runs quillnest-cli's commands. RunCli hands the argument list to RunCommand, which parses it,
 * joins "snapshot" with its second word and answers --version and --help. It then finds the
 * command in kCommands, checks its options and operand count with CheckOptions, and calls its run
 * function. A static_assert checks at compile time that the option table is consistent and that
 * each command's synopsis shows exactly the options it lists. Usage errors exit with kExitUsage;
 * other exceptions exit with the command's trouble status. RunCli then flushes standard output and
 * turns a failed write into a failure unless the command changed files.
 */
#include "cli/cli_commands.h"

#include "cli/support/cli_arguments.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"

#include <cerrno>
#include <cstring>
#include <cstddef>
#include <exception>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>

namespace qn {

namespace {

// The overview of --help: this, the command table's synopses with their summaries, the
// options of kCliOptions with their texts, and kNotes.
constexpr std::string_view kUsage = "Usage: quillnest-cli [--works DIR] [--user DIR] COMMAND ARGUMENTS...\n";

// Written last by WriteOverview, after the option list; each line already ends in its newline, so
// it is printed as it stands.
constexpr std::string_view kNotes =
    "Without --works and --user the folders of the Quillnest configuration are used.\n"
    "Backup, restore, completize and the snapshot commands that change a work run one at\n"
    "a time per user's folder; a second one says that it waits for the first, and waits.\n"
    "Exit status: 0 success, 1 failure (the reason on standard error), 2 wrong usage;\n"
    "diff: 0 the same text, 1 texts that differ, 2 trouble; search: 0 found, 1 nothing\n"
    "found, 2 trouble. A command that has changed files exits 0 even when what it prints\n"
    "cannot be written (a full disk): it warns on standard error, and the change is made.\n";

// A command's operandCount when it takes any number of operands but none.
constexpr std::size_t kOneOrMore = static_cast<std::size_t>(-1);

// One row of the command table: what RunCommand matches and calls, what --help prints, and what
// CheckOptions and TablesAgree hold the command line and the synopsis against.
struct Command {
    // FindCommand matches this exactly against the command after WithSubcommand, so the snapshot
    // commands hold both words, as "snapshot list".
    std::string_view name;
    // Printed after "Usage: quillnest-cli [--works DIR] [--user DIR] " and in the overview.
    // TablesAgree reads every "--name" in it, so each option shown here must also be named in
    // options.
    std::string_view synopsis;
    std::size_t operandCount;  // or kOneOrMore
    std::string_view options;  // the options of kCliOptions it takes besides those of every command, by name: "json no-wait"
    std::string_view summary;  // one line for the overview of --help
    // Printed whole below the synopsis for COMMAND --help; each of its lines ends in its own
    // newline.
    std::string_view help;
    // Called only after CheckOptions has passed; its return value becomes the exit status unless
    // RunCli changes it for a failed standard output.
    int (*run)(const Run&);
    // Returned when the run throws anything but a UsageError, and taken by RunCli when output is
    // lost. diff and search set their own because, by kNotes, their status 1 is a result there,
    // not a failure.
    int troubleStatus = kExitFailure;  // the status of a failure, which says why on standard error
};

// The first word shared by the four snapshot commands: WithSubcommand appends the second word to
// it, and SnapshotGroup lists the commands named with it and a space.
constexpr std::string_view kSnapshotGroup = "snapshot";

// The rows' order is the order of the --help overview and of the snapshot usage lines; TablesAgree
// checks the synopses and option lists against kCliOptions at compile time.
constexpr Command kCommands[] = {
    {"info", "info WORK.qnd [--json]", 1, "json",
     "the work's header, counts and records",
     "Shows the work file's version, header, record counts and records. With --json, one\n"
     "JSON object whose keys are the field names of the work and its records, with the\n"
     "words of each chapter's latest snapshot and their total (null when unknown).\n",
     InfoCommand},
    {"convert", "convert IN.qnd OUT.qnd", 2, "",
     "rewrite a work file of version 1, 2 or 3 as version 3",
     "Reads a work file of version 1, 2 or 3 and writes it as version 3. OUT.qnd is replaced\n"
     "only once the new file is complete.\n",
     ConvertCommand},
    {"export", "export WORK.qnd OUT.txt [--sections LIST]", 2, "sections",
     "export the work's structure as plain text",
     "Exports the work's structure as plain text. LIST is a comma-separated list of\n"
     "main, chapters, characters, ideas and locations (default: all five); the sections\n"
     "are written in that order. OUT.txt \"-\" writes the text to standard output.\n",
     ExportCommand},
    {"print", "print WORK.qnd OUT.pdf [--sections LIST]", 2, "sections",
     "print the work's structure into a PDF file",
     "Prints the work's structure into a PDF file as the program prints it on paper: the\n"
     "main information on one page, then a page for every chapter, character, idea and\n"
     "location. LIST is as for export (default: all five); each section starts on a new\n"
     "page, in the order main, chapters, characters, ideas, locations. OUT.pdf \"-\" writes\n"
     "the PDF to standard output. Needs no display.\n",
     PrintCommand},
    {"backup", "backup WORK.qnd OUT.qnb [--no-wait]", 2, "no-wait",
     "back the work up into one file",
     "Backs up the work file and its data folder into OUT.qnb. The data folder is looked\n"
     "for beside WORK.qnd, or in the works folder given with --works. Works in a folder of\n"
     "its own inside the \"tmp\" folder of the user's folder (--user).\n",
     BackupCommand},
    {"restore", "restore IN.qnb [--yes] [--no-wait]", 1, "yes no-wait",
     "restore a backed-up work into the works folder",
     "Restores the work file and data folder of a backup into the works folder (--works).\n"
     "An existing work of the same name is replaced only with --yes; without it the\n"
     "restore is refused and nothing changes. A restore that was killed half-way is\n"
     "finished or undone by the next backup, restore or completize.\n",
     RestoreCommand},
    {"completize", "completize WORK.qnd DIR [--no-wait]", 2, "no-wait",
     "copy the latest text of every chapter into DIR",
     "Copies the latest text of every chapter into the existing folder DIR as chapter1,\n"
     "chapter2, ... in the order of the chapter list. The data folder is looked for beside\n"
     "WORK.qnd, or in the works folder given with --works. Waits for another backup,\n"
     "restore or completize of the user's folder (--user) to finish.\n",
     CompletizeCommand},
    {"pack", "pack DIR ARCHIVE", 2, "",
     "pack the files of a folder into an archive",
     "Packs the plain files of the folder DIR into ARCHIVE (the format of chapter backups).\n",
     PackCommand},
    {"unpack", "unpack ARCHIVE DIR", 2, "",
     "unpack an archive into an existing folder",
     "Unpacks ARCHIVE into the existing folder DIR, replacing files of the same names.\n",
     UnpackCommand},
    {"words", "words FILE...", kOneOrMore, "",
     "count the words of txt, rtf, docx and odt documents",
     "Counts the words of each document, a txt, rtf, docx or odt file by its extension,\n"
     "and prints the count, a tab and the file name as given, one a line. A word is a run\n"
     "of characters between white space and dashes with at least one letter or digit in\n"
     "it. A file that cannot be counted (missing, damaged, too large) is named on standard\n"
     "error with the reason, and the others are still counted; the exit status is then 1.\n",
     WordsCommand},
    {"snapshot list", "snapshot list WORK.qnd CHAPTER-ID [--json]", 2, "json",
     "list a chapter's snapshots",
     "Lists the snapshots of the chapter with that ID, one a line: number, creation date,\n"
     "last-modified date (both YYYY-MM-DD) and the first line of the description. With\n"
     "--json, an array of objects with number, creationDate, lastModifiedDate (as the\n"
     "snapshot stores them, \"DD MM YYYY\"), description (its lines) and document (the\n"
     "snapshot's file). The chapter folder is looked for in the work's data\n"
     "folder beside WORK.qnd, or in the works folder given with --works. A snapshot whose\n"
     "description file is missing is listed without dates or description (\"-\"), the file\n"
     "is named on standard error, and the exit status is then 1.\n",
     SnapshotListCommand},
    {"snapshot create", "snapshot create WORK.qnd CHAPTER-ID [--description TEXT]... [--no-wait]", 2,
     "description no-wait",
     "add a snapshot of the chapter's latest text",
     "Adds a snapshot to the chapter with that ID: a copy of its latest text, dated today,\n"
     "with one description line for each --description. Prints the new snapshot's number\n"
     "and saves the work file. Refused while another program has the work open.\n",
     SnapshotCreateCommand},
    {"snapshot clone", "snapshot clone WORK.qnd CHAPTER-ID N [--no-wait]", 3, "no-wait",
     "add a copy of snapshot N as the latest",
     "Adds a copy of snapshot N (its text, description and dates) as the chapter's latest\n"
     "snapshot. Prints the new snapshot's number and saves the work file. Refused while\n"
     "another program has the work open.\n",
     SnapshotCloneCommand},
    {"snapshot delete", "snapshot delete WORK.qnd CHAPTER-ID N [--yes] [--no-wait]", 3, "yes no-wait",
     "delete snapshot N",
     "Deletes snapshot N; every later snapshot moves one number down. Only with --yes;\n"
     "without it the deletion is refused and nothing changes. A chapter's only snapshot is\n"
     "never deleted. Saves the work file. Refused while another program has the work open.\n",
     SnapshotDeleteCommand},
    {"diff", "diff OLD NEW | diff WORK.qnd CHAPTER-ID A B [--all] [--stat] [--json]", kOneOrMore, "all stat json",
     "compare two documents, or two snapshots of a chapter",
     "Compares the text of two documents, each a txt, rtf, docx or odt file, or snapshots A\n"
     "and B of the chapter with that ID: paragraphs first, then the words of those that\n"
     "changed. Prints the new text a paragraph a line, deleted words as [-...-] and\n"
     "inserted ones as {+...+}, italic words as *...*, bold as **...**, underlined as _..._,\n"
     "a paragraph moved from elsewhere after \"[moved from paragraph N]\"; paragraphs\n"
     "without a change only with --all. The whole text is compared, punctuation too (a\n"
     "scene break removed, \"?\" made \"!\"); only words are counted. The last line is \"N\n"
     "words inserted, M words deleted\". With --stat only that line; with --json one object\n"
     "with inserted, deleted, unchanged, moved, insertedMarks and deletedMarks (pieces of\n"
     "punctuation alone) and paragraphs (op, old, new from 0, words: op, text, and italic,\n"
     "bold, underline, joined where true). A word made italic, bold or underlined is a word\n"
     "deleted and one inserted. Exit status as diff's: 0 the same text, 1 texts that differ\n"
     "(if only in punctuation), 2 trouble.\n",
     DiffCommand, kExitDiffTrouble},
    {"search", "search WORK.qnd TEXT [--case] [--words] [--ignore-accents] [--all-snapshots] [--json]", 2,
     "case words ignore-accents all-snapshots json",
     "search the chapters' text and every entry of the work",
     "Searches the work for TEXT: its main information (title, author, short description,\n"
     "description), each chapter's name, descriptions, scenes and the text of its latest\n"
     "snapshot (every snapshot with --all-snapshots), in any of the four document formats,\n"
     "the characters, ideas and locations, and the notes of the pictures. Upper and lower\n"
     "case are the same unless --case; --words finds TEXT only as whole words;\n"
     "--ignore-accents finds the letters with other accents or none (\"naive\" finds\n"
     "\"na\xC3\xAFve\"). A phrase is found within a paragraph of a chapter, or a line of a\n"
     "description, whatever its line breaks and emphasis. Prints a hit a line, WHERE, a tab\n"
     "and the words around the hit; WHERE is \"chapter ID snapshot N paragraph P\" for a\n"
     "chapter's text, else the entry and its field: \"chapter ID name\", \"scene ID.N\n"
     "description\", \"character N nickname\", \"idea N name\", \"location N description\",\n"
     "\"work title\", \"picture FILE note\" (N and P count from 1). With --json an array of\n"
     "objects with kind, chapterId, snapshot, paragraph (also the line of a description),\n"
     "index, field, file (a picture's), context and match, as they apply. A document that\n"
     "cannot be read, or a chapter with snapshots whose folder or data folder is missing,\n"
     "is named on standard error and the search goes on. Exit status as grep's: 0 found,\n"
     "1 nothing found, 2 trouble (even when something was found). Waits for a backup,\n"
     "restore, completize or snapshot change of the user's folder (--user) to finish.\n",
     SearchCommand, kExitSearchTrouble},
    {"appearances", "appearances WORK.qnd [--json|--csv]", 1, "json csv",
     "where each character and location is named in the chapters' text",
     "Finds the name of every character and location in the text of each chapter's latest\n"
     "snapshot, in any of the four document formats, and counts them. A name is found as a\n"
     "whole word (\"Mary,\" and \"Mary's\", not \"Maryland\"), also with a possessive \"s\"\n"
     "(\"Marys\"); where names overlap, the first and longest wins (\"Mary Ann\" is not also\n"
     "Mary). It is found as written, with a capital first letter or all in capitals, never\n"
     "all in lower case: \"hope\" names no one called Hope. White space and line breaks\n"
     "between its words, and italics inside it, do not matter; ' and \xE2\x80\x99 are the same.\n"
     "A name shared by two entries counts for both. Where a chapter's text has scene\n"
     "breaks (***, * * *, #, ---, ~, \xC2\xA7, \xE2\x81\x82) parting it into as many pieces as the\n"
     "chapter has scenes, names are also counted per scene. Then each scene is checked\n"
     "against the plan: its point-of-view character never named, its location never named\n"
     "while another location is (on the scene's text, else the chapter's): hints only.\n"
     "Prints a line for each entry: kind, name, mentions, the chapters it is named in of\n"
     "all, the first and last of them by ID; then a line \"hint\", the scene and the hint\n"
     "for each hint. With --json one object: chapters (id, name, in the work's order),\n"
     "entries (kind, name, aliases, mentions: one number for each chapter, first and last:\n"
     "a chapter ID or null) and hints (chapterId, scene, text). With --csv the lines\n"
     "kind,name,chapterId,chapter,scene,mentions: one for each entry and chapter (scene\n"
     "empty), followed by one for each scene where the chapter is counted per scene.\n"
     "Writes nothing to the work. A chapter whose text cannot be read (also when its folder\n"
     "or the data folder is missing) is named on standard error, counts nothing, and the\n"
     "exit status is 1. Waits for a backup, restore, completize or snapshot change of the\n"
     "user's folder (--user) to finish.\n",
     AppearancesCommand},
    {"compile",
     "compile WORK.qnd OUT [--format F] [--layout book|manuscript] [--chapters LIST] [--no-title-page] "
     "[--number-chapters[=compiled|work]] [--surname NAME] [--language TAG]",
     2, "format layout chapters no-title-page number-chapters surname language",
     "compile the chapters' latest text into one manuscript",
     "Compiles the latest snapshot of every chapter, in the chapters' order, into one\n"
     "document OUT: ODT, DOCX, EPUB, Markdown or PDF, by OUT's extension (.odt .docx .epub\n"
     ".md .pdf) or --format odt|docx|epub|md|pdf. A title page (title, author, genre and\n"
     "the word count, \"about 82,000 words\") unless --no-title-page; each chapter on a new\n"
     "page under its name (\"Chapter 1: <name>\" with --number-chapters); italic, bold,\n"
     "underline and headings kept; a line of only #, *** or * * * is a scene break.\n"
     "--number-chapters (or =compiled) counts the chapters compiled: --chapters 8,32 gives\n"
     "Chapter 1 and Chapter 2. --number-chapters=work numbers each chapter by its place in\n"
     "the whole work: Chapter 8 and Chapter 32 (when those are the 8th and 32nd chapters).\n"
     "--layout book (the default: a serif font, first-line indents, page numbers at the\n"
     "foot) or manuscript (12-point Times, double-spaced, one-inch margins, the header\n"
     "\"Surname / TITLE / page\", a title page with the author's name and the word count\n"
     "at the top, the title and byline a third down). The header's surname is --surname,\n"
     "else the one kept from the Compile window, else a guess from the author: \"Smith,\n"
     "John\" is Smith, \"Ursula K. Le Guin\" Le Guin; \"Gabriel Garc\xC3\xAD" "a M\xC3\xA1rquez\" needs\n"
     "--surname \"Garc\xC3\xAD" "a M\xC3\xA1rquez\".\n"
     "--language TAG sets the work's language, a language tag such as en-GB, de-DE or\n"
     "es-ES: it is kept in the data folder's compile.txt for every later compile (here and\n"
     "in the Compile window). Without one set, the locale's (LANG) is taken. It names the\n"
     "language in every format and hyphenates a book in ODT and DOCX.\n"
     "--chapters takes chapter IDs, as 1,3-5. OUT \"-\" writes Markdown to standard output.\n"
     "OUT is replaced whole once it is complete. A chapter whose text cannot be read (also\n"
     "when its folder or the data folder is missing) is named on standard error, keeps its\n"
     "heading, and the exit status is 1.\n",
     CompileCommand},
    {"timeline",
     "timeline WORK.qnd [--json] | timeline WORK.qnd set CHAPTER-ID SCENE START [--duration D] | "
     "timeline WORK.qnd unset CHAPTER-ID SCENE",
     kOneOrMore, "json duration",
     "list the scenes in story order, or set or unset a scene's story time",
     "Lists the scenes that have a story time in story order, one a line: START, a tab,\n"
     "DURATION (\"-\" when not known), CHAPTER-ID.SCENE, the scene's place in reading order\n"
     "and its name; dates (ISO 8601) come before day numbers (\"day 3 14:00\"). Then a line\n"
     "\"conflict\", the two scenes and the character for each pair of overlapping scenes in\n"
     "which one point-of-view character is at two different locations. With --json one\n"
     "object with scenes and conflicts. \"set\" gives scene SCENE (its place in the chapter,\n"
     "from 1) of the chapter with that ID the story time START (2024-03-01, 2024-03-01T14:00,\n"
     "\"day 3\", \"day 3 14:00\") and, with --duration, a duration (PT2H30M, P1D, 90m, 2h);\n"
     "\"unset\" takes it away. The times are kept in storytime.txt in the data folder, with\n"
     "the scene's name: a time kept for a scene that was moved is named on standard error\n"
     "and not listed. set and unset are refused while another program has the work open.\n",
     TimelineCommand},
    {"aliases", "aliases WORK.qnd character|location NAME [ALIAS...]", kOneOrMore, "",
     "print or set the other names of a character or location",
     "Prints the aliases of the character or location named NAME, one a line: the other\n"
     "names and forms it goes by (\"Beth\", \"Miss Marsh\"; inflected forms). With ALIAS,\n"
     "replaces them with those given; an empty ALIAS is left out, so \"\" alone removes\n"
     "them. An alias holds no comma and no control character, and is at most 100 bytes;\n"
     "an entry has at most 50. NAME must name exactly one entry of that kind. The aliases\n"
     "are kept in aliases.txt in the data folder, the work file is never changed, and\n"
     "setting them is refused while another program has the work open.\n",
     AliasesCommand},
    {"import",
     "import WORK.qnd FILE... [--split RULE] [--scenes LIST] [--format F] [--append] | "
     "import [WORK.qnd] FILE... --dry-run [--json] [--format F] [--append]",
     kOneOrMore, "dry-run split scenes json append format",
     "make a work from a manuscript, each chapter in its own document",
     "Makes the work WORK.qnd and its data folder from the manuscript in FILE (txt, md,\n"
     "rtf, docx or odt; several files in their order): each chapter becomes a chapter\n"
     "of the work named by its heading, and its text snapshot 1 of the chapter, a\n"
     "document in the manuscript's own format with its formatting (styles, notes,\n"
     "pictures); Markdown and text become txt. --format F makes every chapter a document\n"
     "of F (txt, rtf, docx or odt): files of another format (Markdown and text being\n"
     "txt) are converted by compile's writers, keeping the words, headings, emphasis and\n"
     "notes but not the styles or pictures; files of different formats need it. The\n"
     "heading is left out of the text, as compile writes it from the chapter's name.\n"
     "Scenes become the chapter's scenes.\n"
     "Every chapter's words are counted again before anything is made; the work and its\n"
     "folder appear at once or not at all, and the files are never changed. An existing\n"
     "WORK.qnd is refused. WORK.qnd goes in its works folder (--works, else its own).\n"
     "With --append, WORK.qnd exists and the chapters are added after its own, with\n"
     "new IDs, all of them or none, in the work's document format: files of another are\n"
     "converted into it, as standard error says first (--format may only name it); a\n"
     "work that another program has open is refused. A work holds 255 chapters\n"
     "and 255 scenes, its own counted: the chapters from the last one it has room for\n"
     "on are that one's text, and scenes past the limit stay in their chapter's text;\n"
     "both are named on standard error.\n"
     "--dry-run shows where the chapters and scenes begin, with their words, and writes\n"
     "nothing: a chapter a line, its number, its words (its heading's apart), its\n"
     "scenes and its name; then the chapters, the words and the format the documents\n"
     "will have (with --append the work's, which is only read), and on standard error\n"
     "the files that would be converted.\n"
     "With --json one object: format, words and the chapters, each with name, words,\n"
     "headingWords, scenes and source. --split RULE: auto (the default: headings, else\n"
     "lines that read as chapter titles, such as \"Chapter 3\", \"Prologue\", \"Kapitel 3\"\n"
     "or \"Cap\xC3\xAD" "tulo 3\", else page breaks, else one chapter; several files are a\n"
     "chapter each), headings, lines, pages or files. The text before the first chapter\n"
     "is a chapter of its own, \"Front matter\". Scenes begin after a separator paragraph\n"
     "(***, * * *, #, ---, ~, \xC2\xA7" ", \xE2\x81\x82" ", or those --scenes lists, as \"***,#\") and\n"
     "at the headings one level below the chapters'.\n",
     ImportCommand},
};

// A linear search by exact name, returning null for an unknown command, which RunCommand reports
// as a usage error; "snapshot lists", for example, matches no row.
const Command* FindCommand(std::string_view name)
{
    for (const Command& command : kCommands)
        if (command.name == name) return &command;
    return nullptr;
}

// Whether `names`, words separated by single spaces, holds `name`: "all" is not in
// "all-snapshots".
constexpr bool HasName(std::string_view names, std::string_view name)
{
    // Each pass compares the word before the next space, then drops it with its space. Example:
    // looking for "all" in "case words ignore-accents all-snapshots json" compares all five words
    // and returns false. An empty list never matches.
    while (!names.empty()) {
        const std::size_t space = names.find(' ');
        if (names.substr(0, space) == name) return true;
        // The last word has been compared. Without this break, npos + 1 wraps to 0,
        // remove_prefix(0) leaves names unchanged and the loop never ends.
        if (space == std::string_view::npos) break;
        names.remove_prefix(space + 1);
    }
    return false;
}

// The name of the next option a synopsis shows from `at` on, "[--json]" as "json", with
// `at` moved past it; empty when there is none.
constexpr std::string_view NextOptionShown(std::string_view synopsis, std::size_t& at)
{
    // Example: for "info WORK.qnd [--json]" from 0, "--" is found at 15 and the name runs from 17
    // to the "]" at 21. The call returns "json" and leaves at at 21, where the next call finds
    // nothing.
    at = synopsis.find("--", at);
    if (at == std::string_view::npos) return {};
    const std::size_t start = at + 2;
    at = start;
    while (at < synopsis.size() && (synopsis[at] == '-' || (synopsis[at] >= 'a' && synopsis[at] <= 'z'))) ++at;
    return synopsis.substr(start, at - start);
}

// The place of the option `name` in kCliOptions, or the table's size.
constexpr std::size_t PlaceOfOption(std::string_view name)
{
    // A name that is not in the table runs off its end and returns std::size(kCliOptions), which
    // TablesAgree treats as unknown.
    std::size_t place = 0;
    while (place < std::size(kCliOptions) && kCliOptions[place].name != name) ++place;
    return place;
}

// The option table and the command table agree: each option fills one field, the options
// described together follow one that has a text, and each command's synopsis shows exactly
// the options it names, which are options of the table that not every command takes.
constexpr bool TablesAgree()
{
    // The first pass looks at the option table alone.
    for (std::size_t i = 0; i < std::size(kCliOptions); ++i) {
        const CliOption& option = kCliOptions[i];
        // Of the three pointers flag, value and values, exactly one must be set for each option.
        const int fields = (option.flag != nullptr) + (option.value != nullptr) + (option.values != nullptr);
        if (fields != 1) return false;
        // An option listed with the one before it shares that one's text. So it must have no text
        // of its own, cannot be first, and must follow an option that has a text or is itself
        // listed with its predecessor; WriteOptions relies on this to find a group's text at its
        // head.
        if (option.withPrevious && (!option.help.empty() || i == 0 ||
                                    (kCliOptions[i - 1].help.empty() && !kCliOptions[i - 1].withPrevious)))
            return false;
    }
    // The second pass works per command: every option the synopsis shows must be in the command's
    // list, and every listed name must be a known option, not one that every command takes, and
    // shown in the synopsis.
    for (const Command& command : kCommands) {
        std::size_t at = 0;
        for (std::string_view shown = NextOptionShown(command.synopsis, at); !shown.empty();
             shown = NextOptionShown(command.synopsis, at))
            if (!HasName(command.options, shown)) return false;
        for (std::string_view names = command.options; !names.empty();) {
            const std::size_t space = names.find(' ');
            const std::string_view name = names.substr(0, space);
            const std::size_t place = PlaceOfOption(name);
            // Fails for an unknown name, and for an option every command takes, since CheckOptions
            // would accept that option without the list anyway.
            if (place == std::size(kCliOptions) || kCliOptions[place].anyCommand) return false;
            bool shown = false;
            // Scans the synopsis from its start each time until a shown option equals the name;
            // reaching the end without one fails.
            for (std::size_t from = 0; !shown;) {
                const std::string_view next = NextOptionShown(command.synopsis, from);
                if (next.empty()) return false;
                shown = next == name;
            }
            // Drops the name and its space; after the last name the list becomes empty and the
            // loop ends.
            names = space == std::string_view::npos ? std::string_view() : names.substr(space + 1);
        }
    }
    return true;
}
// A disagreement between the two tables stops the build, not a run.
static_assert(TablesAgree(), "the option table and the command table disagree");

// Refuses the options that belong to other commands, and a wrong number of operands.
void CheckOptions(const CliArguments& arguments, const Command& command)
{
    // Options that every command takes are never refused; any other option that OptionGiven
    // reports must be in the command's list. Example: "export W.qnd out.txt --json" throws "export
    // takes no --json".
    for (const CliOption& option : kCliOptions)
        if (!option.anyCommand && OptionGiven(arguments, option) && !HasName(command.options, option.name))
            throw UsageError(std::string(command.name) + " takes no --" + std::string(option.name));
    // Operands are counted after WithSubcommand has taken a snapshot command's second word, so
    // "snapshot clone W.qnd 4 2" has three. kOneOrMore asks only for at least one. Example:
    // "convert a.qnd" throws "convert wants 2 arguments", and a bare "info" throws "info wants 1
    // argument".
    if (command.operandCount == kOneOrMore) {
        if (arguments.operands.empty()) throw UsageError(std::string(command.name) + " wants at least one argument");
    } else if (arguments.operands.size() != command.operandCount)
        throw UsageError(std::string(command.name) + " wants " + std::to_string(command.operandCount) +
                         (command.operandCount == 1 ? " argument" : " arguments"));
}

// The options of the overview: those described together listed on one line (two when they
// do not fit), and their text in a column beside them, or below when they reach into it.
void WriteOptions(std::ostream& out)
{
    // Help text starts at column 16; a label line that reaches that column puts the text on the
    // next line, indented by 16 spaces.
    constexpr std::size_t kTextColumn = 16;
    // The widest a line of labels may grow before the group's next label starts a line of its own.
    constexpr std::size_t kLineWidth = 80;
    const std::string indent(kTextColumn, ' ');
    out << "Options:\n";
    std::string line;
    // Holds the current group's text, set at the group's head and printed after its last member;
    // it lives outside the loop so that it lasts across the members.
    std::string_view text;
    for (std::size_t i = 0; i < std::size(kCliOptions); ++i) {
        const CliOption& option = kCliOptions[i];
        // An option with no text that is not listed with another one is left out of the overview.
        if (option.help.empty() && !option.withPrevious) continue;
        if (!option.withPrevious) text = option.help;
        std::string label = "--" + std::string(option.name);
        // A value name starting with "[" is optional and is joined without a space, as
        // "--name[=X]"; any other gets a space, as "--name X".
        if (!option.valueName.empty()) label += (option.valueName.starts_with('[') ? "" : " ") + std::string(option.valueName);
        if (line.empty()) {
            line = "  " + label;
        } else if (line.size() + 2 + label.size() > kLineWidth) {
            out << line << ",\n";
            line = "  " + label;
        } else {
            line += ", " + label;
        }
        // The group goes on in the next option, so nothing is printed until its last member.
        if (i + 1 < std::size(kCliOptions) && kCliOptions[i + 1].withPrevious) continue;
        // Example: "  --json" with no value name is 8 characters, so 8 spaces bring the text to
        // column 16; a line of 16 characters or more is followed by a line break and the indent.
        if (line.size() < kTextColumn) out << line << std::string(kTextColumn - line.size(), ' ');
        else out << line << '\n' << indent;
        // Writes the text one line at a time, indenting every line after the first to column 16.
        // When find returns npos, substr takes the rest, so the last piece is written before the
        // break.
        for (std::size_t start = 0;;) {
            const std::size_t end = text.find('\n', start);
            out << text.substr(start, end - start) << '\n';
            if (end == std::string_view::npos) break;
            out << indent;
            start = end + 1;
        }
        // Empties the label line so that the next group's first label takes the first branch
        // above.
        line.clear();
    }
}

// The overview of --help: each command's synopsis with its summary beside it, or below it
// when the synopsis is too long.
void WriteOverview(std::ostream& out)
{
    // Example: "info WORK.qnd [--json]" is 22 characters, 24 with its indent, so 9 spaces bring
    // the summary to column 33. The long synopses, as those of snapshot create or compile, put the
    // summary on the next line instead.
    constexpr std::size_t kSummaryColumn = 33;
    out << kUsage << "\nCommands:\n";
    for (const Command& command : kCommands) {
        const std::size_t width = 2 + command.synopsis.size();
        out << "  " << command.synopsis;
        if (width < kSummaryColumn) out << std::string(kSummaryColumn - width, ' ');
        else out << '\n' << std::string(kSummaryColumn, ' ');
        out << command.summary << '\n';
    }
    out << '\n';
    WriteOptions(out);
    out << '\n' << kNotes;
}

// "snapshot list …" and its siblings are commands of two words.
CliArguments WithSubcommand(CliArguments arguments)
{
    // Applies only when a second word follows. "snapshot list W.qnd 3" becomes the command
    // "snapshot list" with operands W.qnd and 3. A bare "snapshot" stays as it is for
    // SnapshotGroup, and an unknown second word, as "snapshot show", makes a command that
    // FindCommand does not know.
    if (arguments.command == kSnapshotGroup && !arguments.operands.empty()) {
        arguments.command += " " + arguments.operands.front();
        arguments.operands.erase(arguments.operands.begin());
    }
    return arguments;
}

// "quillnest-cli snapshot" without its second word.
int SnapshotGroup(const CliArguments& arguments, std::ostream& out)
{
    // Without --help, "snapshot" alone is a usage error. No command has been found yet, so the
    // error ends with the pointer to --help, not a synopsis.
    if (!arguments.help) throw UsageError("snapshot wants one of list, create, clone or delete");
    // Matching "snapshot" followed by a space lists the four two-word commands in table order.
    for (const Command& command : kCommands)
        if (command.name.starts_with(std::string(kSnapshotGroup) + " "))
            out << "Usage: quillnest-cli [--works DIR] [--user DIR] " << command.synopsis << '\n';
    return kExitSuccess;
}

}  // namespace

namespace {

// troubleStatus and changed are out-parameters so that RunCli can weigh a failed flush of standard
// output against the command's own failure status and against whether it changed files.
int RunCommand(const std::vector<std::string>& argumentList, std::ostream& out, std::ostream& err,
               int& troubleStatus, bool& changed)
{
    // Stays null until FindCommand succeeds; the UsageError handler uses it to choose between the
    // command's synopsis and the pointer to --help.
    const Command* command = nullptr;
    try {
        const CliArguments arguments = WithSubcommand(ParseCliArguments(argumentList));
        // As with the program: help before the version, the version before any command.
        if (arguments.version && !arguments.help) {
            out << kProgram << ' ' << QN_VERSION << '\n';
            return kExitSuccess;
        }
        if (arguments.command.empty()) {
            // --help without a command prints the overview; with a command it prints that
            // command's help further down.
            if (arguments.help) {
                WriteOverview(out);
                return kExitSuccess;
            }
            throw UsageError("no command given");
        }
        // Handled before FindCommand, since no row of kCommands is named "snapshot" alone.
        if (arguments.command == kSnapshotGroup) return SnapshotGroup(arguments, out);
        command = FindCommand(arguments.command);
        if (command == nullptr) throw UsageError("unknown command \"" + arguments.command + "\"");
        // --help is answered before CheckOptions, so "convert --help" shows the help even without
        // its two files.
        if (arguments.help) {
            out << "Usage: quillnest-cli [--works DIR] [--user DIR] " << command->synopsis << "\n\n" << command->help;
            return kExitSuccess;
        }
        // Set before CheckOptions and the run, so that a failure thrown by the run, and RunCli's
        // check of standard output, use this command's status, as diff's and search's own.
        troubleStatus = command->troubleStatus;
        CheckOptions(arguments, *command);
        // changed is copied from run only after the run returns; when the run throws, changed
        // stays false.
        const Run run {arguments, out, err};
        const int status = command->run(run);
        changed = run.changed;
        return status;
    } catch (const UsageError& error) {
        err << kProgram << ": " << error.what() << '\n';
        // From here on a usage error may come from CheckOptions or from the command itself; either
        // way the command's synopsis follows the message.
        if (command != nullptr) err << "Usage: quillnest-cli " << command->synopsis << '\n';
        else err << "Run \"quillnest-cli --help\" for the commands.\n";
        return kExitUsage;
    } catch (const std::exception& error) {
        err << kProgram << ": " << error.what() << '\n';
        return troubleStatus;
    }
}

}  // namespace

int RunCli(const std::vector<std::string>& argumentList, std::ostream& out, std::ostream& err)
{
    // The defaults for a run that ends before a command is chosen.
    int troubleStatus = kExitFailure;
    bool changed = false;
    int status = RunCommand(argumentList, out, err, troubleStatus, changed);
    // What did not reach standard output (a full disk behind it, /dev/full) is no success:
    // the reader would take a part for the whole. A command that failed has said why. A
    // command that changed files has done what it was asked, and its status says so: run
    // again, it would make the change twice.
    errno = 0;
    // errno, cleared just before, reports only an error set by this flush, or none. The stream
    // state is sticky, so a write that failed during the command also fails here. Example: search
    // finds hits and returns 0, but standard output is full, so the condition holds and the run is
    // judged below.
    if (!out.flush() && status != troubleStatus && status != kExitUsage) {
        const int error = errno;
        err << kProgram << ": " << (changed ? "Warning: " : "") << "Cannot write standard output"
            << (error != 0 ? ": " : "") << (error != 0 ? std::strerror(error) : "");
        if (changed) {
            err << ". The change is made; only its report is lost.\n";
        } else {
            err << '\n';
            // A command that changed nothing had only its output as its result, so the run becomes
            // a failure: search's 0 becomes kExitSearchTrouble, and diff's 1 for differing texts
            // becomes kExitDiffTrouble.
            status = troubleStatus;
        }
    }
    return status;
}

}  // namespace qn
