/*
 * Checks how a work's title becomes a data folder name and a work file name, which name pairs may
 * be created inside the works folder, and how a new work's names are confirmed with the user.
 * DeriveWorkNames builds the pair, UsableWorkNames judges it, and ConfirmNewWorkNames refuses an
 * unusable pair with an error before it checks the disk, then asks one question only when the file
 * or folder already exists. Scripted dialogs record every message and give back queued answers.
 * SafeName's own cases close the file.
 */
#include "model/work_names.h"

#include "platform/files.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

using test::ScriptedUserDialogs;
using test::TempFolder;

// The folder is the prefix followed by the lowered safe name, and the file is the same name plus
// ".qnd". For "Why? Now!" the punctuation is dropped and the space becomes "_", giving "why_now".
// An empty title still yields both names, and UsableWorkNames refuses them.
TEST(DeriveWorkNames, FollowsTheWorkName)
{
    struct Case {
        const char* workName;
        const char* prefix;
        const char* dataFolder;
        const char* workFileName;
    };
    const Case cases[] = {
        {"My Novel", "data_", "data_my_novel", "my_novel.qnd"},
        {"Saga", "data_", "data_saga", "saga.qnd"},
        {"Why? Now!", "", "why_now", "why_now.qnd"},
        {"M\xC3\xB4j \xC5\xBEivot!", "w-", "w-moj_zivot", "moj_zivot.qnd"},
        // Only A-Z are lowered: other bytes pass unchanged.
        {"\xCE\xA9MEGA 1", "data_", "data_\xCE\xA9mega_1", "\xCE\xA9mega_1.qnd"},
        {"", "data_", "data_", ".qnd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workName);
        const WorkNames names = DeriveWorkNames(c.workName, c.prefix);
        EXPECT_EQ(names.dataFolder, c.dataFolder);
        EXPECT_EQ(names.workFileName, c.workFileName);
    }
}

TEST(UsableWorkNames, RefusesNamesThatCannotBeCreatedInTheWorksFolder)
{
    struct Case {
        WorkNames names;
        bool usable;
    };
    // Both halves are judged. A good folder with an empty or path-like file name fails, and so
    // does an empty folder name. "data_." and "..qnd" pass, so names made partly of dots are not
    // refused as such.
    const Case cases[] = {
        {{"data_saga", "saga.qnd"}, true},
        {{"data_", ".qnd"}, false},           // empty work name
        {{"data_a/b", "a/b.qnd"}, false},     // "/" survives SafeName
        {{"..", "...qnd"}, false},            // the works folder's parent
        {{"", "x.qnd"}, false},               // empty prefix and name
        {{"data_x", "/etc/x.qnd"}, false},    // a typed path
        {{"data_.", "..qnd"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.dataFolder + " " + c.names.workFileName);
        EXPECT_EQ(UsableWorkNames(c.names), c.usable);
    }
}

class ConfirmNewWorkNamesTest : public testing::Test {
protected:
    TempFolder works;
    ScriptedUserDialogs dialogs;
};

TEST_F(ConfirmNewWorkNamesTest, FreeNamesGoOnWithoutAsking)
{
    EXPECT_TRUE(ConfirmNewWorkNames({"data_saga", "saga.qnd"}, works.path(), dialogs));
    EXPECT_TRUE(dialogs.log().empty());
}

TEST_F(ConfirmNewWorkNamesTest, UnusableNamesAreRefusedWithAMessage)
{
    EXPECT_FALSE(ConfirmNewWorkNames({"data_", ".qnd"}, works.path(), dialogs));
    ASSERT_EQ(dialogs.Errors().size(), 1u);
    // The error names the work file in quotes, and no question follows.
    EXPECT_NE(dialogs.Errors()[0].find("\".qnd\""), std::string::npos);
    EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(ConfirmNewWorkNamesTest, AnExistingFileOrFolderIsOverwrittenOnlyOnYes)
{
    // One existing file and one existing folder let the cases hit the file, the folder or both.
    // The question lists whichever exist, with the file first.
    test::WriteFile(works / "saga.qnd", "QNDF");
    CreateFolder(works / "data_other");
    struct Case {
        WorkNames names;
        bool answer;
        const char* question;
    };
    const Case cases[] = {
        {{"data_saga", "saga.qnd"}, false,
         "The works folder already holds \"saga.qnd\", probably of another work. Overwrite the existing work?"},
        {{"data_other", "saga.qnd"}, true,
         "The works folder already holds \"saga.qnd\" and \"data_other\", probably of another work. "
         "Overwrite the existing work?"},
        {{"data_other", "other.qnd"}, true,
         "The works folder already holds \"data_other\", probably of another work. Overwrite the existing work?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // Clearing per case keeps each question check to that case. Each case queues the very
        // answer it expects ConfirmNewWorkNames to return.
        dialogs.Clear();
        dialogs.QueueAnswer(c.answer);
        EXPECT_EQ(ConfirmNewWorkNames(c.names, works.path(), dialogs), c.answer);
        EXPECT_EQ(dialogs.Questions(), std::vector<std::string>{c.question});
    }
    // All three queued answers were consumed, so no case returned without asking.
    EXPECT_TRUE(dialogs.AllAnswersUsed());
}

}  // namespace

// Letters with a table entry become their plain form, and punctuation is dropped. Each space, and
// each letter without an entry, becomes "_", as uppercase "Ô" does while lowercase "ô" maps. A run
// of dropped marks and spaces gives a single "_", as "!?! ?" shows. Bytes that begin a letter
// without completing it also give "_".
TEST(SafeNameTest, TransliteratesDropsAndReplaces)
{
    struct Case {
        std::string text;
        std::string expected;
    } const cases[] {
        {"Môj život!", "Moj_zivot"},
        {"Why?", "Why"},
        {"a/b", "a/b"},
        {"", ""},
        {"áéíóôúÚÝ", "aeioouUY"},
        {"ČčĽľŠšŤťŽž", "CcLlSsTtZz"},
        {"ÁÉÍÓÔ ýäňřďěůĺŕ", "_______________"},  // no entry: one "_" per letter
        {"Ďalší deň", "_alsi_de_"},
        {"Ω ok", "Ω_ok"},                       // other lead bytes are copied
        {"end\xC3", "end_"},
        {"\xC5", "_"},
        {"\xC3!", "_"},                          // the pair is consumed, "!" included
        {"!?! ?", "_"},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeName(c.text), c.expected) << c.text;
}

}  // namespace qn
