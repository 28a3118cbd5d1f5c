#include "writing/snapshot_store.h"

#include "model/data_folder.h"
#include "model/work_engine.h"
#include "model/chapter_changes.h"
#include "model/work_file.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/clock.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/user_dialogs.h"
#include "model/snapshot_description.h"

#include <cerrno>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <stdio.h>
#include <utility>
#include <unistd.h>

namespace qn {

namespace {

// The two files of one snapshot.
struct SnapshotFiles {
    std::string text;
    std::string description;
};

class ChapterFolder {
public:
    ChapterFolder(const _engine& engine, const _qnSettings& settings, std::uint16_t chapterId)
        : path_(ChapterFolderPath(engine, settings, chapterId)), extension_(DocumentExtension(engine))
    {
    }

    SnapshotFiles Snapshot(int number) const
    {
        const std::string n = std::to_string(number);
        return {path_ + "/" + n + "." + extension_, path_ + "/snap" + n + ".txt"};
    }

private:
    std::string path_;
    std::string extension_;
};

// A missing source is passed over, as the copy of nothing; any other failure throws, so
// a snapshot is never counted without the text it was meant to hold.
void CopyIfPresent(const std::string& from, const std::string& to)
{
    if (FileExists(from)) CopyFileReplacing(from, to);
}

void RemoveIfPresent(const std::string& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return;
    throw FileError::FromErrno("Cannot delete", path, errno);
}

// `from` takes the place of `to`. A rename replaces the target in one step and needs no
// free space, so a full disk cannot leave a later snapshot half-moved. A missing source
// leaves the place empty, as it was.
void MoveOver(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) == 0) return;
    const int error = errno;
    if (error != ENOENT) throw FileError::FromErrno("Cannot move", from, error);
    RemoveIfPresent(to);
}

bool HasValidActualSnapshot(const _engine& engine, const ChapterRecord* chapter)
{
    return chapter != nullptr && engine.actualSnapshot >= 1 &&
           engine.actualSnapshot <= chapter->snapshotCount;
}

// The count is 16-bit in the work file; a snapshot past it could never be saved.
void CheckRoomForOneMore(const ChapterRecord& chapter)
{
    if (chapter.snapshotCount == std::numeric_limits<std::uint16_t>::max())
        throw std::runtime_error("The chapter \"" + chapter.name.str() +
                                 "\" already has as many snapshots as a work can hold.");
}

// The count lives in the work file: a work without a file of its own would be written
// under its default, relative name, wherever the program happens to run.
void RefuseUnnamedWork(const _engine& engine)
{
    if (engine.hasFileName) return;
    throw FileError("Cannot change the snapshots of \"" + engine.workName.str() +
                    "\": save the work first, under a name of its own, so that its snapshot count can be kept.");
}

// The files of a snapshot being added, removed again unless the snapshot is counted, so
// that no file stands numbered beyond the count.
class NewSnapshotFiles {
public:
    explicit NewSnapshotFiles(SnapshotFiles files) : files_(std::move(files)) {}
    ~NewSnapshotFiles()
    {
        if (counted_) return;
        ::unlink(files_.text.c_str());
        ::unlink(files_.description.c_str());
    }
    NewSnapshotFiles(const NewSnapshotFiles&) = delete;
    NewSnapshotFiles& operator=(const NewSnapshotFiles&) = delete;

    const SnapshotFiles& files() const { return files_; }
    void Counted() { counted_ = true; }

private:
    SnapshotFiles files_;
    bool counted_ = false;
};

