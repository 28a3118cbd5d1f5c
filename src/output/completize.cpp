#include "output/completize.h"

#include "model/work_folder.h"
#include "model/snapshot_change.h"
#include "model/work_engine.h"
#include "output/whole_work_run.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/output_over_input.h"
#include "platform/run_folder.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn {

namespace {

namespace fs = std::filesystem;

// Names the staging folder of a run; a later run knows it for its own by that name and
// the folder's record (see RunFolder), never by the name alone.
constexpr std::string_view kStagingMarker = ".completize-";

// A chapter whose text did not reach the chosen folder, and why.
struct Failure {
    int position;
    std::string name;
    std::string reason;
};

std::string FailureText(const std::vector<Failure>& failures, const std::string& target)
{
    std::string text =
        failures.size() == 1
            ? FillText(CoreText("qn::Completize", "The text of 1 chapter could not be copied into \"%1\"; the other "
                                                  "chapters were copied:"),
                       {target})
            : FillText(CoreText("qn::Completize", "The texts of %1 chapters could not be copied into \"%2\"; the other "
                                                  "chapters were copied:"),
                       {std::to_string(failures.size()), target});
    for (const Failure& failure : failures)
        text += "\n" + FillText(CoreText("qn::Completize", "chapter %1 \"%2\": %3"),
                                {std::to_string(failure.position), failure.name, failure.reason});
    return text;
}

// The chosen folder when its result can be swapped in whole: a real folder (not the
// program's current folder or one it lies in, which would be left behind empty) owned by
// this user, holding only regular files, in a parent folder where a folder can be built
// beside it. None otherwise: the texts are then renamed into it one by one.
std::optional<std::string> SwappableFolder(const std::string& target)
{
    std::error_code error;
    const fs::path folder = fs::canonical(target, error);
    if (error || folder == folder.root_path() || !folder.has_parent_path()) return std::nullopt;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return std::nullopt;
    const fs::path here = fs::current_path(error);
    if (!error) {
        const auto [end, ignored] = std::mismatch(folder.begin(), folder.end(), here.begin(), here.end());
        if (end == folder.end()) return std::nullopt;
    }
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (!entry->is_regular_file(error) || entry->is_symlink(error)) return std::nullopt;
    if (error) return std::nullopt;
    return folder.string();
}

// Completes the folder's new content, built in `built` beside it around the staged texts
// `stagedFiles`: every other file of the folder, linked, and the folder's mode. False when
// that cannot be done (a file system without links, another one inside the folder).
bool LinkTheRest(const std::string& folder, const std::string& built, const std::vector<std::string>& stagedFiles)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return false;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (std::find(stagedFiles.begin(), stagedFiles.end(), name) != stagedFiles.end()) continue;
        if (::link(entry->path().c_str(), (built + "/" + name).c_str()) != 0) return false;
    }
    if (error) return false;
    SyncFolder(built);
    return ::chmod(built.c_str(), info.st_mode & 07777) == 0;
}

// Exchanges the two folders in one step; false when the system cannot.
bool Exchange(const std::string& a, const std::string& b)
{
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// Files that came into the chosen folder while its new content was built are in the old
// content once the folders are exchanged: each goes back, never over a file there.
void BringBackNewcomers(const std::string& old, const std::string& folder, const std::vector<std::string>& before)
{
    std::error_code error;
    for (fs::directory_iterator entry(old, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (std::find(before.begin(), before.end(), name) != before.end()) continue;
        if (!EntryExists(folder + "/" + name)) ::rename(entry->path().c_str(), (folder + "/" + name).c_str());
    }
}

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        names.push_back(entry->path().filename().string());
    return names;
}

// What killed runs left beside the folder: its old content or a new one never swapped in.
void RemoveAbandonedBeside(const std::string& parent, const std::string& besideStem)
{
    ForEachAbandonedRunFolder(parent, kStagingMarker, [&](const std::string& stage, const std::string& stem) {
        if (stem != besideStem) return;
        try {
            RemoveRunFolder(stage);
        } catch (const FileError&) {
            // left for the next completize
        }
    });
}

struct Staged {
    int position;
    std::string name;  // the chapter's
    std::string file;  // "chapter<k>.<ext>"
};

// Copies the latest snapshot of every chapter that has a text into `stage`, as
// "chapter<k>.<ext>"; what cannot be copied goes to `failures`.
std::vector<Staged> StageChapters(const _engine& work, const _qnSettings& settings, const std::string& extension,
                                  const std::string& stage, std::vector<Failure>& failures,
                                  const ProgressReport& progress)
{
    std::vector<Staged> staged;
    const std::size_t total = work.chapters.count();
    int position = 0;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
        ++position;
        const std::string folder = WorkFolder(work, settings).ChapterFolder(chapter->id);
        // A chapter kept without chapter management has no text to collect.
        if (FolderExists(folder)) {
            const std::string latest = folder + "/" + WorkFolder::SnapshotDocumentName(chapter->snapshotCount, extension);
            const std::string file = "chapter" + std::to_string(position) + "." + extension;
            try {
                // A pipe or a device would block the copy or make no sense: never opened.
                RefuseInputThatIsNotAFile(latest, "Cannot read");
                CopyFileReplacing(latest, stage + "/" + file);
                staged.push_back({position, chapter->name.str(), file});
            } catch (const FileError& error) {
                failures.push_back({position, chapter->name.str(), error.what()});
            }
        }
        if (progress) progress(static_cast<std::size_t>(position), total);
    }
    return staged;
}

