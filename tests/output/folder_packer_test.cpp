/*
 * Checks _tarEngine, which packs a folder's regular files into a flat archive and unpacks them
 * again. Each record is a one-byte name length, a 24-byte name field, a four-byte little-endian
 * modification time, a four-byte little-endian size and the content, 33 bytes before the content.
 * The tests build records by hand with Record to compare output byte for byte and to make damaged
 * archives. They then check that failures, stops and hostile input leave both the archive and the
 * target folder as they were. A file size limit is used to make writes fail partway through a pack
 * or an unpack.
 */
#include "output/folder_packer.h"

#include "platform/file_error.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qn {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

std::string Int32Bytes(std::int32_t value)
{
    // Little-endian: 1000 (0x3E8) gives the bytes E8 03 00 00, and -1 gives four FF bytes. The
    // cast to unsigned makes shifting a negative value well defined.
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
            static_cast<char>((bits >> 16) & 0xFF), static_cast<char>((bits >> 24) & 0xFF)};
}

// One archive record built by hand; a name length or size may disagree with the rest to
// make a damaged record.
std::string Record(const std::string& name, std::int32_t time, const std::string& content,
                   std::optional<int> nameLength = {}, std::optional<std::int32_t> size = {})
{
    std::string field = name;
    // The name field is always 24 bytes: shorter names are padded with NUL bytes and longer ones
    // are cut, while the length byte can still claim more.
    field.resize(24, '\0');
    // The length byte and the size can be overridden separately from the name and content actually
    // written; this is how the damaged records are made. For example, Record("x", 5, "evil", 255)
    // claims a 255-byte name.
    return std::string(1, static_cast<char>(nameLength.value_or(static_cast<int>(name.size())))) + field +
           Int32Bytes(time) + Int32Bytes(size.value_or(static_cast<std::int32_t>(content.size()))) + content;
}

