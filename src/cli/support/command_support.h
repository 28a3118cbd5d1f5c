#pragma once

#include "model/settings.h"
#include "cli/support/cli_arguments.h"
#include "output/text_export.h"
#include "platform/whole_work_lock.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace qn {

class _engine;
struct StoredWork;

inline constexpr std::string_view kProgram = "quillnest-cli";

// The context a command runs in: its command line, where results and messages go (`out`)
// and where errors and refusals go (`err`).
struct Run {
    const CliArguments& arguments;
    std::ostream& out;
    std::ostream& err;
    // Set by a command once it has changed files: from then on its outcome is that change,
    // and a report that cannot be written to `out` is only a warning, so that a script does
    // not make the change a second time.
    mutable bool changed = false;
};

std::string WithoutTrailingSlash(std::string folder);

// The product's folders, as far as the command needs them: the user's folder and the
// works folder come from the command line, or else from the Quillnest configuration.
_qnSettings Folders(const CliArguments& arguments, bool needUser, bool needWorks, bool firstRun = true);

// A work's data folder lies beside its work file, unless --works names the works folder.
std::string WorksFolderOf(const CliArguments& arguments, const std::string& workFile);

// The folders of a whole-work run on WORK.qnd, the first operand: the user's folder, and
// the works folder that holds the work's data folder. Without `firstRun` a user's folder
// that is not there yet is not set up.
_qnSettings WorkRunFolders(const CliArguments& arguments, bool firstRun = true);

// The work file at `path`, decoded; a damaged file or one of an unknown version fails
// with a FileError that names it.
StoredWork ReadStoredWork(const std::string& path);

// The work in `path` as the program holds an open work.
void OpenWork(const std::string& path, _engine& work);

// The --sections of export and print; all five when it is not given.
ExportSections ChosenSections(const CliArguments& arguments);

// How backup, restore and completize meet another whole-work run of the same user's
// folder: they wait and say so, or with --no-wait they fail at once.
LockWaiting Waiting(const Run& run, const _qnSettings& settings);

}  // namespace qn
