#include "output/completize.h"

#include "model/data_folder.h"
#include "model/work_engine.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/user_dialogs.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace qn {

bool CompletizeWork(const _engine& work, const _qnSettings& settings, UserDialogs& dialogs)
{
    const auto target = dialogs.FolderName({});
    if (!target) return false;
    const std::string extension = DocumentExtension(work);

    // Removed with whatever it still holds when this ends, also by an error.
    struct Staging {
        std::string path;
        ~Staging()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } staging {CreateUniqueFolder(*target + "/.completize-")};

    std::vector<std::pair<std::string, std::string>> staged;  // staged file, final name
    int position = 0;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
        ++position;
        const std::string latest = ChapterFolderPath(work, settings, chapter->id) + "/" +
                                   std::to_string(chapter->snapshotCount) + "." + extension;
        // A chapter kept without chapter management has no text to collect.
        if (!FileExists(latest)) continue;
        const std::string name = "chapter" + std::to_string(position) + "." + extension;
        CopyFileReplacing(latest, staging.path + "/" + name);
        staged.emplace_back(staging.path + "/" + name, *target + "/" + name);
    }
    for (const auto& [from, to] : staged)
        if (std::rename(from.c_str(), to.c_str()) != 0) throw FileError::FromErrno("Cannot replace", to, errno);

    dialogs.ShowMessage("Work completized in seleted folder.");
    return true;
}

}  // namespace qn
