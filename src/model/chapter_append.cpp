/*
 * Makes an addition of chapters all-or-nothing across the work file and the data folder, using a
 * record of the new IDs and a stage folder. The constructor settles any record an earlier run
 * left, moves leftovers aside, writes the record and makes the stage. The caller then builds each
 * folder at StagedFolder, calls MoveFolders, saves the work file naming the chapters, and calls
 * Finish. An object dropped before Finish undoes the change. RecoverChapterAppend settles a record
 * left by a run that ended, by how many of its IDs the work names.
 */
#include "model/chapter_append.h"

#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_folder.h"
#include "platform/atomic_file.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace qn {

namespace {

namespace fs = std::filesystem;

// The record's first line; ParseRecord refuses any record that does not begin with it.
constexpr std::string_view kTitle = "Quillnest chapter append";

// Two lines: the title, then "chapters" and the IDs, each after a space.
std::string RecordText(const std::vector<std::uint16_t>& ids)
{
    std::string text = std::string(kTitle) + "\nchapters";
    for (const std::uint16_t id : ids) text += " " + std::to_string(id);
    return text + "\n";
}

// Reads RecordText's form back strictly, with each ID after exactly one space and then the final
// line break. A double space, a trailing character as in "12x", an ID of 0, one over 65535
// (from_chars reports it out of range) or a record with no IDs gives nullopt.
std::optional<std::vector<std::uint16_t>> ParseRecord(std::string_view text)
{
    const std::string head = std::string(kTitle) + "\nchapters";
    if (!text.starts_with(head) || !text.ends_with('\n')) return std::nullopt;
    text.remove_prefix(head.size());
    text.remove_suffix(1);
    std::vector<std::uint16_t> ids;
    while (!text.empty()) {
        if (text.front() != ' ') return std::nullopt;
        text.remove_prefix(1);
        std::uint16_t id = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (error != std::errc() || end == text.data() || id == 0) return std::nullopt;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        ids.push_back(id);
    }
    if (ids.empty()) return std::nullopt;
    return ids;
}

std::string RecordOf(const std::string& dataFolder)
{
    return dataFolder + "/" + std::string(WorkFolder::kChapterAppendRecordName);
}

std::string StageOf(const std::string& dataFolder)
{
    return dataFolder + "/" + std::string(WorkFolder::kChapterAppendStageName);
}

// remove_all on a path that is not there removes nothing and reports no error, so a folder never
// made, or removed already, counts as removed.
void RemoveAll(const std::string& path)
{
    std::error_code error;
    fs::remove_all(path, error);
    if (error) throw FileError::FromErrno("Cannot delete", path, error.value());
}

// The listed folders in their places go first, then the stage, then the record: a record
// without its stage is still understood, a stage without its record is never touched.
void Undo(const std::string& dataFolder, const std::vector<std::uint16_t>& ids)
{
    for (const std::uint16_t id : ids) RemoveAll(dataFolder + "/" + WorkFolder::ChapterFolderName(id));
    // Synced after the removals and before Discard removes the record, keeping the order described
    // above.
    SyncFolder(dataFolder);
}

void Discard(const std::string& dataFolder)
{
    RemoveAll(StageOf(dataFolder));
    const std::string record = RecordOf(dataFolder);
    // A record already gone (ENOENT) is not a failure, so Discard can run again after a partial
    // earlier one.
    if (::unlink(record.c_str()) != 0 && errno != ENOENT) throw FileError::FromErrno("Cannot delete", record, errno);
    SyncFolder(dataFolder);
}

}  // namespace

