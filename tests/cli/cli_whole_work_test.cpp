// quillnest-cli's whole-work runs (backup, restore, completize) side by side in several
// processes, waiting for each other, and killed half-way.

#include "cli/cli_process.h"
#include "model/snapshot_description.h"
#include "model/work_lock.h"
#include "output/chapter_backup.h"
#include "output/work_backup.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <csignal>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace qn::test {
namespace {

// ---------------------------------------------------------------------------------------
// Whole-work runs of several processes

// Two works side by side in the works folder, "saga" and "epic", with chapter texts big
// enough that two runs started together would overlap if nothing kept them apart.
class WholeWorkProcessTest : public CliTest {
protected:
    std::string epicFile = works + "/epic.qnd";
    int restoredCount = 0;

    WholeWorkProcessTest()
    {
        const std::string page(1 << 20, 'x');
        for (const char* chapter : {"/chpt1/1.txt", "/chpt3/2.txt", "/chpt4/1.txt"})
            WriteFile(data + chapter, "saga " + page);
        fs::copy(data, works + "/epic_data", fs::copy_options::recursive);
        for (const char* chapter : {"/chpt1/1.txt", "/chpt3/2.txt", "/chpt4/1.txt"})
            WriteFile(works + "/epic_data" + chapter, "epic " + page);
        _engine epic;
        HandOver(DecodeWorkFile(ReadFile(workFile)), epic);
        epic.workName = "Epic";
        epic.dataFolder = "epic_data";
        SaveWork(epic, epicFile);
    }

    // The entries of work `name` ("saga" or "epic") in a works folder.
    static std::map<std::string, std::string> WorkTree(const std::string& folder, const std::string& name)
    {
        auto tree = Tree(folder);
        std::erase_if(tree, [&](const auto& entry) {
            return entry.first != name + ".qnd" && !entry.first.starts_with(name + "_data");
        });
        return tree;
    }

    // What a backup restores into an empty works folder.
    std::map<std::string, std::string> Restored(const std::string& backup)
    {
        const std::string into = temp / ("restored" + std::to_string(++restoredCount));
        fs::create_directory(into);
        const Outcome run = RunCli({"restore", backup, "--works", into, "--user", user});
        EXPECT_EQ(run.status, 0) << run.err;
        return Tree(into);
    }
};

TEST_F(WholeWorkProcessTest, TwoBackupsAtOnceEachHoldTheirOwnWork)
{
    const auto saga = WorkTree(works, "saga");
    const auto epic = WorkTree(works, "epic");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Started first({"backup", workFile, temp / "saga.qnb", "--user", user});
        Started second({"backup", epicFile, temp / "epic.qnb", "--user", user});
        const Outcome a = first.Finish();
        const Outcome b = second.Finish();
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_EQ(b.status, 0) << b.err;

        EXPECT_EQ(Restored(temp / "saga.qnb"), saga);
        EXPECT_EQ(Restored(temp / "epic.qnb"), epic);
    }
    EXPECT_TRUE(Tree(tmp).empty());
}

TEST_F(WholeWorkProcessTest, ABackupAndARestoreAtOnceEachDoTheirOwn)
{
    ASSERT_EQ(RunCli({"backup", epicFile, temp / "epic.qnb", "--user", user}).status, 0);
    const auto saga = WorkTree(works, "saga");
    const auto epic = WorkTree(works, "epic");
    const std::string elsewhere = temp / "elsewhere";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(elsewhere);
        fs::create_directory(elsewhere);
        Started backup({"backup", workFile, temp / "saga.qnb", "--user", user});
        Started restore({"restore", temp / "epic.qnb", "--works", elsewhere, "--user", user});
        const Outcome backedUp = backup.Finish();
        const Outcome restored = restore.Finish();
        ASSERT_EQ(backedUp.status, 0) << backedUp.err;
        ASSERT_EQ(restored.status, 0) << restored.err;

        EXPECT_EQ(Tree(elsewhere), epic);
        EXPECT_EQ(Restored(temp / "saga.qnb"), saga);
    }
    EXPECT_TRUE(Tree(tmp).empty());
}

