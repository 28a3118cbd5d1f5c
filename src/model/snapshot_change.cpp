#include "model/snapshot_change.h"

#include "model/chapter_append.h"
#include "model/chapter_changes.h"
#include "model/work_folder.h"
#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/atomic_file.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/temporary_file.h"
#include "platform/temporary_file_area.h"
#include "platform/unique_fd.h"
#include "platform/whole_work_lock.h"
#include "model/settings.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace qn {

namespace {

namespace fs = std::filesystem;
using Kind = SnapshotChange::Kind;
using Plan = SnapshotChange::Plan;

constexpr std::string_view kTitle = "Quillnest snapshot change";
constexpr std::string_view kRecordName = WorkFolder::kSnapshotChangeRecordName;
constexpr std::string_view kStageName = WorkFolder::kSnapshotChangeStageName;
// In the stage of a removal once every file from the removed number on is in it.
constexpr std::string_view kGatheredMark = "gathered";

std::string_view KindWord(Kind kind)
{
    switch (kind) {
    case Kind::kAdd: return "add";
    case Kind::kRemove: return "remove";
    case Kind::kReplace: return "replace";
    }
    return "";
}

// Four lines: the title, "chapter ID", "count BEFORE AFTER" and "add N", "remove N" or "replace 0".
std::string RecordText(const Plan& plan)
{
    return std::string(kTitle) + "\nchapter " + std::to_string(plan.chapterId) + "\ncount " +
           std::to_string(plan.before) + " " + std::to_string(plan.after) + "\n" + std::string(KindWord(plan.kind)) +
           " " + std::to_string(plan.number) + "\n";
}

class RecordReader {
public:
    explicit RecordReader(std::string_view text) : text_(text) {}

    bool Line(std::string_view expected)
    {
        const std::size_t end = text_.find('\n');
        if (end == std::string_view::npos || text_.substr(0, end) != expected) return false;
        text_.remove_prefix(end + 1);
        return true;
    }
    // A word, one space, then a number ending the line or followed by one more space.
    std::optional<std::uint16_t> Number()
    {
        std::uint16_t value = 0;
        const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
        if (error != std::errc() || end == text_.data() || end == text_.data() + text_.size()) return std::nullopt;
        if (*end != ' ' && *end != '\n') return std::nullopt;
        text_.remove_prefix(static_cast<std::size_t>(end - text_.data()) + 1);
        return value;
    }
    std::optional<std::string_view> Word()
    {
        const std::size_t end = text_.find(' ');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view word = text_.substr(0, end);
        text_.remove_prefix(end + 1);
        return word;
    }
    bool AtEnd() const { return text_.empty(); }

private:
    std::string_view text_;
};

std::optional<Plan> ParseRecord(std::string_view text)
{
    RecordReader reader(text);
    if (!reader.Line(kTitle) || reader.Word() != "chapter") return std::nullopt;
    Plan plan;
    const auto id = reader.Number();
    if (!id || reader.Word() != "count") return std::nullopt;
    const auto before = reader.Number();
    const auto after = reader.Number();
    const auto kind = reader.Word();
    const auto number = reader.Number();
    if (!before || !after || !kind || !number || !reader.AtEnd()) return std::nullopt;
    plan.chapterId = *id;
    plan.before = *before;
    plan.after = *after;
    plan.number = *number;
    if (*kind == "add" && *after == *before + 1 && *number == *after) plan.kind = Kind::kAdd;
    else if (*kind == "remove" && *after + 1 == *before && *number >= 1 && *number <= *before)
        plan.kind = Kind::kRemove;
    else if (*kind == "replace" && *number == 0) plan.kind = Kind::kReplace;
    else return std::nullopt;
    return plan;
}

// Where one change's files are.
struct Places {
    std::string dataFolder;
    std::string chapterFolder;
    std::string extension;

    std::string stage() const { return dataFolder + "/" + std::string(kStageName); }
    std::string record() const { return dataFolder + "/" + std::string(kRecordName); }
    // The two file names of snapshot n.
    std::array<std::string, 2> Names(int n) const
    {
        return {WorkFolder::SnapshotDocumentName(n, extension), WorkFolder::SnapshotDescriptionName(n)};
    }
};

Places PlacesOf(const _engine& work, const _qnSettings& settings, std::uint16_t chapterId)
{
    const WorkFolder folder(work, settings);
    return {folder.Path(), folder.ChapterFolder(chapterId), DocumentExtension(work)};
}

void Move(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0) throw FileError::FromErrno("Cannot move", from, errno);
}

// A move into or out of the chapter folder: the stage is the program's own and made just
// now, so what fails is the writer's folder, which is what the error names, not the stage.
void MoveInChapterFolder(const std::string& from, const std::string& to, const std::string& chapterFolder)
{
    if (::rename(from.c_str(), to.c_str()) == 0) return;
    const std::string reason = std::strerror(errno);
    throw FileError(FillText(CoreText("qn::Snapshots", "Cannot write in the chapter folder \"%1\": %2"),
                             {chapterFolder, reason}),
                    reason);
}

