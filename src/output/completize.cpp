#include "output/completize.h"

#include "model/data_folder.h"
#include "model/work_engine.h"
#include "output/whole_work_run.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/run_folder.h"
#include "platform/user_dialogs.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn {

namespace {

// Names the staging folder of a run, so a later run knows it for its own.
constexpr std::string_view kStagingMarker = ".completize-";

}  // namespace

bool CompletizeWork(const _engine& work, const _qnSettings& settings, UserDialogs& dialogs,
                    const LockWaiting& waiting)
{
    const auto target = dialogs.FolderName({});
    if (!target) return false;
    const std::string extension = DocumentExtension(work);

    WholeWorkRun run(settings, waiting, WholeWorkRun::Staging::kNone);
    RemoveAbandonedRunFolders(*target, kStagingMarker);
    RunFolder staging(*target, "", kStagingMarker);

    std::vector<std::pair<std::string, std::string>> staged;  // staged file, final name
    int position = 0;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
        ++position;
        const std::string latest = ChapterFolderPath(work, settings, chapter->id) + "/" +
                                   std::to_string(chapter->snapshotCount) + "." + extension;
        // A chapter kept without chapter management has no text to collect.
        if (!FileExists(latest)) continue;
        const std::string name = "chapter" + std::to_string(position) + "." + extension;
        CopyFileReplacing(latest, staging / name);
        staged.emplace_back(staging / name, *target + "/" + name);
    }
    for (const auto& [from, to] : staged)
        if (std::rename(from.c_str(), to.c_str()) != 0) throw FileError::FromErrno("Cannot replace", to, errno);
    staging.Remove();

    dialogs.ShowMessage("Work completized in seleted folder.");
    return true;
}

}  // namespace qn
