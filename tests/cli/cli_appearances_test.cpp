// quillnest-cli appearances: a table, JSON or CSV of where each character and location is
// named, reading the work and changing nothing.

#include "cli/cli_process.h"
#include "platform/files.h"
#include "support/records.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qn::test {
namespace {

// The saga work (chapters 1 "Dawn", 3 "Storm", 4 "Calm") with Mary, Ann and a location
// whose name holds a comma; scene 3.1 is Mary's, who is never named in it.
class AppearancesCliTest : public CliTest {
protected:
    // From the expected output, Mary has 3 mentions: 2 in chapter 1 and 1 in chapter 4, so 2 of 3
    // chapters, first 1 and last 4. Ann appears nowhere, and the location appears once in chapter
    // 3.
    AppearancesCliTest()
    {
        AddCharacter(work, "Mary");
        AddCharacter(work, "Ann");
        AddLocation(work, "Harbour, North");
        // Scene 3.1 has Mary as its point of view and the comma-named location. This scene gives
        // the hint and the scene rows of the CSV.
        SceneRecord& scene = AddScene(work, 3, 1, "Arrival");
        scene.povCharacter = 1;
        scene.location = 1;
        Save("saga.qnd");
        WriteFile(data + "/chpt1/1.txt", "Mary woke.\nMary's dog barked at mary.\n");
        WriteFile(data + "/chpt3/2.txt", "The Harbour, North.\n");
        WriteFile(data + "/chpt4/1.txt", "MARY.\n");
    }

    // Every file of the works folder with its bytes.
    std::map<std::string, std::string> Files()
    {
        std::map<std::string, std::string> files;
        // Walks the works folder recursively and keeps only regular files, so comparing two
        // snapshots compares every file's bytes.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(works))
            if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path().string());
        return files;
    }
};

TEST_F(AppearancesCliTest, PrintsATableJsonOrCsvAndChangesNothing)
{
    const auto before = Files();
    const std::string hint = "Scene 1: the point-of-view character Mary is never named in its text.";
    // In JSON, mentions holds one count per chapter in the chapters' order, and first and last are
    // chapter ids, or null for an entry never named. The CSV has one row per chapter plus one per
    // scene, with an empty scene column on chapter rows. It quotes the name that holds a comma and
    // ends each row with CRLF.
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{"appearances", workFile},
         "KIND       NAME            MENTIONS  CHAPTERS  FIRST  LAST\n"
         "character  Mary            3         2/3       1      4\n"
         "character  Ann             0         0/3       -      -\n"
         "location   Harbour, North  1         1/3       3      3\n"
         "hint\tchapter 3 scene 1\t" + hint + "\n"},
        {{"appearances", workFile, "--json"},
         R"({"chapters":[{"id":1,"name":"Dawn"},{"id":3,"name":"Storm"},{"id":4,"name":"Calm"}],)"
         R"("entries":[{"kind":"character","name":"Mary","aliases":[],"mentions":[2,0,1],"first":1,"last":4},)"
         R"({"kind":"character","name":"Ann","aliases":[],"mentions":[0,0,0],"first":null,"last":null},)"
         R"({"kind":"location","name":"Harbour, North","aliases":[],"mentions":[0,1,0],"first":3,"last":3}],)"
         R"("hints":[{"chapterId":3,"scene":1,"text":")" + hint + "\"}]}\n"},
        {{"appearances", "--csv", workFile},
         "kind,name,chapterId,chapter,scene,mentions\r\n"
         "character,Mary,1,Dawn,,2\r\ncharacter,Mary,3,Storm,,0\r\ncharacter,Mary,3,Storm,1,0\r\n"
         "character,Mary,4,Calm,,1\r\n"
         "character,Ann,1,Dawn,,0\r\ncharacter,Ann,3,Storm,,0\r\ncharacter,Ann,3,Storm,1,0\r\n"
         "character,Ann,4,Calm,,0\r\n"
         "location,\"Harbour, North\",1,Dawn,,0\r\nlocation,\"Harbour, North\",3,Storm,,1\r\n"
         "location,\"Harbour, North\",3,Storm,1,1\r\nlocation,\"Harbour, North\",4,Calm,,0\r\n"},
    };
    for (const auto& c : cases) {
        // The last argument labels each case.
        SCOPED_TRACE(c.arguments.back());
        const Outcome run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.out);
    }
    // No file under works may change, so appearances writes nothing.
    EXPECT_EQ(Files(), before);
}

// A chapter that cannot be read is named on standard error and counts nothing; the rest is
// printed and the exit status is 1.
TEST_F(AppearancesCliTest, NamesAChapterItCannotReadAndFails)
{
    // Removing chapter 4's only text file makes that chapter unreadable. Mary's count there drops
    // to 0 and her last chapter becomes 1.
    std::filesystem::remove(data + "/chpt4/1.txt");
    const Outcome run = RunCli({"appearances", workFile, "--json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.err, "quillnest-cli: chapter 4: ")) << run.err;
    EXPECT_TRUE(Contains(run.out, R"("mentions":[2,0,0],"first":1,"last":1})")) << run.out;

    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } refused[] = {
        {{"appearances", workFile, "--json", "--csv"}, "--json or --csv, not both"},
        {{"appearances"}, "appearances wants 1 argument"},
        {{"appearances", workFile, "--case"}, "appearances takes no --case"},
    };
    // Refused command lines exit with 2 and print nothing on standard output.
    for (const auto& c : refused) {
        const Outcome refusal = RunCli(c.arguments);
        EXPECT_EQ(refusal.status, 2) << c.error;
        EXPECT_EQ(refusal.out, "");
        EXPECT_TRUE(Contains(refusal.err, c.error)) << refusal.err;
    }
    // A missing work file exits with 1, and the error names the file.
    const Outcome missing = RunCli({"appearances", works + "/missing.qnd"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(Contains(missing.err, "missing.qnd")) << missing.err;
}

}  // namespace
}  // namespace qn::test
