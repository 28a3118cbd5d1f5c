// Feeds arbitrary bytes to the restore.dat reader. Whatever it accepts must be safe to use
// as names in the works folder, and must read back the same after it is written again.
#include "output/backup_names.h"
#include "output/work_backup.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qn::RestoreInfo info;
    try {
        info = qn::ParseRestoreInfo(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const qn::RestoreInfoError&) {
        return 0;
    }
    // Plain names without control characters, so a line end can never hide in one.
    if (!qn::IsStorableName(info.workFileName) || !qn::IsStorableName(info.dataFolder) ||
        info.dataFolder.size() > 64 || qn::IsBackupRecordName(info.workFileName))
        std::abort();

    const qn::RestoreInfo again = qn::ParseRestoreInfo(qn::RestoreInfoText(info, "time"));
    if (again.workFileName != info.workFileName || again.dataFolder != info.dataFolder ||
        again.chapterCount != info.chapterCount)
        std::abort();
    return 0;
}
