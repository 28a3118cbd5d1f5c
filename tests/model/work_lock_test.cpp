#include "model/work_lock.h"

#include "model/work_engine.h"
#include "model/work_file.h"
#include "support/child_process.h"
#include "support/lock_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qn {
namespace {

namespace fs = std::filesystem;
using test::ChildProcess;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

class WorkLockTest : public testing::Test {
protected:
    TempFolder temp;
    std::string work = temp / "saga.qnd";
    std::string lockFile = temp / ".saga.qnd.lock";

    WorkLockTest() { WriteFile(work, "a work"); }

    // What is in the folder beside the work file: leftovers would show here.
    std::vector<std::string> Beside() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp.path()))
            if (entry.path().filename() != "saga.qnd") names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool LockIsOurs() const { return test::NamesThisProcess(ReadFile(lockFile)); }
};

TEST(WorkLockPath, IsAHiddenFileBesideTheWork)
{
    const struct {
        const char* work;
        const char* lock;
    } cases[] = {
        {"/home/ann/works/saga.qnd", "/home/ann/works/.saga.qnd.lock"},
        {"saga.qnd", ".saga.qnd.lock"},
        {"works/my work.qnd", "works/.my work.qnd.lock"},
        {"/saga", "/.saga.lock"},
    };
    for (const auto& c : cases) EXPECT_EQ(WorkLockPath(c.work), c.lock) << c.work;
}

TEST_F(WorkLockTest, TakingWritesWhoHoldsItAndReleasingRemovesIt)
{
    {
        auto taken = WorkLock::Take(work);
        ASSERT_TRUE(std::holds_alternative<WorkLock>(taken));
        WorkLock& lock = std::get<WorkLock>(taken);
        EXPECT_TRUE(lock.held());
        EXPECT_EQ(lock.path(), lockFile);
        EXPECT_EQ(Beside(), std::vector<std::string>({".saga.qnd.lock"}));

        // One line a field, and what it says is read back.
        const WorkLockHolder self = ThisProcessAsHolder();
        const std::string text = ReadFile(lockFile);
        for (const std::string& line : {"user=" + self.user, "host=" + self.host, "machine=" + self.machine,
                                        "pid=" + std::to_string(::getpid())})
            EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << " in " << text;
        const auto holder = LiveLockHolder(work);
        ASSERT_TRUE(holder);
        EXPECT_EQ(holder->pid, ::getpid());
        EXPECT_EQ(holder->host, self.host);
        EXPECT_EQ(holder->user, self.user);
        EXPECT_FALSE(holder->user.empty());
        EXPECT_LE(std::abs(holder->since - std::time(nullptr)), 60);

        // Held by this process already: a second taker is refused like any other.
        auto again = WorkLock::Take(work);
        ASSERT_TRUE(std::holds_alternative<WorkLockHolder>(again));
        EXPECT_EQ(std::get<WorkLockHolder>(again).pid, ::getpid());

        // However the work's path is spelled.
        EXPECT_TRUE(lock.IsLockOf(temp / "./saga.qnd"));
        const test::ScopedCurrentFolder current(temp.path());
        EXPECT_TRUE(lock.IsLockOf("saga.qnd"));
        EXPECT_FALSE(lock.IsLockOf("other.qnd"));
        // Reached through a link, it is the same work with the same lock.
        fs::create_symlink(work, temp / "link.qnd");
        EXPECT_TRUE(lock.IsLockOf("link.qnd"));
        ASSERT_TRUE(std::holds_alternative<WorkLockHolder>(WorkLock::Take(temp / "link.qnd")));
        EXPECT_EQ(LiveLockHolder("link.qnd")->pid, ::getpid());
        fs::remove(temp / "link.qnd");
    }
    // Gone with the lock, and nothing left beside the work.
    EXPECT_TRUE(Beside().empty());
    EXPECT_FALSE(LiveLockHolder(work));
}

