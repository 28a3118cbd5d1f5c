#include "model/work_session.h"

#include "model/alias_file.h"
#include "model/snapshot_change.h"
#include "model/story_time_file.h"
#include "model/work_file.h"
#include "model/work_folder.h"
#include "model/work_operations.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <optional>
#include <variant>

namespace qn {

WorkSession::WorkSession() : work_(std::make_unique<_engine>())
{
    work_->NewWork();
}

WorkSession::WorkSession(const _qnSettings& settings) : WorkSession()
{
    settings_ = &settings;
}

void WorkSession::AddListener(WorkSessionListener& listener)
{
    listeners_.push_back(&listener);
}

void WorkSession::RemoveListener(WorkSessionListener& listener)
{
    std::erase(listeners_, &listener);
}

WorkSession::Notify::~Notify()
{
    if (!done_) session_.Changed(modifies_, true);
}

void WorkSession::Notify::Done()
{
    done_ = true;
    session_.Changed(modifies_, false);
}

void WorkSession::Changed(bool modifies, bool quietly)
{
    if (modifies) {
        ++revision_;
        ++changeCount_;
    }
    Tell(&WorkSessionListener::WorkChanged, quietly);
}

void WorkSession::TellChanged()
{
    Tell(&WorkSessionListener::WorkChanged);
}

void WorkSession::Tell(void (WorkSessionListener::*call)(), bool quietly)
{
    // A listener may add or remove listeners while it is told. One added is told from the
    // next change on; one removed is not told any more, even in this round: it may have
    // been removed because it is going away. Every listener is told even when one throws;
    // the first error is passed on afterwards, unless told `quietly`.
    std::exception_ptr failure;
    for (WorkSessionListener* listener : std::vector(listeners_)) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
        try {
            (listener->*call)();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure && !quietly) std::rethrow_exception(failure);
}

void WorkSession::Replace(std::unique_ptr<_engine> work, bool onDisk)
{
    WorkLock lock = LockFor(*work);
    Install(std::move(work), onDisk, true, std::move(lock));
}

WorkLock WorkSession::LockFor(const _engine& work)
{
    // Only a file on disk is worth a lock.
    if (!work.hasFileName || !FileExists(work.workFilePath)) return {};
    if (lock_.IsLockOf(work.workFilePath)) return std::move(lock_);
    // The work is already written (the wizard, a restore): another program that has the
    // file open keeps its lock, and this one holds none.
    auto taken = WorkLock::Take(work.workFilePath);
    if (auto* lock = std::get_if<WorkLock>(&taken)) return std::move(*lock);
    return {};
}

void WorkSession::Install(std::unique_ptr<_engine> work, bool onDisk, bool hasWork, WorkLock lock)
{
    // The old work's lock goes with it.
    lock_ = std::move(lock);
    work_ = std::move(work);
    hasWork_ = hasWork;
    storyTimesOnDisk_ = {};
    aliasesOnDisk_ = {};
    if (hasWork && onDisk) {
        ReadStoryTimesOfWork();
        ReadAliasesOfWork();
    }
    ++generation_;
    ++revision_;
    ++changeCount_;
    savedRevision_ = onDisk ? revision_ : revision_ - 1;
    Tell(&WorkSessionListener::WorkReplaced);
}

void WorkSession::ReadStoryTimesOfWork()
{
    if (settings_ == nullptr) return;
    try {
        storyTimesOnDisk_.path = StoryTimeFilePath(*work_, *settings_);
        storyTimesOnDisk_.times = ReadStoryTimes(storyTimesOnDisk_.path);
        work_->storyTimes = storyTimesOnDisk_.times;
    } catch (const FileError& error) {
        // Kept as it is, to be mended or restored; the work itself opens as it is.
        storyTimesOnDisk_.times = {};
        std::string why = error.what();
        if (!why.empty() && why.back() != '.' && why.back() != '!' && why.back() != '?') why += '.';
        storyTimesOnDisk_.problem =
            FillText(CoreText("qn::WorkSession", "%1 The story times cannot be changed until it is mended."), {why});
        work_->storyTimes = {};
    }
}

void WorkSession::WriteChangedStoryTimes()
{
    if (settings_ == nullptr) return;
    const StoryTimes& times = work_->storyTimes;
    // A work that has had no story times leaves its data folder as it is.
    if (times == StoryTimes() && storyTimesOnDisk_.times == StoryTimes()) return;
    const std::string path = StoryTimeFilePath(*work_, *settings_);
    if (path == storyTimesOnDisk_.path && (!storyTimesOnDisk_.problem.empty() || times == storyTimesOnDisk_.times))
        return;
    WriteStoryTimesOfWork(*work_, *settings_, times);
    storyTimesOnDisk_ = {path, times, {}};
}

namespace {

// "<why> <then>", with a full stop after `why` when it has none.
std::string ProblemText(const FileError& error, const std::string& then)
{
    std::string why = error.what();
    if (!why.empty() && why.back() != '.' && why.back() != '!' && why.back() != '?') why += '.';
    return FillText(then, {why});
}

}  // namespace

void WorkSession::ReadAliasesOfWork()
{
    if (settings_ == nullptr) return;
    try {
        aliasesOnDisk_.path = WorkFolder(*work_, *settings_).SideFile(kAliasesFileName);
        aliasesOnDisk_.aliases = ReadAliases(aliasesOnDisk_.path);
        work_->aliases = aliasesOnDisk_.aliases;
    } catch (const FileError& error) {
        // Kept as it is, to be mended or restored; the work itself opens as it is.
        aliasesOnDisk_.aliases = {};
        aliasesOnDisk_.problem =
            ProblemText(error, CoreText("qn::WorkSession", "%1 The aliases cannot be changed until it is mended."));
        work_->aliases = {};
    }
}

void WorkSession::WriteChangedAliases()
{
    if (settings_ == nullptr) return;
    const WorkAliases& aliases = work_->aliases;
    // A work that has had no aliases leaves its data folder as it is.
    if (aliases.empty() && aliasesOnDisk_.aliases.empty()) return;
    const std::string path = WorkFolder(*work_, *settings_).SideFile(kAliasesFileName);
    if (path == aliasesOnDisk_.path && (!aliasesOnDisk_.problem.empty() || aliases == aliasesOnDisk_.aliases)) return;
    WriteAliasesOfWork(*work_, *settings_, aliases);
    aliasesOnDisk_ = {path, aliases, {}};
}

bool WorkSession::ChangeAliases(const WorkAliases& aliases)
{
    if (settings_ == nullptr) throw std::logic_error("ChangeAliases on a session without the data folder");
    if (!aliasesOnDisk_.problem.empty()) throw FileError(aliasesOnDisk_.problem);
    if (aliases == work_->aliases) return false;
    ChangeFolder([&](_engine& work) {
        const std::string path = WriteAliasesOfWork(work, *settings_, aliases);
        work.aliases = aliases;
        aliasesOnDisk_ = {path, aliases, {}};
    });
    return true;
}

bool WorkSession::ChangeStoryTimes(const StoryTimes& times)
{
    if (settings_ == nullptr) throw std::logic_error("ChangeStoryTimes on a session without the data folder");
    if (!storyTimesOnDisk_.problem.empty()) throw FileError(storyTimesOnDisk_.problem);
    if (times == work_->storyTimes) return false;
    ChangeFolder([&](_engine& work) {
        const std::string path = WriteStoryTimesOfWork(work, *settings_, times);
        work.storyTimes = times;
        storyTimesOnDisk_ = {path, times, {}};
    });
    return true;
}

void WorkSession::OpenRead(std::unique_ptr<_engine> work, WorkLock lock)
{
    Install(std::move(work), true, true, std::move(lock));
}

void WorkSession::NewWork()
{
    auto work = std::make_unique<_engine>();
    work->NewWork();
    Replace(std::move(work), false);
}

void WorkSession::CloseWork()
{
    auto empty = std::make_unique<_engine>();
    empty->NewWork();
    Install(std::move(empty), true, false, {});
}

WorkSession::OpenResult WorkSession::OpenWork(const std::string& fileName, const _qnSettings& settings,
                                              UserDialogs& dialogs, const OpenAnyway& openAnyway)
{
    // Locked before it is read, so that what is read is not saved over by a program
    // that still had it open a moment ago.
    WorkLock lock;
    bool tookOver = false;
    if (!lock_.IsLockOf(fileName)) {
        auto taken = WorkLock::Take(fileName);
        if (auto* holder = std::get_if<WorkLockHolder>(&taken)) {
            if (!openAnyway || !openAnyway(*holder)) return OpenResult::kDeclined;
            lock = WorkLock::TakeOver(fileName);
            tookOver = true;
        } else {
            lock = std::move(std::get<WorkLock>(taken));
        }
    }
    // Read apart from the open work: a file that is refused leaves it as it was, and the
    // lock just taken goes again.
    auto loaded = std::make_unique<_engine>();
    loaded->NewWork();
    if (LoadWork(*loaded, fileName, settings) == 0) return OpenResult::kNotAWorkFile;
    loaded->workFilePath = fileName;
    loaded->workFileName = LastPathComponent(fileName);
    loaded->hasFileName = true;
    LoadPictures(*loaded, settings, dialogs);
    // Held alone, the work can be set right where a killed run left a snapshot change.
    const bool heldAlone = lock.held() ? !tookOver : lock_.IsLockOf(fileName);
    if (heldAlone) {
        if (const auto trouble = RecoverSnapshotChangeOnOpening(*loaded, settings)) dialogs.ShowMessage(*trouble);
    }
    SetActualChapter(*loaded, loaded->chapters.count());
    if (!lock.held() && lock_.IsLockOf(fileName)) lock = std::move(lock_);
    Install(std::move(loaded), true, true, std::move(lock));
    return OpenResult::kOpened;
}

void WorkSession::Save()
{
    // A never-named work's default name is relative: it would land wherever the program
    // runs.
    if (!work_->hasFileName)
        throw FileError(CoreText("qn::WorkSession", "The work has no file name yet: save it with Save as."));
    SaveAs(work_->workFilePath);
}

void WorkSession::SaveAs(const std::string& fileName)
{
    const bool ownFile = work_->hasFileName && fileName == work_->workFilePath;
    std::optional<WorkLock> newLock;
    if (!lock_.IsLockOf(fileName)) {
        auto taken = WorkLock::Take(fileName);
        if (auto* holder = std::get_if<WorkLockHolder>(&taken)) {
            // Its own file is written whoever holds its lock now: the person opened it
            // anyway, or another program did so after it was opened here.
            if (!ownFile)
                throw FileError(FillText(CoreText("qn::WorkSession", "Cannot save to \"%1\": that work is open %2."),
                                         {fileName, DescribeLockHolder(*holder)}));
        } else {
            newLock = std::move(std::get<WorkLock>(taken));
        }
    }
    // Counted before writing: a change made while the file is written is not in it.
    const std::uint64_t writing = revision_;
    qn::SaveWork(*work_, fileName);
    if (newLock) lock_ = std::move(*newLock);
    // The save wrote a new file in the old one's place.
    lock_.FollowSavedFile();
    work_->workFilePath = fileName;
    work_->workFileName = LastPathComponent(fileName);
    work_->hasFileName = true;
    // Each side file is tried even when the other fails; the work then stays modified, so
    // that saving again writes what is missing.
    std::string trouble;
    try {
        WriteChangedStoryTimes();
    } catch (const FileError& error) {
        trouble = FillText(CoreText("qn::WorkSession", "The work was saved, but not its story times. %1"), {error.what()});
    }
    try {
        WriteChangedAliases();
    } catch (const FileError& error) {
        if (!trouble.empty()) trouble += ' ';
        trouble += FillText(CoreText("qn::WorkSession", "The work was saved, but not its aliases. %1"), {error.what()});
    }
    if (!trouble.empty()) {
        TellChanged();
        throw FileError(trouble);
    }
    savedRevision_ = writing;
    TellChanged();
}

bool WorkSession::SaveIfNamed()
{
    if (!work_->hasFileName) return false;
    Save();
    return true;
}

}  // namespace qn