void SetTime(const std::string& path, std::time_t seconds)
{
    // Access and modification times are both set, so the unpack tests can compare either one;
    // AT_SYMLINK_NOFOLLOW would change a link itself rather than its target.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

struct stat StatOf(const std::string& path)
{
    struct stat info {};
    // lstat reports a link as a link rather than following it. EXPECT is used, not ASSERT, because
    // ASSERT can only be used in a function that returns void.
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// The entries of a folder, sorted.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Pattern(std::size_t size)
{
    std::string content(size, '\0');
    // A byte sequence that does not repeat over short spans, e.g. byte 7 is (917 + 1) & 0xFF =
    // 150, so content shifted or copied from the wrong offset would not compare equal.
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
    return content;
}

class FolderPackerTest : public ::testing::Test {
protected:
    // temp is declared first so that it is constructed before the paths below, which are built
    // from it.
    TempFolder temp;
    // The folder paths end in "/" so that file names can be appended directly; the packer is given
    // the same form.
    std::string source = temp / "source/";
    std::string target = temp / "target/";
    std::string archive = temp / "work.bck";
    _tarEngine packer;

    void SetUp() override
    {
        fs::create_directory(source);
        fs::create_directory(target);
    }
};

TEST_F(FolderPackerTest, PacksRecordsByteForByte)
{
    WriteFile(source + "notes.txt", "Hi!");
    SetTime(source + "notes.txt", 1700000000);
    packer.PackFolder(source, archive);
    EXPECT_EQ(ReadFile(archive), Record("notes.txt", 1700000000, "Hi!"));

    fs::remove(source + "notes.txt");
    WriteFile(source + "empty", "");
    SetTime(source + "empty", 86400);
    packer.PackFolder(source, archive);
    const std::string bytes = ReadFile(archive);
    // A record for an empty file is just the 33-byte header.
    EXPECT_EQ(bytes.size(), 33u);
    EXPECT_EQ(bytes, Record("empty", 86400, ""));

    fs::remove(source + "empty");
    packer.PackFolder(source, archive);
    EXPECT_TRUE(fs::exists(archive));
    // An empty folder gives an archive that exists and has zero bytes.
    EXPECT_EQ(fs::file_size(archive), 0u);

    // A folder that does not exist also gives an empty archive, and no temporary file is left
    // beside it.
    packer.PackFolder(temp / "no such folder/", archive);
    EXPECT_EQ(fs::file_size(archive), 0u);
    EXPECT_EQ(Entries(temp.path()), (std::vector<std::string> {"source", "target", "work.bck"}));
}

TEST_F(FolderPackerTest, UnpacksRecordsByteForByte)
{
    WriteFile(target + "b.txt", "old text, longer than the new one");
    WriteFile(archive, Record("a.txt", 1600000000, "first") + Record("b.txt", 1000, "second") +
                           Record("empty", 0, "") + Record("a.txt", 1600000001, "again"));

    packer.UnpackArchive(archive, target);

    // Checked before any ReadFile, since reading the file would change its access time.
    EXPECT_EQ(StatOf(target + "b.txt").st_atime, 1000);  // before reading it moves the access time
    // The three distinct names give three files; the repeated a.txt does not add a fourth.
    EXPECT_EQ(Entries(target), (std::vector<std::string> {"a.txt", "b.txt", "empty"}));
    EXPECT_EQ(ReadFile(target + "a.txt"), "again");  // a later record of the same name wins
    EXPECT_EQ(ReadFile(target + "b.txt"), "second");
    EXPECT_EQ(ReadFile(target + "empty"), "");
    EXPECT_EQ(StatOf(target + "a.txt").st_mtime, 1600000001);
    EXPECT_EQ(StatOf(target + "b.txt").st_mtime, 1000);
    EXPECT_EQ(StatOf(target + "empty").st_mtime, 0);
}

TEST_F(FolderPackerTest, RoundTripKeepsContentAndTimesOfEveryFile)
{
    struct File {
        std::string name;
        std::size_t size;
        std::time_t time;
    };
    const std::vector<File> files {
        {"block.txt", 2048, 1234567890},     {"one-more.txt", 2049, 1},
        {"big.odt", (3u << 20) + 5, 2000000000}, {".hidden", 10, 1500000000},
        {"ž Môj.rtf", 0, 1700000000},
    };
    for (const File& file : files) {
        WriteFile(source + file.name, Pattern(file.size));
        SetTime(source + file.name, file.time);
    }

    packer.PackFolder(source, archive);
    std::uintmax_t expectedSize = 0;
    // Each file adds its 33-byte header plus its content, so the archive holds no padding and no
    // entries other than these five files.
    for (const File& file : files) expectedSize += 33 + file.size;
    EXPECT_EQ(fs::file_size(archive), expectedSize);
    packer.UnpackArchive(archive, target);

    EXPECT_EQ(Entries(target), Entries(source));
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(ReadFile(target + file.name), Pattern(file.size));
        EXPECT_EQ(StatOf(target + file.name).st_mtime, file.time);
    }
}

// Where the kernel cannot copy file to file (here: between two file systems), content
// goes through a buffer, with the same bytes.
TEST_F(FolderPackerTest, RoundTripAcrossFileSystems)
{
    std::unique_ptr<TempFolder> memory;
    {
        // The environment change is limited to this block, so only this TempFolder is created in
        // /dev/shm.
        test::ScopedEnv tmpdir("TMPDIR", "/dev/shm");
        memory = std::make_unique<TempFolder>();
    }
    // Without a second file system, this test would repeat the plain round trip.
    if (StatOf(memory->path()).st_dev == StatOf(temp.path()).st_dev) GTEST_SKIP() << "no second file system";
    const std::string content = Pattern((3u << 20) + 5);
    WriteFile(*memory / "big.odt", content);
    WriteFile(*memory / "small.txt", "small");

    packer.PackFolder(memory->path() + "/", archive);
    // Two headers of 33 bytes plus 3 MiB + 5 bytes of content plus the 5 bytes of "small".
    EXPECT_EQ(fs::file_size(archive), 2 * 33 + content.size() + 5);
    fs::remove(*memory / "big.odt");
    fs::remove(*memory / "small.txt");
    packer.UnpackArchive(archive, memory->path() + "/");

    EXPECT_EQ(ReadFile(*memory / "big.odt"), content);
    EXPECT_EQ(ReadFile(*memory / "small.txt"), "small");
}

TEST_F(FolderPackerTest, LongNamesAreCutToAtMost24BytesOnACharacterBoundary)
{
    struct Case {
        std::string name;
        std::string stored;
    } const cases[] {
        {"chapter-notes-for-the-editor.txt", "chapter-notes-for-the-ed"},
        {"exactly-twenty-four-byte", "exactly-twenty-four-byte"},
        {std::string(23, 'a') + "\xC5\xBE" "b", std::string(23, 'a')},          // ž would straddle byte 24
        {std::string(22, 'a') + "\xC5\xBE" "bc", std::string(22, 'a') + "\xC5\xBE"},  // ž fits whole
        {std::string(22, 'a') + "\xF0\x9F\x93\x96" "b", std::string(22, 'a')},  // a 4-byte character
        {std::string(20, 'a') + std::string(6, '\x80'), std::string(20, 'a') + std::string(4, '\x80')},  // not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(source);
        fs::remove_all(target);
        fs::create_directory(source);
        fs::create_directory(target);
        WriteFile(source + c.name, "text");

        packer.PackFolder(source, archive);
        const std::string bytes = ReadFile(archive);
        // 33 header bytes plus the 4 bytes of "text".
        ASSERT_EQ(bytes.size(), 37u);
        // The length byte records the stored, shortened length, not the original one.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), c.stored.size());
        EXPECT_EQ(bytes.substr(1, c.stored.size()), c.stored);

        packer.UnpackArchive(archive, target);
        // Unpacking creates the file under the shortened name.
        EXPECT_EQ(Entries(target), std::vector<std::string> {c.stored});
    }
}

TEST_F(FolderPackerTest, PackingLeavesOutFoldersLinksAndSpecialFiles)
{
    WriteFile(source + "plain.txt", "plain");
    fs::create_directory(source + "sub");
    WriteFile(source + "sub/inner.txt", "inner");
    WriteFile(temp / "outside.txt", "outside");
    fs::create_symlink(temp / "outside.txt", source + "link.txt");
    ASSERT_EQ(::mkfifo((source + "pipe").c_str(), 0644), 0);

    packer.PackFolder(source, archive);

    // Only plain.txt is packed: 33 + 5 bytes. The sub-folder, the link and the pipe are skipped
    // silently.
    EXPECT_EQ(ReadFile(archive).size(), 33u + 5u);
    packer.UnpackArchive(archive, target);
    EXPECT_EQ(Entries(target), std::vector<std::string> {"plain.txt"});

    // One that must be packed is refused instead, the archive as it was.
    const std::string packed = ReadFile(archive);
    for (const char* name : {"link.txt", "sub", "pipe"}) {
        SCOPED_TRACE(name);
        const auto required = [&](const std::string& entry) { return entry == name; };
        // The fourth argument marks an entry as required. A required entry that is a link, a
        // folder or a pipe makes the pack throw instead of skipping it, and the old archive stays
        // unchanged.
        EXPECT_THROW(packer.PackFolder(source, archive, {}, required), FileError);
        EXPECT_EQ(ReadFile(archive), packed);
    }
}

TEST_F(FolderPackerTest, HostileArchivesAreRefusedBeforeAnythingIsWritten)
{
    // Larger than the file size limit below: writing it would fail with another message.
    const std::string good = Record("good.txt", 5, Pattern(200000));
    struct Case {
        const char* what;
        std::string bytes;
    } const cases[] {
        {"parent path", Record("../x", 5, "evil")},
        {"sub path", Record("a/b", 5, "evil")},
        {"dot", Record(".", 5, "evil")},
        {"dot dot", Record("..", 5, "evil")},
        {"empty name", Record("", 5, "evil")},
        {"NUL in name", Record(std::string("ev\0il", 5), 5, "evil")},
        {"name length 25", Record("abcdefghijklmnopqrstuvwxy", 5, "evil", 25)},
        {"name length 255", Record("x", 5, "evil", 255)},
        {"negative size", Record("evil.txt", 5, "evil", {}, -4)},
        {"size past the end", Record("evil.txt", 5, "", {}, 0x7FFFFFFF)},
        {"short content", Record("evil.txt", 5, "evil", {}, 5)},
        {"short by whole blocks", Record("evil.txt", 5, Pattern(2048 + 10), {}, 3 * 2048 + 10)},
        {"header cut in the sizes", Record("evil.txt", 5, "").substr(0, 30)},
    };
    for (const Case& c : cases) {
        // With a valid record in front, refusal must still come before that record is written;
        // since the record is larger than the 100000-byte limit, writing it would fail with a
        // message that lacks "damaged".
        for (const bool afterGoodRecord : {false, true})
            for (const bool intoStage : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + (afterGoodRecord ? " after a good record" : "") +
                             (intoStage ? ", into a stage" : ""));
                WriteFile(archive, (afterGoodRecord ? good : "") + c.bytes);
                WriteFile(target + "kept.txt", "kept");

                try {
                    // The limit lives inside the try block, so it is lifted before the catch block
                    // runs.
                    test::ScopedFileSizeLimit limit(100000);
                    if (intoStage)
                        packer.UnpackIntoStage(archive, target, _tarEngine::Sync::kBeforeReturning);
                    else
                        packer.UnpackArchive(archive, target);
                    ADD_FAILURE() << "accepted";
                } catch (const FileError& error) {
                    EXPECT_NE(std::string(error.what()).find("damaged"), std::string::npos) << error.what();
                }

                EXPECT_EQ(Entries(target), std::vector<std::string> {"kept.txt"});
                EXPECT_EQ(ReadFile(target + "kept.txt"), "kept");
                // No stage or temporary file may be left beside the target either.
                EXPECT_EQ(Entries(temp.path()), (std::vector<std::string> {"source", "target", "work.bck"}));
            }
    }
}

