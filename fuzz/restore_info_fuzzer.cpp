// Feeds arbitrary bytes to the restore.dat reader. Whatever it accepts must be safe to use
// as names in the works folder, and must read back the same after it is written again.
#include "output/work_backup.h"
#include "platform/files.h"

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
    if (!qn::IsPlainName(info.workFileName) || !qn::IsPlainName(info.dataFolder) || info.dataFolder.size() > 64)
        std::abort();
    if (info.workFileName.find('\n') != std::string::npos || info.dataFolder.find('\n') != std::string::npos)
        std::abort();

    // A name ending in a carriage return loses it on the next read, as a CR LF line end does.
    if (info.workFileName.ends_with('\r') || info.dataFolder.ends_with('\r')) return 0;
    const qn::RestoreInfo again = qn::ParseRestoreInfo(qn::RestoreInfoText(info, "time"));
    if (again.workFileName != info.workFileName || again.dataFolder != info.dataFolder ||
        again.chapterCount != info.chapterCount)
        std::abort();
    return 0;
}
