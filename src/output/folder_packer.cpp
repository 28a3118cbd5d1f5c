#include "output/folder_packer.h"

#include "platform/atomic_file.h"
#include "platform/content_copier.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/temporary_file.h"
#include "platform/temporary_file_area.h"
#include "platform/unique_fd.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <string_view>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qn {

namespace {

constexpr std::int64_t kMaxContentSize = std::numeric_limits<std::int32_t>::max();
// The most threads that write an unpack's files at once. Writing a file is mostly the
// kernel copying pages, which one thread per processor speeds up; the one sync at the end
// waits for the disk, however many wrote.
constexpr unsigned kMaxWritingThreads = 4;

// Calls `write(i, copier)` for each i below `count`, on this thread and on up to a few
// more (as many as there are processors), each taking the next i and copying with a
// copier of its own. After a call threw, no new i is taken; the first exception is
// thrown again once every thread has stopped. Should no thread be had, this one does all.
void WriteInParallel(std::size_t count, const std::function<void(std::size_t, ContentCopier&)>& write)
{
    std::atomic<std::size_t> next {0};
    std::atomic<bool> failed {false};
    std::mutex errorMutex;
    std::exception_ptr error;
    const auto work = [&] {
        ContentCopier copier;
        while (!failed.load(std::memory_order_relaxed)) {
            const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count) return;
            try {
                write(i, copier);
            } catch (...) {
                const std::lock_guard lock(errorMutex);
                if (!error) error = std::current_exception();
                failed = true;
            }
        }
    };
    const std::size_t threads =
        std::min<std::size_t>({count, std::max(1u, std::thread::hardware_concurrency()), kMaxWritingThreads});
    std::vector<std::thread> helpers;
    helpers.reserve(threads);  // no allocation can fail once a thread runs
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();
    if (error) std::rethrow_exception(error);
}

// "dir/" + "name" and "dir" + "name" both give "dir/name": the folder arguments should
// end with "/", but a missing one must not glue two names together.
std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

UniqueFd OpenFolder(const std::string& folder)
{
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) throw FileError::FromErrno("Cannot open folder", folder, errno);
    return fd;
}

