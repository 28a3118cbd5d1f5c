/*
 * Tests the operations on a work's chapters, scenes, characters, locations and pictures, using an
 * _engine built from one-line descriptions and read back as a one-line shape. Build parses the
 * chapter and scene words, and Shape prints the work back. RunCases runs each operation on a fresh
 * work and compares its returned text and the shape afterwards. The ChapterFoldersTest fixture
 * adds a temporary works folder and a starting document, so the operations that make, copy, rename
 * and remove chapter folders can be checked on disk. A fixed clock keeps the snapshot text and
 * leftover folder names predictable.
 */
#include "model/work_operations.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/fakes.h"
#include "support/records.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

namespace qn {
namespace {

using test::FixedClock;
using test::ReadFile;
using test::ScriptedUserDialogs;
using test::TempFolder;
using test::WriteFile;

// ---- A work written down in one line, and read back the same way.
//
// Chapters: "A(3) B(2)* C(0)": name, scene count, '*' on the actual chapter; their IDs
// are 1, 2, 3 in that order. Scenes, in scene-list order: "a1.2" is scene "a" of the
// chapter with ID 1, order 2. The shape of a work is
// "<name><id>(<sceneCount>) … | <scenes> | actual <position>/<id>".

void Build(_engine& work, const std::string& chapters, const std::string& scenes)
{
    work.NewWork();
    work.editingManagement = false;  // no folders: the tests that want them switch it on
    std::istringstream chapterWords(chapters);
    int actual = 0;
    for (std::string word; chapterWords >> word;) {
        const auto open = word.find('(');
        // std::stoi reads the digits after "(" and stops at ")", so "B(2)*" gives 2. The chapter
        // just added is last, so its 1-based position equals the count.
        test::AddChapter(work, word.substr(0, open), static_cast<std::uint8_t>(std::stoi(word.substr(open + 1))));
        if (word.back() == '*') actual = work.chapters.count();
    }
    std::istringstream sceneWords(scenes);
    for (std::string word; sceneWords >> word;) {
        // The name is everything before the first digit, so scene names cannot contain digits.
        // "b1.2" gives name "b", chapter ID 1 and order 2.
        const auto digit = word.find_first_of("0123456789");
        unsigned chapterId = 0, order = 0;
        // On a malformed word, ASSERT_EQ ends Build early, leaving the work partly built and the
        // case failed.
        ASSERT_EQ(std::sscanf(word.c_str() + digit, "%u.%u", &chapterId, &order), 2) << word;
        test::AddScene(work, static_cast<std::uint16_t>(chapterId), static_cast<std::uint16_t>(order), word.substr(0, digit));
    }
    // The position stays 0 when no chapter is starred, which the shapes show as "actual 0/0".
    SetActualChapter(work, actual);
}

// Chapters are listed in order as name, ID and scene count, then scenes in scene-list order, then
// the actual position and ID. A work with no chapters and no scenes reads "| | actual 0/0".
std::string Shape(const _engine& work)
{
    std::string shape;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get())
        shape += chapter->name.str() + std::to_string(chapter->id) + "(" + std::to_string(chapter->sceneCount) + ") ";
    shape += "|";
    for (const SceneRecord* scene = work.scenes.first(); scene; scene = scene->next.get())
        shape += " " + scene->name.str() + std::to_string(scene->chapterId) + "." + std::to_string(scene->order);
    return shape + " | actual " + std::to_string(work.actualChapter) + "/" + std::to_string(work.actualChapterId);
}

std::string Said(AddResult result)
{
    switch (result) {
    case AddResult::kAdded: return "added";
    case AddResult::kNoRecord: return "no record";
    case AddResult::kListFull: return "full";
    case AddResult::kIdsUsedUp: return "ids used up";
    }
    // Reached only for a value outside the four named results.
    return "?";
}
std::string Said(bool done) { return done ? "done" : "nothing"; }
std::string Said(int number) { return std::to_string(number); }

// Positions count from 1, as Item(3) names the third chapter. The result is dereferenced as is, so
// the position must exist.
ChapterRecord& Chapter(_engine& work, int position) { return *work.chapters.Item(position); }

// Only the name is set. AddScene gives the chapter ID and order, as "f1.4" in the cases shows.
std::unique_ptr<SceneRecord> NewScene(const char* name)
{
    auto scene = std::make_unique<SceneRecord>();
    scene->name = name;
    return scene;
}

// One operation on a freshly built work, with its text result and the work's shape afterwards.
struct Case {
    const char* what;
    const char* chapters;
    const char* scenes;
    std::function<std::string(_engine&)> operation;
    const char* result;
    const char* after;  // empty: the work is as it was
};

// Each case builds its own work, so no case sees another's changes. An empty `after` turns the
// last check into a check that the operation left the work unchanged.
void RunCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _engine work;
        Build(work, c.chapters, c.scenes);
        const std::string before = Shape(work);
        EXPECT_EQ(c.operation(work), c.result);
        EXPECT_EQ(Shape(work), *c.after ? c.after : before);
    }
}

