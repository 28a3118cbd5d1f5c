#include "model/work_operations.h"

#include "app/settings.h"
#include "model/work_engine.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/fakes.h"
#include "support/records.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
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
        test::AddChapter(work, word.substr(0, open), static_cast<std::uint8_t>(std::stoi(word.substr(open + 1))));
        if (word.back() == '*') actual = work.chapters.count();
    }
    std::istringstream sceneWords(scenes);
    for (std::string word; sceneWords >> word;) {
        const auto digit = word.find_first_of("0123456789");
        unsigned chapterId = 0, order = 0;
        ASSERT_EQ(std::sscanf(word.c_str() + digit, "%u.%u", &chapterId, &order), 2) << word;
        test::AddScene(work, static_cast<std::uint16_t>(chapterId), static_cast<std::uint16_t>(order), word.substr(0, digit));
    }
    SetActualChapter(work, actual);
}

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
    return "?";
}
std::string Said(bool done) { return done ? "done" : "nothing"; }
std::string Said(int number) { return std::to_string(number); }

ChapterRecord& Chapter(_engine& work, int position) { return *work.chapters.Item(position); }

std::unique_ptr<SceneRecord> NewScene(const char* name)
{
    auto scene = std::make_unique<SceneRecord>();
    scene->name = name;
    return scene;
}

struct Case {
    const char* what;
    const char* chapters;
    const char* scenes;
    std::function<std::string(_engine&)> operation;
    const char* result;
    const char* after;  // empty: the work is as it was
};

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
constexpr const char* kTwoScenes = "a1.1 d2.1 b1.2 e2.2 c1.3";
// A chapter whose count names an order without a scene (a damaged or hand-made file).
constexpr const char* kGap = "A(3)";
constexpr const char* kGapScenes = "a1.1 c1.3";

TEST(WorkOperationsTest, ScenesKeepTheirChaptersCountAndOrders)
{
    using W = _engine;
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
             DeleteScenesOf(w, 1);
             return std::string();
         },
         "", "A1(0) B2(2) | d2.1 e2.2 | actual 0/0"},
        {"remove all scenes of a chapter not in the list", "A(1)", "a1.1 n2.1 m2.2", [](W& w) {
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

}  // namespace
}  // namespace qn
