#include "model/work_lock.h"

#include "platform/core_text.h"
#include "platform/file_identity.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <random>
#include <signal.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qn {

namespace {

// A lock file is a few short lines; anything longer is not one.
constexpr std::size_t kMostLockBytes = 4096;
constexpr std::size_t kMostFieldBytes = 255;
// Retries when the lock file changes between looking at it and acting on it.
constexpr int kAttempts = 5;
// Programs that can hold one work at a time: the first, and those opened anyway after it.
constexpr int kMostHolders = 16;

// The lock file itself, never what a link in its place leads to.
std::optional<FileIdentity> IdentityOf(const std::string& path)
{
    return IdentityOf(path, FollowLinks::kNo);
}

std::string ThisHost()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "unknown";
    return name;
}

// The login name of `uid`; empty when the system has none for it.
std::string UserName(uid_t uid)
{
    char buffer[4096];
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
    return {};
}

std::string ThisUser()
{
    if (std::string name = UserName(::geteuid()); !name.empty()) return name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return std::to_string(::geteuid());
}

// The first line of the systemd (or D-Bus) machine ID file; empty without one.
std::string ThisMachine()
{
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id;
        if (std::FILE* stream = std::fopen(file, "re")) {
            char line[64] = {};
            if (std::fgets(line, sizeof line, stream)) id = line;
            std::fclose(stream);
        }
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        if (!id.empty()) return id;
    }
    return {};
}

std::string UtcText(std::time_t time)
{
    std::tm utc {};
    ::gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::time_t ParseUtc(const std::string& text)
{
    std::tm utc {};
    char zone = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec, &zone) != 7 ||
        zone != 'Z')
        return 0;
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    const std::time_t time = ::timegm(&utc);
    return time < 0 ? 0 : time;
}

// Fields are shown to the person: control characters go, and length is bounded.
std::string CleanField(std::string_view value)
{
    std::string clean;
    for (const char c : value.substr(0, kMostFieldBytes))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) clean += c;
    return clean;
}

// A process ID as the file gives it: a positive decimal that fits a pid_t. Zero and
// negative numbers would make kill() ask about process groups instead.
long ParsePid(const std::string& text)
{
    if (text.empty() || text.size() > 10) return 0;
    long pid = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid <= INT_MAX ? pid : 0;
}

WorkLockHolder ParseLock(const std::string& content)
{
    WorkLockHolder holder;
    bool hasHost = false;
    std::string_view rest = content;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals);
        const std::string value = CleanField(line.substr(equals + 1));
        if (key == "user") {
            holder.user = value;
        } else if (key == "host") {
            holder.host = value;
            hasHost = !value.empty();
        } else if (key == "machine") {
            holder.machine = value;
        } else if (key == "pid") {
            holder.pid = ParsePid(value);
        } else if (key == "time") {
            holder.since = ParseUtc(value);
        }
    }
    if (!hasHost || holder.pid == 0) {
        WorkLockHolder damaged;
        damaged.readable = false;
        return damaged;
    }
    return holder;
}

// A lock file as found on disk.
struct FoundLock {
    bool exists = false;
    std::string content;
    std::optional<FileIdentity> identity;
    WorkLockHolder holder;
};

FoundLock ReadLock(const std::string& path)
{
    FoundLock found;
    // No following a link, and no waiting on a FIFO planted under the name.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // A name too long for the file system names no file either (a numbered record of a
    // work file whose name is nearly as long as a name may be).
    if (fd < 0 && (errno == ENOENT || errno == ENAMETOOLONG)) return found;
    found.exists = true;
    found.holder.readable = false;
    found.identity = IdentityOf(path);
    if (fd < 0) return found;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        found.identity = FileIdentity {info.st_dev, info.st_ino};
        char buffer[kMostLockBytes + 1];
        std::size_t total = 0;
        for (;;) {
            const ssize_t got = ::read(fd, buffer + total, sizeof buffer - total);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            total += static_cast<std::size_t>(got);
            if (total == sizeof buffer) break;
        }
        found.content.assign(buffer, total);
        if (total <= kMostLockBytes) found.holder = ParseLock(found.content);
    }
    ::close(fd);
    return found;
}

