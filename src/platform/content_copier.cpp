/*
 * Copies byte ranges between descriptors, first by copy_file_range and, once that fails for the
 * pair, through one reused 1 MiB buffer with pread and WriteAll. The useKernel_ flag and the
 * buffer outlive each call, so a copier that has fallen back never tries the kernel again.
 */
#include "platform/content_copier.h"

#include "platform/core_text.h"
#include "platform/file_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qn {

namespace {

// Large pieces: small blocks cost several times the time, and 1 MiB is still nothing
// beside the memory of the program.
constexpr std::size_t kBufferSize = 1 << 20;
// Caps each kernel request at 1 GiB, so a larger size loops over several calls.
constexpr std::int64_t kKernelPiece = std::int64_t {1} << 30;

}  // namespace

void WriteAll(int fd, const char* data, std::size_t size, const std::string& path)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromErrno("Cannot write", path, errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void ContentCopier::Copy(int from, off_t offset, int to, std::int64_t size, const std::string& fromPath,
                         const std::string& toPath)
{
    while (size > 0) {
        const auto piece = static_cast<std::size_t>(
            std::min<std::int64_t>(size, useKernel_ ? kKernelPiece : std::int64_t {kBufferSize}));
        std::size_t done = 0;
        if (useKernel_) {
            // A local copy of offset is passed, so only the loop advances offset; nullptr for the
            // target writes at its current position and moves it.
            loff_t in = offset;
            const ssize_t copied = ::copy_file_range(from, &in, to, nullptr, piece, 0);
            if (copied < 0) {
                if (errno == EINTR) continue;
                // These errors mean the kernel copy cannot serve these files; continue retries the
                // same piece through the buffer, and later calls start there.
                if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                    errno == EBADF) {
                    useKernel_ = false;  // not for these files: use the buffer from now on
                    continue;
                }
                throw FileError(FillText(CoreText("qn::Files", "Cannot copy \"%1\" to \"%2\": %3"),
                                          {fromPath, toPath, std::strerror(errno)}));
            }
            done = static_cast<std::size_t>(copied);
        } else {
            if (buffer_.empty()) buffer_.resize(kBufferSize);
            const ssize_t got = ::pread(from, buffer_.data(), piece, offset);
            if (got < 0) {
                if (errno == EINTR) continue;
                throw FileError::FromErrno("Cannot read", fromPath, errno);
            }
            done = static_cast<std::size_t>(got);
            WriteAll(to, buffer_.data(), done, toPath);
        }
        // Zero bytes before size is reached means the source ended early; without this check the
        // loop would never end.
        if (done == 0)
            throw FileError(
                FileErrorText("Cannot read", fromPath, CoreText("qn::Files", "it ends before the expected size")));
        offset += static_cast<off_t>(done);
        size -= static_cast<std::int64_t>(done);
    }
}

}  // namespace qn
