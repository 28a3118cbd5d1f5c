#include "model/work_session.h"

#include "model/data_folder.h"
#include "model/work_file.h"
#include "model/work_operations.h"
#include "platform/files.h"

#include <algorithm>

namespace qn {

WorkSession::WorkSession() : work_(std::make_unique<_engine>())
{
    work_->NewWork();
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
    if (modifies_) ++session_.revision_;
    session_.TellChanged();
}

void WorkSession::TellChanged()
{
    Tell(&WorkSessionListener::WorkChanged);
}

void WorkSession::Tell(void (WorkSessionListener::*call)())
{
    // A listener may add or remove listeners while it is told. One added is told from the
    // next change on; one removed is not told any more, even in this round: it may have
    // been removed because it is going away.
    for (WorkSessionListener* listener : std::vector(listeners_))
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) (listener->*call)();
}

void WorkSession::Replace(std::unique_ptr<_engine> work, bool onDisk)
{
    Install(std::move(work), onDisk, true);
}

void WorkSession::Install(std::unique_ptr<_engine> work, bool onDisk, bool hasWork)
{
    work_ = std::move(work);
    hasWork_ = hasWork;
    ++generation_;
    ++revision_;
    savedRevision_ = onDisk ? revision_ : revision_ - 1;
    Tell(&WorkSessionListener::WorkReplaced);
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
    Install(std::move(empty), true, false);
}

std::uint8_t WorkSession::OpenWork(const std::string& fileName, const _qnSettings& settings, UserDialogs& dialogs)
{
    // Read apart from the open work: a file that is refused leaves it as it was.
    auto loaded = std::make_unique<_engine>();
    loaded->NewWork();
    const std::uint8_t version = LoadWork(*loaded, fileName, settings);
    if (version == 0) return 0;
    loaded->workFilePath = fileName;
    loaded->workFileName = LastPathComponent(fileName);
    loaded->hasFileName = true;
    LoadPictures(*loaded, settings, dialogs);
    SetActualChapter(*loaded, loaded->chapters.count());
    Replace(std::move(loaded), true);
    return version;
}

void WorkSession::Save()
{
    SaveAs(work_->workFilePath);
}

void WorkSession::SaveAs(const std::string& fileName)
{
    // Counted before writing: a change made while the file is written is not in it.
    const std::uint64_t writing = revision_;
    qn::SaveWork(*work_, fileName);
    work_->workFilePath = fileName;
    work_->workFileName = LastPathComponent(fileName);
    work_->hasFileName = true;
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