// The process that wrote the lock no longer runs. Only a process of this host can be
// looked at, so host name and machine ID must both be this host's (the ID empty on both
// sides where the system has none); anything else may still be running.
bool HolderIsGone(const WorkLockHolder& holder)
{
    if (!holder.readable || holder.host != ThisHost() || holder.machine != ThisMachine()) return false;
    return ::kill(static_cast<pid_t>(holder.pid), 0) != 0 && errno == ESRCH;
}

bool WriteAll(int fd, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

enum class Creation { kCreated, kExists, kFailed };

// Writes `content` to a new file `path` directly; the fallback for file systems without
// hard links, where a reader may see the file before its content.
Creation CreateInPlace(const std::string& path, const std::string& content, FileIdentity& identity)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno == EEXIST ? Creation::kExists : Creation::kFailed;
    struct stat info {};
    const bool written = WriteAll(fd, content) && ::fstat(fd, &info) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(path.c_str());
        return Creation::kFailed;
    }
    identity = {info.st_dev, info.st_ino};
    return Creation::kCreated;
}

// Writes `content` to a file without a name (O_TMPFILE) in the folder of `path` and links
// it to `path`: a process killed on the way leaves no file behind. Nothing when the file
// system (or a missing /proc) does not allow it.
std::optional<Creation> CreateUnnamed(const std::string& path, const std::string& content, FileIdentity& identity)
{
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    const bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0 &&
                         ::fstat(fd, &info) == 0;
    if (!written) {
        ::close(fd);
        return Creation::kFailed;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const int linked = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
    const int error = errno;
    ::close(fd);
    if (linked == 0) {
        identity = {info.st_dev, info.st_ino};
        return Creation::kCreated;
    }
    if (error == EEXIST) return Creation::kExists;
    return std::nullopt;
}

// Creates the lock file `path` with `content` unless a file of that name exists. The
// content is written and synced before the file gets the lock name, by a link, so that
// nobody ever reads a lock file that is not whole, not even after a crash. Where a file
// without a name cannot be made, the content is written under a temporary name first.
Creation CreateLock(const std::string& path, const std::string& content, FileIdentity& identity)
{
    if (const auto created = CreateUnnamed(path, content, identity)) return *created;
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    // A work file name so long that only the temporary name is too long still gets a lock.
    if (fd < 0) return errno == ENAMETOOLONG ? CreateInPlace(path, content, identity) : Creation::kFailed;
    struct stat info {};
    const bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0 &&
                         ::fstat(fd, &info) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return Creation::kFailed;
    }
    const int linked = ::link(temporary.c_str(), path.c_str());
    const int error = errno;
    ::unlink(temporary.c_str());
    if (linked == 0) {
        identity = {info.st_dev, info.st_ino};
        return Creation::kCreated;
    }
    if (error == EEXIST) return Creation::kExists;
    if (error == EPERM || error == ENOTSUP || error == ENOSYS || error == EMLINK || error == EXDEV)
        return CreateInPlace(path, content, identity);
    return Creation::kFailed;
}

// The record of holder `slot` (1 … kMostHolders) of the lock `lockPath`: the first holder
// writes the lock file itself, every further one "<lock file>.<slot>" beside it.
std::string RecordPath(const std::string& lockPath, int slot)
{
    return slot == 1 ? lockPath : lockPath + "." + std::to_string(slot);
}

// The records of a lock that exist, in slot order.
struct FoundRecord {
    int slot = 0;
    FoundLock lock;
};

std::vector<FoundRecord> ReadRecords(const std::string& lockPath)
{
    std::vector<FoundRecord> records;
    for (int slot = 1; slot <= kMostHolders; ++slot) {
        FoundLock found = ReadLock(RecordPath(lockPath, slot));
        if (found.exists) records.push_back({slot, std::move(found)});
    }
    return records;
}

