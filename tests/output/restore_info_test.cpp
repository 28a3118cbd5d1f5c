#include "output/work_backup.h"

#include <gtest/gtest.h>
#include <string>

// The restore information file: what it writes, what it reads and what it refuses.
namespace qn {
namespace {

TEST(RestoreInfo, ReadsWhatItWrites)
{
    const RestoreInfo info {"saga.qnd", "saga_data", 3};
    const std::string text = RestoreInfoText(info, "13/12/26 10:00:00");
    EXPECT_EQ(text, "# Quillnest restore info file\n# 13/12/26 10:00:00\nsaga.qnd\nsaga_data\n3\n");
    const RestoreInfo read = ParseRestoreInfo(text);
    EXPECT_EQ(read.workFileName, "saga.qnd");
    EXPECT_EQ(read.dataFolder, "saga_data");
    EXPECT_EQ(read.chapterCount, 3);
}

TEST(RestoreInfo, TakesTheFirst64BytesOfTheDataFolderAndToleratesCrLfAndNoLastLineFeed)
{
    const std::string longFolder(70, 'd');
    const RestoreInfo read = ParseRestoreInfo("# a\r\n# b\r\nsaga.qnd\r\n" + longFolder + "\r\n65535");
    EXPECT_EQ(read.workFileName, "saga.qnd");
    EXPECT_EQ(read.dataFolder, std::string(64, 'd'));
    EXPECT_EQ(read.chapterCount, 65535);
}

TEST(RestoreInfo, RefusesWhatCannotBeUsed)
{
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "ends before line 1"},
        {"# a\n# b\nsaga.qnd\n", "ends before line 4"},
        {"# a\n# b\nsaga.qnd\nd\n", "ends before line 5"},
        {"# a\n# b\n../saga.qnd\nd\n1\n", "work file \"../saga.qnd\""},
        {"# a\n# b\n\nd\n1\n", "work file \"\""},
        {"# a\n# b\nsaga.qnd\n..\n1\n", "data folder \"..\""},
        {"# a\n# b\nsaga.qnd\n.\n1\n", "data folder \".\""},
        {"# a\n# b\nsaga.qnd\n/tmp/x\n1\n", "data folder \"/tmp/x\""},
        {"# a\n# b\nsaga.qnd\n\n1\n", "data folder \"\""},
        {std::string("# a\n# b\nsaga.qnd\nd\0x\n1\n", 23), "data folder"},
        {"# a\n# b\nsaga.qnd\nd\nthree\n", "chapter count \"three\""},
        {"# a\n# b\nsaga.qnd\nd\n-1\n", "chapter count \"-1\""},
        {"# a\n# b\nsaga.qnd\nd\n 3\n", "chapter count \" 3\""},
        {"# a\n# b\nsaga.qnd\nd\n65536\n", "chapter count \"65536\""},
        {"# a\n# b\nsaga.qnd\nd\n99999999999999999999\n", "chapter count"},
        {"# a\n# b\nsaga.qnd\nd\n\n", "chapter count \"\""},
        {"# a\n# b\nsa\rga.qnd\nd\n1\n", "work file \"sa\rga.qnd\""},
        {"# a\n# b\nsaga\x01.qnd\nd\n1\n", "work file"},
        {"# a\n# b\nsaga.qnd\nsaga\rdata\n1\n", "data folder \"saga\rdata\""},
        {"# a\n# b\nsaga.qnd\nd\x7f\n1\n", "data folder"},
        {"# a\n# b\nrestore.dat\nd\n1\n", "the backup's own records"},
        {"# a\n# b\ngraph.bck\nd\n1\n", "the backup's own records"},
        {"# a\n# b\nchpt12.bck\nd\n1\n", "the backup's own records"},
    };
    for (const auto& c : cases) {
        try {
            ParseRestoreInfo(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RestoreInfoError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace qn
