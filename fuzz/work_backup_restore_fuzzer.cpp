// Restores arbitrary bytes as a work backup (.qnb) over a good work in a works folder.
// Either the restore is refused and the works folder is byte for byte as it was, or the
// restored work is one the program's own readers take: its work file, every counted
// snapshot's document and description file, its goals, story times and picture notes.
//
// Run with QN_FUZZ_WRITE_SEEDS=<folder> once to write backups of the good work there
// (the seeds of fuzz/seeds/work_backup_restore_fuzzer were made so).
#include "model/work_folder.h"
#include "model/picture_list.h"
#include "model/settings.h"
#include "model/snapshot_description.h"
#include "model/story_time_file.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "output/backup_names.h"
#include "output/folder_packer.h"
#include "output/work_backup.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/user_dialogs.h"
#include "words/writing_goals.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Fail(const std::string& why)
{
    std::fprintf(stderr, "work_backup_restore_fuzzer: %s\n", why.c_str());
    std::abort();
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every entry under `folder` by relative path: a file's bytes, "<folder>" for a folder,
// "<other>" for anything else.
std::map<std::string, std::string> Tree(const fs::path& folder)
{
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink()) tree[name] = "<link>";
        else if (entry.is_directory()) tree[name] = "<folder>";
        else if (entry.is_regular_file()) tree[name] = Read(entry.path());
        else tree[name] = "<other>";
    }
    return tree;
}

// Answers every dialog as a person who restores `backup` and agrees to replace.
class RestoringDialogs : public qn::UserDialogs {
public:
    std::string file;
    void ShowMessage(const std::string&) override {}
    void ShowError(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return true; }
    Answer AskYesNoCancel(const std::string&) override { return Answer::kYes; }
    std::optional<std::string> OpenFileName(const FileRequest&) override { return file; }
    std::optional<std::string> SaveFileName(const FileRequest&) override { return file; }
    std::optional<std::string> FolderName(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> PictureFileName(const FileRequest&) override { return std::nullopt; }
};

const std::string kDescription =
    "creationDate\n01 02 2024\n\nlastModifiedDate\n01 02 2024\n\ndescription\nFirst try\n[end]\n\n<end>\n";

// A works folder with the good work "saga.qnd", a user's folder, and the bytes of the
// good works folder to compare with and to put back.
class Place {
public:
    Place()
    {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "qn-restore-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root = pattern;
        works = root / "works";
        user = root / "user";
        settings.worksPath = works.string();
        settings.userPath = user.string();
        fs::create_directories(user / "tmp");
        MakeGoodWork();
        good = Tree(works);
        backup = (root / "in.qnb").string();
    }
    ~Place()
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The good work, made as the program makes one.
    void MakeGoodWork()
    {
        fs::create_directories(works);
        work.NewWork();
        work.workName = "Saga";
        work.dataFolder = "saga_data";
        work.documentFormat = 1;
        const std::pair<std::uint16_t, std::uint16_t> chapters[] = {{1, 1}, {3, 2}};
        for (const auto& [id, count] : chapters) {
            auto chapter = std::make_unique<qn::ChapterRecord>();
            chapter->id = id;
            chapter->name = "Chapter " + std::to_string(id);
            chapter->snapshotCount = count;
            work.chapters.Add(std::move(chapter), false);
        }
        work.chapters.SetLastId(3);
        work.workFileName = "saga.qnd";
        work.workFilePath = (works / "saga.qnd").string();
        work.hasFileName = true;
        qn::SaveWork(work, work.workFilePath);
        const fs::path data = works / "saga_data";
        for (const char* folder : {"chpt1", "chpt3", "graph"}) fs::create_directories(data / folder);
        Write(data / "chpt1/1.txt", "It was dawn.\n");
        Write(data / "chpt1/snap1.txt", kDescription);
        Write(data / "chpt3/1.txt", "A storm, first try.\n");
        Write(data / "chpt3/snap1.txt", kDescription);
        Write(data / "chpt3/2.txt", "A storm, second try.\n");
        Write(data / "chpt3/snap2.txt", kDescription);
        Write(data / "graph/notes.txt", "map.png\nThe island\n");
        Write(data / "goals.txt", "quillnest-goals=1\nwork-goal=80000\nday.2026-12-13=100 120\n");
        Write(data / "storytime.txt", "quillnest-story-time=1\nscene.1.1=2024-03-01T14:00\tPT2H\tDeparture\n");
    }

