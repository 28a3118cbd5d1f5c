// quillnest-cli import: the plan of a manuscript, shown, and the work made from it.

#include "cli/cli_process.h"
#include "cli/support/json_text.h"
#include "support/records.h"
#include "model/work_lock.h"
#include "support/lock_files.h"

#include <filesystem>
#include <map>
#include <set>
#include <signal.h>
#include <string>
#include <vector>

namespace qn::test {
namespace {

const std::string kManuscripts = std::string(QN_TEST_FIXTURES) + "/import/";

// Every file under `folder`, by its path relative to it, with its bytes.
std::map<std::string, std::string> Files(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
    return files;
}

TEST_F(CliTest, ImportDryRunShowsThePlan)
{
    const std::string book = kManuscripts + "headings.pandoc.docx";
    const Outcome text = RunCli({"import", "--dry-run", book});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "1\t12 words\t0 scenes\tFront matter\n"
              "2\t54 words + 4 in the heading\t3 scenes\tChapter One: The Harbour\n"
              "3\t33 words + 2 in the heading\t3 scenes\tChapter Two\n"
              "3 chapters, 105 words (6 in headings), docx\n");

    // Several files, a chapter each, after the work to be made, which is not touched.
    const std::string newWork = temp / "new.qnd";
    const Outcome json = RunCli({"import", newWork, kManuscripts + "plain.txt", kManuscripts + "headings.md",
                                 "--dry-run", "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    const Json plan = Json::parse(json.out, nullptr, false);
    ASSERT_TRUE(plan.is_object()) << json.out;
    EXPECT_EQ(plan["format"], "txt");
    EXPECT_EQ(plan["words"], 37 + 106);
    ASSERT_EQ(plan["chapters"].size(), 2u);
    EXPECT_EQ(plan["chapters"][0]["name"], "plain");
    EXPECT_EQ(plan["chapters"][0]["source"], kManuscripts + "plain.txt");
    // Its first line is no heading: it is named after the file, and its headings and
    // separators divide it into scenes.
    EXPECT_EQ(plan["chapters"][1]["name"], "headings");
    EXPECT_EQ(plan["chapters"][1]["words"], 106);
    EXPECT_EQ(plan["chapters"][1]["scenes"], 5);
    EXPECT_FALSE(std::filesystem::exists(newWork));

    // Split each, with only the separators named.
    const Outcome split = RunCli({"import", "--dry-run", "--json", "--split=headings", "--scenes", "\xC2\xA7",
                                  kManuscripts + "headings.md", kManuscripts + "plain.txt"});
    EXPECT_EQ(split.status, 0) << split.err;
    const Json chapters = Json::parse(split.out, nullptr, false)["chapters"];
    ASSERT_EQ(chapters.size(), 4u) << split.out;
    EXPECT_EQ(chapters[2]["name"], "Chapter Two");
    EXPECT_EQ(chapters[2]["scenes"], 2);
    EXPECT_EQ(chapters[3]["name"], "plain");
}

// A docx manuscript becomes a work of docx chapters: named by their headings, every word
// in one chapter's snapshot, the manuscript untouched; what the work shows is the plan's.
TEST_F(CliTest, ImportMakesTheWorkFromTheManuscript)
{
    const std::string book = kManuscripts + "headings.lo.docx";
    const std::string before = ReadFile(book);
    const Outcome plan = RunCli({"import", "--dry-run", "--json", book});
    ASSERT_EQ(plan.status, 0) << plan.err;
    const Json planned = Json::parse(plan.out);

    const std::string made = works + "/harbour.qnd";
    const Outcome run = RunCli({"import", made, book, "--user", user});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "Imported " + std::to_string(planned["chapters"].size()) + " chapters")) << run.out;
    EXPECT_EQ(ReadFile(book), before);