// A hard link is another name of the same work file: the work is held by every name, in
// its folder or another, until a save replaces the file; the names left on the old file
// then are another work.
TEST_F(WorkLockTest, AWorkHeldByOneNameIsHeldByItsHardLinksUntilASavePartsThem)
{
    fs::create_directory(temp / "elsewhere");
    const struct {
        const char* link;
        bool saved;
    } cases[] = {
        {"other.qnd", false},
        {"elsewhere/saga.qnd", false},
        {"other.qnd", true},
        {"elsewhere/saga.qnd", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link) + (c.saved ? ", after a save" : ""));
        const std::string link = temp / c.link;
        fs::create_hard_link(work, link);
        {
            WorkLock lock = std::get<WorkLock>(WorkLock::Take(work));
            if (c.saved) {
                // As a save writes: a new file renamed over the old one.
                WriteFile(temp / "new", "the work, saved");
                fs::rename(temp / "new", work);
                lock.FollowSavedFile();
            }
            const auto holder = LiveLockHolder(link);
            auto taken = WorkLock::Take(link);
            if (c.saved) {
                EXPECT_FALSE(holder);
                ASSERT_TRUE(std::holds_alternative<WorkLock>(taken));
                EXPECT_TRUE(std::get<WorkLock>(taken).held());
                // A name made for the saved file is held again.
                fs::create_hard_link(work, temp / "again.qnd");
                auto again = WorkLock::Take(temp / "again.qnd");
                ASSERT_TRUE(std::holds_alternative<WorkLockHolder>(again));
                EXPECT_EQ(std::get<WorkLockHolder>(again).pid, ::getpid());
                fs::remove(temp / "again.qnd");
            } else {
                ASSERT_TRUE(holder);
                EXPECT_EQ(holder->pid, ::getpid());
                EXPECT_EQ(holder->host, ThisProcessAsHolder().host);
                EXPECT_EQ(holder->user, ThisProcessAsHolder().user);
                ASSERT_TRUE(std::holds_alternative<WorkLockHolder>(taken));
                EXPECT_EQ(std::get<WorkLockHolder>(taken).pid, ::getpid());
                EXPECT_FALSE(fs::exists(WorkLockPath(link))) << "a refused lock leaves nothing";
                // Opened anyway by the link, the work stays held after the first lets go.
                WorkLock anyway = WorkLock::TakeOver(link);
                lock.Release();
                EXPECT_TRUE(std::holds_alternative<WorkLockHolder>(WorkLock::Take(work)));
            }
        }
        EXPECT_FALSE(LiveLockHolder(work));
        EXPECT_FALSE(LiveLockHolder(link));
        fs::remove(link);
    }
}

