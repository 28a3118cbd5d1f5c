#include "output/completize.h"

#include "model/data_folder.h"
#include "model/snapshot_change.h"
#include "model/work_engine.h"
#include "output/whole_work_run.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/run_folder.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn {

namespace {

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

}  // namespace

bool CompletizeWork(const _engine& work, const _qnSettings& settings, UserDialogs& dialogs,
                    const LockWaiting& waiting, const ProgressReport& progress)
{
    const auto target = dialogs.FolderName({});
    if (!target) return false;
    const std::string extension = DocumentExtension(work);

    WholeWorkRun run(settings, waiting, WholeWorkRun::Staging::kNone);
    // Collected as the work file counts them: a snapshot change a killed run left
    // half-made is finished or undone first.
    RecoverSnapshotChange(work, settings);
    RemoveAbandonedRunFolders(*target, kStagingMarker);
    RunFolder staging(*target, "", kStagingMarker);

    struct Staged {
        int position;
        std::string name;  // the chapter's
        std::string file;  // "chapter<k>.<ext>"
    };
    std::vector<Staged> staged;
    std::vector<Failure> failures;
    const std::size_t total = work.chapters.count();
    int position = 0;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
        ++position;
        const std::string folder = ChapterFolderPath(work, settings, chapter->id);
        // A chapter kept without chapter management has no text to collect.
        if (FolderExists(folder)) {
            const std::string latest = folder + "/" + std::to_string(chapter->snapshotCount) + "." + extension;
            const std::string file = "chapter" + std::to_string(position) + "." + extension;
            try {
                // A pipe or a device would block the copy or make no sense: never opened.
                RefuseInputThatIsNotAFile(latest, "Cannot read");
                CopyFileReplacing(latest, staging / file);
                staged.push_back({position, chapter->name.str(), file});
            } catch (const FileError& error) {
                failures.push_back({position, chapter->name.str(), error.what()});
            }
        }
        if (progress) progress(static_cast<std::size_t>(position), total);
    }
    for (const Staged& copy : staged) {
        const std::string to = *target + "/" + copy.file;
        if (std::rename((staging / copy.file).c_str(), to.c_str()) != 0)
            failures.push_back({copy.position, copy.name, FileError::FromErrno("Cannot replace", to, errno).what()});
    }
    // The copies are in place: a staging folder that stays is a warning, not a failure.
    try {
        staging.Remove();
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