TEST_F(CliTest, ASecondRunWaitsForTheFirstOrWithNoWaitRefusesAtOnce)
{
    const std::string backup = temp / "saga.qnb";
    ASSERT_EQ(RunCli({"backup", workFile, backup, "--user", user}).status, 0);
    const std::string book = temp / "book";
    fs::create_directory(book);
    const std::string later = temp / "later.qnb";
    WriteFile(data + "/chpt1/1.txt", "newer text");
    const auto before = Tree(temp.path());

    HeldLock other(user);
    const std::vector<std::string> refused[] = {
        {"backup", workFile, later, "--no-wait", "--user", user},
        {"restore", backup, "--yes", "--no-wait", "--works", works, "--user", user},
        {"completize", workFile, book, "--no-wait", "--user", user},
        {"snapshot", "create", workFile, "1", "--no-wait", "--user", user},
    };
    for (const auto& arguments : refused) {
        SCOPED_TRACE(arguments.front());
        const Outcome run = RunCli(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Contains(run.err, "quillnest-cli: Another Quillnest backup, restore, completize or snapshot change is running"))
            << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Tree(temp.path()), before);
    }

    Started waiting({"backup", workFile, later, "--user", user});
    ASSERT_TRUE(WaitUntil([&] { return Contains(waiting.Err(), "waiting for another Quillnest"); })) << waiting.Err();
    EXPECT_EQ(Tree(temp.path()), before);
    other.Release();
    const Outcome run = waiting.Finish();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Work backup complete.\n");
    EXPECT_TRUE(fs::exists(later));

    // A snapshot change waits for a backup the same way, and then goes ahead.
    HeldLock backingUp(user);
    Started change({"snapshot", "create", workFile, "1", "--user", user});
    ASSERT_TRUE(WaitUntil([&] { return Contains(change.Err(), "waiting for another Quillnest"); })) << change.Err();
    EXPECT_FALSE(fs::exists(data + "/chpt1/2.txt"));
    backingUp.Release();
    const Outcome changed = change.Finish();
    EXPECT_EQ(changed.status, 0) << changed.err;
    EXPECT_TRUE(fs::exists(data + "/chpt1/2.txt"));
}

TEST_F(CliTest, InputsThatAreNotRegularFilesAreRefusedAtOnceBeforeTheLock)
{
    const std::string pipes = temp / "pipes";
    fs::create_directory(pipes);
    ASSERT_EQ(::mkfifo((pipes + "/saga.qnb").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((pipes + "/saga.qnd").c_str(), 0600), 0);
    WriteFile(tmp + "/notes.txt", "the writer's, not the program's");
    const HeldLock other(user);  // a run that waited for the lock would never end
    const auto before = Tree(user);
    const auto worksBefore = Tree(works);

    const std::vector<std::string> cases[] = {
        {"restore", pipes + "/saga.qnb", "--yes", "--works", works, "--user", user},
        {"restore", "/dev/zero", "--yes", "--works", works, "--user", user},
        {"restore", temp / "home", "--yes", "--works", works, "--user", user},
        {"backup", pipes + "/saga.qnd", temp / "out.qnb", "--user", user},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments[1]);
        // A run that waited for the lock, or for a writer of the pipe, would never end: the
        // limit only guards against that hang.
        const Outcome run = Started(arguments).Finish(std::chrono::seconds(60));
        EXPECT_FALSE(Contains(run.err, "waiting for another Quillnest")) << run.err;
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Contains(run.err, "\"" + arguments[1] + "\": it is not a regular file")) << run.err;
        EXPECT_EQ(Tree(user), before);
        EXPECT_EQ(Tree(works), worksBefore);
        EXPECT_FALSE(fs::exists(temp / "out.qnb"));
    }
}

