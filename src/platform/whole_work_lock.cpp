/*
 * Takes a flock on a fixed lock file inside the user's folder in the constructor, and gives it up
 * by closing the descriptor in the destructor. The constructor first tries a non-blocking lock. If
 * that fails because another holder has it, the constructor refuses, polls while calling the
 * caller's callback, or blocks. It closes the descriptor on any throw, so a failed construction
 * leaves nothing open.
 */
#include "platform/whole_work_lock.h"

#include "platform/core_text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qn {

WholeWorkLock::WholeWorkLock(const std::string& userPath, const LockWaiting& waiting, Mode mode)
{
    if (userPath.empty())
        throw FileError(CoreText("qn::Files", "Cannot lock the user's folder: no user's folder is set"));
    const std::string path = userPath + "/" + kFileName;
    // A link in its place is refused rather than followed out of the user's folder.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) throw FileError::FromErrno("Cannot lock", path, errno);

    const int operation = mode == Mode::kShared ? LOCK_SH : LOCK_EX;
    try {
        if (::flock(fd_, operation | LOCK_NB) == 0) return;
        if (errno != EWOULDBLOCK) throw FileError::FromErrno("Cannot lock", path, errno);
        if (!waiting.wait)
            throw WholeWorkBusy(
                FillText(CoreText("qn::Files", "Another Quillnest backup, restore, completize or snapshot change is "
                                               "running with the user's folder \"%1\"; nothing was done, try again "
                                               "when it has finished"),
                         {userPath}));
        if (waiting.onWaiting) waiting.onWaiting();
        if (waiting.whileWaiting) {
            for (;;) {
                waiting.whileWaiting();
                ::usleep(100'000);
                // EINTR is accepted beside EWOULDBLOCK because a signal may cut the sleep or the
                // call short; the loop then simply tries again.
                if (::flock(fd_, operation | LOCK_NB) == 0) break;
                if (errno != EWOULDBLOCK && errno != EINTR) throw FileError::FromErrno("Cannot lock", path, errno);
            }
        } else {
            while (::flock(fd_, operation) != 0)
                if (errno != EINTR) throw FileError::FromErrno("Cannot lock", path, errno);
        }
    } catch (...) {
        ::close(fd_);
        // Rethrows the original exception after closing, since the destructor never runs for a
        // constructor that throws.
        throw;
    }
}

WholeWorkLock::~WholeWorkLock()
{
    ::close(fd_);  // closing the only descriptor releases the lock
}

}  // namespace qn