// Reads exactly `size` bytes at `offset`; false when the file ends first.
bool ReadAt(int fd, char* data, std::size_t size, off_t offset, const std::string& path)
{
    while (size > 0) {
        const ssize_t got = ::pread(fd, data, size, offset);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileError::FromErrno("Cannot read", path, errno);
        }
        if (got == 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// Starts writing a file's dirty pages to disk without waiting, so the disk works while
// the next file is copied and the final sync has little left to wait for. Only a hint:
// the sync that follows reports any error.
void StartWriteback(int fd)
{
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void PutInt32(char* at, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::int32_t GetInt32(const char* at)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t {static_cast<unsigned char>(at[i])} << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// The name as the archive stores it: at most 24 bytes, cut before a UTF-8 character that
// would not fit whole. Bytes that are not UTF-8 are cut at 24 as they are.
std::string ArchiveName(const std::string& name)
{
    if (name.size() <= _tarEngine::kNameSize) return name;
    auto isContinuation = [&](std::size_t i) { return (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80; };
    // A UTF-8 character has at most three continuation bytes.
    std::size_t length = _tarEngine::kNameSize;
    while (length > _tarEngine::kNameSize - 3 && isContinuation(length)) --length;
    if (isContinuation(length)) length = _tarEngine::kNameSize;
    return name.substr(0, length);
}

// The names in a folder listing except "." and ".." and the temporary files of runs
// that are writing there or were killed, in listing order. A folder that does not exist
// lists nothing.
std::vector<std::string> ListFolder(const std::string& folder, UniqueFd& folderFd)
{
    std::vector<std::string> names;
    folderFd = UniqueFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd.valid()) {
        if (errno == ENOENT) return names;
        throw FileError::FromErrno("Cannot read folder", folder, errno);
    }
    const int listingFd = ::dup(folderFd.get());
    if (listingFd < 0) throw FileError::FromErrno("Cannot read folder", folder, errno);
    DIR* listing = ::fdopendir(listingFd);
    if (listing == nullptr) {
        const int error = errno;
        ::close(listingFd);
        throw FileError::FromErrno("Cannot read folder", folder, error);
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) break;
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && !IsTemporaryFileName(name)) names.push_back(name);
    }
    const int error = errno;
    ::closedir(listing);
    if (error != 0) throw FileError::FromErrno("Cannot read folder", folder, error);
    return names;
}

// Writes one record: header, then the content straight from the open file.
bool PackFile(int folderFd, const std::string& folder, const std::string& name, int archiveFd,
              const std::string& archive, ContentCopier& copier, bool required)
{
    const std::string path = JoinPath(folder, name);
    struct stat info {};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        throw FileError::FromErrno("Cannot read", path, errno);
    if (!S_ISREG(info.st_mode)) {
        if (!required) return false;
        throw FileError(FileErrorText(
            "Cannot pack", path,
            S_ISLNK(info.st_mode)
                ? CoreText("qn::Archive",
                           "it is a symbolic link, so the archive would lack it; make it a file of its own")
                : CoreText("qn::Archive",
                           "it is not a regular file, so the archive would lack it; make it a file of its own")));
    }

    // O_NONBLOCK: should the entry have become a pipe since, opening it must not hang.
    UniqueFd file(::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) throw FileError::FromErrno("Cannot read", path, errno);
    // The open file is what gets packed, whatever happened to the name since the listing.
    if (::fstat(file.get(), &info) != 0) throw FileError::FromErrno("Cannot read", path, errno);
    if (!S_ISREG(info.st_mode)) return false;
    if (info.st_size > kMaxContentSize)
        throw FileError("Cannot pack \"" + path + "\": a file of 2 GiB or more does not fit in an archive");

    const std::string stored = ArchiveName(name);
    const std::int64_t seconds = info.st_mtim.tv_sec;
    const bool timeFits = seconds >= std::numeric_limits<std::int32_t>::min() &&
                          seconds <= std::numeric_limits<std::int32_t>::max();

    std::array<char, _tarEngine::kHeaderSize> header {};
    header[0] = static_cast<char>(stored.size());
    stored.copy(header.data() + 1, stored.size());
    PutInt32(header.data() + 25, timeFits ? static_cast<std::int32_t>(seconds) : -1);
    PutInt32(header.data() + 29, static_cast<std::int32_t>(info.st_size));
    WriteAll(archiveFd, header.data(), header.size(), archive);
    copier.Copy(file.get(), 0, archiveFd, info.st_size, path, archive);
    return true;
}

// One record of an archive, checked.
struct Record {
    std::string name;
    std::int32_t time = -1;
    off_t contentOffset = 0;
    std::int32_t size = 0;
};

// Walks the record headers of an archive of known length, checking each against the
// bytes left before anything is done with it.
class RecordReader {
public:
    RecordReader(int fd, off_t length, const std::string& archive)
        : fd_(fd), length_(length), archive_(archive)
    {
    }

    // The next record; false at the end of the archive.
    bool Next(Record& record)
    {
        // Fewer bytes than a name field after the last record end the archive.
        if (length_ - offset_ < 25) return false;
        ++number_;
        std::array<char, _tarEngine::kHeaderSize> header {};
        if (length_ - offset_ < static_cast<off_t>(header.size()) ||
            !ReadAt(fd_, header.data(), header.size(), offset_, archive_))
            Refuse(CoreText("qn::Archive", "ends inside its header"));

        const auto nameLength = static_cast<unsigned char>(header[0]);
        if (nameLength > _tarEngine::kNameSize) Refuse(CoreText("qn::Archive", "has a name longer than 24 bytes"));
        record.name.assign(header.data() + 1, nameLength);
        if (!IsPlainName(record.name)) Refuse(CoreText("qn::Archive", "has a name that is not a plain file name"));
        record.time = GetInt32(header.data() + 25);
        record.size = GetInt32(header.data() + 29);
        if (record.size < 0) Refuse(CoreText("qn::Archive", "has a negative size"));
        record.contentOffset = offset_ + static_cast<off_t>(header.size());
        if (length_ - record.contentOffset < record.size)
            Refuse(CoreText("qn::Archive", "ends before its content does"));
        offset_ = record.contentOffset + record.size;
        return true;
    }

private:
    [[noreturn]] void Refuse(const std::string& reason) const
    {
        throw FileError(FillText(CoreText("qn::Archive", "Cannot unpack \"%1\": record %2 %3; the archive is damaged"),
                                 {archive_, std::to_string(number_), reason}));
    }

    int fd_;
    off_t length_;
    const std::string& archive_;
    off_t offset_ = 0;
    int number_ = 0;
};

// A record replaces a regular file or a symbolic link of its name. A folder or a special
// file there cannot be replaced by a rename, so it is refused before the first file is
// replaced: an unpack changes all of its files or none.
void CheckReplaceable(int folderFd, const std::string& name, const std::string& path)
{
    struct stat info {};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return;
        throw FileError::FromErrno("Cannot replace", path, errno);
    }
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        throw FileError(FileErrorText(
            "Cannot replace", path, CoreText("qn::Archive", "it is a folder or a special file, not a regular file")));
}

}  // namespace

