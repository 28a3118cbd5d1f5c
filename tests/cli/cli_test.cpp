// Runs the built quillnest-cli as a process on temporary folders and checks its exit
// status, its output and the files it leaves.

#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_lock.h"
#include "output/folder_packer.h"
#include "output/text_export.h"
#include "output/work_backup.h"
#include "output/work_on_disk.h"
#include "platform/files.h"
#include "support/lock_files.h"
#include "support/pdf_pages.h"
#include "support/records.h"
#include "writing/snapshot_description.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace qn {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::ScopedEnv;
using test::AddChapter;
using test::TempFolder;
using test::Tree;
using test::WriteFile;

struct Outcome {
    int status = -1;  // the exit status, or 128 + the signal that ended the process
    std::string out;
    std::string err;
};

// A process started with its standard output and error captured in files.
class Started {
public:
    // Runs `program` with `arguments` (argv[0] included).
    Started(const std::string& program, std::vector<std::string> arguments)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char*> argv;
        for (std::string& word : arguments) argv.push_back(word.data());
        argv.push_back(nullptr);
        const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << "cannot start " << program;
        if (spawned != 0) pid_ = 0;
    }
    // quillnest-cli with `arguments`.
    explicit Started(const std::vector<std::string>& arguments) : Started(QN_CLI_PROGRAM, CliWords(arguments)) {}
    ~Started()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    static std::vector<std::string> CliWords(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> words {QN_CLI_PROGRAM};
        words.insert(words.end(), arguments.begin(), arguments.end());
        return words;
    }

    std::string Err() const { return ReadFile(errFile_); }

    // Waits for the end; a process still running after `limit` is killed and the wait fails.
    Outcome Finish(std::chrono::milliseconds limit = std::chrono::minutes(2))
    {
        Outcome outcome;
        if (pid_ <= 0) return outcome;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        pid_t ended = 0;
        while ((ended = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (ended == 0) {
            ADD_FAILURE() << "still running after " << limit.count() << " ms";
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = 0;
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        outcome.out = ReadFile(outFile_);
        outcome.err = ReadFile(errFile_);
        return outcome;
    }

private:
    TempFolder capture_;
    std::string outFile_ = capture_ / "out";
    std::string errFile_ = capture_ / "err";
    pid_t pid_ = 0;
};

// Runs quillnest-cli with `arguments` to its end.
Outcome RunCli(const std::vector<std::string>& arguments)
{
    return Started(arguments).Finish();
}

// Waits for `condition`, at most `limit`; true when it came.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(60))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Holds the lock of a user's folder as another Quillnest run would: an flock on
// ".quillnest.lock" in it.
class HeldLock {
public:
    explicit HeldLock(const std::string& user)
        : fd_(::open((user + "/.quillnest.lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600))
    {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    void Release()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class CliTest : public ::testing::Test, public test::WorkOnDisk {
protected:
    // Nothing the tool does may reach the real home folder.
    std::string home = temp / "home";
    ScopedEnv homeEnv {"HOME", home.c_str()};
    std::string workFile = works + "/saga.qnd";

    CliTest() { fs::create_directory(home); }

    // The work as the program reads it back from its file.
    std::string ExportOf(ExportSections sections)
    {
        _engine read;
        HandOver(DecodeWorkFile(ReadFile(workFile)), read);
        return ExportText(read, sections);
    }
};

TEST_F(CliTest, WrongUsageExitsWith2AndHelpWith0)
{
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } wrong[] = {
        {{}, "no command given"},
        {{"frobnicate"}, "unknown command \"frobnicate\""},
        {{"info"}, "info wants 1 argument"},
        {{"info", "a.qnd", "b.qnd"}, "info wants 1 argument"},
        {{"backup", "a.qnd"}, "backup wants 2 arguments"},
        {{"backup", "a.qnd", "b.qnb", "--json"}, "backup takes no --json"},
        {{"restore", "a.qnb", "--sections", "main"}, "restore takes no --sections"},
        {{"info", "a.qnd", "--no-wait"}, "info takes no --no-wait"},
        {{"info", "a.qnd", "--colour"}, "unknown option --colour"},
        {{"info", "a.qnd", "--json=yes"}, "option --json takes no value"},
        {{"restore", "a.qnb", "--works"}, "option --works needs a value"},
        {{"export", "saga.qnd", "out.txt", "--sections", "main,plot"}, "--sections wants"},
        {{"words"}, "words wants at least one argument"},
        {{"words", "a.txt", "--json"}, "words takes no --json"},
    };
    for (const auto& c : wrong) {
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_TRUE(Contains(run.err, "quillnest-cli: " + c.error)) << run.err;
        EXPECT_EQ(run.out, "");
    }

    const Outcome help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(Contains(help.out, "Usage: quillnest-cli [--works DIR] [--user DIR] COMMAND"));
    for (const char* command : {"info", "convert", "export", "backup", "restore", "completize", "pack", "unpack", "print", "words"}) {
        const Outcome run = RunCli({command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_TRUE(Contains(run.out, std::string("Usage: quillnest-cli [--works DIR] [--user DIR] ") + command + " "))
            << run.out;
        EXPECT_TRUE(Contains(help.out, std::string("\n  ") + command + " ")) << command << " missing from --help";
    }
}

TEST_F(CliTest, InfoShowsTheWorkAsTextOrAsJsonWithEveryFieldAndSafeStrings)
{
    work.author = "Ann\xFF\tLee";
    work.workForm = 3;
    work.genre = 2;
    work.subgenre = 1;
    work.editingManagement = true;
    work.shortDescription = "A \"short\" one";
    work.description = {"line\x01", ""};
    for (int i = 0; i < 2; ++i) work.chapters.Delete(2);
    work.chapters.Item(1)->description = {"Sunrise"};
    auto scene = std::make_unique<SceneRecord>();
    scene->name = "Arrival";
    scene->focus = {true, false, true, false, false};
    scene->importance = 1;
    scene->location = 1;
    scene->order = 1;
    scene->chapterId = 1;
    scene->povCharacter = 1;
    ASSERT_EQ(work.scenes.Add(std::move(scene)), AddResult::kAdded);
    auto character = std::make_unique<CharacterRecord>();
    character->name = "Eva";
    character->nickname = "Heroine";
    character->female = true;
    character->characterType = 7;
    character->picture = "default7.bmp";
    character->profession = "pilot";
    ASSERT_EQ(work.characters.Add(std::move(character)), AddResult::kAdded);
    auto idea = std::make_unique<IdeaRecord>();
    idea->name = "Twist";
    idea->description = {"The butler", "did it"};
    ASSERT_EQ(work.ideas.Add(std::move(idea)), AddResult::kAdded);
    auto location = std::make_unique<LocationRecord>();
    location->name = "Island";
    location->picture = "map.png";
    ASSERT_EQ(work.locations.Add(std::move(location)), AddResult::kAdded);
    Save("saga.qnd");

    const Outcome json = RunCli({"info", workFile, "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out,
              R"({"version":3,"workName":"Saga","author":"Ann\ufffd\tLee","workForm":3,"genre":2,"subgenre":1,)"
              R"("editingManagement":true,"dataFolder":"saga_data","documentFormat":1,)"
              R"("shortDescription":"A \"short\" one","description":["line\u0001",""],"lastId":4,"words":3,)"
              R"("chapters":[{"id":1,"name":"Dawn","shortDescription":"","sceneCount":0,"snapshotCount":1,)"
              R"("words":3,"description":["Sunrise"]}],)"
              R"("scenes":[{"name":"Arrival","focus":[true,false,true,false,false],"importance":1,"location":1,)"
              R"("order":1,"chapterId":1,"povCharacter":1,"description":[]}],)"
              R"("characters":[{"name":"Eva","nickname":"Heroine","female":true,"characterType":7,)"
              R"("picture":"default7.bmp","profession":"pilot","shortDescription":"","description":[]}],)"
              R"("ideas":[{"name":"Twist","description":["The butler","did it"]}],)"
              R"("locations":[{"name":"Island","picture":"map.png","description":[]}]})"
              "\n");

    const Outcome text = RunCli({"info", workFile});
    EXPECT_EQ(text.status, 0) << text.err;
    for (const char* line : {"Version: 3\n", "Work name: Saga\n", "Data folder: saga_data\n", "Chapters: 1\n",
                             "  1. [ID 1] Dawn (0 scenes, 1 snapshots)\n", "Ideas: 1\n", "  1. Twist\n"})
        EXPECT_TRUE(Contains(text.out, line)) << line;

    WriteFile(temp / "short.qnd", "\x04QNDF\x03\x01");
    const Outcome damaged = RunCli({"info", temp / "short.qnd"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_TRUE(Contains(damaged.err, "quillnest-cli: Cannot read \"" + temp / "short.qnd" + "\"")) << damaged.err;
    EXPECT_EQ(damaged.out, "");
}

TEST_F(CliTest, InfoJsonGivesTheWordsOfEachChaptersLatestSnapshotAndTheirTotal)
{
    const auto words = [this] {
        const Outcome json = RunCli({"info", workFile, "--json"});
        EXPECT_EQ(json.status, 0) << json.err;
        std::string found;
        for (std::size_t at = json.out.find("\"words\":"); at != std::string::npos;
             at = json.out.find("\"words\":", at + 1))
            found += json.out.substr(at + 8, json.out.find_first_of(",}", at) - at - 8) + " ";
        return found;
    };
    // The work's total first, then Dawn, Storm (its snapshot 2) and Calm.
    EXPECT_EQ(words(), "8 3 4 1 ");

    fs::remove(data + "/chpt4/1.txt");
    EXPECT_EQ(words(), "null 3 4 null ") << "a chapter without its document is unknown, and so is the total";
}

TEST_F(CliTest, ConvertWritesVersion3FromAnOlderFile)
{
    // A version 2 file with one chapter: magic, version, three counts, nine header
    // fields, an empty description, the chapter.
    std::string v2 = std::string("\x04QNDF\x02\x01\x00\x00", 9);
    const auto str = [](std::size_t n, const std::string& text) {
        return static_cast<char>(text.size()) + text + std::string(n - text.size(), '\0');
    };
    v2 += str(96, "Old saga") + str(64, "Ann") + '\x01' + str(64, "") + '\x00' + '\x02' + '\x01' + str(64, "old_data") +
          '\x01' + std::string(2, '\0');
    v2 += str(64, "First") + str(64, "") + std::string(18, '\0') + std::string("\x03\x00\x00\x00", 4);
    WriteFile(temp / "old.qnd", v2);

    const Outcome run = RunCli({"convert", temp / "old.qnd", temp / "new.qnd"});

    EXPECT_EQ(run.status, 0) << run.err;
    const std::string converted = ReadFile(temp / "new.qnd");
    EXPECT_EQ(converted.substr(0, 6), "\x04QNDF\x03");
    const StoredWork read = DecodeWorkFile(converted);
    EXPECT_EQ(read.version, 3);
    EXPECT_EQ(read.header.workName, "Old saga");
    ASSERT_EQ(read.chapters.count(), 1);
    EXPECT_EQ(read.chapters.first()->id, 1);
    EXPECT_EQ(read.chapters.first()->snapshotCount, 3);

    WriteFile(temp / "bad.qnd", "\x04QNDF\x07");  // a version no program wrote
    const Outcome bad = RunCli({"convert", temp / "bad.qnd", temp / "bad-out.qnd"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(Contains(bad.err, "not a work file of version 1, 2 or 3")) << bad.err;
    EXPECT_FALSE(fs::exists(temp / "bad-out.qnd"));
}

TEST_F(CliTest, ExportWritesAllSectionsOrTheChosenOnes)
{
    const Outcome all = RunCli({"export", workFile, temp / "all.txt"});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "Information exported to TXT file.\n");
    EXPECT_EQ(ReadFile(temp / "all.txt"), ExportOf(ExportSections::All()));

    ExportSections chosen;
    chosen.main = true;
    chosen.ideas = true;
    const Outcome some = RunCli({"export", workFile, temp / "some.txt", "--sections=ideas,main"});
    EXPECT_EQ(some.status, 0) << some.err;
    EXPECT_EQ(ReadFile(temp / "some.txt"), ExportOf(chosen));

    const Outcome failed = RunCli({"export", workFile, temp / "no-folder/out.txt"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
}

TEST_F(CliTest, PrintMakesOnePdfOfTheChosenSectionsInTheFixedOrderWithoutADisplay)
{
    work.author = "Ada Quill";
    work.description = {"A sea story"};
    work.chapters.first()->description = {"Gulls", "Nets"};
    work.chapters.first()->sceneCount = 1;
    test::AddScene(work, 1, 1, "Harbour at first light");
    test::AddIdea(work, "Debt").description = {"Owed to the sea"};
    Save("saga.qnd");
    // No display, or one that is gone: printing needs neither.
    ScopedEnv noPlatform {"QT_QPA_PLATFORM", nullptr};
    ScopedEnv goneDisplay {"DISPLAY", ":97"};
    ScopedEnv noWayland {"WAYLAND_DISPLAY", nullptr};

    const std::string pdf = temp / "saga.pdf";
    const Outcome run = RunCli({"print", workFile, pdf, "--sections", "ideas,chapters,main"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");

    // The main page, a page per chapter, a page for the idea.
    const std::vector<std::string> pages = test::PdfPages(pdf);
    ASSERT_EQ(pages.size(), 5u);
    test::ExpectOnPage(pages, 0, {"Work - Main information", "Work name: Saga", "Author`s name: Ada Quill",
                                  "Work form: Novel", "Genre: Adventure", "Description:", "A sea story"});
    test::ExpectOnPage(pages, 1, {"Chapter: 1. Dawn", "Description:", "Scenes count: 1", "Description:", "Gulls", "Nets",
                                  "Scenes:", "Harbour at first light"});
    test::ExpectOnPage(pages, 2, {"Chapter: 2. Storm"});
    test::ExpectOnPage(pages, 3, {"Chapter: 3. Calm"});
    test::ExpectOnPage(pages, 4, {"Idea: 1. Debt", "Description:", "Owed to the sea"});

    // A folder that is not there: nothing is written, and the reason is told.
    const Outcome failed = RunCli({"print", workFile, temp / "no-folder/saga.pdf"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(Contains(failed.err, "no-folder/saga.pdf")) << failed.err;
    EXPECT_EQ(RunCli({"print", workFile, pdf, "--sections", "scenes"}).status, 2);
}

TEST_F(CliTest, BackupAndRestoreAWorkAndRefuseToReplaceOneWithoutYes)
{
    const std::string backup = temp / "saga.qnb";
    const Outcome saved = RunCli({"backup", workFile, backup, "--user", user});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "Work backup complete.\n");
    EXPECT_EQ(saved.err, "");  // no progress when standard error is not a terminal

    const std::string elsewhere = temp / "works2";
    fs::create_directory(elsewhere);
    const Outcome restored = RunCli({"restore", backup, "--works", elsewhere, "--user", user});
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(restored.out, "Work restore complete.\n");
    EXPECT_EQ(Tree(elsewhere), Tree(works));

    WriteFile(elsewhere + "/saga_data/chpt1/1.txt", "newer text");
    const auto before = Tree(elsewhere);
    const Outcome refused = RunCli({"restore", backup, "--works", elsewhere, "--user", user});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Contains(refused.err, "Existing files of selected work will be replaced!")) << refused.err;
    EXPECT_TRUE(Contains(refused.err, "--yes")) << refused.err;
    EXPECT_EQ(Tree(elsewhere), before);
    EXPECT_TRUE(Tree(tmp).empty());

    const Outcome replaced = RunCli({"restore", "--yes", backup, "--works", elsewhere, "--user", user});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(Tree(elsewhere), Tree(works));

    // Refusals go where errors go: standard output stays for what a command makes.
    const std::string lock = WorkLockPath(elsewhere + "/saga.qnd");
    WriteFile(lock, LockFileText(test::OtherProgram(::getpid())));
    const Outcome open = RunCli({"restore", "--yes", backup, "--works", elsewhere, "--user", user});
    EXPECT_EQ(open.status, 1);
    EXPECT_EQ(open.out, "");
    EXPECT_TRUE(Contains(open.err, "\"saga.qnd\" is open by ann")) << open.err;
    fs::remove(lock);

    fs::create_directory(temp / "evil");
    WriteFile(temp / "evil/saga.qnd", "x");
    WriteFile(temp / "evil/restore.dat", "# t\n# t\nsaga.qnd\n..\n0\n");
    _tarEngine().PackFolder(temp / "evil/", temp / "evil.qnb");
    const Outcome hostile = RunCli({"restore", "--yes", temp / "evil.qnb", "--works", elsewhere, "--user", user});
    EXPECT_EQ(hostile.status, 1);
    EXPECT_TRUE(Contains(hostile.err, "quillnest-cli: Cannot restore")) << hostile.err;
    EXPECT_EQ(Tree(elsewhere), Tree(works));
}

TEST_F(CliTest, WithoutFolderOptionsTheProductsFoldersAreUsed)
{
    const std::string backup = temp / "saga.qnb";
    ASSERT_EQ(RunCli({"backup", workFile, backup, "--user", user}).status, 0);
    for (const char* folder : {"/Qnest", "/Qnest/tmp", "/Qnest/works"}) fs::create_directory(home + folder);
    WriteFile(home + "/Qnest/qnest.cfg", "");

    const Outcome run = RunCli({"restore", backup});

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Tree(home + "/Qnest/works"), Tree(works));
}

TEST_F(CliTest, CompletizeCollectsTheChapterTexts)
{
    const std::string book = temp / "book";
    fs::create_directory(book);
    const Outcome run = RunCli({"completize", workFile, book, "--user", user});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Work completized in seleted folder.\n");
    EXPECT_EQ(Tree(book), (std::map<std::string, std::string>{{"chapter1.txt", "It was dawn.\n"},
                                                              {"chapter2.txt", "A storm, second try.\n"},
                                                              {"chapter3.txt", "Calm.\n"}}));

    const Outcome missing = RunCli({"completize", workFile, temp / "no-book", "--user", user});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
}

TEST_F(CliTest, CompletizeNamesTheChaptersItCouldNotCopyAndFails)
{
    const std::string book = temp / "book";
    fs::create_directory(book);
    fs::remove(data + "/chpt3/2.txt");
    fs::create_directory(data + "/chpt3/2.txt");
    const Outcome run = RunCli({"completize", workFile, book, "--user", user});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(Contains(run.err, "chapter 2 \"Storm\"")) << run.err;
    EXPECT_EQ(Tree(book), (std::map<std::string, std::string>{{"chapter1.txt", "It was dawn.\n"},
                                                              {"chapter3.txt", "Calm.\n"}}));
}

TEST_F(CliTest, PackAndUnpackAFolder)
{
    const std::string archive = temp / "chapter.bck";
    const Outcome packed = RunCli({"pack", data + "/chpt3", archive});
    EXPECT_EQ(packed.status, 0) << packed.err;
    const std::string target = temp / "unpacked";
    fs::create_directory(target);
    const Outcome unpacked = RunCli({"unpack", archive, target});
    EXPECT_EQ(unpacked.status, 0) << unpacked.err;
    EXPECT_EQ(Tree(target), Tree(data + "/chpt3"));

    EXPECT_EQ(RunCli({"pack", temp / "no-folder", temp / "x.bck"}).status, 1);
    EXPECT_FALSE(fs::exists(temp / "x.bck"));
    std::string damaged = ReadFile(archive);
    damaged.resize(damaged.size() - 1);
    WriteFile(archive, damaged);
    const Outcome refused = RunCli({"unpack", archive, target + "2"});
    EXPECT_EQ(refused.status, 1);
    fs::create_directory(target + "2");
    EXPECT_EQ(RunCli({"unpack", archive, target + "2"}).status, 1);
    EXPECT_TRUE(Tree(target + "2").empty());
}

TEST_F(CliTest, WordsCountsEachDocumentAndNamesTheOnesItCannot)
{
    const std::string fixtures = std::string(QN_TEST_FIXTURES) + "/words/";
    WriteFile(temp / "two.txt", "two words\n");
    WriteFile(temp / "broken.docx", "not a zip");
    const std::string docx = fixtures + "sample.docx";
    const std::string missing = temp / "missing.odt";
    const std::string broken = temp / "broken.docx";
    const struct {
        std::vector<std::string> files;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{temp / "two.txt", docx}, 0, "2\t" + (temp / "two.txt") + "\n39\t" + docx + "\n", ""},
        {{missing}, 1, "", "quillnest-cli: " + missing + ": No such file or directory\n"},
        {{broken, temp / "two.txt", missing}, 1, "2\t" + (temp / "two.txt") + "\n",
         "quillnest-cli: " + broken + ": damaged zip: Not a zip archive\nquillnest-cli: " + missing +
             ": No such file or directory\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments {"words"};
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        const Outcome run = RunCli(arguments);
        EXPECT_EQ(run.status, c.status) << c.files.front();
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// ---------------------------------------------------------------------------------------
// Whole-work runs of several processes

// Two works side by side in the works folder, "saga" and "epic", with chapter texts big
// enough that two runs started together would overlap if nothing kept them apart.
class WholeWorkProcessTest : public CliTest {
protected:
    std::string epicFile = works + "/epic.qnd";
    int restoredCount = 0;

    WholeWorkProcessTest()
    {
        const std::string page(1 << 20, 'x');
        for (const char* chapter : {"/chpt1/1.txt", "/chpt3/2.txt", "/chpt4/1.txt"})
            WriteFile(data + chapter, "saga " + page);
        fs::copy(data, works + "/epic_data", fs::copy_options::recursive);
        for (const char* chapter : {"/chpt1/1.txt", "/chpt3/2.txt", "/chpt4/1.txt"})
            WriteFile(works + "/epic_data" + chapter, "epic " + page);
        _engine epic;
        HandOver(DecodeWorkFile(ReadFile(workFile)), epic);
        epic.workName = "Epic";
        epic.dataFolder = "epic_data";
        SaveWork(epic, epicFile);
    }

    // The entries of work `name` ("saga" or "epic") in a works folder.
    static std::map<std::string, std::string> WorkTree(const std::string& folder, const std::string& name)
    {
        auto tree = Tree(folder);
        std::erase_if(tree, [&](const auto& entry) {
            return entry.first != name + ".qnd" && !entry.first.starts_with(name + "_data");
        });
        return tree;
    }

    // What a backup restores into an empty works folder.
    std::map<std::string, std::string> Restored(const std::string& backup)
    {
        const std::string into = temp / ("restored" + std::to_string(++restoredCount));
        fs::create_directory(into);
        const Outcome run = RunCli({"restore", backup, "--works", into, "--user", user});
        EXPECT_EQ(run.status, 0) << run.err;
        return Tree(into);
    }
};

TEST_F(WholeWorkProcessTest, TwoBackupsAtOnceEachHoldTheirOwnWork)
{
    const auto saga = WorkTree(works, "saga");
    const auto epic = WorkTree(works, "epic");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Started first({"backup", workFile, temp / "saga.qnb", "--user", user});
        Started second({"backup", epicFile, temp / "epic.qnb", "--user", user});
        const Outcome a = first.Finish();
        const Outcome b = second.Finish();
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_EQ(b.status, 0) << b.err;

        EXPECT_EQ(Restored(temp / "saga.qnb"), saga);
        EXPECT_EQ(Restored(temp / "epic.qnb"), epic);
    }
    EXPECT_TRUE(Tree(tmp).empty());
}

TEST_F(WholeWorkProcessTest, ABackupAndARestoreAtOnceEachDoTheirOwn)
{
    ASSERT_EQ(RunCli({"backup", epicFile, temp / "epic.qnb", "--user", user}).status, 0);
    const auto saga = WorkTree(works, "saga");
    const auto epic = WorkTree(works, "epic");
    const std::string elsewhere = temp / "elsewhere";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(elsewhere);
        fs::create_directory(elsewhere);
        Started backup({"backup", workFile, temp / "saga.qnb", "--user", user});
        Started restore({"restore", temp / "epic.qnb", "--works", elsewhere, "--user", user});
        const Outcome backedUp = backup.Finish();
        const Outcome restored = restore.Finish();
        ASSERT_EQ(backedUp.status, 0) << backedUp.err;
        ASSERT_EQ(restored.status, 0) << restored.err;

        EXPECT_EQ(Tree(elsewhere), epic);
        EXPECT_EQ(Restored(temp / "saga.qnb"), saga);
    }
    EXPECT_TRUE(Tree(tmp).empty());
}

TEST_F(CliTest, ASecondRunWaitsForTheFirstOrWithNoWaitRefusesAtOnce)
{
    const std::string backup = temp / "saga.qnb";
    ASSERT_EQ(RunCli({"backup", workFile, backup, "--user", user}).status, 0);
    const std::string book = temp / "book";
    fs::create_directory(book);
    const std::string later = temp / "later.qnb";
    WriteFile(data + "/chpt1/1.txt", "newer text");
    const auto before = Tree(temp.path());

    HeldLock other(user);
    const std::vector<std::string> refused[] = {
        {"backup", workFile, later, "--no-wait", "--user", user},
        {"restore", backup, "--yes", "--no-wait", "--works", works, "--user", user},
        {"completize", workFile, book, "--no-wait", "--user", user},
    };
    for (const auto& arguments : refused) {
        SCOPED_TRACE(arguments.front());
        const Outcome run = RunCli(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Contains(run.err, "quillnest-cli: Another Quillnest backup, restore or completize is running"))
            << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Tree(temp.path()), before);
    }

    Started waiting({"backup", workFile, later, "--user", user});
    ASSERT_TRUE(WaitUntil([&] { return Contains(waiting.Err(), "waiting for another Quillnest"); })) << waiting.Err();
    EXPECT_EQ(Tree(temp.path()), before);
    other.Release();
    const Outcome run = waiting.Finish();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Work backup complete.\n");
    EXPECT_TRUE(fs::exists(later));
}

TEST_F(CliTest, InputsThatAreNotRegularFilesAreRefusedAtOnceBeforeTheLock)
{
    const std::string pipes = temp / "pipes";
    fs::create_directory(pipes);
    ASSERT_EQ(::mkfifo((pipes + "/saga.qnb").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((pipes + "/saga.qnd").c_str(), 0600), 0);
    WriteFile(tmp + "/notes.txt", "the writer's, not the program's");
    const HeldLock other(user);  // a run that waited for the lock would never end
    const auto before = Tree(user);
    const auto worksBefore = Tree(works);

    const std::vector<std::string> cases[] = {
        {"restore", pipes + "/saga.qnb", "--yes", "--works", works, "--user", user},
        {"restore", "/dev/zero", "--yes", "--works", works, "--user", user},
        {"restore", temp / "home", "--yes", "--works", works, "--user", user},
        {"backup", pipes + "/saga.qnd", temp / "out.qnb", "--user", user},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments[1]);
        // A run that waited for the lock, or for a writer of the pipe, would never end: the
        // limit only guards against that hang.
        const Outcome run = Started(arguments).Finish(std::chrono::seconds(60));
        EXPECT_FALSE(Contains(run.err, "waiting for another Quillnest")) << run.err;
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Contains(run.err, "\"" + arguments[1] + "\": it is not a regular file")) << run.err;
        EXPECT_EQ(Tree(user), before);
        EXPECT_EQ(Tree(works), worksBefore);
        EXPECT_FALSE(fs::exists(temp / "out.qnb"));
    }
}

// A restore killed by SIGKILL when it enters the n-th call of a system call, through
// strace's fault injection: the program runs as it ships.
class KilledRestoreTest : public CliTest {
protected:
    const std::string strace = "/usr/bin/strace";
    std::string backup = temp / "saga.qnb";
    std::string pristine = temp / "pristine";

    Outcome RestoreUnderStrace(const std::vector<std::string>& straceOptions)
    {
        // LeakSanitizer cannot run under ptrace: the sanitizer build's leak check is off in
        // the traced program, its other checks stay.
        std::vector<std::string> words {strace, "-f", "-qq", "-E", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};
        words.insert(words.end(), straceOptions.begin(), straceOptions.end());
        for (const std::string& word :
             Started::CliWords({"restore", "--yes", backup, "--works", works, "--user", user}))
            words.push_back(word);
        return Started(strace, words).Finish();
    }

    // How often a whole restore calls `syscall`.
    int CallsOf(const std::string& syscall)
    {
        ResetWorks();
        const std::string trace = temp / "trace";
        const Outcome run = RestoreUnderStrace({"-o", trace, "-e", "trace=" + syscall});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string text = ReadFile(trace);
        int calls = 0;
        for (std::size_t at = 0; (at = text.find(syscall + "(", at)) != std::string::npos; ++at) ++calls;
        return calls;
    }

    void ResetWorks()
    {
        fs::remove_all(works);
        fs::copy(pristine, works, fs::copy_options::recursive);
    }
};

TEST_F(KilledRestoreTest, AtEveryRenameAndUnlinkTheNextRunLeavesTheWorkAllOldOrAllNew)
{
    if (!fs::exists(strace)) GTEST_SKIP() << "needs strace (scripts/setup installs it)";
    ASSERT_EQ(RunCli({"backup", workFile, backup, "--user", user}).status, 0);
    const auto newer = Tree(works);
    // The work as it is now differs from the backup in its file and in its data folder.
    work.workName = "Saga, older";
    Save("saga.qnd");
    WriteFile(data + "/chpt1/1.txt", "An older dawn.\n");
    fs::remove_all(data + "/chpt4");
    WriteFile(data + "/only-in-the-old.txt", "x");
    const auto older = Tree(works);
    fs::copy(works, pristine, fs::copy_options::recursive);

    int killed = 0;
    std::set<std::string> outcomes;
    // rename: the swap; renameat: the files written before it; unlink: the clean-up after.
    for (const std::string syscall : {"rename", "renameat", "unlink"}) {
        const int calls = CallsOf(syscall);
        if (syscall == "rename") {
            EXPECT_GE(calls, 3);  // the swap alone renames three times
        }
        for (int n = 1; n <= calls; ++n) {
            SCOPED_TRACE(syscall + " " + std::to_string(n));
            ResetWorks();
            const Outcome run = RestoreUnderStrace(
                {"-o", "/dev/null", "-e", "inject=" + syscall + ":signal=KILL:when=" + std::to_string(n)});
            ASSERT_EQ(run.status, 128 + SIGKILL) << run.err;
            ++killed;

            // The next whole-work run: a backup from the command line, or the recovery the
            // program runs at start-up.
            if (n % 2 == 1) {
                const Outcome next = RunCli({"backup", workFile, temp / "next.qnb", "--user", user});
                EXPECT_EQ(next.status, 0) << next.err;
                EXPECT_TRUE(Tree(tmp).empty());
            } else {
                EXPECT_TRUE(RecoverInterruptedRestores(settings));
            }

            const auto now = Tree(works);
            EXPECT_TRUE(now == older || now == newer);
            outcomes.insert(now == older ? "older" : now == newer ? "newer" : "mixed");
        }
    }
    EXPECT_GE(killed, 5);
    EXPECT_EQ(outcomes, (std::set<std::string>{"newer", "older"}));
}

TEST_F(CliTest, ExportAndConvertWriteToStandardOutputAndThroughLinks)
{
    const Outcome piped = RunCli({"export", workFile, "-", "--sections=ideas"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    ExportSections ideas;
    ideas.ideas = true;
    EXPECT_EQ(piped.out, ExportOf(ideas)) << "the text and nothing else";

    fs::create_directory(temp / "dotfiles");
    fs::create_symlink("dotfiles/saga.txt", temp / "saga.txt");
    EXPECT_EQ(RunCli({"export", workFile, temp / "saga.txt"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(temp / "saga.txt"));
    EXPECT_EQ(ReadFile(temp / "dotfiles/saga.txt"), ExportOf(ExportSections::All()));

    fs::create_symlink("/dev/null", temp / "null.qnd");
    const Outcome discarded = RunCli({"convert", workFile, temp / "null.qnd"});
    EXPECT_EQ(discarded.status, 0) << discarded.err;
    EXPECT_TRUE(fs::is_symlink(temp / "null.qnd"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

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

TEST_F(SnapshotCliTest, ListShowsEachSnapshotAsALineOrAsJson)
{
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
        {{"delete", workFile, "4", "1", "--yes"}, 1, "the only snapshot of a chapter cannot be deleted"},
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
    const auto before = Tree(temp.path());
    const std::vector<std::string> changes[] = {
        {"snapshot", "create", workFile, "3"},
        {"snapshot", "clone", workFile, "3", "1"},
        {"snapshot", "delete", workFile, "3", "1", "--yes"},
    };
    for (const auto& arguments : changes) {
        SCOPED_TRACE(arguments[1]);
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

}  // namespace
}  // namespace qn