// Undoing puts a file back only where nothing stands, so it never replaces anything, and
// only a file that is there: what was never moved is passed over.
void MoveBack(const std::string& from, const std::string& to)
{
    if (EntryExists(from) && !EntryExists(to)) Move(from, to);
}

void RemoveFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FileError::FromErrno("Cannot delete", path, errno);
}

void Undo(const Places& at, const Plan& plan)
{
    switch (plan.kind) {
    case Kind::kAdd:
        for (const std::string& name : at.Names(plan.number)) RemoveFile(at.chapterFolder + "/" + name);
        SyncFolder(at.chapterFolder);
        break;
    case Kind::kRemove:
        // After the mark every file from the removed number on was in the stage, so a file
        // that is in the chapter folder again came back one number down.
        if (EntryExists(at.stage() + "/" + std::string(kGatheredMark))) {
            for (int n = plan.number; n < plan.before; ++n) {
                const auto placed = at.Names(n);
                const auto origin = at.Names(n + 1);
                for (std::size_t i = 0; i < placed.size(); ++i)
                    MoveBack(at.chapterFolder + "/" + placed[i], at.stage() + "/" + origin[i]);
            }
        }
        for (int n = plan.number; n <= plan.before; ++n)
            for (const std::string& name : at.Names(n))
                MoveBack(at.stage() + "/" + name, at.chapterFolder + "/" + name);
        SyncFolder(at.chapterFolder);
        SyncFolder(at.stage());
        break;
    case Kind::kReplace:
        if (EntryExists(at.stage() + "/old")) {
            if (EntryExists(at.chapterFolder)) RenameDurably(at.chapterFolder, at.stage() + "/new");
            RenameDurably(at.stage() + "/old", at.chapterFolder);
        }
        break;
    }
}

// The stage first: a record without its stage is still understood, a stage without its
// record is never touched.
void Discard(const Places& at)
{
    std::error_code error;
    fs::remove_all(at.stage(), error);
    if (error) throw FileError::FromErrno("Cannot delete", at.stage(), error.value());
    RemoveFile(at.record());
    SyncFolder(at.dataFolder);
}


}  // namespace

SnapshotChange::SnapshotChange(const _engine& work, const _qnSettings& settings, const Plan& plan) : plan_(plan)
{
    RecoverSnapshotChange(work, settings);
    const Places at = PlacesOf(work, settings, plan.chapterId);
    if (EntryExists(at.stage()))
        throw FileError(FillText(CoreText("qn::Snapshots", "Cannot change the snapshots: \"%1\" is in the way, and this "
                                                           "program did not leave it there. Move it elsewhere first."),
                                 {at.stage()}));
    WriteFileAtomically(at.record(), RecordText(plan));
    try {
        CreateFolder(at.stage());
        SyncFolder(at.dataFolder);
    } catch (const FileError&) {
        RemoveFile(at.record());
        throw;
    }
    dataFolder_ = at.dataFolder;
    chapterFolder_ = at.chapterFolder;
    extension_ = at.extension;
    stage_ = at.stage();
}

SnapshotChange::~SnapshotChange()
{
    if (finished_) return;
    const Places at {dataFolder_, chapterFolder_, extension_};
    try {
        Undo(at, plan_);
        Discard(at);
    } catch (const FileError&) {
        // The record stays, and the next run that opens the work undoes the change.
    }
}

void SnapshotChange::MoveFiles()
{
    const Places at {dataFolder_, chapterFolder_, extension_};
    if (plan_.kind == Kind::kAdd) {
        const auto names = at.Names(plan_.number);
        const std::string staged[] = {StagedText(), StagedDescription()};
        for (std::size_t i = 0; i < names.size(); ++i)
            if (EntryExists(staged[i])) MoveInChapterFolder(staged[i], chapterFolder_ + "/" + names[i], chapterFolder_);
        SyncFolder(chapterFolder_);
        return;
    }
    // Every file from the removed number on into the stage, under its own name.
    for (int n = plan_.number; n <= plan_.before; ++n)
        for (const std::string& name : at.Names(n))
            if (EntryExists(chapterFolder_ + "/" + name))
                MoveInChapterFolder(chapterFolder_ + "/" + name, stage_ + "/" + name, chapterFolder_);
    SyncFolder(chapterFolder_);
    SyncFolder(stage_);
    WriteFileAtomically(stage_ + "/" + std::string(kGatheredMark), "");
    // Then each later one back, a number down; the removed one stays in the stage.
    for (int n = plan_.number + 1; n <= plan_.before; ++n) {
        const auto from = at.Names(n);
        const auto to = at.Names(n - 1);
        for (std::size_t i = 0; i < from.size(); ++i)
            if (EntryExists(stage_ + "/" + from[i]))
                MoveInChapterFolder(stage_ + "/" + from[i], chapterFolder_ + "/" + to[i], chapterFolder_);
    }
    SyncFolder(chapterFolder_);
    SyncFolder(stage_);
}