// Folders of the writer that are named like the program's run folders, with files in them
// or empty: the data folder the new work wizard makes of the title
// "Memoir.Restore-1945-Berlin", and one for each kind of run folder in the place such
// folders are made. Backup, restore, completize, a chapter restore and the program's
// start-up, each of which first clears away what killed runs left there, leave every one
// byte for byte as it was.
TEST_F(CliTest, FoldersNamedLikeRunFoldersAreTheWritersAndStayAsTheyAre)
{
    const std::string book = temp / "book";
    fs::create_directory(book);
    const std::string memoirData = works + "/data_memoir.restore-1945-berlin";
    fs::copy(data, memoirData, fs::copy_options::recursive);
    _engine memoir;
    HandOver(DecodeWorkFile(ReadFile(workFile)), memoir);
    memoir.workName = "Memoir.Restore-1945-Berlin";
    memoir.dataFolder = "data_memoir.restore-1945-berlin";
    SaveWork(memoir, works + "/memoir.qnd");
    _snap_data description;
    description.creationDate = description.lastModifiedDate = "01 02 2024";
    WriteFile(memoirData + "/chpt1/snap1.txt", description.ToText());
    const std::vector<std::string> lookalikes {
        memoirData,
        works + "/saga_data.restore-4242-Qq1234",
        tmp + "/.qn-run-4242-aB3dE9",
        tmp + "/.qn-run-1945-berlin",
        book + "/.completize-4242-aaaaaa",
        memoirData + "/chpt2.chapter-restore-1945-berlin",
        memoirData + "/chpt3.chapter-restore-4242-abcdef",
    };
    for (const std::string& folder : lookalikes) fs::create_directory(folder);
    WriteFile(memoirData + "/work", "notes");
    WriteFile(tmp + "/.qn-run-4242-aB3dE9/notes.txt", "the writer's");
    WriteFile(book + "/.completize-4242-aaaaaa/draft.txt", "the writer's");
    fs::create_directory(memoirData + "/chpt2.chapter-restore-1945-berlin/old");
    WriteFile(memoirData + "/chpt2.chapter-restore-1945-berlin/old/1.txt", "the writer's");
    const auto trees = [&] {
        std::map<std::string, std::map<std::string, std::string>> found;
        for (const std::string& folder : lookalikes) found[folder] = Tree(folder);
        return found;
    };
    const auto before = trees();
    const auto check = [&](const std::string& after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(trees(), before);
        // The program's own folders of the run went with it.
        std::set<std::string> inTmp;
        for (const auto& entry : fs::directory_iterator(tmp)) inTmp.insert(entry.path().string());
        EXPECT_EQ(inTmp, (std::set<std::string>{tmp + "/.qn-run-4242-aB3dE9", tmp + "/.qn-run-1945-berlin"}));
    };

    // What a killed run of each kind left, which each of them does clear away.
    const auto leftover = [&](const std::string& parent, const std::string& stem, std::string_view marker) {
        const std::string folder = AbandonedRunFolder(parent, stem, marker);
        WriteFile(folder + "/half", "half-built");
        return folder;
    };

    const std::string backup = temp / "saga.qnb";
    std::string left = leftover(tmp, "", ".qn-run-");
    const Outcome backedUp = RunCli({"backup", workFile, backup, "--user", user});
    EXPECT_EQ(backedUp.status, 0) << backedUp.err;
    EXPECT_FALSE(fs::exists(left));
    check("backup");
    left = leftover(works, "saga_data", ".restore-");
    const Outcome restored = RunCli({"restore", backup, "--yes", "--works", works, "--user", user});
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_FALSE(fs::exists(left));
    check("restore");
    left = leftover(book, "", ".completize-");
    const Outcome completized = RunCli({"completize", workFile, book, "--user", user});
    EXPECT_EQ(completized.status, 0) << completized.err;
    EXPECT_FALSE(fs::exists(left));
    check("completize");
    const std::string chapterArchive = temp / "chpt1.bck";
    std::optional<ChapterRestored> chapterRestored;
    EXPECT_NO_THROW(BackupChapter(memoir, settings, 1, chapterArchive));
    left = leftover(memoirData, "chpt3", ".chapter-restore-");
    EXPECT_NO_THROW(chapterRestored = RestoreChapter(memoir, settings, 1, chapterArchive));
    EXPECT_TRUE(chapterRestored);
    EXPECT_FALSE(fs::exists(left));
    check("chapter restore");
    left = leftover(works, "saga_data", ".restore-");
#ifdef QN_PROGRAM
    // The program itself, with the fixture's folder as its own (a qnest.cfg in the folder
    // it starts in), ending at its first paint.
    fs::copy_file(QN_SOURCE_SHARE "/qnest.cfg", temp / "qnest.cfg");
    const Outcome started = Started("/usr/bin/env", {"env", "-C", temp.path(), "QT_QPA_PLATFORM=offscreen",
                                                     "QUILLNEST_STARTUP_PROBE=1", QN_PROGRAM})
                                .Finish(std::chrono::seconds(60));
    EXPECT_EQ(started.status, 0) << started.err;
#else
    EXPECT_TRUE(RecoverInterruptedRestores(settings));  // what the program's start-up calls
#endif
    EXPECT_FALSE(fs::exists(left));
    check("start-up");
}

