// Runs quillnest-cli as a process on temporary folders and checks, command by command, its
// exit status, its output and the files it leaves.

#include "cli/support/cli_arguments.h"
#include "cli/cli_process.h"
#include "model/work_lock.h"
#include "output/folder_packer.h"
#include "support/lock_files.h"
#include "support/pdf_pages.h"
#include "support/records.h"
#include "support/zip_documents.h"

#include <map>
#include <string>
#include <vector>

namespace qn::test {
namespace {

// Options stand anywhere, "--name=value" is "--name value", and "--" makes the rest
// operands, also what looks like an option.
TEST(CliArguments, OptionsAreReadWhereverTheyStand)
{
    // The arguments mix options before, between and after the command word, and a value-taking
    // option takes the next word even when it starts with a dash: "--description=" yields an empty
    // value and "--description -x" yields "-x".
    const CliArguments read = ParseCliArguments({"--works=/w", "snapshot", "--user", "/u", "create", "--no-wait",
                                                 "saga.qnd", "--description=", "--description", "-x", "--", "--all", "-h"});
    EXPECT_EQ(read.command, "snapshot");
    // Operands keep their order of appearance across the "--": "create" and "saga.qnd" from before
    // it, "--all" and "-h" from after it. The first free word, "snapshot", became the command
    // instead of an operand.
    EXPECT_EQ(read.operands, (std::vector<std::string>{"create", "saga.qnd", "--all", "-h"}));
    EXPECT_EQ(read.works, "/w");
    EXPECT_EQ(read.user, "/u");
    // Repeated --description values collect into a list in the given order rather than overwriting
    // each other, so the empty value and "-x" are both kept.
    EXPECT_EQ(read.descriptions, (std::vector<std::string>{"", "-x"}));
    EXPECT_TRUE(read.noWait);
    // "--all" and "-h" came after "--", so they must set no flags here.
    EXPECT_FALSE(read.all || read.help || read.json);

    // "-h" is read as help; "--number-chapters=work" sets two flags at once. The surname holds a
    // space yet stays one value, because each vector element is one process argument.
    const CliArguments numbered = ParseCliArguments({"compile", "-h", "--number-chapters=work", "--surname=Le Guin"});
    EXPECT_TRUE(numbered.help);
    EXPECT_TRUE(numbered.numberChapters && numbered.workChapterNumbers);
    EXPECT_EQ(numbered.surname, "Le Guin");
    // "-h" was taken as an option, so no operands remain.
    EXPECT_EQ(numbered.operands, std::vector<std::string>{});
}

TEST_F(CliTest, WrongUsageExitsWith2AndHelpWith0)
{
    // Each case pairs the arguments with the start of the message that must follow the
    // "quillnest-cli: " prefix on standard error.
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
    // Every wrong use must exit with 2, put its message on standard error and write nothing to
    // standard output. The later tests expect 1 for failures at run time, so the two kinds of
    // error stay apart.
    for (const auto& c : wrong) {
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.error;
        EXPECT_TRUE(Contains(run.err, "quillnest-cli: " + c.error)) << run.err;
        EXPECT_EQ(run.out, "");
    }

    // Help with no command goes to standard output with status 0.
    const Outcome help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(Contains(help.out, "Usage: quillnest-cli [--works DIR] [--user DIR] COMMAND"));
    // Each command's own help must start with the common usage prefix followed by the command and
    // a space. Each command must also appear on an indented line of the general help, so adding a
    // command means changing both texts.
    for (const char* command : {"info", "convert", "export", "backup", "restore", "completize", "pack", "unpack", "print", "words"}) {
        const Outcome run = RunCli({command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_TRUE(Contains(run.out, std::string("Usage: quillnest-cli [--works DIR] [--user DIR] ") + command + " "))
            << run.out;
        EXPECT_TRUE(Contains(help.out, std::string("\n  ") + command + " ")) << command << " missing from --help";
    }
    // The snapshot subcommands appear as two-word entries in the general help; their own help is
    // not requested here.
    for (const char* command : {"snapshot list", "snapshot create", "snapshot clone", "snapshot delete"})
        EXPECT_TRUE(Contains(help.out, std::string("\n  ") + command + " ")) << command << " missing from --help";

    // The version wins over a command and its missing operands, help over the version.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--version"}, {"info", "--version"}}) {
        // "info" alone would be a usage error for its missing operand, yet with --version it
        // succeeds, so the version flag is handled before operands are counted.
        const Outcome version = RunCli(arguments);
        EXPECT_EQ(version.status, 0) << version.err;
        // QN_PROJECT_VERSION is a string literal macro joined to the others at compile time, so
        // the expected line follows the build's version.
        EXPECT_EQ(version.out, "quillnest-cli " QN_PROJECT_VERSION "\n");
        EXPECT_EQ(version.err, "");
    }
    // With both flags, the output is exactly the plain --help text.
    EXPECT_EQ(RunCli({"--version", "--help"}).out, help.out);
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
    // Delete(2) runs twice and leaves only Dawn, the single chapter in the expected JSON.
    for (int i = 0; i < 2; ++i) work.chapters.Delete(2);
    work.chapters.Item(1)->description = {"Sunrise"};
    auto scene = std::make_unique<SceneRecord>();
    scene->name = "Arrival";
    // Focus is printed as an array of five booleans, in this order.
    scene->focus = {true, false, true, false, false};
    scene->importance = 1;
    scene->location = 1;
    scene->order = 1;
    scene->chapterId = 1;
    scene->povCharacter = 1;
    // ASSERT rather than EXPECT: if a record is not added, the exact JSON comparison below would
    // fail for an unrelated reason.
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
    // The CLI reads only what is on disk, so every change to `work` is saved before a run.
    Save("saga.qnd");

    // JSON mode prints one line with the keys in a fixed order and is compared whole, so renaming,
    // reordering or adding a field breaks this test.
    const Outcome json = RunCli({"info", workFile, "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    // The top "words" total is 3, equal to Dawn's own count, because Dawn is the only chapter
    // left.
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

    // Text mode is checked only for lines it must contain, so other lines may change. Form 3 shows
    // as "Short story" and format 1 as "txt".
    const Outcome text = RunCli({"info", workFile});
    EXPECT_EQ(text.status, 0) << text.err;
    for (const char* line : {"Version: 3\n", "Work name: Saga\n", "Form: Short story\n", "Data folder: saga_data\n",
                             "Document format: txt\n", "Chapters: 1\n", "  1. [ID 1] Dawn (0 scenes, 1 snapshot)\n",
                             "Ideas: 1\n", "  1. Twist\n"})
        EXPECT_TRUE(Contains(text.out, line)) << line;

    // One of a thing is singular, any other count plural; a form or format number no name
    // belongs to (a damaged file) is shown as the number.
    struct Case {
        std::uint8_t form, format, scenes;
        int snapshots;
        std::vector<std::string> lines;
    };
    // Traced: form 0 gives "Novel", format 4 gives "odt", and 1 scene with 2 snapshots gives "1
    // scene, 2 snapshots". Form 9 and format 0 have no name and print as the bare number.
    for (const Case& c : std::vector<Case>{
             {0, 4, 1, 2, {"Form: Novel\n", "Document format: odt\n", "Dawn (1 scene, 2 snapshots)\n"}},
             {4, 3, 2, 0, {"Form: Novella\n", "Document format: docx\n", "Dawn (2 scenes, 0 snapshots)\n"}},
             {9, 0, 0, 1, {"Form: 9\n", "Document format: 0\n", "Dawn (0 scenes, 1 snapshot)\n"}},
         }) {
        work.workForm = c.form;
        work.documentFormat = c.format;
        work.chapters.Item(1)->sceneCount = c.scenes;
        work.chapters.Item(1)->snapshotCount = c.snapshots;
        // Each case saves again so that the next run sees its values.
        Save("saga.qnd");
        const Outcome shown = RunCli({"info", workFile});
        EXPECT_EQ(shown.status, 0) << shown.err;
        for (const std::string& line : c.lines) EXPECT_TRUE(Contains(shown.out, line)) << line << shown.out;
    }

    // The file is far shorter than a whole work. Info must fail with 1, quote the path on standard
    // error and print nothing on standard output.
    WriteFile(temp / "short.qnd", "\x04QNDF\x03\x01");
    const Outcome damaged = RunCli({"info", temp / "short.qnd"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_TRUE(Contains(damaged.err, "quillnest-cli: Cannot read \"" + temp / "short.qnd" + "\"")) << damaged.err;
    EXPECT_EQ(damaged.out, "");
}

TEST_F(CliTest, InfoJsonGivesTheWordsOfEachChaptersLatestSnapshotAndTheirTotal)
{
    // The lambda collects every "words" value of the JSON in order of appearance, each followed by
    // a space.
    const auto words = [this] {
        const Outcome json = RunCli({"info", workFile, "--json"});
        EXPECT_EQ(json.status, 0) << json.err;
        std::string found;
        // at + 8 skips the 8 characters of "words": with its quotes and colon. The value ends at
        // the next comma or closing brace, so numbers and null both come out as text; "words":3,
        // gives "3".
        for (std::size_t at = json.out.find("\"words\":"); at != std::string::npos;
             at = json.out.find("\"words\":", at + 1))
            found += json.out.substr(at + 8, json.out.find_first_of(",}", at) - at - 8) + " ";
        return found;
    };
    // The work's total first, then Dawn, Storm (its snapshot 2) and Calm.
    EXPECT_EQ(words(), "8 3 4 1 ");

    // Removing this document makes the last chapter's count null, and the total becomes null
    // instead of 3 + 4 = 7.
    fs::remove(data + "/chpt4/1.txt");
    EXPECT_EQ(words(), "null 3 4 null ") << "a chapter without its document is unknown, and so is the total";
}

TEST_F(CliTest, ConvertWritesVersion3FromAnOlderFile)
{
    // A version 2 file with one chapter: magic, version, three counts, nine header
    // fields, an empty description, the chapter.
    std::string v2 = std::string("\x04QNDF\x02\x01\x00\x00", 9);
    // str writes a length byte followed by the text, zero-padded to n bytes. "Ann" with n = 64
    // becomes 1 + 3 + 61 = 65 bytes.
    const auto str = [](std::size_t n, const std::string& text) {
        return static_cast<char>(text.size()) + text + std::string(n - text.size(), '\0');
    };
    v2 += str(96, "Old saga") + str(64, "Ann") + '\x01' + str(64, "") + '\x00' + '\x02' + '\x01' + str(64, "old_data") +
          '\x01' + std::string(2, '\0');
    v2 += str(64, "First") + str(64, "") + std::string(18, '\0') + std::string("\x03\x00\x00\x00", 4);
    WriteFile(temp / "old.qnd", v2);

    // Convert reads the old file and writes version 3 to a separate output path.
    const Outcome run = RunCli({"convert", temp / "old.qnd", temp / "new.qnd"});

    EXPECT_EQ(run.status, 0) << run.err;
    const std::string converted = ReadFile(temp / "new.qnd");
    // The first six bytes are compared with the expected version 3 start. The file is then decoded
    // to check that the name, chapter id and snapshot count survive the conversion.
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
    // A failed conversion leaves no output file, not even an empty one.
    EXPECT_FALSE(fs::exists(temp / "bad-out.qnd"));
}

TEST_F(CliTest, ExportWritesAllSectionsOrTheChosenOnes)
{
    // Without --sections every section is exported. The file must equal, byte for byte, the test's
    // own export of ExportSections::All().
    const Outcome all = RunCli({"export", workFile, temp / "all.txt"});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "Information exported to TXT file.\n");
    EXPECT_EQ(ReadFile(temp / "all.txt"), ExportOf(ExportSections::All()));

    ExportSections chosen;
    chosen.main = true;
    chosen.ideas = true;
    // The order in --sections does not matter: "ideas,main" gives the same text as a set of main
    // and ideas.
    const Outcome some = RunCli({"export", workFile, temp / "some.txt", "--sections=ideas,main"});
    EXPECT_EQ(some.status, 0) << some.err;
    EXPECT_EQ(ReadFile(temp / "some.txt"), ExportOf(chosen));

    // A missing parent folder gives status 1 and no success message on standard output.
    const Outcome failed = RunCli({"export", workFile, temp / "no-folder/out.txt"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
}

TEST_F(CliTest, PrintMakesOnePdfOfTheChosenSectionsInTheFixedOrderWithoutADisplay)
{
    // These values give each page text the checks below can find.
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
    // The sections are asked for as ideas, chapters, main, yet the pages come out main, chapters,
    // ideas.
    const Outcome run = RunCli({"print", workFile, pdf, "--sections", "ideas,chapters,main"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Unlike export, print writes nothing on standard output when it succeeds.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(pdf).substr(0, 5), "%PDF-");

    // The main page, a page per chapter, a page for the idea.
    const std::vector<std::string> pages = test::PdfPages(pdf);
    // The 5 pages are 1 main page, 3 chapter pages (Dawn, Storm, Calm) and 1 idea page.
    ASSERT_EQ(pages.size(), 5u);
    test::ExpectOnPage(pages, 0, {"Work - Main information", "Work name: Saga", "Author`s name: Ada Quill",
                                  "Work form: Novel", "Genre: Adventure", "Description:", "A sea story"});
    // The scene count of 1 set above and the scene added to chapter 1 both show on Dawn's page.
    test::ExpectOnPage(pages, 1, {"Chapter: 1. Dawn", "Description:", "Scenes count: 1", "Description:", "Gulls", "Nets",
                                  "Scenes:", "Harbour at first light"});
    test::ExpectOnPage(pages, 2, {"Chapter: 2. Storm"});
    test::ExpectOnPage(pages, 3, {"Chapter: 3. Calm"});
    test::ExpectOnPage(pages, 4, {"Idea: 1. Debt", "Description:", "Owed to the sea"});

    // A folder that is not there: nothing is written, and the reason is told.
    const Outcome failed = RunCli({"print", workFile, temp / "no-folder/saga.pdf"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(Contains(failed.err, "no-folder/saga.pdf")) << failed.err;
    // "scenes" is not a section print accepts, so it is a usage error with status 2.
    EXPECT_EQ(RunCli({"print", workFile, pdf, "--sections", "scenes"}).status, 2);

    // A PDF cut short (here by a file size limit of 8 KB, as by a full temporary folder) is
    // a failure, and nothing of it reaches the chosen file.
    const std::string cut = temp / "cut.pdf";
    // The limit applies only to the shell that runs the CLI, not to the test process. The check
    // after it requires that no part of the PDF is left at the chosen path.
    const Outcome limited = RunCliInShell("ulimit -f 16", {"print", workFile, cut});
    EXPECT_EQ(limited.status, 1);
    EXPECT_TRUE(Contains(limited.err, "could not be written whole")) << limited.err;
    EXPECT_FALSE(fs::exists(cut));
}

// A description of more than a page is printed whole: it goes on over the next pages.
TEST_F(CliTest, PrintPutsALongDescriptionOnAsManyPagesAsItTakes)
{
    work.description.clear();
    for (int k = 1; k <= 40; ++k) {
        // Zero-padding to two digits keeps "first1" from matching inside "first10", so each marker
        // is unique.
        const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
        work.description.push_back("first" + n + " the tide came in over the wide grey flats while the birds rose "
                                   "and wheeled away over the harbour wall last" + n + ".");
    }
    Save("saga.qnd");
    const std::string pdf = temp / "saga.pdf";
    const Outcome run = RunCli({"print", workFile, pdf, "--sections", "main"});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<std::string> pages = test::PdfPages(pdf);
    // Forty long lines cannot fit on one page.
    EXPECT_GE(pages.size(), 2u);
    std::string all;
    for (const std::string& page : pages) all += page;
    for (int k = 1; k <= 40; ++k) {
        const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
        // Each line's first word and its last word with the full stop must appear across the
        // pages, so no line is lost or cut at a page break.
        for (const std::string& marker : {"first" + n, "last" + n + "."}) {
            const std::size_t at = all.find(marker);
            EXPECT_NE(at, std::string::npos) << marker;
            // Searching again from at + 1 catches a line printed twice, such as one repeated at
            // the top of the next page.
            EXPECT_EQ(all.find(marker, at + 1), std::string::npos) << marker << " twice";
        }
    }
}

TEST_F(CliTest, BackupAndRestoreAWorkAndRefuseToReplaceOneWithoutYes)
{
    const std::string backup = temp / "saga.qnb";
    // --user points the CLI at the test's user folder instead of the one under home.
    const Outcome saved = RunCli({"backup", workFile, backup, "--user", user});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "Work backup complete.\n");
    EXPECT_EQ(saved.err, "");  // no progress when standard error is not a terminal

    const std::string elsewhere = temp / "works2";
    fs::create_directory(elsewhere);
    const Outcome restored = RunCli({"restore", backup, "--works", elsewhere, "--user", user});
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(restored.out, "Work restore complete.\n");
    // Restoring into an empty works folder must recreate exactly the original works tree.
    EXPECT_EQ(Tree(elsewhere), Tree(works));

    // Changing one restored file makes the target differ, so a second restore would now replace
    // existing files.
    WriteFile(elsewhere + "/saga_data/chpt1/1.txt", "newer text");
    const auto before = Tree(elsewhere);
    const Outcome refused = RunCli({"restore", backup, "--works", elsewhere, "--user", user});
    // Without --yes the restore refuses with 1 and changes nothing. The tmp folder is left empty,
    // so nothing was unpacked before the refusal.
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(Contains(refused.err, "Existing files of selected work will be replaced!")) << refused.err;
    EXPECT_TRUE(Contains(refused.err, "--yes")) << refused.err;
    EXPECT_EQ(Tree(elsewhere), before);
    EXPECT_TRUE(Tree(tmp).empty());

    // --yes placed before the operands still counts, as options are read wherever they stand.
    const Outcome replaced = RunCli({"restore", "--yes", backup, "--works", elsewhere, "--user", user});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(Tree(elsewhere), Tree(works));

    // Refusals go where errors go: standard output stays for what a command makes.
    const std::string lock = WorkLockPath(elsewhere + "/saga.qnd");
    // A lock file written as by another program makes the work count as open. Even --yes cannot
    // restore over it, and the refusal goes to standard error.
    WriteFile(lock, LockFileText(test::OtherProgram(::getpid())));
    const Outcome open = RunCli({"restore", "--yes", backup, "--works", elsewhere, "--user", user});
    EXPECT_EQ(open.status, 1);
    EXPECT_EQ(open.out, "");
    EXPECT_TRUE(Contains(open.err, "\"saga.qnd\" is open by ann")) << open.err;
    // The lock is removed so that the next case is not refused for it.
    fs::remove(lock);

    fs::create_directory(temp / "evil");
    WriteFile(temp / "evil/saga.qnd", "x");
    // The restore list holds ".." as one of its lines. The restore must fail with 1 and leave the
    // works folder exactly as the earlier restore made it.
    WriteFile(temp / "evil/restore.dat", "# t\n# t\nsaga.qnd\n..\n0\n");
    // The archive is packed directly from the folder rather than through the backup command, so
    // the CLI receives a list backup would not write.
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
    // Without --works or --user the CLI uses the Qnest folders under home. The test creates them
    // and an empty config file so the restore can find them.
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
    // The success message is compared exactly.
    const Outcome run = RunCli({"completize", workFile, book, "--user", user});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Work completized in seleted folder.\n");
    // Each chapter file holds the chapter's latest snapshot: chapter 2 gets "A storm, second try."
    // from Storm's second snapshot.
    EXPECT_EQ(Tree(book), (std::map<std::string, std::string>{{"chapter1.txt", "It was dawn.\n"},
                                                              {"chapter2.txt", "A storm, second try.\n"},
                                                              {"chapter3.txt", "Calm.\n"}}));

    // The target folder must already exist, since completize does not create it. A missing one
    // gives 1 and no message on standard output.
    const Outcome missing = RunCli({"completize", workFile, temp / "no-book", "--user", user});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
}

TEST_F(CliTest, CompletizeNamesTheChaptersItCouldNotCopyAndFails)
{
    const std::string book = temp / "book";
    fs::create_directory(book);
    // Replacing Storm's snapshot document with a folder of the same name makes reading it fail
    // although the path still exists.
    fs::remove(data + "/chpt3/2.txt");
    fs::create_directory(data + "/chpt3/2.txt");
    const Outcome run = RunCli({"completize", workFile, book, "--user", user});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The error names the chapter by number and name. The other chapters are still copied, yet the
    // status is 1 and standard output is empty.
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
    // Unpacking what was packed must give back the folder's exact tree.
    EXPECT_EQ(Tree(target), Tree(data + "/chpt3"));

    // Packing a folder that does not exist fails and leaves no archive behind.
    EXPECT_EQ(RunCli({"pack", temp / "no-folder", temp / "x.bck"}).status, 1);
    EXPECT_FALSE(fs::exists(temp / "x.bck"));
    std::string damaged = ReadFile(archive);
    // Dropping the last byte damages the archive.
    damaged.resize(damaged.size() - 1);
    WriteFile(archive, damaged);
    // Unpacking into a missing folder fails. With the folder created, the damaged archive still
    // fails, and the folder stays empty, so nothing is left half extracted.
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
    // Each counted file prints its count, a tab and its path, in argument order. A file that
    // cannot be read is reported on standard error while the others are still counted, and any
    // such file makes the status 1.
    for (const auto& c : cases) {
        std::vector<std::string> arguments {"words"};
        arguments.insert(arguments.end(), c.files.begin(), c.files.end());
        const Outcome run = RunCli(arguments);
        EXPECT_EQ(run.status, c.status) << c.files.front();
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// libzip (and the libraries it brings) is loaded by the first zip package read, not at
// start: the loader's own log says which libraries the process loaded.
TEST_F(CliTest, TheZipLibraryIsLoadedOnlyForAZipPackage)
{
    WriteFile(temp / "two.txt", "two words\n");
    const std::string docx = std::string(QN_TEST_FIXTURES) + "/words/sample.docx";
    // LD_DEBUG=libs makes the glibc dynamic loader log each library it loads to standard error, so
    // libzip must not appear for a plain text file.
    const Outcome plain = RunCliInShell("export LD_DEBUG=libs", {"words", temp / "two.txt"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, "2\t" + (temp / "two.txt") + "\n");
    EXPECT_FALSE(Contains(plain.err, "libzip")) << plain.err;
    const Outcome zipped = RunCliInShell("export LD_DEBUG=libs", {"words", docx});
    EXPECT_EQ(zipped.status, 0);
    EXPECT_EQ(zipped.out, "39\t" + docx + "\n");
    // Counting the .docx is what brings libzip in.
    EXPECT_TRUE(Contains(zipped.err, "libzip")) << zipped.err;
}


// `document` (a zip when `entry` is not empty) with `from` changed to `to` in `entry`.
std::string Changed(const std::string& document, const std::string& entry, const std::string& from,
                    const std::string& to)
{
    // change replaces only the first match. A miss is recorded as a test failure, but the text is
    // returned as it was so the run goes on.
    const auto change = [&](std::string text) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // An empty entry means the document is not a zip, as for the RTF, and is changed as a whole.
    if (entry.empty()) return change(document);
    zip_error_t error;
    zip_error_init(&error);
    // A freep of 0 makes the buffer source borrow the string's bytes without freeing them.
    // `document` outlives the archive, which is discarded below.
    zip_t* archive =
        zip_open_from_source(zip_source_buffer_create(document.data(), document.size(), 0, &error), 0, &error);
    std::vector<std::pair<std::string, std::string>> entries;
    // Every entry is read back through Unzip and only the named one is changed. Zip then rebuilds
    // the archive with the entries in their original order.
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        const std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        const std::string content = Unzip(document, name);
        entries.emplace_back(name, name == entry ? change(content) : content);
    }
    // zip_discard closes the archive without writing anything back to the borrowed buffer.
    zip_discard(archive);
    return Zip(entries);
}

// Documents with notes (see fixtures/real/notes-README.md): words counts a note's words
// and not its mark, as LibreOffice does; diff compares the notes as text, so one word
// changed in a note is one word changed, and the same text from pandoc and from
// LibreOffice in other formats compares the same.
TEST_F(CliTest, NotesAreCountedAndComparedAsText)
{
    const std::string real = std::string(QN_TEST_FIXTURES) + "/real/";
    const struct {
        const char* name;
        const char* entry;  // the part holding the note's text
    } documents[] = {
        {"notes-pandoc.docx", "word/footnotes.xml"},
        {"notes-pandoc.odt", "content.xml"},
        {"notes-lo.docx", "word/footnotes.xml"},
        {"notes-lo.odt", "content.xml"},
        {"notes-lo.rtf", ""},
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.name);
        const std::string path = real + document.name;
        const Outcome words = RunCli({"words", path});
        // Each format must give the same 47 words.
        EXPECT_EQ(words.out, "47\t" + path + "\n");
        const std::string changed = temp / ("changed-" + std::string(document.name));
        // "east of" becomes "west of" in the note's text, which changes one word.
        WriteFile(changed, Changed(ReadFile(path), document.entry, "east of", "west of"));
        const Outcome diff = RunCli({"diff", path, changed});
        EXPECT_EQ(diff.status, 1) << diff.err;
        // Diff exits 1 when the documents differ and ends with a count line; the change is shown
        // with [-...-] and {+...+} marks.
        EXPECT_TRUE(diff.out.ends_with("\n1 word inserted, 1 word deleted\n")) << diff.out;
        EXPECT_NE(diff.out.find("[-east-]{+west+}"), std::string::npos) << diff.out;
        const Outcome same = RunCli({"diff", real + "notes-pandoc.odt", path});
        // Each document is compared with the pandoc ODT, itself included. All are equal except the
        // RTF, which differs by 2 words each way.
        EXPECT_EQ(same.status, std::string(document.name) == "notes-lo.rtf" ? 1 : 0) << same.out;
        EXPECT_TRUE(same.out.ends_with(std::string(document.name) == "notes-lo.rtf" ? "2 words inserted, 2 words deleted\n"
                                                                                 : "0 words inserted, 0 words deleted\n"))
            << same.out;
    }
}

TEST_F(CliTest, ExportAndConvertWriteToStandardOutputAndThroughLinks)
{
    // "-" sends the export to standard output, and only the exported text is written there, with
    // no success message.
    const Outcome piped = RunCli({"export", workFile, "-", "--sections=ideas"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    ExportSections ideas;
    ideas.ideas = true;
    EXPECT_EQ(piped.out, ExportOf(ideas)) << "the text and nothing else";

    fs::create_directory(temp / "dotfiles");
    // The relative link resolves inside temp. Export must write through it to the target and leave
    // the link a link, not a regular file.
    fs::create_symlink("dotfiles/saga.txt", temp / "saga.txt");
    EXPECT_EQ(RunCli({"export", workFile, temp / "saga.txt"}).status, 0);
    EXPECT_TRUE(fs::is_symlink(temp / "saga.txt"));
    EXPECT_EQ(ReadFile(temp / "dotfiles/saga.txt"), ExportOf(ExportSections::All()));

    // Converting onto a link to /dev/null succeeds. The link stays a link and /dev/null stays a
    // character device, so neither was replaced by a regular file.
    fs::create_symlink("/dev/null", temp / "null.qnd");
    const Outcome discarded = RunCli({"convert", workFile, temp / "null.qnd"});
    EXPECT_EQ(discarded.status, 0) << discarded.err;
    EXPECT_TRUE(fs::is_symlink(temp / "null.qnd"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// Output that did not reach standard output is a failure with the reason, never a success
// the reader would take a part for the whole by.
TEST_F(CliTest, OutputThatCannotBeWrittenIsAFailure)
{
    WriteFile(temp / "two.txt", "two words\n");
    // Each case is first run normally and must succeed, so a failure under /dev/full comes only
    // from writing standard output.
    const std::vector<std::string> cases[] = {
        {"words", temp / "two.txt"},
        {"info", workFile},
        {"info", workFile, "--json"},
        {"export", workFile, "-"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments[0] + " " + arguments.back());
        ASSERT_EQ(RunCli(arguments).status, 0);
        // exec >/dev/full sends the shell's standard output to a device where every write fails
        // with ENOSPC. The message must carry that error's text.
        const Outcome full = RunCliInShell("exec >/dev/full", arguments);
        EXPECT_EQ(full.status, 1);
        EXPECT_TRUE(Contains(full.err, "quillnest-cli: Cannot write standard output: No space left on device\n"))
            << full.err;
    }
}

// Past a file size limit a write fails like any other, with a message, and the file it
// was to replace is as it was: the program is not ended by SIGXFSZ.
TEST_F(CliTest, AFileSizeLimitIsAFailedWriteNotTheProgramsEnd)
{
    // The work file must exceed the one 512-byte block allowed below, or the write would not be
    // cut.
    ASSERT_GT(fs::file_size(workFile), 512u) << "larger than the limit of one 512-byte block";
    WriteFile(temp / "out.qnd", "kept");
    const auto before = Tree(temp.path());
    // The default action of SIGXFSZ ends the process. A status of 1 with "File too large" shows
    // the write error was reported instead.
    const Outcome limited = RunCliInShell("ulimit -f 1", {"convert", workFile, temp / "out.qnd"});
    EXPECT_EQ(limited.status, 1) << limited.err;
    EXPECT_TRUE(Contains(limited.err, "File too large")) << limited.err;
    // The whole temp tree must match: out.qnd still holds "kept", and no temporary file is left
    // beside it.
    EXPECT_EQ(Tree(temp.path()), before) << "the file as it was, and no temporary file beside it";
}

}  // namespace
}  // namespace qn::test
