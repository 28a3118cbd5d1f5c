#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace qn {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

std::size_t EntriesIn(const std::string& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(AtomicFile, CreatesAndReplacesWholeFiles)
{
    TempFolder folder;
    const std::string path = folder / "work.qnd";
    WriteFileAtomically(path, "first");
    EXPECT_EQ(ReadFile(path), "first");
    WriteFileAtomically(path, std::string(100000, 'x'));
    EXPECT_EQ(ReadFile(path), std::string(100000, 'x'));
    WriteFileAtomically(path, "");
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_EQ(EntriesIn(folder.path()), 1u) << "no temporary file may be left behind";
}

TEST(AtomicFile, KeepsThePermissionsOfTheFileItReplaces)
{
    TempFolder folder;
    const std::string path = folder / "qnest.cfg";
    WriteFile(path, "old");
    ::chmod(path.c_str(), 0640);
    WriteFileAtomically(path, "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(AtomicFile, AWriteThatFailsPartWayLeavesTheOldFileByteIdentical)
{
    TempFolder folder;
    const std::string path = folder / "work.qnd";
    const std::string old = "the writer's saved work\n";
    WriteFile(path, old);
    {
        test::ScopedFileSizeLimit limit(1000);
        EXPECT_THROW(WriteFileAtomically(path, std::string(5000, 'n')), FileError);
    }
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(AtomicFile, ARenameThatCannotHappenRaisesAndNamesTheFile)
{
    TempFolder folder;
    const std::string path = folder / "taken";
    std::filesystem::create_directory(path);
    WriteFile(path + "/inside", "kept");
    try {
        WriteFileAtomically(path, "content");
        FAIL() << "replacing a folder must fail";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(path + "/inside"), "kept");
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(AtomicFile, AMissingFolderRaises)
{
    TempFolder folder;
    EXPECT_THROW(WriteFileAtomically(folder / "no/such/file", "x"), FileError);
}

}  // namespace
}  // namespace qn