// Two chapters whose scenes are interleaved in the scene list, as they are after a writer
// has gone back and forth between chapters.
constexpr const char* kTwo = "A(3) B(2)";
// Chapter A (ID 1) owns a, b and c at orders 1 to 3, and B (ID 2) owns d and e. The two chapters'
// scenes are interleaved in the list.
constexpr const char* kTwoScenes = "a1.1 d2.1 b1.2 e2.2 c1.3";
// A chapter whose count names an order without a scene (a damaged or hand-made file).
constexpr const char* kGap = "A(3)";
// A counts three scenes, but only orders 1 and 3 have one.
constexpr const char* kGapScenes = "a1.1 c1.3";

// Moving swaps a scene's order with its neighbour's without touching the list, and returns the
// scene's order afterwards. It returns the same order when there is no neighbour to swap with: at
// either end of the count, onto an order without a scene, or past a scene beyond the count.
// ScenePosition gives the 1-based place in the whole scene list, so b1.2 is 3, and gives 0 beyond
// the count.
TEST(WorkOperationsTest, ScenesKeepTheirChaptersCountAndOrders)
{
    using W = _engine;
    // A new or copied scene gets order count + 1 and goes to the end of the scene list, even when
    // a lower order has no scene. A chapter of 255 scenes answers "full". Deleting shifts the
    // chapter's later orders down by one and lowers the count. Deleting order 0, an order past the
    // count, an order without a scene, or from a chapter counting none changes nothing.
    RunCases({
        {"add: last of its chapter, at the end of the list", kTwo, kTwoScenes,
         [](W& w) { return Said(AddScene(w, Chapter(w, 1), NewScene("f"))); }, "added",
         "A1(4) B2(2) | a1.1 d2.1 b1.2 e2.2 c1.3 f1.4 | actual 0/0"},
        {"add after an order without a scene: shown after the count", kGap, kGapScenes,
         [](W& w) { return Said(AddScene(w, Chapter(w, 1), NewScene("f"))); }, "added",
         "A1(4) | a1.1 c1.3 f1.4 | actual 0/0"},
        {"add to a chapter of 255 scenes", "A(255)", "",
         [](W& w) { return Said(AddScene(w, Chapter(w, 1), NewScene("f"))); }, "full", ""},

        {"duplicate: the copy is last of its chapter", kTwo, kTwoScenes,
         [](W& w) { return Said(DuplicateScene(w, Chapter(w, 1), 2)); }, "added",
         "A1(4) B2(2) | a1.1 d2.1 b1.2 e2.2 c1.3 b1.4 | actual 0/0"},
        {"duplicate in a chapter with an order without a scene: the copy is shown", kGap, kGapScenes,
         [](W& w) { return Said(DuplicateScene(w, Chapter(w, 1), 1)); }, "added",
         "A1(4) | a1.1 c1.3 a1.4 | actual 0/0"},
        {"duplicate an order without a scene", kGap, kGapScenes,
         [](W& w) { return Said(DuplicateScene(w, Chapter(w, 1), 2)); }, "no record", ""},
        {"duplicate a scene beyond the count, which is not shown", "A(1)", "a1.1 x1.2",
         [](W& w) { return Said(DuplicateScene(w, Chapter(w, 1), 2)); }, "no record", ""},
        {"duplicate in a chapter of 255 scenes", "A(255)", "a1.1",
         [](W& w) { return Said(DuplicateScene(w, Chapter(w, 1), 1)); }, "full", ""},

        {"delete the middle scene", kTwo, kTwoScenes, [](W& w) { return Said(DeleteScene(w, Chapter(w, 1), 2)); },
         "done", "A1(2) B2(2) | a1.1 d2.1 e2.2 c1.2 | actual 0/0"},
        {"delete the first scene", kTwo, kTwoScenes, [](W& w) { return Said(DeleteScene(w, Chapter(w, 1), 1)); },
         "done", "A1(2) B2(2) | d2.1 b1.1 e2.2 c1.2 | actual 0/0"},
        {"delete the last scene", kTwo, kTwoScenes, [](W& w) { return Said(DeleteScene(w, Chapter(w, 1), 3)); },
         "done", "A1(2) B2(2) | a1.1 d2.1 b1.2 e2.2 | actual 0/0"},
        {"delete the only scene", "A(1)", "a1.1", [](W& w) { return Said(DeleteScene(w, Chapter(w, 1), 1)); },
         "done", "A1(0) | | actual 0/0"},
        {"delete past the count", kTwo, kTwoScenes, [](W& w) { return Said(DeleteScene(w, Chapter(w, 1), 4)); },
         "nothing", ""},
        {"delete order 0", kTwo, kTwoScenes, [](W& w) { return Said(DeleteScene(w, Chapter(w, 1), 0)); },
         "nothing", ""},
        {"delete from a chapter that counts none", "A(0)", "a1.1",
         [](W& w) { return Said(DeleteScene(w, Chapter(w, 1), 1)); }, "nothing", ""},
        {"delete an order without a scene", kGap, kGapScenes,
         [](W& w) { return Said(DeleteScene(w, Chapter(w, 1), 2)); }, "nothing", ""},
        {"delete before an order without a scene", kGap, kGapScenes,
         [](W& w) { return Said(DeleteScene(w, Chapter(w, 1), 1)); }, "done", "A1(2) | c1.2 | actual 0/0"},

        {"move up: the orders change, the list order does not", kTwo, kTwoScenes,
         [](W& w) { return Said(MoveScene(w, Chapter(w, 1), 2, true)); }, "1",
         "A1(3) B2(2) | a1.2 d2.1 b1.1 e2.2 c1.3 | actual 0/0"},
        {"move down", kTwo, kTwoScenes, [](W& w) { return Said(MoveScene(w, Chapter(w, 1), 2, false)); }, "3",
         "A1(3) B2(2) | a1.1 d2.1 b1.3 e2.2 c1.2 | actual 0/0"},
        {"move the first up", kTwo, kTwoScenes, [](W& w) { return Said(MoveScene(w, Chapter(w, 1), 1, true)); },
         "1", ""},
        {"move the last down", kTwo, kTwoScenes, [](W& w) { return Said(MoveScene(w, Chapter(w, 1), 3, false)); },
         "3", ""},
        {"move down onto an order without a scene", kGap, kGapScenes,
         [](W& w) { return Said(MoveScene(w, Chapter(w, 1), 1, false)); }, "1", ""},
        {"move the last shown down past a scene beyond the count", "A(2)", "a1.1 b1.2 x1.3",
         [](W& w) { return Said(MoveScene(w, Chapter(w, 1), 2, false)); }, "2", ""},

        {"remove all scenes of a chapter", kTwo, kTwoScenes, [](W& w) {
             // Every scene with chapter ID 1 goes and A's count becomes 0. B's scenes keep their
             // orders.
             DeleteScenesOf(w, 1);
             return std::string();
         },
         "", "A1(0) B2(2) | d2.1 e2.2 | actual 0/0"},
        {"remove all scenes of a chapter not in the list", "A(1)", "a1.1 n2.1 m2.2", [](W& w) {
             // Scenes of an ID no chapter has are removed too, and A keeps its count and scene.
             DeleteScenesOf(w, 2);
             return std::string();
         },
         "", "A1(1) | a1.1 | actual 0/0"},

        {"position of a shown scene", kTwo, kTwoScenes,
         [](W& w) { return Said(ScenePosition(w, Chapter(w, 1), 2)); }, "3", ""},
        {"position of a scene beyond the count", "A(1)", "a1.1 x1.2",
         [](W& w) { return Said(ScenePosition(w, Chapter(w, 1), 2)); }, "0", ""},
    });
}

