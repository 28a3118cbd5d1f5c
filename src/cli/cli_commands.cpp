#include "cli/cli_commands.h"

#include "app/settings.h"
#include "cli/cli_arguments.h"
#include "cli/cli_user_dialogs.h"
#include "cli/terminal_progress.h"
#include "cli/work_info.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "output/completize.h"
#include "output/export_work.h"
#include "output/folder_packer.h"
#include "output/whole_work_run.h"
#include "output/work_backup.h"
#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <ostream>
#include <string_view>

namespace qn {

namespace {

constexpr std::string_view kProgram = "quillnest-cli";

constexpr std::string_view kUsage =
    "Usage: quillnest-cli [--works DIR] [--user DIR] COMMAND ARGUMENTS...\n"
    "\n"
    "Commands:\n"
    "  info WORK.qnd [--json]         the work's header, counts and records\n"
    "  convert IN.qnd OUT.qnd         rewrite a work file of version 1, 2 or 3 as version 3\n"
    "  export WORK.qnd OUT.txt [--sections LIST]\n"
    "                                 export the work's structure as plain text\n"
    "  backup WORK.qnd OUT.qnb        back the work up into one file\n"
    "  restore IN.qnb [--yes]         restore a backed-up work into the works folder\n"
    "  completize WORK.qnd DIR        copy the latest text of every chapter into DIR\n"
    "  pack DIR ARCHIVE               pack the files of a folder into an archive\n"
    "  unpack ARCHIVE DIR             unpack an archive into an existing folder\n"
    "\n"
    "Options:\n"
    "  --works DIR   the works folder, where data folders lie and restore writes\n"
    "  --user DIR    the user's folder; backup, restore and completize lock it, backup\n"
    "                and restore work in its \"tmp\" folder\n"
    "  --no-wait     backup, restore, completize: fail at once when another Quillnest\n"
    "                backup, restore or completize with the same user's folder runs\n"
    "  --help        this text; \"quillnest-cli COMMAND --help\" describes one command\n"
    "\n"
    "Without --works and --user the folders of the Quillnest configuration are used.\n"
    "Backup, restore and completize run one at a time per user's folder; a second one\n"
    "says that it waits for the first, and waits.\n"
    "Exit status: 0 success, 1 failure (the reason on standard error), 2 wrong usage.\n";

// The context a command runs in.
struct Run {
    const CliArguments& arguments;
    std::ostream& out;
    std::ostream& err;
};

struct Command {
    std::string_view name;
    std::string_view synopsis;
    std::size_t operandCount;
    std::string_view options;  // the command's own options, by name: "json", "sections", "yes", "no-wait"
    std::string_view help;
    int (*run)(const Run&);
};

std::string WithoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string FolderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// The product's folders, as far as the command needs them: the user's folder and the
// works folder come from the command line, or else from SetupPaths.
_qnSettings Folders(const CliArguments& arguments, bool needUser, bool needWorks)
{
    _qnSettings settings;
    if ((needUser && !arguments.user) || (needWorks && !arguments.works)) settings.SetupPaths();
    if (arguments.user) settings.userPath = WithoutTrailingSlash(*arguments.user);
    if (arguments.works) settings.worksPath = WithoutTrailingSlash(*arguments.works);
    return settings;
}

// A work's data folder lies beside its work file, unless --works names the works folder.
std::string WorksFolderOf(const CliArguments& arguments, const std::string& workFile)
{
    return arguments.works ? WithoutTrailingSlash(*arguments.works) : FolderOf(workFile);
}

StoredWork ReadStoredWork(const std::string& path)
{
    RefuseInputThatIsNotAFile(path, "Cannot read");
    const std::string bytes = ReadWholeFile(path);
    StoredWork stored;
    try {
        stored = DecodeWorkFile(bytes);
    } catch (const WorkFileError& error) {
        throw FileError("Cannot read \"" + path + "\": the work file is damaged: " + error.what());
    }
    if (stored.version == 0) throw FileError("Cannot read \"" + path + "\": it is not a work file of version 1, 2 or 3");
    return stored;
}

// The work in `path` as the program holds an open work.
void OpenWork(const std::string& path, _engine& work)
{
    HandOver(ReadStoredWork(path), work);
    work.workFilePath = path;
    work.workFileName = LastPathComponent(path);
    work.hasFileName = true;
}

int Info(const Run& run)
{
    const StoredWork work = ReadStoredWork(run.arguments.operands[0]);
    run.out << (run.arguments.json ? WorkInfoJson(work) : WorkInfoText(work));
    return kExitSuccess;
}

int Convert(const Run& run)
{
    _engine work;
    OpenWork(run.arguments.operands[0], work);
    const std::string& target = run.arguments.operands[1];
    std::string bytes;
    try {
        bytes = EncodeWorkFile(work);
    } catch (const WorkFileError& error) {
        throw FileError("Cannot write \"" + target + "\": " + error.what());
    }
    WriteFileAtomically(target, bytes);
    return kExitSuccess;
}

int Export(const Run& run)
{
    const auto sections = ParseExportSections(run.arguments.sections.value_or("all"));
    if (!sections)
        throw UsageError("--sections wants a comma-separated list of main, chapters, characters, ideas and locations");
    _engine work;
    OpenWork(run.arguments.operands[0], work);
    // "-" is standard output, written in place; it then carries the text and nothing else.
    if (run.arguments.operands[1] == "-") {
        errno = 0;
        if (!(run.out << ExportText(work, *sections) << std::flush))
            throw FileError(std::string("Cannot write standard output: ") + std::strerror(errno != 0 ? errno : EIO));
        return kExitSuccess;
    }
    CliUserDialogs dialogs(run.out, run.err, false);
    dialogs.SetFileName(run.arguments.operands[1]);
    ExportWork(work, *sections, dialogs);
    return kExitSuccess;
}

// How backup, restore and completize meet another whole-work run of the same user's folder.
LockWaiting Waiting(const Run& run, const _qnSettings& settings)
{
    if (run.arguments.noWait) return {false, {}};
    return {true, [&run, user = settings.userPath] {
                run.err << kProgram << ": waiting for another Quillnest backup, restore or completize with the user's folder \""
                        << user << "\" to finish\n"
                        << std::flush;
            }};
}

int Backup(const Run& run)
{
    const std::string& workFile = run.arguments.operands[0];
    _engine work;
    OpenWork(workFile, work);
    _qnSettings settings = Folders(run.arguments, true, false);
    settings.worksPath = WorksFolderOf(run.arguments, workFile);
    CliUserDialogs dialogs(run.out, run.err, false);
    dialogs.SetFileName(run.arguments.operands[1]);
    TerminalProgress progress("backup");
    BackupWork(work, settings, dialogs, [&](std::size_t done, std::size_t total) { progress(done, total); },
               Waiting(run, settings));
    return kExitSuccess;
}

int Restore(const Run& run)
{
    const _qnSettings settings = Folders(run.arguments, true, true);
    CliUserDialogs dialogs(run.out, run.err, run.arguments.yes);
    dialogs.SetFileName(run.arguments.operands[0]);
    TerminalProgress progress("restore");
    const RestoreOutcome outcome = RestoreWork(
        nullptr, settings, dialogs, [&](std::size_t done, std::size_t total) { progress(done, total); },
        Waiting(run, settings));
    return outcome == RestoreOutcome::kRestored ? kExitSuccess : kExitFailure;
}

int Completize(const Run& run)
{
    const std::string& workFile = run.arguments.operands[0];
    _engine work;
    OpenWork(workFile, work);
    _qnSettings settings = Folders(run.arguments, true, false);
    settings.worksPath = WorksFolderOf(run.arguments, workFile);
    CliUserDialogs dialogs(run.out, run.err, false);
    dialogs.SetFileName(run.arguments.operands[1]);
    CompletizeWork(work, settings, dialogs, Waiting(run, settings));
    return kExitSuccess;
}

int Pack(const Run& run)
{
    const std::string& folder = run.arguments.operands[0];
    // The packer takes a missing folder for an empty one; here it is a mistyped name.
    if (!FolderExists(folder)) throw FileError::FromErrno("Cannot pack", folder, ENOENT);
    _tarEngine().PackFolder(WithoutTrailingSlash(folder) + "/", run.arguments.operands[1]);
    return kExitSuccess;
}

int Unpack(const Run& run)
{
    _tarEngine().UnpackArchive(run.arguments.operands[0], WithoutTrailingSlash(run.arguments.operands[1]) + "/");
    return kExitSuccess;
}

constexpr Command kCommands[] = {
    {"info", "info WORK.qnd [--json]", 1, "json",
     "Shows the work file's version, header, record counts and records. With --json, one\n"
     "JSON object whose keys are the field names of the work and its records.\n",
     Info},
    {"convert", "convert IN.qnd OUT.qnd", 2, "",
     "Reads a work file of version 1, 2 or 3 and writes it as version 3. OUT.qnd is replaced\n"
     "only once the new file is complete.\n",
     Convert},
    {"export", "export WORK.qnd OUT.txt [--sections LIST]", 2, "sections",
     "Exports the work's structure as plain text. LIST is a comma-separated list of\n"
     "main, chapters, characters, ideas and locations (default: all five); the sections\n"
     "are written in that order. OUT.txt \"-\" writes the text to standard output.\n",
     Export},
    {"backup", "backup WORK.qnd OUT.qnb [--no-wait]", 2, "no-wait",
     "Backs up the work file and its data folder into OUT.qnb. The data folder is looked\n"
     "for beside WORK.qnd, or in the works folder given with --works. Works in a folder of\n"
     "its own inside the \"tmp\" folder of the user's folder (--user).\n",
     Backup},
    {"restore", "restore IN.qnb [--yes] [--no-wait]", 1, "yes no-wait",
     "Restores the work file and data folder of a backup into the works folder (--works).\n"
     "An existing work of the same name is replaced only with --yes; without it the\n"
     "restore is refused and nothing changes. A restore that was killed half-way is\n"
     "finished or undone by the next backup, restore or completize.\n",
     Restore},
    {"completize", "completize WORK.qnd DIR [--no-wait]", 2, "no-wait",
     "Copies the latest text of every chapter into the existing folder DIR as chapter1,\n"
     "chapter2, ... in the order of the chapter list. The data folder is looked for beside\n"
     "WORK.qnd, or in the works folder given with --works. Waits for another backup,\n"
     "restore or completize of the user's folder (--user) to finish.\n",
     Completize},
    {"pack", "pack DIR ARCHIVE", 2, "",
     "Packs the plain files of the folder DIR into ARCHIVE (the format of chapter backups).\n",
     Pack},
    {"unpack", "unpack ARCHIVE DIR", 2, "",
     "Unpacks ARCHIVE into the existing folder DIR, replacing files of the same names.\n",
     Unpack},
};

const Command* FindCommand(std::string_view name)
{
    for (const Command& command : kCommands)
        if (command.name == name) return &command;
    return nullptr;
}

// Refuses the options that belong to other commands.
void CheckOptions(const CliArguments& arguments, const Command& command)
{
    const auto refuse = [&](bool given, std::string_view option) {
        if (given && command.options.find(option) == std::string_view::npos)
            throw UsageError(std::string(command.name) + " takes no --" + std::string(option));
    };
    refuse(arguments.json, "json");
    refuse(arguments.sections.has_value(), "sections");
    refuse(arguments.yes, "yes");
    refuse(arguments.noWait, "no-wait");
    if (arguments.operands.size() != command.operandCount)
        throw UsageError(std::string(command.name) + " wants " + std::to_string(command.operandCount) +
                         (command.operandCount == 1 ? " argument" : " arguments"));
}

}  // namespace

int RunCli(const std::vector<std::string>& argumentList, std::ostream& out, std::ostream& err)
{
    const Command* command = nullptr;
    try {
        const CliArguments arguments = ParseCliArguments(argumentList);
        if (arguments.command.empty()) {
            if (arguments.help) {
                out << kUsage;
                return kExitSuccess;
            }
            throw UsageError("no command given");
        }
        command = FindCommand(arguments.command);
        if (command == nullptr) throw UsageError("unknown command \"" + arguments.command + "\"");
        if (arguments.help) {
            out << "Usage: quillnest-cli [--works DIR] [--user DIR] " << command->synopsis << "\n\n" << command->help;
            return kExitSuccess;
        }
        CheckOptions(arguments, *command);
        return command->run({arguments, out, err});
    } catch (const UsageError& error) {
        err << kProgram << ": " << error.what() << '\n';
        if (command != nullptr) err << "Usage: quillnest-cli " << command->synopsis << '\n';
        else err << "Run \"quillnest-cli --help\" for the commands.\n";
        return kExitUsage;
    } catch (const std::exception& error) {
        err << kProgram << ": " << error.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace qn
