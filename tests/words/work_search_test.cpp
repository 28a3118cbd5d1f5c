// Searching a whole work: its chapters' documents in each of the four formats and every
// text field of the work and its entries.

#include "words/work_search.h"

#include "output/work_on_disk.h"
#include "platform/files.h"
#include "support/records.h"

#include <gtest/gtest.h>
#include "support/zip_documents.h"

#include <string>
#include <utility>
#include <vector>

namespace qn::test {
namespace {

// The documents of one format: a chapter's text with a heading, an italic word inside a
// phrase and a line break inside a paragraph (a txt has none: its lines are paragraphs),
// and a document of plain paragraphs.
struct Format {
    // Stored as the work's documentFormat by WriteDocuments; the table numbers txt, rtf, docx and
    // odt from 1 to 4.
    std::uint8_t number;
    // Given without the dot; WriteDocuments adds it and names each snapshot file "<snapshot
    // number>.<extension>".
    const char* extension;
    // Written as chapter 1's only snapshot. Its heading, phrase and line-break paragraph are the
    // p1, p2 and p3 in the expected hits.
    std::string chapter;
    // Builds a document with one paragraph per string, so a match in the n-th string is reported
    // as paragraph n.
    std::string (*plain)(const std::vector<std::string>&);
};

// Wraps each paragraph in before and after, then concatenates: {"a", "b"} with "" and "\n" gives
// "a\nb\n"; an empty list gives "".
std::string JoinedParagraphs(const std::vector<std::string>& paragraphs, const std::string& before,
                             const std::string& after)
{
    std::string text;
    for (const std::string& paragraph : paragraphs) text += before + paragraph + after;
    return text;
}

const std::vector<Format>& Formats()
{
    // A function-local static is built once and shared by both tests. The order matters because
    // the second test takes Formats()[2], the docx entry.
    static const std::vector<Format> formats = {
        {1, "txt", "Dawn\nIt was a dark and stormy night.\nShe said na\xC3\xAFve things to Anna's friend.\n",
         [](const std::vector<std::string>& p) { return JoinedParagraphs(p, "", "\n"); }},
        {2, "rtf",
         "{\\rtf1\\ansi\\ansicpg1252 \\pard\\outlinelevel0 Dawn\\par\\pard It was a {\\i dark} and stormy night.\\par\n"
         "She said na\\'efve things\\line to Anna's friend.\\par}",
         [](const std::vector<std::string>& p) { return "{\\rtf1\\ansi " + JoinedParagraphs(p, "\\pard ", "\\par\n") + "}"; }},
        {3, "docx",
         Docx("<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Dawn</w:t></w:r></w:p>"
              "<w:p><w:r><w:t xml:space=\"preserve\">It was a </w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>dark</w:t>"
              "</w:r><w:r><w:t xml:space=\"preserve\"> and stormy night.</w:t></w:r></w:p>"
              "<w:p><w:r><w:t>She said na\xC3\xAFve things</w:t><w:br/><w:t>to Anna's friend.</w:t></w:r></w:p>"),
         [](const std::vector<std::string>& p) { return Docx(JoinedParagraphs(p, "<w:p><w:r><w:t>", "</w:t></w:r></w:p>")); }},
        {4, "odt",
         ItalicOdt("<text:h text:outline-level=\"1\">Dawn</text:h>"
             "<text:p>It was a <text:span text:style-name=\"T1\">dark</text:span> and stormy night.</text:p>"
             "<text:p>She said na\xC3\xAFve things<text:line-break/>to Anna's friend.</text:p>"),
         [](const std::vector<std::string>& p) { return ItalicOdt(JoinedParagraphs(p, "<text:p>", "</text:p>")); }},
    };
    return formats;
}

// The saga work (chapters 1 "Dawn", 3 "Storm" with two snapshots, 4 "Calm") with a scene,
// entries and a picture note, its documents in one format.
class WorkSearchTest : public ::testing::Test, public WorkOnDisk {
protected:
    // Builds on WorkOnDisk's work. Item(2) is chapter 3, as the expected hit "chapter 3
    // description 1=breaks" shows.
    WorkSearchTest()
    {
        work.description = {"A saga of the sea.", "Storms and calm."};
        work.chapters.Item(2)->description = {"Where it breaks."};
        AddScene(work, 3, 1, "Storm at sea");
        CharacterRecord& ned = AddCharacter(work, "Ned");
        ned.nickname = "Stormy";
        ned.description = {"A na\xC3\xAFve sailor."};
        AddIdea(work, "The storm returns");
        // The empty first paragraph puts the match in paragraph 2, giving "location 1 description
        // 2=storm".
        AddLocation(work, "Harbour").description = {"", "By the storm wall."};
        work.pictures.Add("map.png", "The island in the storm");
    }

