/*
 * Tests the operations the windows use to change a work through a WorkSession: saving, duplicating
 * and removing entries, changing the main information, and moving, duplicating or deleting scenes
 * and chapters. Each case builds the same unmodified work, runs one operation and then checks four
 * things together: the returned value, a text rendering of every list, the session's modified
 * flag, and how many notifications a listener received. A case that changes nothing must leave all
 * three later checks at their starting values. Two further tests check that a full character list
 * refuses new entries, and that a new work that fails to save keeps its old main information.
 */
#include "model/entry_changes.h"

#include "model/chapter_changes.h"
#include "model/scene_changes.h"
#include "model/settings.h"
#include "model/starter_work.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/file_error.h"
#include "support/fakes.h"
#include "support/records.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace qn {
namespace {

// The lists as "characters | ideas | locations | chapters | scenes", a scene as
// "<chapter id>.<order><name>/<point of view>/<location>" in list order.
std::string Lists(const _engine& work)
{
    std::string shown;
    // Joins one list's names with commas and ends it with " | ". An empty list therefore shows as
    // two separators with a space between them, as the location-removed case expects.
    const auto names = [&](const auto& list) {
        for (const auto* entry = list.first(); entry != nullptr; entry = entry->next.get())
            shown += entry->name.str() + (entry->next ? "," : "");
        shown += " | ";
    };
    names(work.characters);
    names(work.ideas);
    names(work.locations);
    names(work.chapters);
    // Scenes print in list order, without grouping or sorting. A moved scene keeps its place in
    // the text and only its order number changes: moving S down gives "1.2S ... 1.1T".
    for (const SceneRecord* scene = work.scenes.first(); scene != nullptr; scene = scene->next.get())
        shown += std::to_string(scene->chapterId) + "." + std::to_string(scene->order) + scene->name.str() + "/" +
                 std::to_string(scene->povCharacter) + "/" + std::to_string(scene->location) + " ";
    return shown;
}

// A work as it was read from its file (unmodified): characters A, B; idea I; location L;
// chapters K (two scenes: S seen by B in L, T seen by A) and M (none).
std::unique_ptr<_engine> StartingWork()
{
    auto work = std::make_unique<_engine>();
    work->NewWork();
    work->workName = "W";
    test::AddCharacter(*work, "A");
    test::AddCharacter(*work, "B");
    test::AddIdea(*work, "I");
    test::AddLocation(*work, "L");
    test::AddChapter(*work, "K", 2);
    test::AddChapter(*work, "M");
    // S points at the second character and the first location. T gets only a point of view, so its
    // location stays 0, which shows as "/0" in kStart.
    SceneRecord& s = test::AddScene(*work, 1, 1, "S");
    s.povCharacter = 2;
    s.location = 1;
    // Scene points of view are character positions. When A is removed, S's 2 becomes 1 and T's 1
    // becomes 0, as the "scenes follow" case expects.
    test::AddScene(*work, 1, 2, "T").povCharacter = 1;
    return work;
}

// This is what Lists gives for StartingWork. Every case with a null lists field must still show
// exactly this.
constexpr const char* kStart = "A,B | I | L | K,M | 1.1S/2/1 1.2T/1/0 ";

CharacterFields Character(const std::string& name)
{
    CharacterFields fields;
    fields.name = name;
    return fields;
}

// Every change the windows make through these operations: one that finds nothing to
// change leaves the work unmodified and tells nobody, so it is never saved.
TEST(EntryChangesTest, ChangeWhatIsThereAndNothingElse)
{
    using Change = std::function<int(WorkSession&)>;
    // Position 0, or a position with no character, starts from empty fields. Otherwise the stored
    // record is copied and only the name is replaced, so saving "B" at position 2 sends back the
    // same record: the result is kAdded but the work stays unmodified.
    const auto saveCharacter = [](int position, const char* name) {
        return [=](WorkSession& s) {
            CharacterFields fields = position != 0 && s.work().characters.Item(position) != nullptr
                                         ? CharacterFields(*s.work().characters.Item(position))
                                         : CharacterFields();
            fields.name = name;
            return int(SaveEntry(s, position, fields));
        };
    };
    // Copies the work's current header and changes only the name. "W" is the name StartingWork
    // already has, so header("W") is expected to change nothing.
    const auto header = [](const char* name) {
        return [=](WorkSession& s) {
            WorkHeader changed = s.work();
            changed.workName = name;
            return int(SetWorkHeader(s, changed));
        };
    };
    // Results are compared as int so one table can hold AddResult values and the plain numbers
    // returned by RemoveEntry, DeleteScene, MoveScene and MoveChapter.
    const int added = int(AddResult::kAdded), none = int(AddResult::kNoRecord);
    const struct {
        const char* what;
        Change change;
        int result;
        const char* lists;  // afterwards; null: as at the start
    } cases[] = {
        {"a character changed", saveCharacter(2, "B2"), added, "A,B2 | I | L | K,M | 1.1S/2/1 1.2T/1/0 "},
        {"a character saved unchanged", saveCharacter(2, "B"), added, nullptr},
        {"a character no longer there", saveCharacter(3, "C"), none, nullptr},
        {"a new character", saveCharacter(0, "C"), added, "A,B,C | I | L | K,M | 1.1S/2/1 1.2T/1/0 "},
        {"an idea changed",
         [](WorkSession& s) {
             IdeaFields idea;
             idea.name = "J";
             return int(SaveEntry(s, 1, idea));
         },
         added, "A,B | J | L | K,M | 1.1S/2/1 1.2T/1/0 "},
        {"a location duplicated", [](WorkSession& s) { return int(DuplicateEntry(s, EntryKind::kLocation, 1)); },
         added, "A,B | I | L,L | K,M | 1.1S/2/1 1.2T/1/0 "},
        {"a duplicate of nothing", [](WorkSession& s) { return int(DuplicateEntry(s, EntryKind::kIdea, 2)); }, none,
         nullptr},
        {"the first character removed: the scenes follow",
         [](WorkSession& s) { return int(RemoveEntry(s, EntryKind::kCharacter, 1)); }, 1,
         "B | I | L | K,M | 1.1S/1/1 1.2T/0/0 "},
        {"the location removed", [](WorkSession& s) { return int(RemoveEntry(s, EntryKind::kLocation, 1)); }, 1,
         "A,B | I |  | K,M | 1.1S/2/0 1.2T/1/0 "},
        {"a removal of nothing", [](WorkSession& s) { return int(RemoveEntry(s, EntryKind::kIdea, 5)); }, 0,
         nullptr},
        {"the main information changed", header("V"), 1, kStart},
        {"the main information unchanged", header("W"), 0, nullptr},
        {"a scene duplicated", [](WorkSession& s) { return int(DuplicateScene(s, 1, 1)); }, added,
         "A,B | I | L | K,M | 1.1S/2/1 1.2T/1/0 1.3S/2/1 "},
        {"a scene of a chapter that is gone", [](WorkSession& s) { return int(DuplicateScene(s, 7, 1)); }, none,
         nullptr},
        {"a scene that is not there", [](WorkSession& s) { return int(DeleteScene(s, 1, 3)); }, 0, nullptr},
        {"a scene deleted", [](WorkSession& s) { return int(DeleteScene(s, 1, 1)); }, 1,
         "A,B | I | L | K,M | 1.1T/1/0 "},
        {"a scene moved down", [](WorkSession& s) { return int(MoveScene(s, 1, 1, false)); }, 2,
         "A,B | I | L | K,M | 1.2S/2/1 1.1T/1/0 "},
        {"the last scene moved down", [](WorkSession& s) { return int(MoveScene(s, 1, 2, false)); }, 2, nullptr},
        {"a chapter moved down", [](WorkSession& s) { return MoveChapter(s, 1, false); }, 2,
         "A,B | I | L | M,K | 1.1S/2/1 1.2T/1/0 "},
        {"the first chapter moved up", [](WorkSession& s) { return MoveChapter(s, 1, true); }, 1, nullptr},
    };
    // The returned value alone does not show whether anything changed. MoveScene returns 2 both
    // when S moves and when the last scene cannot move, so the lists, the modified flag and the
    // notification count decide.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorkSession session;
        // The work is replaced before the listener is added, so the replacement itself is not
        // counted in told.
        session.Replace(StartingWork(), true);
        int told = 0;
        // Counts replacements as well as changes, so a case that swapped the whole work would also
        // show up in told.
        struct Counter : WorkSessionListener {
            explicit Counter(int& told) : told_(told) {}
            void WorkReplaced() override { ++told_; }
            void WorkChanged() override { ++told_; }
            int& told_;
        } counter(told);
        session.AddListener(counter);

        EXPECT_EQ(c.change(session), c.result);

        // A non-null lists means the work must change. The header case gives kStart because its
        // lists stay the same while the work must still become modified and notify once.
        const bool changed = c.lists != nullptr;
        EXPECT_EQ(Lists(session.work()), changed ? c.lists : kStart);
        EXPECT_EQ(session.IsModified(), changed);
        EXPECT_EQ(told, changed ? 1 : 0);
        // counter is declared after session and is destroyed first. Removing it here keeps the
        // session from holding a listener that no longer exists.
        session.RemoveListener(counter);
    }
}

