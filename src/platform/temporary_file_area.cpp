#include "platform/temporary_file_area.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <vector>

namespace qn {

namespace {

int Lock(int fd, int operation)
{
    int result = 0;
    do result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

void RemoveLeftovers(int folderFd, const std::function<bool(std::string_view)>& isLeftover)
{
    // A listing of its own, so that the caller's descriptor keeps its position.
    const int listingFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingFd < 0) return;
    DIR* listing = ::fdopendir(listingFd);
    if (listing == nullptr) {
        ::close(listingFd);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing))
        if (isLeftover(entry->d_name)) leftovers.emplace_back(entry->d_name);
    ::closedir(listing);

    for (const std::string& name : leftovers) {
        struct stat info {};
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(folderFd, name.c_str(), 0);
    }
}

}  // namespace

TemporaryFileArea::TemporaryFileArea(int folderFd, const std::function<bool(std::string_view)>& isLeftover)
    : lock_(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (!lock_.valid()) return;
    // Exclusive only when nobody else writes here; then every matching name is stale.
    if (Lock(lock_.get(), LOCK_EX | LOCK_NB) == 0) RemoveLeftovers(folderFd, isLeftover);
    // Shared while this run writes. Only a sweep holds the lock exclusively, briefly.
    Lock(lock_.get(), LOCK_SH);
}

}  // namespace qn
