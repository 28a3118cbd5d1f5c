// The small files the program reads, and the work file: a pipe, a link to a device or a
// runaway file under their names is refused at once, and the program reacts to it as to
// a damaged file of that kind.

#include "model/picture_list.h"
#include "model/recent_works.h"
#include "model/settings.h"
#include "model/snapshot_description.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "output/automatic_backups.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qn {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteFile;

// Runs `react` in a child process and returns what it returned, or nothing when it has
// not returned within `limit` (the child is then killed): a read that waits on a pipe or
// streams a device forever fails the test instead of hanging it.
std::optional<std::string> RunBounded(const std::function<std::string()>& react,
                                      std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    int ends[2];
    if (::pipe(ends) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        std::string result;
        try {
            result = react();
        } catch (const std::exception& error) {
            result = std::string("uncaught: ") + error.what();
        }
        for (std::size_t written = 0; written < result.size();) {
            const ssize_t put = ::write(ends[1], result.data() + written, result.size() - written);
            if (put <= 0) break;
            written += static_cast<std::size_t>(put);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string result;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait {ends[0], POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) ended = true;
        else result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    if (!ended) ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!ended) return std::nullopt;
    return result;
}

std::string Thrown(const std::function<void()>& read)
{
    try {
        read();
    } catch (const FileError& error) {
        return std::string("FileError: ") + error.what();
    }
    return "no error";
}

// What can stand where a file of some kind belongs.
enum class Planted { kGood, kDamaged, kPipe, kDeviceLink, kOversized };

const char* NameOf(Planted planted)
{
    switch (planted) {
        case Planted::kGood: return "good";
        case Planted::kDamaged: return "damaged";
        case Planted::kPipe: return "pipe";
        case Planted::kDeviceLink: return "link to /dev/zero";
        case Planted::kOversized: return "oversized";
    }
    return "";
}

struct Kind {
    std::string name;
    std::string path;                            // where the file belongs
    std::string damaged;                         // a damaged file of the kind
    std::size_t limit;                           // the most bytes read of it
    std::function<std::string()> react;          // the program's reaction, as text
    std::string reactionToDamaged;               // how that reaction starts for a damaged file
    std::string good;                            // a good file of the kind
    std::string reactionToGood;
};

void Plant(const std::string& path, Planted planted, const Kind& kind)
{
    fs::remove(path);
    switch (planted) {
        case Planted::kGood: WriteFile(path, kind.good); break;
        case Planted::kDamaged: WriteFile(path, kind.damaged); break;
        case Planted::kPipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); break;
        case Planted::kDeviceLink: fs::create_symlink("/dev/zero", path); break;
        case Planted::kOversized:
            // Sparse: one byte over the limit costs no disk.
            WriteFile(path, "");
            fs::resize_file(path, kind.limit + 1);
            break;
    }
}

class RefusedFilesTest : public ::testing::Test {
protected:
    TempFolder temp;
    std::string user = temp / "user";
    std::string graph = temp / "works/saga_data/graph";
    std::string chapter = temp / "works/saga_data/chpt3";
    _qnSettings settings;

    RefusedFilesTest()
    {
        fs::create_directories(user);
        fs::create_directories(graph);
        fs::create_directories(chapter);
        settings.userPath = user;
        settings.worksPath = temp / "works";
    }

    // The bytes of an empty work's file.
    std::string SavedWork()
    {
        _engine work;
        work.NewWork();
        work.dataFolder = "saga_data";
        SaveWork(work, temp / "empty.qnd");
        return test::ReadFile(temp / "empty.qnd");
    }

    std::vector<Kind> Kinds()
    {
        std::vector<Kind> kinds;
        kinds.push_back({"recent works", user + "/recent.txt", "works/saga.qnd\n\n", read_limits::kSmallFile,
                         [this] {
                             std::string text = "list:";
                             for (const auto& work : RecentWorks::InUserFolder(user).List()) text += " " + work;
                             return text;
                         },
                         "list:", "/w/a.qnd\n", "list: /w/a.qnd"});
        kinds.push_back({"picture notes", graph + "/notes.txt", "", read_limits::kPictureNotes,
                         [this] {
                             test::ScriptedUserDialogs dialogs;
                             cGLData list;
                             list.Add("stale", "");
                             const bool read = list.LoadFromFile(graph + "/notes.txt", dialogs);
                             const auto errors = dialogs.Errors();
                             return std::string(read ? "read" : "not read") + ", " + std::to_string(list.Count()) +
                                    " notes, " + (errors.empty() ? std::string("nothing shown") : "shown: " + errors[0]);
                         },
                         // A notes file that cannot be read is reported; there is no damaged
                         // content, so the damaged case here is a folder in its place.
                         "not read, 0 notes, shown: File handling error occurred", "a.png\nA\n",
                         "read, 1 notes, nothing shown"});
        kinds.push_back({"automatic backup settings", user + "/autobackup.cfg", "on\nmany\n", read_limits::kSmallFile,
                         [this] { return Thrown([this] { ReadAutomaticBackupSettings(user); }); }, "FileError: ",
                         "off\n7\n300\n", "no error"});
        kinds.push_back({"snapshot description", chapter + "/snap1.txt", "creationDate\n01 01 2026\n",
                         read_limits::kSmallFile,
                         [this] { return Thrown([this] { _snap_data().LoadCompleteFile(chapter + "/snap1.txt"); }); },
                         "FileError: ", _snap_data().ToText(), "no error"});
        kinds.push_back({"work file", temp / "works/saga.qnd", std::string("\x04QNDF\x03\x01", 7), read_limits::kWorkFile,
                         [this] {
                             _engine work;
                             work.NewWork();
                             return Thrown([&] { LoadWork(work, temp / "works/saga.qnd", settings); });
                         },
                         "FileError: ", SavedWork(), "no error"});
        return kinds;
    }
};

