// quillnest-cli snapshot: listing, creating, cloning and deleting a chapter's snapshots
// through the command line.

#include "cli/cli_process.h"
#include "model/work_lock.h"
#include "model/work_session.h"
#include "platform/files.h"
#include "support/lock_files.h"
#include "support/records.h"
#include "support/scripted_user_dialogs.h"
#include "model/snapshot_description.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qn::test {
namespace {

// ---------------------------------------------------------------------------------------
// quillnest-cli snapshot

// The saga work whose chapter "Storm" (ID 3, position 2) holds four snapshots, "Calm" (ID
// 4) one, "Dawn" (ID 1) one with a description file cut short, and "Draft" (ID 5) none: it
// was made while chapter management was off.
class SnapshotCliTest : public CliTest {
protected:
    std::string storm = data + "/chpt3";

    SnapshotCliTest()
    {
        WriteFile(data + "/chpt4/snap1.txt", Description(1));
        WriteFile(data + "/chpt1/snap1.txt", "created\n01 02 2024\n");
        AddChapter(work, 5, "Draft", 0);
        work.chapters.SetLastId(5);
        ResetStorm();
    }

    static std::string Description(int m)
    {
        _snap_data data;
        data.creationDate = "0" + std::to_string(m) + " 01 2026";
        data.lastModifiedDate = "0" + std::to_string(m) + " 02 2026";
        data.description = {"take " + std::to_string(m), "more"};
        return data.ToText();
    }

    // Storm's snapshot first made as number m: its text and description file.
    static std::pair<std::string, std::string> Original(int m)
    {
        return {"storm, take " + std::to_string(m) + "\n", Description(m)};
    }

    // Storm's folder holding the snapshots made as the numbers `originals`, in order.
    static std::map<std::string, std::string> StormOf(const std::vector<int>& originals)
    {
        std::map<std::string, std::string> tree;
        for (std::size_t i = 0; i < originals.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            tree[n + ".txt"] = Original(originals[i]).first;
            tree["snap" + n + ".txt"] = Original(originals[i]).second;
        }
        return tree;
    }

    void ResetStorm()
    {
        fs::remove_all(storm);
        CreateFolder(storm);
        for (const auto& [name, content] : StormOf({1, 2, 3, 4})) WriteFile(storm + "/" + name, content);
        work.chapters.Item(2)->snapshotCount = 4;
        Save("saga.qnd");
    }