// One scene in B and 254 in A fill the scene list to 255 across all chapters. B still has room of
// its own, yet it is refused with "full", and neither count changes.
TEST(WorkOperationsTest, AWorkOf255ScenesTakesNoMoreAndCountsNothing)
{
    _engine work;
    Build(work, "A(0) B(0)", "");
    ASSERT_EQ(AddScene(work, Chapter(work, 2), NewScene("b")), AddResult::kAdded);
    for (int i = 0; i < 254; ++i) ASSERT_EQ(AddScene(work, Chapter(work, 1), NewScene("a")), AddResult::kAdded);

    EXPECT_EQ(AddScene(work, Chapter(work, 2), NewScene("c")), AddResult::kListFull);
    EXPECT_EQ(DuplicateScene(work, Chapter(work, 2), 1), AddResult::kListFull);
    EXPECT_EQ(Chapter(work, 2).sceneCount, 1);
    EXPECT_EQ(Chapter(work, 1).sceneCount, 254);
    EXPECT_EQ(work.scenes.count(), 255);
}

// The actual chapter, the chapter operations that move it, and the chapters' IDs; without
// chapter management, so nothing is on disk (the folders have their own tests below).
constexpr const char* kThree = "A(1) B(1)* C(1)";
// Each of the three chapters owns one scene, and B at position 2 with ID 2 is actual.
constexpr const char* kThreeScenes = "a1.1 b2.1 c3.1";