    const Outcome info = RunCli({"info", made, "--json", "--user", user});
    ASSERT_EQ(info.status, 0) << info.err;
    const Json shown = Json::parse(info.out);
    ASSERT_EQ(shown["chapters"].size(), planned["chapters"].size());
    std::int64_t words = 0;
    for (std::size_t i = 0; i < planned["chapters"].size(); ++i) {
        EXPECT_EQ(shown["chapters"][i]["name"], planned["chapters"][i]["name"]);
        EXPECT_EQ(shown["chapters"][i]["sceneCount"], planned["chapters"][i]["scenes"]);
        EXPECT_EQ(shown["chapters"][i]["words"], planned["chapters"][i]["words"]);
        words += shown["chapters"][i]["words"].get<std::int64_t>() + planned["chapters"][i]["headingWords"].get<std::int64_t>();
    }
    EXPECT_EQ(words, planned["words"].get<std::int64_t>());
    // Nothing of the run is left in the works folder or the user's.
    EXPECT_TRUE(fs::is_empty(tmp));
}

// An import killed at each call of the system calls that make, move, remove and sync its
// files: once the next command has run, the works folder holds the whole new work or
// nothing of it, and nothing of the run is left.
TEST_F(CliTest, AKilledImportLeavesTheWholeWorkOrNothing)
{
    const std::string strace = "/usr/bin/strace";
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    const std::string made = works + "/harbour.qnd";
    const std::vector<std::string> import {"import", made, kManuscripts + "headings.lo.odt", "--user", user};
    const auto traced = [&](const std::vector<std::string>& options) {
        // LeakSanitizer cannot run under ptrace: the traced program's leak check is off.
        std::vector<std::string> words {strace, "-f", "-qq", "-E", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
        words.insert(words.end(), options.begin(), options.end());
        for (const std::string& word : Started::CliWords(import)) words.push_back(word);
        return Started(strace, words).Finish();
    };
    const auto worksFolder = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(works))
            names.insert(fs::relative(entry.path(), works).string());
        return names;
    };
    const auto clear = [&] {
        fs::remove(made);
        fs::remove_all(works + "/harbour");
        // The run folders killed runs leave, which the next run would remove with calls of its own.
        for (const auto& entry : fs::directory_iterator(tmp)) fs::remove_all(entry.path());
    };
    const std::set<std::string> before = worksFolder();
    ASSERT_EQ(RunCli(import).status, 0);
    const std::set<std::string> whole = worksFolder();
    clear();

    std::set<std::string> outcomes;
    for (const std::string syscall : {"rename", "renameat", "unlink", "unlinkat", "mkdir", "fsync", "syncfs"}) {
        const std::string trace = temp / "trace";
        ASSERT_EQ(traced({"-o", trace, "-e", "trace=" + syscall}).status, 0);
        const std::string text = ReadFile(trace);
        int calls = 0;
        for (std::size_t at = 0; (at = text.find(syscall + "(", at)) != std::string::npos; ++at) ++calls;
        clear();
        for (int n = 1; n <= calls; ++n) {
            SCOPED_TRACE("killed at " + syscall + " " + std::to_string(n));
            const Outcome killed =
                traced({"-o", "/dev/null", "-e", "inject=" + syscall + ":signal=KILL:when=" + std::to_string(n)});
            EXPECT_EQ(killed.status, 128 + SIGKILL) << killed.err;
            EXPECT_EQ(RunCli({"info", workFile, "--user", user}).status, 0);  // the next command
            const std::set<std::string> after = worksFolder();
            EXPECT_TRUE(after == before || after == whole) << after.size() << " entries";
            outcomes.insert(after == before ? "nothing" : "whole");
            clear();
        }
    }
    EXPECT_EQ(outcomes, (std::set<std::string> {"nothing", "whole"}));
}

// A work compiled without its title page and the result imported again is the same work:
// its chapters' names, scene counts and words, chapter by chapter. The chapters' text has
// what a manuscript's writer is free to write in a paragraph: a leading number, a "#"
// or asterisks that are not marks between scenes, a line that reads as a chapter title.
TEST_F(CliTest, CompileThenImportGivesTheSameWork)
{
    WriteFile(data + "/chpt1/1.txt",
              "It was dawn on the quay, and the *boats* lay still.\n\n* * *\n\n"
              "Chapter 12 was the log's last page: one, two, three.\n");
    WriteFile(data + "/chpt3/2.txt",
              "A storm, second try.\n\n#\n\n1. The mast went first, then 2 * 3 = 6 sails.\n\n***\n\n"
              "# is the mark the harbour master wrote.\n\nThe end of it.\n");
    WriteFile(data + "/chpt4/1.txt", "Calm, and _nothing_ more.\n");
    for (ChapterRecord* chapter = work.chapters.first(); chapter != nullptr; chapter = chapter->next.get()) {
        const int scenes = chapter->id == 1 ? 2 : chapter->id == 3 ? 3 : 0;
        for (int order = 1; order <= scenes; ++order)
            AddScene(work, chapter->id, static_cast<std::uint16_t>(order), "Scene " + std::to_string(order));
        chapter->sceneCount = static_cast<std::uint8_t>(scenes);
    }
    Save("saga.qnd");
    const auto chaptersOf = [&](const std::string& file) {
        const Outcome info = RunCli({"info", file, "--json", "--user", user});
        EXPECT_EQ(info.status, 0) << info.err;
        const Json read = Json::parse(info.out, nullptr, false);
        Json chapters = Json::array();
        for (const Json& chapter : read["chapters"])
            chapters.push_back({chapter["name"], chapter["sceneCount"], chapter["words"]});
        return chapters;
    };
    const Json original = chaptersOf(workFile);
    ASSERT_EQ(original.dump(), R"([["Dawn",2,21],["Storm",3,25],["Calm",0,4]])");

    for (const std::string format : {"docx", "odt", "md"}) {
        SCOPED_TRACE(format);
        const std::string compiled = temp / ("saga." + format);
        const Outcome compile = RunCli({"compile", workFile, compiled, "--no-title-page", "--user", user});
        ASSERT_EQ(compile.status, 0) << compile.err;
        const std::string made = works + "/again-" + format + ".qnd";
        const Outcome import = RunCli({"import", made, compiled, "--user", user});
        ASSERT_EQ(import.status, 0) << import.err;
        EXPECT_EQ(chaptersOf(made), original);
    }
}

