/*
 * Defines the chapter backup and restore entry points; each throws FileError with its own message
 * at once, touching no folder or archive.
 */
#include "writing/chapter_backup.h"

#include "platform/file_error.h"

namespace qn {

void BackupChapter(const _engine&, const _qnSettings&, std::uint16_t, const std::string&)
{
    throw FileError("Chapter backup is not built yet.");
}

std::uint16_t RestoreChapter(_engine&, const _qnSettings&, std::uint16_t, const std::string&)
{
    throw FileError("Chapter restore is not built yet.");
}

}  // namespace qn