TEST(WorkOperationsTest, TheActualChapterIsAChapterThatExistsWithItsPositionAndId)
{
    using W = _engine;
    const _qnSettings settings;
    const FixedClock clock;
    // Adds chapter `name` with `scenes` added to it before the chapter itself.
    const auto add = [&](W& w, const char* name, std::initializer_list<const char*> scenes = {}) {
        // The draft takes its scenes before AddChapter adds it. They end up under the new
        // chapter's ID, as "d4.1 e4.2" shows.
        auto chapter = NewChapterDraft(w);
        chapter->name = name;
        for (const char* scene : scenes) EXPECT_EQ(AddScene(w, *chapter, NewScene(scene)), AddResult::kAdded);
        return Said(AddChapter(w, settings, clock, std::move(chapter)));
    };
    // A new chapter that received a scene and was then given up.
    const auto giveUpNewChapter = [](W& w) { EXPECT_EQ(AddScene(w, *NewChapterDraft(w), NewScene("x")), AddResult::kAdded); };
    const auto remove = [&](int position) {
        return [&settings, position](W& w) { return Said(RemoveChapter(w, settings, position)); };
    };
    const auto move = [](int position, bool up) {
        return [position, up](W& w) { return Said(MoveChapter(w, position, up)); };
    };
    const auto setActual = [](int position) {
        // ActualChapterRecord yields a chapter only when a chapter sits at the stored position
        // with the stored ID. So positions 0, past the end or negative give "none", and the work
        // records 0/0.
        return [position](W& w) {
            SetActualChapter(w, position);
            const ChapterRecord* actual = ActualChapterRecord(w);
            return actual ? actual->name.str() : std::string("none");
        };
    };
    // Removing a chapter also removes its scenes. The actual chapter stays the same chapter when
    // another one goes, and when it goes itself the last chapter becomes actual, as C at 2/3
    // shows. Moving returns the chapter's new position, or the given one when it cannot move, and
    // the actual chapter follows by ID. A new chapter gets the last ID plus one and becomes
    // actual. A duplicate gets a new ID and no scenes, and leaves the actual chapter as it was.
    RunCases({
        {"make the third actual", kThree, kThreeScenes, setActual(3), "C",
         "A1(1) B2(1) C3(1) | a1.1 b2.1 c3.1 | actual 3/3"},
        {"make position 0 actual", kThree, kThreeScenes, setActual(0), "none",
         "A1(1) B2(1) C3(1) | a1.1 b2.1 c3.1 | actual 0/0"},
        {"make a position past the end actual", kThree, kThreeScenes, setActual(4), "none",
         "A1(1) B2(1) C3(1) | a1.1 b2.1 c3.1 | actual 0/0"},
        {"make a negative position actual", kThree, kThreeScenes, setActual(-1), "none",
         "A1(1) B2(1) C3(1) | a1.1 b2.1 c3.1 | actual 0/0"},

        {"a position and an ID that disagree name no chapter", kThree, kThreeScenes,
         [](W& w) {
             // The actual ID stays 2 while position 1 holds A, so no chapter matches both.
             w.actualChapter = 1;  // as a change of the position alone would leave it
             return std::string(ActualChapterRecord(w) ? "a chapter" : "none");
         },
         "none", "A1(1) B2(1) C3(1) | a1.1 b2.1 c3.1 | actual 1/2"},

        {"remove the actual chapter: the last becomes actual", kThree, kThreeScenes, remove(2), "done",
         "A1(1) C3(1) | a1.1 c3.1 | actual 2/3"},
        {"remove a chapter before the actual one: it follows", "A(1) B(1) C(1)*", kThreeScenes, remove(1), "done",
         "B2(1) C3(1) | b2.1 c3.1 | actual 2/3"},
        {"remove a chapter after the actual one", "A(1)* B(1) C(1)", kThreeScenes, remove(2), "done",
         "A1(1) C3(1) | a1.1 c3.1 | actual 1/1"},
        {"remove the last chapter while it is actual", "A(1) B(1) C(1)*", kThreeScenes, remove(3), "done",
         "A1(1) B2(1) | a1.1 b2.1 | actual 2/2"},
        {"remove the only chapter: none is actual", "A(1)*", "a1.1", remove(1), "done", "| | actual 0/0"},
        {"remove a chapter that is not there", kThree, kThreeScenes, remove(4), "nothing", ""},
        {"remove at position 0", kThree, kThreeScenes, remove(0), "nothing", ""},

        {"move the actual chapter up: it stays actual", kThree, kThreeScenes, move(2, true), "1",
         "B2(1) A1(1) C3(1) | a1.1 b2.1 c3.1 | actual 1/2"},
        {"move another chapter over the actual one", kThree, kThreeScenes, move(1, false), "2",
         "B2(1) A1(1) C3(1) | a1.1 b2.1 c3.1 | actual 1/2"},
        {"move the actual chapter down to the end", kThree, kThreeScenes, move(2, false), "3",
         "A1(1) C3(1) B2(1) | a1.1 b2.1 c3.1 | actual 3/2"},
        {"move with no actual chapter", "A(0) B(0)", "", move(1, false), "2", "B2(0) A1(0) | | actual 0/0"},
        {"move the first up", kThree, kThreeScenes, move(1, true), "1", ""},
        {"move the last down", kThree, kThreeScenes, move(3, false), "3", ""},
        {"move a position past the end", kThree, kThreeScenes, move(4, true), "4", ""},

        {"add: the new chapter is last and actual", kThree, kThreeScenes, [&](W& w) { return add(w, "D"); },
         "added", "A1(1) B2(1) C3(1) D4(0) | a1.1 b2.1 c3.1 | actual 4/4"},
        {"add after removing the last chapter: its ID is not given again", kThree, kThreeScenes,
         [&](W& w) {
             (void)RemoveChapter(w, settings, 3);
             // Removing C leaves the last ID at 3. D therefore gets ID 4 and, as the last chapter,
             // becomes actual at position 3.
             return add(w, "D");
         },
         "added", "A1(1) B2(1) D4(0) | a1.1 b2.1 | actual 3/4"},
        {"add a chapter whose scenes were added before it", kThree, kThreeScenes,
         [&](W& w) { return add(w, "D", {"d", "e"}); }, "added",
         "A1(1) B2(1) C3(1) D4(2) | a1.1 b2.1 c3.1 d4.1 e4.2 | actual 4/4"},
        // A new chapter's scenes join the scene list before the chapter joins its list; when
        // the chapter is then given up, they must not turn up in the chapter that gets its ID.
        {"add after a new chapter with a scene was given up", kThree, kThreeScenes,
         [&](W& w) {
             // The given-up draft's scene "x" is gone afterwards, and D's own scene takes order 1.
             giveUpNewChapter(w);
             return add(w, "D", {"d"});
         },
         "added", "A1(1) B2(1) C3(1) D4(1) | a1.1 b2.1 c3.1 d4.1 | actual 4/4"},
        {"add without scenes after a new chapter with a scene was given up", kThree, kThreeScenes,
         [&](W& w) {
             giveUpNewChapter(w);
             return add(w, "D");
         },
         "added", "A1(1) B2(1) C3(1) D4(0) | a1.1 b2.1 c3.1 | actual 4/4"},
        {"duplicate after a new chapter with a scene was given up", kThree, kThreeScenes,
         [&](W& w) {
             giveUpNewChapter(w);
             // The copy of A gets ID 4 with no scenes, so the given-up draft's scene does not turn
             // up under it.
             return Said(DuplicateChapter(w, settings, clock, 1));
         },
         "added", "A1(1) B2(1) C3(1) A4(0) | a1.1 b2.1 c3.1 | actual 2/2"},
        {"duplicate: a new ID, no scenes, the actual chapter stays", kThree, kThreeScenes,
         [&](W& w) { return Said(DuplicateChapter(w, settings, clock, 1)); }, "added",
         "A1(1) B2(1) C3(1) A4(0) | a1.1 b2.1 c3.1 | actual 2/2"},
        {"duplicate a chapter that is not there", kThree, kThreeScenes,
         [&](W& w) { return Said(DuplicateChapter(w, settings, clock, 4)); }, "no record", ""},
    });
}