TEST(EntryChangesTest, AFullListTakesNoNewEntry)
{
    WorkSession session;
    auto work = StartingWork();
    while (!work->characters.IsFull()) test::AddCharacter(*work, "X");
    session.Replace(std::move(work), true);
    // Saving a new character and duplicating an existing one both return kListFull. The count does
    // not move past 255 and the session stays unmodified.
    EXPECT_EQ(SaveEntry(session, 0, Character("Y")), AddResult::kListFull);
    EXPECT_EQ(DuplicateEntry(session, EntryKind::kCharacter, 1), AddResult::kListFull);
    EXPECT_EQ(int(session.work().characters.count()), 255);
    EXPECT_FALSE(session.IsModified());
}

// A new work whose files cannot be written keeps the main information it had, so that
// nothing typed for it is taken as saved.
TEST(EntryChangesTest, ANewWorkThatCannotBeWrittenKeepsItsMainInformation)
{
    test::TempFolder temp;
    // A file where the works folder should be makes creating the new work's folders fail.
    test::WriteFile(temp / "works", "a file where the works folder should be");
    _qnSettings settings;
    settings.worksPath = temp / "works";
    WorkSession session;
    session.NewWork();
    WorkHeader header = session.work();
    header.workName = "Typed";
    header.dataFolder = "typed";
    // The save throws FileError. The session still has the name NewWork gave it rather than
    // "Typed", and it has no file name.
    EXPECT_THROW(SaveNewWork(session, settings, test::FixedClock(), header, "typed.qnd"), FileError);
    EXPECT_EQ(session.work().workName.str(), "newWork");
    EXPECT_FALSE(session.hasFileName());
}

}  // namespace
}  // namespace qn
