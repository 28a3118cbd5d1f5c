/*
 * GoogleTest checks of how _qnSettings reads and writes its configuration file. The reading rules
 * are a table of file texts, each with a check function. One parameterised test writes each text
 * into a fresh temporary user folder and reads it back. The other tests use FullSettings to check
 * the exact text written, a round trip, a format outside the four, a write cut short by a file
 * size limit, and a missing file.
 */
#include "model/settings.h"
#include "platform/file_error.h"
#include "support/case_names.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qn {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// what names the case and, through CaseName, the generated test; check gets the settings after
// reading.
struct ReadCase {
    const char* what;
    std::string file;
    void (*check)(const _qnSettings&);
};

// GoogleTest prints a parameter through a PrintTo found by argument lookup, so a failure names the
// case instead of dumping its bytes.
void PrintTo(const ReadCase& readCase, std::ostream* out) { *out << readCase.what; }

class ConfigReading : public testing::TestWithParam<ReadCase> {};

TEST_P(ConfigReading, FollowsTheReadingRules)
{
    TempFolder folder;
    _qnSettings settings;
    settings.userPath = folder.path();
    settings.defaultWorkFormat = 2;  // what an earlier value would be
    WriteFile(settings.ConfigFilePath(), GetParam().file);
    // Every case here writes a file first, so ReadConfig must report success.
    ASSERT_TRUE(settings.ReadConfig());
    GetParam().check(settings);
}

const ReadCase kReadCases[] = {
    {"only comments and <end> give the defaults",
     "# This is configuration file for software\n# comment\n\n<end>\n",
     [](const _qnSettings& s) {
         // Apart from the preset format, the fields keep their plain values: empty editors, three
         // switches true and two false.
         EXPECT_EQ(s.editorTXT, "");
         EXPECT_FALSE(s.enableManagement);
         EXPECT_EQ(s.defaultWorkFormat, 2);
         EXPECT_TRUE(s.askWhenNotSaved);
         EXPECT_TRUE(s.showLabelsInTreeview);
         EXPECT_TRUE(s.writeOnDoubleclick);
         EXPECT_FALSE(s.enableLoging);
     }},
    {"only the exact word true is true",
     "enableManagement\nTrue\naskWhenNotSaved\nfalse\nenableLoging\ntrue\nwriteOnDoubleclick\nyes\n<end>\n",
     [](const _qnSettings& s) {
         // "True" and "yes" both read as false, so enableManagement and writeOnDoubleclick stay
         // false.
         EXPECT_FALSE(s.enableManagement);
         EXPECT_FALSE(s.askWhenNotSaved);
         EXPECT_TRUE(s.enableLoging);
         EXPECT_FALSE(s.writeOnDoubleclick);
     }},
    {"format words in capitals leave the format unchanged",
     "defaultWorkFormat\nDOCX\n<end>\n", [](const _qnSettings& s) { EXPECT_EQ(s.defaultWorkFormat, 2); }},
    {"each format word", "defaultWorkFormat\nodt\n<end>\n",
     [](const _qnSettings& s) { EXPECT_EQ(s.defaultWorkFormat, 4); }},
    {"keys in another order between empty lines",
     "\n\nworkFolderPrefix\ndata_\n\n\n\neditorODT\nlowriter --writer\n\n\ndefaultWorkFormat\ntxt\n\neditorTXT\n"
     "kate -n\n<end>\n",
     [](const _qnSettings& s) {
         // Empty lines between pairs are passed over, and "txt" sets the format to 1.
         EXPECT_EQ(s.workFolderPrefix, "data_");
         EXPECT_EQ(s.editorODT, "lowriter --writer");
         EXPECT_EQ(s.editorTXT, "kate -n");
         EXPECT_EQ(s.defaultWorkFormat, 1);
     }},
    {"a value equal to a key is a value, never a key",
     "editorTXT\neditorRTF\neditorDOC\nabiword\n<end>\n",
     [](const _qnSettings& s) {
         // The line after a key is always its value, so "editorRTF" becomes the TXT editor and
         // reading picks up again at editorDOC.
         EXPECT_EQ(s.editorTXT, "editorRTF");
         EXPECT_EQ(s.editorRTF, "");
         EXPECT_EQ(s.editorDOC, "abiword");
     }},
    {"a key as the last line before <end> takes <end> and reading goes on",
     "editorRTF\n<end>\neditorDOC\nlowriter\n<end>\neditorODT\nnever\n",
     [](const _qnSettings& s) {
         // The first <end> is taken as editorRTF's value, so the second one stops reading and
         // editorODT after it stays empty.
         EXPECT_EQ(s.editorRTF, "<end>");
         EXPECT_EQ(s.editorDOC, "lowriter");
         EXPECT_EQ(s.editorODT, "");
     }},
    {"a file without <end> keeps what it read", "editorTXT\nmousepad\nenableManagement\ntrue",
     [](const _qnSettings& s) {
         // With no <end>, reading stops at the end of the file and keeps both pairs.
         EXPECT_EQ(s.editorTXT, "mousepad");
         EXPECT_TRUE(s.enableManagement);
     }},
    {"a key as the very last line gets an empty value", "editorTXT\nmousepad\neditorTXT\n",
     [](const _qnSettings& s) { EXPECT_EQ(s.editorTXT, ""); }},
    {"a later key wins and spaces are kept", "editorTXT\na\neditorTXT\n  b c  \n<end>\n",
     [](const _qnSettings& s) { EXPECT_EQ(s.editorTXT, "  b c  "); }},
};