// --append adds the manuscript's chapters after the work's own: new IDs after the work's,
// every word in one of them, the old chapters' files as they were.
TEST_F(CliTest, ImportAppendAddsTheChaptersAfterTheWorksOwn)
{
    const std::string made = works + "/harbour.qnd";
    ASSERT_EQ(RunCli({"import", made, kManuscripts + "headings.md", "--user", user}).status, 0);
    const Json before = Json::parse(RunCli({"info", made, "--json", "--user", user}).out);
    const auto oldFiles = Files(works + "/harbour");
    const Json planned = Json::parse(RunCli({"import", "--dry-run", "--json", kManuscripts + "lines-en.txt"}).out);
    // A leftover under the first new chapter's folder name is no part of it: it is kept, aside.
    const std::string leftover = "chpt" + std::to_string(before["chapters"].size() + 1);
    fs::create_directory(works + "/harbour/" + leftover);
    WriteFile(works + "/harbour/" + leftover + "/1.txt", "Not this chapter's.");

    const Outcome run = RunCli({"import", made, kManuscripts + "lines-en.txt", "--append", "--user", user});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out, "Added " + std::to_string(planned["chapters"].size()) + " chapters")) << run.out;
    EXPECT_TRUE(Contains(run.err, "moved aside to \"" + leftover + ".old-")) << run.err;
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(works + "/harbour"))
        if (entry.path().filename().string().starts_with(leftover + ".old-"))
            keptAside = ReadFile(entry.path() / "1.txt") == "Not this chapter's.";
    EXPECT_TRUE(keptAside);

    const Json after = Json::parse(RunCli({"info", made, "--json", "--user", user}).out);
    const std::size_t old = before["chapters"].size();
    ASSERT_EQ(after["chapters"].size(), old + planned["chapters"].size());
    std::int64_t words = 0;
    for (std::size_t i = 0; i < after["chapters"].size(); ++i) {
        EXPECT_EQ(after["chapters"][i]["id"], i + 1);
        if (i < old) {
            EXPECT_EQ(after["chapters"][i], before["chapters"][i]);
            continue;
        }
        const Json& chapter = planned["chapters"][i - old];
        EXPECT_EQ(after["chapters"][i]["name"], chapter["name"]);
        EXPECT_EQ(after["chapters"][i]["sceneCount"], chapter["scenes"]);
        words += after["chapters"][i]["words"].get<std::int64_t>() + chapter["headingWords"].get<std::int64_t>();
    }
    EXPECT_EQ(words, planned["words"].get<std::int64_t>());
    const auto newFiles = Files(works + "/harbour");
    for (const auto& [path, bytes] : oldFiles) {
        ASSERT_TRUE(newFiles.contains(path)) << path;
        EXPECT_EQ(newFiles.at(path), bytes) << path;
    }
    EXPECT_FALSE(fs::exists(works + "/harbour/chapter-append.txt"));
    EXPECT_FALSE(fs::exists(works + "/harbour/chapter-append.files"));
    EXPECT_TRUE(fs::is_empty(tmp));
}

