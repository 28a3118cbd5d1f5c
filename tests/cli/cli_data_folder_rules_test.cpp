// The data folder's rules through quillnest-cli: the same table of cases the windows' test
// runs, each through the command that does what the window does.

#include "cli/cli_process.h"
#include "support/data_folder_rules.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace qn::test {
namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST_F(CliTest, TheDataFolderRulesAreTheWindowsRules)
{
    for (const DataFolderRuleCase& c : kDataFolderRuleCases) {
        SCOPED_TRACE(c.name);
        const std::string file = works + "/rules.qnd";
        WriteRulesWork(settings, "rules.qnd", c.rule);
        const std::string rulesData = RulesDataFolder(settings);
        const auto before = FolderTree(RuleChapterFolder(settings, c.rule));
        const std::string workBytes = ReadFile(file);
        const std::string chapter = std::to_string(RuleChapterId(c.rule));

        std::vector<std::string> command;
        switch (c.rule) {
        case DataFolderRule::kOnlySnapshot: command = {"snapshot", "delete", file, chapter, "1", "--yes"}; break;
        case DataFolderRule::kMissingDescription: command = {"snapshot", "list", file, chapter}; break;
        case DataFolderRule::kNoDataFolderYet:
            command = {"compile", file, temp / "rules.md", "--language", "en-GB"};
            break;
        }
        const Outcome outcome = RunCli(command);

        // An empty told means no message is expected; otherwise the command must fail with status
        // 1.
        if (!c.told.empty()) {
            EXPECT_EQ(outcome.status, 1);
            EXPECT_NE(Lower(outcome.err).find(Lower(ToldFor(c, settings))), std::string::npos) << outcome.err;
            EXPECT_EQ(outcome.err.find("Really"), std::string::npos) << outcome.err;  // refused before asking
        }
        // With no madeFile expected, the chapter folder's tree must equal the one taken before the
        // run.
        if (c.madeFile.empty()) {
            EXPECT_EQ(FolderTree(RuleChapterFolder(settings, c.rule)), before);
        } else {
            const auto after = FolderTree(rulesData);
            ASSERT_TRUE(after.contains(c.madeFile)) << outcome.err;
            EXPECT_NE(after.at(c.madeFile).find(c.madeText), std::string::npos) << after.at(c.madeFile);
        }
        // In every case the work file's bytes are left exactly as written.
        EXPECT_EQ(ReadFile(file), workBytes);
        std::filesystem::remove_all(rulesData);
    }
}

}  // namespace
}  // namespace qn::test