    // The snapshot count of chapter `id` in the work file on disk.
    int CountOnDisk(std::uint16_t id)
    {
        const StoredWork stored = DecodeWorkFile(ReadFile(workFile));
        for (const ChapterRecord* c = stored.chapters.first(); c != nullptr; c = c->next.get())
            if (c->id == id) return c->snapshotCount;
        return -1;
    }
};

TEST_F(SnapshotCliTest, CloneCreateAndDeleteRenumberTheFilesAndSaveTheCount)
{
    const struct {
        std::vector<std::string> arguments;
        std::string out;
        std::vector<int> originals;  // Storm's snapshots afterwards, by the number they were made as
    } cases[] = {
        {{"clone", workFile, "3", "2"}, "5\n", {1, 2, 3, 4, 2}},
        {{"delete", workFile, "3", "2", "--yes"}, "", {1, 3, 4}},
        {{"delete", workFile, "3", "4", "--yes"}, "", {1, 2, 3}},
        {{"delete", workFile, "3", "1", "--yes"}, "", {2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[3]);
        ResetStorm();
        std::vector<std::string> arguments {"snapshot"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());

        const Outcome run = RunCli(arguments);

        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(Tree(storm), StormOf(c.originals));
        EXPECT_EQ(CountOnDisk(3), static_cast<int>(c.originals.size()));
        EXPECT_FALSE(fs::exists(WorkLockPath(workFile))) << "the lock goes with the command";
    }

    // Create starts from the latest text, whatever was cloned or chosen before.
    ResetStorm();
    const Outcome created = RunCli({"snapshot", "create", workFile, "3", "--description", "Second thoughts",
                                    "--description=", "--description", "-x"});
    EXPECT_EQ(created.status, 0) << created.err;
    EXPECT_EQ(created.out, "5\n");
    auto expected = StormOf({1, 2, 3, 4});
    expected["5.txt"] = Original(4).first;
    const auto tree = Tree(storm);
    ASSERT_EQ(tree.count("snap5.txt"), 1u);
    _snap_data added;
    EXPECT_TRUE(added.LoadFromText(tree.at("snap5.txt")));
    EXPECT_EQ(added.description, (std::vector<std::string>{"Second thoughts", "", "-x"}));
    EXPECT_EQ(added.creationDate.size(), 10u);
    EXPECT_EQ(added.lastModifiedDate, added.creationDate);
    expected["snap5.txt"] = tree.at("snap5.txt");
    EXPECT_EQ(tree, expected);
    EXPECT_EQ(CountOnDisk(3), 5);
}

// A command that changed the writer's files has done what it was asked even when its
// report cannot reach standard output (a full disk behind it): the exit status says the
// change is made, so that a script does not run it again, and standard error warns that
// the report is lost. The change is made once.
TEST_F(SnapshotCliTest, AChangeMadeIsASuccessEvenWhenItsReportCannotBeWritten)
{
    const std::string backup = temp / "saga.qnb";
    const std::string restored = temp / "restored";
    const std::string collected = temp / "collected";
    const std::string exported = temp / "saga.txt";
    const std::string converted = temp / "converted.qnd";
    const struct {
        std::vector<std::string> arguments;
        bool reports;  // writes a line to standard output when it succeeds
        std::function<void()> made;
    } cases[] = {
        {{"snapshot", "create", workFile, "3"}, true,
         [&] {
             EXPECT_EQ(CountOnDisk(3), 5);
             EXPECT_EQ(ReadFile(storm + "/5.txt"), Original(4).first);
             EXPECT_FALSE(fs::exists(storm + "/6.txt"));
         }},
        {{"snapshot", "clone", workFile, "3", "2"}, true,
         [&] {
             EXPECT_EQ(CountOnDisk(3), 5);
             EXPECT_EQ(ReadFile(storm + "/5.txt"), Original(2).first);
             EXPECT_FALSE(fs::exists(storm + "/6.txt"));
         }},
        {{"snapshot", "delete", workFile, "3", "2", "--yes"}, false,
         [&] {
             EXPECT_EQ(CountOnDisk(3), 3);
             EXPECT_EQ(Tree(storm), StormOf({1, 3, 4}));
         }},
        {{"backup", workFile, backup, "--user", user}, true, [&] { EXPECT_TRUE(fs::is_regular_file(backup)); }},
        {{"restore", backup, "--works", restored, "--user", user}, true,
         [&] { EXPECT_EQ(ReadFile(restored + "/saga.qnd"), ReadFile(workFile)); }},
        {{"completize", workFile, collected, "--user", user}, true,
         [&] { EXPECT_EQ(ReadFile(collected + "/chapter2.txt"), Original(4).first); }},
        {{"export", workFile, exported}, true, [&] { EXPECT_EQ(ReadFile(exported), ExportOf(ExportSections::All())); }},
        {{"convert", workFile, converted}, false, [&] { EXPECT_EQ(ReadFile(converted), ReadFile(workFile)); }},
    };
    for (const std::string& folder : {restored, collected}) fs::create_directory(folder);
    WriteFile(data + "/chpt1/snap1.txt", Description(1));  // a backup that restores whole
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        ResetStorm();
        const Outcome full = RunCliInShell("exec >/dev/full", c.arguments);
        EXPECT_EQ(full.status, 0) << full.err;
        if (c.reports)
            EXPECT_TRUE(Contains(full.err, "quillnest-cli: Warning: Cannot write standard output: No space left on "
                                           "device. The change is made; only its report is lost.\n"))
                << full.err;
        else
            EXPECT_EQ(full.err, "");
        c.made();
    }

    // What only reads stays a failure when its output is lost.
    const Outcome listed = RunCliInShell("exec >/dev/full", {"snapshot", "list", workFile, "3"});
    EXPECT_EQ(listed.status, 1);
    EXPECT_FALSE(Contains(listed.err, "Warning")) << listed.err;
}

TEST_F(SnapshotCliTest, ListShowsEachSnapshotAsALineOrAsJson)
{
    const Outcome full = RunCliInShell("exec >/dev/full", {"snapshot", "list", workFile, "3"});
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "quillnest-cli: Cannot write standard output: No space left on device\n");