TEST_F(RefusedFilesTest, APipeADeviceOrARunawayFileIsRefusedAtOnceLikeADamagedFile)
{
    for (const Kind& kind : Kinds()) {
        for (Planted planted :
             {Planted::kGood, Planted::kDamaged, Planted::kPipe, Planted::kDeviceLink, Planted::kOversized}) {
            SCOPED_TRACE(kind.name + ", " + NameOf(planted));
            if (kind.name == "picture notes" && planted == Planted::kDamaged) {
                fs::remove(kind.path);
                fs::create_directory(kind.path);
            } else {
                Plant(kind.path, planted, kind);
            }

            const std::optional<std::string> reaction = RunBounded(kind.react);

            ASSERT_TRUE(reaction.has_value()) << "the read did not end";
            if (planted == Planted::kGood) {
                EXPECT_EQ(*reaction, kind.reactionToGood);
                continue;
            }
            EXPECT_EQ(reaction->rfind(kind.reactionToDamaged, 0), 0u) << *reaction;
            if (planted == Planted::kPipe || planted == Planted::kDeviceLink) {
                // Told when told at all, naming the file.
                if (kind.reactionToDamaged != "list:") {
                    EXPECT_NE(reaction->find("\"" + kind.path + "\": it is not a regular file"), std::string::npos)
                        << *reaction;
                }
            }
            if (planted == Planted::kOversized && kind.reactionToDamaged != "list:") {
                EXPECT_NE(reaction->find("\"" + kind.path + "\": it is larger than " + SizeText(kind.limit)),
                          std::string::npos)
                    << *reaction;
            }
            fs::remove_all(kind.path);
        }
    }
}

// The limits are far above what the program writes; the program refuses to write a file
// it would refuse to read again, and the previous file stays.
TEST_F(RefusedFilesTest, AFileLargerThanItsLimitIsNotWrittenAndTheOldOneStays)
{
    const std::string snap = chapter + "/snap1.txt";
    WriteFile(snap, "previous");
    _snap_data description;
    description.description = {std::string(read_limits::kSmallFile, 'x')};
    EXPECT_THROW(description.SaveToFile(snap), FileError);
    EXPECT_EQ(test::ReadFile(snap), "previous");
    description.description = {std::string(read_limits::kSmallFile - 1000, 'x')};
    description.SaveToFile(snap);
    _snap_data read;
    read.LoadCompleteFile(snap);
    EXPECT_EQ(read.description, description.description);

    const std::string notes = graph + "/notes.txt";
    WriteFile(notes, "map.png\nThe island\n");
    test::ScriptedUserDialogs dialogs;
    cGLData list;
    list.Add("map.png", std::string(read_limits::kPictureNotes, 'n'));
    EXPECT_FALSE(list.SaveToFile(notes, dialogs));
    EXPECT_FALSE(list.AppendToFile(notes, "sea.png", std::string(read_limits::kPictureNotes, 'n'), dialogs));
    EXPECT_EQ(test::ReadFile(notes), "map.png\nThe island\n");
    ASSERT_EQ(dialogs.Errors().size(), 2u);
    EXPECT_NE(dialogs.Errors()[0].find("larger than 64 MB"), std::string::npos) << dialogs.Errors()[0];
}

TEST_F(RefusedFilesTest, AWorkLargerThanAWorkFileMayBeIsNotSaved)
{
    const std::string file = temp / "works/saga.qnd";
    _engine work;
    work.NewWork();
    work.dataFolder = "saga_data";
    SaveWork(work, file);
    const std::string before = test::ReadFile(file);
    // A description line as long as the limit: the format can hold it, the reader would refuse it.
    work.description = {std::string(read_limits::kWorkFile, 'd')};
    const std::string message = Thrown([&] { SaveWork(work, file); });
    EXPECT_NE(message.find("the work would be larger than 256 MB"), std::string::npos) << message;
    EXPECT_EQ(test::ReadFile(file), before);
}

}  // namespace
}  // namespace qn
