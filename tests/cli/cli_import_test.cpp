// quillnest-cli import: the plan of a manuscript, shown and never written.

#include "cli/cli_process.h"
#include "cli/support/json_text.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qn::test {
namespace {

const std::string kManuscripts = std::string(QN_TEST_FIXTURES) + "/import/";

TEST_F(CliTest, ImportDryRunShowsThePlan)
{
    const std::string book = kManuscripts + "headings.pandoc.docx";
    const Outcome text = RunCli({"import", "--dry-run", book});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "1\t12 words\t0 scenes\tFront matter\n"
              "2\t54 words + 4 in the heading\t3 scenes\tChapter One: The Harbour\n"
              "3\t33 words + 2 in the heading\t3 scenes\tChapter Two\n"
              "3 chapters, 105 words (6 in headings), docx\n");

    // Several files, a chapter each, after the work to be made, which is not touched.
    const std::string newWork = temp / "new.qnd";
    const Outcome json = RunCli({"import", newWork, kManuscripts + "plain.txt", kManuscripts + "headings.md",
                                 "--dry-run", "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    const Json plan = Json::parse(json.out, nullptr, false);
    ASSERT_TRUE(plan.is_object()) << json.out;
    EXPECT_EQ(plan["format"], "txt");
    EXPECT_EQ(plan["words"], 37 + 106);
    ASSERT_EQ(plan["chapters"].size(), 2u);
    EXPECT_EQ(plan["chapters"][0]["name"], "plain");
    EXPECT_EQ(plan["chapters"][0]["source"], kManuscripts + "plain.txt");
    // Its first line is no heading: it is named after the file, and its headings and
    // separators divide it into scenes.
    EXPECT_EQ(plan["chapters"][1]["name"], "headings");
    EXPECT_EQ(plan["chapters"][1]["words"], 106);
    EXPECT_EQ(plan["chapters"][1]["scenes"], 5);
    EXPECT_FALSE(std::filesystem::exists(newWork));

    // Split each, with only the separators named.
    const Outcome split = RunCli({"import", "--dry-run", "--json", "--split=headings", "--scenes", "\xC2\xA7",
                                  kManuscripts + "headings.md", kManuscripts + "plain.txt"});
    EXPECT_EQ(split.status, 0) << split.err;
    const Json chapters = Json::parse(split.out, nullptr, false)["chapters"];
    ASSERT_EQ(chapters.size(), 4u) << split.out;
    EXPECT_EQ(chapters[2]["name"], "Chapter Two");
    EXPECT_EQ(chapters[2]["scenes"], 2);
    EXPECT_EQ(chapters[3]["name"], "plain");
}

TEST_F(CliTest, ImportRefusesToWriteAndWrongUsage)
{
    const std::string newWork = temp / "new.qnd";
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    } cases[] = {
        {{"import", newWork, kManuscripts + "plain.txt"}, 2, "import can only show its plan for now"},
        {{"import", "--dry-run", newWork}, 2, "import wants at least one manuscript file"},
        {{"import", "--dry-run", "--split", "chapters", kManuscripts + "plain.txt"}, 2, "--split wants auto"},
        {{"import", "--dry-run", "--scenes", "***,,#", kManuscripts + "plain.txt"}, 2, "--scenes wants"},
        {{"import", "--dry-run", kManuscripts + "plain.txt", temp / "missing.docx"}, 1,
         "Cannot read \"" + (temp / "missing.docx") + "\""},
        {{"import", "--dry-run", kManuscripts + "make-manuscripts.sh"}, 1, "not a txt, md, rtf, docx or odt document"},
    };
    for (const auto& c : cases) {
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.error;
        EXPECT_TRUE(Contains(run.err, c.error)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(newWork));
}

}  // namespace
}  // namespace qn::test
