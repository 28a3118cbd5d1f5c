// quillnest-cli aliases: printing and replacing the aliases of a character or location
// beside an untouched work file, and what it refuses.

#include "cli/cli_process.h"
#include "model/alias_file.h"
#include "model/work_lock.h"
#include "platform/files.h"
#include "support/lock_files.h"
#include "support/records.h"

#include <string>
#include <vector>

namespace qn::test {
namespace {

// The saga with the characters Elizabeth Marsh and Ned, two locations named Harbour, and
// Saltmere.
class AliasesCliTest : public CliTest {
protected:
    // The two locations share the name Harbour, so a lookup by name can find more than one entry.
    AliasesCliTest()
    {
        AddCharacter(work, "Elizabeth Marsh");
        AddCharacter(work, "Ned");
        AddLocation(work, "Harbour");
        AddLocation(work, "Harbour");
        AddLocation(work, "Saltmere");
        Save("saga.qnd");
    }

    // The aliases live in their own file in the data folder, apart from the work file.
    std::string AliasesFile() const { return data + "/" + kAliasesFileName; }
};

TEST_F(AliasesCliTest, SetsAndPrintsTheAliasesBesideAnUntouchedWorkFile)
{
    const std::string workBytes = ReadFile(workFile);
    // Printing before any aliases are set prints nothing and succeeds.
    EXPECT_EQ(RunCli({"aliases", workFile, "character", "Elizabeth Marsh"}).out, "");

    // The input " Bess " is trimmed and the second "Beth" is dropped, leaving three aliases in the
    // order given.
    const Outcome set = RunCli({"aliases", workFile, "character", "Elizabeth Marsh", "Beth", " Bess ", "Miss Marsh", "Beth"});
    EXPECT_EQ(set.status, 0) << set.err;
    const Outcome shown = RunCli({"aliases", workFile, "character", "Elizabeth Marsh"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, "Beth\nBess\nMiss Marsh\n");
    EXPECT_EQ(RunCli({"aliases", workFile, "location", "Saltmere", "die Stadt Saltmere"}).status, 0);
    EXPECT_EQ(RunCli({"aliases", workFile, "location", "Saltmere"}).out, "die Stadt Saltmere\n");
    // The stored entry keeps the entry's name, and that name is what ties the aliases to the
    // entry.
    EXPECT_EQ(ReadAliases(AliasesFile()).characters.at(1).entryName, "Elizabeth Marsh");

    // The same again writes nothing; "" alone removes them.
    const std::string kept = ReadFile(AliasesFile());
    // Setting the modification time to the clock's epoch lets the next check see whether setting
    // the same aliases rewrote the file.
    fs::last_write_time(AliasesFile(), fs::file_time_type {});
    EXPECT_EQ(RunCli({"aliases", workFile, "location", "Saltmere", "die Stadt Saltmere"}).status, 0);
    EXPECT_EQ(fs::last_write_time(AliasesFile()), fs::file_time_type {});
    // A single empty alias clears the list.
    EXPECT_EQ(RunCli({"aliases", workFile, "location", "Saltmere", ""}).status, 0);
    EXPECT_EQ(RunCli({"aliases", workFile, "location", "Saltmere"}).out, "");
    EXPECT_EQ(ReadFile(workFile), workBytes);  // the work file stays as it was

    // Aliases kept for an entry that has since been renamed elsewhere are not its.
    work.characters.Item(1)->name = "Liz";
    Save("saga.qnd");
    EXPECT_EQ(RunCli({"aliases", workFile, "character", "Liz"}).out, "");
}

TEST_F(AliasesCliTest, RefusesWhatItCannotSetAndAWorkOpenElsewhere)
{
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* error;
    } refused[] = {
        {{"aliases", workFile, "character"}, 2, "aliases wants WORK.qnd"},
        {{"aliases", workFile, "idea", "Plot"}, 2, "not \"idea\""},
        {{"aliases", workFile, "character", "Ned", "Neddy, Ed"}, 2, "holds a comma"},
        {{"aliases", workFile, "character", "Nobody"}, 1, "no character named \"Nobody\""},
        {{"aliases", workFile, "location", "Ned", "Ed"}, 1, "no location named \"Ned\""},
        {{"aliases", workFile, "location", "Harbour", "Port"}, 1, "2 locations named \"Harbour\" (at 1, 2"},
        {{"aliases", workFile, "location", "Harbour"}, 1, "2 locations named \"Harbour\""},
    };
    // Usage mistakes exit with 2; names that match no entry, or more than one, exit with 1. None
    // of these runs may create the aliases file.
    for (const auto& c : refused) {
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.error;
        EXPECT_TRUE(Contains(run.err, c.error)) << run.err;
    }
    EXPECT_FALSE(FileExists(AliasesFile()));

    // A lock file naming another running program marks the work as open elsewhere. Changing
    // aliases is then refused, while printing them still works.
    WriteFile(WorkLockPath(workFile), LockFileText(test::OtherProgram(::getpid())));
    const Outcome open = RunCli({"aliases", workFile, "character", "Ned", "Ed"});
    EXPECT_EQ(open.status, 1);
    EXPECT_TRUE(Contains(open.err, "Cannot change the aliases")) << open.err;
    EXPECT_FALSE(FileExists(AliasesFile()));
    EXPECT_EQ(RunCli({"aliases", workFile, "character", "Ned"}).status, 0);  // printing only reads

    // A damaged aliases file makes both printing and setting fail with its line number, and the
    // file is left as it was.
    const std::string damaged = "quillnest-aliases=7\n";
    WriteFile(AliasesFile(), damaged);
    // The lock is removed so that the damage alone causes the failures below.
    std::filesystem::remove(WorkLockPath(workFile));
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string> {"aliases", workFile, "character", "Ned"},
          std::vector<std::string> {"aliases", workFile, "character", "Ned", "Ed"}}) {
        const Outcome run = RunCli(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Contains(run.err, "is damaged at line 1")) << run.err;
    }
    EXPECT_EQ(ReadFile(AliasesFile()), damaged);
}

}  // namespace
}  // namespace qn::test
