// Where a work's characters and locations are named: chapter by chapter, scene by scene
// where the text's scene breaks part it as the plan does, and the hints against the plan.

#include "words/appearances.h"

#include "output/work_on_disk.h"
#include "platform/files.h"
#include "support/records.h"
#include "support/zip_documents.h"
#include "words/document_text_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qn::test {
namespace {

using Counts = std::vector<std::int64_t>;

// The saga work (chapters 1 "Dawn", 3 "Storm", 4 "Calm") with two characters and two
// locations: Mary, Ann, Harbour, Paris.
class AppearancesTest : public ::testing::Test, public WorkOnDisk {
protected:
    AppearancesTest()
    {
        AddCharacter(work, "Mary");
        AddCharacter(work, "Ann");
        AddLocation(work, "Harbour");
        AddLocation(work, "Paris");
    }

    SceneRecord& Scene(std::uint16_t chapterId, std::uint16_t order, std::uint16_t pov, std::uint16_t location)
    {
        SceneRecord& scene = AddScene(work, chapterId, order, "Scene " + std::to_string(order));
        scene.povCharacter = pov;
        scene.location = location;
        return scene;
    }

    Appearances Find() { return FindAppearances(work, settings, NameEntriesOf(work)); }

    std::vector<std::string> HintTexts(const Appearances& found)
    {
        std::vector<std::string> texts;
        for (const AppearanceHint& hint : found.hints)
            texts.push_back(std::to_string(hint.chapterId) + "." + std::to_string(hint.scene) + " " + hint.text);
        return texts;
    }
};

TEST_F(AppearancesTest, CountsPerSceneOnlyWhereTheBreaksPartTheTextAsThePlanDoes)
{
    // Chapter 1: two scenes, and two parts with words; a break before the first and after
    // the last leaves no part of its own.
    WriteFile(data + "/chpt1/1.txt", "***\nMary went to Paris.\n* * *\n...\nAnn came. Mary too.\n#\n");
    Scene(1, 1, 0, 0);
    Scene(1, 2, 0, 0);
    // Chapter 3: two scenes, no break: per chapter only.
    WriteFile(data + "/chpt3/2.txt", "Ann and Mary.\nAnn.\n");
    Scene(3, 1, 0, 0);
    Scene(3, 2, 0, 0);
    // Chapter 4: one scene, but two parts: per chapter only.
    WriteFile(data + "/chpt4/1.txt", "Harbour.\n###\nHarbour, Paris.\n");
    Scene(4, 1, 0, 0);

    const Appearances found = Find();
    ASSERT_EQ(found.chapters.size(), 3u);
    EXPECT_TRUE(found.troubles.empty());
    const ChapterAppearances& dawn = found.chapters[0];
    EXPECT_EQ(dawn.chapterId, 1);
    EXPECT_EQ(dawn.name, "Dawn");
    EXPECT_EQ(dawn.mentions, (Counts {2, 1, 0, 1}));
    EXPECT_EQ(dawn.sceneMentions, (std::vector<Counts> {{1, 0, 0, 1}, {1, 1, 0, 0}}));
    EXPECT_EQ(found.chapters[1].mentions, (Counts {1, 2, 0, 0}));
    EXPECT_TRUE(found.chapters[1].sceneMentions.empty());
    EXPECT_EQ(found.chapters[2].mentions, (Counts {0, 0, 2, 1}));
    EXPECT_TRUE(found.chapters[2].sceneMentions.empty());
}

TEST_F(AppearancesTest, HintsWhereTheTextAndThePlanDisagree)
{
    // Chapter 1 parts into its scenes: each is checked on its own text.
    WriteFile(data + "/chpt1/1.txt", "Mary at the Harbour.\n***\nAnn saw Paris.\n***\nNobody anywhere.\n");
    Scene(1, 1, 1, 1);  // Mary at the Harbour: both named
    Scene(1, 2, 1, 1);  // Mary at the Harbour: neither named, Paris is
    Scene(1, 3, 2, 2);  // Ann in Paris: neither named, and no other location either
    // Chapter 3 does not part: its scenes are checked on the chapter's text.
    WriteFile(data + "/chpt3/2.txt", "Mary in Paris.\n");
    Scene(3, 1, 1, 2);  // named in the chapter
    Scene(3, 2, 2, 1);  // Ann and Harbour never are
    // Chapter 4 has no text that can be read: nothing to check.
    std::filesystem::remove(data + "/chpt4/1.txt");
    Scene(4, 1, 1, 1);
    // A point of view and a location the lists do not hold are no hint.
    Scene(3, 3, 9, 9);

    const Appearances found = Find();
    EXPECT_EQ(HintTexts(found),
              (std::vector<std::string> {
                  "1.2 Scene 2: the point-of-view character Mary is never named in its text.",
                  "1.2 Scene 2 is set at Harbour, which its text never names; it names Paris.",
                  "1.3 Scene 3: the point-of-view character Ann is never named in its text.",
                  "3.2 Scene 2: the point-of-view character Ann is never named in the chapter's text.",
                  "3.2 Scene 2 is set at Harbour, which the chapter's text never names; it names Paris.",
              }));
    ASSERT_EQ(found.hints.size(), 5u);
    EXPECT_EQ(found.hints[0].kind, AppearanceHintKind::kViewpointNotNamed);
    EXPECT_EQ(found.hints[0].entry, 0u);
    EXPECT_EQ(found.hints[1].kind, AppearanceHintKind::kLocationNotNamed);
    EXPECT_EQ(found.hints[1].entry, 2u);
    ASSERT_EQ(found.troubles.size(), 1u);
    EXPECT_EQ(found.troubles[0].chapterId, 4);
    EXPECT_FALSE(found.chapters[2].hasText);
    EXPECT_EQ(found.chapters[2].mentions, (Counts {0, 0, 0, 0}));
}

// A name split by an italic run or a line break inside a paragraph is one name; the next
// paragraph is not its continuation. Only the changed document is read again.
TEST_F(AppearancesTest, NamesAcrossRunsAndLineBreaksOfADocument)
{
    work.documentFormat = 3;
    AddCharacter(work, "Mary Ann");  // the third character, before the locations
    const auto write = [&](const std::string& file, const std::string& body) {
        WriteFile(data + file, Docx(body));
    };
    write("/chpt1/1.docx",
          "<w:p><w:r><w:t xml:space=\"preserve\">Mary </w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:t>Ann</w:t></w:r>"
          "<w:r><w:t xml:space=\"preserve\"> came, and Mary</w:t><w:br/><w:t>Ann.</w:t></w:r></w:p>"
          "<w:p><w:r><w:t>Mary</w:t></w:r></w:p><w:p><w:r><w:t>Ann</w:t></w:r></w:p>");
    write("/chpt3/2.docx", "<w:p><w:r><w:t>Nobody.</w:t></w:r></w:p>");
    write("/chpt4/1.docx", "<w:p><w:r><w:t>Nobody.</w:t></w:r></w:p>");

    DocumentTextCache cache;
    Appearances found = FindAppearances(work, settings, NameEntriesOf(work), &cache);
    EXPECT_TRUE(found.troubles.empty());
    EXPECT_EQ(found.chapters[0].mentions, (Counts {1, 1, 2, 0, 0}));
    EXPECT_EQ(cache.documentsRead(), 3u);

    write("/chpt4/1.docx", "<w:p><w:r><w:t>Paris, said Ann.</w:t></w:r></w:p>");
    found = FindAppearances(work, settings, NameEntriesOf(work), &cache);
    EXPECT_EQ(found.chapters[2].mentions, (Counts {0, 1, 0, 0, 1}));
    EXPECT_EQ(cache.documentsRead(), 4u);
}

}  // namespace
}  // namespace qn::test