TEST_F(WorkLockTest, AHolderIsTakenOverQuietlyOnlyWhenItsProcessIsGoneOnThisHost)
{
    enum Where { kHere, kOtherHost, kOtherMachineOfTheSameName };
    enum Process { kRunning, kGone };
    const struct {
        const char* what;
        Where where;
        Process process;
        bool takenQuietly;
    } cases[] = {
        {"a running process here", kHere, kRunning, false},
        {"a process here that has ended", kHere, kGone, true},
        {"another host's process, whatever runs here", kOtherHost, kRunning, false},
        {"another host's process with a PID unused here", kOtherHost, kGone, false},
        {"a machine of the same host name, PID unused here", kOtherMachineOfTheSameName, kGone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChildProcess child;
        if (c.process == kGone) child.Stop();
        WorkLockHolder other = test::OtherProgram(child.pid());
        if (c.where == kOtherHost) other.host += ".elsewhere.example";
        if (c.where == kOtherMachineOfTheSameName) other.machine = "0123456789abcdef0123456789abcdef";
        const std::string theirs = LockFileText(other);
        WriteFile(lockFile, theirs);

        const auto live = LiveLockHolder(work);
        EXPECT_EQ(live.has_value(), !c.takenQuietly);
        if (live) {
            EXPECT_EQ(live->pid, child.pid());
            EXPECT_EQ(live->host, other.host);
            EXPECT_EQ(live->machine, other.machine);
            EXPECT_EQ(live->user, "ann");
            EXPECT_EQ(live->since, other.since);
        }

        auto taken = WorkLock::Take(work);
        if (c.takenQuietly) {
            ASSERT_TRUE(std::holds_alternative<WorkLock>(taken));
            EXPECT_TRUE(std::get<WorkLock>(taken).held());
            EXPECT_TRUE(LockIsOurs());
        } else {
            ASSERT_TRUE(std::holds_alternative<WorkLockHolder>(taken));
            EXPECT_EQ(std::get<WorkLockHolder>(taken).pid, child.pid());
            EXPECT_EQ(ReadFile(lockFile), theirs);

            // Unless the person chose to open it anyway: held beside theirs, which stays.
            WorkLock over = WorkLock::TakeOver(work);
            EXPECT_TRUE(over.held());
            EXPECT_NE(over.path(), lockFile);
            EXPECT_TRUE(test::NamesThisProcess(ReadFile(over.path())));
            EXPECT_EQ(ReadFile(lockFile), theirs);
            EXPECT_EQ(LiveLockHolder(work)->pid, child.pid());
        }
        fs::remove(lockFile);
        EXPECT_EQ(Beside(), std::vector<std::string>());
    }
}

TEST(LockFileText, IsOneLineAFieldWithTheTimeInUtc)
{
    WorkLockHolder holder;
    holder.user = "ann";
    holder.host = "desk";
    holder.machine = "m1";
    holder.pid = 1234;
    holder.since = 1797136200;
    EXPECT_EQ(LockFileText(holder), "user=ann\nhost=desk\nmachine=m1\npid=1234\ntime=2026-12-13T04:30:00Z\n");
    const test::ScopedEnv utc("TZ", "UTC");
    ::tzset();
    EXPECT_EQ(DescribeLockHolder(holder), "by ann on desk (process 1234) since 2026-12-13 04:30");
    holder.since = 0;
    EXPECT_EQ(DescribeLockHolder(holder), "by ann on desk (process 1234)");
}

TEST_F(WorkLockTest, ReleaseRemovesOnlyTheLockThisLockWrote)
{
    ChildProcess other;
    const std::string theirs = LockFileText(test::OtherProgram(other.pid()));
    {
        WorkLock lock = WorkLock::TakeOver(work);
        // Another program took it over: a new file in its place.
        WriteFile(temp / "theirs", theirs);
        fs::rename(temp / "theirs", lockFile);
        EXPECT_FALSE(lock.IsLockOf(work));
    }
    EXPECT_EQ(ReadFile(lockFile), theirs);

    {
        WorkLock lock = WorkLock::TakeOver(work);
        // Rewritten where it is, by something that is not this lock.
        WriteFile(lockFile, theirs);
    }
    EXPECT_EQ(ReadFile(lockFile), theirs);

    {
        // Moving a lock moves who releases it; a lock moved from releases nothing.
        fs::remove(lockFile);
        WorkLock first = std::get<WorkLock>(WorkLock::Take(work));
        WorkLock second = std::move(first);
        first.Release();
        EXPECT_TRUE(fs::exists(lockFile));
        second = WorkLock();
        EXPECT_FALSE(fs::exists(lockFile));
        // Already gone: nothing to do, nothing thrown.
        WorkLock third = std::get<WorkLock>(WorkLock::Take(work));
        fs::remove(lockFile);
        third.Release();
    }
    EXPECT_EQ(Beside(), std::vector<std::string>());
}

TEST_F(WorkLockTest, ADamagedLockFileIsNeverTakenOverQuietly)
{
    ChildProcess gone;
    gone.Stop();
    const std::string here = ThisProcessAsHolder().host;
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"empty", ""},
        {"not a lock", "Dear diary\n"},
        {"no host", "user=ann\npid=" + std::to_string(gone.pid()) + "\n"},
        {"no pid", "user=ann\nhost=" + here + "\n"},
        {"PID 0, which kill() takes for the process group", "host=" + here + "\npid=0\n"},
        {"negative PID, which kill() takes for every process", "host=" + here + "\npid=-1\n"},
        {"PID beyond a pid_t", "host=" + here + "\npid=99999999999\n"},
        {"PID not a number", "host=" + here + "\npid=12ab\n"},
        {"longer than a lock file", LockFileText(test::OtherProgram(gone.pid())) + std::string(5000, '#')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(lockFile, c.content);
        const auto live = LiveLockHolder(work);
        ASSERT_TRUE(live);
        EXPECT_FALSE(live->readable);
        EXPECT_EQ(DescribeLockHolder(*live), "by a program whose lock file cannot be read");
        auto taken = WorkLock::Take(work);
        ASSERT_TRUE(std::holds_alternative<WorkLockHolder>(taken));
        EXPECT_FALSE(std::get<WorkLockHolder>(taken).readable);
        EXPECT_EQ(ReadFile(lockFile), c.content);

        EXPECT_TRUE(WorkLock::TakeOver(work).held());
        EXPECT_EQ(Beside(), std::vector<std::string>());
    }
}

