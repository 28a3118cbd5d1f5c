// quillnest-cli search and compile when a chapter's text is not where the work file says:
// a missing document or folder is trouble, never an empty chapter or "nothing found", and
// a restore that is running or was killed half-way is waited for or set right first.

#include "cli/cli_process.h"
#include "model/snapshot_description.h"
#include "platform/files.h"
#include "support/saved_work.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qn::test {
namespace {

// The saga work with chapter 5, "Notes", kept without chapter management: no snapshots
// and no folder. "try" is only in the text of chapter 3's latest snapshot.
class MissingTextCliTest : public CliTest {
protected:
    MissingTextCliTest()
    {
        AddChapter(work, 5, "Notes", 0);
        work.chapters.SetLastId(5);
        Save("saga.qnd");
        _snap_data calm;
        calm.creationDate = "01 01 2026";
        calm.lastModifiedDate = "01 02 2026";
        calm.description = {"quiet"};
        WriteFile(data + "/chpt4/snap1.txt", calm.ToText());
    }

    // A restore killed in its swap (see RestoreSwap): the stage holds the record, the new
    // work file and, until the second rename, the new data folder; the old data folder is
    // in the stage after the first rename. `renames` is how many were done (1 or 2).
    void KilledRestore(int renames)
    {
        const std::string stage = AbandonedRunFolder(works, "saga_data", ".restore-");
        WriteFile(stage + "/swap", "Quillnest restore swap\nsaga.qnd\nsaga_data\n");
        _engine restored;
        HandOver(DecodeWorkFile(ReadFile(workFile)), restored);
        restored.workName = "Saga, restored";
        SaveWork(restored, stage + "/work");
        fs::copy(data, stage + "/data", fs::copy_options::recursive);
        WriteFile(stage + "/data/chpt3/2.txt", "A storm, restored try.\n");
        fs::rename(data, stage + "/old");
        if (renames == 2) fs::rename(stage + "/data", data);
    }
};

// Each case damages the work and says what search and compile must then report: the exit
// status and the parts of standard error that name the chapters and what is missing.
TEST_F(MissingTextCliTest, AMissingDocumentOrFolderIsTroubleNamingTheChapter)
{
    const std::string unplugged = temp / "unplugged";
    const struct {
        const char* name;
        std::function<void()> damage;
        int searchStatus;
        int compileStatus;
        std::vector<std::string> named;    // in both commands' standard error
        std::vector<std::string> unnamed;  // in neither
    } cases[] = {
        {"the data folder is missing", [&] { fs::rename(data, unplugged); }, 2, 1,
         {"chapter 1", "chapter 3", "chapter 4", "\"" + data + "\""}, {"chapter 5"}},
        {"the latest document is missing", [&] { fs::remove(data + "/chpt3/2.txt"); }, 2, 1,
         {"chapter 3", "chpt3/2.txt"}, {"chapter 1", "chapter 4", "chapter 5"}},
        {"a chapter counted with 2 snapshots has no folder", [&] { fs::remove_all(data + "/chpt3"); }, 2, 1,
         {"chapter 3", "\"" + data + "/chpt3\""}, {"chapter 1", "chapter 4", "chapter 5", "\"" + data + "\""}},
        {"only a chapter without snapshots has no text", [] {}, 0, 0, {}, {"chapter"}},
    };
    const std::string pristine = temp / "pristine";
    fs::copy(data, pristine, fs::copy_options::recursive);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        fs::remove_all(unplugged);
        fs::copy(pristine, data, fs::copy_options::recursive);
        c.damage();

        const Outcome search = RunCli({"search", workFile, "try", "--user", user});
        EXPECT_EQ(search.status, c.searchStatus) << search.err;
        const Outcome compile = RunCli({"compile", workFile, "-", "--user", user});
        EXPECT_EQ(compile.status, c.compileStatus) << compile.err;
        for (const std::string& part : c.named) {
            EXPECT_TRUE(Contains(search.err, part)) << part << " in: " << search.err;
            EXPECT_TRUE(Contains(compile.err, part)) << part << " in: " << compile.err;
        }
        for (const std::string& part : c.unnamed) {
            EXPECT_FALSE(Contains(search.err, part)) << part << " in: " << search.err;
            EXPECT_FALSE(Contains(compile.err, part)) << part << " in: " << compile.err;
        }
        if (c.searchStatus == 0) {
            EXPECT_EQ(search.out, "chapter 3 snapshot 2 paragraph 1\tA storm, second try.\n");
            EXPECT_EQ(compile.out, "# Saga\n\nAdventure\n\n8 words\n\n# Dawn\n\nIt was dawn.\n\n# Storm\n\n"
                                   "A storm, second try.\n\n# Calm\n\nCalm.\n\n# Notes\n");
        }
    }
}