    // Files from an earlier format stay in the folders. Each format's cases still expect one hit
    // per place, so only the extension of the current documentFormat is read.
    void WriteDocuments(const Format& format)
    {
        work.documentFormat = format.number;
        const std::string ext = std::string(".") + format.extension;
        WriteFile(data + "/chpt1/1" + ext, format.chapter);
        // "zephyr" is only in chapter 3's earlier snapshot; without allSnapshots only the latest,
        // #2, is searched, and the zephyr cases show it.
        WriteFile(data + "/chpt3/1" + ext, format.plain({"An old word: zephyr."}));
        // The "Still calm." paragraph comes first, so "Storm" in the latest snapshot is reported
        // as p2.
        WriteFile(data + "/chpt3/2" + ext, format.plain({"Still calm.", "A Storm came."}));
        WriteFile(data + "/chpt4/1" + ext, format.plain({"Calm."}));
    }

    // Each hit as "WHERE=MATCH": "chapter 3 #2 p1=Storm", "idea 1 name=storm".
    std::vector<std::string> Search(const std::string& query, const SearchOptions& options)
    {
        const WorkSearchResult result = SearchWork(work, settings, query, options);
        // Google Test evaluates the streamed message only when the check fails, so front() is
        // reached only when troubles is non-empty.
        EXPECT_TRUE(result.troubles.empty()) << result.troubles.front().reason;
        std::vector<std::string> shown;
        for (const WorkSearchHit& hit : result.hits) {
            std::string where(SearchPlaceName(hit.place));
            // A scene is shown as "chapter.index", e.g. "scene 3.1". Other places show the chapter
            // ID if set, else the entry's index, and the work's own fields show neither ("work
            // description 2").
            if (hit.place == SearchPlace::kScene) where += " " + std::to_string(hit.chapterId) + "." + std::to_string(hit.index);
            else if (hit.chapterId > 0) where += " " + std::to_string(hit.chapterId);
            else if (hit.index > 0) where += " " + std::to_string(hit.index);
            if (!hit.picture.empty()) where += " " + hit.picture;
            if (hit.snapshot > 0) where += " #" + std::to_string(hit.snapshot);
            if (!hit.field.empty()) where += " " + hit.field;
            // A document paragraph reads " p2", but after a field name only the number is added,
            // as in "description 2".
            if (hit.paragraph > 0) where += (hit.field.empty() ? " p" : " ") + std::to_string(hit.paragraph);
            // Match() is the matched text as it stands in the source, so the query "storm" shows
            // "Storm" where the text is capitalised.
            shown.push_back(where + "=" + hit.context.Match());
        }
        return shown;
    }
};

// The flags in SearchOptions' field order: match case, whole words, ignore accents, all snapshots.
SearchOptions Options(bool matchCase, bool wholeWords, bool ignoreAccents, bool allSnapshots)
{
    return {matchCase, wholeWords, ignoreAccents, allSnapshots};
}

TEST_F(WorkSearchTest, FindsInEveryFormatAndEveryEntry)
{
    struct Case {
        const char* name;
        std::string query;
        SearchOptions options;
        std::vector<std::string> hits;
    };
    const SearchOptions plain = Options(false, false, false, false);
    // EXPECT_EQ compares whole vectors, so each case fixes both the hits and the order in which
    // SearchWork returns them.
    const std::vector<Case> cases = {
        {"any case, in every place", "storm", plain,
         {"work description 2=Storm", "chapter 1 #1 p2=storm", "chapter 3 name=Storm", "scene 3.1 name=Storm",
          "chapter 3 #2 p2=Storm", "character 1 nickname=Storm", "idea 1 name=storm", "location 1 description 2=storm",
          "picture map.png note=storm"}},
        {"match case and whole words", "Storm", Options(true, true, false, false),
         {"chapter 3 name=Storm", "scene 3.1 name=Storm", "chapter 3 #2 p2=Storm"}},
        {"a phrase across an italic word", "A DARK AND STORMY", plain, {"chapter 1 #1 p2=a dark and stormy"}},
        {"a phrase across a line break", "things to anna", plain, {"chapter 1 #1 p3=things to Anna"}},
        {"accents are letters", "naive", plain, {}},
        {"unless ignored", "naive", Options(false, false, true, false),
         {"chapter 1 #1 p3=na\xC3\xAFve", "character 1 description 1=na\xC3\xAFve"}},
        {"the heading is a paragraph", "dawn", Options(false, true, false, false),
         {"chapter 1 name=Dawn", "chapter 1 #1 p1=Dawn"}},
        {"an earlier snapshot only with all snapshots", "zephyr", plain, {}},
        {"all snapshots", "zephyr", Options(false, false, false, true), {"chapter 3 #1 p1=zephyr"}},
        {"entries' other fields", "breaks", plain, {"chapter 3 description 1=breaks"}},
        {"the title", "SAGA", Options(false, true, false, false), {"work title=Saga", "work description 1=saga"}},
    };
    // Each format's documents replace the previous format before every case runs again; a failure
    // names the extension and the case.
    for (const Format& format : Formats()) {
        WriteDocuments(format);
        for (const Case& c : cases)
            EXPECT_EQ(Search(c.query, c.options), c.hits) << format.extension << ": " << c.name;
    }
}

TEST_F(WorkSearchTest, ADocumentThatCannotBeReadIsATroubleAndTheSearchGoesOn)
{
    WriteDocuments(Formats()[2]);
    // Chapter 3's latest snapshot becomes bytes that are not a zip, so reading that document
    // fails.
    WriteFile(data + "/chpt3/2.docx", "not a zip");
    AddChapter(work, 5, "Draft", 0);  // kept without chapter management: no folder, nothing to read
    // Three hits for "calm" remain: "Storms and calm." in the work description, chapter 4's name,
    // and chapter 4's text. The unreadable "Still calm." paragraph becomes the one trouble.
    const WorkSearchResult result = SearchWork(work, settings, "calm", {});
    ASSERT_EQ(result.troubles.size(), 1U);
    EXPECT_EQ(result.troubles[0].chapterId, 3);
    EXPECT_EQ(result.troubles[0].snapshot, 2);
    EXPECT_FALSE(result.troubles[0].reason.empty());
    // The work's description, chapter 4's name and its text are still searched.
    ASSERT_EQ(result.hits.size(), 3U);
    EXPECT_EQ(result.hits[2].chapterId, 4);
    EXPECT_EQ(result.hits[2].snapshot, 1);
}

// A work file keeps its names byte for byte, whatever they hold: an idea's or a location's
// name may be any bytes up to its 64, each is searched as it is.
TEST_F(WorkSearchTest, NamesOfAnyBytesAreSearched)
{
    struct Case {
        const char* name;
        std::string stored;
        std::string query;
        std::string match;  // in both names; none when empty
    };
    const std::vector<Case> cases = {
        {"a NUL first", std::string("\0Harbour", 8), "harbour", "Harbour"},
        {"a NUL first, found by its neighbour", std::string("\0 Bay", 5), "bay", "Bay"},
        {"only a NUL", std::string("\0", 1), "harbour", ""},
        {"only NULs", std::string(64, '\0'), "a", ""},
        {"a NUL in the middle", std::string("Storm\0Bay", 9), "storm", "Storm"},
        {"not UTF-8", "\xFF\xFE" "Cove\xC3", "cove", "Cove"},
        {"a character cut at the 64th byte", "Reef " + std::string(57, 'x') + "\xE2\x80", "reef", "Reef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is passed explicitly so that NUL bytes are stored too. The same bytes go into
        // the first idea's and the first location's name.
        work.ideas.first()->name.AssignStored(c.stored.data(), c.stored.size());
        work.locations.first()->name.AssignStored(c.stored.data(), c.stored.size());
        // Confirms the name reads back byte for byte before the search runs.
        ASSERT_EQ(work.ideas.first()->name.view(), c.stored);
        std::vector<std::string> expected;
        // The idea's hit comes before the location's.
        if (!c.match.empty()) expected = {"idea 1 name=" + c.match, "location 1 name=" + c.match};
        // Each name is searched both plainly and with whole words and ignored accents; both must
        // give the same hits.
        for (const SearchOptions& options : {Options(false, false, false, false), Options(false, true, true, false)}) {
            std::vector<std::string> names;
            for (const std::string& hit : Search(c.query, options))
                if (hit.rfind("idea 1 name=", 0) == 0 || hit.rfind("location 1 name=", 0) == 0) names.push_back(hit);
            EXPECT_EQ(names, expected) << "whole words: " << options.wholeWords;
        }
    }
}

}  // namespace
}  // namespace qn::test