// A restore killed by SIGKILL when it enters the n-th call of a system call, through
// strace's fault injection: the program runs as it ships.
class KilledRestoreTest : public CliTest {
protected:
    const std::string strace = "/usr/bin/strace";
    std::string backup = temp / "saga.qnb";
    std::string pristine = temp / "pristine";

    Outcome RestoreUnderStrace(const std::vector<std::string>& straceOptions)
    {
        // LeakSanitizer cannot run under ptrace: the sanitizer build's leak check is off in
        // the traced program, its other checks stay.
        std::vector<std::string> words {strace, "-f", "-qq", "-E", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
        words.insert(words.end(), straceOptions.begin(), straceOptions.end());
        for (const std::string& word :
             Started::CliWords({"restore", "--yes", backup, "--works", works, "--user", user}))
            words.push_back(word);
        return Started(strace, words).Finish();
    }

    // How often a whole restore calls `syscall`.
    int CallsOf(const std::string& syscall)
    {
        ResetWorks();
        const std::string trace = temp / "trace";
        const Outcome run = RestoreUnderStrace({"-o", trace, "-e", "trace=" + syscall});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string text = ReadFile(trace);
        int calls = 0;
        for (std::size_t at = 0; (at = text.find(syscall + "(", at)) != std::string::npos; ++at) ++calls;
        return calls;
    }

    // Every run starts as the counted one did: also without what an earlier killed run left
    // in the temporary folder, whose removal would shift the counts.
    void ResetWorks()
    {
        fs::remove_all(works);
        fs::copy(pristine, works, fs::copy_options::recursive);
        fs::remove_all(tmp);
        fs::create_directory(tmp);
    }
};

TEST_F(KilledRestoreTest, AtEveryRenameAndUnlinkTheNextRunLeavesTheWorkAllOldOrAllNew)
{
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    ASSERT_EQ(RunCli({"backup", workFile, backup, "--user", user}).status, 0);
    const auto newer = Tree(works);
    // The work as it is now differs from the backup in its file and in its data folder.
    work.workName = "Saga, older";
    Save("saga.qnd");
    WriteFile(data + "/chpt1/1.txt", "An older dawn.\n");
    fs::remove_all(data + "/chpt4");
    WriteFile(data + "/only-in-the-old.txt", "x");
    const auto older = Tree(works);
    fs::copy(works, pristine, fs::copy_options::recursive);

    int killed = 0;
    std::set<std::string> outcomes;
    // rename: the swap; renameat: the files written before it; syncfs: the one sync of
    // all that was written; unlink: the clean-up after.
    for (const std::string syscall : {"rename", "renameat", "syncfs", "unlink"}) {
        const int calls = CallsOf(syscall);
        if (syscall == "rename") {
            EXPECT_GE(calls, 3);  // the swap alone renames three times
        }
        for (int n = 1; n <= calls; ++n) {
            SCOPED_TRACE(syscall + " " + std::to_string(n));
            ResetWorks();
            const Outcome run = RestoreUnderStrace(
                {"-o", "/dev/null", "-e", "inject=" + syscall + ":signal=KILL:when=" + std::to_string(n)});
            ASSERT_EQ(run.status, 128 + SIGKILL) << run.err;
            ++killed;

            // The next whole-work run: a backup from the command line, the recovery the
            // program runs at start-up, or the one before it opens a work.
            if (n % 3 == 1) {
                const Outcome next = RunCli({"backup", workFile, temp / "next.qnb", "--user", user});
                EXPECT_EQ(next.status, 0) << next.err;
                EXPECT_TRUE(Tree(tmp).empty());
            } else if (n % 3 == 2) {
                EXPECT_TRUE(RecoverInterruptedRestores(settings));
            } else {
                RecoverRestoresBeforeOpening(settings, workFile);
            }

            // A killed restore leaves its lock of the work, as any killed program does; it
            // holds nothing, and the next program that opens the work removes it.
            EXPECT_FALSE(LiveLockHolder(workFile));
            auto now = Tree(works);
            now.erase(".saga.qnd.lock");
            EXPECT_TRUE(now == older || now == newer);
            outcomes.insert(now == older ? "older" : now == newer ? "newer" : "mixed");
        }
    }
    EXPECT_GE(killed, 5);
    EXPECT_EQ(outcomes, (std::set<std::string>{"newer", "older"}));
}

// The new data folder and work file are written into the stage without a sync each; one
// sync of the file system must come after the last of those writes and before the first
// rename of the swap, or a power loss could publish a folder whose files never reached
// the disk.
TEST_F(KilledRestoreTest, EverythingWrittenIntoTheStageIsSyncedBeforeTheSwapPublishesIt)
{
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    ASSERT_EQ(RunCli({"backup", workFile, backup, "--user", user}).status, 0);
    const std::string trace = temp / "trace";
    // -y: every descriptor with the path it stands for, so writes through it show where.
    const Outcome run = RestoreUnderStrace(
        {"-y", "-o", trace, "-e",
         "trace=openat,write,pwrite64,copy_file_range,utimensat,fsync,syncfs,rename,renameat,mkdir"});
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::string> calls;
    const std::string text = ReadFile(trace);
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        calls.push_back(text.substr(start, end - start));
    }
    const auto swap = std::find_if(calls.begin(), calls.end(), [](const std::string& call) { return Contains(call, " rename("); });
    ASSERT_NE(swap, calls.end());
    // A change in the stage: a file made, written, timed or renamed there, but for the
    // swap's record, which is synced itself and written after the sync.
    const std::string stage = data + ".restore-";
    const auto changesStage = [&](const std::string& call) {
        if (!Contains(call, stage) || Contains(call, "swap")) return false;
        if (Contains(call, " openat(")) return Contains(call, "O_CREAT");
        return Contains(call, " write(") || Contains(call, " pwrite64(") || Contains(call, " copy_file_range(") ||
               Contains(call, " utimensat(") || Contains(call, " renameat(") || Contains(call, " mkdir(");
    };
    const auto lastChange = std::find_if(std::make_reverse_iterator(swap), calls.rend(), changesStage);
    ASSERT_NE(lastChange, calls.rend()) << text;
    const auto sync = std::find_if(std::make_reverse_iterator(swap), lastChange,
                                   [](const std::string& call) { return Contains(call, " syncfs("); });
    EXPECT_NE(sync, lastChange) << "no sync between the last change in the stage, " << *lastChange
                                << ", and the swap";
}