void SnapshotChange::Replace(const std::string& newFolder)
{
    RenameDurably(chapterFolder_, stage_ + "/old");
    RenameDurably(newFolder, chapterFolder_);
}

void SnapshotChange::Finish()
{
    finished_ = true;
    try {
        Discard({dataFolder_, chapterFolder_, extension_});
    } catch (const FileError&) {
        // The change is made; the next run that opens the work removes what is left.
    }
}

void SaveSnapshotCount(WorkSession& session, const Plan& plan)
{
    const int position = session.work().chapters.PositionOfId(plan.chapterId);
    const int actualBefore = session.work().actualSnapshot;
    const auto setCount = [&](std::uint16_t count, int actual) {
        session.Edit([&](_engine& work) {
            work.chapters.Item(position)->snapshotCount = count;
            SetActualSnapshot(work, actual);
        });
    };
    setCount(plan.after, plan.after);
    try {
        SaveChange(session);
    } catch (const FileError&) {
        setCount(plan.before, actualBefore);
        throw;
    }
}

bool SnapshotChangePending(const _engine& work, const _qnSettings& settings)
{
    return EntryExists(WorkFolder(work, settings).SnapshotChangeRecord()) || ChapterAppendPending(work, settings);
}

void RemoveLeftoverTemporaryFiles(const _engine& work, const _qnSettings& settings)
{
    const auto sweep = [](const std::string& folder) {
        // Most folders hold none: a plain listing tells, without the lock a sweep takes,
        // so that opening a work of many chapters costs a few system calls for each.
        DIR* const listing = ::opendir(folder.c_str());
        if (listing == nullptr) return;
        bool leftover = false;
        while (const dirent* entry = ::readdir(listing))
            if (IsTemporaryFileName(entry->d_name)) leftover = true;
        ::closedir(listing);
        if (!leftover) return;
        const UniqueFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folderFd.valid()) TemporaryFileArea(folderFd.get(), IsTemporaryFileName);
    };
    const WorkFolder folder(work, settings);
    sweep(folder.Path());
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get())
        sweep(folder.ChapterFolder(chapter->id));
}

void RecoverSnapshotChange(const _engine& work, const _qnSettings& settings)
{
    RemoveLeftoverTemporaryFiles(work, settings);
    RecoverChapterAppend(work, settings);
    const std::string record = WorkFolder(work, settings).SnapshotChangeRecord();
    if (!EntryExists(record)) return;
    std::optional<Plan> plan;
    try {
        plan = ParseRecord(ReadWholeFile(record, read_limits::kSmallFile));
    } catch (const FileError&) {
    }
    if (!plan)
        throw FileError(FillText(CoreText("qn::Snapshots", "An interrupted snapshot change left \"%1\", which cannot be "
                                                           "read: look at it and at \"%2\" beside it, then remove them."),
                                 {record, kStageName}));
    const ChapterRecord* chapter = work.chapters.Item(work.chapters.PositionOfId(plan->chapterId));
    const int count = chapter == nullptr ? -1 : chapter->snapshotCount;
    const Places at = PlacesOf(work, settings, plan->chapterId);
    // A restore that keeps the count is made once the new folder is in place.
    const bool countStays = plan->before == plan->after;
    const bool made = count == plan->after && (!countStays || EntryExists(at.chapterFolder));
    if (!made && count == plan->before) Undo(at, *plan);
    else if (!made)
        throw FileError(FillText(
            count < 0 ? CoreText("qn::Snapshots", "An interrupted snapshot change of the chapter with the ID %1 (from %2 to "
                                                  "%3 snapshots) cannot be finished or undone: the work counts no such "
                                                  "chapter. Its files are in \"%5\".")
                      : CoreText("qn::Snapshots", "An interrupted snapshot change of the chapter with the ID %1 (from %2 to "
                                                  "%3 snapshots) cannot be finished or undone: the work counts %4 "
                                                  "snapshots. Its files are in \"%5\"."),
            {std::to_string(plan->chapterId), std::to_string(plan->before), std::to_string(plan->after),
             std::to_string(count), at.stage()}));
    Discard(at);
}

std::optional<std::string> RecoverSnapshotChangeOnOpening(const _engine& work, const _qnSettings& settings)
{
    try {
        if (!SnapshotChangePending(work, settings)) {
            RemoveLeftoverTemporaryFiles(work, settings);
            return std::nullopt;
        }
        std::optional<WholeWorkLock> userFolder;
        if (FolderExists(settings.userPath)) userFolder.emplace(settings.userPath, LockWaiting {false, {}, {}});
        RecoverSnapshotChange(work, settings);
    } catch (const WholeWorkBusy&) {
        // The run that holds the user's folder, or the next one, recovers it.
    } catch (const FileError& error) {
        return error.what();
    }
    return std::nullopt;
}

}  // namespace qn
