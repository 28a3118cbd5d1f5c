/*
 * Tests the work file format against bytes built by hand with Bytes, field by field. Saving must
 * produce exactly those bytes, and loading must read them back. Version 1 and 2 files must load
 * with their conversions. Cut, damaged and unknown-version files must fail with the path in a
 * FileError, or with a return of 0. In every such case the fixture's open work must stay as it
 * was, and no stray folder may appear. A failed save must keep the earlier file. Dump flattens a
 * whole work into one string, so two works compare in a single assertion.
 */
#include "model/work_file.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

namespace qn {
namespace {

using test::ReadFile;
using test::ScopedFileSizeLimit;
using test::TempFolder;
using test::WriteFile;

// Builds the bytes of a work file field by field, in the order and sizes of the format's
// layout tables, so that the expected bytes do not come from the code under test.
class Bytes {
public:
    // The bytes built so far; every helper appends to it and returns *this so that fields chain in
    // file order.
    std::string data;

    Bytes& Hex(std::string_view hex)
    {
        // Takes two hex digits every three characters, so pairs must be split by exactly one
        // separator: "04 51" yields bytes at i=0 and i=3. The i+1 bound skips a lone trailing
        // digit.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 3) data += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        return *this;
    }
    Bytes& U8(unsigned value)
    {
        data += static_cast<char>(value);
        return *this;
    }
    // Little-endian: 0x0104 is written as 04 then 01.
    Bytes& U16(unsigned value) { return U8(value & 0xFF).U8(value >> 8); }
    Bytes& I32(std::int32_t value)
    {
        // The cast keeps two's-complement bits, so -5 becomes FB FF FF FF, low byte first.
        const auto bits = static_cast<std::uint32_t>(value);
        return U8(bits & 0xFF).U8(bits >> 8 & 0xFF).U8(bits >> 16 & 0xFF).U8(bits >> 24);
    }
    Bytes& Raw(std::string_view bytes)
    {
        data += bytes;
        return *this;
    }
    // string[N]: length byte, text, zeros to N bytes.
    Bytes& Str(std::size_t n, std::string_view text)
    {
        // The text must fit in n and in one length byte. Str(64, "Snow") gives 65 bytes: 04, the
        // four letters, then 60 zeros.
        U8(static_cast<unsigned>(text.size()));
        data += text;
        data.append(n - text.size(), '\0');
        return *this;
    }
    Bytes& Lines(const std::vector<std::string>& lines)
    {
        U16(static_cast<unsigned>(lines.size()));
        // Each line is a 32-bit length and its raw bytes with no terminator, so a line may exceed
        // 255 bytes.
        for (const std::string& line : lines) I32(static_cast<std::int32_t>(line.size())).Raw(line);
        return *this;
    }
    Bytes& OldLines(const std::vector<std::string>& lines)
    {
        U16(static_cast<unsigned>(lines.size()));
        // The old layout spends a fixed 81 bytes on every line, whatever its length.
        for (const std::string& line : lines) Str(80, line);
        return *this;
    }
    // The nine header fields from the work name to the document format.
    Bytes& HeaderFields(std::string_view workName, std::string_view author, unsigned genre, std::string_view shortDescription,
                        unsigned subgenre, unsigned form, bool management, std::string_view dataFolder, unsigned format)
    {
        // Field widths 96, 64, 64 and 64 plus their length bytes, and five single bytes, add up to
        // 297 bytes.
        return Str(96, workName).Str(64, author).U8(genre).Str(64, shortDescription).U8(subgenre).U8(form)
            .U8(management).Str(64, dataFolder).U8(format);
    }
};

// Three hundred bytes is more than a one-byte length can count, so this line checks the 32-bit
// line length.
const std::string kLongLine(300, 'w');
// Holds multi-byte UTF-8 sequences, to show lines are stored byte for byte.
const std::string kUtf8Line = "Fr\xC3\xBChling \xE2\x80\x94 ein Gedicht";

// A small work with every kind of record: chapters with IDs 1, 3, 4 and lastId 4.
void FillSmallWork(_engine& work)
{
    work.NewWork();
    work.workName = "Winter Tale";
    work.author = "Jane Roe";
    work.genre = 6;
    work.shortDescription = "A mystery";
    work.subgenre = 2;
    work.workForm = 4;
    work.editingManagement = false;
    work.dataFolder = "qn_winter";
    work.documentFormat = 3;
    work.description = {"First", "", kLongLine, kUtf8Line};

    for (const char* name : {"Snow", "Gone", "Thaw"}) {
        auto chapter = std::make_unique<ChapterRecord>();
        chapter->name = name;
        chapter->shortDescription = "s";
        chapter->sceneCount = 1;
        chapter->snapshotCount = 2;
        chapter->description = {"c"};
        ASSERT_EQ(work.chapters.Add(std::move(chapter), true), AddResult::kAdded);
    }
    // After this deletion lastId stays 3, so "Spring" gets ID 4 and the file must keep a gap in
    // the IDs.
    work.chapters.Delete(2);
    auto chapter = std::make_unique<ChapterRecord>();
    chapter->name = "Spring";
    chapter->snapshotCount = 1;
    ASSERT_EQ(work.chapters.Add(std::move(chapter), true), AddResult::kAdded);

    auto scene = std::make_unique<SceneRecord>();
    scene->name = "Ice";
    // The five flags are written as five bytes, 01 00 01 00 01.
    scene->focus = {true, false, true, false, true};
    scene->importance = 1;
    scene->location = 1;
    scene->order = 1;
    // Refers to "Thaw", which keeps ID 3 after the deletion.
    scene->chapterId = 3;
    scene->povCharacter = 1;
    // Two empty lines check that empty lines are counted and kept, not dropped.
    scene->description = {"", ""};
    ASSERT_EQ(work.scenes.Add(std::move(scene)), AddResult::kAdded);

    auto character = std::make_unique<CharacterRecord>();
    character->name = "Ann";
    character->nickname = "Annie";
    character->female = true;
    character->characterType = 2;
    character->picture = "default7.bmp";
    character->profession = "Baker";
    character->shortDescription = "Kind";
    character->description = {kLongLine};
    ASSERT_EQ(work.characters.Add(std::move(character)), AddResult::kAdded);

    auto idea = std::make_unique<IdeaRecord>();
    idea->name = "Twist";
    ASSERT_EQ(work.ideas.Add(std::move(idea)), AddResult::kAdded);

    auto location = std::make_unique<LocationRecord>();
    location->name = "Inn";
    location->picture = "inn.png";
    location->description = {"warm"};
    ASSERT_EQ(work.locations.Add(std::move(location)), AddResult::kAdded);
}

// FillSmallWork's file, from the version 3 layout.
std::string SmallWorkBytes()
{
    Bytes b;
    // Five magic bytes and version byte 3 come first. Then the counts: chapters as U16 3, scenes
    // as U16 1, one byte each for characters, ideas and locations, and finally lastId as U16 4.
    b.Hex("04 51 4E 44 46 03").U16(3).U16(1).U8(1).U8(1).U8(1).U16(4);
    b.HeaderFields("Winter Tale", "Jane Roe", 6, "A mystery", 2, 4, false, "qn_winter", 3);
    b.Lines({"First", "", kLongLine, kUtf8Line});
    // A chapter record holds its U16 ID, name, short description, one-byte scene count, U16
    // snapshot count and description lines. The deleted chapter 2 has none.
    b.U16(1).Str(64, "Snow").Str(64, "s").U8(1).U16(2).Lines({"c"});
    b.U16(3).Str(64, "Thaw").Str(64, "s").U8(1).U16(2).Lines({"c"});
    b.U16(4).Str(64, "Spring").Str(64, "").U8(0).U16(1).Lines({});
    // A scene holds its name, five focus bytes, then U16 importance, location, order, chapter ID
    // and point-of-view character.
    b.Str(64, "Ice").Hex("01 00 01 00 01").U16(1).U16(1).U16(1).U16(3).U16(1).Lines({"", ""});
    // A character's sex byte 1 and type 2 come before its picture in a 32-byte field.
    b.Str(64, "Ann").Str(64, "Annie").U8(1).U8(2).Str(32, "default7.bmp").Str(64, "Baker").Str(64, "Kind").Lines({kLongLine});
    b.Str(64, "Twist").Lines({});
    b.Str(64, "Inn").Str(32, "inn.png").Lines({"warm"});
    return b.data;
}

// Everything a work file stores, as text, to compare two works in one assertion.
std::string Dump(const _engine& w)
{
    // lastId is part of the text, so a load that loses ID continuity fails the compare.
    std::string d = w.workName.str() + "|" + w.author.str() + "|" + std::to_string(w.genre) + "|" + w.shortDescription.str() +
                    "|" + std::to_string(w.subgenre) + "|" + std::to_string(w.workForm) + "|" +
                    std::to_string(w.editingManagement) + "|" + w.dataFolder.str() + "|" + std::to_string(w.documentFormat) +
                    "|lastId " + std::to_string(w.chapters.LastId());
    // Brackets and a "/" after each line keep empty lines visible: two empty lines print as "
    // [//]".
    const auto lines = [&](const Description& description) {
        d += " [";
        for (const std::string& line : description) d += line + "/";
        d += "]";
    };
    lines(w.description);
    for (const ChapterRecord* c = w.chapters.first(); c; c = c->next.get()) {
        d += "\nchapter " + std::to_string(c->id) + " " + c->name.str() + " " + c->shortDescription.str() + " " +
             std::to_string(c->sceneCount) + " " + std::to_string(c->snapshotCount);
        lines(c->description);
    }
    for (const SceneRecord* s = w.scenes.first(); s; s = s->next.get()) {
        d += "\nscene " + s->name.str();
        for (bool f : s->focus) d += f ? " 1" : " 0";
        d += " " + std::to_string(s->importance) + " " + std::to_string(s->location) + " " + std::to_string(s->order) + " " +
             std::to_string(s->chapterId) + " " + std::to_string(s->povCharacter);
        lines(s->description);
    }
    for (const CharacterRecord* c = w.characters.first(); c; c = c->next.get()) {
        d += "\ncharacter " + c->name.str() + " " + c->nickname.str() + " " + std::to_string(c->female) + " " +
             std::to_string(c->characterType) + " " + c->picture.str() + " " + c->profession.str() + " " +
             c->shortDescription.str();
        lines(c->description);
    }
    for (const IdeaRecord* i = w.ideas.first(); i; i = i->next.get()) {
        d += "\nidea " + i->name.str();
        lines(i->description);
    }
    for (const LocationRecord* l = w.locations.first(); l; l = l->next.get()) {
        d += "\nlocation " + l->name.str() + " " + l->picture.str();
        lines(l->description);
    }
    return d;
}

// The order readdir gives is not fixed, so callers compare only against one-entry lists. A folder
// that cannot be opened gives an empty list.
std::vector<std::string> FolderEntries(const std::string& path)
{
    std::vector<std::string> entries;
    if (DIR* dir = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") entries.push_back(entry->d_name);
        ::closedir(dir);
    }
    return entries;
}

class WorkFileTest : public testing::Test {
protected:
    WorkFileTest()
    {
        // Puts any data folder a load creates inside the temporary folder, where FolderEntries
        // sees it.
        settings.worksPath = temp.path();
        // The open work that a failed load must leave alone.
        open.NewWork();
        open.workName = "Open work";
        // The extra chapter makes this work differ from a freshly reset one, so a failed load that
        // cleared it would show in Dump.
        EXPECT_EQ(open.chapters.Add(std::make_unique<ChapterRecord>(), true), AddResult::kAdded);
    }

