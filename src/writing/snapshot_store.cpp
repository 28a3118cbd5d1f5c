#include "writing/snapshot_store.h"

#include "model/work_folder.h"
#include "model/snapshot_change.h"
#include "model/snapshot_description.h"
#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/content_copier.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/user_dialogs.h"

#include <cerrno>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <utility>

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
        : path_(WorkFolder(engine, settings).ChapterFolder(chapterId)), extension_(DocumentExtension(engine))
    {
    }

    SnapshotFiles Snapshot(int number) const
    {
        return {path_ + "/" + WorkFolder::SnapshotDocumentName(number, extension_), path_ + "/" + WorkFolder::SnapshotDescriptionName(number)};
    }

private:
    std::string path_;
    std::string extension_;
};

// A file a new snapshot copies, opened before the change begins, so that a source that is
// refused leaves everything as it was. A missing source (or a link to nothing) is passed
// over, as the copy of nothing. One that is there but is no regular file (a pipe, a device,
// a folder, or a link to one) is refused at once, as every reader of a snapshot refuses it,
// and never waited for; a link to a regular file is read through, as they read it. Any
// other failure throws too, so a snapshot is never counted without the text it was meant
// to hold.
class CopySource {
public:
    explicit CopySource(std::string path) : path_(std::move(path))
    {
        struct stat info {};
        if (::stat(path_.c_str(), &info) != 0 && errno == ENOENT) return;
        fd_ = OpenRegularFile(path_, "Cannot read");
    }

    // Writes the source's bytes to `to`, replacing it whole; nothing when it is missing.
    void CopyTo(const std::string& to) const
    {
        if (!fd_.valid()) return;
        struct stat info {};
        if (::fstat(fd_.get(), &info) != 0) throw FileError::FromErrno("Cannot read", path_, errno);
        WriteFileAtomically(to, [&](int fd) { ContentCopier().Copy(fd_.get(), 0, fd, info.st_size, path_, to); });
    }

private:
    std::string path_;
    UniqueFd fd_;
};

bool HasValidActualSnapshot(const _engine& engine, const ChapterRecord* chapter)
{
    return chapter != nullptr && engine.actualSnapshot >= 1 &&
           engine.actualSnapshot <= chapter->snapshotCount;
}

// The count is 16-bit in the work file; a snapshot past it could never be saved.
void CheckRoomForOneMore(const ChapterRecord& chapter)
{
    if (chapter.snapshotCount == std::numeric_limits<std::uint16_t>::max())
        throw std::runtime_error(FillText(
            CoreText("qn::Snapshots", "The chapter \"%1\" already has as many snapshots as a work can hold."),
            {chapter.name.str()}));
}

// The count lives in the work file: a work without a file of its own would be written
// under its default, relative name, wherever the program happens to run.
void RefuseUnnamedWork(const _engine& engine)
{
    if (engine.hasFileName) return;
    throw FileError(FillText(CoreText("qn::Snapshots", "Cannot change the snapshots of \"%1\": save the work first, "
                                                       "under a name of its own, so that its snapshot count can be kept."),
                             {engine.workName.str()}));
}

// Makes `plan` on the actual chapter of the open work: `moveFiles` changes the files under the
// change's record, and the new count is saved. A failure anywhere undoes the files.
void ChangeDurably(WorkSession& session, const _qnSettings& settings, const SnapshotChange::Plan& plan,
                   const std::function<void(SnapshotChange&)>& moveFiles)
{
    SnapshotChange change(session.work(), settings, plan);
    moveFiles(change);
    SaveSnapshotCount(session, plan);
    change.Finish();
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
    const _engine& work = session.work();
    const ChapterRecord* chapter = ActualChapterRecord(work);
    if (chapter == nullptr) return false;
    RefuseUnnamedWork(work);
    CheckRoomForOneMore(*chapter);

    const std::uint16_t latest = chapter->snapshotCount;
    const CopySource latestText(ChapterFolder(work, settings, chapter->id).Snapshot(latest).text);
    const SnapshotChange::Plan plan {SnapshotChange::Kind::kAdd, chapter->id, static_cast<std::uint16_t>(latest + 1),
                                     latest, static_cast<std::uint16_t>(latest + 1)};
    ChangeDurably(session, settings, plan, [&](SnapshotChange& change) {
        _snap_data snapshot;
        snapshot.description = description;
        snapshot.creationDate = clock.Today();
        snapshot.lastModifiedDate = snapshot.creationDate;
        snapshot.SaveToFile(change.StagedDescription());
        latestText.CopyTo(change.StagedText());
        change.MoveFiles();
    });
    return true;
}

bool CloneSnapshot(WorkSession& session, const _qnSettings& settings)
{
    const _engine& work = session.work();
    const ChapterRecord* chapter = ActualChapterRecord(work);
    if (!HasValidActualSnapshot(work, chapter)) return false;
    RefuseUnnamedWork(work);
    CheckRoomForOneMore(*chapter);

    const std::uint16_t latest = chapter->snapshotCount;
    const SnapshotFiles source = ChapterFolder(work, settings, chapter->id).Snapshot(work.actualSnapshot);
    const CopySource text(source.text);
    const CopySource description(source.description);
    const SnapshotChange::Plan plan {SnapshotChange::Kind::kAdd, chapter->id, static_cast<std::uint16_t>(latest + 1),
                                     latest, static_cast<std::uint16_t>(latest + 1)};
    ChangeDurably(session, settings, plan, [&](SnapshotChange& change) {
        text.CopyTo(change.StagedText());
        description.CopyTo(change.StagedDescription());
        change.MoveFiles();
    });
    return true;
}

std::optional<std::string> SnapshotDeletionRefusal(const _engine& work)
{
    const ChapterRecord* chapter = ActualChapterRecord(work);
    if (chapter == nullptr || chapter->snapshotCount != 1) return std::nullopt;
    return FillText(CoreText("qn::Snapshots", "Snapshot 1 is the only snapshot of the chapter \"%1\": a chapter "
                                              "keeps at least one, so it cannot be deleted."),
                    {chapter->name.str()});
}

bool DeleteSnapshot(WorkSession& session, const _qnSettings& settings, UserDialogs& dialogs)
{
    RefuseUnnamedWork(session.work());
    // Nothing is asked that cannot be done.
    if (const auto refusal = SnapshotDeletionRefusal(session.work())) throw FileError(*refusal);
    const _engine& work = session.work();
    const ChapterRecord* chapter = ActualChapterRecord(work);
    if (!HasValidActualSnapshot(work, chapter) || chapter->snapshotCount <= 1) return false;
    if (!dialogs.AskYesNo(CoreText("qn::Snapshots", "Really remove snapshot?"))) return false;

    const std::uint16_t latest = chapter->snapshotCount;
    const SnapshotChange::Plan plan {SnapshotChange::Kind::kRemove, chapter->id,
                                     static_cast<std::uint16_t>(work.actualSnapshot), latest,
                                     static_cast<std::uint16_t>(latest - 1)};
    ChangeDurably(session, settings, plan, [](SnapshotChange& change) { change.MoveFiles(); });
    return true;
}

}  // namespace qn
