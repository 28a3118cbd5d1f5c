#include "cli/cli_commands.h"

#include "app/settings.h"
#include "cli/cli_arguments.h"
#include "cli/cli_user_dialogs.h"
#include "cli/json_writer.h"
#include "cli/pdf_printing.h"
#include "cli/terminal_progress.h"
#include "cli/work_info.h"
#include "model/data_folder.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_lock.h"
#include "output/completize.h"
#include "output/export_work.h"
#include "output/folder_packer.h"
#include "output/library_print.h"
#include "output/whole_work_run.h"
#include "output/work_backup.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "words/chapter_documents.h"
#include "words/document_words.h"
#include "writing/snapshot_description.h"
#include "writing/snapshot_store.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <variant>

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
    "  print WORK.qnd OUT.pdf [--sections LIST]\n"
    "                                 print the work's structure into a PDF file\n"
    "  backup WORK.qnd OUT.qnb        back the work up into one file\n"
    "  restore IN.qnb [--yes]         restore a backed-up work into the works folder\n"
    "  completize WORK.qnd DIR        copy the latest text of every chapter into DIR\n"
    "  pack DIR ARCHIVE               pack the files of a folder into an archive\n"
    "  unpack ARCHIVE DIR             unpack an archive into an existing folder\n"
    "  words FILE...                  count the words of txt, rtf, docx and odt documents\n"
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

// A command's operandCount when it takes any number of operands but none.
constexpr std::size_t kOneOrMore = static_cast<std::size_t>(-1);

struct Command {
    std::string_view name;
    std::string_view synopsis;
    std::size_t operandCount;  // or kOneOrMore
    std::string_view options;  // the command's own options, by name: "json", "sections", "yes", "no-wait", "description"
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

// The words of each chapter's latest snapshot, in the chapters' order, read from the
// work's data folder.
std::vector<WordCount> LatestChapterWords(const Run& run, const StoredWork& stored)
{
    _qnSettings settings;
    settings.worksPath = WorksFolderOf(run.arguments, run.arguments.operands[0]);
    _engine folders;  // the header is all a document's path needs
    static_cast<WorkHeader&>(folders) = stored.header;
    std::vector<WordCount> words;
    for (const ChapterRecord* chapter = stored.chapters.first(); chapter; chapter = chapter->next.get()) {
        const std::string path = SnapshotDocumentPath(folders, settings, chapter->id, chapter->snapshotCount);
        words.push_back(path.empty() ? WordCount::Unknown("the chapter has no document") : CountDocumentFileWords(path));
    }
    return words;
}

int Info(const Run& run)
{
    const StoredWork work = ReadStoredWork(run.arguments.operands[0]);
    run.out << (run.arguments.json ? WorkInfoJson(work, LatestChapterWords(run, work)) : WorkInfoText(work));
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

// The --sections of export and print; all five when it is not given.
ExportSections ChosenSections(const CliArguments& arguments)
{
    const auto sections = ParseExportSections(arguments.sections.value_or("all"));
    if (!sections)
        throw UsageError("--sections wants a comma-separated list of main, chapters, characters, ideas and locations");
    return *sections;
}

int Export(const Run& run)
{
    const ExportSections sections = ChosenSections(run.arguments);
    _engine work;
    OpenWork(run.arguments.operands[0], work);
    // "-" is standard output, written in place; it then carries the text and nothing else.
    if (run.arguments.operands[1] == "-") {
        errno = 0;
        if (!(run.out << ExportText(work, sections) << std::flush))
            throw FileError(std::string("Cannot write standard output: ") + std::strerror(errno != 0 ? errno : EIO));
        return kExitSuccess;
    }
    CliUserDialogs dialogs(run.out, run.err, false);
    dialogs.SetFileName(run.arguments.operands[1]);
    ExportWork(work, sections, dialogs);
    return kExitSuccess;
}

int Print(const Run& run)
{
    const ExportSections chosen = ChosenSections(run.arguments);
    _engine work;
    OpenWork(run.arguments.operands[0], work);
    const PrintSections sections {chosen.main, chosen.chapters, chosen.characters, chosen.ideas, chosen.locations};
    PrintWorkToPdf(work, sections, run.arguments.operands[1]);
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


// ---------------------------------------------------------------------------------------
// snapshot list / create / clone / delete

constexpr std::string_view kSnapshotGroup = "snapshot";

// A whole number from the command line, 1 … 65535 like the chapter IDs and snapshot
// numbers a work can hold.
std::uint16_t NumberOperand(const std::string& text, std::string_view what)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535)
        throw UsageError(std::string(what) + " must be a whole number from 1 to 65535, not \"" + text + "\"");
    return static_cast<std::uint16_t>(value);
}

// The work of a snapshot command, opened with the chapter CHAPTER-ID as its actual chapter
// and its latest snapshot as the actual snapshot.
struct SnapshotWork {
    _engine work;
    _qnSettings settings;
    ChapterRecord* chapter = nullptr;