TEST(WorkOperationsTest, A255thChapterIsTheLastAndTheLastIdIsNeverGivenTwice)
{
    const _qnSettings settings;
    const FixedClock clock;
    _engine work;
    Build(work, "A(0)*", "");
    // Duplicating A 254 times brings the chapter list to 255.
    for (int i = 1; i < 255; ++i) ASSERT_EQ(DuplicateChapter(work, settings, clock, 1), AddResult::kAdded);
    EXPECT_EQ(AddChapter(work, settings, clock, NewChapterDraft(work)), AddResult::kListFull);
    EXPECT_EQ(DuplicateChapter(work, settings, clock, 1), AddResult::kListFull);
    EXPECT_EQ(work.chapters.count(), 255);

    // Removing one chapter frees a place, so the refusals below come from the IDs alone. The count
    // and the last ID stay as they were.
    ASSERT_TRUE(RemoveChapter(work, settings, 255));
    work.chapters.SetLastId(0xFFFF);  // as a long-lived work can have it
    EXPECT_EQ(AddChapter(work, settings, clock, NewChapterDraft(work)), AddResult::kIdsUsedUp);
    EXPECT_EQ(DuplicateChapter(work, settings, clock, 1), AddResult::kIdsUsedUp);
    EXPECT_EQ(work.chapters.count(), 254);
    EXPECT_EQ(work.chapters.LastId(), 0xFFFF);
}

