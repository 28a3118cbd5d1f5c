/*
 * Helpers shared by the commands: they resolve the user's and works folders from the command line,
 * read and decode a work file, open it as the program's work, parse --sections and decide how to
 * wait on another run's lock. Folders only falls back to the configured folders when a needed one
 * was not given, and WorkRunFolders builds on it. OpenWork goes through ReadStoredWork, so every
 * read failure reaches it as a FileError naming the path.
 */
#include "cli/support/command_support.h"

#include "model/work_engine.h"
#include "model/work_file.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <filesystem>
#include <ostream>

namespace qn {

std::string WithoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

_qnSettings Folders(const CliArguments& arguments, bool needUser, bool needWorks, bool firstRun)
{
    _qnSettings settings;
    // SetupPaths runs only when a needed folder is missing from the command line; any folder that
    // was given then overrides what it set.
    if ((needUser && !arguments.user) || (needWorks && !arguments.works)) settings.SetupPaths(kShareFolder, firstRun);
    if (arguments.user) settings.userPath = WithoutTrailingSlash(*arguments.user);
    if (arguments.works) settings.worksPath = WithoutTrailingSlash(*arguments.works);
    return settings;
}

std::string WorksFolderOf(const CliArguments& arguments, const std::string& workFile)
{
    if (arguments.works) return WithoutTrailingSlash(*arguments.works);
    const std::string folder = std::filesystem::path(workFile).parent_path().string();
    // A bare "book.qnd" has an empty parent path, so its data folder is looked for in ".";
    // "a/book.qnd" gives "a".
    return folder.empty() ? "." : folder;
}

_qnSettings WorkRunFolders(const CliArguments& arguments, bool firstRun)
{
    // needWorks is false because worksPath is replaced from the first operand just below; operands
    // must not be empty.
    _qnSettings settings = Folders(arguments, true, false, firstRun);
    settings.worksPath = WorksFolderOf(arguments, arguments.operands[0]);
    return settings;
}

StoredWork ReadStoredWork(const std::string& path)
{
    RefuseInputThatIsNotAFile(path, "Cannot read");
    const std::string bytes = ReadWholeFile(path, read_limits::kWorkFile);
    StoredWork stored;
    try {
        stored = DecodeWorkFile(bytes);
    } catch (const WorkFileError& error) {
        // Decoding errors are rethrown as FileError, so the message names the file as well as the
        // damage.
        throw FileError("Cannot read \"" + path + "\": the work file is damaged: " + error.what());
    }
    // A decoded version of 0 is refused, with a message naming the versions that are accepted.
    if (stored.version == 0) throw FileError("Cannot read \"" + path + "\": it is not a work file of version 1, 2 or 3");
    return stored;
}

void OpenWork(const std::string& path, _engine& work)
{
    HandOver(ReadStoredWork(path), work);
    // These fields are set only after HandOver returns, so a file that fails to read or decode
    // never sets them.
    work.workFilePath = path;
    work.workFileName = LastPathComponent(path);
    work.hasFileName = true;
}

ExportSections ChosenSections(const CliArguments& arguments)
{
    // Without --sections "all" is parsed; a list that does not parse is a usage error, not a file
    // error.
    const auto sections = ParseExportSections(arguments.sections.value_or("all"));
    if (!sections)
        throw UsageError("--sections wants a comma-separated list of main, chapters, characters, ideas and locations");
    return *sections;
}

LockWaiting Waiting(const Run& run, const _qnSettings& settings)
{
    if (run.arguments.noWait) return {false, {}, {}};
    // The user's folder is copied into the message, but `run` is held by reference and must
    // outlive the waiting; the flush shows the note before the wait begins.
    return {true, [&run, user = settings.userPath] {
                run.err << kProgram << ": waiting for another Quillnest backup, restore, completize or snapshot change with the user's folder \""
                        << user << "\" to finish\n"
                        << std::flush;
            }, {}};
}

}  // namespace qn