TEST_F(WorkLockTest, ALockNameThatIsNotAFileIsNeitherFollowedNorWaitedOn)
{
    // A link to the work itself: taking over must not write into, or delete, the work.
    fs::create_symlink(work, lockFile);
    EXPECT_FALSE(LiveLockHolder(work)->readable);
    EXPECT_TRUE(WorkLock::TakeOver(work).held());
    EXPECT_EQ(ReadFile(work), "a work");
    EXPECT_EQ(Beside(), std::vector<std::string>());

    // A FIFO would block a plain open for reading until a writer comes.
    ASSERT_EQ(::mkfifo(lockFile.c_str(), 0644), 0);
    EXPECT_FALSE(LiveLockHolder(work)->readable);
    EXPECT_TRUE(std::holds_alternative<WorkLockHolder>(WorkLock::Take(work)));
    EXPECT_TRUE(WorkLock::TakeOver(work).held());

    // A folder cannot be replaced: the lock is held beside it, and the folder stays.
    fs::create_directories(temp / ".saga.qnd.lock/inside");
    {
        WorkLock beside = WorkLock::TakeOver(work);
        EXPECT_TRUE(beside.held());
        EXPECT_NE(beside.path(), lockFile);
    }
    EXPECT_TRUE(fs::is_directory(temp / ".saga.qnd.lock/inside"));
    EXPECT_EQ(Beside(), std::vector<std::string>({".saga.qnd.lock"}));
}

TEST_F(WorkLockTest, ALockThatCannotBeWrittenHoldsNothingAndStopsNobody)
{
    auto taken = WorkLock::Take(temp / "missing/saga.qnd");
    ASSERT_TRUE(std::holds_alternative<WorkLock>(taken));
    EXPECT_FALSE(std::get<WorkLock>(taken).held());
    // A work file name as long as a name may be: the lock's name would be longer. Short
    // of that, the lock is written even where its temporary name would be too long.
    const std::string longest(NAME_MAX - std::string(".lock.").size(), 'w');
    WriteFile(temp / longest, "a work");
    auto nearlyTooLong = WorkLock::Take(temp / longest);
    ASSERT_TRUE(std::holds_alternative<WorkLock>(nearlyTooLong));
    EXPECT_TRUE(std::get<WorkLock>(nearlyTooLong).held());
    std::get<WorkLock>(nearlyTooLong).Release();
    fs::remove(temp / longest);
    auto tooLong = WorkLock::Take(temp / std::string(NAME_MAX, 'w'));
    ASSERT_TRUE(std::holds_alternative<WorkLock>(tooLong));
    EXPECT_FALSE(std::get<WorkLock>(tooLong).held());
    EXPECT_EQ(Beside(), std::vector<std::string>());
}

