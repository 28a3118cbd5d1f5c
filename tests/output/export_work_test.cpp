/*
 * Checks ExportWork, which asks the dialogs for a file, writes ExportText for the chosen sections
 * to it, and shows a message only after a successful write.
 */
#include "output/export_work.h"

#include "model/work_engine.h"
#include "platform/file_error.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

using test::ReadFile;
using test::ScriptedUserDialogs;
using test::TempFolder;
using test::WriteFile;

TEST(ExportWorkProcedure, WritesTheChosenSectionsToTheChosenFileAndSaysSo)
{
    TempFolder temp;
    _engine work;
    work.NewWork();
    ScriptedUserDialogs dialogs;
    ExportSections sections;
    sections.ideas = true;
    sections.locations = true;

    dialogs.QueueFileName(std::nullopt);
    // A cancelled file dialog returns false and shows no message.
    EXPECT_FALSE(ExportWork(work, sections, {}, dialogs));
    EXPECT_TRUE(dialogs.Messages().empty());

    dialogs.QueueFileName(temp / "saga.txt");
    EXPECT_TRUE(ExportWork(work, sections, {}, dialogs));
    // The file holds exactly what ExportText produces for the same work and sections.
    EXPECT_EQ(ReadFile(temp / "saga.txt"), ExportText(work, sections));
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Information exported to TXT file."});
    EXPECT_EQ(dialogs.log().front().request.title, "Export to TXT file");

    // A file that cannot be written is reported, and no success message is shown.
    dialogs.Clear();
    dialogs.QueueFileName(temp / "no-such-folder/saga.txt");
    // A path inside a folder that does not exist makes the write throw FileError.
    EXPECT_THROW(ExportWork(work, sections, {}, dialogs), FileError);
    EXPECT_TRUE(dialogs.Messages().empty());
}

}  // namespace
}  // namespace qn