    std::string Folder() const { return ChapterFolderPath(work, settings, chapter->id); }
    std::string DescriptionFile(int number) const { return Folder() + "/snap" + std::to_string(number) + ".txt"; }
    std::string Document(int number) const { return std::to_string(number) + "." + DocumentExtension(work); }
};

void OpenSnapshotWork(const Run& run, SnapshotWork& opened)
{
    const std::string& workFile = run.arguments.operands[0];
    const std::uint16_t chapterId = NumberOperand(run.arguments.operands[1], "CHAPTER-ID");
    OpenWork(workFile, opened.work);
    opened.settings.worksPath = WorksFolderOf(run.arguments, workFile);

    _engine& work = opened.work;
    const int position = work.chapters.PositionOfId(chapterId);
    if (position == 0)
        throw FileError("The work \"" + workFile + "\" has no chapter with the ID " + std::to_string(chapterId) + ".");
    opened.chapter = work.chapters.Item(position);
    const std::string folder = opened.Folder();
    if (!FolderExists(folder))
        throw FileError("The chapter \"" + opened.chapter->name.str() + "\" has no folder \"" + folder +
                        "\": it was made while chapter management was off.");
    if (opened.chapter->snapshotCount == 0)
        throw FileError("The chapter \"" + opened.chapter->name.str() + "\" has no snapshots.");
    work.actualChapter = static_cast<std::uint16_t>(position);
    work.actualChapterId = chapterId;
    work.actualSnapshot = opened.chapter->snapshotCount;
}

// The snapshot N of the command line, which must be one of the chapter's.
std::uint16_t ChooseSnapshot(const Run& run, SnapshotWork& opened)
{
    const std::uint16_t number = NumberOperand(run.arguments.operands[2], "N");
    const int count = opened.chapter->snapshotCount;
    if (number > count)
        throw FileError("The chapter \"" + opened.chapter->name.str() + "\" has the snapshots 1 to " +
                        std::to_string(count) + "; there is no snapshot " + std::to_string(number) + ".");
    opened.work.actualSnapshot = number;
    return number;
}

// A command that changes the work holds its lock from reading it to saving it, so that no
// program that has it open saves an older snapshot count over the new one.
WorkLock LockForChange(const std::string& workFile)
{
    auto taken = WorkLock::Take(workFile);
    if (const auto* holder = std::get_if<WorkLockHolder>(&taken))
        throw FileError("Cannot change the snapshots of \"" + workFile + "\": the work is open " +
                        DescribeLockHolder(*holder) + ". Close it there first.");
    return std::move(std::get<WorkLock>(taken));
}

int SnapshotList(const Run& run)
{
    SnapshotWork opened;
    OpenSnapshotWork(run, opened);
    // Every description is read before anything is printed: a damaged one fails the
    // command without a half list.
    std::vector<_snap_data> snapshots(opened.chapter->snapshotCount);
    for (std::size_t i = 0; i < snapshots.size(); ++i)
        snapshots[i].LoadCompleteFile(opened.DescriptionFile(static_cast<int>(i) + 1));

    if (run.arguments.json) {
        JsonWriter json;
        json.BeginArray();
        for (std::size_t i = 0; i < snapshots.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            json.BeginObject();
            json.NumberField("number", number);
            json.StringField("creationDate", snapshots[i].creationDate);
            json.StringField("lastModifiedDate", snapshots[i].lastModifiedDate);
            json.StringsField("description", snapshots[i].description);
            json.StringField("document", opened.Document(number));
            json.EndObject();
        }
        json.EndArray();
        run.out << json.text() << '\n';
        return kExitSuccess;
    }
    const std::size_t width = std::to_string(snapshots.size()).size();
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        run.out << std::string(width - number.size(), ' ') << number << "  " << IsoDate(snapshots[i].creationDate)
                << "  " << IsoDate(snapshots[i].lastModifiedDate) << "  " << snapshots[i].DescriptionLine(0) << '\n';
    }
    return kExitSuccess;
}