    const Outcome text = RunCli({"snapshot", "list", workFile, "3"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "1  2026-01-01  2026-02-01  take 1\n"
              "2  2026-01-02  2026-02-02  take 2\n"
              "3  2026-01-03  2026-02-03  take 3\n"
              "4  2026-01-04  2026-02-04  take 4\n");

    const Outcome json = RunCli({"snapshot", "list", workFile, "4", "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, R"([{"number":1,"creationDate":"01 01 2026","lastModifiedDate":"01 02 2026",)"
                        R"("description":["take 1","more"],"document":"1.txt"}])"
                        "\n");
}

// A lost description file is named, and the chapter's other snapshots are still listed,
// as the chapter window shows them; the status says that something was missing.
TEST_F(SnapshotCliTest, ListNamesAMissingDescriptionAndListsTheRest)
{
    fs::remove(storm + "/snap1.txt");
    fs::remove(storm + "/snap3.txt");
    const std::string missing = "quillnest-cli: the description file of snapshot 1 is missing: " + storm +
                                "/snap1.txt\nquillnest-cli: the description file of snapshot 3 is missing: " +
                                storm + "/snap3.txt\n";

    const Outcome text = RunCli({"snapshot", "list", workFile, "3"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.err, missing);
    EXPECT_EQ(text.out,
              "1  -           -           \n"
              "2  2026-01-02  2026-02-02  take 2\n"
              "3  -           -           \n"
              "4  2026-01-04  2026-02-04  take 4\n");

    const Outcome json = RunCli({"snapshot", "list", workFile, "3", "--json"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.err, missing);
    EXPECT_TRUE(Contains(json.out, R"([{"number":1,"creationDate":"","lastModifiedDate":"","description":[],)"
                                   R"("document":"1.txt"},{"number":2,)"))
        << json.out;
}

TEST_F(SnapshotCliTest, WrongChaptersNumbersAndFilesAreClearErrorsThatChangeNothing)
{
    const std::string damaged = data + "/chpt1/snap1.txt";
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    } cases[] = {
        {{"list", workFile, "2"}, 1, "has no chapter with the ID 2"},
        {{"clone", workFile, "3", "5"}, 1, "there is no snapshot 5"},
        {{"delete", workFile, "3", "9", "--yes"}, 1, "there is no snapshot 9"},
        {{"create", workFile, "5"}, 1, "\"Draft\" has no folder"},
        {{"list", workFile, "5"}, 1, "chapter management was off"},
        {{"list", workFile, "1"}, 1, "\"" + damaged + "\": the snapshot description file is damaged"},
        {{"clone", workFile, "1", "1"}, 1, "the snapshot description file is damaged"},
        {{"delete", workFile, "4", "1", "--yes"}, 1, "Snapshot 1 is the only snapshot of the chapter \"Calm\""},
        {{"delete", workFile, "3", "2"}, 1, "Really remove snapshot?\nNo: run with --yes to answer Yes."},
        {{"create", temp / "none.qnd", "3"}, 1, "none.qnd"},
        {{"clone", workFile, "3", "0"}, 2, "N must be a whole number from 1 to 65535, not \"0\""},
        {{"list", workFile, "three"}, 2, "CHAPTER-ID must be a whole number"},
        {{"list", workFile}, 2, "snapshot list wants 2 arguments"},
        {{"clone", workFile, "3", "2", "--json"}, 2, "snapshot clone takes no --json"},
        {{"list", workFile, "3", "--description", "x"}, 2, "snapshot list takes no --description"},
        {{"create", workFile, "3", "--description", "two\nlines"}, 2, "each --description is one line"},
        {{"frob", workFile}, 2, "unknown command \"snapshot frob\""},
        {{}, 2, "snapshot wants one of list, create, clone or delete"},
    };
    const auto before = Tree(temp.path());
    for (const auto& c : cases) {
        std::vector<std::string> arguments {"snapshot"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(testing::PrintToString(arguments));

        const Outcome run = RunCli(arguments);

        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(Contains(run.err, c.error)) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Tree(temp.path()), before);
    }
    EXPECT_EQ(RunCli({"info", workFile, "--description", "x"}).status, 2);
}

TEST_F(SnapshotCliTest, AWorkOpenInAnotherProgramIsNotChangedButCanBeListed)
{
    WriteFile(WorkLockPath(workFile), LockFileText(test::OtherProgram(::getpid())));
    fs::copy_file(workFile, temp / "copy.qnd");
    const auto before = Tree(temp.path());
    const std::vector<std::string> changes[] = {
        {"snapshot", "create", workFile, "3"},
        {"snapshot", "clone", workFile, "3", "1"},
        {"snapshot", "delete", workFile, "3", "1", "--yes"},
        {"convert", temp / "copy.qnd", workFile},
    };
    for (const auto& arguments : changes) {
        SCOPED_TRACE(arguments[0] + " " + arguments[1]);
        const Outcome run = RunCli(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Contains(run.err, "the work is open by ann on ")) << run.err;
        EXPECT_EQ(Tree(temp.path()), before);
    }
    EXPECT_EQ(RunCli({"snapshot", "list", workFile, "3"}).status, 0);

    const Outcome help = RunCli({"snapshot", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"list", "create", "clone", "delete"})
        EXPECT_TRUE(Contains(help.out, std::string("quillnest-cli [--works DIR] [--user DIR] snapshot ") + command))
            << help.out;
}

// A description that is a pipe, a link to a device or a file of megabytes is refused at
// once with a message naming it, as a damaged one is; nothing changes, and the other
// chapters are listed as before.
TEST_F(SnapshotCliTest, ADescriptionThatIsAPipeADeviceOrTooLargeIsRefusedAtOnce)
{
    const std::string description = storm + "/snap2.txt";
    const struct {
        const char* planted;
        std::function<void()> plant;
        std::string reason;
    } cases[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(description.c_str(), 0600), 0); }, "it is not a regular file"},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", description); }, "it is not a regular file"},
        {"oversized",
         [&] {
             WriteFile(description, Description(2));
             fs::resize_file(description, read_limits::kSmallFile + 1);
         },
         "it is larger than 1 MB"},
    };
    const std::string workBytes = ReadFile(workFile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planted);
        fs::remove(description);
        c.plant();
        const auto names = [&] {
            std::set<std::string> found;
            for (const auto& entry : fs::directory_iterator(storm)) found.insert(entry.path().filename().string());
            return found;
        };
        const auto before = names();
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string> {"snapshot", "list", workFile, "3"},
              std::vector<std::string> {"snapshot", "clone", workFile, "3", "2"}}) {
            SCOPED_TRACE(arguments[1]);
            // Far longer than a refusal takes: a read that waits or streams fails here.
            const Outcome run = Started(arguments).Finish(std::chrono::seconds(30));
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(Contains(run.err, "\"" + description + "\": " + c.reason)) << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(names(), before);
            EXPECT_EQ(ReadFile(workFile), workBytes);
        }
        EXPECT_EQ(RunCli({"snapshot", "list", workFile, "4"}).status, 0);
    }
}