// The probe program (work_lock_probe.cpp) run as a process, with pipes for its standard
// input and output.
class Probe {
public:
    Probe(const std::string& workFile, const char* answer)
    {
        int input[2], output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        std::vector<std::string> words {QN_LOCK_PROBE, workFile, answer};
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const int spawned = ::posix_spawn(&pid_, QN_LOCK_PROBE, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        input_ = input[1];
        output_ = output[0];
        if (spawned != 0) throw std::runtime_error("cannot start " QN_LOCK_PROBE);
    }
    ~Probe()
    {
        if (pid_ > 0) Finish();
        ::close(output_);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    long pid() const { return pid_; }

    // The next line it writes; empty when none comes within a minute (a hang guard).
    std::string ReadLine()
    {
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd ready {output_, POLLIN, 0};
            if (::poll(&ready, 1, 60000) <= 0) return {};
            char chunk[256];
            const ssize_t got = ::read(output_, chunk, sizeof chunk);
            if (got <= 0) return {};
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
    }

    // Closes its standard input, on which it ends; returns its exit status.
    int Finish()
    {
        ::close(input_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Ends it the hard way: nothing of it runs to remove its lock.
    void Kill()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        ::close(input_);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffer_;
};

// A new work saved as `work` in `folder`, with its data folder, for the programs to open.
void SaveStarterWork(const TempFolder& folder, const std::string& work)
{
    _engine saga;
    saga.NewWork();
    SaveWork(saga, work);
    fs::create_directories(folder / (saga.dataFolder.str() + "/graph"));
    WriteFile(folder / (saga.dataFolder.str() + "/graph/notes.txt"), "");
}

TEST(WorkLockBetweenPrograms, TheSecondProgramIsToldWhichProcessHasTheWorkOpen)
{
    TempFolder temp;
    const std::string work = temp / "saga.qnd";
    const std::string lockFile = temp / ".saga.qnd.lock";
    SaveStarterWork(temp, work);
    const std::string held = " " + ThisProcessAsHolder().host;

    Probe first(work, "no");
    ASSERT_EQ(first.ReadLine(), "opened " + std::to_string(first.pid()));
    {
        Probe second(work, "no");
        EXPECT_EQ(second.ReadLine(), "held " + std::to_string(first.pid()) + held);
        EXPECT_EQ(second.ReadLine(), "declined");
        EXPECT_EQ(second.Finish(), 0);
    }
    ASSERT_TRUE(LiveLockHolder(work));
    EXPECT_EQ(LiveLockHolder(work)->pid, first.pid());

    // Opened anyway, and the first ends: the lock is the second's now.
    Probe second(work, "yes");
    EXPECT_EQ(second.ReadLine(), "held " + std::to_string(first.pid()) + held);
    EXPECT_EQ(second.ReadLine(), "opened " + std::to_string(second.pid()));
    EXPECT_EQ(first.Finish(), 0);
    ASSERT_TRUE(LiveLockHolder(work));
    EXPECT_EQ(LiveLockHolder(work)->pid, second.pid());
    EXPECT_EQ(second.Finish(), 0);
    EXPECT_FALSE(fs::exists(lockFile));

    // A program killed leaves its lock; the next one takes it over without asking.
    Probe killed(work, "no");
    ASSERT_EQ(killed.ReadLine(), "opened " + std::to_string(killed.pid()));
    const long killedPid = killed.pid();
    killed.Kill();
    ASSERT_TRUE(fs::exists(lockFile));
    EXPECT_NE(ReadFile(lockFile).find("pid=" + std::to_string(killedPid)), std::string::npos);
    Probe next(work, "no");
    EXPECT_EQ(next.ReadLine(), "opened " + std::to_string(next.pid()));
    EXPECT_EQ(next.Finish(), 0);
    EXPECT_FALSE(fs::exists(lockFile));
}


// What the command-line program says when it runs with `arguments`.
struct CliRun {
    int status = -1;
    std::string err;
};

CliRun RunCli(const TempFolder& temp, std::vector<std::string> arguments)
{
    const std::string errFile = temp / "cli.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    arguments.insert(arguments.begin(), QN_CLI_PROGRAM);
    std::vector<char*> argv;
    for (std::string& word : arguments) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, QN_CLI_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start " QN_CLI_PROGRAM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    CliRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadFile(errFile);
    fs::remove(errFile);
    return run;
}

TEST(WorkLockBetweenPrograms, TheWorkStaysLockedWhileAnyProgramHasItOpen)
{
    TempFolder temp;
    const std::string work = temp / "saga.qnd";
    SaveStarterWork(temp, work);
    const std::string held = " " + ThisProcessAsHolder().host;

    Probe first(work, "no");
    ASSERT_EQ(first.ReadLine(), "opened " + std::to_string(first.pid()));
    const std::string heldByFirst = "held " + std::to_string(first.pid()) + held;

    // Opened anyway, and closed again while the first still has it open.
    const auto openAnywayAndQuit = [&] {
        Probe second(work, "yes");
        EXPECT_EQ(second.ReadLine(), heldByFirst);
        EXPECT_EQ(second.ReadLine(), "opened " + std::to_string(second.pid()));
        EXPECT_EQ(second.Finish(), 0);
    };
    const auto stillHeldByFirst = [&] {
        ASSERT_TRUE(LiveLockHolder(work));
        EXPECT_EQ(LiveLockHolder(work)->pid, first.pid());
        Probe third(work, "no");
        EXPECT_EQ(third.ReadLine(), heldByFirst);
        EXPECT_EQ(third.ReadLine(), "declined");
        EXPECT_EQ(third.Finish(), 0);
        const CliRun cli = RunCli(temp, {"snapshot", "create", work, "1"});
        EXPECT_EQ(cli.status, 1);
        EXPECT_NE(cli.err.find("the work is open by "), std::string::npos) << cli.err;
        EXPECT_NE(cli.err.find("(process " + std::to_string(first.pid()) + ")"), std::string::npos) << cli.err;
    };
    openAnywayAndQuit();
    stillHeldByFirst();

    // Two that opened it anyway, ending in either order, leave it held by the others.
    for (const bool earlierEndsFirst : {true, false}) {
        SCOPED_TRACE(earlierEndsFirst ? "the earlier ends first" : "the later ends first");
        Probe second(work, "yes");
        EXPECT_EQ(second.ReadLine(), heldByFirst);
        ASSERT_EQ(second.ReadLine(), "opened " + std::to_string(second.pid()));
        Probe third(work, "yes");
        EXPECT_EQ(third.ReadLine(), heldByFirst);
        ASSERT_EQ(third.ReadLine(), "opened " + std::to_string(third.pid()));
        EXPECT_EQ((earlierEndsFirst ? second : third).Finish(), 0);
        ASSERT_TRUE(LiveLockHolder(work));
        EXPECT_EQ(LiveLockHolder(work)->pid, first.pid());
        EXPECT_EQ((earlierEndsFirst ? third : second).Finish(), 0);
    }
    stillHeldByFirst();

    // The first ends while one that opened it anyway still has it: that one holds it now.
    Probe second(work, "yes");
    EXPECT_EQ(second.ReadLine(), heldByFirst);
    ASSERT_EQ(second.ReadLine(), "opened " + std::to_string(second.pid()));
    EXPECT_EQ(first.Finish(), 0);
    ASSERT_TRUE(LiveLockHolder(work));
    EXPECT_EQ(LiveLockHolder(work)->pid, second.pid());
    const CliRun cli = RunCli(temp, {"snapshot", "create", work, "1"});
    EXPECT_EQ(cli.status, 1);
    EXPECT_NE(cli.err.find("(process " + std::to_string(second.pid()) + ")"), std::string::npos) << cli.err;

    // Killed, it holds it no longer; and nothing is left beside the work.
    second.Kill();
    EXPECT_FALSE(LiveLockHolder(work));
    Probe next(work, "no");
    EXPECT_EQ(next.ReadLine(), "opened " + std::to_string(next.pid()));
    EXPECT_EQ(next.Finish(), 0);
    for (const auto& entry : fs::directory_iterator(temp.path()))
        EXPECT_EQ(entry.path().filename().string().find(".saga.qnd.lock"), std::string::npos) << entry.path();
}

TEST(WorkLockBetweenPrograms, AWorkOpenInOneProgramIsHeldThroughItsHardLinks)
{
    TempFolder temp;
    const std::string work = temp / "saga.qnd";
    SaveStarterWork(temp, work);
    const std::string link = temp / "other.qnd";
    fs::create_hard_link(work, link);

    Probe first(work, "no");
    ASSERT_EQ(first.ReadLine(), "opened " + std::to_string(first.pid()));
    Probe second(link, "no");
    ASSERT_EQ(second.ReadLine(), "held " + std::to_string(first.pid()) + " " + ThisProcessAsHolder().host);
    EXPECT_EQ(second.ReadLine(), "declined");
    const CliRun cli = RunCli(temp, {"snapshot", "create", link, "1"});
    EXPECT_EQ(cli.status, 1);
    EXPECT_NE(cli.err.find("(process " + std::to_string(first.pid()) + ")"), std::string::npos) << cli.err;
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_FALSE(LiveLockHolder(link));
}

}  // namespace
}  // namespace qn