ChapterAppend::ChapterAppend(const _engine& work, const _qnSettings& settings, const Clock& clock,
                             std::vector<std::uint16_t> chapterIds)
    : ids_(std::move(chapterIds))
{
    RecoverChapterAppend(work, settings);
    const WorkFolder folder(work, settings);
    dataFolder_ = folder.Path();
    const std::string stage = StageOf(dataFolder_);
    // Recovery removes a stage together with its record, so a stage still here has no record and
    // is refused untouched.
    if (EntryExists(stage))
        throw FileError(FillText(CoreText("qn::Import", "Cannot add chapters: \"%1\" is in the way, and this program "
                                                        "did not leave it there. Move it elsewhere first."),
                                 {stage}));
    // Whatever holds a new chapter's folder name is moved aside before the record exists, so Undo,
    // which removes the listed folders, takes only copies made for this change.
    for (const std::uint16_t id : ids_)
        if (std::string moved = folder.MoveLeftoverChapterFolderAside(clock, id); !moved.empty())
            movedAside_.push_back(std::move(moved));
    SyncFolder(dataFolder_);
    // Record before stage: a stage without its record is never touched.
    WriteFileAtomically(RecordOf(dataFolder_), RecordText(ids_));
    try {
        CreateFolder(stage);
        SyncFolder(dataFolder_);
    } catch (const FileError&) {
        ::unlink(RecordOf(dataFolder_).c_str());
        finished_ = true;
        throw;
    }
}

ChapterAppend::~ChapterAppend()
{
    if (finished_) return;
    try {
        // Folders before record: had the record gone first, a kill in between would leave folders
        // nothing lists.
        Undo(dataFolder_, ids_);
        Discard(dataFolder_);
    } catch (const FileError&) {
        // The record stays, and the next run that opens the work undoes the change.
    }
}

std::string ChapterAppend::StagedFolder(std::uint16_t chapterId) const
{
    return StageOf(dataFolder_) + "/" + WorkFolder::ChapterFolderName(chapterId);
}

void ChapterAppend::MoveFolders()
{
    // If a rename fails partway, some chapters are moved and some still staged; the destructor's
    // Undo removes every listed name and Discard removes the stage, so both kinds go.
    SyncFolder(StageOf(dataFolder_));
    for (const std::uint16_t id : ids_) {
        const std::string from = StagedFolder(id);
        const std::string to = dataFolder_ + "/" + WorkFolder::ChapterFolderName(id);
        if (::rename(from.c_str(), to.c_str()) != 0) throw FileError::FromErrno("Cannot move", from, errno);
    }
    SyncFolder(dataFolder_);
}

void ChapterAppend::Finish()
{
    // Set before Discard, so even when Discard fails the destructor does not remove folders the
    // saved work file names.
    finished_ = true;
    try {
        Discard(dataFolder_);
    } catch (const FileError&) {
        // The chapters are added; the next run that opens the work removes what is left.
    }
}

bool ChapterAppendPending(const _engine& work, const _qnSettings& settings)
{
    return EntryExists(RecordOf(WorkFolder(work, settings).Path()));
}

void RecoverChapterAppend(const _engine& work, const _qnSettings& settings)
{
    const std::string dataFolder = WorkFolder(work, settings).Path();
    const std::string record = RecordOf(dataFolder);
    if (!EntryExists(record)) return;
    std::optional<std::vector<std::uint16_t>> ids;
    try {
        ids = ParseRecord(ReadWholeFile(record, read_limits::kSmallFile));
    } catch (const FileError&) {
    }
    if (!ids)
        throw FileError(FillText(CoreText("qn::Import", "An interrupted addition of chapters left \"%1\", which cannot "
                                                        "be read: look at it and at \"%2\" beside it, then remove them."),
                                 {record, std::string(WorkFolder::kChapterAppendStageName)}));
    // For a record of 12 and 13: with neither named, both folders, the stage and the record go;
    // with both named, only the stage and record; with one named, the error below leaves
    // everything in place.
    std::size_t named = 0;
    for (const std::uint16_t id : *ids)
        if (work.chapters.PositionOfId(id) != 0) ++named;
    if (named == 0) Undo(dataFolder, *ids);
    else if (named != ids->size())
        throw FileError(FillText(CoreText("qn::Import", "An interrupted addition of chapters cannot be finished or "
                                                        "undone: the work has %1 of its %2 chapters. Look at \"%3\"."),
                                 {std::to_string(named), std::to_string(ids->size()), record}));
    Discard(dataFolder);
}

}  // namespace qn
