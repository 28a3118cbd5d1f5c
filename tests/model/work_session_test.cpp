#include "model/work_session.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/child_process.h"
#include "support/lock_files.h"
#include "support/records.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qn {
namespace {

using test::ChildProcess;
using test::ReadFile;
using test::ScriptedUserDialogs;
using test::TempFolder;
using test::WriteFile;

// Writes down what the listeners are told: "R" for WorkReplaced, "C" for WorkChanged.
class Recorder : public WorkSessionListener {
public:
    std::string told;
    void WorkReplaced() override { told += "R"; }
    void WorkChanged() override { told += "C"; }
};

// A works folder holding "saga.qnd": chapters "One" and "Three" (IDs 1 and 3, the chapter
// with ID 2 was removed), data folder "d" with one imported picture and its note.
class WorkSessionTest : public testing::Test {
protected:
    WorkSessionTest()
    {
        settings.worksPath = temp / "works";
        for (const char* folder : {"works", "works/d", "works/d/graph"}) CreateFolder(temp / folder);
        WriteFile(Works("d/graph/cat.png"), "p");
        WriteFile(Works("d/graph/notes.txt"), "cat.png\nA cat\n");

        _engine saga;
        saga.NewWork();
        saga.workName = "Saga";
        saga.dataFolder = "d";
        test::AddChapter(saga, "One");
        test::AddChapter(saga, "Two");
        test::AddChapter(saga, "Three");
        saga.chapters.Delete(2);
        SaveWork(saga, Works("saga.qnd"));
        session.AddListener(recorder);
    }

    std::string Works(const std::string& name) const { return settings.worksPath + "/" + name; }

    // Runs one step of a scenario, named by a letter.
    void Step(char step)
    {
        SCOPED_TRACE(step);
        switch (step) {
        case 'n': session.NewWork(); break;
        case 'c': session.CloseWork(); break;
        case 'e': session.Edit([](_engine& work) { work.author = "Ann"; }); break;
        case 'u': session.EditWithoutMarkingModified([](_engine& work) { work.actualSnapshot = 2; }); break;
        case 'S': session.Save(); break;
        case 'a': session.SaveAs(Works("a.qnd")); break;
        case 'f': EXPECT_THROW(session.SaveAs(temp / "missing/x.qnd"), FileError); break;
        case 'i': session.SaveIfNamed(); break;
        case 'o': EXPECT_EQ(session.OpenWork(Works("saga.qnd"), settings, dialogs), WorkSession::OpenResult::kOpened); break;
        case 'r':
        case 'R': {
            auto work = std::make_unique<_engine>();
            work->NewWork();
            session.Replace(std::move(work), step == 'r');
            break;
        }
        default: FAIL() << "no step " << step;
        }
    }

    // What the session says of itself, in one line.
    std::string State() const
    {
        std::string state = session.HasWork() ? "open" : "none";
        state += session.IsModified() ? " modified" : " unmodified";
        return state + " " + (session.hasFileName() ? LastPathComponent(session.workFilePath()) : std::string("unnamed"));
    }

    // The works folder's lock files and numbered lock records that this process holds, and
    // the others marked "*".
    std::string Locks() const
    {
        std::vector<std::string> locks;
        for (const auto& entry : std::filesystem::directory_iterator(settings.worksPath)) {
            const std::string name = entry.path().filename().string();
            const auto lock = name.rfind(".lock");
            if (!name.starts_with(".") || lock == std::string::npos) continue;
            const std::string number = name.substr(lock + 5);
            if (!number.empty() && (number.size() < 2 || number[0] != '.' ||
                                    number.find_first_not_of("0123456789", 1) != std::string::npos))
                continue;
            locks.push_back(test::NamesThisProcess(ReadFile(entry.path().string())) ? name : name + "*");
        }
        std::sort(locks.begin(), locks.end());
        std::string text;
        for (const std::string& lock : locks) text += (text.empty() ? "" : " ") + lock;
        return text;
    }
    // Another program on this host that has `work` open.
    void HeldElsewhere(const std::string& work, const ChildProcess& holder)
    {
        WriteFile(Works("." + work + ".lock"), LockFileText(test::OtherProgram(holder.pid())));
    }

    // The open work's name, chapters with their IDs, and actual chapter.
    std::string Work() const
    {
        const _engine& work = session.work();
        std::string text = work.workName.str() + ":";
        for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get())
            text += " " + chapter->name.str() + std::to_string(chapter->id);
        return text + " actual " + std::to_string(work.actualChapter) + "/" + std::to_string(work.actualChapterId);
    }