void _tarEngine::PackFolder(const std::string& folder, const std::string& archive,
                            const std::function<void()>& beforeEachFile,
                            const std::function<bool(const std::string& name)>& required,
                            const std::vector<std::string>& mustHold,
                            const std::function<bool(const std::string& name)>& leftOut) const
{
    UniqueFd folderFd;
    const std::vector<std::string> names = ListFolder(folder, folderFd);

    WriteFileAtomically(archive, [&](int archiveFd) {
        ContentCopier copier;
        std::vector<std::string> packed;
        for (const std::string& name : names) {
            if (leftOut && leftOut(name)) continue;
            if (beforeEachFile) beforeEachFile();
            if (PackFile(folderFd.get(), folder, name, archiveFd, archive, copier, required && required(name)))
                packed.push_back(name);
            StartWriteback(archiveFd);
        }
        for (const std::string& name : mustHold)
            if (std::find(packed.begin(), packed.end(), name) == packed.end())
                throw FileError(FileErrorText("Cannot pack", JoinPath(folder, name),
                                              CoreText("qn::Archive", "it went away while the folder was packed")));
    });
}

void _tarEngine::UnpackArchive(const std::string& archive, const std::string& folder) const
{
    const UniqueFd archiveFd = OpenRegularFile(archive, "Cannot unpack");
    struct stat info {};
    if (::fstat(archiveFd.get(), &info) != 0) throw FileError::FromErrno("Cannot read", archive, errno);
    const UniqueFd folderFd = OpenFolder(folder);

    // First the whole structure and every name it replaces, so that a damaged archive or
    // one that cannot be unpacked whole is refused before anything is written; each
    // header is read once.
    std::vector<Record> records;
    Record record;
    for (RecordReader check(archiveFd.get(), info.st_size, archive); check.Next(record);) {
        CheckReplaceable(folderFd.get(), record.name, JoinPath(folder, record.name));
        records.push_back(record);
    }

    const TemporaryFileArea area(folderFd.get(), [](std::string_view name) { return IsTemporaryFileFor(name, ""); });
    // Each record's file under a temporary name, on several threads; on an error every
    // one of them goes again with its TemporaryFile.
    std::vector<std::optional<TemporaryFile>> files(records.size());
    WriteInParallel(records.size(), [&](std::size_t i, ContentCopier& copier) {
        const Record& r = records[i];
        const std::string path = JoinPath(folder, r.name);
        TemporaryFile& file = files[i].emplace(folderFd.get(), "", 0666, path);
        copier.Copy(archiveFd.get(), r.contentOffset, file.fd(), r.size, archive, path);
        // -1 means the packer did not know the time; the file then keeps the time of now.
        if (r.time != -1) {
            const timespec times[2] = {{r.time, 0}, {r.time, 0}};
            if (::futimens(file.fd(), times) != 0) throw FileError::FromErrno("Cannot write", path, errno);
        }
        // No writeback is started here: the one sync below writes every file at once,
        // which costs less than starting the disk on each file.
        file.Finish(false);
    });
    std::vector<std::pair<TemporaryFile, std::string>> written;
    written.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) written.emplace_back(std::move(*files[i]), records[i].name);
    if (written.empty()) return;

    // One sync for all files instead of one per file; only synced files get their names.
    if (::syncfs(folderFd.get()) != 0) throw FileError::FromErrno("Cannot write", folder, errno);
    // Once more, as late as can be: the folder may have changed while the files were written.
    for (const auto& [file, name] : written) CheckReplaceable(folderFd.get(), name, JoinPath(folder, name));
    for (auto& [file, name] : written) file.RenameTo(name);
    ::fsync(folderFd.get());
}