TEST_F(FolderPackerTest, FewerBytesThanANameFieldEndTheArchiveQuietly)
{
    // 24 bytes after a record are fewer than a length byte plus a 24-byte name field, so they end
    // the archive without an error.
    WriteFile(archive, Record("a.txt", 7, "A") + std::string(24, 'z'));
    packer.UnpackArchive(archive, target);
    EXPECT_EQ(Entries(target), std::vector<std::string> {"a.txt"});

    WriteFile(archive, "");
    // An empty archive unpacks nothing and leaves the files already in the folder.
    packer.UnpackArchive(archive, target);
    EXPECT_EQ(Entries(target), std::vector<std::string> {"a.txt"});
}

TEST_F(FolderPackerTest, UnpackingReplacesASymbolicLinkInsteadOfWritingThroughIt)
{
    WriteFile(temp / "victim.txt", "precious");
    fs::create_symlink(temp / "victim.txt", target + "notes.txt");
    fs::create_symlink(temp / "not there", target + "dangling.txt");
    WriteFile(archive, Record("notes.txt", 9, "from archive") + Record("dangling.txt", 9, "also"));

    packer.UnpackArchive(archive, target);

    EXPECT_EQ(ReadFile(temp / "victim.txt"), "precious");
    // Writing through the dangling link would have created its target; its absence shows the link
    // was replaced.
    EXPECT_FALSE(fs::exists(temp / "not there"));
    // The link is replaced by a regular file.
    EXPECT_TRUE(S_ISREG(StatOf(target + "notes.txt").st_mode));
    EXPECT_EQ(ReadFile(target + "notes.txt"), "from archive");
    EXPECT_EQ(ReadFile(target + "dangling.txt"), "also");
}

