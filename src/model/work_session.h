#pragma once

#include "model/work_engine.h"
#include "model/work_lock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace qn {

class _qnSettings;

// Told by a WorkSession whenever what it holds changes. The windows' side turns these
// calls into Qt signals (ui/session_signals.h).
class WorkSessionListener {
public:
    virtual ~WorkSessionListener() = default;
    // Another work, or none, is open now: everything shown of the old one is stale.
    virtual void WorkReplaced() = 0;
    // The open work changed, or was saved, or its actual chapter moved.
    virtual void WorkChanged() = 0;
};

// The open work of the program: the `_engine`, whether one is open at all, its file name,
// the lock that tells other programs it is open here, and whether everything in it is on
// disk. It is the only place that replaces the work (New, Open, Close, the wizard,
// restoring the open work) and that knows whether it has unsaved changes, so nothing has
// to compare the work with its file to find out.
//
// Reading goes through work(). Every change goes through Edit (a change Save has to
// write, which marks the work modified) or EditWithoutMarkingModified (a change already
// on disk, or run-time state such as the actual chapter), which tell the listeners once
// the change is made, even when it fails.
//
// A work whose file is on disk is locked while it is open (see WorkLock): opening it,
// saving it under a new name and making it the open work take its lock; replacing or
// closing it, and the session's end, release it.
//
// A session given the settings also keeps the work's story times (StoryTimes), which
// live in the story time file of its data folder: read with a work from disk, written
// by Save when they changed. A damaged story time file is never written over: the work
// has no story times while it is open, and storyTimesProblem() tells why. Its aliases
// (WorkAliases, in the aliases file) are kept the same way, aliasesProblem() telling why
// they cannot be changed.
class WorkSession {
public:
    // Asked when the work to open is held by another program; true opens it anyway.
    using OpenAnyway = std::function<bool(const WorkLockHolder& holder)>;
    enum class OpenResult {
        kOpened,
        kNotAWorkFile,  // of a version this program does not read
        kDeclined,      // another program holds it, and it was not to be opened anyway
    };

    // A session that keeps the work file alone, without the data folder's story times.
    WorkSession();
    explicit WorkSession(const _qnSettings& settings);
    WorkSession(const WorkSession&) = delete;
    WorkSession& operator=(const WorkSession&) = delete;

    const _engine& work() const { return *work_; }
    bool HasWork() const { return hasWork_; }
    // Something was changed since the work was opened, created or last saved.
    bool IsModified() const { return hasWork_ && revision_ != savedRevision_; }
    bool saved() const { return !IsModified(); }
    bool hasFileName() const { return work_->hasFileName; }
    const std::string& workFilePath() const { return work_->workFilePath; }
    // Why the work's story times cannot be changed now (its story time file is damaged
    // or unreadable), as the message for the person; empty when they can.
    const std::string& storyTimesProblem() const { return storyTimesOnDisk_.problem; }
    // The same for the aliases and the aliases file.
    const std::string& aliasesProblem() const { return aliasesOnDisk_.problem; }
    // Counts every replacement: a window that remembers the number it was filled for
    // knows whether it still shows the open work.
    std::uint64_t generation() const { return generation_; }
    // Counts every change of the work and of its data folder made through the session
    // (Edit, EditIfChanged that changed, ChangeFolder, a replacement); not saving, nor
    // Update's run-time state such as the actual chapter. A window that remembers the
    // number it showed the work at knows whether anything it shows may have changed since.
    std::uint64_t changeCount() const { return changeCount_; }

    void AddListener(WorkSessionListener& listener);
    void RemoveListener(WorkSessionListener& listener);

    template <typename Change>
    decltype(auto) Edit(Change change)
    {
        return Run(true, change);
    }
    template <typename Change>
    decltype(auto) EditWithoutMarkingModified(Change change)
    {
        return Run(false, change);
    }
    // A change of the work's data folder (a side file, the pictures and their notes; see
    // WorkFolder) that leaves the work file as it is: the work is not marked modified, the
    // change is counted and the listeners are told, even when it fails.
    template <typename Change>
    decltype(auto) ChangeFolder(Change change)
    {
        ++changeCount_;
        return Run(false, change);
    }
    // A change that may find nothing to do (a question declined, nothing to act on):
    // `change` returns whether it changed the work, and only then is the work modified
    // and are the listeners told. One that throws counts as a change, since it may have
    // got part of the way.
    template <typename Change>
    bool EditIfChanged(Change change)
    {
        Notify notify(*this, true);
        const bool changed = change(*work_);
        if (changed) notify.Done();
        else notify.Nothing();
        return changed;
    }