// Exchanges the folder `swappable` with the stage, once the stage holds links to the rest
// of the folder beside the staged files; false when that cannot be done.
bool SwapIn(const std::string& swappable, const std::string& parent, const std::string& stage,
            const std::vector<Staged>& staged)
{
    std::vector<std::string> files;
    for (const Staged& copy : staged) files.push_back(copy.file);
    const std::vector<std::string> before = NamesIn(swappable);
    if (!LinkTheRest(swappable, stage, files) || !Exchange(swappable, stage)) return false;
    SyncFolder(parent);
    BringBackNewcomers(stage, swappable, before);
    return true;
}

// Moves the staged files into the folder one by one.
void MoveStagedIn(const std::string& target, const std::string& stage, const std::vector<Staged>& staged,
                  std::vector<Failure>& failures)
{
    for (const Staged& copy : staged) {
        const std::string to = target + "/" + copy.file;
        if (std::rename((stage + "/" + copy.file).c_str(), to.c_str()) != 0)
            failures.push_back({copy.position, copy.name, FileError::FromErrno("Cannot replace", to, errno).what()});
    }
}

}  // namespace

bool CompletizeWork(const _engine& work, const _qnSettings& settings, UserDialogs& dialogs,
                    const LockWaiting& waiting, const ProgressReport& progress)
{
    const auto target = dialogs.FolderName({});
    if (!target) return false;
    const std::string extension = DocumentExtension(work);
    // The texts come from the data folder: collected into it, they would become files
    // of the work that nothing owns (or land in a chapter's own folder).
    RefuseOutputOverInput(*target + "/chapter1." + extension, WorkFolder(work, settings).Inputs());

    WholeWorkRun run(settings, waiting, WholeWorkRun::Staging::kNone);
    // Collected as the work file counts them: a snapshot change a killed run left
    // half-made is finished or undone first.
    RecoverSnapshotChange(work, settings);
    RemoveAbandonedRunFolders(*target, kStagingMarker);
    const std::optional<std::string> swappable = SwappableFolder(*target);
    std::string parent;
    std::string besideStem;
    if (swappable) {
        parent = fs::path(*swappable).parent_path().string();
        besideStem = "." + LastPathComponent(*swappable);
        RemoveAbandonedBeside(parent, besideStem);
    }
    // The texts are staged beside the folder when it can be swapped, inside it otherwise.
    std::optional<RunFolder> beside;
    if (swappable) {
        try {
            beside.emplace(parent, besideStem, kStagingMarker);
            CreateFolder(*beside / "result");
        } catch (const FileError&) {
            beside.reset();  // a parent folder that cannot be written: one by one
        }
    }
    std::optional<RunFolder> inside;
    if (!beside) inside.emplace(*target, "", kStagingMarker);
    const std::string stage = beside ? *beside / "result" : inside->path();
    std::vector<Failure> failures;
    const std::vector<Staged> staged = StageChapters(work, settings, extension, stage, failures, progress);
    // Built beside the chosen folder and exchanged with it in one step, so that a kill
    // leaves the old result or the new one whole; the stage that then holds the old one
    // goes, now or with the next completize into the folder.
    const bool swapped = beside && SwapIn(*swappable, parent, stage, staged);
    if (!swapped) MoveStagedIn(*target, stage, staged, failures);
    // The copies are in place: a staging folder that stays is a warning, not a failure.
    try {
        if (beside) beside->Remove();
        if (inside) inside->Remove();
    } catch (const FileError& error) {
        dialogs.ShowError(FillText(CoreText("qn::Completize", "Warning: %1. The next completize into \"%2\" removes "
                                                              "what is left."),
                                   {error.what(), *target}));
    }
    run.End(dialogs);

    if (!failures.empty()) {
        std::sort(failures.begin(), failures.end(),
                  [](const Failure& a, const Failure& b) { return a.position < b.position; });
        throw FileError(FailureText(failures, *target));
    }
    dialogs.ShowMessage(CoreText("qn::Completize", "Work completized in seleted folder."));
    return true;
}

}  // namespace qn
