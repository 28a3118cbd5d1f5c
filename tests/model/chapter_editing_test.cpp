/*
 * Tests ChapterDraft, a copy of one chapter and its scenes edited apart from the work, and
 * CommitChapterDraft, which brings the work to the draft in one step or refuses the whole of it.
 * The draft's scene operations address rows by order and skip places that a damaged chapter has no
 * scene for. The scene limits count the draft's scenes together with the work's other scenes. A
 * commit returns an empty reason and resets the draft; a refusal or a FileError leaves the work,
 * its modified flag and the draft as they were. ChangeScene changes a scene of the tree only when
 * its fields differ.
 */
#include "model/chapter_editing.h"

#include "model/chapter_draft.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/file_error.h"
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
#include <vector>

namespace qn {
namespace {

using Scenes = std::vector<std::pair<int, std::string>>;

// (order, name) of the scenes of the chapter with that ID, in scene-list order.
Scenes ScenesOf(const _engine& work, std::uint16_t chapterId)
{
    // Walks the scene list from first() along each next link and keeps the chapter's scenes in
    // list position. The result is not sorted by order, which lets the tests see which records
    // stayed in place.
    Scenes scenes;
    for (const SceneRecord* scene = work.scenes.first(); scene; scene = scene->next.get())
        if (scene->chapterId == chapterId) scenes.emplace_back(scene->order, scene->name.str());
    return scenes;
}

// The chapter "Day" ("A day", "Morning." "Evening.") with the scenes "Dawn" and "Dusk",
// added with management as the last chapter, ID `id`, and made actual.
void ExpectDayAdded(const _engine& work, std::uint16_t id)
{
    // The added chapter is expected to be the last one in the chapter list.
    const ChapterRecord& added = *work.chapters.last();
    EXPECT_EQ(added.id, id);
    EXPECT_EQ(added.name.str(), "Day");
    EXPECT_EQ(added.shortDescription.str(), "A day");
    EXPECT_EQ(added.description, Description({"Morning.", "Evening."}));
    EXPECT_EQ(added.sceneCount, 2);
    EXPECT_EQ(added.snapshotCount, 1);
    EXPECT_EQ(ScenesOf(work, id), Scenes({{1, "Dawn"}, {2, "Dusk"}}));
    EXPECT_EQ(work.actualChapterId, id);
}

// A named work "w.qnd" on disk, opened in a session: the chapters "Other" (ID 1, scene
// "X") and "Chapter" (ID 2, scenes A B C D, out of list order and between X).
class ChapterDraftTest : public testing::Test {
public:
    // The scenes are added out of order, so the list reads C(3), A(1), X of chapter 1, D(4), B(2).
    // Chapter 2's scenes are therefore neither adjacent nor sorted, and a commit that rebuilt them
    // would show up in ScenesOf.
    void Open(bool management, bool editElsewhere)
    {
        session.CloseWork();
        std::filesystem::remove_all(temp / "works");
        settings.worksPath = temp / "works";
        settings.dataPath = temp / "data";
        std::filesystem::create_directories(settings.dataPath + "/defaults");
        std::filesystem::create_directories(settings.worksPath + "/d");
        test::WriteFile(settings.dataPath + "/defaults/1.txt", "start\n");
        _engine work;
        work.NewWork();
        work.dataFolder = "d";
        work.editingManagement = management;
        test::AddChapter(work, "Other", 1);
        test::AddChapter(work, "Chapter", 4);
        test::AddScene(work, 2, 3, "C");
        test::AddScene(work, 2, 1, "A");
        test::AddScene(work, 1, 1, "X");
        test::AddScene(work, 2, 4, "D");
        test::AddScene(work, 2, 2, "B");
        SaveWork(work, File());
        ASSERT_EQ(session.OpenWork(File(), settings, dialogs), WorkSession::OpenResult::kOpened);
        // The edit elsewhere marks the session modified before any draft is taken, so a commit
        // that saves must include it.
        if (editElsewhere) session.Edit([](_engine& w) { w.workName = "Edited"; });
        saved = test::ReadFile(File());
    }
    std::string File() const { return settings.worksPath + "/w.qnd"; }
    const _engine& work() const { return session.work(); }