// A snapshot text that is a pipe, a link to a device or a folder is refused at once by
// create (which copies the latest text) and clone, as every reader of a text refuses it:
// no new snapshot, the work file byte for byte as it was, and no wait for a pipe's writer.
// A link to a regular file is read through, as the other readers do.
TEST_F(SnapshotCliTest, ASnapshotTextThatIsNoRegularFileIsNotCopied)
{
    const std::string text = storm + "/4.txt";
    // The data folder's entries without reading anything but regular files.
    const auto entries = [&] {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            const std::string name = fs::relative(entry.path(), data).string();
            const auto status = entry.symlink_status();
            if (fs::is_symlink(status)) found[name] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
            else if (fs::is_fifo(status)) found[name] = "<pipe>";
            else if (fs::is_directory(status)) found[name] = "<folder>";
            else found[name] = ReadFile(entry.path().string());
        }
        return found;
    };
    const struct {
        const char* planted;
        std::function<void()> plant;
    } cases[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(text.c_str(), 0600), 0); }},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", text); }},
        {"folder", [&] { fs::create_directory(text); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planted);
        ResetStorm();
        fs::remove(text);
        c.plant();
        const std::string workBytes = ReadFile(workFile);
        const auto before = entries();
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string> {"snapshot", "create", workFile, "3"},
              std::vector<std::string> {"snapshot", "clone", workFile, "3", "4"}}) {
            SCOPED_TRACE(arguments[1]);
            // Far longer than a refusal takes: a read that waits for a writer or streams
            // a device fails here.
            const Outcome run = Started(arguments).Finish(std::chrono::seconds(30));
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(Contains(run.err, "\"" + text + "\": it is not a regular file")) << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(entries(), before);
            EXPECT_EQ(ReadFile(workFile), workBytes);
        }
    }

    // A link to a regular file is the text it links to.
    ResetStorm();
    fs::rename(text, storm + "/elsewhere.txt");
    fs::create_symlink("elsewhere.txt", text);
    const Outcome created = RunCli({"snapshot", "create", workFile, "3"});
    EXPECT_EQ(created.status, 0) << created.err;
    EXPECT_EQ(created.out, "5\n");
    EXPECT_EQ(ReadFile(storm + "/5.txt"), Original(4).first);
    EXPECT_FALSE(fs::is_symlink(storm + "/5.txt"));
}

// ---------------------------------------------------------------------------------------
// quillnest-cli diff

