#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

// A command line that does not fit its command; the text says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command line of quillnest-cli: a command, its operands and the options, which may
// stand anywhere ("--" ends them; "--name=value" is the same as "--name value"). Each
// option is described once, in kCliOptions below.
struct CliArguments {
    std::string command;  // empty when none was given
    std::vector<std::string> operands;
    std::optional<std::string> works;
    std::optional<std::string> user;
    std::optional<std::string> sections;
    std::vector<std::string> descriptions;  // one a line
    bool json = false;
    bool csv = false;
    bool yes = false;
    bool noWait = false;
    bool all = false;
    bool stat = false;
    bool matchCase = false;
    bool wholeWords = false;
    bool ignoreAccents = false;
    bool allSnapshots = false;
    std::optional<std::string> format;
    std::optional<std::string> layout;
    std::optional<std::string> language;
    std::optional<std::string> chapters;
    bool noTitlePage = false;
    std::optional<std::string> surname;
    bool numberChapters = false;
    bool workChapterNumbers = false;  // --number-chapters=work
    std::optional<std::string> duration;
    std::optional<std::string> split;
    std::optional<std::string> scenes;
    bool dryRun = false;
    bool append = false;
    bool help = false;
    bool version = false;
};

// "--number-chapters=VALUE": "compiled" (the same as none) or "work".
void ReadChapterNumbers(CliArguments& arguments, const std::string& value);

// One option of quillnest-cli: the names it is given by, the field of CliArguments it
// fills, which commands take it, and its lines in the overview of --help. Exactly one of
// flag, value and values is set.
struct CliOption {
    std::string_view name {};       // "works" for --works
    std::string_view shortName {};  // "-h", or empty
    bool CliArguments::*flag = nullptr;                      // set when given, takes no value
    std::optional<std::string> CliArguments::*value = nullptr;  // "--name VALUE" or "--name=VALUE"
    std::vector<std::string> CliArguments::*values = nullptr;   // the same, once for each time given
    // A flag that also takes "=VALUE" (never the next argument, which stays an operand).
    void (*readEqualsValue)(CliArguments&, const std::string&) = nullptr;
    // Every command takes it; the others are taken only by the commands that name them.
    bool anyCommand = false;
    // The overview of --help: the value's name after the option ("DIR"; "[=work]" is
    // written without a space), and the text that describes it. An option described
    // together with the one before it has `withPrevious`, and no text of its own; an
    // option with neither is described only by its commands' help.
    std::string_view valueName {};
    std::string_view help {};
    bool withPrevious = false;
};

inline constexpr CliOption kCliOptions[] = {
    {.name = "works", .value = &CliArguments::works, .anyCommand = true, .valueName = "DIR",
     .help = "the works folder, where data folders lie and restore writes"},
    {.name = "user", .value = &CliArguments::user, .anyCommand = true, .valueName = "DIR",
     .help = "the user's folder; backup, restore, completize and snapshot changes\n"
             "lock it, backup and restore work in its \"tmp\" folder"},
    {.name = "no-wait", .flag = &CliArguments::noWait,
     .help = "backup, restore, completize, snapshot create, clone and delete: fail\n"
             "at once when another of them runs with the same user's folder"},
    {.name = "all", .flag = &CliArguments::all,
     .help = "diff: also the paragraphs without a change; only the last line"},
    {.name = "stat", .flag = &CliArguments::stat, .withPrevious = true},
    {.name = "case", .flag = &CliArguments::matchCase,
     .help = "search: match case; whole words; \"naive\" finds \"na\xC3\xAFve\"; every snapshot"},
    {.name = "words", .flag = &CliArguments::wholeWords, .withPrevious = true},
    {.name = "ignore-accents", .flag = &CliArguments::ignoreAccents, .withPrevious = true},
    {.name = "all-snapshots", .flag = &CliArguments::allSnapshots, .withPrevious = true},
    {.name = "format", .value = &CliArguments::format, .valueName = "F",
     .help = "compile: the output's format and layout, the chapters by ID (1,3-5),\n"
             "no title page, headings \"Chapter N: <name>\" (N counts the chapters\n"
             "compiled; with =work, N is the chapter's place in the whole work),\n"
             "the surname in a standard manuscript's running header, the work's\n"
             "language (en-GB), kept for the work"},
    {.name = "layout", .value = &CliArguments::layout, .valueName = "L", .withPrevious = true},
    {.name = "chapters", .value = &CliArguments::chapters, .valueName = "LIST", .withPrevious = true},
    {.name = "no-title-page", .flag = &CliArguments::noTitlePage, .withPrevious = true},
    {.name = "number-chapters", .flag = &CliArguments::numberChapters, .readEqualsValue = ReadChapterNumbers,
     .valueName = "[=work]", .withPrevious = true},
    {.name = "surname", .value = &CliArguments::surname, .valueName = "NAME", .withPrevious = true},
    {.name = "language", .value = &CliArguments::language, .valueName = "TAG", .withPrevious = true},
    {.name = "duration", .value = &CliArguments::duration, .valueName = "D",
     .help = "timeline set: the scene's duration (PT2H30M, P1D, 90m, 2h)"},
    {.name = "split", .value = &CliArguments::split, .valueName = "RULE",
     .help = "import: how chapters are found (auto, headings, lines, pages,\n"
             "files), the separators of scenes (***,#), only show the plan, add\n"
             "the chapters to an existing work's; --format F: the chapters'\n"
             "documents (txt, rtf, docx, odt)"},
    {.name = "scenes", .value = &CliArguments::scenes, .valueName = "LIST", .withPrevious = true},
    {.name = "dry-run", .flag = &CliArguments::dryRun, .withPrevious = true},
    {.name = "append", .flag = &CliArguments::append, .withPrevious = true},
    {.name = "help", .shortName = "-h", .flag = &CliArguments::help, .anyCommand = true,
     .help = "this text; \"quillnest-cli COMMAND --help\" describes one command"},
    {.name = "version", .flag = &CliArguments::version, .anyCommand = true,
     .help = "the version of quillnest-cli"},
    {.name = "json", .flag = &CliArguments::json},
    {.name = "csv", .flag = &CliArguments::csv},
    {.name = "sections", .value = &CliArguments::sections},
    {.name = "description", .values = &CliArguments::descriptions},
    {.name = "yes", .flag = &CliArguments::yes},
};

// Whether the command line gave `option`.
bool OptionGiven(const CliArguments& arguments, const CliOption& option);

// Throws UsageError for an unknown option or an option without its value.
CliArguments ParseCliArguments(const std::vector<std::string>& arguments);

}  // namespace qn