bool AddSnapshot(_engine& engine, const _qnSettings& settings, const Clock& clock,
                 const std::vector<std::string>& description)
{
    ChapterRecord* chapter = engine.chapters.Item(engine.actualChapter);
    if (chapter == nullptr) return false;
    RefuseUnnamedWork(engine);
    CheckRoomForOneMore(*chapter);

    const ChapterFolder folder(engine, settings, engine.actualChapterId);
    const int latest = chapter->snapshotCount;
    NewSnapshotFiles added(folder.Snapshot(latest + 1));

    _snap_data snapshot;
    snapshot.description = description;
    snapshot.creationDate = clock.Today();
    snapshot.lastModifiedDate = snapshot.creationDate;
    snapshot.SaveToFile(added.files().description);
    CopyIfPresent(folder.Snapshot(latest).text, added.files().text);

    engine.chapters.SnapshotUp(engine.actualChapter);
    added.Counted();
    SetActualSnapshot(engine, chapter->snapshotCount);
    return true;
}

bool AddClone(_engine& engine, const _qnSettings& settings)
{
    ChapterRecord* chapter = engine.chapters.Item(engine.actualChapter);
    if (!HasValidActualSnapshot(engine, chapter)) return false;
    RefuseUnnamedWork(engine);
    CheckRoomForOneMore(*chapter);

    const ChapterFolder folder(engine, settings, engine.actualChapterId);
    const SnapshotFiles source = folder.Snapshot(engine.actualSnapshot);
    NewSnapshotFiles added(folder.Snapshot(chapter->snapshotCount + 1));
    CopyIfPresent(source.text, added.files().text);
    CopyIfPresent(source.description, added.files().description);

    engine.chapters.SnapshotUp(engine.actualChapter);
    added.Counted();
    SetActualSnapshot(engine, chapter->snapshotCount);
    return true;
}

bool RemoveSnapshot(_engine& engine, const _qnSettings& settings, UserDialogs& dialogs)
{
    RefuseUnnamedWork(engine);
    if (!dialogs.AskYesNo("Really remove snapshot?")) return false;
    ChapterRecord* chapter = engine.chapters.Item(engine.actualChapter);
    if (!HasValidActualSnapshot(engine, chapter) || chapter->snapshotCount <= 1) return false;

    const ChapterFolder folder(engine, settings, engine.actualChapterId);
    const int latest = chapter->snapshotCount;
    // Each later snapshot moves one number down over its predecessor, the removed one
    // first, so at every step each kept text exists under some number.
    for (int number = engine.actualSnapshot; number < latest; ++number) {
        const SnapshotFiles from = folder.Snapshot(number + 1);
        const SnapshotFiles to = folder.Snapshot(number);
        MoveOver(from.description, to.description);
        MoveOver(from.text, to.text);
    }
    const SnapshotFiles last = folder.Snapshot(latest);
    RemoveIfPresent(last.description);
    RemoveIfPresent(last.text);

    engine.chapters.SnapshotDown(engine.actualChapter);
    SetActualSnapshot(engine, chapter->snapshotCount);
    return true;
}

// What the three have in common: the change is made on the open work, and saved only
// when it was made.
bool ChangeAndSave(WorkSession& session, const std::function<bool(_engine&)>& change)
{
    if (!session.EditIfChanged(change)) return false;
    SaveChange(session);
    return true;
}

}  // namespace

void TouchLatestSnapshot(const _engine& engine, const _qnSettings& settings, const Clock& clock,
                         const ChapterRecord& chapter)
{
    const std::string file =
        ChapterFolder(engine, settings, chapter.id).Snapshot(chapter.snapshotCount).description;
    _snap_data snapshot;
    snapshot.LoadFromFile(file);
    snapshot.lastModifiedDate = clock.Today();
    snapshot.SaveToFile(file);
}

bool CreateSnapshot(WorkSession& session, const _qnSettings& settings, const Clock& clock,
                    const std::vector<std::string>& description)
{
    return ChangeAndSave(session, [&](_engine& work) { return AddSnapshot(work, settings, clock, description); });
}

bool CloneSnapshot(WorkSession& session, const _qnSettings& settings)
{
    return ChangeAndSave(session, [&](_engine& work) { return AddClone(work, settings); });
}

bool DeleteSnapshot(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs)
{
    return ChangeAndSave(session, [&](_engine& work) { return RemoveSnapshot(work, settings, dialogs); });
}

}  // namespace qn
