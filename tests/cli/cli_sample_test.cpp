// The sample work that ships with the program, as quillnest-cli reads it: its chapters,
// scenes and story times, and a compile that reads every chapter's document.

#include "cli/cli_process.h"
#include "output/sample_work.h"

#include <filesystem>
#include <string>

namespace qn::test {
namespace {

TEST_F(CliTest, TheSampleWorkOpensWithItsChaptersStoryTimesAndText)
{
    // A copy, as the program makes one: the installed sample is read-only.
    const SampleCopy copy = CopySampleWork(std::string(QN_SOURCE_SHARE) + "/data/" + kSampleFolderName, works);
    const Outcome info = RunCli({"--works", works, "info", copy.workFile});
    ASSERT_EQ(info.status, 0) << info.err;
    EXPECT_TRUE(Contains(info.out, "Work name: Salt and Lantern\n")) << info.out;
    EXPECT_TRUE(Contains(info.out, "Document format: odt\n"));
    EXPECT_TRUE(Contains(info.out, "Chapters: 3\n"
                                   "  1. [ID 1] The Stopped Clock (2 scenes, 1 snapshot)\n"
                                   "  2. [ID 2] Saltmere (3 scenes, 1 snapshot)\n"
                                   "  3. [ID 3] The Turning Tide (2 scenes, 1 snapshot)\n"))
        << info.out;
    EXPECT_TRUE(Contains(info.out, "Characters: 3\n"));
    EXPECT_TRUE(Contains(info.out, "Locations: 2\n"));
    EXPECT_TRUE(Contains(info.out, "Ideas: 1\n"));

    // Every scene has a story time; one is a flashback, read after scenes that come later.
    const Outcome timeline = RunCli({"--works", works, "timeline", copy.workFile});
    ASSERT_EQ(timeline.status, 0) << timeline.err;
    EXPECT_EQ(std::count(timeline.out.begin(), timeline.out.end(), '\n'), 7) << timeline.out;
    EXPECT_TRUE(timeline.out.starts_with("1899-10-12T19:00\tPT1H\t2.2\t4\tIda's ledger\n")) << timeline.out;

    // Every chapter's text is read, under its own heading only, in the work's language.
    const Outcome compiled = RunCli({"--works", works, "compile", copy.workFile, "-", "--no-title-page"});
    ASSERT_EQ(compiled.status, 0) << compiled.err;
    EXPECT_TRUE(compiled.out.starts_with("# The Stopped Clock\n\nThe wind came round")) << compiled.out;
    EXPECT_TRUE(Contains(compiled.out, "\n# Saltmere\n\nThe clockmaker had been dead a year"));
    EXPECT_TRUE(Contains(compiled.out, "\n# The Turning Tide\n\nShe wound the clock"));
    EXPECT_FALSE(Contains(compiled.out, "## ")) << compiled.out;
    const std::string epub = temp / "sample.epub";
    ASSERT_EQ(RunCli({"--works", works, "compile", copy.workFile, epub}).status, 0);
    ASSERT_EQ(std::system(("unzip -p '" + epub + "' EPUB/package.opf >'" + temp / "opf.txt" + "'").c_str()), 0);
    EXPECT_TRUE(Contains(ReadFile(temp / "opf.txt"), "<dc:language>en-GB</dc:language>"));
}

}  // namespace
}  // namespace qn::test
