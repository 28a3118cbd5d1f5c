#include "platform/posix_process_runner.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qn {

namespace {

// The file execv should run: the program itself when it names a path, else the first
// executable file of that name in PATH. Empty when there is none.
std::string ResolveProgram(const std::string& program)
{
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    for (;;) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty PATH entry means the current folder.
        std::string candidate(folder.empty() ? std::string_view(".") : folder);
        candidate += '/';
        candidate += program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) return {};
        folders.remove_prefix(colon + 1);
    }
}

class Pipe {
public:
    Pipe() { ok_ = ::pipe2(fds_, O_CLOEXEC) == 0; }
    ~Pipe()
    {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool ok() const { return ok_; }
    int read() const { return fds_[0]; }
    int write() const { return fds_[1]; }
    void CloseRead() { Close(fds_[0]); }
    void CloseWrite() { Close(fds_[1]); }

private:
    static void Close(int& fd)
    {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int fds_[2] = {-1, -1};
    bool ok_ = false;
};

ProcessRunner::Result NotStarted(int error)
{
    ProcessRunner::Result result;
    result.error = std::strerror(error);
    return result;
}

}  // namespace

ProcessRunner::Result PosixProcessRunner::RunAndWait(const std::string& program,
                                                     const std::vector<std::string>& arguments)
{
    if (program.empty()) return NotStarted(ENOENT);
    const std::string file = ResolveProgram(program);
    if (file.empty()) return NotStarted(ENOENT);

    // Everything the child needs is built before fork: between fork and exec only
    // async-signal-safe calls are allowed.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The child reports a failed exec through this pipe; a successful exec closes it
    // (close-on-exec), so the parent reads end-of-file.
    Pipe status;
    if (!status.ok()) return NotStarted(errno);

    const pid_t child = ::fork();
    if (child < 0) return NotStarted(errno);
    if (child == 0) {
        ::execv(file.c_str(), argv.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t ignored = ::write(status.write(), &error, sizeof error);
        ::_exit(127);
    }

    status.CloseWrite();
    int execError = 0;
    ssize_t got;
    do {
        got = ::read(status.read(), &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);

    int waitStatus = 0;
    while (::waitpid(child, &waitStatus, 0) < 0 && errno == EINTR) {
    }

    if (got == static_cast<ssize_t>(sizeof execError)) return NotStarted(execError);
    Result result;
    result.started = true;
    result.exitCode = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    return result;
}

}  // namespace qn
