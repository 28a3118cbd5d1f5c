#include "writing/chapter_writer.h"

#include "model/work_folder.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/process_runner.h"
#include "platform/user_dialogs.h"
#include "writing/snapshot_store.h"

#include <optional>
#include <sstream>
#include <stdexcept>

#include <cerrno>
#include <sys/stat.h>

namespace qn {

namespace {

std::string NoEditorMessage()
{
    return CoreText("qn::ChapterWriter",
                    "No text editor defined. Please, set proper editor in \"Editor->Preferences\" menu.");
}

std::vector<std::string> SplitAtBlanks(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

bool HasBlank(const std::string& text)
{
    return text.find_first_of(" \t") != std::string::npos;
}

}  // namespace

EditorInvocation MakeEditorInvocation(const std::string& editorCommand, const std::string& document)
{
    if (!HasBlank(editorCommand) || FileExists(editorCommand))
        return {editorCommand, {document}};
    std::vector<std::string> words = SplitAtBlanks(editorCommand);
    if (words.empty()) return {{}, {document}};
    EditorInvocation invocation{words.front(), {words.begin() + 1, words.end()}};
    invocation.arguments.push_back(document);
    return invocation;
}

namespace {

// The editor set for the work's format, or nothing when none is: the person is told so.
std::optional<std::string> ConfiguredEditor(const _engine& work, const _qnSettings& settings, UserDialogs& dialogs)
{
    std::string command = EditorCommand(work, settings);
    if (command.find_first_not_of(" \t") != std::string::npos) return command;
    dialogs.ShowMessage(NoEditorMessage());
    return std::nullopt;
}

std::string SnapshotDocument(const _engine& work, const _qnSettings& settings, const ChapterRecord& chapter,
                             int number)
{
    return WorkFolder(work, settings).ChapterFolder(chapter.id) + "/" + WorkFolder::SnapshotDocumentName(number, DocumentExtension(work));
}

// A copy of snapshot `number`'s document that nobody may write, in "snapshot copies" in the
// user's temporary folder, named after the data folder, the chapter and the snapshot. An
// earlier copy of the same snapshot is replaced (an editor that still shows it keeps the
// file it opened). The folder must be a real folder: a link could send the copy anywhere.
std::string ReadOnlyCopy(const _engine& work, const _qnSettings& settings, const ChapterRecord& chapter, int number)
{
    const std::string tmp = settings.userPath + "/tmp";
    const std::string folder = tmp + "/snapshot copies";
    CreateFolder(tmp);
    CreateFolder(folder);
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        throw FileError::FromErrno("Cannot use the temporary folder", folder, errno);
    if (!S_ISDIR(info.st_mode))  // in the words of the backups' own check of the folder
        throw FileError::Of("Cannot use the temporary folder", folder,
                            CoreText("qn::WholeWorkRun", "it is not a folder"));
    const std::string chapterPart = WorkFolder::ChapterFolderName(chapter.id) + "-" + std::to_string(number) + "." +
                                    DocumentExtension(work);
    const std::string named = work.dataFolder.str() + "-" + chapterPart;
    const std::string copy = folder + "/" + (IsPlainName(named) ? named : chapterPart);
    CopyFileReplacing(SnapshotDocument(work, settings, chapter, number), copy);
    if (::chmod(copy.c_str(), 0444) != 0) throw FileError::FromErrno("Cannot write", copy, errno);
    return copy;
}

// Opens `document` in the editor: `run` is the runner's RunAndWait or Start.
template <typename Run>
void OpenInEditor(const std::string& command, const std::string& document, Run run)
{
    const EditorInvocation editor = MakeEditorInvocation(command, document);
    const ProcessRunner::Result result = run(editor.program, editor.arguments);
    if (!result.started)
        throw std::runtime_error(FillText(CoreText("qn::ChapterWriter", "The text editor \"%1\" could not be started: %2"),
                                          {editor.program, result.error}));
}

void RunEditor(const _engine& engine, const _qnSettings& settings, const Clock& clock, UserDialogs& dialogs,
               ProcessRunner& runner)
{
    const ChapterRecord* chapter = engine.chapters.Item(engine.actualChapter);
    if (chapter == nullptr) return;
    const auto command = ConfiguredEditor(engine, settings, dialogs);
    if (!command) return;
    TouchLatestSnapshot(engine, settings, clock, *chapter);
    OpenInEditor(*command, SnapshotDocument(engine, settings, *chapter, chapter->snapshotCount),
                 [&](const std::string& program, const std::vector<std::string>& arguments) {
                     return runner.RunAndWait(program, arguments);
                 });
}

}  // namespace

void WriteChapter(WorkSession& session, const _qnSettings& settings, const Clock& clock, UserDialogs& dialogs,
                  ProcessRunner& runner)
{
    // The latest snapshot's date changes on disk before the editor starts: whoever shows it
    // refreshes, also when the editor cannot be started.
    session.EditWithoutMarkingModified([&](const _engine& engine) { RunEditor(engine, settings, clock, dialogs, runner); });
}

void OpenSnapshotsInEditor(const _engine& work, const _qnSettings& settings, const std::vector<int>& numbers,
                           UserDialogs& dialogs, ProcessRunner& runner)
{
    const ChapterRecord* chapter = work.chapters.Item(work.actualChapter);
    if (chapter == nullptr) return;
    const auto command = ConfiguredEditor(work, settings, dialogs);
    if (!command) return;
    // Only the latest snapshot is written on; an older one is shown as a copy. The copies
    // are made first, so that one that cannot be made starts no editor at all.
    std::vector<std::string> documents;
    for (const int number : numbers)
        documents.push_back(number == chapter->snapshotCount ? SnapshotDocument(work, settings, *chapter, number)
                                                             : ReadOnlyCopy(work, settings, *chapter, number));
    for (const std::string& document : documents)
        OpenInEditor(*command, document, [&](const std::string& program, const std::vector<std::string>& arguments) {
            return runner.Start(program, arguments);
        });
}

}  // namespace qn
