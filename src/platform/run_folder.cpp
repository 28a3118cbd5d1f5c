#include "platform/run_folder.h"

#include "platform/file_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace qn {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRandomLength = 6;  // what mkdtemp puts in place of its "XXXXXX"

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The folder opened and flocked with `operation` (LOCK_SH or LOCK_EX), or -1 when it is
// gone or another process holds a lock that conflicts.
int LockFolder(const std::string& path, int operation, bool& heldElsewhere)
{
    heldElsewhere = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    int result = 0;
    do result = ::flock(fd, operation | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

RunFolder::RunFolder(const std::string& parent, const std::string& stem, std::string_view marker)
{
    path_ = parent + "/" + stem + std::string(marker) + std::to_string(::getpid()) + "-XXXXXX";
    if (::mkdtemp(path_.data()) == nullptr) throw FileError::FromErrno("Cannot create folder", path_, errno);
    // Shared, like every writer of temporary files in a folder: the folder is in use as
    // long as anyone holds it so, and only a sweep takes it exclusively.
    bool heldElsewhere = false;
    fd_ = LockFolder(path_, LOCK_SH, heldElsewhere);
    if (fd_ < 0) {
        // Another run took it for abandoned in the moment between making and locking it.
        const int error = heldElsewhere ? EWOULDBLOCK : errno;
        std::error_code ignored;
        if (!heldElsewhere) fs::remove_all(path_, ignored);
        throw FileError::FromErrno("Cannot lock folder", path_, error);
    }
}

RunFolder::~RunFolder()
{
    if (!done_) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);  // a later run removes what is left
    }
    ::close(fd_);
}

void RunFolder::Remove()
{
    done_ = true;
    std::error_code error;
    fs::remove_all(path_, error);
    if (error) throw FileError::FromErrno("Cannot delete", path_, error.value());
}

std::optional<std::string> RunFolderStem(std::string_view name, std::string_view marker)
{
    if (name.size() < kRandomLength + 1) return std::nullopt;
    const std::string_view random = name.substr(name.size() - kRandomLength);
    if (!std::all_of(random.begin(), random.end(), IsLetterOrDigit)) return std::nullopt;
    name.remove_suffix(kRandomLength);
    if (!name.ends_with('-')) return std::nullopt;
    name.remove_suffix(1);
    const auto digits = static_cast<std::size_t>(
        std::find_if_not(name.rbegin(), name.rend(), IsDigit) - name.rbegin());
    if (digits == 0) return std::nullopt;
    name.remove_suffix(digits);
    if (!name.ends_with(marker)) return std::nullopt;
    name.remove_suffix(marker.size());
    return std::string(name);
}

void ForEachAbandonedRunFolder(const std::string& parent, std::string_view marker,
                               const std::function<void(const std::string& path, const std::string& stem)>& visit)
{
    std::vector<std::pair<std::string, std::string>> candidates;
    std::error_code error;
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (auto stem = RunFolderStem(name, marker)) candidates.emplace_back(parent + "/" + name, std::move(*stem));
    }
    for (const auto& [path, stem] : candidates) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
        bool heldElsewhere = false;
        const int fd = LockFolder(path, LOCK_EX, heldElsewhere);
        if (fd < 0) continue;  // its run is alive, or the folder is gone
        try {
            visit(path, stem);
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);
    }
}

void RemoveAbandonedRunFolders(const std::string& parent, std::string_view marker)
{
    ForEachAbandonedRunFolder(parent, marker, [](const std::string& path, const std::string& stem) {
        if (!stem.empty()) return;
        std::error_code ignored;
        fs::remove_all(path, ignored);
    });
}

}  // namespace qn