TEST_F(FolderPackerTest, AFailedUnpackLeavesNoPartialFile)
{
    WriteFile(target + "b.txt", "old b");
    WriteFile(archive, Record("a.txt", 1, Pattern(4000)) + Record("b.txt", 1, Pattern(300000)));
    {
        test::ScopedFileSizeLimit limit(100000);
        // a.txt (4000 bytes) fits under the limit, but b.txt (300000 bytes) does not.
        EXPECT_THROW(packer.UnpackArchive(archive, target), FileError);
    }
    // a.txt, already written, is removed again, and the old b.txt is kept.
    EXPECT_EQ(Entries(target), std::vector<std::string> {"b.txt"});
    EXPECT_EQ(ReadFile(target + "b.txt"), "old b");

    // Many files, written by several threads at once, one failing among them: each file
    // written or being written when it fails is taken back, by either way of unpacking.
    std::string many;
    for (int i = 0; i < 200; ++i)
        many += i == 100 ? Record("large", 1, Pattern(300000)) : Record("f" + std::to_string(i), 1, Pattern(20000));
    WriteFile(archive, many);
    for (const bool stage : {false, true}) {
        SCOPED_TRACE(stage ? "into a stage" : "over the folder");
        {
            test::ScopedFileSizeLimit limit(100000);
            if (stage) EXPECT_THROW(packer.UnpackIntoStage(archive, target, _tarEngine::Sync::kLeftToTheCaller), FileError);
            else EXPECT_THROW(packer.UnpackArchive(archive, target), FileError);
        }
        EXPECT_EQ(Entries(target), std::vector<std::string> {"b.txt"});
    }
}