int SnapshotCreate(const Run& run)
{
    // A line break would end the line in the description file and make the rest a new one.
    for (const std::string& line : run.arguments.descriptions)
        if (line.find('\n') != std::string::npos)
            throw UsageError("each --description is one line; give every line its own --description");
    const WorkLock lock = LockForChange(run.arguments.operands[0]);
    SnapshotWork opened;
    OpenSnapshotWork(run, opened);
    CreateSnapshot(opened.work, opened.settings, SystemClock(), run.arguments.descriptions);
    run.out << opened.chapter->snapshotCount << '\n';
    return kExitSuccess;
}

int SnapshotClone(const Run& run)
{
    const WorkLock lock = LockForChange(run.arguments.operands[0]);
    SnapshotWork opened;
    OpenSnapshotWork(run, opened);
    const std::uint16_t source = ChooseSnapshot(run, opened);
    // The clone takes the description file as it is: a damaged one is not passed on.
    _snap_data().LoadCompleteFile(opened.DescriptionFile(source));
    CloneSnapshot(opened.work, opened.settings);
    run.out << opened.chapter->snapshotCount << '\n';
    return kExitSuccess;
}

int SnapshotDelete(const Run& run)
{
    const WorkLock lock = LockForChange(run.arguments.operands[0]);
    SnapshotWork opened;
    OpenSnapshotWork(run, opened);
    ChooseSnapshot(run, opened);
    if (opened.chapter->snapshotCount == 1)
        throw FileError("The chapter \"" + opened.chapter->name.str() +
                        "\" has only this snapshot, and the only snapshot of a chapter cannot be deleted.");
    CliUserDialogs dialogs(run.out, run.err, run.arguments.yes);
    return DeleteSnapshot(opened.work, opened.settings, dialogs) ? kExitSuccess : kExitFailure;
}

// Counts each document; one that cannot be counted is reported and the others still are.
int Words(const Run& run)
{
    int status = kExitSuccess;
    for (const std::string& file : run.arguments.operands) {
        const WordCount count = CountDocumentFileWords(file);
        if (count.known()) {
            run.out << *count.words << '\t' << file << '\n';
        } else {
            run.err << kProgram << ": " << file << ": " << count.reason << '\n';
            status = kExitFailure;
        }
    }
    return status;
}