    TempFolder temp;
    _qnSettings settings;
    ScriptedUserDialogs dialogs;
    WorkSession session;
    Recorder recorder;
};

TEST_F(WorkSessionTest, UnsavedStateFileNameGenerationAndWhatListenersAreTold)
{
    const struct {
        const char* steps;
        const char* state;
        const char* told;
    } cases[] = {
        {"", "none unmodified unnamed gen 0", ""},
        {"n", "open modified unnamed gen 1", "R"},
        {"o", "open unmodified saga.qnd gen 1", "R"},
        {"oe", "open modified saga.qnd gen 1", "RC"},
        {"ou", "open unmodified saga.qnd gen 1", "RC"},
        {"oeS", "open unmodified saga.qnd gen 1", "RCC"},
        {"oeSe", "open modified saga.qnd gen 1", "RCCC"},
        {"oei", "open unmodified saga.qnd gen 1", "RCC"},
        {"oea", "open unmodified a.qnd gen 1", "RCC"},
        {"nea", "open unmodified a.qnd gen 1", "RCC"},
        // A failed save tells nothing, keeps the changes unsaved and the file it had.
        {"nef", "open modified unnamed gen 1", "RC"},
        {"neaef", "open modified a.qnd gen 1", "RCCC"},
        {"nei", "open modified unnamed gen 1", "RC"},
        {"r", "open unmodified unnamed gen 1", "R"},
        {"R", "open modified unnamed gen 1", "R"},
        {"oec", "none unmodified unnamed gen 2", "RCR"},
        {"nec", "none unmodified unnamed gen 2", "RCR"},
        {"oecn", "open modified unnamed gen 3", "RCRR"},
        {"neo", "open unmodified saga.qnd gen 2", "RCR"},
        {"on", "open modified unnamed gen 2", "RR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        session.CloseWork();
        recorder.told.clear();
        const std::uint64_t start = session.generation();
        for (const char* step = c.steps; *step; ++step) Step(*step);
        EXPECT_EQ(State() + " gen " + std::to_string(session.generation() - start), c.state);
        EXPECT_EQ(recorder.told, c.told);
    }
}

TEST_F(WorkSessionTest, AFailedSaveLeavesTheLastSavedFile)
{
    Step('n');
    Step('a');
    const std::string saved = ReadFile(Works("a.qnd"));
    Step('e');
    std::filesystem::remove_all(settings.worksPath);
    EXPECT_THROW(session.Save(), FileError);
    EXPECT_TRUE(session.IsModified());
    EXPECT_EQ(session.workFilePath(), Works("a.qnd"));
    EXPECT_EQ(session.work().workFileName, "a.qnd");

    CreateFolder(settings.worksPath);
    session.Save();
    EXPECT_FALSE(session.IsModified());
    EXPECT_NE(ReadFile(Works("a.qnd")), saved);  // with the author
}

TEST_F(WorkSessionTest, ListenersAreToldAlsoWhenTheChangeFails)
{
    Step('o');
    recorder.told.clear();
    EXPECT_THROW(session.Edit([](_engine&) { throw std::runtime_error("refused"); }), std::runtime_error);
    EXPECT_EQ(recorder.told, "C");
    EXPECT_TRUE(session.IsModified());  // part of the change may have been made

    Step('S');
    recorder.told.clear();
    EXPECT_THROW(session.EditWithoutMarkingModified([](_engine&) { throw std::runtime_error("refused"); }), std::runtime_error);
    EXPECT_EQ(recorder.told, "C");
    EXPECT_FALSE(session.IsModified());
}

// A listener that throws must not end the program: every listener is still told, and its
// error reaches whoever made the change (the windows' error box), unless the change
// failed itself, whose error is then the one that comes out.
// A window that remembers the change count it showed the work at knows whether anything
// it shows may have changed: every change of the work or its data folder counts, saving
// and run-time state such as the actual snapshot do not.
TEST_F(WorkSessionTest, EveryChangeOfTheWorkOrItsFolderIsCountedAndNothingElse)
{
    const struct {
        const char* name;
        std::function<void()> step;
        bool counted;
        const char* told;
    } cases[] = {
        {"opening a work", [&] { Step('o'); }, true, "R"},
        {"an edit", [&] { Step('e'); }, true, "C"},
        {"saving", [&] { Step('S'); }, false, "C"},
        {"choosing the actual snapshot", [&] { Step('u'); }, false, "C"},
        {"an edit that finds nothing to do", [&] { session.EditIfChanged([](_engine&) { return false; }); }, false, ""},
        {"a change of the data folder", [&] { session.ChangeFolder([](_engine&) {}); }, true, "C"},
        {"a change of the data folder that fails",
         [&] { EXPECT_THROW(session.ChangeFolder([](_engine&) { throw FileError("no room"); }), FileError); }, true,
         "C"},
        {"closing the work", [&] { Step('c'); }, true, "R"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t before = session.changeCount();
        const bool modified = session.IsModified();
        recorder.told.clear();
        c.step();
        EXPECT_EQ(session.changeCount() != before, c.counted);
        EXPECT_EQ(recorder.told, c.told);
        // A change of the data folder leaves the work file as it is.
        if (std::string(c.name).starts_with("a change of the data folder")) {
            EXPECT_EQ(session.IsModified(), modified);
        }
    }
}

TEST_F(WorkSessionTest, AThrowingListenerDoesNotEndTheProgram)
{
    struct Thrower : WorkSessionListener {
        void WorkReplaced() override { throw std::runtime_error("listener"); }
        void WorkChanged() override { throw std::runtime_error("listener"); }
    };
    const auto message = [](const std::function<void()>& step) -> std::string {
        try {
            step();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    };
    struct Case {
        const char* name;
        std::function<void(WorkSession&)> step;
        const char* error;
        const char* told;
        bool modified;
    };
    const Case cases[] = {
        {"edit", [](WorkSession& s) { s.Edit([](_engine& w) { w.workName = "x"; }); }, "listener", "C", true},
        {"update", [](WorkSession& s) { s.EditWithoutMarkingModified([](_engine&) {}); }, "listener", "C", false},
        {"edit if changed, changed", [](WorkSession& s) { s.EditIfChanged([](_engine&) { return true; }); },
         "listener", "C", true},
        {"edit if changed, unchanged: nobody is told",
         [](WorkSession& s) { s.EditIfChanged([](_engine&) { return false; }); }, "", "", false},
        {"failing edit", [](WorkSession& s) { s.Edit([](_engine&) { throw std::runtime_error("change"); }); },
         "change", "C", true},
        {"failing update", [](WorkSession& s) { s.EditWithoutMarkingModified([](_engine&) -> int { throw std::runtime_error("change"); }); },
         "change", "C", false},
        {"replace", [](WorkSession& s) { s.NewWork(); }, "listener", "R", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkSession told;
        auto unmodified = std::make_unique<_engine>();
        unmodified->NewWork();
        told.Replace(std::move(unmodified), true);
        Thrower thrower;
        Recorder after;
        told.AddListener(thrower);
        told.AddListener(after);
        EXPECT_EQ(message([&] { c.step(told); }), c.error);
        EXPECT_EQ(after.told, c.told);
        EXPECT_EQ(told.IsModified(), c.modified);
    }
}

TEST_F(WorkSessionTest, AListenerRemovedWhileOthersAreToldIsNotToldAnyMore)
{
    // A window that closes another one when it is told: the closed one may be gone
    // already, so it must not be called any more, not even in the same round.
    struct Closer : WorkSessionListener {
        WorkSession& session;
        WorkSessionListener& other;
        Closer(WorkSession& s, WorkSessionListener& o) : session(s), other(o) {}
        void WorkReplaced() override { session.RemoveListener(other); }
        void WorkChanged() override { session.RemoveListener(other); }
    };
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        WorkSession told;
        Recorder closed, after;
        Closer closer(told, closed);
        told.AddListener(closer);
        told.AddListener(closed);
        told.AddListener(after);
        if (replace)
            told.NewWork();
        else
            told.Edit([](_engine&) {});
        EXPECT_EQ(closed.told, "");
        EXPECT_EQ(after.told, replace ? "R" : "C");
    }
}

TEST_F(WorkSessionTest, OpenWorkMakesTheLastChapterActualAndReadsThePictures)
{
    EXPECT_EQ(session.OpenWork(Works("saga.qnd"), settings, dialogs), WorkSession::OpenResult::kOpened);
    EXPECT_EQ(Work(), "Saga: One1 Three3 actual 2/3");
    EXPECT_EQ(session.work().workFileName, "saga.qnd");
    EXPECT_EQ(session.work().pictures.GetNote("cat.png"), "A cat");
    EXPECT_EQ(session.work().importedPicturesCount, 1);
    EXPECT_TRUE(dialogs.log().empty());

    _engine empty;
    empty.NewWork();
    empty.dataFolder = "d";
    SaveWork(empty, Works("empty.qnd"));
    session.OpenWork(Works("empty.qnd"), settings, dialogs);
    EXPECT_EQ(Work(), "newWork: actual 0/0");
}

TEST_F(WorkSessionTest, AFileThatCannotBeOpenedLeavesTheOpenWorkUntouched)
{
    const std::string bytes = ReadFile(Works("saga.qnd"));
    WriteFile(Works("cut.qnd"), bytes.substr(0, bytes.size() - 3));
    std::string unknown = bytes;
    unknown[5] = 9;  // the version byte
    WriteFile(Works("unknown.qnd"), unknown);

    Step('n');
    session.Edit([](_engine& work) {
        work.workName = "Draft";
        test::AddChapter(work, "Mine");
        work.actualChapter = 1;
        work.actualChapterId = 1;
    });
    recorder.told.clear();
    const std::string state = State();

    EXPECT_THROW(session.OpenWork(Works("cut.qnd"), settings, dialogs), FileError);
    EXPECT_THROW(session.OpenWork(Works("none.qnd"), settings, dialogs), FileError);
    EXPECT_EQ(session.OpenWork(Works("unknown.qnd"), settings, dialogs), WorkSession::OpenResult::kNotAWorkFile);

    EXPECT_EQ(Work(), "Draft: Mine1 actual 1/1");
    EXPECT_EQ(State(), state);
    EXPECT_EQ(recorder.told, "");
    EXPECT_EQ(Locks(), "");  // nothing is left locked by a refused file
}

TEST_F(WorkSessionTest, ANewWorkStartsWithEmptyHeaderFields)
{
    auto previous = std::make_unique<_engine>();
    previous->NewWork();
    previous->author = "Ann";
    previous->shortDescription = "A long story";
    previous->genre = 3;
    previous->workForm = 2;
    session.Replace(std::move(previous), true);

    session.NewWork();
    EXPECT_EQ(session.work().author.str(), "");
    EXPECT_EQ(session.work().shortDescription.str(), "");
    EXPECT_EQ(session.work().genre, 0);
    EXPECT_EQ(session.work().workForm, 0);
    EXPECT_EQ(session.work().workName.str(), "newWork");
}

TEST_F(WorkSessionTest, SaveIfNamedWritesNothingForANeverSavedWork)
{
    CreateFolder(temp / "current");
    const test::ScopedCurrentFolder current(temp / "current");
    Step('n');
    Step('e');
    EXPECT_FALSE(session.SaveIfNamed());
    EXPECT_THROW(session.Save(), FileError);
    EXPECT_TRUE(std::filesystem::is_empty(temp / "current"));
    EXPECT_TRUE(session.IsModified());

    Step('a');
    Step('e');
    EXPECT_TRUE(session.SaveIfNamed());
    EXPECT_FALSE(session.IsModified());
    EXPECT_TRUE(std::filesystem::is_empty(temp / "current"));
}

}  // namespace
}  // namespace qn

namespace qn {
namespace {

TEST_F(WorkSessionTest, TheOpenWorkIsLockedUntilItIsReplacedClosedOrTheSessionEnds)
{
    // Steps as in the first test; 'N' makes a work written to "named.qnd" the open one, as
    // the wizard does, 'M' one named "missing.qnd" with no file on disk.
    WriteFile(Works("named.qnd"), "written");
    const struct {
        const char* steps;
        const char* locks;
    } cases[] = {
        {"o", ".saga.qnd.lock"},
        {"oo", ".saga.qnd.lock"},  // opening it again keeps the lock
        {"oc", ""},
        {"on", ""},
        {"or", ""},
        {"oS", ".saga.qnd.lock"},
        {"oa", ".a.qnd.lock"},
        {"oaS", ".a.qnd.lock"},
        {"na", ".a.qnd.lock"},
        {"of", ".saga.qnd.lock"},  // a failed Save as keeps the lock and takes none
        {"oN", ".named.qnd.lock"},
        {"oaN", ".named.qnd.lock"},
        {"oM", ""},
        {"n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        for (const char* step = c.steps; *step; ++step) {
            if (*step != 'N' && *step != 'M') {
                Step(*step);
                continue;
            }
            auto work = std::make_unique<_engine>();
            work->NewWork();
            work->workFilePath = Works(*step == 'N' ? "named.qnd" : "missing.qnd");
            work->hasFileName = true;
            session.Replace(std::move(work), true);
        }
        EXPECT_EQ(Locks(), c.locks);
        session.CloseWork();
        EXPECT_EQ(Locks(), "");
    }

    {
        WorkSession ending;
        ending.OpenWork(Works("saga.qnd"), settings, dialogs);
        EXPECT_EQ(Locks(), ".saga.qnd.lock");
    }
    EXPECT_EQ(Locks(), "");
}

// The open work is held by every name of its file, as it is after each save: a hard link
// made to it is held, and one to the file a save replaced is another work.
TEST_F(WorkSessionTest, TheOpenWorkIsHeldThroughHardLinksToTheFileItWasLastSavedTo)
{
    const struct {
        const char* steps;
        const char* file;  // the file linked to after the steps
        bool held;
    } cases[] = {
        {"o", "saga.qnd", true},
        {"oS", "saga.qnd", true},
        {"oa", "a.qnd", true},
        {"na", "a.qnd", true},
        {"naS", "a.qnd", true},
        {"oc", "saga.qnd", false},
    };
    const std::string link = Works("link.qnd");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        for (const char* step = c.steps; *step; ++step) Step(*step);
        std::filesystem::create_hard_link(Works(c.file), link);
        const auto holder = LiveLockHolder(link);
        EXPECT_EQ(holder.has_value(), c.held);
        if (holder) {
            EXPECT_EQ(holder->pid, ::getpid());
        }
        if (c.held) {
            // Saved again, the work's file is a new one: the link is a work of its own.
            Step('S');
            EXPECT_FALSE(LiveLockHolder(link));
        }
        std::filesystem::remove(link);
        session.CloseWork();
    }
}

TEST_F(WorkSessionTest, AWorkAnotherProgramHasOpenIsOpenedOnlyWhenTheAnswerIsYes)
{
    ChildProcess other;
    Step('n');
    Step('a');
    int asked = 0;
    long askedAbout = 0;
    const auto answer = [&](bool yes) {
        return [&, yes](const WorkLockHolder& holder) {
            ++asked;
            askedAbout = holder.pid;
            return yes;
        };
    };

    HeldElsewhere("saga.qnd", other);
    recorder.told.clear();
    EXPECT_EQ(session.OpenWork(Works("saga.qnd"), settings, dialogs), WorkSession::OpenResult::kDeclined);
    EXPECT_EQ(session.OpenWork(Works("saga.qnd"), settings, dialogs, answer(false)),
              WorkSession::OpenResult::kDeclined);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedAbout, other.pid());
    EXPECT_EQ(State(), "open unmodified a.qnd");
    EXPECT_EQ(recorder.told, "");
    EXPECT_EQ(Locks(), ".a.qnd.lock .saga.qnd.lock*");

    EXPECT_EQ(session.OpenWork(Works("saga.qnd"), settings, dialogs, answer(true)), WorkSession::OpenResult::kOpened);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Work(), "Saga: One1 Three3 actual 2/3");
    // Held beside the other program, which keeps its lock.
    EXPECT_EQ(Locks(), ".saga.qnd.lock* .saga.qnd.lock.2");

    // The lock of a program that has ended is taken over without a question.
    session.CloseWork();
    other.Stop();
    HeldElsewhere("saga.qnd", other);
    EXPECT_EQ(session.OpenWork(Works("saga.qnd"), settings, dialogs, answer(false)), WorkSession::OpenResult::kOpened);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Locks(), ".saga.qnd.lock");
}

TEST_F(WorkSessionTest, SavingRespectsTheLockOfAnotherProgram)
{
    ChildProcess other;
    Step('o');
    Step('e');

    // Save as over a work another program has open: refused before anything is written.
    WriteFile(Works("a.qnd"), "theirs");
    HeldElsewhere("a.qnd", other);
    EXPECT_THROW(session.SaveAs(Works("a.qnd")), FileError);
    EXPECT_EQ(ReadFile(Works("a.qnd")), "theirs");
    EXPECT_EQ(State(), "open modified saga.qnd");
    EXPECT_EQ(Locks(), ".a.qnd.lock* .saga.qnd.lock");

    // Another program took over the open work's lock: its own file is still saved, and the
    // other program's lock stays, also when this work is closed.
    HeldElsewhere("saga.qnd", other);
    session.Save();
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(Locks(), ".a.qnd.lock* .saga.qnd.lock*");
    session.CloseWork();
    EXPECT_EQ(Locks(), ".a.qnd.lock* .saga.qnd.lock*");
}

}  // namespace
}  // namespace qn