// With chapter management: a works folder with a data folder "d", and a shared data
// folder with the starting documents.
class ChapterFoldersTest : public testing::Test {
protected:
    // Build must run before the three work settings below, because it switches editingManagement
    // off. A new chapter's folder goes under works/d, and its 1.txt comes from
    // data/defaults/1.txt.
    ChapterFoldersTest()
    {
        settings.worksPath = temp / "works";
        settings.dataPath = temp / "data";
        for (const char* folder : {"works", "works/d", "works/d/graph", "data", "data/defaults"}) CreateFolder(temp / folder);
        WriteFile(temp / "data/defaults/1.txt", "start");
        Build(work, "A(1)* B(0)", "a1.1");
        work.editingManagement = true;
        work.dataFolder = "d";
        work.hasFileName = true;
    }

    // Paths inside the work's data folder, where Data("") is that folder itself.
    std::string Data(const std::string& path) const { return settings.worksPath + "/d/" + path; }
    // Chapter 1's folder holds two snapshots with the writer's text.
    void WriteChapterOne()
    {
        CreateFolder(Data("chpt1"));
        for (const char* file : {"1.txt", "2.txt", "snap1.txt", "snap2.txt"}) WriteFile(Data("chpt1/") + file, "mine");
    }

    TempFolder temp;
    _qnSettings settings;
    // Each new chapter's snap1.txt holds this clock's text, which the tests look for.
    FixedClock clock {"01 02 2027"};
    _engine work;
};

TEST_F(ChapterFoldersTest, CanAddChaptersOnlyToANamedWorkWhenTheyHaveFolders)
{
    const struct {
        bool management, named, folder, can;
    } cases[] = {
        {false, false, false, true},
        {true, true, true, true},
        {true, true, false, true},  // AddChapter makes it
        // A never-saved work's data folder name is the default one, whose folder may well
        // be another unnamed work's: its chapters would write into that work's.
        {true, false, true, false},
        {true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.management << c.named << c.folder);
        work.editingManagement = c.management;
        work.hasFileName = c.named;
        // "missing" names no folder under works.
        work.dataFolder = c.folder ? "d" : "missing";
        EXPECT_EQ(CanAddChapters(work, settings), c.can);
    }
}

TEST_F(ChapterFoldersTest, AnAddedChapterHasItsFolderWithSnapshotOne)
{
    work.dataFolder = "new";  // a named work whose data folder is missing gets it
    // The new chapter gets ID 3 and so folder chpt3. It is made together with the missing data
    // folder and that folder's graph folder.
    ASSERT_EQ(AddChapter(work, settings, clock, NewChapterDraft(work)), AddResult::kAdded);

    EXPECT_EQ(work.chapters.Item(3)->snapshotCount, 1);
    EXPECT_EQ(ReadFile(settings.worksPath + "/new/chpt3/1.txt"), "start");
    EXPECT_NE(ReadFile(settings.worksPath + "/new/chpt3/snap1.txt").find("01 02 2027"), std::string::npos);
    EXPECT_TRUE(FolderExists(settings.worksPath + "/new/graph"));
}

TEST_F(ChapterFoldersTest, AWorkWithoutItsDataFolderReceivesNoChapter)
{
    work.hasFileName = false;
    work.dataFolder = "missing";
    const std::string before = Shape(work);
    // Each call throws FileError before anything changes. The tests below check the shape, the
    // last ID of 2, and that no folder appeared.
    EXPECT_THROW((void)AddChapter(work, settings, clock, NewChapterDraft(work)), FileError);
    EXPECT_THROW((void)DuplicateChapter(work, settings, clock, 1), FileError);
    EXPECT_EQ(Shape(work), before);
    EXPECT_EQ(work.chapters.LastId(), 2);
    EXPECT_FALSE(FolderExists(settings.worksPath + "/missing"));
}

TEST_F(ChapterFoldersTest, ACopyGetsAFolderOfItsOwnAndTheSourceKeepsItsText)
{
    WriteChapterOne();
    // The copy, ID 3, starts from the starting document alone. None of chapter 1's files reach it.
    ASSERT_EQ(DuplicateChapter(work, settings, clock, 1), AddResult::kAdded);

    EXPECT_EQ(ReadFile(Data("chpt3/1.txt")), "start");
    EXPECT_FALSE(FileExists(Data("chpt3/2.txt")));
    for (const char* file : {"1.txt", "2.txt", "snap1.txt", "snap2.txt"}) EXPECT_EQ(ReadFile(Data("chpt1/") + file), "mine");
}