// Refused, and nothing written: --format naming another format than the work's, a work
// open in another program, a work that is not there.
TEST_F(CliTest, ImportAppendIsRefusedWithoutWritingAnything)
{
    const std::string made = works + "/harbour.qnd";
    ASSERT_EQ(RunCli({"import", made, kManuscripts + "headings.md", "--user", user}).status, 0);
    const auto tree = [&] {
        std::map<std::string, std::string> both = Files(works);
        for (const auto& [path, bytes] : Files(user)) both["user/" + path] = bytes;
        return both;
    };
    const std::string append[] = {"import", made, kManuscripts + "plain.txt", "--append", "--user", user};
    const struct {
        std::string name;
        std::vector<std::string> arguments;
        int status;
        std::string error;
    } cases[] = {
        {"another format named", {"import", made, kManuscripts + "headings.lo.docx", "--append", "--format", "docx",
                                   "--user", user}, 1,
         "its chapters are txt documents, and a work has one format: leave out --format, or give --format txt"},
        {"open elsewhere", {std::begin(append), std::end(append)}, 1, "the work is open by ann on "},
        {"no such work", {"import", works + "/none.qnd", kManuscripts + "plain.txt", "--append", "--user", user}, 1,
         "there is no such work"},
        {"dry run without the work", {"import", kManuscripts + "plain.txt", "--append", "--dry-run"}, 2,
         "import takes --append with WORK.qnd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name == "open elsewhere") WriteFile(WorkLockPath(made), LockFileText(test::OtherProgram(::getpid())));
        const auto before = tree();
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(Contains(run.err, c.error)) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(tree(), before);
        fs::remove(WorkLockPath(made));
    }

}

// The chapters' documents of the work `made`, by the extension of each chapter's
// snapshot 1, in the chapters' order.
std::vector<std::string> DocumentFormats(const std::string& folder, std::size_t chapters)
{
    std::vector<std::string> formats;
    for (std::size_t id = 1; id <= chapters; ++id)
        for (const auto& entry : fs::directory_iterator(folder + "/chpt" + std::to_string(id)))
            if (entry.path().stem() == "1") formats.push_back(entry.path().extension().string().substr(1));
    return formats;
}

// --format makes every chapter a document of that format: the plan names it, the files
// of another format are named on standard error as converted, and the work's chapters
// hold the planned words, also from files of different formats.
TEST_F(CliTest, ImportFormatMakesTheChaptersDocumentsOfIt)
{
    const std::string md = kManuscripts + "headings.md";
    for (const std::string format : {"docx", "odt", "rtf", "txt"}) {
        SCOPED_TRACE(format);
        const Outcome plan = RunCli({"import", "--dry-run", "--json", "--format", format, md});
        ASSERT_EQ(plan.status, 0) << plan.err;
        const Json planned = Json::parse(plan.out);
        EXPECT_EQ(planned["format"], format);
        EXPECT_EQ(plan.err, format == "txt" ? "" : "The file \"" + md + "\" would be converted into " + format +
                                                       " documents: their words, headings, emphasis and notes are "
                                                       "kept, their styles, pictures and layout are not.\n");
        const Outcome human = RunCli({"import", "--dry-run", "--format=" + format, md});
        EXPECT_TRUE(human.out.ends_with(" in headings), " + format + "\n")) << human.out;

        const std::string made = works + "/" + format + ".qnd";
        const Outcome run = RunCli({"import", made, md, "--format", format, "--user", user});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, format == "txt" ? "" : "The file \"" + md + "\" will be converted into " + format +
                                                      " documents: their words, headings, emphasis and notes are "
                                                      "kept, their styles, pictures and layout are not.\n");
        const Json info = Json::parse(RunCli({"info", made, "--json", "--user", user}).out);
        ASSERT_EQ(info["chapters"].size(), planned["chapters"].size());
        for (std::size_t i = 0; i < planned["chapters"].size(); ++i) {
            EXPECT_EQ(info["chapters"][i]["name"], planned["chapters"][i]["name"]);
            EXPECT_EQ(info["chapters"][i]["words"], planned["chapters"][i]["words"]);
        }
        EXPECT_EQ(DocumentFormats(works + "/" + format, planned["chapters"].size()),
                  std::vector<std::string>(planned["chapters"].size(), format));
    }

    // Files of different formats, refused without --format, become one format with it.
    const std::vector<std::string> mixed {kManuscripts + "plain.txt", kManuscripts + "headings.lo.odt",
                                          kManuscripts + "headings.lo.rtf"};
    const Outcome run = RunCli({"import", works + "/mixed.qnd", mixed[0], mixed[1], mixed[2], "--format", "odt",
                                "--split", "files", "--user", user});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "The files \"" + mixed[0] + "\" and \"" + mixed[2] + "\" will be converted into odt"))
        << run.err;
    EXPECT_EQ(DocumentFormats(works + "/mixed", 3), (std::vector<std::string> {"odt", "odt", "odt"}));

    const Outcome wrong = RunCli({"import", "--dry-run", "--format", "pdf", md});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(Contains(wrong.err, "--format wants txt, rtf, docx or odt, not \"pdf\"")) << wrong.err;
}