// The first record whose holder may still have the work open.
const FoundRecord* FirstLive(const std::vector<FoundRecord>& records)
{
    for (const FoundRecord& record : records)
        if (!HolderIsGone(record.lock.holder)) return &record;
    return nullptr;
}

// Removes a record only while it is still the file judged: one that another program wrote
// in the meantime stays. False when it is there and cannot be removed.
bool RemoveRecord(const std::string& lockPath, const FoundRecord& record)
{
    const std::string path = RecordPath(lockPath, record.slot);
    if (IdentityOf(path) != record.lock.identity) return true;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

// The path of the work file itself: a work reached through a symbolic link, or by another
// spelling of its path, has the one lock file beside the file; and a later change of the
// current folder cannot make Release miss it.
std::string ResolvedPath(const std::string& workFile)
{
    std::error_code error;
    auto resolved = std::filesystem::weakly_canonical(workFile, error);
    if (error) resolved = std::filesystem::absolute(workFile, error);
    return error ? workFile : resolved.string();
}

std::string LockPathOf(const std::string& workFile)
{
    return WorkLockPath(ResolvedPath(workFile));
}

// The lock on the work file itself.
//
// A hard link gives a work a second name, in its own folder or in another one of the same
// file system, with a lock file of its own beside it. So every holder also locks the work
// file: an open-file-description lock (fcntl F_OFD_SETLK), which the kernel keeps on the
// file's device and inode whichever name opened it, and drops when the process ends, so
// it is never stale. Each holder read-locks one byte far past any work file's end, at
// kHolderLocks + its process ID: read locks never exclude each other (programs that
// opened a work anyway hold it too), and F_OFD_GETLK, which names no process for such a
// lock, still tells where the lock lies and so whose it is. Nothing ever waits on it.
//
// A save replaces the work file by a new one (a new inode): its holder locks the new file
// then (FollowSavedFile), and names that still lead to the old file are another work.
//
// Only on this host's own file systems: on a network file system the lock would be sent
// to the server, where it can wait, and another host's process ID would be taken for one
// of this host. There, and between hosts, the lock file is the rule.
constexpr off_t kHolderLocks = off_t(1) << 40;

bool IsNetworkFileSystem(int fd)
{
    struct statfs info {};
    if (::fstatfs(fd, &info) != 0) return true;  // not known: no lock that might wait
    switch (static_cast<std::uint32_t>(info.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x00C36400:  // Ceph
    case 0x5346414F:  // AFS
    case 0x73757245:  // Coda
    case 0x01021997:  // 9P
        return true;
    default: return false;
    }
}

// The work file, opened to lock it or to look at its lock; -1 when it is not there or is
// no regular file of a local file system. Never waits on a FIFO planted under its name.
int OpenForLock(const std::string& workFile)
{
    const int fd = ::open(workFile.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || IsNetworkFileSystem(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool LockAsHolder(int fd)
{
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kHolderLocks + ::getpid();
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// The process ID of a holder of the work file's lock other than `fd`'s own lock; 0 when
// there is none. Locks that other software put on the file are no holders.
long OtherWorkFileHolder(int fd)
{
    off_t from = kHolderLocks;
    for (int look = 0; look < kMostHolders; ++look) {
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = from;
        probe.l_len = 0;  // to the end of any file
        if (::fcntl(fd, F_OFD_GETLK, &probe) != 0 || probe.l_type == F_UNLCK) return 0;
        const off_t pid = probe.l_start - kHolderLocks;
        if (probe.l_type == F_RDLCK && probe.l_len == 1 && pid > 0 && pid <= INT_MAX) return static_cast<long>(pid);
        if (probe.l_len == 0) return 0;
        from = std::max(from, probe.l_start + probe.l_len);
    }
    return 0;
}

// A holder of the work file's lock, as far as this host can tell: its user, and no time.
WorkLockHolder WorkFileHolder(long pid)
{
    WorkLockHolder holder;
    holder.host = ThisHost();
    holder.machine = ThisMachine();
    holder.pid = pid;
    struct stat info {};
    if (::stat(("/proc/" + std::to_string(pid)).c_str(), &info) == 0) holder.user = UserName(info.st_uid);
    return holder;
}

// Two programs that lock one work through two names at the same moment each see the
// other and let go: each tries again after a pause of its own.
void PauseBeforeTryingAgain()
{
    thread_local std::minstd_rand random(static_cast<unsigned>(::getpid()));
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + random() % 20));
}

}  // namespace

WorkLockHolder ThisProcessAsHolder()
{
    WorkLockHolder holder;
    holder.user = ThisUser();
    holder.host = ThisHost();
    holder.machine = ThisMachine();
    holder.pid = ::getpid();
    holder.since = std::time(nullptr);
    return holder;
}

std::string LockFileText(const WorkLockHolder& holder)
{
    return "user=" + holder.user + "\nhost=" + holder.host + "\nmachine=" + holder.machine +
           "\npid=" + std::to_string(holder.pid) + "\ntime=" + UtcText(holder.since) + "\n";
}

std::string DescribeLockHolder(const WorkLockHolder& holder)
{
    if (!holder.readable) return CoreText("qn::WorkLock", "by a program whose lock file cannot be read");
    const std::string user = holder.user.empty() ? CoreText("qn::WorkLock", "someone") : holder.user;
    const std::string process = std::to_string(holder.pid);
    if (holder.since == 0)
        return FillText(CoreText("qn::WorkLock", "by %1 on %2 (process %3)"), {user, holder.host, process});
    std::tm local {};
    ::localtime_r(&holder.since, &local);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    return FillText(CoreText("qn::WorkLock", "by %1 on %2 (process %3) since %4"), {user, holder.host, process, when});
}

std::string OpenAnywayQuestion(const std::string& workFile, const WorkLockHolder& holder)
{
    return FillText(CoreText("qn::WorkLock",
                             "\"%1\" is already open %2.\n\nIf both programs save it, the changes of one are lost. "
                             "Open it anyway?"),
                    {LastPathComponent(workFile), DescribeLockHolder(holder)});
}

std::string WorkLockPath(const std::string& workFile)
{
    const auto slash = workFile.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : workFile.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? workFile : workFile.substr(slash + 1);
    return folder + "." + name + ".lock";
}

std::optional<WorkLockHolder> LiveLockHolder(const std::string& workFile)
{
    const std::string file = ResolvedPath(workFile);
    const auto records = ReadRecords(WorkLockPath(file));
    if (const FoundRecord* live = FirstLive(records)) return live->lock.holder;
    // Held through another of its names.
    const int fd = OpenForLock(file);
    if (fd < 0) return std::nullopt;
    const long other = OtherWorkFileHolder(fd);
    ::close(fd);
    if (other != 0) return WorkFileHolder(other);
    return std::nullopt;
}

WorkLock::WorkLock(std::string path, int slot, std::string content, dev_t device, ino_t inode, std::string workFile)
    : path_(std::move(path)), slot_(slot), content_(std::move(content)), device_(device), inode_(inode),
      workFile_(std::move(workFile))
{
}

WorkLock::~WorkLock()
{
    Release();
}

WorkLock::WorkLock(WorkLock&& other) noexcept
    : path_(std::exchange(other.path_, {})), slot_(other.slot_), content_(std::move(other.content_)),
      device_(other.device_), inode_(other.inode_), workFile_(std::move(other.workFile_)),
      file_(std::exchange(other.file_, -1))
{
}

WorkLock& WorkLock::operator=(WorkLock&& other) noexcept
{
    if (this != &other) {
        Release();
        path_ = std::exchange(other.path_, {});
        slot_ = other.slot_;
        content_ = std::move(other.content_);
        device_ = other.device_;
        inode_ = other.inode_;
        workFile_ = std::move(other.workFile_);
        file_ = std::exchange(other.file_, -1);
    }
    return *this;
}

std::variant<WorkLock, WorkLockHolder> WorkLock::Take(const std::string& workFile)
{
    const std::string file = ResolvedPath(workFile);
    const std::string path = WorkLockPath(file);
    const std::string content = LockFileText(ThisProcessAsHolder());
    std::optional<WorkLockHolder> lastHolder;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const auto records = ReadRecords(path);
        if (const FoundRecord* live = FirstLive(records)) return live->lock.holder;
        // Every holder is gone: their records go, and the lock file is taken.
        for (const FoundRecord& record : records)
            if (!RemoveRecord(path, record)) return WorkLock();
        FileIdentity identity;
        switch (CreateLock(path, content, identity)) {
        case Creation::kFailed: return WorkLock();
        case Creation::kExists: continue;  // taken in between
        case Creation::kCreated: break;
        }
        WorkLock lock(path, 1, content, identity.device, identity.inode, file);
        // A program that opened the work anyway in between writes a record of its own,
        // which the look above did not see: it holds the work, and this lock goes again.
        const auto now = ReadRecords(path);
        const auto other = std::find_if(now.begin(), now.end(), [](const FoundRecord& record) {
            return record.slot != 1 && !HolderIsGone(record.lock.holder);
        });
        if (other != now.end()) {
            lastHolder = other->lock.holder;
            lock.Release();
            continue;
        }
        // And a program that has the work file open by another of its names holds it too.
        const long fileHolder = lock.LockWorkFile(true);
        if (fileHolder == 0) return lock;
        lastHolder = WorkFileHolder(fileHolder);
        lock.Release();
        PauseBeforeTryingAgain();
    }
    // Other programs keep taking it in between: one of them holds it.
    if (lastHolder) return *lastHolder;
    return WorkLock();
}

WorkLock WorkLock::TakeOver(const std::string& workFile)
{
    const std::string file = ResolvedPath(workFile);
    const std::string path = WorkLockPath(file);
    const std::string content = LockFileText(ThisProcessAsHolder());
    // The records of holders that are gone, and damaged ones (the person was told that
    // nobody can tell who wrote them), make room; a program that may still have the work
    // open keeps its record, so that the work stays locked while it has it open.
    for (const FoundRecord& record : ReadRecords(path))
        if (!record.lock.holder.readable || HolderIsGone(record.lock.holder)) RemoveRecord(path, record);
    for (int slot = 1; slot <= kMostHolders; ++slot) {
        FileIdentity identity;
        const std::string record = RecordPath(path, slot);
        switch (CreateLock(record, content, identity)) {
        case Creation::kCreated: {
            WorkLock lock(record, slot, content, identity.device, identity.inode, file);
            lock.LockWorkFile(false);
            return lock;
        }
        case Creation::kFailed: return WorkLock();
        case Creation::kExists: break;
        }
    }
    return WorkLock();
}

bool WorkLock::IsLockOf(const std::string& workFile) const
{
    if (!held()) return false;
    return IdentityOf(RecordPath(LockPathOf(workFile), slot_)) == FileIdentity {device_, inode_};
}

long WorkLock::LockWorkFile(bool alone)
{
    const int fd = OpenForLock(workFile_);
    if (fd < 0) return 0;
    if (!LockAsHolder(fd)) {  // a file system without such locks
        ::close(fd);
        return 0;
    }
    // Looked at after locking: of two programs doing this at once, at least one sees the other.
    if (const long other = alone ? OtherWorkFileHolder(fd) : 0; other != 0) {
        ::close(fd);
        return other;
    }
    if (file_ >= 0) ::close(file_);
    file_ = fd;
    return 0;
}

void WorkLock::FollowSavedFile()
{
    if (held()) LockWorkFile(false);
}

void WorkLock::Release() noexcept
{
    if (file_ >= 0) ::close(file_);
    file_ = -1;
    if (!held()) return;
    const FoundLock found = ReadLock(path_);
    if (found.identity == FileIdentity {device_, inode_} && found.content == content_) ::unlink(path_.c_str());
    path_.clear();
}

}  // namespace qn
