#include "platform/atomic_file.h"

#include "platform/file_error.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace qn {

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Owns the temporary file until it has been renamed over the target.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) : name_(target + ".XXXXXX")
    {
        fd_ = ::mkstemp(name_.data());
        if (fd_ < 0) throw FileError::FromErrno("Cannot write", target, errno);
    }
    ~TemporaryFile()
    {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const std::string& name() const { return name_; }

    // Closes the descriptor; returns the errno of a failed close, 0 on success.
    int Close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }
    void MarkRenamed() { renamed_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool renamed_ = false;
};

void WriteAll(int fd, std::string_view content, const std::string& target)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromErrno("Cannot write", target, errno);
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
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

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view content)
{
    TemporaryFile temporary(path);
    WriteAll(temporary.fd(), content, path);
    if (::fchmod(temporary.fd(), ModeFor(path)) != 0)
        throw FileError::FromErrno("Cannot write", path, errno);
    if (::fsync(temporary.fd()) != 0) throw FileError::FromErrno("Cannot write", path, errno);
    if (const int error = temporary.Close(); error != 0)
        throw FileError::FromErrno("Cannot write", path, error);
    if (::rename(temporary.name().c_str(), path.c_str()) != 0)
        throw FileError::FromErrno("Cannot replace", path, errno);
    temporary.MarkRenamed();

    // Make the rename itself durable; a folder that cannot be synced loses nothing already written.
    const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

}  // namespace qn
