#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <sys/types.h>
#include <variant>

namespace qn {

// Who has a work open, as the work's lock file says.
struct WorkLockHolder {
    std::string user;
    std::string host;
    // The system's machine ID, when it has one: host names repeat ("debian", "localhost"),
    // and a process of another machine must never be taken for one of this machine.
    std::string machine;
    long pid = 0;
    std::time_t since = 0;  // 0 when the file gives no time
    // False when the lock file cannot be read as one: the fields above are then empty.
    bool readable = true;
};

// This process as a holder: the user, host, machine and process ID, since now.
WorkLockHolder ThisProcessAsHolder();
// The text of a lock file: one "key=value" line for each of user, host, machine, pid and
// time (UTC, "2026-12-13T09:30:00Z").
std::string LockFileText(const WorkLockHolder& holder);

// "by ann on desk (process 1234) since 2026-12-13 09:30", the time local; for a damaged
// lock file "by a program whose lock file cannot be read".
std::string DescribeLockHolder(const WorkLockHolder& holder);
// The question before opening `workFile` that `holder` has open; No keeps the open work.
std::string OpenAnywayQuestion(const std::string& workFile, const WorkLockHolder& holder);

// The lock file of a work: hidden, in the work file's folder, named after the work file,
// so that it cannot be taken for a work: "works/saga.qnd" -> "works/.saga.qnd.lock".
// The functions below first resolve links in the work file's path, so that a work has
// one lock however it is reached.
std::string WorkLockPath(const std::string& workFile);

// Who has `workFile` open, unless nobody has or every holder is known to be gone: a process
// of this host that no longer runs. Another host's lock and a damaged one count as held,
// because nothing here can tell that they are stale. A program of this host that has the
// work open by another of its names (a hard link) holds it too. For refusing to replace a
// work that is open in some program. With several holders, the first of them.
std::optional<WorkLockHolder> LiveLockHolder(const std::string& workFile);

// The lock file that tells other programs, here or on another host sharing the works
// folder, that this process has a work open (see LockFileText).
//
// Every program that has the work open has a record of its own: the first one the lock
// file, each one that opened it anyway a numbered record beside it (".saga.qnd.lock.2"),
// so that the work stays locked until the last of them lets it go, in whatever order they
// end. A record appears whole or not at all (written aside, then linked to its name,
// which fails when it exists), and it is removed only while it is still the file this
// lock wrote.
//
// A work may have several names: hard links to its file, in its folder or another one.
// So a lock that has its record also locks the work file itself, on this host, which the
// programs opening the work by any of its names see (the lock file stays the rule
// between hosts, and on network file systems).
class WorkLock {
public:
    WorkLock() = default;  // holds nothing
    ~WorkLock();
    WorkLock(WorkLock&& other) noexcept;
    // Releases the lock held so far, then holds `other`'s.
    WorkLock& operator=(WorkLock&& other) noexcept;
    WorkLock(const WorkLock&) = delete;
    WorkLock& operator=(const WorkLock&) = delete;

    // Takes the lock of `workFile` when nobody holds it or every holder is gone (their
    // records are then removed without a word). When another program holds it, by this
    // name or another of the work file's, returns who does and changes nothing. A lock
    // file that cannot be written (a read-only folder, a name too long) does not stop
    // anyone: the lock returned then holds nothing.
    static std::variant<WorkLock, WorkLockHolder> Take(const std::string& workFile);
    // Holds the lock of `workFile` beside whoever holds it: the person chose to open it
    // anyway. The records of holders that may still run stay; those of holders that are
    // gone, and damaged ones, are replaced. Holds nothing when no record can be written.
    static WorkLock TakeOver(const std::string& workFile);

    bool held() const { return !path_.empty(); }
    // The record this lock wrote.
    const std::string& path() const { return path_; }
    // True when this holds the lock of `workFile`, however the path is spelled.
    bool IsLockOf(const std::string& workFile) const;
    // After a save replaced the work file by a new file, locks the new one: the old file
    // is another work from now on, for the names that still lead to it.
    void FollowSavedFile();
    // Removes the lock file if it is still the one this lock wrote; holds nothing after.
    void Release() noexcept;

private:
    WorkLock(std::string path, int slot, std::string content, dev_t device, ino_t inode, std::string workFile);
    // Locks the work file itself (see work_lock.cpp). With `alone`, only when no other
    // program holds it: returns that program's process ID then, and 0 otherwise.
    long LockWorkFile(bool alone);

    std::string path_;
    int slot_ = 0;
    std::string content_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::string workFile_;  // links resolved
    int file_ = -1;         // the work file, open, holding its lock; -1 for none
};

}  // namespace qn
