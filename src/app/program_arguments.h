#pragma once

#include <string>
#include <vector>

class QCoreApplication;

namespace qn {

// What the command line asks of the program. Read by Qt's command-line parser, which
// needs no application object, so that --help and --version answer before any display
// is needed.
struct ProgramArguments {
    enum class Action {
        kRun,          // start the windows, opening `workFile` when it is set
        kShowHelp,     // print the usage and stop
        kShowFullHelp, // print the usage with Qt's own options and stop
        kShowVersion,  // print the version and stop
        kUsageError,   // start anyway, but tell the person `error`
    };
    Action action = Action::kRun;
    std::string workFile;  // as given; empty when none
    std::string error;     // for kUsageError: one sentence for a dialog and standard error
};

// `arguments` are the words after the program's name. -h, --help, --help-all, -v and
// --version (with one dash or two) win wherever they stand before "--"; "--" ends the
// options, so a work file may begin with "-". Qt's own options are no help or version,
// but are unknown options here: take them out first for anything else.
ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments);

// Prints the usage with Qt's own options, as Qt's parser does for --help-all, and ends
// the program. `application` must be the program's widget application (Qt lists its
// options only to one), with --help-all among its arguments.
[[noreturn]] void ShowFullHelpAndExit(QCoreApplication& application);

// The texts printed for --help and --version, each ending with a newline. The help is
// Qt's parser's, in the language of the translations installed.
std::string ProgramUsageText();
std::string ProgramVersionText();

}  // namespace qn
