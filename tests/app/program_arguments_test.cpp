/*
 * Checks ParseProgramArguments against a table of command lines. Each row gives the expected
 * action, the work file and a fragment that the usage error must contain. The table also fixes
 * which of help, version and a usage error wins when several apply, and shows that -- ends option
 * reading. A second test checks that the usage and version texts begin with the program's name.
 */
#include "app/program_arguments.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

using Action = ProgramArguments::Action;
using Words = std::vector<std::string>;

// One row of the table. "what" labels a failing row through SCOPED_TRACE. An empty errorMentions
// requires an empty error; otherwise the error must contain it.
struct ArgumentCase {
    const char* what;
    Words words;
    Action action;
    std::string workFile;
    std::string errorMentions;  // a part of the message, for usage errors
};

TEST(ProgramArgumentsTest, CommandLinesAreReadAsDocumented)
{
    // The file-count rows show the counted number in the message: a.qnd, b.qnd and c.qnd give "3
    // files".
    const ArgumentCase cases[] = {
        {"nothing", {}, Action::kRun, "", ""},
        {"one work", {"novel.qnd"}, Action::kRun, "novel.qnd", ""},
        {"a path with spaces", {"/home/me/my works/a b.qnd"}, Action::kRun, "/home/me/my works/a b.qnd", ""},
        {"help", {"--help"}, Action::kShowHelp, "", ""},
        {"short help", {"-h"}, Action::kShowHelp, "", ""},
        {"version", {"--version"}, Action::kShowVersion, "", ""},
        {"short version", {"-v"}, Action::kShowVersion, "", ""},
        {"help with Qt's options", {"--help-all"}, Action::kShowFullHelp, "", ""},
        // Seen before Qt takes its own options out: their letters are no -h or -v.
        {"Qt's options", {"-reverse", "-stylesheet", "a.qss", "-visual"}, Action::kUsageError, "", "\"-reverse\""},
        {"single-dash long help", {"-help"}, Action::kShowHelp, "", ""},
        {"help after a file", {"a.qnd", "--help"}, Action::kShowHelp, "", ""},
        {"help beats version", {"--version", "--help"}, Action::kShowHelp, "", ""},
        {"version beats a usage error", {"a.qnd", "b.qnd", "--version"}, Action::kShowVersion, "", ""},
        {"two works", {"a.qnd", "b.qnd"}, Action::kUsageError, "", "2 files"},
        {"three works", {"a.qnd", "b.qnd", "c.qnd"}, Action::kUsageError, "", "3 files"},
        {"unknown option", {"--frobnicate", "a.qnd"}, Action::kUsageError, "", "\"--frobnicate\""},
        {"empty name", {""}, Action::kUsageError, "", "empty"},
        {"a file after --", {"--", "-odd.qnd"}, Action::kRun, "-odd.qnd", ""},
        {"--help after -- is a file", {"--", "--help"}, Action::kRun, "--help", ""},
        {"a lone dash is a name", {"-"}, Action::kRun, "-", ""},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramArguments parsed = ParseProgramArguments(c.words);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.workFile, c.workFile);
        // Rows without an expected fragment must leave error empty, so a successful parse never
        // carries a message.
        if (c.errorMentions.empty())
            EXPECT_EQ(parsed.error, "");
        else
            EXPECT_NE(parsed.error.find(c.errorMentions), std::string::npos) << parsed.error;
    }
}

TEST(ProgramArgumentsTest, HelpAndVersionTextsNameTheProgram)
{
    // rfind from position 0 can only match at the start, so this requires the text to begin with
    // the prefix, not merely contain it.
    EXPECT_EQ(ProgramUsageText().rfind("Usage: quillnest ", 0), 0u);
    EXPECT_NE(ProgramUsageText().find("--version"), std::string::npos);
    EXPECT_NE(ProgramUsageText().find("[FILE.qnd]"), std::string::npos);
    EXPECT_EQ(ProgramVersionText().rfind("quillnest ", 0), 0u);
    // The version text must end with a line break.
    EXPECT_EQ(ProgramVersionText().back(), '\n');
}

}  // namespace
}  // namespace qn
