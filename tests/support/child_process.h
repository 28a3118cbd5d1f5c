#pragma once

#include <cerrno>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace qn::test {

// A process of this host that runs until Stop(): while it runs its PID names a live
// process, afterwards one that is gone. For tests of anything that asks whether a
// process still runs.
class ChildProcess {
public:
    ChildProcess()
    {
        int ends[2];
        if (::pipe(ends) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            // Runs until the parent closes the pipe; holds no other descriptor that could
            // keep another child's pipe open.
            ::dup2(ends[0], STDIN_FILENO);
            ::closefrom(STDERR_FILENO + 1);
            char byte;
            for (;;) {
                const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
                if (got == 0 || (got < 0 && errno != EINTR)) ::_exit(0);
            }
        }
        ::close(ends[0]);
        release_ = ends[1];
    }
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    long pid() const { return pid_; }
    // Ends the process and reaps it: its PID no longer names a process.
    void Stop()
    {
        if (release_ < 0) return;
        ::close(release_);
        release_ = -1;
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
};

}  // namespace qn::test
