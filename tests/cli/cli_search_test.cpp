// quillnest-cli search: a hit a line or JSON, and grep's exit statuses.

#include "cli/cli_process.h"
#include "platform/files.h"
#include "support/records.h"

#include <string>
#include <vector>

namespace qn::test {
namespace {

// The saga work with a character, a scene and a picture note that hold "storm" too.
class SearchCliTest : public CliTest {
protected:
    SearchCliTest()
    {
        // Ned becomes character 1, so his nickname and description are reported as "character 1";
        // each of these fields holds "storm" or "naive" for the cases below.
        CharacterRecord& ned = AddCharacter(work, "Ned");
        ned.nickname = "Stormy";
        // Two description paragraphs: a hit shows only the paragraph that matches, so the JSON
        // case reports paragraph 1 and the second line never appears.
        ned.description = {"A na\xC3\xAFve", "sailor."};
        AddScene(work, 3, 1, "Before the storm");
        Save("saga.qnd");
        // The picture note's tab is shown as a space in the hit's context, so a hit prints "The
        // island in the storm".
        WriteFile(data + "/graph/notes.txt", "map.png\nThe island\tin the storm\n");
    }
};

TEST_F(SearchCliTest, PrintsAHitALineOrJson)
{
    // Matching ignores case unless --case, and --words keeps "Stormy" out. Only the latest
    // snapshot of chapter 3 is searched unless --all-snapshots, which adds snapshot 1.
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{"search", workFile, "STORM"},
         "chapter 3 name\tStorm\n"
         "scene 3.1 name\tBefore the storm\n"
         "chapter 3 snapshot 2 paragraph 1\tA storm, second try.\n"
         "character 1 nickname\tStormy\n"
         "picture map.png note\tThe island in the storm\n"},
        {{"search", workFile, "Storm", "--case", "--words"}, "chapter 3 name\tStorm\n"},
        {{"search", "--all-snapshots", workFile, "try"},
         "chapter 3 snapshot 1 paragraph 1\tA storm, first try.\n"
         "chapter 3 snapshot 2 paragraph 1\tA storm, second try.\n"},
        {{"search", workFile, "naive", "--ignore-accents"}, "character 1 description\tA na\xC3\xAFve\n"},
        {{"search", workFile, "naive", "--ignore-accents", "--json"},
         R"([{"kind":"character","paragraph":1,"index":1,"field":"description","context":"A na)" "\xC3\xAF"
         R"(ve","match":"na)" "\xC3\xAF" R"(ve"}])"
         "\n"},
        {{"search", workFile, "island", "--json"},
         R"([{"kind":"picture","field":"note","file":"map.png","context":"The island in the storm","match":"island"}])"
         "\n"},
        {{"search", workFile, "second", "--json"},
         R"([{"kind":"chapter","chapterId":3,"snapshot":2,"paragraph":1,"context":"A storm, second try.","match":"second"}])"
         "\n"},
    };
    // The third argument is the search text in most cases; in the --all-snapshots case it is the
    // work file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[2]);
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // The whole output is compared, so the order of hits (chapters, scenes, snapshot
        // paragraphs, characters, pictures) is fixed too.
        EXPECT_EQ(run.out, c.out);
    }
}

// As grep: 0 found, 1 nothing found, 2 trouble, even when something was found.
TEST_F(SearchCliTest, ExitsAsGrepDoes)
{
    // Nothing found prints nothing at all, on either stream.
    const Outcome none = RunCli({"search", workFile, "zephyr"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "");
    EXPECT_EQ(RunCli({"search", workFile, "naive"}).status, 1);  // an accent is a letter

    // With chapter 3's snapshot 2 text gone, chapter 1's hits are still printed, yet the status is
    // 2.
    std::filesystem::remove(data + "/chpt3/2.txt");
    const Outcome trouble = RunCli({"search", workFile, "dawn"});
    EXPECT_EQ(trouble.status, 2);
    EXPECT_EQ(trouble.out, "chapter 1 name\tDawn\nchapter 1 snapshot 1 paragraph 1\tIt was dawn.\n");
    EXPECT_TRUE(Contains(trouble.err, "quillnest-cli: chapter 3 snapshot 2: ")) << trouble.err;

    // Each bad call exits 2 and writes nothing to standard output; the diff case shows that the
    // same option check refuses options diff does not take.
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } refused[] = {
        {{"search", workFile}, "search wants 2 arguments"},
        {{"search", workFile, ""}, "TEXT must hold something"},
        {{"search", workFile, "\xCC\x81", "--ignore-accents"}, "TEXT must hold something"},
        {{"search", workFile, "storm", "--all"}, "search takes no --all"},
        {{"diff", workFile, "3", "1", "2", "--all-snapshots"}, "diff takes no --all-snapshots"},
        {{"search", works + "/missing.qnd", "storm"}, "missing.qnd"},
    };
    for (const auto& c : refused) {
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(Contains(run.err, c.error)) << run.err;
    }
}

}  // namespace
}  // namespace qn::test
