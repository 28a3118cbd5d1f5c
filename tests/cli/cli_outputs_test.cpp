// What compile, export, print and backup write: never one of their own inputs, whatever
// name the output is given; and a compile beside snapshot changes writes a whole manuscript.

#include "cli/cli_process.h"
#include "platform/files.h"

#include <algorithm>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace qn::test {
namespace {

class OutputCliTest : public CliTest {};

// The bytes of a file, or "<link to …>" for a symbolic link; "<none>" when nothing is there.
std::string EntryOf(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "<none>";
    if (S_ISLNK(info.st_mode)) return "<link to " + fs::read_symlink(path).string() + ">";
    return ReadFile(path);
}

// The work file, a chapter's latest document, a file of the data folder that does not exist
// yet, each as named and through a symbolic or a hard link elsewhere, or a link to the data
// folder: every command that writes a file from the work refuses them with exit 1, and no
// file changes.
TEST_F(OutputCliTest, AnOutputThatIsAnInputIsRefusedAndNothingChanges)
{
    const std::string latest = data + "/chpt3/2.txt";  // Storm's latest snapshot
    const std::string older = data + "/chpt3/1.txt";   // read by no command, but in the data folder
    const std::string elsewhere = temp / "elsewhere";
    fs::create_directory(elsewhere);
    fs::create_symlink(workFile, elsewhere + "/work-link.md");
    fs::create_symlink(latest, elsewhere + "/latest-link.md");
    fs::create_symlink(data, elsewhere + "/data-link");
    fs::create_hard_link(workFile, elsewhere + "/work-hard.md");
    fs::create_hard_link(latest, elsewhere + "/latest-hard.md");
    fs::create_hard_link(older, elsewhere + "/older-hard.md");
    const struct {
        const char* name;
        std::string output;
        std::string input;  // the file that must stay as it is
    } cases[] = {
        {"the work file", workFile, workFile},
        {"a latest document", latest, latest},
        {"a new file in the data folder", data + "/chpt1/manuscript.md", data + "/chpt1/manuscript.md"},
        {"the work file through a symbolic link", elsewhere + "/work-link.md", workFile},
        {"a latest document through a symbolic link", elsewhere + "/latest-link.md", latest},
        {"a new file through a link to the data folder", elsewhere + "/data-link/manuscript.md",
         data + "/manuscript.md"},
        {"the work file through a hard link", elsewhere + "/work-hard.md", workFile},
        {"a latest document through a hard link", elsewhere + "/latest-hard.md", latest},
        {"an older document through a hard link", elsewhere + "/older-hard.md", older},
    };
    for (const char* command : {"compile", "export", "print", "backup"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(command) + ", " + c.name);
            const std::string input = EntryOf(c.input);
            const std::string output = EntryOf(c.output);
            std::vector<std::string> arguments {command, workFile, c.output};
            if (std::string(command) == "compile") arguments.insert(arguments.end(), {"--format", "md"});
            if (std::string(command) == "backup") arguments.insert(arguments.end(), {"--user", user});
            const Outcome run = RunCli(arguments);
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_TRUE(Contains(run.err, "quillnest-cli: Cannot write \"" + c.output + "\": it is ")) << run.err;
            EXPECT_EQ(EntryOf(c.input), input);
            EXPECT_EQ(EntryOf(c.output), output);
        }
    }
    // A file of its own beside them is written.
    const Outcome written = RunCli({"compile", workFile, elsewhere + "/manuscript.md"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(Contains(ReadFile(elsewhere + "/manuscript.md"), "A storm, second try."));
}

// A compile that could not read a chapter leaves an earlier manuscript as it was.
TEST_F(OutputCliTest, ACompileShortOfAChapterKeepsTheEarlierOutput)
{
    const std::string out = temp / "book.md";
    WriteFile(out, "an earlier manuscript");
    fs::remove(data + "/chpt3/2.txt");
    const Outcome run = RunCli({"compile", workFile, out});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "quillnest-cli: chapter 3 has only its heading: ")) << run.err;
    EXPECT_TRUE(Contains(run.err, "quillnest-cli: \"" + out + "\" was left as it was")) << run.err;
    EXPECT_EQ(ReadFile(out), "an earlier manuscript");
}

// Compiles beside snapshot deletes of the chapter read last, round after round: each
// compile reads the chapters as they were before a delete or after it, never in between.
TEST_F(OutputCliTest, ACompileBesideSnapshotDeletesWritesAWholeManuscript)
{
    constexpr int kRounds = 30;
    // Storm, read before Calm, is long, so that a delete can come while the compile reads.
    std::string storm;
    for (int line = 0; line < 20000; ++line) storm += "The storm goes on, line " + std::to_string(line) + ".\n\n";
    WriteFile(data + "/chpt3/2.txt", storm);
    ChapterRecord* calm = work.chapters.Item(work.chapters.PositionOfId(4));
    calm->snapshotCount = kRounds + 1;
    Save("saga.qnd");
    for (int take = 1; take <= kRounds + 1; ++take) {
        WriteFile(data + "/chpt4/" + std::to_string(take) + ".txt", "Calm, take " + std::to_string(take) + ".\n");
        WriteFile(data + "/chpt4/snap" + std::to_string(take) + ".txt", "take\n01 02 2024\n");
    }
    const std::string out = temp / "book.md";
    const std::string calmHeading = "# Calm\n\n";
    // The manuscript as one compile alone writes it: Calm's latest take at its end.
    const Outcome alone = RunCli({"compile", workFile, out, "--no-title-page"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    const std::string reference = ReadFile(out);
    const std::size_t calmAt = reference.rfind(calmHeading);
    ASSERT_NE(calmAt, std::string::npos);
    ASSERT_EQ(reference.substr(calmAt), calmHeading + "Calm, take " + std::to_string(kRounds + 1) + ".\n");
    ASSERT_TRUE(Contains(reference, "The storm goes on, line 19999."));
    std::set<std::string> manuscripts;
    for (int take = 1; take <= kRounds + 1; ++take)
        manuscripts.insert(reference.substr(0, calmAt) + calmHeading + "Calm, take " + std::to_string(take) + ".\n");
    WriteFile(out, "the earlier manuscript");

    std::string earlier = ReadFile(out);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Started compiling({"compile", workFile, out, "--no-title-page", "--user", user});
        Started deleting(
            {"snapshot", "delete", workFile, "4", std::to_string(kRounds + 1 - round), "--yes", "--user", user});
        const Outcome compiled = compiling.Finish();
        EXPECT_EQ(deleting.Finish().status, 0);
        EXPECT_EQ(compiled.status, 0) << compiled.err;
        const std::string now = ReadFile(out);
        EXPECT_TRUE(compiled.status == 0 ? manuscripts.count(now) == 1 : now == earlier)
            << now.substr(now.size() - std::min<std::size_t>(now.size(), 60));
        earlier = now;
    }
}

}  // namespace
}  // namespace qn::test
