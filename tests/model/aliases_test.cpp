// Aliases of characters and locations: the aliases file read back as written and refused
// whole when damaged, and the aliases kept with their entries by every change of the
// lists, written by Save beside a work file left as it is.

#include "model/alias_file.h"
#include "model/chapter_changes.h"
#include "model/chapter_draft.h"
#include "model/chapter_editing.h"
#include "model/entry_changes.h"
#include "model/scene_changes.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_session.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/fakes.h"
#include "support/records.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace qn {
namespace {

using test::ReadFile;
using test::WriteFile;

// Builds the EntryAliases a test expects to read back for one entry. exactCase defaults to false,
// which the file writes as "-". Kept("Saltmere", {"the harbour"}) therefore equals what a "-" line
// with that name and alias reads back as.
EntryAliases Kept(const char* name, std::vector<std::string> aliases, bool exactCase = false)
{
    EntryAliases entry;
    entry.aliases = std::move(aliases);
    entry.exactCase = exactCase;
    entry.entryName = name;
    return entry;
}

TEST(AliasesFileTest, WhatIsWrittenIsReadBackAndDamageIsRefusedWhole)
{
    test::TempFolder folder;
    const std::string path = folder / "aliases.txt";
    EXPECT_EQ(ReadAliases(path), WorkAliases {});  // none yet: no aliases

    WorkAliases aliases;
    // A tab inside this name would collide with the tab that separates a line's fields. The
    // expected text shows a space there, and the read-back is compared only after the name is
    // changed to match.
    aliases.characters[2] = Kept("Elizabeth\tMarsh", {"Beth", "Bess", "Miss Marsh"});
    aliases.characters[7] = Kept("Hope", {}, true);
    aliases.locations[1] = Kept("Málaga", {"Malaga", "die Stadt Málaga"});
    // A choice key holds chapter ID, scene, kind, place and hint. With MentionHint::kNone it is
    // written as a "cell." line; any other hint gives a "hint." line that ends in the hint's name.
    // Scene 0 is written as "-", as the chapter 12 location hint shows.
    aliases.choices[{12, 3, NamedKind::kCharacter, 2, MentionHint::kNone}] = MentionVerdict::kConfirmed;
    aliases.choices[{12, 0, NamedKind::kLocation, 1, MentionHint::kLocationNotNamed}] = MentionVerdict::kDismissed;
    aliases.choices[{4, 1, NamedKind::kCharacter, 7, MentionHint::kPovNotNamed}] = MentionVerdict::kDismissed;
    aliases.choices[{4, 2, NamedKind::kCharacter, 7, MentionHint::kCastNotNamed}] = MentionVerdict::kConfirmed;
    WriteAliases(path, aliases);
    // After the header, characters come before locations. Next come the hint lines, ordered by
    // chapter ID and scene (4.1, 4.2, 12.-), and last the cell lines. An entry with no aliases,
    // like Hope, has only its flag and its name.
    EXPECT_EQ(ReadFile(path), "quillnest-aliases=1\n"
                              "character.2=-\tElizabeth Marsh\tBeth\tBess\tMiss Marsh\n"
                              "character.7=exact\tHope\n"
                              "location.1=-\tMálaga\tMalaga\tdie Stadt Málaga\n"
                              "hint.4.1.character.7.pov-not-named=dismissed\n"
                              "hint.4.2.character.7.cast-not-named=confirmed\n"
                              "hint.12.-.location.1.location-not-named=dismissed\n"
                              "cell.12.3.character.2=confirmed\n");
    aliases.characters[2].entryName = "Elizabeth Marsh";  // a tab in a name is written as a space
    EXPECT_EQ(ReadAliases(path), aliases);

    // Reading accepts CRLF line ends and an empty line, though writing uses bare LF.
    WriteFile(path, "quillnest-aliases=1\r\n\r\nlocation.3=-\tSaltmere\tthe harbour\r\n");
    EXPECT_EQ(ReadAliases(path).locations.at(3), Kept("Saltmere", {"the harbour"}));

    // Builds one line with Ann and kMaxAliases + 1 aliases: i runs from 0 up to and including
    // kMaxAliases, one past the limit.
    const std::string tooMany = [] {
        std::string line = "character.1=-\tAnn";
        for (std::size_t i = 0; i <= kMaxAliases; ++i) line += "\ta" + std::to_string(i);
        return line;
    }();
    const struct {
        std::string content;
        const char* reason;
    } damaged[] = {
        {"", "line 1: the file is empty"},
        {"quillnest-aliases=2\n", "line 1: the first line"},
        {"quillnest-aliases=1\ncharacter.1=-\tAnn\ncharacter.1=-\tAnn\tAnnie\n", "line 3: the key"},
        {"quillnest-aliases=1\ncharacter.0=-\tAnn\n", "is not character.<place>"},
        {"quillnest-aliases=1\nlocation.65536=-\tRome\n", "is not location.<place>"},
        {"quillnest-aliases=1\ncharacter.01=-\tAnn\n", "is not character.<place>"},
        {"quillnest-aliases=1\ncharacter.1=Ann\n", "\"exact\" or \"-\", a name and the aliases"},
        {"quillnest-aliases=1\ncharacter.1=EXACT\tAnn\tAnnie\n", "\"exact\" or \"-\", a name and the aliases"},
        {"quillnest-aliases=1\ncharacter.1=-\tAnn\t\n", "an alias is empty"},
        {"quillnest-aliases=1\ncharacter.1=-\tAnn\tAnnie, Nan\n", "holds a comma"},
        {"quillnest-aliases=1\ncharacter.1=-\tAnn\tAn\x01nie\n", "a control character"},
        {"quillnest-aliases=1\ncharacter.1=-\tAnn\tAnn\xC3\n", "not UTF-8"},
        {"quillnest-aliases=1\ncharacter.1=-\tAnn\t" + std::string(kMaxAliasBytes + 1, 'n') + "\n", "longer than 100 bytes"},
        {"quillnest-aliases=1\n" + tooMany + "\n", "more than 50 aliases"},
        {"quillnest-aliases=1\nidea.1=-\tPlot\n", "the key \"idea.1\" is unknown"},
        {"quillnest-aliases=1\ncell.1.1.character.1=maybe\n", "neither confirmed nor dismissed"},
        {"quillnest-aliases=1\ncell.1.0.character.1=confirmed\n", "is not cell."},
        {"quillnest-aliases=1\ncell.1.1.idea.1=confirmed\n", "is not cell."},
        {"quillnest-aliases=1\ncell.1.1.character.1.pov-not-named=confirmed\n", "is not cell."},
        {"quillnest-aliases=1\nhint.1.1.character.1=confirmed\n", "is not hint."},
        {"quillnest-aliases=1\nhint.1.1.character.1.absent=confirmed\n", "is not hint."},
        {"quillnest-aliases=1\ncharacter.1\n", "not key=value"},
        {"quillnest-aliases=1\ncharacter.1=-\tA" + std::string(8192, 'n') + "\n", "longer than 8192 bytes"},
        {"quillnest-aliases=1\ncharacter.1=-\tAnn\tA" + std::string(1, '\0') + "n\n", "a NUL byte"},
        {"quillnest-aliases=1\n" + std::string(4 << 20, '\n'), "larger than 4 MB"},
    };
    // ADD_FAILURE does not return, so every case runs even after one reads without throwing. Only
    // DamagedAliasesFile is caught, so another exception type fails the test. The message must
    // name the file as well as the reason. The last case is nothing but empty lines, which reading
    // accepts, so only the size can refuse it.
    for (const auto& d : damaged) {
        WriteFile(path, d.content);
        try {
            ReadAliases(path);
            ADD_FAILURE() << d.reason;
        } catch (const DamagedAliasesFile& error) {
            EXPECT_NE(std::string(error.what()).find(d.reason), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
}

// ParseAliases splits typed text at commas, trims spaces, and drops empty parts and a repeated
// alias (the second "Beth"). On a refusal it returns the reason and leaves the output vector as it
// was.
TEST(AliasesFileTest, TypedAliasesArePartedAtCommasAndCheckedWhole)
{
    const struct {
        const char* typed;
        std::vector<std::string> aliases;  // as kept; none checked when `refused`
        const char* refused;
    } cases[] = {
        {"Beth, Bess, Miss Marsh", {"Beth", "Bess", "Miss Marsh"}, ""},
        {"  Beth ,, Bess,Beth , ", {"Beth", "Bess"}, ""},
        {"", {}, ""},
        {"Beth, B\x7F" "ess", {}, "control character"},
        {"Beth, \xFF", {}, "not UTF-8"},
        {"Beth, \xED\xA0\x80", {}, "not UTF-8"},  // a surrogate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Seeded with "before" so that a refusal can be seen to leave the vector untouched, and a
        // success to replace its contents rather than append to them.
        std::vector<std::string> aliases {"before"};
        const std::string why = ParseAliases(std::string_view(c.typed), aliases);
        if (*c.refused == '\0') {
            EXPECT_EQ(why, "");
            EXPECT_EQ(aliases, c.aliases);
        } else {
            EXPECT_NE(why.find(c.refused), std::string::npos) << why;
            EXPECT_EQ(aliases, std::vector<std::string> {"before"});
        }
    }
    // Given one by one, as the command line gives them, a comma is refused, not parted.
    std::vector<std::string> aliases;
    // A nonempty reason means a refusal. In the second call the empty element is dropped, and
    // AliasesText joins the kept aliases with a comma and a space.
    EXPECT_NE(ParseAliases(std::vector<std::string> {"Beth", "Miss Marsh, the elder"}, aliases), "");
    EXPECT_EQ(ParseAliases(std::vector<std::string> {"Beth", "", "Bess"}, aliases), "");
    EXPECT_EQ(AliasesText(aliases), "Beth, Bess");
}

// "saga.qnd" in a works folder: chapter 1 "One" with the scenes A, B and C; the characters
// Eva, Tom and Ann, the locations Rome and Oslo. Its aliases file gives Eva, Ann and Oslo
// aliases, and keeps choices about Tom, Ann and the scenes B and C.
class AliasesSessionTest : public testing::Test {
protected:
    // Every test starts with the works folder, the saga's data folder "d", and a freshly written
    // saga and aliases file.
    AliasesSessionTest()
    {
        settings.worksPath = temp / "works";
        CreateFolder(settings.worksPath);
        CreateFolder(Works("d"));
        WriteSaga();
    }

    // Rewrites both the work file and its aliases file, so a test can return to this starting
    // point. Places follow the order of adding: Eva 1, Tom 2, Ann 3; Rome 1, Oslo 2. The choices
    // therefore name Tom at scene B (chapter 1, scene 2), Ann at C (scene 3), and Oslo for the
    // whole chapter ("-").
    void WriteSaga()
    {
        _engine saga;
        saga.NewWork();
        saga.dataFolder = "d";
        saga.editingManagement = false;
        test::AddChapter(saga, "One", 3);
        // The scene order comes from the letter: A gives 1, B 2, C 3.
        for (const char* name : {"A", "B", "C"}) test::AddScene(saga, 1, static_cast<std::uint16_t>(name[0] - 'A' + 1), name);
        for (const char* name : {"Eva", "Tom", "Ann"}) test::AddCharacter(saga, name);
        for (const char* name : {"Rome", "Oslo"}) test::AddLocation(saga, name);
        SaveWork(saga, Works("saga.qnd"));
        WriteFile(Works("d/aliases.txt"), "quillnest-aliases=1\n"
                                          "character.1=-\tEva\tEve\tEvie\n"
                                          "character.3=exact\tAnn\tNan\n"
                                          "location.2=-\tOslo\tChristiania\n"
                                          "cell.1.2.character.2=dismissed\n"
                                          "hint.1.3.character.3.cast-not-named=dismissed\n"
                                          "cell.1.-.location.2=confirmed\n");
    }

    std::string Works(const std::string& name) const { return settings.worksPath + "/" + name; }

    void Open()
    {
        // ASSERT_EQ in a void helper returns only from Open, so a failed opening is recorded and
        // the calling test goes on.
        ASSERT_EQ(session.OpenWork(Works("saga.qnd"), settings, dialogs), WorkSession::OpenResult::kOpened);
    }

    // Each character's and location's name with its aliases as the session shows them
    // ("*" after an exact-case name), then the choices with the entries' names.
    std::string Shown() const
    {
        const _engine& work = session.work();
        std::string shown;
        const auto entry = [&](NamedKind kind, int place, const std::string& name) {
            // AlsoKnownAsOf finds the aliases kept for this kind and place. An entry with none
            // shows an empty list after "=".
            const AlsoKnownAs aka = AlsoKnownAsOf(work.aliases, work, kind, static_cast<std::uint16_t>(place));
            shown += name + (aka.exactCase ? "*" : "") + "=" + AliasesText(aka.aliases) + "; ";
        };
        // Places run from 1 to count() inclusive.
        for (int place = 1; place <= work.characters.count(); ++place)
            entry(NamedKind::kCharacter, place, work.characters.Item(place)->name.str());
        for (int place = 1; place <= work.locations.count(); ++place)
            entry(NamedKind::kLocation, place, work.locations.Item(place)->name.str());
        shown += "|";
        // The choices come out in key order, so the chapter-wide choice (scene 0) comes before
        // scene 2 and then scene 3. This is not the order of the lines in the file.
        for (const auto& [key, verdict] : work.aliases.choices) {
            // "?" for a choice about an entry or scene that is not there.
            const auto* character = work.characters.Item(key.place);
            const auto* location = work.locations.Item(key.place);
            const std::string name = key.kind == NamedKind::kCharacter ? (character ? character->name.str() : "?")
                                                                       : (location ? location->name.str() : "?");
            // PositionOf turns a chapter ID and a scene order into a list position. A scene that
            // is gone gives no item and shows "?". Scene 0 stands for the whole chapter and shows
            // "chapter" instead of a scene's name.
            const SceneRecord* scene = work.scenes.Item(work.scenes.PositionOf(key.chapterId, key.scene));
            shown += " " + name + "@" + (key.scene == 0 ? "chapter" : scene ? scene->name.str() : "?") +
                     (verdict == MentionVerdict::kDismissed ? "-" : "+");
        }
        return shown;
    }

    test::TempFolder temp;
    _qnSettings settings;
    WorkSession session {settings};
    test::ScriptedUserDialogs dialogs;
};

// What Shown gives right after opening the files that WriteSaga writes: Tom and Rome have no
// aliases, and the "*" after Ann is her exact flag.
constexpr const char* kAsWritten =
    "Eva=Eve, Evie; Tom=; Ann*=Nan; Rome=; Oslo=Christiania; | Oslo@chapter+ Tom@B- Ann@C-";

TEST_F(AliasesSessionTest, AliasesSetInAnEditorAreSavedBesideAnUnchangedWorkFile)
{
    Open();
    EXPECT_EQ(Shown(), kAsWritten);
    const std::string workBytes = ReadFile(Works("saga.qnd"));

    // Nothing changed: nothing is written, not even the same bytes.
    const auto aliasesFile = std::filesystem::path(Works("d/aliases.txt"));
    // The aliases file's time is set to the default file_time_type, and finding it unchanged after
    // Save proves no write happened at all. Comparing bytes could not tell that.
    std::filesystem::last_write_time(aliasesFile, std::filesystem::file_time_type {});
    session.Save();
    EXPECT_EQ(std::filesystem::last_write_time(aliasesFile), std::filesystem::file_time_type {});

    // The entry's fields are passed back as they are, so only the aliases differ. true makes Tom's
    // aliases exact-case, which Shown marks as "Tom*".
    ASSERT_EQ(SaveCharacter(session, 2, *session.work().characters.Item(2), std::nullopt, AlsoKnownAs {{"Thomas"}, true}),
              AddResult::kAdded);
    ASSERT_EQ(SaveLocation(session, 1, *session.work().locations.Item(1), AlsoKnownAs {{"Roma"}, false}),
              AddResult::kAdded);
    // A change of aliases alone marks the session modified, yet Save leaves the work file's bytes
    // as they were.
    EXPECT_TRUE(session.IsModified());
    session.Save();
    EXPECT_EQ(ReadFile(Works("saga.qnd")), workBytes);
    // Opening again reads both files from disk, so the shown text proves what was written, not
    // only what the session held.
    Open();
    EXPECT_EQ(Shown(), "Eva=Eve, Evie; Tom*=Thomas; Ann*=Nan; Rome=Roma; Oslo=Christiania; | Oslo@chapter+ Tom@B- Ann@C-");

    // The same aliases again change nothing; none at all removes them.
    EXPECT_EQ(SaveLocation(session, 1, *session.work().locations.Item(1), AlsoKnownAs {{"Roma"}, false}), AddResult::kAdded);
    // After reopening the session is unmodified, and passing the same aliases keeps it so. The
    // empty AlsoKnownAs then removes Rome's entry from the file altogether instead of leaving an
    // entry with no aliases.
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(SaveLocation(session, 1, *session.work().locations.Item(1), AlsoKnownAs {}), AddResult::kAdded);
    session.Save();
    EXPECT_FALSE(ReadAliases(Works("d/aliases.txt")).locations.contains(1));
}

TEST_F(AliasesSessionTest, ADamagedFileIsNeverWrittenOver)
{
    const std::string damaged = "quillnest-aliases=1\ncharacter.1=-\tEva\tEve, Evie\n";
    WriteFile(Works("d/aliases.txt"), damaged);
    Open();
    EXPECT_NE(session.aliasesProblem().find("line 2"), std::string::npos) << session.aliasesProblem();
    // The session opens anyway, reports the problem, and shows no aliases and no choices.
    EXPECT_EQ(Shown(), "Eva=; Tom=; Ann=; Rome=; Oslo=; |");

    // The other fields are stored; the aliases are not, and the file stays as it was.
    CharacterFields eva = *session.work().characters.Item(1);
    eva.name = "Eve";
    ASSERT_EQ(SaveCharacter(session, 1, eva, std::nullopt, AlsoKnownAs {{"Evie"}, false}), AddResult::kAdded);
    session.Save();
    EXPECT_EQ(session.work().characters.Item(1)->name.str(), "Eve");
    EXPECT_EQ(ReadFile(Works("d/aliases.txt")), damaged);
    // While the file is damaged, ChangeAliases throws FileError instead of writing over it, even
    // with empty aliases.
    EXPECT_THROW(session.ChangeAliases(WorkAliases {}), FileError);
    EXPECT_EQ(ReadFile(Works("d/aliases.txt")), damaged);
}

TEST_F(AliasesSessionTest, AliasesThatCannotBeWrittenLeaveTheWorkModified)
{
    Open();
    std::filesystem::remove(Works("d/aliases.txt"));
    CreateFolder(Works("d/aliases.txt"));  // a folder where the file goes
    ASSERT_EQ(SaveLocation(session, 1, *session.work().locations.Item(1), AlsoKnownAs {{"Roma"}, false}), AddResult::kAdded);
    // Save throws, and its message says the work was saved but not its aliases. The session stays
    // modified, so the unsaved aliases still count as a change.
    try {
        session.Save();
        FAIL() << "saved";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("The work was saved, but not its aliases."), std::string::npos);
    }
    EXPECT_TRUE(session.IsModified());
}

// Each change of the lists and scenes, and the aliases and choices afterwards.
TEST_F(AliasesSessionTest, AliasesStayWithTheirEntriesAndChoicesWithTheirScenes)
{
    // CommitChapterDraft needs a clock; the draft case captures this one by reference.
    test::FixedClock clock;
    // Removing Eva moves Tom to place 1 and Ann to place 2, yet Ann keeps "Nan" and Tom keeps his
    // choice at B: aliases and choices follow the entry, not the place. Removing Tom drops his
    // choice. Removing Rome moves Oslo to place 1 with its aliases and its chapter choice.
    const struct {
        const char* change;
        std::function<void(WorkSession&)> run;
        const char* shown;
    } cases[] = {
        {"rename Eva",
         [](WorkSession& w) {
             // Renamed "Eve", she keeps both aliases, even the one now equal to her name.
             CharacterFields eva = *w.work().characters.Item(1);
             eva.name = "Eve";
             ASSERT_EQ(SaveEntry(w, 1, eva), AddResult::kAdded);
         },
         "Eve=Eve, Evie; Tom=; Ann*=Nan; Rome=; Oslo=Christiania; | Oslo@chapter+ Tom@B- Ann@C-"},
        {"rename Oslo",
         [](WorkSession& w) {
             // The choice about Oslo shows the new name too, since Shown looks the name up by
             // place.
             LocationFields oslo = *w.work().locations.Item(2);
             oslo.name = "Kristiania";
             ASSERT_EQ(SaveEntry(w, 2, oslo), AddResult::kAdded);
         },
         "Eva=Eve, Evie; Tom=; Ann*=Nan; Rome=; Kristiania=Christiania; | Kristiania@chapter+ Tom@B- Ann@C-"},
        {"remove Eva", [](WorkSession& w) { ASSERT_TRUE(RemoveEntry(w, EntryKind::kCharacter, 1)); },
         "Tom=; Ann*=Nan; Rome=; Oslo=Christiania; | Oslo@chapter+ Tom@B- Ann@C-"},
        {"remove Tom", [](WorkSession& w) { ASSERT_TRUE(RemoveEntry(w, EntryKind::kCharacter, 2)); },
         "Eva=Eve, Evie; Ann*=Nan; Rome=; Oslo=Christiania; | Oslo@chapter+ Ann@C-"},
        {"remove Rome", [](WorkSession& w) { ASSERT_TRUE(RemoveEntry(w, EntryKind::kLocation, 1)); },
         "Eva=Eve, Evie; Tom=; Ann*=Nan; Oslo=Christiania; | Oslo@chapter+ Tom@B- Ann@C-"},
        {"duplicate Ann and Oslo",
         [](WorkSession& w) {
             // Each duplicate gets the aliases and the exact flag of the entry it copies, but none
             // of its choices.
             ASSERT_EQ(DuplicateEntry(w, EntryKind::kCharacter, 3), AddResult::kAdded);
             ASSERT_EQ(DuplicateEntry(w, EntryKind::kLocation, 2), AddResult::kAdded);
         },
         "Eva=Eve, Evie; Tom=; Ann*=Nan; Ann*=Nan; Rome=; Oslo=Christiania; Oslo=Christiania; "
         "| Oslo@chapter+ Tom@B- Ann@C-"},
        {"a new location with aliases",
         [](WorkSession& w) {
             LocationFields lima;
             lima.name = "Lima";
             // Place 0 adds a new location, and its aliases are kept under the place it is given.
             ASSERT_EQ(SaveLocation(w, 0, lima, AlsoKnownAs {{"City of Kings"}, false}), AddResult::kAdded);
         },
         "Eva=Eve, Evie; Tom=; Ann*=Nan; Rome=; Oslo=Christiania; Lima=City of Kings; | Oslo@chapter+ Tom@B- Ann@C-"},
        {"delete scene A", [](WorkSession& w) { ASSERT_TRUE(DeleteScene(w, 1, 1)); },
         "Eva=Eve, Evie; Tom=; Ann*=Nan; Rome=; Oslo=Christiania; | Oslo@chapter+ Tom@B- Ann@C-"},
        {"delete scene B", [](WorkSession& w) { ASSERT_TRUE(DeleteScene(w, 1, 2)); },
         "Eva=Eve, Evie; Tom=; Ann*=Nan; Rome=; Oslo=Christiania; | Oslo@chapter+ Ann@C-"},
        {"move C up", [](WorkSession& w) { ASSERT_EQ(MoveScene(w, 1, 3, true), 2); },
         "Eva=Eve, Evie; Tom=; Ann*=Nan; Rome=; Oslo=Christiania; | Oslo@chapter+ Ann@C- Tom@B-"},
        {"draft: delete A, move C first",
         [&](WorkSession& w) {
             // In the draft, deleting A makes C row 2, and moving row 2 up makes it row 1. After
             // the commit the choices still name C and B, in the same order as after "move C up".
             std::optional<ChapterDraft> draft = ChapterDraft::OfChapter(w.work(), 1);
             ASSERT_TRUE(draft->DeleteScene(1));
             ASSERT_EQ(draft->MoveScene(2, true), 1);
             ASSERT_EQ(CommitChapterDraft(w, settings, clock, draft), "");
         },
         "Eva=Eve, Evie; Tom=; Ann*=Nan; Rome=; Oslo=Christiania; | Oslo@chapter+ Ann@C- Tom@B-"},
        {"remove chapter One",
         [&](WorkSession& w) {
             // RemoveChapter asks before removing. The queued yes lets it go ahead, and every
             // choice in the chapter goes with it.
             test::ScriptedUserDialogs yes;
             yes.QueueAnswer(true);
             ASSERT_TRUE(RemoveChapter(w, settings, yes, 1));
         },
         "Eva=Eve, Evie; Tom=; Ann*=Nan; Rome=; Oslo=Christiania; |"},
    };
    // Each case opens the saga afresh. Deleting A renumbers B and C, yet their choices still name
    // them. Deleting B drops Tom's choice at B. Moving C up puts Ann's choice first, because the
    // choices are ordered by scene.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Open();
        c.run(session);
        EXPECT_EQ(Shown(), c.shown);
        // What Save writes is what the next opening shows.
        session.Save();
        Open();
        EXPECT_EQ(Shown(), c.shown);
        // Back to the fixture's work for the next case.
        session.CloseWork();
        WriteSaga();
    }
}

// The command line's way: the aliases written at once, beside a work file left as it is.
TEST_F(AliasesSessionTest, ChangedAliasesAreWrittenAtOnceWithoutTheWorkFile)
{
    Open();
    const std::string workBytes = ReadFile(Works("saga.qnd"));
    WorkAliases aliases = session.work().aliases;
    // Aliases equal to the session's own return false and write nothing.
    EXPECT_FALSE(session.ChangeAliases(aliases));
    SetAliases(aliases, NamedKind::kCharacter, 2, "Tom", AlsoKnownAs {{"Tommy"}, false});
    // Changed aliases return true and are written at once: the session stays unmodified, the file
    // reads back equal, and the work file keeps its bytes.
    EXPECT_TRUE(session.ChangeAliases(aliases));
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(ReadAliases(Works("d/aliases.txt")), aliases);
    EXPECT_EQ(ReadFile(Works("saga.qnd")), workBytes);
}

}  // namespace
}  // namespace qn
