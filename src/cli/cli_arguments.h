#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qn {

// A command line that does not fit its command; the text says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command line of quillnest-cli: a command, its operands and the options, which may
// stand anywhere ("--" ends them; "--name=value" is the same as "--name value").
struct CliArguments {
    std::string command;  // empty when none was given
    std::vector<std::string> operands;
    std::optional<std::string> works;     // --works DIR
    std::optional<std::string> user;      // --user DIR
    std::optional<std::string> sections;  // --sections LIST
    std::vector<std::string> descriptions;  // --description TEXT, once a line
    bool json = false;                    // --json
    bool yes = false;                     // --yes
    bool noWait = false;                  // --no-wait
    bool all = false;                     // --all
    bool stat = false;                    // --stat
    bool matchCase = false;               // --case
    bool wholeWords = false;              // --words
    bool ignoreAccents = false;           // --ignore-accents
    bool allSnapshots = false;            // --all-snapshots
    std::optional<std::string> format;    // --format odt|docx|epub|md|pdf
    std::optional<std::string> layout;    // --layout book|manuscript
    std::optional<std::string> language;  // --language TAG
    std::optional<std::string> chapters;  // --chapters LIST
    bool noTitlePage = false;             // --no-title-page
    std::optional<std::string> surname;   // --surname NAME
    bool numberChapters = false;          // --number-chapters[=compiled|work]
    bool workChapterNumbers = false;      // --number-chapters=work
    std::optional<std::string> duration;  // --duration D
    bool help = false;                    // --help or -h
    bool version = false;                 // --version
};

// Throws UsageError for an unknown option or an option without its value.
CliArguments ParseCliArguments(const std::vector<std::string>& arguments);

}  // namespace qn