// A copy made, written in and discarded unsaved leaves its folder: the next chapter of
// that ID, added or copied, starts from the starting document, and the leftover is kept.
TEST_F(ChapterFoldersTest, ANewChapterNeverTakesOverALeftoverFolder)
{
    WriteChapterOne();
    const struct {
        const char* what;
        std::function<AddResult(_engine&)> add;
    } cases[] = {
        {"added", [&](_engine& w) { return AddChapter(w, settings, clock, NewChapterDraft(w)); }},
        {"copied", [&](_engine& w) { return DuplicateChapter(w, settings, clock, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh data folder holding chapter 1's text and a leftover chpt3,
        // so neither case sees the other's rename.
        std::filesystem::remove_all(Data(""));
        CreateFolder(Data(""));
        WriteChapterOne();
        CreateFolder(Data("chpt3"));
        for (const char* file : {"1.txt", "2.txt", "snap1.txt", "snap2.txt"})
            WriteFile(Data("chpt3/") + file, "discarded");
        // A separate work with A and B gives ID 3 to its next chapter, which is the leftover
        // folder's ID.
        _engine saved;
        Build(saved, "A(1)* B(0)", "a1.1");
        saved.editingManagement = true;
        saved.dataFolder = "d";
        saved.hasFileName = true;

        ASSERT_EQ(c.add(saved), AddResult::kAdded);

        EXPECT_EQ(saved.chapters.Item(3)->id, 3);
        EXPECT_EQ(ReadFile(Data("chpt3/1.txt")), "start");
        EXPECT_FALSE(FileExists(Data("chpt3/2.txt")));
        EXPECT_NE(ReadFile(Data("chpt3/snap1.txt")).find("01 02 2027"), std::string::npos);
        // The leftover's four files survive intact under a chpt3.old- name taken from the fixed
        // clock.
        for (const char* file : {"1.txt", "2.txt", "snap1.txt", "snap2.txt"})
            EXPECT_EQ(ReadFile(Data("chpt3.old-20270201/") + file), "discarded");
        EXPECT_EQ(ReadFile(Data("chpt1/2.txt")), "mine");
    }
}

TEST_F(ChapterFoldersTest, RemovingAChapterRemovesItsFolderOnly)
{
    WriteChapterOne();
    CreateFolder(Data("chpt2"));
    WriteFile(Data("chpt2/1.txt"), "other");
    // Removing A deletes chpt1. B, ID 2, is now at position 1 and keeps chpt2.
    ASSERT_TRUE(RemoveChapter(work, settings, 1));
    EXPECT_FALSE(FolderExists(Data("chpt1")));
    EXPECT_EQ(ReadFile(Data("chpt2/1.txt")), "other");

    // Without management a chapter has no folder, and a folder of its name is not its own.
    work.editingManagement = false;
    // Position 1 is now B, and chpt2 stays because without management B has no folder.
    ASSERT_TRUE(RemoveChapter(work, settings, 1));
    EXPECT_EQ(ReadFile(Data("chpt2/1.txt")), "other");
}

TEST_F(ChapterFoldersTest, AnUnsafeDataFolderNameStopsTheRemovalBeforeAnythingGoes)
{
    WriteChapterOne();
    // This name leads back to works/d itself, yet it is refused. The chapter stays in the work,
    // and its files stay on disk.
    work.dataFolder = "../works/d";
    const std::string before = Shape(work);
    EXPECT_THROW(RemoveChapter(work, settings, 1), FileError);
    EXPECT_EQ(Shape(work), before);
    EXPECT_EQ(ReadFile(Data("chpt1/2.txt")), "mine");
}

// Scenes point at characters and locations by position. Four scenes point at none and at
// each of three characters, and at the three locations the other way round, so that each
// removal shows which field it renumbers and that it leaves the other alone.
TEST(WorkOperationsTest, RemovingACharacterOrLocationRenumbersTheScenesPointingAtIt)
{
    const struct {
        const char* what;
        void (*remove)(_engine&, int);
        int position;
        const char* names;        // characters, then locations, after the removal
        const char* povs;         // the scenes' povCharacter
        const char* locations;    // the scenes' location
    } cases[] = {
        {"character 2", RemoveCharacter, 2, "P R / X Y Z", "0 1 0 2", "3 2 1 0"},
        {"character 1", RemoveCharacter, 1, "Q R / X Y Z", "0 0 1 2", "3 2 1 0"},
        {"character 3", RemoveCharacter, 3, "P Q / X Y Z", "0 1 2 0", "3 2 1 0"},
        {"no character 4", RemoveCharacter, 4, "P Q R / X Y Z", "0 1 2 3", "3 2 1 0"},
        {"no character 0", RemoveCharacter, 0, "P Q R / X Y Z", "0 1 2 3", "3 2 1 0"},
        {"location 2", RemoveLocation, 2, "P Q R / X Z", "0 1 2 3", "2 0 1 0"},
        {"location 3", RemoveLocation, 3, "P Q R / X Y", "0 1 2 3", "0 2 1 0"},
        {"no location 4", RemoveLocation, 4, "P Q R / X Y Z", "0 1 2 3", "3 2 1 0"},
        {"idea 1: scenes do not point at ideas", RemoveIdea, 1, "P Q R / X Y Z", "0 1 2 3", "3 2 1 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        _engine work;
        Build(work, "A(4)", "a1.1 b1.2 c1.3 d1.4");
        for (const char* name : {"P", "Q", "R"}) test::AddCharacter(work, name);
        for (const char* name : {"X", "Y", "Z"}) test::AddLocation(work, name);
        test::AddIdea(work, "I");
        // Scene i points at character i and location 3 - i, with 0 pointing at none, so the
        // locations run 3 2 1 0.
        int i = 0;
        for (SceneRecord* scene = work.scenes.first(); scene; scene = scene->next.get(), ++i) {
            scene->povCharacter = static_cast<std::uint16_t>(i);
            scene->location = static_cast<std::uint16_t>(3 - i);
        }

        // A scene pointing at the removed entry drops to 0, higher positions fall by one, and
        // lower ones stay. Removing character 2 turns 0 1 2 3 into 0 1 0 2, and leaves the
        // locations alone.
        c.remove(work, c.position);

        std::string names, povs, locations;
        for (const CharacterRecord* r = work.characters.first(); r; r = r->next.get()) names += r->name.str() + " ";
        names += "/";
        for (const LocationRecord* r = work.locations.first(); r; r = r->next.get()) names += " " + r->name.str();
        for (const SceneRecord* scene = work.scenes.first(); scene; scene = scene->next.get()) {
            povs += (povs.empty() ? "" : " ") + std::to_string(scene->povCharacter);
            locations += (locations.empty() ? "" : " ") + std::to_string(scene->location);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(povs, c.povs);
        EXPECT_EQ(locations, c.locations);
        // Comparing the function pointer tells which case removed the only idea.
        EXPECT_EQ(work.ideas.count(), c.remove == RemoveIdea ? 0 : 1);
    }
}

// ---- Pictures

TEST(WorkOperationsTest, PictureUsersNamesEveryCharacterAndLocationShowingIt)
{
    _engine work;
    work.NewWork();
    test::AddCharacter(work, "Ann", "cat.png");
    test::AddCharacter(work, "Bob", "default3.bmp");
    test::AddLocation(work, "Inn", "cat.png");
    test::AddCharacter(work, "Cid", "cat.png");

    // Characters come before locations whatever order they were added in, each labelled with its
    // kind. Only a whole file name matches, so "cat" finds nothing.
    EXPECT_EQ(PictureUsers(work, "cat.png"), (std::vector<std::string>{"Character Ann", "Character Cid", "Location Inn"}));
    EXPECT_EQ(PictureUsers(work, "default3.bmp"), (std::vector<std::string>{"Character Bob"}));
    EXPECT_TRUE(PictureUsers(work, "cat").empty());
    EXPECT_TRUE(PictureUsers(work, "dog.png").empty());
}

TEST(WorkOperationsTest, LoadPicturesReadsTheNotesAndCountsTheImportedPictures)
{
    TempFolder temp;
    _qnSettings settings;
    settings.worksPath = temp.path();
    for (const char* folder : {"d", "d/graph"}) CreateFolder(temp / folder);
    for (const char* picture : {"cat.png", "dog.png"}) WriteFile(temp / "d/graph/" + picture, "p");
    WriteFile(temp / "d/graph/notes.txt", "cat.png\nA cat\ndefault1.bmp\nA man\n");
    // Both pictures count but notes.txt does not, and a missing folder counts 0.
    EXPECT_EQ(CountImportedPictures(temp / "d/graph"), 2);
    EXPECT_EQ(CountImportedPictures(temp / "none"), 0);

    _engine work;
    work.NewWork();
    work.dataFolder = "d";
    ScriptedUserDialogs dialogs;
    // The picture list comes from the notes file's alternating name and note lines. So
    // default1.bmp is listed though absent from the folder, and dog.png is not listed.
    LoadPictures(work, settings, dialogs);
    EXPECT_EQ(work.pictures.fileNames(), (std::vector<std::string>{"cat.png", "default1.bmp"}));
    EXPECT_EQ(work.pictures.GetNote("cat.png"), "A cat");
    EXPECT_EQ(work.importedPicturesCount, 2);
    EXPECT_TRUE(dialogs.log().empty());

    // A work whose notes file is missing has no notes, and still counts its pictures.
    std::remove((temp / "d/graph/notes.txt").c_str());
    LoadPictures(work, settings, dialogs);
    // Nothing from the previous load is kept.
    EXPECT_EQ(work.pictures.Count(), 0);
    EXPECT_EQ(work.importedPicturesCount, 2);
    EXPECT_TRUE(dialogs.log().empty());

    // One that cannot be read is told once, and the pictures are still counted.
    CreateFolder(temp / "d/graph/notes.txt");
    LoadPictures(work, settings, dialogs);
    EXPECT_EQ(work.importedPicturesCount, 2);
    // The log is never cleared here, so a single entry means only this third load reported.
    ASSERT_EQ(dialogs.log().size(), 1u);
    EXPECT_EQ(dialogs.log()[0].text.rfind("File handling error occurred. Details: Cannot read ", 0), 0u)
        << dialogs.log()[0].text;
}

}  // namespace
}  // namespace qn