void _tarEngine::UnpackIntoStage(const std::string& archive, const std::string& folder, Sync sync) const
{
    const UniqueFd archiveFd = OpenRegularFile(archive, "Cannot unpack");
    struct stat info {};
    if (::fstat(archiveFd.get(), &info) != 0) throw FileError::FromErrno("Cannot read", archive, errno);
    const UniqueFd folderFd = OpenFolder(folder);

    // The whole structure first, so that a damaged archive is refused before anything is
    // written; each header is read once.
    std::vector<Record> records;
    Record record;
    for (RecordReader check(archiveFd.get(), info.st_size, archive); check.Next(record);) records.push_back(record);
    // Only the last record of a name is written.
    std::unordered_map<std::string_view, std::size_t> last;
    for (std::size_t i = 0; i < records.size(); ++i) last[records[i].name] = i;

    // The records to write, the last of each name, in order.
    std::vector<const Record*> writing;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (last[records[i].name] == i) writing.push_back(&records[i]);
    }
    std::vector<char> created(writing.size(), 0);  // whether the file of writing[i] was made
    try {
        WriteInParallel(writing.size(), [&](std::size_t i, ContentCopier& copier) {
            const Record& r = *writing[i];
            const std::string path = JoinPath(folder, r.name);
            // O_EXCL: no file of the folder is replaced and no symbolic link followed.
            UniqueFd file(::openat(folderFd.get(), r.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                   0666));
            if (!file.valid()) throw FileError::FromErrno("Cannot write", path, errno);
            created[i] = 1;
            copier.Copy(archiveFd.get(), r.contentOffset, file.get(), r.size, archive, path);
            // -1 means the packer did not know the time; the file then keeps the time of now.
            if (r.time != -1) {
                const timespec times[2] = {{r.time, 0}, {r.time, 0}};
                if (::futimens(file.get(), times) != 0) throw FileError::FromErrno("Cannot write", path, errno);
            }
            if (const int error = file.Close(); error != 0) throw FileError::FromErrno("Cannot write", path, error);
        });
        if (sync == Sync::kBeforeReturning && !writing.empty() && ::syncfs(folderFd.get()) != 0)
            throw FileError::FromErrno("Cannot write", folder, errno);
    } catch (...) {
        for (std::size_t i = 0; i < writing.size(); ++i) {
            if (created[i]) ::unlinkat(folderFd.get(), writing[i]->name.c_str(), 0);
        }
        throw;
    }
}

std::optional<std::string> _tarEngine::ReadRecord(const std::string& archive, const std::string& name,
                                                  std::size_t maxSize) const
{
    const UniqueFd archiveFd = OpenRegularFile(archive, "Cannot read");
    struct stat info {};
    if (::fstat(archiveFd.get(), &info) != 0) throw FileError::FromErrno("Cannot read", archive, errno);
    Record record;
    for (RecordReader reader(archiveFd.get(), info.st_size, archive); reader.Next(record);) {
        if (record.name != name) continue;
        if (static_cast<std::size_t>(record.size) > maxSize) return std::nullopt;
        std::string content(static_cast<std::size_t>(record.size), '\0');
        if (!ReadAt(archiveFd.get(), content.data(), content.size(), record.contentOffset, archive))
            throw FileError(
                FileErrorText("Cannot read", archive, CoreText("qn::Archive", "it ended while it was read")));
        return content;
    }
    return std::nullopt;
}

}  // namespace qn