// A backup killed at each call that makes its run folder, marks it, or removes what is in
// it. The folder is marked as the program's right after it is made and its mark goes last
// when it is removed, so whatever a killed run leaves with anything in it is the
// program's, and the next run removes it; what stays is at most one empty folder, made
// and not yet marked, or unmarked and not yet gone.
TEST_F(CliTest, ABackupKilledAnywhereAroundItsRunFolderLeavesAtMostAnEmptyFolder)
{
    const std::string strace = "/usr/bin/strace";
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    const std::vector<std::string> backup {"backup", workFile, temp / "saga.qnb", "--user", user};
    const auto traced = [&](const std::vector<std::string>& straceOptions) {
        // LeakSanitizer cannot run under ptrace: the traced program's leak check is off.
        std::vector<std::string> words {strace, "-f", "-qq", "-E", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
        words.insert(words.end(), straceOptions.begin(), straceOptions.end());
        for (const std::string& word : Started::CliWords(backup)) words.push_back(word);
        return Started(strace, words).Finish();
    };

    int killed = 0;
    int emptyFoldersLeft = 0;
    for (const std::string syscall : {"mkdir", "mkdirat", "unlink", "unlinkat", "rmdir"}) {
        const std::string trace = temp / "trace";
        ASSERT_EQ(traced({"-o", trace, "-e", "trace=" + syscall}).status, 0);
        const std::string text = ReadFile(trace);
        int calls = 0;
        for (std::size_t at = 0; (at = text.find(syscall + "(", at)) != std::string::npos; ++at) ++calls;
        for (int n = 1; n <= calls; ++n) {
            SCOPED_TRACE(syscall + " " + std::to_string(n));
            const Outcome run =
                traced({"-o", "/dev/null", "-e", "inject=" + syscall + ":signal=KILL:when=" + std::to_string(n)});
            ASSERT_EQ(run.status, 128 + SIGKILL) << run.err;
            ++killed;
            const Outcome next = RunCli(backup);
            EXPECT_EQ(next.status, 0) << next.err;
            for (const auto& [name, content] : Tree(tmp)) {
                EXPECT_EQ(content, "<folder>") << name;
                EXPECT_EQ(name.find('/'), std::string::npos) << name;
                ++emptyFoldersLeft;
                fs::remove(tmp + "/" + name);
            }
        }
    }
    EXPECT_GE(killed, 10);
    // Killed before its mark was made, or after its mark was gone.
    EXPECT_EQ(emptyFoldersLeft, 2);
}

// Once the backup or the restored work is in place, a run folder that cannot be removed
// is a warning and the run a success: the next run removes what is left. Every unlink of
// the run is failed through strace's fault injection, which reaches only the clean-up.
TEST_F(CliTest, ACleanUpThatFailsAfterTheResultIsInPlaceIsAWarning)
{
    const std::string strace = "/usr/bin/strace";
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    const auto failingUnlinks = [&](const std::vector<std::string>& arguments) {
        std::vector<std::string> words {strace, "-f", "-qq", "-o", "/dev/null", "-E",
                                        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1", "-e",
                                        "inject=unlinkat,unlink,rmdir:error=EACCES"};
        for (const std::string& word : Started::CliWords(arguments)) words.push_back(word);
        return Started(strace, words).Finish();
    };
    const std::string backup = temp / "saga.qnb";
    const Outcome backedUp = failingUnlinks({"backup", workFile, backup, "--user", user});
    EXPECT_EQ(backedUp.status, 0) << backedUp.err;
    EXPECT_TRUE(Contains(backedUp.err, "Warning: Cannot delete")) << backedUp.err;
    EXPECT_EQ(backedUp.out, "Work backup complete.\n");

    const std::string elsewhere = temp / "elsewhere";
    fs::create_directory(elsewhere);
    const Outcome restored = failingUnlinks({"restore", backup, "--works", elsewhere, "--user", user});
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_TRUE(Contains(restored.err, "Warning: Cannot delete")) << restored.err;
    EXPECT_EQ(ReadFile(elsewhere + "/saga.qnd"), ReadFile(workFile));

    const std::string collected = temp / "collected";
    fs::create_directory(collected);
    const Outcome completized = failingUnlinks({"completize", workFile, collected, "--user", user});
    EXPECT_EQ(completized.status, 0) << completized.err;
    EXPECT_TRUE(Contains(completized.err, "Warning: Cannot delete")) << completized.err;
    EXPECT_EQ(ReadFile(collected + "/chapter1.txt"), "It was dawn.\n");

    // The next run, unhindered, removes what was left.
    ASSERT_EQ(RunCli({"backup", workFile, backup, "--user", user}).status, 0);
    EXPECT_TRUE(Tree(user + "/tmp").empty());
}

// A restore holds the work's lock from before it looks for holders until its swap is done.
// The restore is stopped just before its swap, and a snapshot change of the same work, by
// a user with a user's folder of their own (whose lock keeps nothing apart from this
// restore), by the work file's name or by a hard link to it, is stopped after its first
// write, when it has read the work: let through, it would go on once the restore is done
// and write the old work back over the restored one.
TEST_F(CliTest, NoSnapshotChangeGetsInWhileARestoreSwapsTheWork)
{
    const std::string strace = "/usr/bin/strace";
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    const std::string backup = temp / "saga.qnb";
    ASSERT_EQ(RunCli({"backup", workFile, backup, "--user", user}).status, 0);
    const std::string restored = ReadFile(workFile);
    const auto restoredData = Tree(data);
    work.workName = "Saga, older";
    Save("saga.qnd");
    WriteFile(data + "/chpt1/1.txt", "An older dawn.\n");
    const std::string older = ReadFile(workFile);
    const std::string pristine = temp / "pristine";
    fs::copy(works, pristine, fs::copy_options::recursive);
    const std::string ann = temp / "ann";
    fs::create_directories(ann + "/tmp");
    const std::vector<std::string> restoring {"restore", "--yes", backup, "--works", works, "--user", user};

    // Runs under strace, which traces only `calls` into `trace` and, with `stopAt`, stops
    // the program by SIGSTOP once the stopAt-th of `renameat` calls is done.
    const auto traced = [&](const std::vector<std::string>& arguments, const std::string& trace, int stopAt) {
        std::vector<std::string> words {strace, "-f", "-qq", "-o", trace, "-E",
                                        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1", "-e", "trace=rename,renameat"};
        if (stopAt > 0) words.insert(words.end(), {"-e", "inject=renameat:signal=STOP:when=" + std::to_string(stopAt)});
        for (const std::string& word : Started::CliWords(arguments)) words.push_back(word);
        return std::make_unique<Started>(strace, words);
    };
    // The process strace stopped, as its trace tells; 0 before.
    const auto stopped = [](const std::string& trace) -> pid_t {
        const std::string text = ReadFile(trace);
        const auto at = text.find(" --- stopped by SIGSTOP ---");
        if (at == std::string::npos) return 0;
        return std::stoi(text.substr(text.rfind('\n', at) + 1));
    };
    const auto resetWorks = [&] {
        fs::remove_all(works);
        fs::copy(pristine, works, fs::copy_options::recursive);
    };

    // The restore's last write before its swap renames the first folder.
    const std::string fullTrace = temp / "restore.trace";
    ASSERT_EQ(traced(restoring, fullTrace, 0)->Finish().status, 0);
    const std::string calls = ReadFile(fullTrace);
    int beforeSwap = 0;
    for (std::size_t at = 0; (at = calls.find(" renameat(", at)) < calls.find(" rename("); ++at) ++beforeSwap;
    ASSERT_GT(beforeSwap, 0);

    for (const std::string name : {"saga.qnd", "other.qnd"}) {
        SCOPED_TRACE(name);
        resetWorks();
        if (name != "saga.qnd") fs::create_hard_link(workFile, works + "/" + name);

        const std::string restoreTrace = temp / ("restore." + name);
        const auto restore = traced(restoring, restoreTrace, beforeSwap);
        pid_t restoreProcess = 0;
        ASSERT_TRUE(WaitUntil([&] { return (restoreProcess = stopped(restoreTrace)) != 0 || restore->Ended(); }));
        ASSERT_NE(restoreProcess, 0) << restore->Finish().err;
        EXPECT_EQ(ReadFile(workFile), older) << "stopped before the swap";

        const std::string changeTrace = temp / ("change." + name);
        const auto change =
            traced({"snapshot", "create", works + "/" + name, "1", "--works", works, "--user", ann}, changeTrace, 1);
        pid_t changeProcess = 0;
        ASSERT_TRUE(WaitUntil([&] { return (changeProcess = stopped(changeTrace)) != 0 || change->Ended(); }));

        ::kill(restoreProcess, SIGCONT);
        const Outcome restoredRun = restore->Finish();
        EXPECT_EQ(restoredRun.status, 0) << restoredRun.err;
        if (changeProcess != 0) ::kill(changeProcess, SIGCONT);
        const Outcome changed = change->Finish();
        EXPECT_EQ(changeProcess, 0) << "the snapshot change went ahead beside the restore";
        EXPECT_EQ(changed.status, 1) << changed.err;
        EXPECT_TRUE(Contains(changed.err, "the work is open by ")) << changed.err;
        EXPECT_TRUE(Contains(changed.err, "(process " + std::to_string(restoreProcess) + ")")) << changed.err;

        EXPECT_EQ(ReadFile(workFile), restored);
        EXPECT_EQ(Tree(data), restoredData);
        if (name != "saga.qnd") {
            EXPECT_EQ(ReadFile(works + "/" + name), older);
        }
        EXPECT_FALSE(fs::exists(WorkLockPath(workFile)));
    }
}

// A completize killed at each call that builds, exchanges or removes its folders leaves the
// chosen folder holding the earlier result or the new one whole, the person's other files
// kept; the next completize removes what the killed one left beside the folder or in it,
// but for an empty folder.
TEST_F(CliTest, ACompletizeKilledAnywhereLeavesTheOldResultOrTheNewOneWhole)
{
    const std::string strace = "/usr/bin/strace";
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    const std::string book = temp / "book";
    const std::vector<std::string> completize {"completize", workFile, book, "--user", user};
    const std::map<std::string, std::string> older {{"chapter1.txt", "older dawn"},
                                                    {"chapter2.txt", "older storm"},
                                                    {"chapter3.txt", "older calm"},
                                                    {"chapter4.txt", "a chapter since removed"},
                                                    {"my notes.txt", "the writer's own"}};
    auto newer = older;
    newer["chapter1.txt"] = "It was dawn.\n";
    newer["chapter2.txt"] = "A storm, second try.\n";
    newer["chapter3.txt"] = "Calm.\n";
    const auto reset = [&] {
        fs::remove_all(book);
        fs::create_directory(book);
        for (const auto& [name, content] : older) WriteFile(book + "/" + name, content);
    };
    const auto traced = [&](const std::vector<std::string>& straceOptions) {
        // LeakSanitizer cannot run under ptrace: the traced program's leak check is off.
        std::vector<std::string> words {strace, "-f", "-qq", "-E", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
        words.insert(words.end(), straceOptions.begin(), straceOptions.end());
        for (const std::string& word : Started::CliWords(completize)) words.push_back(word);
        return Started(strace, words).Finish();
    };
    // Everything beside the book that is not the test's own.
    const auto besideBook = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp.path()))
            if (entry.path().filename().string().starts_with(".book")) names.insert(entry.path().filename());
        return names;
    };

    std::set<std::string> outcomes;
    int killed = 0;
    int emptyFoldersLeft = 0;
    for (const std::string syscall : {"renameat2", "link", "renameat", "rename", "unlinkat", "rmdir", "mkdir"}) {
        reset();
        const std::string trace = temp / "trace";
        ASSERT_EQ(traced({"-o", trace, "-e", "trace=" + syscall}).status, 0);
        EXPECT_EQ(Tree(book), newer);
        const std::string text = ReadFile(trace);
        int calls = 0;
        for (std::size_t at = 0; (at = text.find(syscall + "(", at)) != std::string::npos; ++at) ++calls;
        if (syscall == "renameat2") {
            EXPECT_EQ(calls, 1);  // the exchange
        }
        for (int n = 1; n <= calls; ++n) {
            SCOPED_TRACE(syscall + " " + std::to_string(n));
            reset();
            const Outcome run =
                traced({"-o", "/dev/null", "-e", "inject=" + syscall + ":signal=KILL:when=" + std::to_string(n)});
            ASSERT_EQ(run.status, 128 + SIGKILL) << run.err;
            ++killed;
            auto now = Tree(book);
            std::erase_if(now, [](const auto& entry) { return entry.first.starts_with(".completize-"); });
            EXPECT_TRUE(now == older || now == newer);
            outcomes.insert(now == older ? "older" : now == newer ? "newer" : "mixed");

            const Outcome next = RunCli(completize);
            EXPECT_EQ(next.status, 0) << next.err;
            EXPECT_EQ(Tree(book), newer);
            // A run folder is marked right after it is made and unmarked last (see
            // RunFolder): a killed run can leave at most one empty folder beside the book.
            for (const std::string& name : besideBook()) {
                EXPECT_TRUE(fs::is_empty(temp / name)) << name;
                ++emptyFoldersLeft;
                fs::remove(temp / name);
            }
        }
    }
    EXPECT_LE(emptyFoldersLeft, 3);
    EXPECT_GE(killed, 10);
    EXPECT_EQ(outcomes, (std::set<std::string> {"newer", "older"}));
}

}  // namespace
}  // namespace qn::test
