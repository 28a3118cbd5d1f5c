/*
 * Holds the user's-folder lock for the length of a whole-work run and checks paths against the
 * temporary folder. The constructor takes the lock before it recovers restore swaps or touches the
 * temporary folder, and End removes any run folder while the lock is still held. WorkReading holds
 * the lock shared, but switches to a full WholeWorkRun while restore swaps remain. LiesInside
 * compares resolved paths, and RefuseInsideTemporaryFolder turns a positive result into a
 * FileError.
 */
#include "output/whole_work_run.h"

#include "model/settings.h"
#include "output/restore_swap.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/user_dialogs.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace qn {

namespace {

namespace fs = std::filesystem;

// The marker names run folders so that the cleanup and the new RunFolder agree on which entries in
// the temporary folder belong to runs.
constexpr std::string_view kRunFolderMarker = ".qn-run-";

// An absolute path with links resolved as far as the path exists, without a trailing "/".
std::string Resolved(const std::string& path)
{
    std::error_code error;
    std::string resolved = fs::weakly_canonical(fs::absolute(path, error), error).string();
    // An empty result stands for "cannot tell", and LiesInside then answers false.
    if (error) return {};
    while (resolved.size() > 1 && resolved.back() == '/') resolved.pop_back();
    return resolved;
}

}  // namespace

// lock_ is built in the initializer list, so the lock is held before recovery or any removal below
// runs.
WholeWorkRun::WholeWorkRun(const _qnSettings& settings, const LockWaiting& waiting, Staging staging)
    : lock_(settings.userPath, waiting)
{
    RecoverRestoreSwaps(settings.worksPath);
    if (staging == Staging::kInTemporaryFolder) {
        const std::string tmp = CheckedTemporaryFolder(settings);
        // Runs under the lock, so a folder that a live run still uses is not among those removed.
        RemoveAbandonedRunFolders(tmp, kRunFolderMarker);
        folder_.emplace(tmp, "", kRunFolderMarker);
    }
}

void WholeWorkRun::End(UserDialogs& dialogs)
{
    // Staging::kNone runs own no folder, so there is nothing to remove.
    if (!folder_) return;
    try {
        folder_->Remove();
    } catch (const FileError& error) {
        // The error text fills %1, naming what could not be removed.
        dialogs.ShowError(FillText(
            CoreText("qn::WholeWorkRun", "Warning: %1. The next backup, restore or completize removes what is left."),
            {error.what()}));
    }
}

void HoldForSnapshotChange(std::optional<WholeWorkRun>& run, const _qnSettings& settings, const LockWaiting& waiting)
{
    if (FolderExists(settings.userPath)) run.emplace(settings, waiting, WholeWorkRun::Staging::kNone);
}

WorkReading::WorkReading(const _qnSettings& settings, const LockWaiting& waiting)
{
    if (!FolderExists(settings.userPath)) return;
    shared_.emplace(settings.userPath, waiting, WholeWorkLock::Sharing::kShared);
    // With the lock shared no restore of this user's folder runs, so a stage is one whose
    // run has ended. Setting it right takes the lock alone: the shared one goes first, as
    // this process would otherwise wait for itself.
    if (!RestoreSwapsLeft(settings.worksPath)) return;
    shared_.reset();
    // WholeWorkRun's constructor recovers the swaps, and the read then keeps that exclusive lock
    // for the rest of its life.
    alone_.emplace(settings, waiting, WholeWorkRun::Staging::kNone);
}

std::string CheckedTemporaryFolder(const _qnSettings& settings)
{
    const std::string tmp = settings.userPath + "/tmp";
    struct stat info {};
    // lstat is used rather than stat, so a link is seen as a link and not as its target.
    if (::lstat(tmp.c_str(), &info) != 0) throw FileError::FromErrno("Cannot use the temporary folder", tmp, errno);
    if (S_ISLNK(info.st_mode))
        throw FileError(FileErrorText("Cannot use the temporary folder", tmp,
                                      CoreText("qn::WholeWorkRun", "it is a symbolic link; make it a folder of "
                                                                   "its own")));
    if (!S_ISDIR(info.st_mode))
        throw FileError(
            FileErrorText("Cannot use the temporary folder", tmp, CoreText("qn::WholeWorkRun", "it is not a folder")));
    return tmp;
}

bool LiesInside(const std::string& path, const std::string& folder)
{
    const std::string inner = Resolved(path);
    const std::string outer = Resolved(folder);
    if (inner.empty() || outer.empty()) return false;
    // The added "/" stops sibling names from matching. For folder "/a/tmp", "/a/tmp/b" is inside
    // but "/a/tmpx" is not.
    return inner == outer || inner.starts_with(outer == "/" ? outer : outer + "/");
}

void RefuseInsideTemporaryFolder(const std::string& path, const std::string& what, const std::string& tmp)
{
    if (!LiesInside(path, tmp)) return;
    // One whole sentence for each thing named, so that a translation can inflect it.
    std::string text;
    // Only these four exact phrases get translatable sentences. Any other value is spliced into an
    // untranslated English sentence.
    if (what == "the backup file")
        text = CoreText("qn::WholeWorkRun", "Cannot use the backup file \"%1\": it lies in the temporary folder "
                                            "\"%2\", which backup and restore clean up; move it elsewhere");
    else if (what == "the works folder")
        text = CoreText("qn::WholeWorkRun", "Cannot use the works folder \"%1\": it lies in the temporary folder "
                                            "\"%2\", which backup and restore clean up; move it elsewhere");
    else if (what == "the work file")
        text = CoreText("qn::WholeWorkRun", "Cannot use the work file \"%1\": it lies in the temporary folder "
                                            "\"%2\", which backup and restore clean up; move it elsewhere");
    else if (what == "the data folder")
        text = CoreText("qn::WholeWorkRun", "Cannot use the data folder \"%1\": it lies in the temporary folder "
                                            "\"%2\", which backup and restore clean up; move it elsewhere");
    else
        text = "Cannot use " + what + " \"%1\": it lies in the temporary folder \"%2\", which backup and restore "
               "clean up; move it elsewhere";
    // The path fills %1 and the temporary folder fills %2 in whichever sentence was chosen.
    throw FileError(FillText(text, {path, tmp}));
}

}  // namespace qn