// The fourth argument names each generated test from its case description.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigReading, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& param) {
                             return test::CaseName(param.param.what);
                         });

// Most fields get values that differ from the defaults checked above, so a field lost in writing
// or reading shows up.
_qnSettings FullSettings(const std::string& folder)
{
    _qnSettings settings;
    settings.userPath = folder;
    settings.editorTXT = "/usr/bin/kate --new-window";
    settings.editorRTF = "abiword";
    settings.editorDOC = "lowriter";
    settings.editorODT = "/opt/office/bin/soffice --writer";
    settings.enableManagement = true;
    settings.defaultWorkFormat = 3;
    settings.workFolderPrefix = "data_";
    settings.askWhenNotSaved = false;
    settings.showLabelsInTreeview = true;
    settings.writeOnDoubleclick = false;
    settings.enableLoging = true;
    return settings;
}

TEST(ConfigFile, IsWrittenAsTheThirtySevenLines)
{
    TempFolder folder;
    ASSERT_TRUE(FullSettings(folder.path()).WriteConfig());
    // Three header lines, eleven key-value-blank triples and <end> make 37 lines; format 3 is
    // written as the word docx.
    EXPECT_EQ(ReadFile(folder / "qnest.cfg"),
              "# This is configuration file for software\n"
              "# Quillnest - a planner for literary works\n"
              "\n"
              "editorTXT\n/usr/bin/kate --new-window\n\n"
              "editorRTF\nabiword\n\n"
              "editorDOC\nlowriter\n\n"
              "editorODT\n/opt/office/bin/soffice --writer\n\n"
              "enableManagement\ntrue\n\n"
              "defaultWorkFormat\ndocx\n\n"
              "workFolderPrefix\ndata_\n\n"
              "askWhenNotSaved\nfalse\n\n"
              "showLabelsInTreeview\ntrue\n\n"
              "writeOnDoubleclick\nfalse\n\n"
              "enableLoging\ntrue\n\n"
              "<end>\n");
}

TEST(ConfigFile, WritingThenReadingGivesBackEveryField)
{
    TempFolder folder;
    const _qnSettings written = FullSettings(folder.path());
    written.WriteConfig();

    _qnSettings read;
    read.userPath = folder.path();
    ASSERT_TRUE(read.ReadConfig());
    // Comparing ConfigText covers every written field at once, and the two fields after it are
    // checked directly.
    EXPECT_EQ(read.ConfigText(), written.ConfigText());
    EXPECT_EQ(read.editorODT, written.editorODT);
    EXPECT_EQ(read.defaultWorkFormat, 3);
}

TEST(ConfigFile, AFormatOutsideTheFourIsWrittenEmptyAndReadsBackUnchanged)
{
    TempFolder folder;
    _qnSettings written = FullSettings(folder.path());
    // 0 is outside 1 to 4, so the value line after the key is left empty.
    written.defaultWorkFormat = 0;
    written.WriteConfig();
    EXPECT_NE(ReadFile(folder / "qnest.cfg").find("defaultWorkFormat\n\n"), std::string::npos);

    _qnSettings read;
    read.userPath = folder.path();
    // Preset to 4 to show that an empty format value changes nothing.
    read.defaultWorkFormat = 4;
    read.ReadConfig();
    EXPECT_EQ(read.defaultWorkFormat, 4);
}

TEST(ConfigFile, AWriteThatFailsPartWayLeavesTheOldFileAndRaises)
{
    TempFolder folder;
    const std::string old = "editorTXT\nkate\n<end>\n";
    WriteFile(folder / "qnest.cfg", old);
    {
        // The 40-byte file size limit applies only inside this block, so the old file can be read
        // back after it.
        test::ScopedFileSizeLimit limit(40);
        EXPECT_THROW(FullSettings(folder.path()).WriteConfig(), FileError);
    }
    EXPECT_EQ(ReadFile(folder / "qnest.cfg"), old);
}

TEST(ConfigFile, AMissingFileReadsAsFalseAndCreatesNothing)
{
    TempFolder folder;
    _qnSettings settings;
    settings.userPath = folder.path();
    // Without a file, ReadConfig returns false and the defaults stay as they were.
    EXPECT_FALSE(settings.ReadConfig());
    EXPECT_TRUE(settings.askWhenNotSaved);
    EXPECT_FALSE(std::filesystem::exists(folder / "qnest.cfg"));
}

}  // namespace
}  // namespace qn
