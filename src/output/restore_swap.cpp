#include "output/restore_swap.h"

#include "output/backup_names.h"
#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace qn {

namespace {

constexpr std::string_view kMarker = ".restore-";
constexpr std::string_view kRecordName = "swap";
constexpr std::string_view kRecordTitle = "Quillnest restore swap";

struct SwapRecord {
    std::string workFileName;
    std::string dataFolder;
};

std::string RecordText(const SwapRecord& record)
{
    return std::string(kRecordTitle) + "\n" + record.workFileName + "\n" + record.dataFolder + "\n";
}

std::optional<SwapRecord> ReadRecord(const std::string& stage)
{
    std::string text;
    try {
        text = ReadWholeFile(stage + "/" + std::string(kRecordName), read_limits::kSmallFile);
    } catch (const FileError&) {
        return std::nullopt;
    }
    SwapRecord record;
    std::string* fields[] = {nullptr, &record.workFileName, &record.dataFolder};
    std::size_t start = 0;
    for (std::string* field : fields) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) return std::nullopt;
        if (field == nullptr && text.compare(start, end - start, kRecordTitle) != 0) return std::nullopt;
        if (field != nullptr) *field = text.substr(start, end - start);
        start = end + 1;
    }
    if (!IsStorableName(record.workFileName) || !IsStorableName(record.dataFolder)) return std::nullopt;
    return record;
}

// Steps 2 and 1 backwards, each only when it was done.
void Undo(const std::string& stage, const std::string& worksPath, const std::string& dataFolderName)
{
    const std::string dataFolder = worksPath + "/" + dataFolderName;
    if (!EntryExists(stage + "/data") && EntryExists(dataFolder)) RenameDurably(dataFolder, stage + "/data");
    if (EntryExists(stage + "/old") && !EntryExists(dataFolder)) RenameDurably(stage + "/old", dataFolder);
}

// The swap record goes first: a stage without it is only files to delete, so a kill in
// the middle of the removal can never make a later run undo a finished swap. The stage's
// mark as a run folder goes last, so such a stage is still removed by a later run.
void Discard(const std::string& stage)
{
    const std::string record = stage + "/" + std::string(kRecordName);
    if (::unlink(record.c_str()) != 0 && errno != ENOENT) throw FileError::FromErrno("Cannot delete", record, errno);
    SyncFolder(stage);
    RemoveRunFolder(stage);
}

void Recover(const std::string& stage, const std::string& stem, const std::string& worksPath)
{
    if (EntryExists(stage + "/" + std::string(kRecordName))) {
        const auto record = ReadRecord(stage);
        if (!record || record->dataFolder != stem) return;  // not understood: left as it is
        if (EntryExists(stage + "/work")) Undo(stage, worksPath, record->dataFolder);
    }
    Discard(stage);
}

}  // namespace

RestoreSwap::RestoreSwap(const std::string& worksPath, const std::string& workFileName, const std::string& dataFolder)
    : worksPath_(worksPath), workFileName_(workFileName), dataFolder_(dataFolder),
      stage_(worksPath, dataFolder, kMarker)
{
}

RestoreSwap::~RestoreSwap()
{
    try {
        if (EntryExists(stage_ / std::string(kRecordName)) && EntryExists(NewWorkFile()))
            Undo(stage_.path(), worksPath_, dataFolder_);
        Discard(stage_.path());
    } catch (const FileError&) {
        stage_.Keep();  // the next whole-work run recovers it
    }
}

void RestoreSwap::Swap()
{
    // What was built in the stage was written without syncs of its own: one sync of the
    // file system takes all of it to the disk before the first rename can publish it.
    SyncFileSystem(stage_.path());
    WriteFileAtomically(stage_ / std::string(kRecordName), RecordText({workFileName_, dataFolder_}));
    SyncFolder(stage_.path());
    const std::string dataFolder = worksPath_ + "/" + dataFolder_;
    if (EntryExists(dataFolder)) RenameDurably(dataFolder, stage_ / "old");
    RenameDurably(NewDataFolder(), dataFolder);
    RenameDurably(NewWorkFile(), worksPath_ + "/" + workFileName_);
    // Finished: the destructor removes the old data folder with the stage.
}

void RecoverRestoreSwaps(const std::string& worksPath)
{
    ForEachAbandonedRunFolder(worksPath, kMarker, [&](const std::string& stage, const std::string& stem) {
        if (!stem.empty()) Recover(stage, stem, worksPath);
    });
}

bool RestoreSwapsLeft(const std::string& worksPath)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(worksPath, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const auto stem = RunFolderStem(name, kMarker);
        if (!stem || stem->empty()) continue;
        const std::string record = worksPath + "/" + name + "/" + std::string(kRunFolderRecordPrefix) +
                                   std::string(kMarker);
        std::error_code kind;
        if (!it->is_symlink(kind) && FolderExists(record)) return true;
    }
    return false;
}

}  // namespace qn