// --append into a work of another format converts the files into its format, and says so
// first; with --dry-run it only says so, and the plan names the work's format.
TEST_F(CliTest, ImportAppendConvertsIntoTheWorksFormat)
{
    const std::string made = works + "/harbour.qnd";
    ASSERT_EQ(RunCli({"import", made, kManuscripts + "headings.lo.docx", "--user", user}).status, 0);
    const std::size_t own = Json::parse(RunCli({"info", made, "--json", "--user", user}).out)["chapters"].size();
    const std::string md = kManuscripts + "headings.md";
    const auto before = Files(works);

    const Outcome plan = RunCli({"import", made, md, "--append", "--dry-run", "--json", "--user", user});
    ASSERT_EQ(plan.status, 0) << plan.err;
    const Json planned = Json::parse(plan.out);
    EXPECT_EQ(planned["format"], "docx");
    EXPECT_TRUE(Contains(plan.err, "The file \"" + md + "\" would be converted into docx documents")) << plan.err;
    EXPECT_EQ(Files(works), before);

    const Outcome run = RunCli({"import", made, md, "--append", "--user", user});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "The file \"" + md + "\" will be converted into docx documents")) << run.err;
    const Json after = Json::parse(RunCli({"info", made, "--json", "--user", user}).out);
    ASSERT_EQ(after["chapters"].size(), own + planned["chapters"].size());
    for (std::size_t i = 0; i < planned["chapters"].size(); ++i) {
        EXPECT_EQ(after["chapters"][own + i]["name"], planned["chapters"][i]["name"]);
        EXPECT_EQ(after["chapters"][own + i]["words"], planned["chapters"][i]["words"]);
    }
    EXPECT_EQ(DocumentFormats(works + "/harbour", own + planned["chapters"].size()),
              std::vector<std::string>(own + planned["chapters"].size(), "docx"));
    EXPECT_TRUE(fs::is_empty(tmp));
}

