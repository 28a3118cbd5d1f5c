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

// The name of the record of a run folder of that marker.
std::string RecordName(std::string_view marker)
{
    return std::string(kRunFolderRecordPrefix) + std::string(marker);
}

// The folder itself opened for reading, never a link to one; -1 when that fails.
int OpenFolder(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Flocks the open folder with `operation` (LOCK_SH or LOCK_EX) without waiting; false when
// another process holds a lock that conflicts (errno EWOULDBLOCK) or the lock fails.
bool LockFolder(int fd, int operation)
{
    int result = 0;
    do result = ::flock(fd, operation | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// True when the open folder holds the record of a run folder of that marker.
bool HoldsRecord(int folderFd, std::string_view marker)
{
    struct stat info {};
    return ::fstatat(folderFd, RecordName(marker).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

RunFolder::RunFolder(const std::string& parent, const std::string& stem, std::string_view marker)
{
    path_ = parent + "/" + stem + std::string(marker) + std::to_string(::getpid()) + "-XXXXXX";
    if (::mkdtemp(path_.data()) == nullptr) throw FileError::FromErrno("Cannot create folder", path_, errno);
    const auto fail = [&](const std::string& action, const std::string& path, int error) {
        if (fd_ >= 0) ::close(fd_);
        ::rmdir(path_.c_str());  // still empty: nothing of the run is in it yet
        return FileError::FromErrno(action, path, error);
    };
    // Shared, like every writer of temporary files in a folder: the folder is in use as
    // long as anyone holds it so, and only a sweep takes it exclusively. A sweep never
    // takes a folder without the record, so the lock cannot be taken from under it here.
    fd_ = OpenFolder(path_);
    if (fd_ < 0) throw fail("Cannot lock folder", path_, errno);
    if (!LockFolder(fd_, LOCK_SH)) throw fail("Cannot lock folder", path_, errno);
    // Only now the record: a folder that has it while its lock is free is one whose run
    // has ended.
    const std::string record = RecordName(marker);
    if (::mkdirat(fd_, record.c_str(), 0700) != 0) throw fail("Cannot create folder", path_ + "/" + record, errno);
}

RunFolder::~RunFolder()
{
    if (!done_) {
        try {
            RemoveRunFolder(path_);
        } catch (const FileError&) {
            // a later run removes what is left
        }
    }
    ::close(fd_);
}

void RunFolder::Remove()
{
    done_ = true;
    RemoveRunFolder(path_);
}

void RemoveRunFolder(const std::string& path)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    if (error == std::errc::no_such_file_or_directory) return;
    if (error) throw FileError::FromErrno("Cannot delete", path, error.value());
    // Everything else first, the record after it.
    std::stable_partition(names.begin(), names.end(),
                          [](const std::string& name) { return !name.starts_with(kRunFolderRecordPrefix); });
    for (const std::string& name : names) {
        fs::remove_all(path + "/" + name, error);
        if (error) throw FileError::FromErrno("Cannot delete", path, error.value());
    }
    if (::rmdir(path.c_str()) != 0 && errno != ENOENT) throw FileError::FromErrno("Cannot delete", path, errno);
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
        const int fd = OpenFolder(path);
        if (fd < 0) continue;  // gone, or not a folder any more
        // The record is looked for before the lock, so that a folder that is not the
        // program's is not even locked, and again once it is held: its run may have
        // removed it meanwhile, in the last step of removing the folder.
        const bool abandoned = HoldsRecord(fd, marker) && LockFolder(fd, LOCK_EX) && HoldsRecord(fd, marker);
        try {
            if (abandoned) visit(path, stem);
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
        try {
            RemoveRunFolder(path);
        } catch (const FileError&) {
            // left for a later run
        }
    });
}

}  // namespace qn
