/*
 * Recognizes the names a backup gives its own records and checks names before they are stored. A
 * chapter archive's name maps back to its folder, and IsBackupRecordName adds the two fixed names.
 */
#include "output/backup_names.h"

#include "platform/files.h"

#include <algorithm>

namespace qn {

std::string ChapterFolderOfArchive(const std::string& name)
{
    constexpr std::string_view prefix = "chpt";
    constexpr std::string_view suffix = ".bck";
    // At least one digit must sit between "chpt" and ".bck": "chpt.bck" is rejected, while
    // "chpt12.bck" gives "chpt12".
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return {};
    const std::string_view digits =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
    return name.substr(0, name.size() - suffix.size());
}

bool IsBackupRecordName(const std::string& name)
{
    return name == kRestoreInfoName || name == kGraphArchiveName || !ChapterFolderOfArchive(name).empty();
}

bool IsStorableName(const std::string& name)
{
    return IsPlainName(name) && std::none_of(name.begin(), name.end(), [](char c) {
               // Rejects bytes 0x00–0x1F and DEL; bytes above 0x7F, as in UTF-8, pass.
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
           });
}

}  // namespace qn