// An append killed at each call of the system calls that make, move, remove and sync its
// files, or failing at a move or a sync: once the next command has run, the work file and its data folder are wholly as
// before or wholly as after, with no stray chapter folder and no record left.
TEST_F(CliTest, AKilledAppendLeavesTheWorkWhollyOldOrWhollyNew)
{
    const std::string strace = "/usr/bin/strace";
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    const std::string made = works + "/harbour.qnd";
    ASSERT_EQ(RunCli({"import", made, kManuscripts + "headings.md", "--user", user}).status, 0);
    fs::copy_file(made, temp / "harbour.qnd");
    fs::copy(works + "/harbour", temp / "harbour", fs::copy_options::recursive);
    const std::vector<std::string> append {"import", made, kManuscripts + "lines-en.txt", "--append", "--user", user};
    const auto traced = [&](const std::vector<std::string>& options) {
        // LeakSanitizer cannot run under ptrace: the traced program's leak check is off.
        std::vector<std::string> words {strace, "-f", "-qq", "-E", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
        words.insert(words.end(), options.begin(), options.end());
        for (const std::string& word : Started::CliWords(append)) words.push_back(word);
        return Started(strace, words).Finish();
    };
    // The work file's bytes and every entry of its data folder, with a file's bytes.
    const auto state = [&] {
        std::map<std::string, std::string> entries {{"harbour.qnd", ReadFile(made)}};
        for (const auto& entry : fs::recursive_directory_iterator(works + "/harbour"))
            entries["harbour/" + fs::relative(entry.path(), works + "/harbour").string()] =
                entry.is_regular_file() ? ReadFile(entry.path()) : "<folder>";
        return entries;
    };
    const auto reset = [&] {
        fs::remove(made);
        fs::remove_all(works + "/harbour");
        fs::copy_file(temp / "harbour.qnd", made);
        fs::copy(temp / "harbour", works + "/harbour", fs::copy_options::recursive);
        fs::remove(WorkLockPath(made));  // a killed run's, whose process is gone
        // The run folders killed runs leave, which the next run would remove with calls of its own.
        for (const auto& entry : fs::directory_iterator(tmp)) fs::remove_all(entry.path());
    };
    const auto before = state();
    ASSERT_EQ(RunCli(append).status, 0);
    const auto whole = state();
    ASSERT_NE(whole, before);
    reset();

    std::set<std::string> outcomes;
    for (const std::string syscall : {"rename", "renameat", "unlink", "unlinkat", "mkdir", "fsync", "syncfs"}) {
        const std::string trace = temp / "trace";
        ASSERT_EQ(traced({"-o", trace, "-e", "trace=" + syscall}).status, 0);
        const std::string text = ReadFile(trace);
        int calls = 0;
        for (std::size_t at = 0; (at = text.find(syscall + "(", at)) != std::string::npos; ++at) ++calls;
        reset();
        // Killed there; and, for moves and syncs, failing there, which the run undoes or
        // leaves to the next one, by what the work file holds.
        const bool fails = syscall == "rename" || syscall == "fsync";
        for (int n = 1; n <= calls * (fails ? 2 : 1); ++n) {
            const bool kill = n <= calls;
            const std::string when = std::to_string(kill ? n : n - calls);
            SCOPED_TRACE((kill ? "killed at " : "failing at ") + syscall + " " + when);
            const Outcome killed = traced(
                {"-o", "/dev/null", "-e", "inject=" + syscall + (kill ? ":signal=KILL" : ":error=EIO") + ":when=" + when});
            if (kill) EXPECT_EQ(killed.status, 128 + SIGKILL) << killed.err;
            else EXPECT_NE(killed.status, 128 + SIGKILL) << killed.err;
            const Outcome next = RunCli({"info", made, "--user", user});
            EXPECT_EQ(next.status, 0) << next.err;
            const auto after = state();
            EXPECT_TRUE(after == before || after == whole) << after.size() << " entries";
            outcomes.insert(after == before ? "old" : "new");
            reset();
        }
    }
    EXPECT_EQ(outcomes, (std::set<std::string> {"old", "new"}));
}

TEST_F(CliTest, ImportRefusesToWriteAndWrongUsage)
{
    const std::string newWork = temp / "new.qnd";
    const std::string latin1 = temp / "latin1.txt";
    WriteFile(latin1, "Chapter 1\n\nCaf\xE9 au lait.\n");
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    } cases[] = {
        {{"import", kManuscripts + "plain.txt"}, 2, "import wants WORK.qnd, the work to make"},
        {{"import", newWork, kManuscripts + "plain.txt", "--json"}, 2, "import takes --json only with --dry-run"},
        {{"import", workFile, kManuscripts + "plain.txt", "--user", user}, 1, "the file exists already"},
        {{"import", newWork, kManuscripts + "plain.txt", kManuscripts + "headings.lo.odt", "--user", user}, 1,
         "different formats"},
        {{"import", "--dry-run", kManuscripts + "plain.txt", kManuscripts + "headings.lo.odt"}, 1,
         "The files are of different formats (txt and odt), and a work has one"},
        {{"import", "--dry-run", "--json", kManuscripts + "headings.md", kManuscripts + "headings.lo.rtf"}, 1,
         "The files are of different formats (txt and rtf), and a work has one"},
        {{"import", newWork, latin1, "--format", "docx", "--user", user}, 1, "it is not UTF-8 text"},
        {{"import", "--dry-run", newWork}, 2, "import wants at least one manuscript file"},
        {{"import", "--dry-run", "--split", "chapters", kManuscripts + "plain.txt"}, 2, "--split wants auto"},
        {{"import", "--dry-run", "--scenes", "***,,#", kManuscripts + "plain.txt"}, 2, "--scenes wants"},
        {{"import", "--dry-run", kManuscripts + "plain.txt", temp / "missing.docx"}, 1,
         "Cannot read \"" + (temp / "missing.docx") + "\""},
        {{"import", "--dry-run", kManuscripts + "make-manuscripts.sh"}, 1, "not a txt, md, rtf, docx or odt document"},
    };
    for (const auto& c : cases) {
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.error;
        EXPECT_TRUE(Contains(run.err, c.error)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(newWork));
    EXPECT_FALSE(std::filesystem::exists(temp / "new"));
    EXPECT_TRUE(fs::is_empty(tmp));
}

}  // namespace
}  // namespace qn::test
