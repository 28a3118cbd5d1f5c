#pragma once

// Runs the built quillnest-cli as a process: the harness of the command-line tests, and
// their fixture, the saga work on disk.

#include "model/work_engine.h"
#include "model/work_file.h"
#include "output/text_export.h"
#include "output/work_on_disk.h"
#include "support/temp_folder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace qn::test {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;  // the exit status, or 128 + the signal that ended the process
    std::string out;
    std::string err;
};

// A process started with its standard output and error captured in files.
class Started {
public:
    // Runs `program` with `arguments` (argv[0] included).
    Started(const std::string& program, std::vector<std::string> arguments)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        for (std::string& word : arguments) argv.push_back(word.data());
        argv.push_back(nullptr);
        const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << "cannot start " << program;
        if (spawned != 0) pid_ = 0;
    }
    // quillnest-cli with `arguments`.
    explicit Started(const std::vector<std::string>& arguments) : Started(QN_CLI_PROGRAM, CliWords(arguments)) {}
    ~Started()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    static std::vector<std::string> CliWords(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> words {QN_CLI_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return words;
    }

    std::string Err() const { return ReadFile(errFile_); }
    pid_t pid() const { return pid_; }
    // True once it has ended; it is still to be finished (Finish) then.
    bool Ended() const
    {
        siginfo_t info {};
        return pid_ > 0 && ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == pid_;
    }

    // Waits for the end; a process still running after `limit` is killed and the wait fails.
    Outcome Finish(std::chrono::milliseconds limit = std::chrono::minutes(2))
    {
        Outcome outcome;
        if (pid_ <= 0) return outcome;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        pid_t ended = 0;
        while ((ended = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (ended == 0) {
            ADD_FAILURE() << "still running after " << limit.count() << " ms";
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = 0;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        outcome.out = ReadFile(outFile_);
        outcome.err = ReadFile(errFile_);
        return outcome;
    }

private:
    TempFolder capture_;
    std::string outFile_ = capture_ / "out";
    std::string errFile_ = capture_ / "err";
    pid_t pid_ = 0;
};

// Runs quillnest-cli with `arguments` to its end.
inline Outcome RunCli(const std::vector<std::string>& arguments)
{
    return Started(arguments).Finish();
}

// quillnest-cli run by the shell after `setUp` (shell words, e.g. a redirection): "$0" is
// the program and "$@" its arguments.
inline Outcome RunCliInShell(const std::string& setUp, const std::vector<std::string>& arguments)
{
    std::vector<std::string> words {"/bin/sh", "-c", setUp + "; exec \"$0\" \"$@\""};
    for (const std::string& word : Started::CliWords(arguments)) words.push_back(word);
    return Started("/bin/sh", words).Finish();
}

// Waits for `condition`, at most `limit`; true when it came.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(60))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Holds the lock of a user's folder as another Quillnest run would: an flock on
// ".quillnest.lock" in it.
class HeldLock {
public:
    explicit HeldLock(const std::string& user)
        : fd_(::open((user + "/.quillnest.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600))
    {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    void Release()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

inline bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class CliTest : public ::testing::Test, public test::WorkOnDisk {
protected:
    // Nothing the tool does may reach the real home folder.
    std::string home = temp / "home";
    ScopedEnv homeEnv {"HOME", home.c_str()};
    ScopedEnv cacheEnv {"XDG_CACHE_HOME", nullptr};  // so the cache is in `home` too
    std::string workFile = works + "/saga.qnd";

    CliTest()
    {
        fs::create_directory(home);
        // Every snapshot with its description, as the program makes them: a work that the
        // program's readers, restore among them, take.
        for (const char* file : {"/chpt1/snap1.txt", "/chpt3/snap1.txt", "/chpt3/snap2.txt", "/chpt4/snap1.txt"})
            WriteFile(data + file, "creationDate\n01 02 2024\n\nlastModifiedDate\n01 02 2024\n\ndescription\n[end]\n\n<end>\n");
    }

    // The work as the program reads it back from its file.
    std::string ExportOf(ExportSections sections)
    {
        _engine read;
        HandOver(DecodeWorkFile(ReadFile(workFile)), read);
        return ExportText(read, sections);
    }
};

}  // namespace qn::test