// A stage is written without temporary names: each file once, under its own name, the
// last record of a name winning; a name that is taken, a link of that name or a write that
// fails stops the unpack and takes back every file it wrote.
TEST_F(FolderPackerTest, UnpackingIntoAStageWritesEachFileOnceOrTakesAllBack)
{
    WriteFile(archive, Record("a.txt", 1600000000, "first") + Record("b.txt", 1000, Pattern(4000)) +
                           Record("empty", -1, "") + Record("a.txt", 1600000001, "again"));
    const std::time_t before = std::time(nullptr);
    packer.UnpackIntoStage(archive, target, _tarEngine::Sync::kLeftToTheCaller);
    EXPECT_EQ(Entries(target), (std::vector<std::string> {"a.txt", "b.txt", "empty"}));
    EXPECT_EQ(ReadFile(target + "a.txt"), "again");
    EXPECT_EQ(StatOf(target + "a.txt").st_mtime, 1600000001);
    // In a stage, the access time is also set from the record.
    EXPECT_EQ(StatOf(target + "b.txt").st_atime, 1000);
    EXPECT_EQ(ReadFile(target + "b.txt"), Pattern(4000));
    EXPECT_GE(StatOf(target + "empty").st_mtime, before);

    WriteFile(temp / "victim.txt", "precious");
    const std::string large = Record("c.txt", 1, Pattern(300000));
    struct Case {
        const char* what;
        std::function<void()> make;  // what is in the stage before
        std::string last;            // the last record
        std::vector<std::string> left;
    } const cases[] {
        {"a file of a record's name", [&] { WriteFile(target + "c.txt", "taken"); }, Record("c.txt", 1, "new"),
         {"c.txt"}},
        {"a link of a record's name", [&] { fs::create_symlink(temp / "victim.txt", target + "c.txt"); },
         Record("c.txt", 1, "new"), {"c.txt"}},
        {"a folder of a record's name", [&] { fs::create_directory(target + "c.txt"); }, Record("c.txt", 1, "new"),
         {"c.txt"}},
        {"a write that fails", [] {}, large, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(target);
        fs::create_directory(target);
        c.make();
        // The conflict or failure is the last record, so a.txt and b.txt have already been written
        // when it is hit; both must be removed.
        WriteFile(archive, Record("a.txt", 1, "a") + Record("b.txt", 1, Pattern(4000)) + c.last);
        {
            test::ScopedFileSizeLimit limit(100000);
            EXPECT_THROW(packer.UnpackIntoStage(archive, target, _tarEngine::Sync::kBeforeReturning), FileError);
        }
        // What was in the stage beforehand stays: the conflicting c.txt remains. For the failed
        // write the stage ends empty.
        EXPECT_EQ(Entries(target), c.left);
        // A link named like a record is refused, not written through.
        EXPECT_EQ(ReadFile(temp / "victim.txt"), "precious");
    }
}

TEST_F(FolderPackerTest, AFailedPackKeepsThePreviousArchive)
{
    WriteFile(archive, "previous archive");
    WriteFile(source + "big.txt", Pattern(300000));
    {
        test::ScopedFileSizeLimit limit(100000);
        // The 300000-byte file cannot be written under a 100000-byte limit.
        EXPECT_THROW(packer.PackFolder(source, archive), FileError);
    }
    EXPECT_EQ(ReadFile(archive), "previous archive");
    // The partly written temporary archive does not remain beside the archive.
    EXPECT_EQ(Entries(temp.path()), (std::vector<std::string> {"source", "target", "work.bck"}));
}

TEST_F(FolderPackerTest, APackStoppedBeforeAFileKeepsThePreviousArchive)
{
    WriteFile(archive, "previous archive");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteFile(source + name, name);
    struct Stop {};
    int told = 0;
    EXPECT_THROW(packer.PackFolder(source, archive, [&] {
        // The callback throws on its third call, so the pack stops after the first files, and the
        // previous archive must still be there.
        if (++told == 3) throw Stop();
    }),
                 Stop);
    EXPECT_EQ(ReadFile(archive), "previous archive");
    EXPECT_EQ(Entries(temp.path()), (std::vector<std::string> {"source", "target", "work.bck"}));
}

TEST_F(FolderPackerTest, OneRecordIsReadWithoutUnpacking)
{
    WriteFile(archive, Record("first", 0, "one") + Record("info", 0, "the second") + Record("info", 0, "again"));
    const struct {
        const char* name;
        std::size_t maxSize;
        std::optional<std::string> content;
    } cases[] = {
        {"info", 100, "the second"},  // the first of that name
        {"info", 10, "the second"},
        {"info", 9, std::nullopt},  // larger than wanted
        {"missing", 100, std::nullopt},
    };
    // ReadRecord returns the first record of that name, the opposite of unpacking, where the last
    // one wins.
    for (const auto& c : cases) EXPECT_EQ(packer.ReadRecord(archive, c.name, c.maxSize), c.content) << c.name;
    EXPECT_TRUE(Entries(target).empty());

    // The first record claims 1000 bytes but holds 3, so the search reaches past the end before it
    // can find info.
    WriteFile(archive, Record("first", 0, "one", {}, 1000) + Record("info", 0, "x"));
    EXPECT_THROW(packer.ReadRecord(archive, "info", 100), FileError);  // damaged before it
}

TEST_F(FolderPackerTest, AFileOfTwoGibibytesIsRefusedByName)
{
    WriteFile(archive, "previous archive");
    WriteFile(source + "small.txt", "small");
    {
        const int fd = ::open((source + "huge.bin").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // 2^31 bytes is one more than the largest value the signed four-byte size field can hold,
        // 2147483647.
        ASSERT_EQ(::ftruncate(fd, off_t {1} << 31), 0);  // sparse: costs no disk
        ::close(fd);
    }

    try {
        packer.PackFolder(source, archive);
        FAIL() << "a 2 GiB file was packed";
    } catch (const FileError& error) {
        // The error names the file that is too large, so the user can find it.
        EXPECT_NE(std::string(error.what()).find(source + "huge.bin"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(archive), "previous archive");
}

TEST_F(FolderPackerTest, MissingOrWrongPathsAreFileErrors)
{
    EXPECT_THROW(packer.UnpackArchive(temp / "missing.bck", target), FileError);
    WriteFile(archive, Record("a.txt", 1, "a"));
    EXPECT_THROW(packer.UnpackArchive(archive, temp / "missing/"), FileError);
    // A folder given as the archive, and a file given as the folder, are refused with FileError,
    // not unpacked or packed.
    EXPECT_THROW(packer.UnpackArchive(temp.path(), target), FileError);       // a folder as archive
    EXPECT_THROW(packer.PackFolder(archive + "/", temp / "x.bck"), FileError);  // a file as folder
    EXPECT_THROW(packer.PackFolder(source, temp / "missing/x.bck"), FileError);
    EXPECT_TRUE(Entries(target).empty());
}

TEST_F(FolderPackerTest, AnUnknownTimeLeavesTheUnpackedFileWithTheCurrentTime)
{
    WriteFile(archive, Record("a.txt", -1, "a"));
    const std::time_t before = std::time(nullptr);
    packer.UnpackArchive(archive, target);
    EXPECT_GE(StatOf(target + "a.txt").st_mtime, before);
}

TEST_F(FolderPackerTest, AnArchiveThatIsNotARegularFileIsRefusedAtOnce)
{
    const std::string pipe = temp / "pipe.bck";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/null", temp / "device.bck");
    // A pipe, a link to a character device and a folder: none of them is a regular file.
    for (const std::string& input : {pipe, temp / "device.bck", temp / "source"}) {
        SCOPED_TRACE(input);
        // The unpack runs on its own thread, so a blocking open on the pipe cannot hang the test
        // thread.
        auto unpack = std::async(std::launch::async, [&] { packer.UnpackArchive(input, target); });
        // An unpack that waited for a writer would never end: the limit only guards that hang.
        const bool finished = unpack.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        EXPECT_TRUE(finished) << "the unpack waits for a writer of the pipe";
        if (!finished) {
            // Lets an unpack that waits in open() go on, so that the test itself ends.
            const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
        }
        try {
            unpack.get();
            ADD_FAILURE() << "accepted";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos) << error.what();
        }
        EXPECT_TRUE(Entries(target).empty());
    }
    // Refusing the pipe must not remove it or put anything in its place.
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(FolderPackerTest, ANameThatIsAFolderOrSpecialFileInTheTargetChangesNothing)
{
    WriteFile(archive, Record("a.txt", 1, "new a") + Record("b.txt", 1, "new b"));
    const std::function<void(const std::string&)> makers[] = {
        [](const std::string& path) {
            fs::create_directory(path);
            WriteFile(path + "/inside.txt", "inside");
        },
        [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
    };
    for (const auto& make : makers) {
        fs::remove_all(target);
        fs::create_directory(target);
        WriteFile(target + "a.txt", "old a");
        make(target + "b.txt");
        const auto before = Entries(target);

        // b.txt is a folder or a pipe where a file should go. The whole unpack is refused, and
        // a.txt, which comes first in the archive, is not replaced.
        EXPECT_THROW(packer.UnpackArchive(archive, target), FileError);

        EXPECT_EQ(Entries(target), before);
        EXPECT_EQ(ReadFile(target + "a.txt"), "old a");
        // Only the folder case has content to check; a pipe cannot be read without blocking.
        if (fs::is_directory(target + "b.txt")) {
            EXPECT_EQ(ReadFile(target + "b.txt/inside.txt"), "inside");
        }
    }
}

TEST_F(FolderPackerTest, LeftoversOfKilledRunsAreNeitherPackedNorKept)
{
    // What an unpack killed before its renames leaves: hidden temporaries in the target,
    // and in a folder that was unpacked once and is packed now.
    const std::vector<std::string> leftovers {".qn-0123abcd.part", ".qn-89abcdef.part"};
    for (const auto& name : leftovers) {
        WriteFile(source + name, "half a file");
        WriteFile(target + name, "half a file");
    }
    WriteFile(source + "1.txt", "text");
    WriteFile(target + ".qn-notes.part", "a person's file");

    packer.PackFolder(source, archive);
    // Only 1.txt is packed; its time is the file's own, cast to the four-byte field.
    EXPECT_EQ(ReadFile(archive), Record("1.txt", static_cast<std::int32_t>(StatOf(source + "1.txt").st_mtime), "text"));

    packer.UnpackArchive(archive, target);
    // Unpacking removes the leftover temporaries from the target but keeps .qn-notes.part.
    EXPECT_EQ(Entries(target), (std::vector<std::string> {".qn-notes.part", "1.txt"}));

    // A pack killed before its rename leaves a temporary beside the archive, which the
    // next pack to that archive removes.
    const std::string stale = archive + ".qn-0badcafe.part";
    WriteFile(stale, "half an archive");
    packer.PackFolder(source, archive);
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(FolderPackerTest, TheTemporariesOfARunStillGoingAreLeftAlone)
{
    WriteFile(target + ".qn-0123abcd.part", "being written");
    WriteFile(archive, Record("a.txt", 1, "a"));
    const int folder = ::open(target.c_str(), O_RDONLY | O_DIRECTORY);
    // A shared lock held on the target folder stands for another run still working there; its
    // temporary must not be taken for a leftover.
    ASSERT_EQ(::flock(folder, LOCK_SH), 0);  // as the other run holds the folder
    packer.UnpackArchive(archive, target);
    ::close(folder);
    EXPECT_EQ(Entries(target), (std::vector<std::string> {".qn-0123abcd.part", "a.txt"}));
}

TEST_F(FolderPackerTest, AnArchiveIsWrittenThroughALink)
{
    WriteFile(source + "a.txt", "a");
    fs::create_directory(temp / "backups");
    // The link target is relative, so it resolves to temp/backups/chapter.bck.
    fs::create_symlink("backups/chapter.bck", archive);
    packer.PackFolder(source, archive);
    // The archive is written through the link to its target; the link itself is not replaced.
    EXPECT_TRUE(fs::is_symlink(archive));
    packer.UnpackArchive(temp / "backups/chapter.bck", target);
    EXPECT_EQ(ReadFile(target + "a.txt"), "a");
}

}  // namespace
}  // namespace qn