    TempFolder temp;
    _qnSettings settings;
    _engine open;
};

TEST_F(WorkFileTest, NewEmptyWorkIs314Bytes)
{
    _engine work;
    work.NewWork();
    SaveWork(work, temp / "new.qnd");
    Bytes expected;
    expected.Hex("04 51 4E 44 46 03").Hex("00 00 00 00 00 00 00 00 00");
    expected.HeaderFields("newWork", "", 0, "", 0, 0, true, "data_newwork", 1).Lines({});
    const std::string bytes = ReadFile(temp / "new.qnd");
    // 6 bytes of magic and version, 9 zero count bytes, 297 header bytes and 2 bytes for the empty
    // description make 314.
    EXPECT_EQ(bytes.size(), 314u);
    EXPECT_EQ(bytes, expected.data);
}

TEST_F(WorkFileTest, SmallWorkSavesToTheLayoutAndLoadsBack)
{
    _engine work;
    FillSmallWork(work);
    const std::string path = temp / "small.qnd";
    work.SaveWork(path);
    ASSERT_EQ(ReadFile(path), SmallWorkBytes());
    // The window compares these bytes with the saved file to tell unsaved edits.
    EXPECT_EQ(EncodeWorkFile(work), SmallWorkBytes());

    open.ResetWork();
    // LoadWork returns the version it read.
    EXPECT_EQ(open.LoadWork(path, settings), 3);
    EXPECT_EQ(Dump(open), Dump(work));
    EXPECT_EQ(open.description[2].size(), 300u);

    // The next chapter continues after the stored lastId.
    ASSERT_EQ(open.chapters.Add(std::make_unique<ChapterRecord>(), true), AddResult::kAdded);
    // ID 5 follows the loaded lastId 4, not the count of three chapters.
    EXPECT_EQ(open.chapters.last()->id, 5);
    EXPECT_TRUE(FolderEntries(temp.path()) == std::vector<std::string>{"small.qnd"});  // version 3 creates no folder
}

TEST_F(WorkFileTest, TheMagicIsNotCheckedOnlyTheVersion)
{
    std::string bytes = SmallWorkBytes();
    // Only the five magic bytes change; byte 5 still holds version 3.
    bytes.replace(0, 5, "abcde");
    WriteFile(temp / "w.qnd", bytes);
    EXPECT_EQ(LoadWork(open, temp / "w.qnd", settings), 3);
    EXPECT_EQ(open.workName, "Winter Tale");
}

TEST_F(WorkFileTest, UnknownVersionsLeaveTheWorkWithoutAMessage)
{
    for (unsigned version : {0u, 4u, 255u}) {
        SCOPED_TRACE(version);
        std::string bytes = SmallWorkBytes();
        bytes[5] = static_cast<char>(version);
        WriteFile(temp / "w.qnd", bytes);
        testing::internal::CaptureStdout();
        // An unknown version returns 0 and prints nothing, unlike damaged files, which throw.
        EXPECT_EQ(LoadWork(open, temp / "w.qnd", settings), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(open.workName, "Open work");
        EXPECT_EQ(open.chapters.count(), 1);
    }
}

TEST_F(WorkFileTest, ALastIdBelowAStoredIdIsRaised)
{
    std::string bytes = SmallWorkBytes();
    // Byte 13 is the low byte of lastId: 6 + 2 + 2 + 1 + 1 + 1 = 13. Its high byte is already 0.
    bytes[13] = 2;  // lastId 2 while chapters 3 and 4 exist
    WriteFile(temp / "w.qnd", bytes);
    ASSERT_EQ(LoadWork(open, temp / "w.qnd", settings), 3);
    // Raised to the highest stored ID, 4.
    EXPECT_EQ(open.chapters.LastId(), 4);
}

TEST_F(WorkFileTest, AMaximumWorkRoundTrips)
{
    _engine work;
    work.NewWork();
    const std::string name(64, 'n');
    // 255 is the most that the one-byte character, idea and location counts hold. The 64-character
    // names fill their fields.
    for (int i = 0; i < 255; ++i) {
        auto chapter = std::make_unique<ChapterRecord>();
        chapter->name = name;
        ASSERT_EQ(work.chapters.Add(std::move(chapter), true), AddResult::kAdded);
        auto scene = std::make_unique<SceneRecord>();
        scene->name = name;
        scene->chapterId = 1;
        scene->order = static_cast<std::uint16_t>(i + 1);
        ASSERT_EQ(work.scenes.Add(std::move(scene)), AddResult::kAdded);
        ASSERT_EQ(work.characters.Add(std::make_unique<CharacterRecord>()), AddResult::kAdded);
        ASSERT_EQ(work.ideas.Add(std::make_unique<IdeaRecord>()), AddResult::kAdded);
        ASSERT_EQ(work.locations.Add(std::make_unique<LocationRecord>()), AddResult::kAdded);
    }
    work.SaveWork(temp / "max.qnd");
    ASSERT_EQ(LoadWork(open, temp / "max.qnd", settings), 3);
    EXPECT_EQ(Dump(open), Dump(work));
}

// A version 2 file: two chapters whose scene-count byte is set, a woman and a man, an
// idea, lines of length 0 and -5 (empty), and no data folder yet.
std::string Version2Bytes()
{
    Bytes b;
    // A version 2 header has one-byte counts for two chapters, two characters and one idea. It has
    // no scene count, location count or lastId.
    b.Hex("04 51 4E 44 46 02").U8(2).U8(2).U8(1);
    b.HeaderFields("Old Tale", "Ann Author", 2, "Two", 1, 0, true, "qn_old", 1);
    b.Lines({"work line"});
    // The dump below expects scene count 0, so the stored 5, the byte after it and the next 16
    // bytes do not reach the loaded chapter.
    b.Str(64, "Ch A").Str(64, "a").U8(5).U8(0xEE).Raw(std::string(16, 'x')).U16(3).Lines({"x", ""});
    // Snapshot count 1, then two lines of stored length 0 and -5, which both load as empty lines.
    b.Str(64, "Ch B").Str(64, "b").U8(0).U8(0).Raw(std::string(16, '\0')).U16(1).U16(2).I32(0).I32(-5);
    // The byte after the type is not kept. The picture comes from the sex byte: default7.bmp for
    // 1, and default1.bmp for Max's 0.
    b.Str(64, "Eve").Str(64, "E").U8(1).U8(1).U8(0x42).Str(64, "Smith").Str(64, "Strong").Lines({});
    b.Str(64, "Max").Str(64, "M").U8(0).U8(0).U8(0).Str(64, "").Str(64, "").Lines({"m"});
    b.Str(64, "Idea").Lines({"i"});
    return b.data;
}

// A version 1 file: old string[80] descriptions, one of 257 lines, stored pictures.
std::string Version1Bytes()
{
    std::vector<std::string> longDescription;
    for (int i = 1; i <= 257; ++i) longDescription.push_back("line " + std::to_string(i));
    Bytes b;
    b.Hex("04 51 4E 44 46 01").U8(1).U8(1).U8(1);
    b.HeaderFields("First Tale", "Bo", 0, "", 0, 1, false, "qn_first", 2);
    // An 80-character line fills its string[80] exactly.
    b.OldLines({"w1", std::string(80, 'z')});
    // Scene count 4 and snapshot count 2 survive, but the description has 257 lines and only the
    // first 256 are kept.
    b.Str(64, "Only").Str(64, "o").U8(4).U16(2).OldLines(longDescription);
    // Version 1 stores the picture in a 32-byte field, and it is kept as stored.
    b.Str(64, "Kim").Str(64, "K").U8(1).U8(3).Str(32, "mine.png").Str(64, "Cook").Str(64, "Calm").OldLines({"k"});
    b.Str(64, "Spark").OldLines({});
    return b.data;
}

TEST_F(WorkFileTest, Version2LoadsWithNewIdsPicturesBySexAndGetsItsFolders)
{
    WriteFile(temp / "old.qnd", Version2Bytes());
    open.ResetWork();
    // Chapters get IDs 1 and 2 in file order, and lastId becomes 2.
    ASSERT_EQ(LoadWork(open, temp / "old.qnd", settings), 2);
    EXPECT_EQ(Dump(open),
              "Old Tale|Ann Author|2|Two|1|0|1|qn_old|1|lastId 2 [work line/]"
              "\nchapter 1 Ch A a 0 3 [x//]"
              "\nchapter 2 Ch B b 0 1 [//]"
              "\ncharacter Eve E 1 1 default7.bmp Smith Strong []"
              "\ncharacter Max M 0 0 default1.bmp   [m/]"
              "\nidea Idea [i/]");
    // Loading a version 2 work creates its data folder under worksPath, with "graph" and an empty
    // notes.txt.
    EXPECT_TRUE(FolderExists(temp / "qn_old/graph"));
    EXPECT_TRUE(FileExists(temp / "qn_old/graph/notes.txt"));
    EXPECT_EQ(ReadFile(temp / "qn_old/graph/notes.txt"), "");
}

TEST_F(WorkFileTest, Version1LoadsWithStoredPicturesAndGetsItsPictureFolder)
{
    CreateFolder(temp / "qn_first");  // the data folder exists without "graph"
    WriteFile(temp / "qn_first/keep.txt", "chapter text");
    WriteFile(temp / "first.qnd", Version1Bytes());
    ASSERT_EQ(LoadWork(open, temp / "first.qnd", settings), 1);

    std::string kept;
    for (int i = 1; i <= 256; ++i) kept += "line " + std::to_string(i) + "/";
    EXPECT_EQ(Dump(open),
              "First Tale|Bo|0||0|1|0|qn_first|2|lastId 1 [w1/" + std::string(80, 'z') + "/]"
              "\nchapter 1 Only o 4 2 [" + kept + "]"
              "\ncharacter Kim K 1 3 mine.png Cook Calm [k/]"
              "\nidea Spark []");
    EXPECT_EQ(ReadFile(temp / "qn_first/graph/notes.txt"), "");
    // Files already in the data folder stay as they were.
    EXPECT_EQ(ReadFile(temp / "qn_first/keep.txt"), "chapter text");
}

TEST_F(WorkFileTest, AnOlderWorkWhoseDataFolderCannotBeMadeOpensAndSaysSo)
{
    // A file where the data folder should be: the folder cannot be made.
    WriteFile(temp / "qn_old", "not a folder");
    WriteFile(temp / "old.qnd", Version2Bytes());
    testing::internal::CaptureStdout();
    open.ResetWork();
    // The work still loads; the folder failure is only printed.
    EXPECT_EQ(LoadWork(open, temp / "old.qnd", settings), 2);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(open.workName.str(), "Old Tale");
    EXPECT_EQ(open.chapters.count(), 2);
    // The printed message names the work file's path.
    EXPECT_EQ(printed.rfind("File " + (temp / "old.qnd") + " could not be created because: ", 0), 0u) << printed;
    EXPECT_EQ(ReadFile(temp / "qn_old"), "not a folder");
}

TEST_F(WorkFileTest, AnExistingPictureFolderIsLeftAlone)
{
    CreateFolder(temp / "qn_old");
    CreateFolder(temp / "qn_old/graph");
    WriteFile(temp / "qn_old/graph/notes.txt", "p.png\nmy note\n");
    WriteFile(temp / "old.qnd", Version2Bytes());
    ASSERT_EQ(LoadWork(open, temp / "old.qnd", settings), 2);
    // An existing notes.txt is not overwritten.
    EXPECT_EQ(ReadFile(temp / "qn_old/graph/notes.txt"), "p.png\nmy note\n");
}

TEST_F(WorkFileTest, EveryCutOfAFileIsRefusedAndLeavesTheOpenWork)
{
    const std::string whole = SmallWorkBytes();
    const std::string path = temp / "cut.qnd";
    const std::string before = Dump(open);
    // Every prefix from empty to one byte short of the whole file.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        WriteFile(path, whole.substr(0, size));
        testing::internal::CaptureStdout();
        try {
            LoadWork(open, path, settings);
            ADD_FAILURE() << "a cut file was read";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        const std::string printed = testing::internal::GetCapturedStdout();
        // Prefixes of 5 bytes or fewer end before the version byte and print the "created"
        // wording; longer ones print "open".
        const char* expected = size <= 5 ? " could not be created because: " : " could not be open because: ";
        EXPECT_EQ(printed.rfind("File " + path + expected, 0), 0u) << printed;
        // ASSERT stops the loop at the first size that changed the open work.
        ASSERT_EQ(Dump(open), before);
    }
    // The older formats' readers as well, on the bytes alone.
    for (const std::string& older : {Version2Bytes(), Version1Bytes()}) {
        for (std::size_t size = 0; size < older.size(); ++size)
            ASSERT_THROW(DecodeWorkFile(std::string_view(older).substr(0, size)), WorkFileError) << size;
    }
    // No failed load made a data folder.
    EXPECT_TRUE(FolderEntries(temp.path()) == std::vector<std::string>{"cut.qnd"});
}

TEST_F(WorkFileTest, DamagedFilesAreRefusedBeforeAnythingIsAllocated)
{
    // A version 3 header with the chosen chapter and character counts, all other counts and lastId
    // zero, and the given data folder name.
    const auto header3 = [](unsigned chapters, unsigned characters, std::string_view dataFolder = "d") {
        Bytes b;
        b.Hex("04 51 4E 44 46 03").U16(chapters).U16(0).U8(characters).U8(0).U8(0).U16(0);
        b.HeaderFields("W", "", 0, "", 0, 0, true, dataFolder, 1);
        return b;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // "65535 lines" is followed by only 4 bytes, while each line needs at least 4, so the count
    // must be refused against the remaining size before anything is reserved. Offset 15 is the
    // work name's length byte (6 + 9), and 97 exceeds its 96. Empty names, "..", and names with a
    // slash are not plain folder names.
    const Case cases[] = {
        {"65535 description lines in a few bytes", header3(0, 0).U16(65535).I32(0).data,
         "too short for the 65535 description lines"},
        {"a line longer than the file", header3(0, 0).U16(1).I32(0x7FFFFFFF).Raw("abc").data,
         "ends inside the work's description"},
        {"more chapters than a work holds", header3(65535, 0).Lines({}).data, "65535 chapters"},
        {"records announced but missing", header3(2, 200).Lines({}).data, "too short for the"},
        {"a text longer than its field", header3(0, 0).Lines({}).data.replace(15, 1, 1, char(97)), "claims 97 bytes in a field of 96"},
        {"an old description of 65535 lines",
         Bytes().Hex("04 51 4E 44 46 01 00 00 00").HeaderFields("W", "", 0, "", 0, 0, true, "d", 1).U16(65535).data,
         "too short for the 65535 description lines"},
        {"a data folder that climbs out", header3(0, 0, "..").Lines({}).data, "not a plain folder name"},
        {"a data folder path", header3(0, 0, "../../etc").Lines({}).data, "not a plain folder name"},
        {"no data folder", header3(0, 0, "").Lines({}).data, "not a plain folder name"},
    };
    const std::string before = Dump(open);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = temp / "bad.qnd";
        WriteFile(path, c.bytes);
        testing::internal::CaptureStdout();
        try {
            LoadWork(open, path, settings);
            ADD_FAILURE() << "a damaged file was read";
        } catch (const FileError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(path), std::string::npos) << text;
            EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        }
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(Dump(open), before);
    }
    // No folder was made for any case, including ".." and "../../etc".
    EXPECT_TRUE(FolderEntries(temp.path()) == std::vector<std::string>{"bad.qnd"});
}

// A translation that marks every text it gives, so that a piece left out of it shows.
std::string MarkedText(const char*, const char* source)
{
    // Ignores the first argument and wraps the source in angle brackets.
    return std::string("<") + source + ">";
}

TEST_F(WorkFileTest, ADamagedFileIsDescribedWholeInThePersonsLanguage)
{
    const std::string path = temp / "bad.qnd";
    Bytes b;
    // One chapter announced; every other count and lastId are zero.
    b.Hex("04 51 4E 44 46 03").U16(1).U16(0).U8(0).U8(0).U8(0).U16(0);
    b.HeaderFields("W", "", 0, "", 0, 0, true, "d", 1);
    // The first chapter's name claims more than its field holds; room enough for the rest.
    WriteFile(path, b.Lines({}).U16(7).U8(255).data + std::string(4000, '\0'));
    struct Marked {
        // The translator is cleared in the destructor, so later tests get plain texts even if an
        // assertion here fails.
        Marked() { SetTextTranslator(&MarkedText); }
        ~Marked() { SetTextTranslator(nullptr); }
    } marked;
    std::string text;
    testing::internal::CaptureStdout();
    try {
        LoadWork(open, path, settings);
    } catch (const FileError& error) {
        text = error.what();
    }
    testing::internal::GetCapturedStdout();
    // The outer sentence, the reason and "chapter 1" are each marked, so each passes through the
    // translator. "chapter 1" counts position in the file, not ID 7.
    const std::string expected = "<Cannot open the work file \"" + path + "\": <in <chapter 1>, a text claims 255 bytes";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
}

TEST_F(WorkFileTest, AFailedSaveLeavesThePreviousFile)
{
    const std::string path = temp / "work.qnd";
    _engine work;
    work.NewWork();
    // The previous file holds the 314-byte empty work.
    work.SaveWork(path);
    const std::string previous = ReadFile(path);
    FillSmallWork(work);

    struct Case {
        const char* name;
        std::function<void(_engine&)> damage;
        unsigned long sizeLimit;  // 0: none
    };
    // The first case caps files at 1000 bytes, below the small work's size, since its two 300-byte
    // lines alone reach 600. The second gives an idea 65536 lines, one more than a U16 count
    // holds. Cases run in order on the same work.
    const Case cases[] = {
        {"the disk fills part-way", [](_engine&) {}, 1000},
        {"a description the format cannot count",
         [](_engine& w) { w.ideas.first()->description.assign(65536, "x"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage(work);
        testing::internal::CaptureStdout();
        {
            // The limit lives in this block, so it is lifted before the file is read back and
            // before the next case.
            std::optional<ScopedFileSizeLimit> limit;
            if (c.sizeLimit != 0) limit.emplace(c.sizeLimit);
            EXPECT_THROW(work.SaveWork(path), FileError);
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("File " + path + " could not be created because: ", 0), 0u);
        EXPECT_EQ(ReadFile(path), previous);
        // No partial or temporary file remains beside the work file.
        EXPECT_TRUE(FolderEntries(temp.path()) == std::vector<std::string>{"work.qnd"});
    }
}

}  // namespace
}  // namespace qn