    void PutGoodWorkBack()
    {
        fs::remove_all(works);
        fs::create_directories(works);
        for (const auto& [name, content] : good) {
            if (content == "<folder>") fs::create_directories(works / name);
            else Write(works / name, content);
        }
    }

    fs::path root, works, user;
    std::string backup;
    qn::_qnSettings settings;
    qn::_engine work;
    std::map<std::string, std::string> good;
};

Place& ThePlace()
{
    static Place place;
    return place;
}

// The restored work as the program reads it; aborts on anything its readers refuse.
void CheckRestoredWork(const Place& place, const fs::path& workFile)
{
    qn::StoredWork stored;
    try {
        stored = qn::DecodeWorkFile(qn::ReadWholeFile(workFile.string(), qn::read_limits::kWorkFile));
    } catch (const std::exception& error) {
        Fail(std::string("the restored work file does not open: ") + error.what());
    }
    if (stored.version == 0) Fail("the restored work file is of no version the program reads");
    const fs::path data = place.works / stored.header.dataFolder.str();
    if (!fs::is_directory(data)) Fail("the restored work has no data folder");
    const std::string extension = qn::DocumentExtension(stored.header.documentFormat);
    try {
        for (const qn::ChapterRecord* chapter = stored.chapters.first(); chapter; chapter = chapter->next.get()) {
            const fs::path folder = data / ("chpt" + std::to_string(chapter->id));
            // A chapter kept without chapter management has no folder to read.
            if (!stored.header.editingManagement && (!fs::exists(folder) || fs::is_empty(folder))) continue;
            for (unsigned m = 1; m <= chapter->snapshotCount; ++m) {
                qn::_snap_data().LoadCompleteFile((folder / qn::WorkFolder::SnapshotDescriptionName(m)).string());
                const std::string document = (folder / qn::WorkFolder::SnapshotDocumentName(m, extension)).string();
                if (!qn::FileExists(document)) Fail("a counted snapshot's document is missing: " + document);
            }
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                const qn::SnapshotFileName read = qn::WorkFolder::ReadSnapshotFileName(name, extension);
                if (read.kind == qn::SnapshotFileName::Kind::kOther) continue;
                if (read.number > chapter->snapshotCount) Fail("a snapshot file past the count: " + name);
            }
        }
        qn::ReadWritingGoals((data / qn::kGoalsFileName).string());
        qn::ReadStoryTimes((data / qn::kStoryTimeFileName).string());
        if (qn::EntryExists((data / "graph/notes.txt").string()))
            qn::cGLData().LoadFromText(qn::ReadWholeFile((data / "graph/notes.txt").string(), qn::read_limits::kPictureNotes));
    } catch (const qn::FileError& error) {
        Fail(std::string("the restored work is refused by its readers: ") + error.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Place& place = ThePlace();
    if (const char* seeds = std::getenv("QN_FUZZ_WRITE_SEEDS")) {
        RestoringDialogs dialogs;
        dialogs.file = std::string(seeds) + "/saga.qnb";
        qn::BackupWork(place.work, place.settings, dialogs);
        place.work.editingManagement = false;
        qn::SaveWork(place.work, place.work.workFilePath);
        dialogs.file = std::string(seeds) + "/saga-without-management.qnb";
        qn::BackupWork(place.work, place.settings, dialogs);
        place.PutGoodWorkBack();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Place& place = ThePlace();
    Write(place.backup, std::string(reinterpret_cast<const char*>(data), size));
    RestoringDialogs dialogs;
    dialogs.file = place.backup;
    qn::RestoreOutcome outcome = qn::RestoreOutcome::kCancelled;
    bool refused = false;
    try {
        outcome = qn::RestoreWork(nullptr, place.settings, dialogs);
    } catch (const qn::FileError&) {
        refused = true;
    }
    if (!fs::is_empty(place.user / "tmp")) Fail("the restore left files in the temporary folder");
    if (refused || outcome != qn::RestoreOutcome::kRestored) {
        if (Tree(place.works) != place.good) Fail("a refused restore changed the works folder");
        return 0;
    }
    // The restored work file is one of the files of the works folder, all of which must open.
    for (const auto& entry : fs::directory_iterator(place.works))
        if (entry.is_regular_file()) CheckRestoredWork(place, entry.path());
    place.PutGoodWorkBack();
    return 0;
}