    // Replaces the open work with `work`, which becomes the open work: unmodified when
    // it came from or was written to its file (`onDisk`), modified otherwise. A work whose
    // file is on disk gets that file's lock unless another program holds it.
    void Replace(std::unique_ptr<_engine> work, bool onDisk);
    // Makes `work`, just read from its file, the open and unmodified work, holding `lock`:
    // the lock of that file, taken before it was read (one not held: none, for a reader
    // that changes nothing).
    void OpenRead(std::unique_ptr<_engine> work, WorkLock lock);
    // An empty work named "newWork", not yet on disk and not yet named.
    void NewWork();
    // No work is open: the lists are empty and the work commands are off.
    void CloseWork();
    // Takes the lock of `fileName`, reads it and makes it the open work with the actual
    // chapter on its last chapter. When another program holds the work, `openAnyway` is
    // asked (none: it is not opened). The open work stays as it was when the file is
    // refused (FileError), of a version this program does not read, or declined.
    OpenResult OpenWork(const std::string& fileName, const _qnSettings& settings, UserDialogs& dialogs,
                        const OpenAnyway& openAnyway = {});

    // Replaces the work's story times and writes them to its story time file at once,
    // leaving the work file as it is and the work as modified as it was: a change of the
    // data folder (ChangeFolder), for a caller that has no Save. Nothing is written when
    // they are the ones the work has; true when they were written. Throws FileError,
    // before anything is written, when the story time file could not be read
    // (storyTimesProblem), and as writing it does.
    bool ChangeStoryTimes(const StoryTimes& times);
    // The same for the work's aliases and its aliases file (aliasesProblem).
    bool ChangeAliases(const WorkAliases& aliases);

    // Writes the work to its own file (Save; refused with FileError for a work that has
    // none yet) or to `fileName`, which becomes its file (Save as), and its story times
    // and aliases when they changed. Throws FileError; the work is then still modified. A new name that another program has open is refused
    // with FileError before anything is written.
    void Save();
    void SaveAs(const std::string& fileName);
    // Save when the work has a file name; a never-saved work is left for Save as, since
    // its default name is relative. True when it was written.
    bool SaveIfNamed();

private:
    // Tells the listeners once a change is made. A listener that throws does not keep the
    // others from being told; its error reaches the caller of the change like the
    // change's own (Done). When the change itself threw, the listeners are told as the
    // error passes by, and theirs are dropped: the change's error is the one to report.
    class Notify {
    public:
        Notify(WorkSession& session, bool modifies) : session_(session), modifies_(modifies) {}
        ~Notify();
        Notify(const Notify&) = delete;
        Notify& operator=(const Notify&) = delete;
        // The change found nothing to do: nobody is told.
        void Nothing() { done_ = true; }
        void Done();

    private:
        WorkSession& session_;
        bool modifies_;
        bool done_ = false;
    };

    template <typename Change>
    decltype(auto) Run(bool modifies, Change& change)
    {
        Notify notify(*this, modifies);
        if constexpr (std::is_void_v<std::invoke_result_t<Change&, _engine&>>) {
            change(*work_);
            notify.Done();
        } else {
            decltype(auto) result = change(*work_);
            notify.Done();
            return result;
        }
    }

    // What the story time file held when it was last read or written.
    struct StoryTimesOnDisk {
        std::string path;     // empty: none read or written for this work
        StoryTimes times;
        std::string problem;  // the file at `path` could not be read: it is never written
    };
    // The same for the aliases file.
    struct AliasesOnDisk {
        std::string path;
        WorkAliases aliases;
        std::string problem;
    };

    void Install(std::unique_ptr<_engine> work, bool onDisk, bool hasWork, WorkLock lock);
    // Reads the story times of the work just installed from its data folder.
    void ReadStoryTimesOfWork();
    // Writes the work's story times when they differ from the file's.
    void WriteChangedStoryTimes();
    // The same for the aliases.
    void ReadAliasesOfWork();
    void WriteChangedAliases();
    // The lock to hold once `work` is open: the one held when it is that work's.
    WorkLock LockFor(const _engine& work);
    void Changed(bool modifies, bool quietly);
    void TellChanged();
    void Tell(void (WorkSessionListener::*call)(), bool quietly = false);

    std::unique_ptr<_engine> work_;
    bool hasWork_ = false;
    std::uint64_t revision_ = 0;
    std::uint64_t savedRevision_ = 0;
    std::uint64_t generation_ = 0;
    std::uint64_t changeCount_ = 0;
    std::vector<WorkSessionListener*> listeners_;
    WorkLock lock_;
    const _qnSettings* settings_ = nullptr;  // none: no story times are kept
    StoryTimesOnDisk storyTimesOnDisk_;
    AliasesOnDisk aliasesOnDisk_;
};

}  // namespace qn
