#pragma once

#include <string>
#include <vector>

namespace qn {

// What the command line asks of the program. Parsed without Qt, so that --help and
// --version answer before any display is needed.
struct ProgramArguments {
    enum class Action {
        kRun,          // start the windows, opening `workFile` when it is set
        kShowHelp,     // print the usage and stop
        kShowVersion,  // print the version and stop
        kUsageError,   // start anyway, but tell the person `error`
    };
    Action action = Action::kRun;
    std::string workFile;  // as given; empty when none
    std::string error;     // for kUsageError: one sentence for a dialog and standard error
};

// `arguments` are the words after the program's name, with Qt's own options already
// taken out. --help and --version win wherever they stand (before "--"); "--" ends the
// options, so a work file may begin with "-".
ProgramArguments ParseProgramArguments(const std::vector<std::string>& arguments);

// The texts printed for --help and --version, each ending with a newline.
std::string ProgramUsageText();
std::string ProgramVersionText();

}  // namespace qn
