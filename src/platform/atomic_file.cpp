#include "platform/atomic_file.h"

#include "platform/content_copier.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/temporary_file.h"
#include "platform/temporary_file_area.h"
#include "platform/unique_fd.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qn {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows when it resolves a path

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The path that `path` finally names once its symbolic links are followed, which need
// not exist yet. Links are read one by one instead of asking for the canonical path, so
// that a link to a file not made yet still gives that file.
std::string FinalTarget(const std::string& path)
{
    std::string current = path;
    for (int links = 0; links < kMaxLinks; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        char link[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), link, sizeof link);
        if (length < 0) throw FileError::FromErrno("Cannot write", path, errno);
        if (static_cast<std::size_t>(length) == sizeof link) throw FileError::FromErrno("Cannot write", path, ENAMETOOLONG);
        const std::string target(link, static_cast<std::size_t>(length));
        current = target.front() == '/' ? target : FolderOf(current) + "/" + target;
    }
    throw FileError::FromErrno("Cannot write", path, ELOOP);
}

// The file's permissions survive the replacement; a new file gets the usual 0666 & ~umask.
mode_t ModeFor(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes a target that exists and is neither a regular file nor a folder in place;
// false, with nothing written, for any other target.
bool WrittenInPlace(const std::string& path, const std::function<void(int fd)>& writeContent)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) return false;
    // No O_CREAT, no O_TRUNC: the open only reaches what is there. O_NONBLOCK: a pipe
    // that nobody reads is refused (ENXIO) instead of waited on; once open, writing waits
    // for the reader as usual.
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) throw FileError::FromErrno("Cannot write", path, errno);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw FileError::FromErrno("Cannot write", path, errno);
    // Became a regular file since: it is replaced like one, untouched until then.
    if (::fstat(fd.get(), &info) != 0 || S_ISREG(info.st_mode)) return false;
    writeContent(fd.get());
    if (const int error = fd.Close(); error != 0) throw FileError::FromErrno("Cannot write", path, error);
    return true;
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::function<void(int fd)>& writeContent,
                         Durability durability)
{
    if (WrittenInPlace(path, writeContent)) return;

    const std::string target = FinalTarget(path);
    const std::string folder = FolderOf(target);
    const std::string name = LastPathComponent(target);
    const UniqueFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid()) throw FileError::FromErrno("Cannot write", path, errno);

    const TemporaryFileArea area(folderFd.get(),
                                 [&](std::string_view entry) { return IsTemporaryFileFor(entry, name); });
    // Private until its mode is set: the content may be meant for the owner only.
    TemporaryFile temporary(folderFd.get(), name, 0600, path);
    writeContent(temporary.fd());
    if (::fchmod(temporary.fd(), ModeFor(target)) != 0) throw FileError::FromErrno("Cannot write", path, errno);
    const bool synced = durability == Durability::kSynced;
    temporary.Finish(synced);
    temporary.RenameTo(name);

    // Make the rename itself durable; a folder that cannot be synced loses nothing already written.
    if (synced) ::fsync(folderFd.get());
}

void WriteFileAtomically(const std::string& path, std::string_view content)
{
    WriteFileAtomically(path, content, Durability::kSynced);
}

void WriteFileAtomically(const std::string& path, std::string_view content, Durability durability)
{
    WriteFileAtomically(path, [&](int fd) { WriteAll(fd, content.data(), content.size(), path); }, durability);
}

}  // namespace qn
