#pragma once

#include "platform/file_error.h"

#include <functional>
#include <string>

namespace qn {

// How a whole-work run behaves when another one holds the lock of the user's folder.
struct LockWaiting {
    bool wait = true;                // false: refuse at once (WholeWorkBusy)
    std::function<void()> onWaiting; // told once, before the run starts to wait
    // When set, the wait looks at the lock every 100 ms and calls this in between; it may
    // throw to give up waiting (the person cancelled). Without it the wait just blocks.
    std::function<void()> whileWaiting;
};

// Another backup, restore or completize of the same user's folder is running, and the
// caller chose not to wait for it.
class WholeWorkBusy : public FileError {
public:
    using FileError::FileError;
};

// One backup, restore or completize at a time per user's folder, in the program and in
// quillnest-cli alike: an exclusive flock on userPath + "/.quillnest.lock", held while the
// object lives. A run that only reads the works (a compile) takes it shared: any number of
// them at once, but none beside an exclusive holder. The kernel drops the lock when the
// process ends, also by kill -9, so a killed run never leaves the folder locked. The file
// itself stays: removing it would let a waiting run lock a file that no longer has that
// name.
class WholeWorkLock {
public:
    static constexpr const char* kFileName = ".quillnest.lock";

    enum class Mode { kExclusive, kShared };

    // Takes the lock. When another process holds it (for a shared lock: holds it
    // exclusively), tells waiting.onWaiting and waits for it, or throws WholeWorkBusy when
    // waiting.wait is false. A lock file that cannot be opened or created throws FileError.
    WholeWorkLock(const std::string& userPath, const LockWaiting& waiting, Mode mode = Mode::kExclusive);
    ~WholeWorkLock();
    WholeWorkLock(const WholeWorkLock&) = delete;
    WholeWorkLock& operator=(const WholeWorkLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace qn
