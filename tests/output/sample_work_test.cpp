// The sample work: made the same every time, as it is committed, and copied into the works
// folder without ever writing over what is there.

#include "output/sample_work.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qn::test {
namespace {

namespace fs = std::filesystem;

const std::string kInstalled = std::string(QN_SOURCE_SHARE) + "/data/" + kSampleFolderName;

// Every file under `folder`, by its path inside it, with its bytes.
std::vector<std::pair<std::string, std::string>> Files(const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(fs::relative(entry.path(), folder).string(), ReadFile(entry.path().string()));
    std::sort(files.begin(), files.end());
    return files;
}

// The committed sample is what the generator makes, byte for byte, and small.
TEST(SampleWorkTest, TheCommittedSampleIsWhatTheGeneratorMakes)
{
    TempFolder temp;
    WriteSampleWork(temp.path());
    const auto made = Files(temp.path());
    // The work file, the notes, the story times, the aliases, the compile choices,
    // 3 × (document, description).
    ASSERT_EQ(made.size(), 5u + 3u * 2u);
    EXPECT_EQ(Files(kInstalled), made) << "remake share/data/sample with share/tools/make_sample_work.cpp";
    std::size_t bytes = 0;
    for (const auto& file : made) bytes += file.second.size();
    EXPECT_LT(bytes, 100u * 1024u);
}

// The copy goes into the works folder under the sample's names; a copy made before is
// opened again; a name taken by something else gives fresh names, and what took it stays.
TEST(SampleWorkTest, TheCopyNeverWritesOverWhatIsThere)
{
    const std::string work = kSampleWorkFileName;
    const std::string data = kSampleDataFolderName;
    const struct {
        const char* name;
        std::vector<std::string> taken;  // files there before, each holding "mine"
        std::string workFile;            // the work file opened, in the works folder
        std::string dataFolder;          // the data folder it names
        bool copied;
    } cases[] = {
        {"an empty works folder", {}, work, data, true},
        {"an earlier copy", {work, data + "/notes"}, work, data, false},
        {"a file of the work file's name", {work}, "salt_and_lantern-2.qnd", data + "-2", true},
        {"a folder of the data folder's name", {data + "/mine"}, "salt_and_lantern-2.qnd", data + "-2", true},
        {"both names taken twice over", {work, "salt_and_lantern-2.qnd", data + "-2/x", data + "-3/x"},
         "salt_and_lantern-4.qnd", data + "-4", true},
    };
    for (const auto& c : cases) {
        TempFolder works;
        for (const std::string& taken : c.taken) {
            fs::create_directories(fs::path(works.path() + "/" + taken).parent_path());
            WriteFile(works.path() + "/" + taken, "mine");
        }
        const SampleCopy copy = CopySampleWork(kInstalled, works.path());
        EXPECT_EQ(copy.workFile, works.path() + "/" + c.workFile) << c.name;
        EXPECT_EQ(copy.copied, c.copied) << c.name;
        for (const std::string& taken : c.taken) EXPECT_EQ(ReadFile(works.path() + "/" + taken), "mine") << c.name;
        if (!c.copied) continue;
        _qnSettings settings;
        settings.worksPath = works.path();
        _engine opened;
        opened.NewWork();
        ASSERT_EQ(LoadWork(opened, copy.workFile, settings), 3) << c.name;
        EXPECT_EQ(opened.dataFolder.str(), c.dataFolder) << c.name;
        EXPECT_EQ(opened.workName.str(), "Salt and Lantern");
        EXPECT_EQ(Files(works.path() + "/" + c.dataFolder), Files(kInstalled + "/" + data)) << c.name;
    }

    TempFolder works;
    EXPECT_THROW(CopySampleWork(works.path() + "/nothing", works.path()), FileError);
    EXPECT_TRUE(fs::is_empty(works.path()));
}

}  // namespace
}  // namespace qn::test