    // The draft's scenes by order, "-" for a place without one.
    static std::string Shown(const ChapterDraft& draft)
    {
        std::string shown;
        // Rows run from 1 to sceneCount(). A row whose Scene is null shows "-".
        for (int order = 1; order <= draft.sceneCount(); ++order) {
            const SceneFields* scene = draft.Scene(order);
            shown += (order > 1 ? " " : "") + (scene != nullptr ? scene->name.str() : std::string("-"));
        }
        return shown;
    }
    static SceneFields Named(const char* name)
    {
        SceneFields scene;
        scene.name = name;
        return scene;
    }

    test::TempFolder temp;
    _qnSettings settings;
    test::FixedClock clock;
    test::ScriptedUserDialogs dialogs;
    WorkSession session;
    std::string saved;
};

// Each scene operation changes the draft alone; the commit brings the work to what the
// draft shows, the chapter's scenes that stay changed in place.
TEST_F(ChapterDraftTest, SceneOperationsReachTheWorkOnlyThroughTheCommit)
{
    using Step = std::function<void(ChapterDraft&, const _engine&)>;
    // Deleting B renumbers C and D to 2 and 3 in their list positions. Moving a row swaps the two
    // orders. A duplicate or an added scene takes order 5 at the end of the list, and a change
    // renames C in place. The last case shows that every refused operation leaves the rows as they
    // were: MoveScene then returns the row unchanged, and a duplicate of row 5 gives kNoRecord.
    const struct {
        const char* what;
        Step step;
        const char* shown;
        Scenes committed;  // the chapter's scenes in list order afterwards
    } cases[] = {
        {"delete row 2 of 4",
         [](ChapterDraft& d, const _engine&) { EXPECT_TRUE(d.DeleteScene(2)); },
         "A C D",
         {{2, "C"}, {1, "A"}, {3, "D"}}},
        {"duplicate row 1",
         [](ChapterDraft& d, const _engine& w) { EXPECT_EQ(d.DuplicateScene(w, 1), AddResult::kAdded); },
         "A B C D A",
         {{3, "C"}, {1, "A"}, {4, "D"}, {2, "B"}, {5, "A"}}},
        {"move row 2 down",
         [](ChapterDraft& d, const _engine&) { EXPECT_EQ(d.MoveScene(2, false), 3); },
         "A C B D",
         {{2, "C"}, {1, "A"}, {4, "D"}, {3, "B"}}},
        {"move row 3 up",
         [](ChapterDraft& d, const _engine&) { EXPECT_EQ(d.MoveScene(3, true), 2); },
         "A C B D",
         {{2, "C"}, {1, "A"}, {4, "D"}, {3, "B"}}},
        {"change row 3",
         [](ChapterDraft& d, const _engine&) { EXPECT_TRUE(d.ChangeScene(3, Named("C2"), std::nullopt)); },
         "A B C2 D",
         {{3, "C2"}, {1, "A"}, {4, "D"}, {2, "B"}}},
        {"add",
         [](ChapterDraft& d, const _engine& w) { EXPECT_EQ(d.AddScene(w, Named("E"), std::nullopt), AddResult::kAdded); },
         "A B C D E",
         {{3, "C"}, {1, "A"}, {4, "D"}, {2, "B"}, {5, "E"}}},
        {"delete all, then add",
         [](ChapterDraft& d, const _engine& w) {
             d.DeleteAllScenes();
             EXPECT_EQ(d.AddScene(w, Named("E"), std::nullopt), AddResult::kAdded);
         },
         "E",
         {{1, "E"}}},
        {"the first cannot move up, the last not down, row 9 is no scene",
         [](ChapterDraft& d, const _engine& w) {
             EXPECT_EQ(d.MoveScene(1, true), 1);
             EXPECT_EQ(d.MoveScene(4, false), 4);
             EXPECT_FALSE(d.DeleteScene(9));
             EXPECT_FALSE(d.ChangeScene(0, Named("nothing"), std::nullopt));
             EXPECT_EQ(d.DuplicateScene(w, 5), AddResult::kNoRecord);
         },
         "A B C D",
         {{3, "C"}, {1, "A"}, {4, "D"}, {2, "B"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(false, false);
        std::optional<ChapterDraft> draft = ChapterDraft::OfChapter(work(), 2);
        ASSERT_TRUE(draft);
        EXPECT_EQ(Shown(*draft), "A B C D");
        c.step(*draft, work());
        EXPECT_EQ(Shown(*draft), c.shown);
        // Until the commit the work keeps its scenes in their original list order and stays
        // unmodified: without management and without an edit elsewhere, nothing has marked it.
        EXPECT_EQ(ScenesOf(work(), 2), Scenes({{3, "C"}, {1, "A"}, {4, "D"}, {2, "B"}})) << "the work is untouched";
        EXPECT_FALSE(session.IsModified());

        // After the commit the draft is reset, the chapter's sceneCount equals its scenes, chapter
        // 1 keeps X, and the scene total is chapter 2's scenes plus X.
        EXPECT_EQ(CommitChapterDraft(session, settings, clock, draft), "");
        EXPECT_FALSE(draft);
        EXPECT_EQ(ScenesOf(work(), 2), c.committed);
        EXPECT_EQ(work().chapters.Item(2)->sceneCount, c.committed.size());
        EXPECT_EQ(ScenesOf(work(), 1), Scenes({{1, "X"}}));
        EXPECT_EQ(work().scenes.count(), c.committed.size() + 1);
    }
}

// A damaged chapter counts a place it has no scene for: the place shows nothing, takes no
// operation, and moves up with the later scenes when an earlier one is deleted.
TEST_F(ChapterDraftTest, APlaceWithoutASceneStaysEmpty)
{
    Open(false, false);
    // Removing records directly leaves chapter 2's sceneCount at 4 while only A and C remain.
    session.Edit([](_engine& w) {
        w.scenes.Delete(w.scenes.PositionOf(2, 2));  // B
        w.scenes.Delete(w.scenes.PositionOf(2, 4));  // D: the count still says 4
    });
    std::optional<ChapterDraft> draft = ChapterDraft::OfChapter(work(), 2);
    ASSERT_TRUE(draft);
    // The rows are counted by sceneCount, so places 2 and 4 show "-".
    EXPECT_EQ(Shown(*draft), "A - C -");
    EXPECT_FALSE(draft->DeleteScene(2));
    EXPECT_EQ(draft->DuplicateScene(work(), 2), AddResult::kNoRecord);
    // Moving A down into an empty place and C up into one are both refused, each returning its own
    // row. With every operation refused, ChangesWork reports no difference from the work.
    EXPECT_EQ(draft->MoveScene(1, false), 1);
    EXPECT_EQ(draft->MoveScene(3, true), 3);
    EXPECT_FALSE(draft->ChangesWork(work()));

    // Deleting A moves C up to row 2 and the empty place that was 4 up to row 3, so the row count
    // drops from 4 to 3.
    EXPECT_TRUE(draft->DeleteScene(1));
    EXPECT_EQ(Shown(*draft), "- C -");
    EXPECT_EQ(CommitChapterDraft(session, settings, clock, draft), "");
    EXPECT_EQ(ScenesOf(work(), 2), Scenes({{2, "C"}}));
    // The committed count, 3, includes the empty place; only C is a record, now with order 2.
    EXPECT_EQ(work().chapters.Item(2)->sceneCount, 3);
}

// The scene limits count the work's other scenes with the draft's: a chapter's own
// scenes, deleted in the draft, make room.
TEST_F(ChapterDraftTest, SceneLimitsCountTheWorkAndTheDraft)
{
    Open(false, false);
    // The fixture holds 5 scenes, so fillers in chapter 1 bring the work to 254, one short of the
    // limit of 255 that the refusal message gives.
    session.Edit([](_engine& w) {
        while (w.scenes.count() < 254) test::AddScene(w, 1, 2, "filler");
    });
    ChapterDraft added = ChapterDraft::NewChapter();
    EXPECT_EQ(added.SceneRefusal(work()), "");
    EXPECT_EQ(added.AddScene(work(), Named("last"), std::nullopt), AddResult::kAdded);
    // The new draft's one scene counts with the work's 254, making 255, so both a further add and
    // a duplicate are refused as kListFull.
    EXPECT_EQ(added.SceneRefusal(work()), "A work can hold at most 255 scenes.");
    EXPECT_EQ(added.AddScene(work(), Named("one too many"), std::nullopt), AddResult::kListFull);
    EXPECT_EQ(added.DuplicateScene(work(), 1), AddResult::kListFull);
    EXPECT_EQ(Shown(added), "last");

    std::optional<ChapterDraft> listed = ChapterDraft::OfChapter(work(), 2);
    ASSERT_TRUE(listed);
    // The listed draft stands in for chapter 2's four scenes, so the total is 250 other scenes
    // plus the draft's rows. E makes 255 and F is refused. Deleting A in the draft makes room for
    // F again.
    EXPECT_EQ(listed->AddScene(work(), Named("E"), std::nullopt), AddResult::kAdded);
    EXPECT_EQ(listed->AddScene(work(), Named("F"), std::nullopt), AddResult::kListFull);
    EXPECT_TRUE(listed->DeleteScene(1));
    EXPECT_EQ(listed->AddScene(work(), Named("F"), std::nullopt), AddResult::kAdded);
    EXPECT_EQ(Shown(*listed), "B C D E F");
}

// The commit, with chapter management, of a listed chapter and of a new one. Anything
// refused leaves the work as it was, unmodified, the draft kept; a commit that changes
// nothing saves nothing, an edit made elsewhere stays unsaved and the file is byte for
// byte as it was.
TEST_F(ChapterDraftTest, TheCommitChangesOrAddsInOneStepAndRefusesWhole)
{
    using Prepare = std::function<std::optional<ChapterDraft>(ChapterDraftTest&)>;
    // Takes chapter 2's draft and applies the given edit to it.
    const auto listed = [](const std::function<void(ChapterDraft&)>& edit) -> Prepare {
        return [edit](ChapterDraftTest& t) {
            std::optional<ChapterDraft> draft = ChapterDraft::OfChapter(t.work(), 2);
            edit(*draft);
            return draft;
        };
    };
    // A new chapter "Day" with the scenes Dawn and Dusk. The optional step runs after the draft is
    // built, changing the work underneath it.
    const auto fresh = [](const std::function<void(ChapterDraftTest&)>& afterwards) -> Prepare {
        return [afterwards](ChapterDraftTest& t) {
            std::optional<ChapterDraft> draft = ChapterDraft::NewChapter();
            draft->name = "Day";
            draft->description = {"Morning."};
            for (const char* name : {"Dawn", "Dusk"})
                EXPECT_EQ(draft->AddScene(t.work(), Named(name), std::nullopt), AddResult::kAdded);
            if (afterwards) afterwards(t);
            return draft;
        };
    };
    // With management only a new chapter is saved at once; a changed listed chapter stays unsaved
    // and modified. Moving row 1 down and back changes nothing. The 254 filler scenes leave no
    // room for the draft's two. Clearing hasFileName makes the folder fail with a FileError. A
    // chapter deleted after its draft was taken is refused, leaving 1 chapter.
    const struct {
        const char* what;
        bool management;
        bool editElsewhere;
        Prepare prepare;
        const char* refusal;  // "!": FileError
        bool modified;        // afterwards
        bool saved;
        int chapters;
    } cases[] = {
        {"listed chapter changed: not saved", true, false,
         listed([](ChapterDraft& d) {
             d.name = "Renamed";
             EXPECT_TRUE(d.DeleteScene(4));
         }),
         "", true, false, 2},
        {"listed chapter unchanged", true, false, listed([](ChapterDraft&) {}), "", false, false, 2},
        {"listed chapter unchanged, an edit elsewhere", true, true, listed([](ChapterDraft&) {}), "", true, false, 2},
        {"moved down and back", true, true,
         listed([](ChapterDraft& d) { d.MoveScene(d.MoveScene(1, false), true); }), "", true, false, 2},
        {"new chapter, saved with the edit elsewhere", true, true, fresh({}), "", false, true, 3},
        {"new chapter without management", false, true, fresh({}), "", true, false, 3},
        {"new chapter, the scene list filled meanwhile", true, false,
         fresh([](ChapterDraftTest& t) {
             t.session.Edit([](_engine& w) {
                 while (w.scenes.count() < 254) test::AddScene(w, 1, 2, "filler");
             });
         }),
         "A work can hold at most 255 scenes.", true, false, 2},
        {"new chapter, the chapter list full", false, false,
         fresh([](ChapterDraftTest& t) {
             t.session.Edit([](_engine& w) {
                 while (!w.chapters.IsFull()) test::AddChapter(w, "filler");
             });
         }),
         "A work can hold at most 255 chapters.", true, false, 255},
        {"new chapter whose folder cannot be made", true, false,
         fresh([](ChapterDraftTest& t) { t.session.EditWithoutMarkingModified([](_engine& w) { w.hasFileName = false; }); }),
         "!", false, false, 2},
        {"listed chapter removed meanwhile", false, false,
         [](ChapterDraftTest& t) {
             std::optional<ChapterDraft> draft = ChapterDraft::OfChapter(t.work(), 2);
             t.session.EditWithoutMarkingModified([](_engine& w) { w.chapters.Delete(2); });
             return draft;
         },
         "This chapter is no longer in the work.", false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.management, c.editElsewhere);
        std::optional<ChapterDraft> draft = c.prepare(*this);
        const Scenes before = ScenesOf(work(), 2);
        const bool wasModified = session.IsModified();

        // "!" marks the case whose commit throws FileError instead of returning a reason.
        if (std::string_view(c.refusal) == "!") {
            EXPECT_THROW((void)CommitChapterDraft(session, settings, clock, draft), FileError);
        } else {
            EXPECT_EQ(CommitChapterDraft(session, settings, clock, draft), c.refusal);
        }

        EXPECT_EQ(work().chapters.count(), c.chapters);
        EXPECT_EQ(session.IsModified(), c.modified);
        const bool refused = *c.refusal != '\0';
        // Only a refusal leaves the draft in place; a commit resets it.
        EXPECT_EQ(draft.has_value(), refused) << "a refused draft is kept";
        if (refused) {
            EXPECT_EQ(session.IsModified(), wasModified);
            EXPECT_EQ(ScenesOf(work(), 2), before);
            // A new chapter would take ID 3, so no scene with that ID may exist after a refusal.
            EXPECT_EQ(ScenesOf(work(), 3), Scenes());
        }
        if (c.saved) {
            _engine stored;
            // A successful load returns the current work file version.
            ASSERT_EQ(LoadWork(stored, File(), settings), kWorkFileVersion);
            EXPECT_EQ(stored.workName.str(), "Edited");
            EXPECT_EQ(stored.chapters.count(), c.chapters);
            EXPECT_EQ(ScenesOf(stored, 3), Scenes({{1, "Dawn"}, {2, "Dusk"}}));
        } else {
            EXPECT_EQ(test::ReadFile(File()), saved) << "nothing was written";
        }
    }
}

// A new chapter gets the next ID, its folder with snapshot 1, becomes actual, and takes
// none of the scenes an older program may have left with that ID.
TEST_F(ChapterDraftTest, ANewChapterIsAddedByTheChapterRules)
{
    Open(true, false);
    // A scene with chapter ID 3 exists before any chapter 3 does. ExpectDayAdded then finds only
    // Dawn and Dusk under that ID.
    session.Edit([](_engine& w) { test::AddScene(w, 3, 1, "left behind"); });
    std::optional<ChapterDraft> draft = ChapterDraft::NewChapter();
    draft->name = "Day";
    draft->shortDescription = "A day";
    draft->description = {"Morning.", "Evening."};
    EXPECT_EQ(draft->AddScene(work(), Named("Dawn"), std::nullopt), AddResult::kAdded);
    SceneFields dusk = Named("Dusk");
    dusk.povCharacter = 2;
    dusk.focus = {true, false, false, false, true};
    dusk.description = {"Red sky."};
    EXPECT_EQ(draft->AddScene(work(), dusk, std::nullopt), AddResult::kAdded);

    ASSERT_EQ(CommitChapterDraft(session, settings, clock, draft), "");
    ExpectDayAdded(work(), 3);
    // Every scene field set on Dusk, the POV character and focus flags included, comes through the
    // commit whole.
    EXPECT_TRUE(SceneFields(*work().scenes.Item(work().scenes.PositionOf(3, 2))) == dusk);
    // The new chapter's folder chpt3 holds its first snapshot file.
    EXPECT_TRUE(std::filesystem::exists(settings.worksPath + "/d/chpt3/snap1.txt"));
    // With management the commit saved the work, the earlier edit with it, so nothing is left
    // modified.
    EXPECT_FALSE(session.IsModified());
}

// The Scene editor on a scene of the tree: one change, none when the fields are the same.
TEST_F(ChapterDraftTest, ChangeSceneStoresOnlyWhatDiffers)
{
    Open(false, false);
    const int position = work().scenes.PositionOf(2, 2);
    SceneFields fields = SceneFields(*work().scenes.Item(position));
    // Unchanged fields still return true but store nothing, so the session stays unmodified.
    EXPECT_TRUE(ChangeScene(session, position, fields, std::nullopt));
    EXPECT_FALSE(session.IsModified());
    fields.importance = 2;
    EXPECT_TRUE(ChangeScene(session, position, fields, std::nullopt));
    EXPECT_TRUE(session.IsModified());
    EXPECT_EQ(work().scenes.Item(position)->importance, 2);
    // The scene keeps its order 2; only the changed field is stored.
    EXPECT_EQ(work().scenes.Item(position)->order, 2);
    // Position 99 has no scene, so the change is refused.
    EXPECT_FALSE(ChangeScene(session, 99, fields, std::nullopt));
}

}  // namespace
}  // namespace qn
