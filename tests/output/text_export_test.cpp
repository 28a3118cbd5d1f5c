/*
 * Tests of the plain-text export. Works are built in memory by the helpers below and exported in
 * two ways: through a `_qn_export` driven section by section (`OpenFile`, a `Write…` call,
 * `CloseFile`, or `text()`), or through `ExportWork` and `ExportText` with an `ExportSections`
 * choice. The output is checked against fixture files under `QN_TEST_FIXTURES/export` or against
 * inline strings. The tests also cover parsing section names and what a failed write leaves on
 * disk.
 */
#include "output/text_export.h"

#include "model/work_engine.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qn {
namespace {

using test::ReadFile;
using test::ScopedFileSizeLimit;
using test::TempFolder;
using test::WriteFile;

// Splits on '\n'. A last piece without a line feed gets "<no line feed>" appended, so a missing
// final newline shows up as a differing line. For example, "a\nb" gives {"a", "b<no line feed>"},
// and "" gives no lines.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start) + "<no line feed>");
    return lines;
}

// Compares line by line, so a failure names the line, then byte for byte.
void ExpectFixture(const std::string& actual, const std::string& fixture)
{
    const std::string expected = ReadFile(std::string(QN_TEST_FIXTURES) + "/export/" + fixture);
    // An empty fixture would let an empty export pass every line check, so the test stops here
    // instead.
    ASSERT_FALSE(expected.empty()) << fixture;
    const std::vector<std::string> got = SplitLines(actual);
    const std::vector<std::string> want = SplitLines(expected);
    // Runs to the longer of the two line lists and puts "<no line>" on the shorter side, so each
    // extra or missing line is reported on its own.
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i)
        EXPECT_EQ(i < got.size() ? got[i] : "<no line>", i < want.size() ? want[i] : "<no line>")
            << fixture << " line " << i + 1;
    EXPECT_EQ(actual, expected);
}

template <class Record, class List>
Record& Append(List& list, std::unique_ptr<Record> record)
{
    // The reference is taken before the move, because `record` is empty once it has been handed to
    // `Add`.
    Record& added = *record;
    EXPECT_EQ(list.Add(std::move(record)), AddResult::kAdded);
    return added;
}

void AddIdea(_engine& work, const char* name, Description description)
{
    auto idea = std::make_unique<IdeaRecord>();
    idea->name = name;
    idea->description = std::move(description);
    Append(work.ideas, std::move(idea));
}

// The work of whole_work.txt: a genre without subgenres, a chapter whose scenes leave a
// gap, characters with and without nickname, empty descriptions, UTF-8 text.
void FillWholeWork(_engine& work)
{
    work.workName = "The Lighthouse";
    work.author = "Zoë Marsh";
    work.workForm = 3;
    work.genre = 8;  // Western
    work.shortDescription = "A keeper and a storm";
    work.description = {"First line", "", "Third line"};

    // The chapter ids 4 and 2 are given out of order and do not start at 1, and the second chapter
    // has no scenes and an empty description.
    for (const auto& [id, name, shortDescription, sceneCount, description] :
         {std::tuple<int, const char*, const char*, int, Description>{4, "Arrival", "She comes", 3, {"Rain."}},
          {2, "The storm", "", 0, {}}}) {
        auto chapter = std::make_unique<ChapterRecord>();
        chapter->id = static_cast<std::uint16_t>(id);
        chapter->name = name;
        chapter->shortDescription = shortDescription;
        chapter->sceneCount = static_cast<std::uint8_t>(sceneCount);
        chapter->description = description;
        EXPECT_EQ(work.chapters.Add(std::move(chapter), false), AddResult::kAdded);
    }
    // Only the first scene of an order counts, orders past the count and scenes of other
    // chapters do not, and order 2 has no scene.
    for (const auto& [chapterId, order, name] :
         {std::tuple<int, int, const char*>{4, 3, "Lamp lit"}, {2, 1, "Not in this chapter"},
          {4, 1, "Landing"}, {4, 1, "Second with order 1"}, {4, 4, "Past the count"}}) {
        auto scene = std::make_unique<SceneRecord>();
        scene->chapterId = static_cast<std::uint16_t>(chapterId);
        scene->order = static_cast<std::uint16_t>(order);
        scene->name = name;
        Append(work.scenes, std::move(scene));
    }

    // Eva fills every character field. Adam has only a name and an out-of-range type, which covers
    // the "without nickname" case.
    auto eva = std::make_unique<CharacterRecord>();
    eva->name = "Eva";
    eva->nickname = "Heroine";
    eva->female = true;
    eva->profession = "Keeper";
    eva->characterType = 7;
    eva->shortDescription = "Brave";
    eva->description = {"Tall"};
    Append(work.characters, std::move(eva));
    auto adam = std::make_unique<CharacterRecord>();
    adam->name = "Adam";
    adam->characterType = 9;  // past the type list: shown as a protagonist
    Append(work.characters, std::move(adam));

    AddIdea(work, "Twist", {"The butler"});

    for (const auto& [name, description] :
         {std::pair<const char*, Description>{"Cliff", {"High", ""}}, {"Harbour", {}}}) {
        auto location = std::make_unique<LocationRecord>();
        location->name = name;
        location->description = description;
        Append(work.locations, std::move(location));
    }
}

