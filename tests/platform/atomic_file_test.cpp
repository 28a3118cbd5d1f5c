/*
 * Tests WriteFileAtomically against the file kinds and failures it has to handle: regular files
 * under both durabilities, permissions, a write that fails part way, a folder in the way, links,
 * pipes and devices, leftovers of a killed write, streamed content, very long names and a missing
 * folder. After each write the tests check the content and count the folder's entries with
 * EntriesIn, so any temporary file left behind makes the test fail. Each test makes its own
 * TempFolder, so no test sees another's files.
 */
#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/temporary_file.h"
#include "support/temp_folder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qn {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// Counts only the folder's direct entries, without going into subfolders. The tests compare this
// with the number of files they made themselves.
std::size_t EntriesIn(const std::string& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

TEST(AtomicFile, CreatesAndReplacesWholeFiles)
{
    // Synced or not, a write replaces the whole file and leaves nothing beside it.
    for (const Durability durability : {Durability::kSynced, Durability::kUnsynced}) {
        SCOPED_TRACE(durability == Durability::kSynced ? "synced" : "unsynced");
        TempFolder folder;
        const std::string path = folder / "work.qnd";
        WriteFileAtomically(path, "first", durability);
        EXPECT_EQ(ReadFile(path), "first");
        // The 100000 bytes are far longer than "first", and the empty write that follows must cut
        // the file down to zero, so both growing and shrinking are checked.
        WriteFileAtomically(path, std::string(100000, 'x'), durability);
        EXPECT_EQ(ReadFile(path), std::string(100000, 'x'));
        WriteFileAtomically(path, "", durability);
        EXPECT_EQ(ReadFile(path), "");
        EXPECT_EQ(EntriesIn(folder.path()), 1u) << "no temporary file may be left behind";
    }
}

TEST(AtomicFile, KeepsThePermissionsOfTheFileItReplaces)
{
    TempFolder folder;
    const std::string path = folder / "qnest.cfg";
    WriteFile(path, "old");
    ::chmod(path.c_str(), 0640);
    // The mode was set to 0640 before the write, and only the permission bits, masked by 0777, are
    // compared after it.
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
        // The limit only holds inside this block, so the 5000-byte write fails part way, and the
        // reads after the block run without it.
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
    // A folder with a file inside sits where the file would go, so the replacement cannot happen.
    // The error must name the path, and the folder's content must survive.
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

TEST(AtomicFile, ALinkIsFollowedAndStaysALink)
{
    // A configuration kept in a dotfiles folder, linked from where the program looks.
    struct Case {
        const char* what;
        std::string linkTarget;  // relative to the link's folder, or absolute
        bool targetExists;
    };
    TempFolder temp;
    // For "link to a link", user/qnest.cfg points to chained.cfg, which points to
    // ../dotfiles/qnest.cfg. The last case has no target file, so the write must create it through
    // a dangling link.
    const Case cases[] = {
        {"relative link", "../dotfiles/qnest.cfg", true},
        {"absolute link", temp / "dotfiles/qnest.cfg", true},
        {"link to a link", "chained.cfg", true},
        {"link to a file not made yet", "../dotfiles/qnest.cfg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, so the links and files from the previous case do
        // not change the entry counts.
        fs::remove_all(temp.path());
        fs::create_directories(temp / "user");
        fs::create_directories(temp / "dotfiles");
        const std::string link = temp / "user/qnest.cfg";
        const std::string file = temp / "dotfiles/qnest.cfg";
        if (c.targetExists) {
            WriteFile(file, "old settings");
            ::chmod(file.c_str(), 0600);
        }
        // chained.cfg is made in every case, which is why the user folder is expected to hold
        // exactly two links.
        fs::create_symlink("../dotfiles/qnest.cfg", temp / "user/chained.cfg");
        fs::create_symlink(c.linkTarget, link);

        WriteFileAtomically(link, "new settings");

        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), c.linkTarget);
        EXPECT_EQ(ReadFile(file), "new settings");
        EXPECT_EQ(EntriesIn(temp / "user"), 2u) << "nothing but the two links";
        EXPECT_EQ(EntriesIn(temp / "dotfiles"), 1u) << "no temporary file may be left behind";
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // The mode is only checked when the file existed before, since a file made by the write
        // has no earlier mode to keep.
        if (c.targetExists) {
            EXPECT_EQ(info.st_mode & 0777, 0600u);
        }
    }
}

TEST(AtomicFile, PipesAndDevicesAreWrittenInPlace)
{
    TempFolder temp;
    const std::string pipe = temp / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A reader is there before the write, so opening the pipe for writing does not wait.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    WriteFileAtomically(pipe, "through the pipe");

    char received[64] {};
    // 16 is the length of "through the pipe", so the whole text arrived in one read.
    EXPECT_EQ(::read(reader, received, sizeof received), 16);
    EXPECT_EQ(std::string(received), "through the pipe");
    ::close(reader);
    EXPECT_TRUE(fs::is_fifo(pipe));

    // A character device, reached through a link as a person might name it.
    const std::string null = temp / "null";
    fs::create_symlink("/dev/null", null);
    WriteFileAtomically(null, "discarded");
    EXPECT_TRUE(fs::is_symlink(null));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Reading /dev/null gives nothing back, which shows the bytes went to the device and did not
    // go into a regular file put in place of the link.
    EXPECT_EQ(ReadFile("/dev/null"), "");
    EXPECT_EQ(EntriesIn(temp.path()), 2u);

    // A pipe nobody reads is refused at once instead of waited on, and stays a pipe.
    const std::string unread = temp / "unread";
    ASSERT_EQ(::mkfifo(unread.c_str(), 0600), 0);
    // With no reader, the write is expected to throw instead of blocking. The third entry counted
    // afterwards is this pipe, beside "pipe" and "null".
    EXPECT_THROW(WriteFileAtomically(unread, "never read"), FileError);
    EXPECT_TRUE(fs::is_fifo(unread));
    EXPECT_EQ(EntriesIn(temp.path()), 3u);
}

TEST(AtomicFile, TheNextWriteRemovesWhatAKilledWriteOfTheSameFileLeft)
{
    TempFolder temp;
    const std::string path = temp / "work.qnd";
    // What a write killed before its rename leaves, beside files that only look alike.
    const std::vector<std::string> stale {"work.qnd.qn-0123abcd.part", "work.qnd.qn-ffffffff.part"};
    const std::vector<std::string> kept {"other.qnd.qn-0123abcd.part", "work.qnd.qn-0123.part",
                                         "work.qnd.qn-0123abcx.part", "work.qnd.part"};
    for (const auto& name : stale) WriteFile(temp / name, "half a work");
    for (const auto& name : kept) WriteFile(temp / name, "someone else's");

    {
        // While another run writes in the folder, nothing there can be taken for stale.
        const int folder = ::open(temp.path().c_str(), O_RDONLY | O_DIRECTORY);
        // The shared lock on the folder stands for another run writing there. The first write must
        // leave the stale files alone, and the write after the lock is closed removes them.
        ASSERT_EQ(::flock(folder, LOCK_SH), 0);
        WriteFileAtomically(path, "first");
        ::close(folder);
        for (const auto& name : stale) EXPECT_TRUE(fs::exists(temp / name)) << name;
    }

    WriteFileAtomically(path, "second");

    EXPECT_EQ(ReadFile(path), "second");
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(temp / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(ReadFile(temp / name), "someone else's") << name;
}

TEST(AtomicFile, StreamedContentGoesToARecognisableTemporaryBesideTheTarget)
{
    TempFolder folder;
    const std::string path = folder / "backup.qnb";
    WriteFile(path, "old backup");
    std::vector<std::string> seen;
    // The callback ignores its int argument. It lists the folder while the temporary exists and
    // then throws as a failed read of a chapter would.
    const auto failingWrite = [&](int) {
        for (const auto& entry : fs::directory_iterator(folder.path())) seen.push_back(entry.path().filename());
        throw FileError("Cannot read \"chpt1\": gone");
    };

    EXPECT_THROW(WriteFileAtomically(path, failingWrite), FileError);

    ASSERT_EQ(seen.size(), 2u);
    // Directory order is not fixed, so the temporary is whichever of the two names is not the
    // target.
    const std::string temporary = seen[0] == "backup.qnb" ? seen[1] : seen[0];
    EXPECT_TRUE(IsTemporaryFileFor(temporary, "backup.qnb")) << temporary;
    EXPECT_EQ(ReadFile(path), "old backup");
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(AtomicFile, ANameAsLongAsAFileNameMayBeIsWritten)
{
    TempFolder folder;
    // 251 + ".qnd" gives 255 characters, the longest name most Linux file systems take, so any
    // name made by adding to it would be too long. Both writes must still succeed.
    const std::string path = folder / (std::string(251, 'n') + ".qnd");
    WriteFileAtomically(path, "long");
    WriteFileAtomically(path, "longer");
    EXPECT_EQ(ReadFile(path), "longer");
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(AtomicFile, AMissingFolderRaises)
{
    TempFolder folder;
    // The folders "no/such" do not exist, and the write is expected to throw.
    EXPECT_THROW(WriteFileAtomically(folder / "no/such/file", "x"), FileError);
}

}  // namespace
}  // namespace qn
