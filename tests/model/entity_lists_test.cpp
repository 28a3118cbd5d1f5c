/*
 * Tests the record lists for chapters, scenes, characters, ideas and locations. They cover adding,
 * deleting, moving and duplicating records, ID handling, the 255-record limit with its refusal
 * texts, snapshot count bounds, and scene orders within a chapter. CheckedNames walks a list
 * forward through the owning next pointers and backward through the raw prev pointers, checks
 * first, last and count against both walks, and returns the names as one string for compact
 * comparison. RunScript drives a chapter list from a short script so each case fits on one line.
 * The scene fixture fills a list with two chapters' scenes whose orders are interleaved.
 */
#include "model/chapter_list.h"
#include "model/character_list.h"
#include "model/idea_list.h"
#include "model/location_list.h"
#include "model/scene_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace qn {
namespace {

// Walks the chain both ways and checks every invariant of first, last, count, next, prev.
// Returns the names in list order, e.g. "A C D".
template <class List>
std::string CheckedNames(const List& list)
{
    std::vector<std::string> forward;
    // Starts as a null pointer of the type first() returns, so the first record's prev is checked
    // against null.
    const auto* previous = decltype(list.first())(nullptr);
    // next owns the following record, hence get(); prev is a plain pointer used by the backward
    // walk.
    for (const auto* record = list.first(); record != nullptr; record = record->next.get()) {
        EXPECT_EQ(record->prev, previous);
        forward.push_back(record->name.str());
        previous = record;
    }
    // After the loop previous is the tail, which must equal last(), or null for an empty list.
    EXPECT_EQ(list.last(), previous);
    EXPECT_EQ(forward.size(), static_cast<std::size_t>(list.count()));
    std::vector<std::string> backward;
    for (const auto* record = list.last(); record != nullptr; record = record->prev) backward.push_back(record->name.str());
    // Reversing the backward walk must give the forward walk, which catches a prev that skips or
    // repeats a record.
    EXPECT_EQ(std::vector<std::string>(backward.rbegin(), backward.rend()), forward);

    std::string names;
    // Joins the names with single spaces; an empty list gives "".
    for (const std::string& name : forward) names += (names.empty() ? "" : " ") + name;
    return names;
}

std::unique_ptr<ChapterRecord> Chapter(const std::string& name)
{
    auto chapter = std::make_unique<ChapterRecord>();
    chapter->name = name;
    return chapter;
}

// Runs a script of chapter list operations: "+" adds the next lettered chapter with a new
// ID, "-k" deletes position k, "^k" and "vk" move position k up and down, "*k" duplicates.
void RunScript(cChapter& chapters, const std::string& script)
{
    std::istringstream steps(script);
    std::string step;
    // letter advances only on "+", so names record the order of additions, and a deleted letter is
    // never reused.
    char letter = 'A';
    while (steps >> step) {
        // A step with no number gets k = 0, which "+" ignores and which is outside the list for
        // the other steps.
        const int k = step.size() > 1 ? std::stoi(step.substr(1)) : 0;
        switch (step[0]) {
        // Passing true asks Add to give the chapter a new ID; an ASSERT failure here leaves only
        // RunScript, not the test.
        case '+': ASSERT_EQ(chapters.Add(Chapter(std::string(1, letter++)), true), AddResult::kAdded); break;
        case '-': chapters.Delete(k); break;
        case '^': chapters.MoveUp(k); break;
        case 'v': chapters.MoveDown(k); break;
        // The result is dropped because several cases duplicate positions outside the list and
        // expect no change.
        case '*': (void)chapters.Duplicate(k); break;
        default: FAIL() << "unknown step " << step;
        }
    }
}

TEST(ChapterListTest, OperationsKeepTheChainAndTheIds)
{
    struct Case {
        const char* script;
        const char* names;
        std::vector<std::uint16_t> ids;
        std::uint16_t lastId;
    };
    // Trace of the first case: A, B, C get IDs 1, 2, 3; deleting position 2 drops B; D then gets
    // ID 4, not the freed 2, giving "A C D" with IDs 1 3 4. In the fifth case, 0 and 3 lie outside
    // a two-record list, and moving the first record up or the final one down also changes
    // nothing.
    const Case cases[] = {
        {"+ + + -2 +", "A C D", {1, 3, 4}, 4},            // IDs are never given out twice
        {"+ -1", "", {}, 1},                              // the only record
        {"+ + + -3", "A B", {1, 2}, 3},                   // the final record: its predecessor is last
        {"+ + + -1", "B C", {2, 3}, 3},
        {"+ + -0 -3 ^1 v2 ^3 v0 *0 *3", "A B", {1, 2}, 2},  // positions outside the list change nothing
        {"+ + + ^3 +", "A C B D", {1, 3, 2, 4}, 4},       // Add after moving the final record up
        {"+ + + v2 +", "A C B D", {1, 3, 2, 4}, 4},
        {"+ + + v1", "B A C", {2, 1, 3}, 3},
        {"+ + ^2", "B A", {2, 1}, 2},
        {"+ + + *2", "A B C B", {1, 2, 3, 4}, 4},
        {"+ + + -2 -1 -1 +", "D", {4}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        cChapter chapters;
        RunScript(chapters, c.script);
        EXPECT_EQ(CheckedNames(chapters), c.names);
        std::vector<std::uint16_t> ids;
        // Positions are 1-based, from 1 to count().
        for (int position = 1; position <= chapters.count(); ++position) ids.push_back(chapters.IdAt(position));
        EXPECT_EQ(ids, c.ids);
        // LastId keeps the highest ID ever given out, even after that record is deleted: 1 in "+
        // -1", 3 in "+ + + -3".
        EXPECT_EQ(chapters.LastId(), c.lastId);
    }
}

TEST(ChapterListTest, LookupsAndDuplicate)
{
    cChapter chapters;
    // Leaves A with ID 1 and C with ID 3, so ID 2 belongs to no record and C is at position 2.
    RunScript(chapters, "+ + + -2");
    EXPECT_EQ(chapters.PositionOfId(3), 2);
    EXPECT_EQ(chapters.PositionOfId(2), 0);
    EXPECT_EQ(chapters.Item(0), nullptr);
    // Item is 1-based: position 0 and position count() + 1 give null.
    EXPECT_EQ(chapters.Item(3), nullptr);

    ChapterRecord* source = chapters.Item(2);
    source->shortDescription = "short";
    source->sceneCount = 7;
    source->snapshotCount = 9;
    source->description = {"one", "", "three"};
    // The copy goes at the end with the next ID 4. It keeps the name, short description and
    // description, but its scene count is reset to 0 and its snapshot count to 1.
    ASSERT_EQ(chapters.Duplicate(2), AddResult::kAdded);
    const ChapterRecord* copy = chapters.last();
    EXPECT_EQ(copy->id, 4);
    EXPECT_EQ(copy->name, "C");
    EXPECT_EQ(copy->shortDescription, "short");
    EXPECT_EQ(copy->sceneCount, 0);
    EXPECT_EQ(copy->snapshotCount, 1);
    EXPECT_EQ(copy->description, source->description);
}

TEST(ChapterListTest, SnapshotCountStaysInRange)
{
    cChapter chapters;
    RunScript(chapters, "+");
    // A fresh chapter's first step down is refused with false.
    EXPECT_FALSE(chapters.SnapshotDown(1));
    EXPECT_TRUE(chapters.SnapshotUp(1));
    EXPECT_TRUE(chapters.SnapshotUp(1));
    EXPECT_TRUE(chapters.SnapshotDown(1));
    EXPECT_EQ(chapters.Item(1)->snapshotCount, 1);
    // At the top of the std::uint16_t range a step up is refused and the count stays 65535 rather
    // than wrapping to 0.
    chapters.Item(1)->snapshotCount = 65535;
    EXPECT_FALSE(chapters.SnapshotUp(1));
    EXPECT_EQ(chapters.Item(1)->snapshotCount, 65535);
    // Position 2 holds no chapter, so the step is refused.
    EXPECT_FALSE(chapters.SnapshotUp(2));
}

// Fills a list to its limit and checks that the next record is refused with the message.
template <class List, class Record, class AddFn>
void ExpectLimit(List& list, AddFn add, const char* message)
{
    // Records 1 to 255 are accepted; the index in the message shows which add failed.
    for (int i = 1; i <= 255; ++i) ASSERT_EQ(add(list, std::make_unique<Record>()), AddResult::kAdded) << i;
    EXPECT_EQ(add(list, std::make_unique<Record>()), AddResult::kListFull);
    // Duplicate is held to the same limit as Add.
    EXPECT_EQ(list.Duplicate(1), AddResult::kListFull);
    EXPECT_EQ(list.count(), 255);
    EXPECT_EQ(List::RefusalText(AddResult::kListFull), message);
    EXPECT_EQ(List::RefusalText(AddResult::kAdded), "");
}

TEST(EntityListsTest, EveryListHoldsAtMost255Records)
{
    cChapter chapters;
    // The record type is given explicitly because it cannot be deduced from the generic lambda.
    ExpectLimit<cChapter, ChapterRecord>(chapters, [](auto& l, auto r) { return l.Add(std::move(r), true); },
                                         "A work can hold at most 255 chapters.");
    // LastId stays 255 after the refused Add and Duplicate, so a refusal takes no ID.
    EXPECT_EQ(chapters.LastId(), 255);  // refused chapters used no ID
    cScene scenes;
    ExpectLimit<cScene, SceneRecord>(scenes, [](auto& l, auto r) { return l.Add(std::move(r)); },
                                     "A work can hold at most 255 scenes.");
    // Default-constructed scenes are all counted under chapter ID 0.
    EXPECT_EQ(scenes.CountInChapter(0), 255);
    cCharacter characters;
    ExpectLimit<cCharacter, CharacterRecord>(characters, [](auto& l, auto r) { return l.Add(std::move(r)); },
                                             "A work can hold at most 255 characters.");
    cIdea ideas;
    ExpectLimit<cIdea, IdeaRecord>(ideas, [](auto& l, auto r) { return l.Add(std::move(r)); },
                                   "A work can hold at most 255 ideas.");
    cLocation locations;
    ExpectLimit<cLocation, LocationRecord>(locations, [](auto& l, auto r) { return l.Add(std::move(r)); },
                                           "A work can hold at most 255 locations.");
}

TEST(ChapterListTest, RefusesANewIdOnceAllAreGivenOut)
{
    cChapter chapters;
    // The ID counter is at the top of the std::uint16_t range, so no new ID can be given out.
    chapters.SetLastId(65535);
    EXPECT_EQ(chapters.Add(Chapter("A"), true), AddResult::kIdsUsedUp);
    EXPECT_EQ(chapters.count(), 0);
    EXPECT_FALSE(cChapter::RefusalText(AddResult::kIdsUsedUp).empty());
    // With false the record keeps its own ID, so Add does not need a new one and is accepted.
    EXPECT_EQ(chapters.Add(Chapter("A"), false), AddResult::kAdded);  // the reader keeps stored IDs
}

TEST(EntityListsTest, DuplicatesCopyTheirFields)
{
    cCharacter characters;
    auto character = std::make_unique<CharacterRecord>();
    character->name = "Ann";
    character->shortDescription = "s";
    character->nickname = "n";
    character->profession = "p";
    character->female = true;
    character->characterType = 7;
    character->picture = "default7.bmp";
    character->description = {"d"};
    ASSERT_EQ(characters.Add(std::move(character)), AddResult::kAdded);
    ASSERT_EQ(characters.Duplicate(1), AddResult::kAdded);
    // Only two characters exist, so position 3 gives kNoRecord rather than kListFull.
    EXPECT_EQ(characters.Duplicate(3), AddResult::kNoRecord);
    const CharacterRecord& a = *characters.first();
    const CharacterRecord& b = *characters.last();
    EXPECT_EQ(CheckedNames(characters), "Ann Ann");
    // Each field of the copy is compared against the original's, checking that every listed field
    // is carried over.
    EXPECT_EQ(b.shortDescription, a.shortDescription.view());
    EXPECT_EQ(b.nickname, a.nickname.view());
    EXPECT_EQ(b.profession, a.profession.view());
    EXPECT_EQ(b.female, a.female);
    EXPECT_EQ(b.characterType, a.characterType);
    EXPECT_EQ(b.picture, a.picture.view());
    EXPECT_EQ(b.description, a.description);

    cLocation locations;
    auto location = std::make_unique<LocationRecord>();
    location->name = "Inn";
    location->picture = "inn.png";
    location->description = {"x", "y"};
    ASSERT_EQ(locations.Add(std::move(location)), AddResult::kAdded);
    ASSERT_EQ(locations.Duplicate(1), AddResult::kAdded);
    EXPECT_EQ(CheckedNames(locations), "Inn Inn");
    EXPECT_EQ(locations.last()->picture, "inn.png");
    EXPECT_EQ(locations.last()->description, locations.first()->description);

    cIdea ideas;
    auto idea = std::make_unique<IdeaRecord>();
    idea->name = "Twist";
    idea->description = {"z"};
    ASSERT_EQ(ideas.Add(std::move(idea)), AddResult::kAdded);
    ASSERT_EQ(ideas.Duplicate(1), AddResult::kAdded);
    EXPECT_EQ(CheckedNames(ideas), "Twist Twist");
    EXPECT_EQ(ideas.last()->description, ideas.first()->description);
}

// Scenes of chapter 1 with orders 3, 1, 4, 2 in list order, mixed with scenes of chapter 2.
void AddSampleScenes(cScene& scenes)
{
    // List positions 1 to 6 hold c1o3, c2o1, c1o1, c1o4, c2o2, c1o2; chapter 1's orders 1 to 4 sit
    // at positions 3, 6, 1 and 4.
    const std::pair<std::uint16_t, std::uint16_t> scenesInListOrder[] = {{1, 3}, {2, 1}, {1, 1}, {1, 4}, {2, 2}, {1, 2}};
    for (auto [chapterId, order] : scenesInListOrder) {
        auto scene = std::make_unique<SceneRecord>();
        scene->chapterId = chapterId;
        scene->order = order;
        scene->name = "c" + std::to_string(chapterId) + "o" + std::to_string(order);
        EXPECT_EQ(scenes.Add(std::move(scene)), AddResult::kAdded);
    }
}

class SceneListTest : public testing::Test {
protected:
    SceneListTest() { AddSampleScenes(scenes); }

    // The orders of all scenes, in list order.
    std::vector<int> Orders() const
    {
        std::vector<int> orders;
        for (const SceneRecord* scene = scenes.first(); scene != nullptr; scene = scene->next.get())
            orders.push_back(scene->order);
        return orders;
    }

    cScene scenes;
};

TEST_F(SceneListTest, OrderOperationsSwapOrdersWithinTheChapter)
{
    struct Case {
        const char* name;
        // A member pointer lets each case pick OrderUp or OrderDown with the same arguments.
        void (cScene::*operation)(std::uint16_t, std::uint16_t);
        std::uint16_t chapterId;
        std::uint16_t order;
        std::vector<int> orders;
    };
    // Example: OrderUp for chapter 1, order 3 gives the scene at position 1 order 2 and the scene
    // at position 6 order 3. Only the order fields change, never the list positions. Order 1,
    // order 0, the highest order 4 going down, and a chapter with no scenes leave everything as it
    // was.
    const Case cases[] = {
        {"OrderUp 3 swaps 2 and 3", &cScene::OrderUp, 1, 3, {2, 1, 1, 4, 2, 3}},
        {"OrderUp 1 does nothing", &cScene::OrderUp, 1, 1, {3, 1, 1, 4, 2, 2}},
        {"OrderUp 0 does nothing", &cScene::OrderUp, 1, 0, {3, 1, 1, 4, 2, 2}},
        {"OrderDown 1 swaps 1 and 2", &cScene::OrderDown, 1, 1, {3, 1, 2, 4, 2, 1}},
        {"OrderDown of the last scene does nothing", &cScene::OrderDown, 1, 4, {3, 1, 1, 4, 2, 2}},
        {"OrderUp in the other chapter", &cScene::OrderUp, 2, 2, {3, 2, 1, 4, 1, 2}},
        {"a chapter without scenes", &cScene::OrderDown, 9, 1, {3, 1, 1, 4, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> before = Orders();
        (scenes.*c.operation)(c.chapterId, c.order);
        EXPECT_EQ(Orders(), c.orders);
        // Put the orders back for the next case; the list order never changes.
        int i = 0;
        // Restores every order from before so each case starts from the sample list.
        for (SceneRecord* scene = scenes.first(); scene != nullptr; scene = scene->next.get()) scene->order = before[i++];
    }
}

TEST_F(SceneListTest, CloseGapThenDeleteKeepsOrdersOneToN)
{
    for (std::uint16_t removed = 1; removed <= 4; ++removed) {
        SCOPED_TRACE(removed);
        cScene list;
        AddSampleScenes(list);
        // The position is taken before CloseGap, since afterwards another scene of chapter 1 may
        // hold the removed order.
        const int position = list.PositionOf(1, removed);
        ASSERT_NE(position, 0);
        // Example with removed = 2: orders 3 and 4 move down to 2 and 3, and the scene that had
        // order 2 is then deleted, leaving 1, 2, 3.
        list.CloseGap(1, 4, removed);
        list.Delete(position);
        std::vector<int> orders;
        for (const SceneRecord* scene = list.first(); scene != nullptr; scene = scene->next.get())
            if (scene->chapterId == 1) orders.push_back(scene->order);
        // Sorted because the remaining chapter 1 scenes keep their scattered list positions.
        std::sort(orders.begin(), orders.end());
        EXPECT_EQ(orders, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(list.CountInChapter(2), 2);  // the other chapter is untouched
        EXPECT_NE(list.PositionOf(2, 1), 0);
        EXPECT_NE(list.PositionOf(2, 2), 0);
    }
}

TEST_F(SceneListTest, LookupsAndDuplicate)
{
    EXPECT_EQ(scenes.CountInChapter(1), 4);
    EXPECT_EQ(scenes.CountInChapter(3), 0);
    // c1o2 is the sixth record; order 5 does not exist in chapter 1, so its position is 0.
    EXPECT_EQ(scenes.PositionOf(1, 2), 6);
    EXPECT_EQ(scenes.PositionOf(1, 5), 0);
    EXPECT_EQ(scenes.ChapterOf(2), 2);

    SceneRecord* source = scenes.Item(6);
    source->povCharacter = 2;
    source->importance = 1;
    source->location = 3;
    source->focus = {true, false, true, false, true};
    source->description = {"a", ""};
    // The copy of c1o2 is appended at position 7 with order 5, one past chapter 1's four scenes,
    // and keeps its chapter, name and other fields.
    ASSERT_EQ(scenes.Duplicate(6), AddResult::kAdded);
    const SceneRecord* copy = scenes.last();
    EXPECT_EQ(scenes.count(), 7);
    EXPECT_EQ(copy->order, 5);
    EXPECT_EQ(copy->chapterId, 1);
    EXPECT_EQ(copy->name, "c1o2");
    EXPECT_EQ(copy->povCharacter, 2);
    EXPECT_EQ(copy->importance, 1);
    EXPECT_EQ(copy->location, 3);
    EXPECT_EQ(copy->focus, source->focus);
    EXPECT_EQ(copy->description, source->description);
    EXPECT_EQ(CheckedNames(scenes), "c1o3 c2o1 c1o1 c1o4 c2o2 c1o2 c1o2");
}

}  // namespace
}  // namespace qn