TEST(TextExportTest, TheIdeasExample)
{
    const TempFolder temp;
    _engine work;
    AddIdea(work, "Twist", {"The butler", "did it"});
    AddIdea(work, "Map", {});
    // The old file is longer than the new export, so a match with the fixture shows the file was
    // replaced whole, with no old tail left behind.
    WriteFile(temp / "export.txt", "an older, longer export that must go entirely\n");

    _qn_export exporter(work);
    exporter.OpenFile(temp / "export.txt");
    exporter.WriteIdeas(1, true);
    exporter.CloseFile();

    ExpectFixture(ReadFile(temp / "export.txt"), "ideas_example.txt");
}

TEST(TextExportTest, EverySectionInItsFixedOrder)
{
    const TempFolder temp;
    _engine work;
    FillWholeWork(work);

    ExportWork(work, ExportSections::All(), temp / "whole.txt");

    ExpectFixture(ReadFile(temp / "whole.txt"), "whole_work.txt");
}

TEST(TextExportTest, AListWithoutRecordsWritesOnlyItsClosingLines)
{
    const _engine work;
    // An empty work: each list still writes its closing line, with one blank line before it and
    // one after.
    ExpectFixture(ExportText(work, {.chapters = true}), "no_chapters.txt");
    EXPECT_EQ(ExportText(work, {.characters = true, .ideas = true, .locations = true}),
              "\n--- End of characters list ---\n\n"
              "\n--- End of ideas list ---\n\n"
              "\n--- End of locations list ---\n\n");
}

TEST(TextExportTest, OneRecordIsWrittenWithItsPositionAndNoSeparator)
{
    _engine work;
    FillWholeWork(work);
    _qn_export exporter(work);

    exporter.WriteLocations(2, false);
    // The work holds only one idea, so position 5 writes nothing but the closing line.
    exporter.WriteIdeas(5, false);  // no such idea

    EXPECT_EQ(exporter.text(),
              "Location: 2. Harbour\n\nDescription:\n\n--- End of locations list ---\n\n"
              "\n--- End of ideas list ---\n\n");
}

TEST(TextExportTest, FormGenreAndSubgenreLines)
{
    const struct {
        std::uint8_t form, genre, subgenre;
        const char* formLine;
        const char* genreLine;
        const char* subgenreLine;
    } cases[] = {
        {0, 6, 6, "Work form: Novel", "Genre: Mystery and Crime", "Subgenre: Hard-boiled mystery"},
        {4, 3, 0, "Work form: Novella", "Genre: Horror", "Subgenre: General"},
        {1, 0, 2, "Work form: Poem", "Genre: Adventure", "Subgenre: "},
        {2, 10, 0, "Work form: Drama", "Genre: Other", "Subgenre: "},
        {5, 11, 0, "Work form: ", "Genre: ", "Subgenre: "},  // only a damaged file holds these
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formLine);
        _engine work;
        work.workForm = c.form;
        work.genre = c.genre;
        work.subgenre = c.subgenre;
        const std::vector<std::string> lines = SplitLines(ExportText(work, {.main = true}));
        // With no description lines, the main section is 16 lines long, and the form, genre and
        // subgenre sit at indices 5 to 7.
        ASSERT_EQ(lines.size(), 16u);  // no description lines
        EXPECT_EQ(lines[5], c.formLine);
        EXPECT_EQ(lines[6], c.genreLine);
        EXPECT_EQ(lines[7], c.subgenreLine);
    }
}

TEST(TextExportTest, SectionNamesForTheCommandLine)
{
    const struct {
        const char* names;
        std::optional<ExportSections> sections;
    } cases[] = {
        {"all", ExportSections::All()},
        {"ideas,main", ExportSections{.main = true, .ideas = true}},
        {"locations,chapters,characters", ExportSections{.chapters = true, .characters = true, .locations = true}},
        {"", std::nullopt},
        {"main,", std::nullopt},
        {"Main", std::nullopt},
        {"main,all", std::nullopt},
    };
    // Compares the five flags as tuples, so a mismatch prints every flag.
    const auto asTuple = [](const ExportSections& s) {
        return std::tuple(s.main, s.chapters, s.characters, s.ideas, s.locations);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names);
        const std::optional<ExportSections> parsed = ParseExportSections(c.names);
        ASSERT_EQ(parsed.has_value(), c.sections.has_value());
        if (parsed) {
            EXPECT_EQ(asTuple(*parsed), asTuple(*c.sections));
        }
    }
}

// A failed export says so and leaves the earlier file whole, never half-written.
TEST(TextExportTest, AFailedWriteKeepsThePreviousFile)
{
    const TempFolder temp;
    _engine work;
    FillWholeWork(work);
    WriteFile(temp / "export.txt", "previous export\n");
    {
        // 100 bytes is less than the whole work's export, so the write fails while the limit is in
        // scope. The previous file must survive that failure unchanged.
        const ScopedFileSizeLimit limit(100);
        EXPECT_THROW(ExportWork(work, ExportSections::All(), temp / "export.txt"), FileError);
    }
    EXPECT_EQ(ReadFile(temp / "export.txt"), "previous export\n");
    // A target inside a folder that does not exist must also throw `FileError`.
    EXPECT_THROW(ExportWork(work, ExportSections::All(), temp / "missing/export.txt"), FileError);
}

}  // namespace
}  // namespace qn