constexpr Command kCommands[] = {
    {"info", "info WORK.qnd [--json]", 1, "json",
     "Shows the work file's version, header, record counts and records. With --json, one\n"
     "JSON object whose keys are the field names of the work and its records, with the\n"
     "words of each chapter's latest snapshot and their total (null when unknown).\n",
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
    {"print", "print WORK.qnd OUT.pdf [--sections LIST]", 2, "sections",
     "Prints the work's structure into a PDF file as the program prints it on paper: the\n"
     "main information on one page, then a page for every chapter, character, idea and\n"
     "location. LIST is as for export (default: all five); each section starts on a new\n"
     "page, in the order main, chapters, characters, ideas, locations. OUT.pdf \"-\" writes\n"
     "the PDF to standard output. Needs no display.\n",
     Print},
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
    {"words", "words FILE...", kOneOrMore, "",
     "Counts the words of each document, a txt, rtf, docx or odt file by its extension,\n"
     "and prints the count, a tab and the file name as given, one a line. A word is a run\n"
     "of characters between white space and dashes with at least one letter or digit in\n"
     "it. A file that cannot be counted (missing, damaged, too large) is named on standard\n"
     "error with the reason, and the others are still counted; the exit status is then 1.\n",
     Words},
    {"snapshot list", "snapshot list WORK.qnd CHAPTER-ID [--json]", 2, "json",
     "Lists the snapshots of the chapter with that ID, one a line: number, creation date,\n"
     "last-modified date (both YYYY-MM-DD) and the first line of the description. With\n"
     "--json, an array of objects with number, creationDate, lastModifiedDate (as the\n"
     "snapshot stores them, \"DD MM YYYY\"), description (its lines) and document (the\n"
     "snapshot's file). The chapter folder is looked for in the work's data\n"
     "folder beside WORK.qnd, or in the works folder given with --works.\n",
     SnapshotList},
    {"snapshot create", "snapshot create WORK.qnd CHAPTER-ID [--description TEXT]...", 2, "description",
     "Adds a snapshot to the chapter with that ID: a copy of its latest text, dated today,\n"
     "with one description line for each --description. Prints the new snapshot's number\n"
     "and saves the work file. Refused while another program has the work open.\n",
     SnapshotCreate},
    {"snapshot clone", "snapshot clone WORK.qnd CHAPTER-ID N", 3, "",
     "Adds a copy of snapshot N (its text, description and dates) as the chapter's latest\n"
     "snapshot. Prints the new snapshot's number and saves the work file. Refused while\n"
     "another program has the work open.\n",
     SnapshotClone},
    {"snapshot delete", "snapshot delete WORK.qnd CHAPTER-ID N [--yes]", 3, "yes",
     "Deletes snapshot N; every later snapshot moves one number down. Only with --yes;\n"
     "without it the deletion is refused and nothing changes. A chapter's only snapshot is\n"
     "never deleted. Saves the work file. Refused while another program has the work open.\n",
     SnapshotDelete},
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
    refuse(!arguments.descriptions.empty(), "description");
    if (command.operandCount == kOneOrMore) {
        if (arguments.operands.empty()) throw UsageError(std::string(command.name) + " wants at least one argument");
    } else if (arguments.operands.size() != command.operandCount)
        throw UsageError(std::string(command.name) + " wants " + std::to_string(command.operandCount) +
                         (command.operandCount == 1 ? " argument" : " arguments"));
}

// "snapshot list …" and its siblings are commands of two words.
CliArguments WithSubcommand(CliArguments arguments)
{
    if (arguments.command == kSnapshotGroup && !arguments.operands.empty()) {
        arguments.command += " " + arguments.operands.front();
        arguments.operands.erase(arguments.operands.begin());
    }
    return arguments;
}

// "quillnest-cli snapshot" without its second word.
int SnapshotGroup(const CliArguments& arguments, std::ostream& out)
{
    if (!arguments.help) throw UsageError("snapshot wants one of list, create, clone or delete");
    for (const Command& command : kCommands)
        if (command.name.starts_with(std::string(kSnapshotGroup) + " "))
            out << "Usage: quillnest-cli [--works DIR] [--user DIR] " << command.synopsis << '\n';
    return kExitSuccess;
}

}  // namespace

int RunCli(const std::vector<std::string>& argumentList, std::ostream& out, std::ostream& err)
{
    const Command* command = nullptr;
    try {
        const CliArguments arguments = WithSubcommand(ParseCliArguments(argumentList));
        if (arguments.command.empty()) {
            if (arguments.help) {
                out << kUsage;
                return kExitSuccess;
            }
            throw UsageError("no command given");
        }
        if (arguments.command == kSnapshotGroup) return SnapshotGroup(arguments, out);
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