// A restore killed half-way left the old work file with no data folder, or with the new
// one: every command that reads the work first undoes it, as the next backup or snapshot
// change would, and reads the old work whole.
TEST_F(MissingTextCliTest, AReadingCommandSetsRightARestoreKilledHalfWay)
{
    const std::string pristine = temp / "pristine";
    fs::copy(works, pristine, fs::copy_options::recursive);
    const std::string oldWork = ReadFile(workFile);
    const auto oldData = Tree(data);
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string part;  // of standard output
    } commands[] = {
        {{"search", workFile, "try"}, 0, "A storm, second try."},
        {{"compile", workFile, "-"}, 0, "A storm, second try."},
        {{"diff", workFile, "3", "1", "2"}, 1, "A storm, [-first-]{+second+} try."},
        {{"snapshot", "list", workFile, "4"}, 0, "1  2026-01-01  2026-02-01  quiet"},
        // The total holds chapter 5, without snapshots, as no words.
        {{"info", workFile, "--json"}, 0, R"("lastId":5,"words":8,)"},
    };
    for (const int renames : {1, 2}) {
        for (const auto& c : commands) {
            SCOPED_TRACE(c.arguments[0] + " after " + std::to_string(renames) + " renames");
            fs::remove_all(works);
            fs::copy(pristine, works, fs::copy_options::recursive);
            KilledRestore(renames);

            std::vector<std::string> arguments = c.arguments;
            arguments.insert(arguments.end(), {"--user", user});
            const Outcome run = RunCli(arguments);
            EXPECT_EQ(run.status, c.status) << run.err;
            EXPECT_TRUE(Contains(run.out, c.part)) << run.out;
            EXPECT_EQ(FolderEntries(works), (std::vector<std::string> {"saga.qnd", "saga_data"}));
            EXPECT_TRUE(ReadFile(workFile) == oldWork);
            EXPECT_EQ(Tree(data), oldData);
        }
    }
}

// A search started beside a restore of the same work (both hold the term) finds it: it
// never reads the works folder while the restore swaps the data folder. Under strace the
// restore's swap is slowed down (each of its renames takes 100 ms longer), so that the
// searches meet every step of it.
TEST_F(MissingTextCliTest, ASearchBesideARestoreAlwaysFindsWhatBothWorksHold)
{
    const std::string backup = temp / "saga.qnb";
    ASSERT_EQ(RunCli({"backup", workFile, backup, "--user", user}).status, 0);
    const std::vector<std::string> restoring {"restore", "--yes", backup, "--works", works, "--user", user};
    const std::string strace = "/usr/bin/strace";
    const auto restore = [&] {
        if (!fs::exists(strace)) return std::make_unique<Started>(restoring);
        std::vector<std::string> words {strace, "-f", "-qq", "-o", "/dev/null", "-E",
                                        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1", "-e", "trace=rename",
                                        "-e", "inject=rename:delay_exit=100000"};
        for (const std::string& word : Started::CliWords(restoring)) words.push_back(word);
        return std::make_unique<Started>(strace, words);
    };
    int searches = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const auto running = restore();
        // Searches again and again until the restore is done.
        do {
            const Outcome search = RunCli({"search", workFile, "try", "--user", user});
            ++searches;
            ASSERT_EQ(search.status, 0) << search.err;
            ASSERT_EQ(search.out, "chapter 3 snapshot 2 paragraph 1\tA storm, second try.\n");
        } while (!running->Ended());
        const Outcome restored = running->Finish();
        ASSERT_EQ(restored.status, 0) << restored.err;
    }
    EXPECT_GE(searches, 30);
}

}  // namespace
}  // namespace qn::test
