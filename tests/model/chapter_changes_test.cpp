/*
 * Tests the chapter-list rules, first on a bare _engine and then through a WorkSession. The actual
 * chapter and its snapshot are set together; a refused snapshot leaves both as they were, and both
 * follow their chapter's ID when chapters move or one is removed. In a session opened on a saved
 * work that holds an unsaved edit, adding, duplicating or removing a chapter with editing
 * management saves the whole work at once, the edit included. Without management, or when nothing
 * changes, the file keeps its bytes. Removing asks first, and choosing the actual chapter or
 * snapshot tells listeners only when it changes something.
 */
#include "model/chapter_changes.h"

#include "model/settings.h"
#include "model/chapter_draft.h"
#include "model/chapter_editing.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/files.h"
#include "support/fakes.h"
#include "support/records.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace qn {
namespace {

using test::FixedClock;
using test::ReadFile;
using test::ScriptedUserDialogs;
using test::TempFolder;
using test::WriteFile;

// The chapters "A", "B", "C" (IDs 1, 2, 3) with 2, 3 and 1 snapshots: the actual chapter
// and snapshot as "<position>/<id>/<snapshot>".
std::string Actual(const _engine& work)
{
    // Joins the position, the ID and the snapshot with "/". With chapter B actual at its third
    // snapshot it gives "2/2/3"; with no chapter actual it gives "0/0/0".
    return std::to_string(work.actualChapter) + "/" + std::to_string(work.actualChapterId) + "/" +
           std::to_string(work.actualSnapshot);
}

void AddChapters(_engine& work)
{
    // IDs follow the order of adding (A 1, B 2, C 3). Each snapshot count is set on the chapter
    // record that AddChapter returns.
    const std::pair<const char*, std::uint16_t> chapters[] = {{"A", 2}, {"B", 3}, {"C", 1}};
    for (const auto& [name, snapshots] : chapters) test::AddChapter(work, name).snapshotCount = snapshots;
}

// The actual chapter and its snapshot are chosen together, and follow the chapter they
// name when the chapters move or one is removed.
TEST(ActualChapterTest, ChapterAndSnapshotGoTogether)
{
    using Step = std::function<void(_engine&)>;
    // Each case starts from "2/2/2". Moving B up puts it at position 1. Moving C up passes it over
    // B, which goes to 3. Removing A also makes B position 1. When B itself goes, C, now the last
    // chapter, becomes actual at its latest snapshot 1, at its new position 2.
    const struct {
        const char* what;
        Step step;
        const char* actual;
    } cases[] = {
        {"a chapter comes with its latest snapshot", [](_engine& w) { SetActualChapter(w, 2); }, "2/2/3"},
        {"no chapter, no snapshot", [](_engine& w) { SetActualChapter(w, 4); }, "0/0/0"},
        {"an earlier snapshot", [](_engine& w) { EXPECT_TRUE(SetActualSnapshot(w, 1)); }, "2/2/1"},
        {"a snapshot past the latest is refused", [](_engine& w) { EXPECT_FALSE(SetActualSnapshot(w, 4)); },
         "2/2/2"},
        {"snapshot 0 is refused", [](_engine& w) { EXPECT_FALSE(SetActualSnapshot(w, 0)); }, "2/2/2"},
        {"no snapshot without an actual chapter",
         [](_engine& w) {
             SetActualChapter(w, 0);
             EXPECT_FALSE(SetActualSnapshot(w, 1));
         },
         "0/0/0"},
        {"moved up, it keeps its snapshot", [](_engine& w) { MoveChapter(w, 2, true); }, "1/2/2"},
        {"another chapter moved past it", [](_engine& w) { MoveChapter(w, 3, true); }, "3/2/2"},
        {"another chapter removed", [](_engine& w) { RemoveChapter(w, _qnSettings(), 1); }, "1/2/2"},
        {"it is removed: the last comes, at its latest", [](_engine& w) { RemoveChapter(w, _qnSettings(), 2); },
         "2/3/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        _engine work;
        work.NewWork();
        work.editingManagement = false;
        AddChapters(work);
        // Chapter B at the second of its three snapshots, so a step that jumps to the latest one
        // can be told apart.
        SetActualChapter(work, 2);
        SetActualSnapshot(work, 2);
        c.step(work);
        EXPECT_EQ(Actual(work), c.actual);
    }
}

// A named work "w.qnd" with the chapters above and their folders, opened in a session,
// with an edit not yet saved.
class ChapterChangesTest : public testing::Test {
public:
    void Open(bool management)
    {
        // Every call starts over: the open work is closed and the works folder deleted, so each
        // case gets a fresh file and fresh chapter folders.
        session.CloseWork();
        std::filesystem::remove_all(temp / "works");
        settings.worksPath = temp / "works";
        settings.dataPath = temp / "data";
        for (const char* folder : {"works", "works/d", "works/d/graph", "works/d/chpt1", "works/d/chpt2",
                                   "works/d/chpt3", "data", "data/defaults"})
            CreateFolder(temp / folder);
        WriteFile(temp / "data/defaults/1.txt", "start");
        _engine work;
        work.NewWork();
        work.workName = "W";
        work.dataFolder = "d";
        work.editingManagement = management;
        AddChapters(work);
        SaveWork(work, File());
        ASSERT_EQ(session.OpenWork(File(), settings, dialogs), WorkSession::OpenResult::kOpened);
        // The unsaved edit. The bytes are read after it, so any later write of the work file shows
        // as a difference.
        session.Edit([](_engine& w) { w.workName = "Edited"; });
        saved = ReadFile(File());
    }
    std::string File() const { return temp / "works/w.qnd"; }

    TempFolder temp;
    _qnSettings settings;
    FixedClock clock;
    ScriptedUserDialogs dialogs;
    WorkSession session;
    std::string saved;
};

// With management a change of the chapter list is saved with it, edits made before
// included; one that changes nothing (declined, refused, nothing there) saves nothing,
// and the edit stays unsaved, the work file byte for byte as it was.
TEST_F(ChapterChangesTest, AChangeWithFoldersIsSavedAtOnceAndNothingElseIs)
{
    using Change = std::function<bool(ChapterChangesTest&)>;
    const auto add = [](ChapterChangesTest& t) {
        std::optional<ChapterDraft> draft = ChapterDraft::NewChapter();
        // An empty reason together with a draft reset to nothing means the new chapter was
        // committed.
        return CommitChapterDraft(t.session, t.settings, t.clock, draft).empty() && !draft;
    };
    const auto duplicate = [](int position) {
        return [position](ChapterChangesTest& t) {
            return DuplicateChapter(t.session, t.settings, t.clock, position) == AddResult::kAdded;
        };
    };
    const auto remove = [](int position) {
        return [position](ChapterChangesTest& t) { return RemoveChapter(t.session, t.settings, t.dialogs, position); };
    };
    const struct {
        const char* what;
        bool management;
        int yes;  // the answer to "Really remove chapter?"; -1: not asked
        Change change;
        bool changed;
        int chapters;  // afterwards
        bool saved;
    } cases[] = {
        {"add", true, -1, add, true, 4, true},
        {"add without management", false, -1, add, true, 4, false},
        {"duplicate", true, -1, duplicate(2), true, 4, true},
        {"duplicate without management", false, -1, duplicate(2), true, 4, false},
        {"duplicate of no chapter", true, -1, duplicate(9), false, 3, false},
        {"remove", true, 1, remove(2), true, 2, true},
        {"remove without management", false, 1, remove(2), true, 2, false},
        {"remove declined", true, 0, remove(2), false, 3, false},
        {"remove of no chapter, nothing asked", true, -1, remove(9), false, 3, false},
        {"choose a chapter", true, -1, [](ChapterChangesTest& t) { return ChooseActualChapter(t.session, 1); }, true,
         3, false},
        {"choose a snapshot", true, -1, [](ChapterChangesTest& t) { return ChooseActualSnapshot(t.session, 1); },
         false, 3, false},  // chapter C has only snapshot 1, which is actual
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChapterChangesTest& t = *this;
        Open(c.management);
        // An answer is queued only for the cases that expect the removal question; the others must
        // not ask at all.
        if (c.yes >= 0) dialogs.QueueAnswer(c.yes == 1);

        EXPECT_EQ(c.change(t), c.changed);

        EXPECT_EQ(session.work().chapters.count(), c.chapters);
        // Only a saved change clears the edit's mark. "choose a chapter" changes the work without
        // saving it, so the earlier edit keeps the session modified.
        EXPECT_EQ(session.IsModified(), !c.saved);
        if (c.saved) {
            _engine stored;
            // LoadWork returns 0 when it fails. The name "Edited" proves that the earlier edit was
            // saved along with the chapter change.
            ASSERT_NE(stored.LoadWork(File(), settings), 0);
            EXPECT_EQ(stored.chapters.count(), c.chapters);
            EXPECT_EQ(stored.workName.str(), "Edited");
        } else {
            EXPECT_EQ(ReadFile(File()), saved) << "nothing was written";
        }
        // Exactly one question when an answer was queued, none otherwise; Clear readies the
        // dialogs for the next case.
        EXPECT_EQ(dialogs.Questions().size(), c.yes >= 0 ? 1u : 0u);
        dialogs.Clear();
    }
}

TEST_F(ChapterChangesTest, RemovingAChapterNamesWhatGoes)
{
    Open(true);
    dialogs.QueueAnswer(true);
    ASSERT_TRUE(RemoveChapter(session, settings, dialogs, 2));
    EXPECT_EQ(dialogs.Questions(),
              std::vector<std::string>{"Really remove chapter?\n\nChapter 2 \"B\" will be removed with its scenes, and "
                                       "its text files (the folder \"chpt2\" with all its snapshots) will be deleted."});
    EXPECT_FALSE(FolderExists(temp / "works/d/chpt2"));
    EXPECT_TRUE(FolderExists(temp / "works/d/chpt1"));
    // Chapter C was actual from the start and moves to position 2 when B goes, keeping its ID 3
    // and its snapshot 1.
    EXPECT_EQ(Actual(session.work()), "2/3/1");
}

// Choosing what is actual already tells nobody; choosing anything else tells every view.
TEST_F(ChapterChangesTest, ChoosingWhatIsChosenAlreadyTellsNobody)
{
    struct Counter : WorkSessionListener {
        int told = 0;
        // Both notifications are counted, so a choice that fires either of them shows up as one
        // telling.
        void WorkReplaced() override { ++told; }
        void WorkChanged() override { ++told; }
    } counter;
    Open(true);
    session.AddListener(counter);
    // After Open, C is actual at its only snapshot, so choosing it again changes nothing. Choosing
    // the actual chapter while an earlier snapshot is actual brings back its latest snapshot, and
    // that counts as a change.
    const struct {
        const char* what;
        std::function<bool()> choose;
        bool chosen;
        const char* actual;
    } steps[] = {
        {"the actual chapter at its latest", [&] { return ChooseActualChapter(session, 3); }, false, "3/3/1"},
        {"another chapter", [&] { return ChooseActualChapter(session, 2); }, true, "2/2/3"},
        {"an earlier snapshot", [&] { return ChooseActualSnapshot(session, 1); }, true, "2/2/1"},
        {"the same snapshot", [&] { return ChooseActualSnapshot(session, 1); }, false, "2/2/1"},
        {"a snapshot it does not have", [&] { return ChooseActualSnapshot(session, 4); }, false, "2/2/1"},
        {"the actual chapter again: its latest snapshot", [&] { return ChooseActualChapter(session, 2); }, true,
         "2/2/3"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        counter.told = 0;
        EXPECT_EQ(step.choose(), step.chosen);
        EXPECT_EQ(counter.told, step.chosen ? 1 : 0);
        EXPECT_EQ(Actual(session.work()), step.actual);
    }
    // None of these choices touch the file; the unsaved edit is still all that differs.
    EXPECT_EQ(ReadFile(File()), saved) << "choosing is not saved";
    // The counter is a local of this test body, while the session belongs to the fixture; removing
    // it here leaves the session holding no listener that no longer exists.
    session.RemoveListener(counter);
}

}  // namespace
}  // namespace qn
