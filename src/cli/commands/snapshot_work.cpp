/*
 * Opens a work for commands that handle a chapter's snapshots or read the work, taking the user's
 * folder hold before any work lock and before reading the work file. Readers hold the folder
 * shared. When a snapshot change that a killed run left half-made is pending, readers let
 * everything go and open again the way a changing command does, so the recovery runs with the
 * folder held alone and the work locked. OpenSnapshotWork turns CHAPTER-ID into the session's
 * actual chapter, and ChooseSnapshot then takes N from the third operand.
 */
#include "cli/commands/snapshot_work.h"

#include "cli/support/command_support.h"
#include "model/chapter_changes.h"
#include "model/work_folder.h"
#include "model/snapshot_change.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "words/chapter_documents.h"

#include <charconv>
#include <memory>
#include <variant>

namespace qn {

std::uint16_t NumberOperand(const std::string& text, std::string_view what)
{
    unsigned value = 0;
    // from_chars into an unsigned type takes no leading sign or space, and if it stops early, end
    // falls short of the text, so "12x" fails as a whole; of the rest, only 1 to 65535 fits a
    // uint16_t, so "0" and "70000" are usage errors.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535)
        throw UsageError(std::string(what) + " must be a whole number from 1 to 65535, not \"" + text + "\"");
    return static_cast<std::uint16_t>(value);
}

std::string SnapshotWork::Document(int number) const
{
    return WorkFolder::SnapshotDocumentName(number, DocumentExtension(work()));
}

void OpenSnapshotWork(const Run& run, SnapshotWork& opened, WorkLock lock)
{
    const std::string& workFile = run.arguments.operands[0];
    const std::uint16_t chapterId = NumberOperand(run.arguments.operands[1], "CHAPTER-ID");
    auto read = std::make_unique<_engine>();
    OpenWork(workFile, *read);
    // The session takes over the work and the lock; readers pass the default, empty lock.
    opened.session.OpenRead(std::move(read), std::move(lock));
    opened.settings.worksPath = WorksFolderOf(run.arguments, workFile);

    const _engine& work = opened.work();
    // A position of 0 is taken as no chapter with this ID.
    const int position = work.chapters.PositionOfId(chapterId);
    if (position == 0)
        throw FileError("The work \"" + workFile + "\" has no chapter with the ID " + std::to_string(chapterId) + ".");
    // The record lies inside the work the session owns, so the pointer is good only while the
    // session keeps that work.
    opened.chapter = work.chapters.Item(position);
    const std::string folder = opened.Folder();
    if (const std::string missing = MissingChapterFolderText(work, opened.settings, *opened.chapter); !missing.empty())
        throw FileError(missing);
    if (!FolderExists(folder))
        throw FileError("The chapter \"" + opened.chapter->name.str() + "\" has no folder \"" + folder +
                        "\": it was made while chapter management was off.");
    if (opened.chapter->snapshotCount == 0)
        throw FileError("The chapter \"" + opened.chapter->name.str() + "\" has no snapshots.");
    ChooseActualChapter(opened.session, position);
}

std::unique_ptr<SnapshotWork> OpenSnapshotWorkToRead(const Run& run)
{
    auto opened = std::make_unique<SnapshotWork>();
    HoldForReading(run, opened->reading);
    OpenSnapshotWork(run, *opened);
    // With no half-made change pending, the shared hold is enough: leftover temporary files are
    // removed and the work is returned as read.
    if (!SnapshotChangePending(opened->work(), opened->settings)) {
        RemoveLeftoverTemporaryFiles(opened->work(), opened->settings);
        return opened;
    }
    // The shared hold goes before the lock is taken alone.
    opened.reset();
    // A fresh SnapshotWork with no reading hold; BeginSnapshotChange fills wholeWorkRun and the
    // work lock, reads the work again and recovers the pending change, so the caller gets it under
    // those locks.
    opened = std::make_unique<SnapshotWork>();
    BeginSnapshotChange(run, *opened);
    return opened;
}

void HoldForReading(const Run& run, std::optional<WorkReading>& reading)
{
    const _qnSettings folders = WorkRunFolders(run.arguments, false);
    reading.emplace(folders, Waiting(run, folders));
}

void OpenWorkToRead(const Run& run, WorkToRead& opened)
{
    const std::string& workFile = run.arguments.operands[0];
    opened.settings.worksPath = WorksFolderOf(run.arguments, workFile);
    HoldForReading(run, opened.reading);
    opened.work = std::make_unique<_engine>();
    OpenWork(workFile, *opened.work);
    if (!SnapshotChangePending(*opened.work, opened.settings)) {
        RemoveLeftoverTemporaryFiles(*opened.work, opened.settings);
        return;
    }
    // Read files in the middle of a move otherwise. The shared hold goes before the lock
    // is taken alone.
    opened.reading.reset();
    const _qnSettings folders = WorkRunFolders(run.arguments, false);
    // This follows the same order as BeginSnapshotChange: the folder hold, then the work's lock,
    // then a fresh read, so the recovery works on the file as it is under both.
    HoldForSnapshotChange(opened.wholeWorkRun, folders, Waiting(run, folders));
    opened.lock = LockForChange(workFile);
    opened.work = std::make_unique<_engine>();
    OpenWork(workFile, *opened.work);
    RecoverSnapshotChange(*opened.work, opened.settings);
}

std::uint16_t ChooseSnapshot(const Run& run, SnapshotWork& opened)
{
    const std::uint16_t number = NumberOperand(run.arguments.operands[2], "N");
    // NumberOperand already refused 0, so only the upper end needs checking: with 3 snapshots, N =
    // 5 fails and the message names 1 to 3.
    const int count = opened.chapter->snapshotCount;
    if (number > count)
        throw FileError("The chapter \"" + opened.chapter->name.str() + "\" has the snapshots 1 to " +
                        std::to_string(count) + "; there is no snapshot " + std::to_string(number) + ".");
    ChooseActualSnapshot(opened.session, number);
    return number;
}

void BeginSnapshotChange(const Run& run, SnapshotWork& opened)
{
    // Changing a snapshot is no first run: a user's folder that is not there stays so.
    const _qnSettings folders = WorkRunFolders(run.arguments, false);
    HoldForSnapshotChange(opened.wholeWorkRun, folders, Waiting(run, folders));
    // LockForChange runs while the argument is built, so the work's lock comes after the folder
    // hold and before OpenSnapshotWork reads the file.
    OpenSnapshotWork(run, opened, LockForChange(run.arguments.operands[0]));
    RecoverSnapshotChange(opened.work(), opened.settings);
}

WorkLock LockForChange(const std::string& workFile)
{
    // Take gives either the lock or a description of the program holding it; the latter fails at
    // once instead of waiting.
    auto taken = WorkLock::Take(workFile);
    if (const auto* holder = std::get_if<WorkLockHolder>(&taken))
        throw FileError("Cannot change the snapshots of \"" + workFile + "\": the work is open " +
                        DescribeLockHolder(*holder) + ". Close it there first.");
    return std::move(std::get<WorkLock>(taken));
}

}  // namespace qn