TEST_F(SnapshotCliTest, DiffShowsWhatChangedAndExitsAsDiffDoes)
{
    const std::string older = temp / "older.txt";
    const std::string newer = temp / "newer.txt";
    WriteFile(older, "The cat sat on the mat.\nRain fell all night.\nThe end.\n");
    WriteFile(newer, "The dog sat on the mat.\nRain fell all night.\nThe end.\nA new last line.\n");
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out;
    } cases[] = {
        {{"diff", older, newer},
         1,
         "The [-cat-]{+dog+} sat on the mat.\n{+A new last line.+}\n5 words inserted, 1 word deleted\n"},
        {{"diff", older, newer, "--all"},
         1,
         "The [-cat-]{+dog+} sat on the mat.\nRain fell all night.\nThe end.\n{+A new last line.+}\n"
         "5 words inserted, 1 word deleted\n"},
        {{"diff", older, newer, "--stat"}, 1, "5 words inserted, 1 word deleted\n"},
        {{"diff", older, older}, 0, "0 words inserted, 0 words deleted\n"},
        {{"diff", newer, older, "--json"},
         1,
         R"({"inserted":1,"deleted":5,"unchanged":11,"moved":0,"insertedMarks":0,"deletedMarks":0,"paragraphs":[)"
         R"({"op":"changed","old":0,"new":0,"words":[{"op":"same","text":"The"},{"op":"delete","text":"dog"},)"
         R"({"op":"insert","text":"cat"},{"op":"same","text":"sat"},{"op":"same","text":"on"},)"
         R"({"op":"same","text":"the"},{"op":"same","text":"mat."}]},)"
         R"({"op":"deleted","old":3,"new":null,"words":[{"op":"delete","text":"A"},{"op":"delete","text":"new"},)"
         R"({"op":"delete","text":"last"},{"op":"delete","text":"line."}]}]})"
         "\n"},
        // The same text made by a word processor in each format compares equal, any mix.
        {{"diff", std::string(QN_TEST_FIXTURES) + "/words/sample.docx",
          std::string(QN_TEST_FIXTURES) + "/words/sample.odt"},
         0,
         "0 words inserted, 0 words deleted\n"},
        {{"diff", std::string(QN_TEST_FIXTURES) + "/words/sample.rtf",
          std::string(QN_TEST_FIXTURES) + "/words/sample.txt"},
         0,
         "0 words inserted, 0 words deleted\n"},
        // Two snapshots of Storm, by number.
        {{"diff", workFile, "3", "1", "2"}, 1, "storm, take [-1-]{+2+}\n1 word inserted, 1 word deleted\n"},
        {{"diff", workFile, "3", "4", "4"}, 0, "0 words inserted, 0 words deleted\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.size() > 3 ? c.arguments[3] : c.arguments[1]);
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

// The whole text is compared: a change of punctuation alone is a difference (exit 1)
// though no word was inserted or deleted, dashes are shown where they stand, a small edit
// is shown inside its paragraph with git's counts, a paragraph moved and changed a little
// as moved with its changes, and a change of emphasis is marked.
TEST_F(SnapshotCliTest, DiffShowsEveryChangeOfTheText)
{
    const auto file = [&](const std::string& name, const std::string& text) {
        const std::string path = temp / name;
        WriteFile(path, text);
        return path;
    };
    const struct {
        std::string what, older, newer;
        int status;
        std::string out;
        std::string option = "";
    } cases[] = {
        {"break.txt", "It ended.\n#\nIt began.\n", "It ended.\nIt began.\n", 1,
         "[-#-]\n0 words inserted, 0 words deleted\n"},
        {"break.txt", "It ended.\n#\nIt began.\n", "It ended.\n* * *\nIt began.\n", 1,
         "[-#-]\n{+* * *+}\n0 words inserted, 0 words deleted\n"},
        {"mark.txt", "Vraiment ?\n", "Vraiment !\n", 1, "Vraiment [-?-]{+!+}\n0 words inserted, 0 words deleted\n"},
        {"dash.txt", "Exode \u2014 No\u00e9, dit-il\u2014non.\n", "Exode \u2014 Noah, dit-il\u2014non.\n", 1,
         "Exode \u2014 [-No\u00e9,-]{+Noah,+} dit-il\u2014non.\n1 word inserted, 1 word deleted\n"},
        {"edit.txt", "Except last night.\n", "Except, of course, last night.\n", 1,
         "[-Except-]{+Except, of course,+} last night.\n3 words inserted, 1 word deleted\n"},
        {"italic.rtf", "{\\rtf1\\ansi The people came.\\par}", "{\\rtf1\\ansi The {\\i people} came.\\par}", 1,
         "The [-people-]{+*people*+} came.\n1 word inserted, 1 word deleted\n"},
        {"bold.rtf", "{\\rtf1\\ansi The {\\b people} came.\\par}", "{\\rtf1\\ansi The people came.\\par}", 1,
         "The [-**people**-]{+people+} came.\n1 word inserted, 1 word deleted\n"},
        {"moved.txt", "Dawn came over the grey hills.\nThe ship left.\nNight fell.\n",
         "The ship left.\nNight fell.\nDawn came over the red hills.\n", 1,
         "[moved from paragraph 1] Dawn came over the [-grey-]{+red+} hills.\n1 word inserted, 1 word deleted\n"},
        // --json says which words are in emphasis and which follow the one before directly.
        {"joined.txt", "Yes\u2014no.\n", "Yes\u2014no!\n", 1,
         R"({"inserted":1,"deleted":1,"unchanged":1,"moved":0,"insertedMarks":0,"deletedMarks":0,"paragraphs":[)"
         R"({"op":"changed","old":0,"new":0,"words":[{"op":"same","text":"Yes"},)"
         "{\"op\":\"same\",\"text\":\"\u2014\",\"joined\":true},"
         R"({"op":"delete","text":"no.","joined":true},{"op":"insert","text":"no!","joined":true}]}]})"
         "\n",
         "--json"},
        {"italic.rtf", "{\\rtf1\\ansi The people came.\\par}", "{\\rtf1\\ansi The {\\i people} came.\\par}", 1,
         R"({"inserted":1,"deleted":1,"unchanged":2,"moved":0,"insertedMarks":0,"deletedMarks":0,"paragraphs":[)"
         R"({"op":"changed","old":0,"new":0,"words":[{"op":"same","text":"The"},{"op":"delete","text":"people"},)"
         R"({"op":"insert","text":"people","italic":true},{"op":"same","text":"came."}]}]})"
         "\n",
         "--json"},
        {"same.txt", "Exode \u2014 No\u00e9 !\n", "Exode \u2014 No\u00e9 !\n", 0,
         "0 words inserted, 0 words deleted\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what + ": " + c.newer);
        std::vector<std::string> arguments = {"diff", file("old-" + c.what, c.older), file("new-" + c.what, c.newer)};
        if (!c.option.empty()) arguments.push_back(c.option);
        const Outcome run = RunCli(arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

// Trouble is 2, as for diff(1): 1 means only that the texts differ.
TEST_F(SnapshotCliTest, DiffTroubleIsStatusTwo)
{
    const std::string text = temp / "text.txt";
    WriteFile(text, "Some words.\n");
    // Each word compared is held on its own: more than a million would take hundreds of MB.
    const std::string wordy = temp / "wordy.txt";
    std::string words;
    for (int i = 0; i <= 1'000'000; ++i) words += "a ";
    WriteFile(wordy, words);
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"diff", text, temp / "missing.txt"}, "missing.txt"},
        {{"diff", text, wordy}, "wordy.txt\": it has more than 1,000,000 words to compare"},
        {{"diff", text, temp / "notes.pdf"}, "notes.pdf"},
        {{"diff", text, text, text}, "diff wants OLD NEW"},
        {{"diff", workFile, "3", "1", "9"}, "there is no snapshot 9"},
        {{"diff", workFile, "7", "1", "2"}, "no chapter with the ID 7"},
        {{"diff", text, text, "--yes"}, "diff takes no --yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, c.error)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    const Outcome full = RunCliInShell("exec >/dev/full", {"diff", text, temp / "missing.txt"});
    EXPECT_EQ(full.status, 2);
    const Outcome unwritten = RunCliInShell("exec >/dev/full", {"diff", text, text});
    EXPECT_EQ(unwritten.status, 2);
    EXPECT_TRUE(Contains(unwritten.err, "Cannot write standard output")) << unwritten.err;
}

// ---------------------------------------------------------------------------------------
// Snapshot changes cut short

// A snapshot command killed, or failed by an injected I/O error, at each call of the system
// calls that move, remove, make and sync its files: the next command that reads the chapter
// finds it all old or all new, its files and the count in the work file alike, and no record
// of the change left.
class InterruptedSnapshotChangeTest : public SnapshotCliTest {
protected:
    const std::string strace = "/usr/bin/strace";

    struct Change {
        std::vector<std::string> arguments;
        std::vector<int> after;  // Storm's snapshots once it is made, by the number they were made as
    };

    Outcome RunTraced(const Change& change, const std::vector<std::string>& straceOptions)
    {
        // LeakSanitizer cannot run under ptrace: the traced program's leak check is off.
        std::vector<std::string> words {strace, "-f", "-qq", "-E", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
        words.insert(words.end(), straceOptions.begin(), straceOptions.end());
        for (const std::string& word : Started::CliWords(change.arguments)) words.push_back(word);
        return Started(strace, words).Finish();
    }

    int CallsOf(const Change& change, const std::string& syscall)
    {
        ResetStorm();
        const std::string trace = temp / "trace";
        const Outcome run = RunTraced(change, {"-o", trace, "-e", "trace=" + syscall});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string text = ReadFile(trace);
        int calls = 0;
        for (std::size_t at = 0; (at = text.find(syscall + "(", at)) != std::string::npos; ++at) ++calls;
        return calls;
    }

    // "old" or "new" when Storm's files and count are wholly one or the other.
    std::string StormState(const Change& change)
    {
        const auto tree = Tree(storm);
        const int count = CountOnDisk(3);
        if (tree == StormOf({1, 2, 3, 4}) && count == 4) return "old";
        // A created snapshot's description carries today's date; only its text is known.
        auto expected = StormOf(change.after);
        if (change.arguments[1] == "create" && tree.count("snap5.txt") != 0)
            expected["snap5.txt"] = tree.at("snap5.txt");
        if (tree == expected && count == static_cast<int>(change.after.size())) return "new";
        return "mixed (count " + std::to_string(count) + ")";
    }

    std::vector<std::string> Syscalls() const { return {"rename", "renameat", "unlink", "unlinkat", "mkdir", "fsync"}; }

    const std::vector<Change> changes {
        {{"snapshot", "create", workFile, "3", "--user", user}, {1, 2, 3, 4, 4}},
        {{"snapshot", "clone", workFile, "3", "2", "--user", user}, {1, 2, 3, 4, 2}},
        {{"snapshot", "delete", workFile, "3", "2", "--yes", "--user", user}, {1, 3, 4}},
    };
};

TEST_F(InterruptedSnapshotChangeTest, AKillAtAnyStepIsFinishedOrUndoneByTheNextCommand)
{
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    for (const Change& change : changes) {
        std::set<std::string> outcomes;
        for (const std::string& syscall : Syscalls()) {
            const int calls = CallsOf(change, syscall);
            for (int n = 1; n <= calls; ++n) {
                SCOPED_TRACE(change.arguments[1] + ", killed at " + syscall + " " + std::to_string(n));
                ResetStorm();
                const Outcome killed = RunTraced(
                    change, {"-o", "/dev/null", "-e", "inject=" + syscall + ":signal=KILL:when=" + std::to_string(n)});
                ASSERT_EQ(killed.status, 128 + SIGKILL) << killed.err;

                // The next run: a command that only lists, a backup, which packs the chapter,
                // or the program opening the work.
                if (n % 3 == 0) {
                    WorkSession session;
                    ScriptedUserDialogs dialogs;
                    EXPECT_EQ(session.OpenWork(workFile, settings, dialogs), WorkSession::OpenResult::kOpened);
                } else {
                    const Outcome next = n % 3 == 1 ? RunCli({"snapshot", "list", workFile, "3", "--user", user})
                                                    : RunCli({"backup", workFile, temp / "next.qnb", "--user", user});
                    EXPECT_EQ(next.status, 0) << next.err;
                }
                const std::string state = StormState(change);
                EXPECT_TRUE(state == "old" || state == "new") << state;
                EXPECT_FALSE(fs::exists(data + "/snapshot-change.txt"));
                EXPECT_FALSE(fs::exists(data + "/snapshot-change.files"));
                for (const std::string& folder : {data, storm})
                    for (const auto& entry : fs::directory_iterator(folder))
                        EXPECT_FALSE(entry.path().string().ends_with(".part")) << entry.path();
                outcomes.insert(state);
            }
        }
        EXPECT_EQ(outcomes, (std::set<std::string> {"new", "old"})) << change.arguments[1];
    }
}

// What killed writes left beside the files they wrote ("<name>.qn-XXXXXXXX.part") goes with
// the next command that recovers a killed change, even when none was left: listing, backing
// up, the program opening the work. Not while another run writes in the folder, and no file
// of another name.
TEST_F(SnapshotCliTest, TemporaryFilesOfKilledWritesGoWithTheNextCommandThatRecovers)
{
    const std::vector<std::string> leftovers {data + "/snapshot-change.txt.qn-0123abcd.part",
                                              data + "/storytime.txt.qn-89abcdef.part",
                                              storm + "/snap4.txt.qn-00ff00ff.part"};
    const std::vector<std::string> others {data + "/storytime.txt.part", storm + "/notes.qn-123.part"};
    const auto plant = [&] {
        for (const std::string& file : leftovers) WriteFile(file, "half");
        for (const std::string& file : others) WriteFile(file, "kept");
    };
    const struct {
        const char* what;
        std::function<void()> next;
    } commands[] = {
        {"snapshot list", [&] { EXPECT_EQ(RunCli({"snapshot", "list", workFile, "3", "--user", user}).status, 0); }},
        {"backup", [&] { EXPECT_EQ(RunCli({"backup", workFile, temp / "next.qnb", "--user", user}).status, 0); }},
        {"info", [&] { EXPECT_EQ(RunCli({"info", workFile, "--user", user}).status, 0); }},
        {"opening", [&] {
             WorkSession session;
             ScriptedUserDialogs dialogs;
             EXPECT_EQ(session.OpenWork(workFile, settings, dialogs), WorkSession::OpenResult::kOpened);
         }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.what);
        plant();
        command.next();
        for (const std::string& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
        for (const std::string& file : others) EXPECT_EQ(ReadFile(file), "kept") << file;
    }

    // A run writing in the data folder holds it (see TemporaryFileArea): its temporary file stays.
    plant();
    const int held = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_SH), 0);
    EXPECT_EQ(RunCli({"snapshot", "list", workFile, "3", "--user", user}).status, 0);
    ::close(held);
    EXPECT_TRUE(fs::exists(leftovers[0]));
    EXPECT_TRUE(fs::exists(leftovers[1]));
    EXPECT_FALSE(fs::exists(leftovers[2]));  // its own folder is not held
}

// A search reads the chapters' files only once a change a killed run left is finished or
// undone, and then finds the snapshots as they are.
TEST_F(InterruptedSnapshotChangeTest, ASearchRecoversAKilledChangeFirst)
{
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    const Change& deletion = changes[2];
    ResetStorm();
    const Outcome killed = RunTraced(deletion, {"-o", "/dev/null", "-e", "inject=rename:signal=KILL:when=3"});
    ASSERT_EQ(killed.status, 128 + SIGKILL) << killed.err;
    ASSERT_TRUE(fs::exists(data + "/snapshot-change.txt"));

    const Outcome search = RunCli({"search", workFile, "storm, take", "--all-snapshots", "--user", user});
    EXPECT_EQ(search.status, 0) << search.err;
    EXPECT_FALSE(fs::exists(data + "/snapshot-change.txt"));
    const std::string state = StormState(deletion);
    ASSERT_TRUE(state == "old" || state == "new") << state;
    std::string expected;
    const std::vector<int> takes = state == "old" ? std::vector<int> {1, 2, 3, 4} : deletion.after;
    for (std::size_t n = 0; n < takes.size(); ++n)
        expected += "chapter 3 snapshot " + std::to_string(n + 1) + " paragraph 1\tstorm, take " +
                    std::to_string(takes[n]) + "\n";
    EXPECT_EQ(search.out, expected);
}

// A failed step leaves the chapter as it was and the command exits 1; only a failure in
// the clean-up after the work file holds the new count leaves the change made.
TEST_F(InterruptedSnapshotChangeTest, AFailedStepLeavesTheChapterAsItWasOrMade)
{
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    for (const Change& change : changes) {
        std::set<int> statuses;
        for (const std::string& syscall : Syscalls()) {
            const int calls = CallsOf(change, syscall);
            for (int n = 1; n <= calls; ++n) {
                SCOPED_TRACE(change.arguments[1] + ", " + syscall + " " + std::to_string(n) + " failed");
                ResetStorm();
                const Outcome run = RunTraced(
                    change, {"-o", "/dev/null", "-e", "inject=" + syscall + ":error=EIO:when=" + std::to_string(n)});
                ASSERT_TRUE(run.status == 0 || run.status == 1) << run.status << run.err;
                statuses.insert(run.status);
                ASSERT_EQ(RunCli({"snapshot", "list", workFile, "3", "--user", user}).status, 0);
                EXPECT_EQ(StormState(change), run.status == 0 ? "new" : "old") << run.err;
                EXPECT_FALSE(fs::exists(data + "/snapshot-change.txt"));
            }
        }
        EXPECT_EQ(statuses, (std::set<int> {0, 1})) << change.arguments[1];
    }
}

// A backup beside a snapshot change waits for it, or with --no-wait refuses at once, and
// so packs the chapter whole: the snapshot delete is held up by strace in the middle of its
// renames while the backups start.
TEST_F(InterruptedSnapshotChangeTest, ABackupBesideASnapshotChangeWaitsAndPacksTheChapterWhole)
{
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    WriteFile(data + "/chpt1/snap1.txt", Description(1));  // a work that restore takes
    const Change& deletion = changes[2];
    std::vector<std::string> words {strace, "-f", "-qq", "-o", "/dev/null", "-E",
                                    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1", "-e",
                                    "inject=rename:delay_enter=1500000:when=1"};
    for (const std::string& word : Started::CliWords(deletion.arguments)) words.push_back(word);
    Started deleting(strace, words);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(data + "/snapshot-change.txt"); }));

    const std::string backup = temp / "beside.qnb";
    const Outcome refused = RunCli({"backup", workFile, backup, "--no-wait", "--user", user});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Contains(refused.err, "snapshot change is running")) << refused.err;
    const Outcome waited = RunCli({"backup", workFile, backup, "--user", user});
    EXPECT_EQ(waited.status, 0) << waited.err;
    EXPECT_TRUE(Contains(waited.err, "waiting for another")) << waited.err;
    EXPECT_EQ(deleting.Finish().status, 0);

    const std::string elsewhere = temp / "elsewhere";
    fs::create_directory(elsewhere);
    const Outcome restored = RunCli({"restore", backup, "--works", elsewhere, "--user", user});
    ASSERT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(Tree(elsewhere + "/" + fs::path(data).filename().string() + "/chpt3"), StormOf(deletion.after));
}

}  // namespace
}  // namespace qn::test
