#include "platform/files.h"

#include "platform/atomic_file.h"
#include "platform/content_copier.h"
#include "platform/core_text.h"
#include "platform/file_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qn {

bool FileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool EntryExists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename is done; only its durability on power loss is at stake
    ::fsync(fd);
    ::close(fd);
}

void SyncFileSystem(const std::string& path)
{
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) throw FileError::FromErrno("Cannot write", path, errno);
    if (::syncfs(fd.get()) != 0) throw FileError::FromErrno("Cannot write", path, errno);
}

void RenameDurably(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0) throw FileError::FromErrno("Cannot replace", to, errno);
    SyncFolder(std::filesystem::path(from).parent_path().string());
    SyncFolder(std::filesystem::path(to).parent_path().string());
}

void CreateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0777) == 0) return;
    const int error = errno;
    if (error == EEXIST && FolderExists(path)) return;
    throw FileError::FromErrno("Cannot create folder", path, error);
}

std::string CreateUniqueFolder(const std::string& prefix)
{
    std::string path = prefix + "XXXXXX";
    if (::mkdtemp(path.data()) == nullptr) throw FileError::FromErrno("Cannot create folder", path, errno);
    return path;
}

namespace {

// Appends what `fd` (the file at `path`) holds to `content` until its end, or until
// `content` is one byte past `limit`.
void ReadInto(int fd, const std::string& path, std::string& content, std::size_t limit)
{
    char buffer[65536];
    while (content.size() <= limit) {
        const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, limit + 1 - content.size()));
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromErrno("Cannot read", path, errno);
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

RefusedFileError LargerThanLimit(const std::string& path, std::size_t limit)
{
    const std::string reason = FillText(CoreText("qn::Files", "it is larger than %1"), {SizeText(limit)});
    return RefusedFileError(FileErrorText("Cannot read", path, reason), reason);
}

}  // namespace

std::string ReadWholeFile(const std::string& path, std::size_t limit)
{
    // A pipe or a device where a file was expected is refused, never waited on.
    const UniqueFd fd = OpenRegularFile(path, "Cannot read");
    const auto refuse = [&] { return LargerThanLimit(path, limit); };
    std::string content;
    // Room for the whole file at once: a string grown by doubling copies a large work file
    // over and over. The size is only a hint; a file that grows meanwhile is still read
    // whole, up to the limit.
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) {
        if (static_cast<std::uintmax_t>(info.st_size) > limit) throw refuse();
        content.reserve(static_cast<std::size_t>(info.st_size));
    }
    ReadInto(fd.get(), path, content, limit);
    if (content.size() > limit) throw refuse();
    return content;
}

FileBytes ReadWholeFileUncopied(const std::string& path, std::size_t limit)
{
    const UniqueFd fd = OpenRegularFile(path, "Cannot read");
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throw FileError::FromErrno("Cannot read", path, errno);
    const auto found = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
    if (found > limit) throw LargerThanLimit(path, limit);
    // A byte more than the size found, to see whether the file has grown since.
    FileBytes file {std::make_unique_for_overwrite<char[]>(found + 1), 0};
    while (file.size <= found) {
        const ssize_t got = ::read(fd.get(), file.data.get() + file.size, found + 1 - file.size);
        if (got == 0) return file;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromErrno("Cannot read", path, errno);
        }
        file.size += static_cast<std::size_t>(got);
    }
    // It has grown: read on as ReadWholeFile does, up to the limit.
    std::string content(file.view());
    ReadInto(fd.get(), path, content, limit);
    if (content.size() > limit) throw LargerThanLimit(path, limit);
    FileBytes grown {std::make_unique_for_overwrite<char[]>(content.size()), content.size()};
    std::copy(content.begin(), content.end(), grown.data.get());
    return grown;
}

std::string SizeText(std::size_t bytes)
{
    constexpr std::size_t kKilo = 1024;
    if (bytes >= kKilo * kKilo && bytes % (kKilo * kKilo) == 0)
        return FillText(CoreText("qn::Files", "%1 MB"), {std::to_string(bytes / (kKilo * kKilo))});
    if (bytes >= kKilo && bytes % kKilo == 0)
        return FillText(CoreText("qn::Files", "%1 KB"), {std::to_string(bytes / kKilo)});
    return FillText(CoreText("qn::Files", "%1 bytes"), {std::to_string(bytes)});
}

std::string ReadAtMost(const std::string& path, std::size_t limit)
{
    const UniqueFd fd = OpenRegularFile(path, "Cannot read");
    std::string content;
    ReadInto(fd.get(), path, content, limit);
    return content;
}

void CopyFileReplacing(const std::string& from, const std::string& to)
{
    const UniqueFd source = OpenRegularFile(from, "Cannot read");
    struct stat info {};
    if (::fstat(source.get(), &info) != 0) throw FileError::FromErrno("Cannot read", from, errno);
    WriteFileAtomically(to, [&](int fd) { ContentCopier().Copy(source.get(), 0, fd, info.st_size, from, to); });
}

UniqueFd OpenRegularFile(const std::string& path, const std::string& action)
{
    const auto refuse = [&] {
        const std::string reason = CoreText("qn::Files", "it is not a regular file");
        return RefusedFileError(FileErrorText(action, path, reason), reason);
    };
    // Looked at before it is opened: opening a pipe would wait for its writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) throw FileError::FromErrno(action, path, errno);
    if (!S_ISREG(info.st_mode)) throw refuse();
    // O_NONBLOCK in case the name has become a pipe since; it changes nothing for a file.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) throw FileError::FromErrno(action, path, errno);
    if (::fstat(fd.get(), &info) != 0) throw FileError::FromErrno(action, path, errno);
    if (!S_ISREG(info.st_mode)) throw refuse();
    return fd;
}

void RefuseInputThatIsNotAFile(const std::string& path, const std::string& action)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) throw FileError::FromErrno(action, path, errno);
    if (!S_ISREG(info.st_mode))
        throw FileError(FileErrorText(action, path, CoreText("qn::Files", "it is not a regular file")));
}

std::string LastPathComponent(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace qn
