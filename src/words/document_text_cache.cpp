#include "words/document_text_cache.h"

#include "platform/content_copier.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/temporary_file.h"
#include "platform/temporary_file_area.h"
#include "platform/unique_fd.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unicode/uversion.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace qn {

namespace {

// A kept text on disk, in the machine's own byte order (the cache is never carried to
// another machine):
//   the 8 bytes of kMagic;
//   9 unsigned 64-bit numbers: the document's device, inode, size and modification time
//   (ns), the length of its path, the number of its paragraphs, the length of its text,
//   the length of its text prepared for a search, and the version of Unicode's data
//   (ICU's) that prepared it;
//   the path; the paragraphs' starts (one more than the paragraphs, 32 bits each); the
//   text; the starts of the prepared paragraphs; the prepared text.
// The prepared text is the comparison a search makes unless told otherwise, so that a
// search of kept texts only reads them. Another version of Unicode's data may case-fold
// differently: a file made with another is read past. The magic's number is raised
// whenever the reading of a document or its preparation changes, so that texts kept by
// an earlier program are read past as well.
constexpr char kMagic[8] = {'Q', 'N', 'T', 'E', 'X', 'T', '4', '\n'};
constexpr std::size_t kNumbers = 9;
constexpr std::size_t kHeaderBytes = sizeof kMagic + kNumbers * sizeof(std::uint64_t);
constexpr std::size_t kMostPathBytes = 4096;
constexpr std::uint64_t kUnicodeData = U_ICU_VERSION_MAJOR_NUM * 100 + U_ICU_VERSION_MINOR_NUM;

// A pack: the kept texts of the documents of one Read, all of them in one folder,
// `shared` (see DocumentTextCache), in the machine's own byte order:
//   the 8 bytes of kPackMagic;
//   4 unsigned 64-bit numbers: the version of Unicode's data, the length of `shared`,
//   the number of documents and the length of the index;
//   `shared`; the index: for each document 8 numbers, its device, inode, size and
//   modification time (ns), the length of its path, the number of its paragraphs, the
//   length of its text and of its prepared text, followed by its path;
//   then, in the order of the index, each document's paragraphs' starts, text, prepared
//   paragraphs' starts and prepared text, as a file of one text has them.
// Its magic's number is raised with kMagic's.
constexpr char kPackMagic[8] = {'Q', 'N', 'P', 'A', 'C', 'K', '4', '\n'};
constexpr std::size_t kPackHeaderBytes = sizeof kPackMagic + 4 * sizeof(std::uint64_t);
constexpr std::size_t kIndexEntryBytes = 8 * sizeof(std::uint64_t);
// A pack is written out in pieces of about this size.
constexpr std::size_t kPackWriteBytes = std::size_t {1} << 20;

void Append(std::string& out, std::uint64_t number)
{
    out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

// FNV-1a: a short, stable name for a path. Two paths with one name take turns in the
// file, which names its path.
std::uint64_t NameHash(const std::string& path)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The name of the file that keeps the text of the document at `path`.
std::string KeptName(const std::string& path)
{
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.text", static_cast<unsigned long long>(NameHash(path)));
    return name;
}

// The name of the pack of the documents in the folder `shared`.
std::string PackName(const std::string& shared)
{
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.pack", static_cast<unsigned long long>(NameHash(shared)));
    return name;
}

// The longest folder all of `paths` lie in, or under: "" when they share none.
std::string SharedFolder(const std::vector<std::string>& paths)
{
    const std::size_t slash = paths.front().rfind('/');
    std::string shared = paths.front().substr(0, slash == std::string::npos ? 0 : slash);
    for (const std::string& path : paths)
        while (!shared.empty() &&
               !(path.size() > shared.size() && path.starts_with(shared) && path[shared.size()] == '/'))
            shared.resize(std::min(shared.size() - 1, shared.rfind('/')));
    return shared;
}

bool IsKeptName(std::string_view name)
{
    constexpr std::size_t kDigits = 16;
    return name.size() == kDigits + 5 && (name.ends_with(".text") || name.ends_with(".pack")) &&
           std::all_of(name.begin(), name.begin() + kDigits,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Opens the file `name` of the open folder `folder` for reading when it is a regular
// file of the person's own, never through a symbolic link and never waiting on a pipe;
// `bytes` is then its size.
UniqueFd OpenKept(int folder, const std::string& name, std::uint64_t& bytes)
{
    UniqueFd fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
        return {};
    bytes = static_cast<std::uint64_t>(status.st_size);
    return fd;
}

// Removes every kept text of the open folder `folder`; false when one could not be removed.
bool RemoveKeptTexts(int folder)
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return false;
    DIR* const entries = ::fdopendir(listed);
    if (entries == nullptr) {
        ::close(listed);
        return false;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(entries))
        if (IsKeptName(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(entries);
    for (const std::string& name : names)
        if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) return false;
    return true;
}

// The folder at `path` when it is fit to keep texts in: a folder, not a symbolic link to
// one, of the effective user's own, which no one else can write (see DocumentTextCache).
// Invalid otherwise, `missing` telling whether it is not there at all. It is looked at
// once opened, so that what is checked is what is used, whatever the name leads to later.
UniqueFd OpenOwnFolder(const std::string& path, bool& missing)
{
    UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    missing = !folder.valid() && errno == ENOENT;
    struct stat status {};
    if (!folder.valid() || ::fstat(folder.get(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid())
        return {};
    if ((status.st_mode & 077) != 0) {
        // Theirs alone from now on, before anything kept there is looked at.
        if (::fchmod(folder.get(), status.st_mode & 0700) != 0) return {};
        if ((status.st_mode & 022) != 0 && !RemoveKeptTexts(folder.get())) return {};
    }
    return folder;
}

// More reading threads than this only wait for the disk.
constexpr unsigned kMostReaders = 4;
// How often Read reports its progress.
constexpr std::chrono::milliseconds kReportEvery {50};

}  // namespace

DocumentTextCache::DocumentTextCache(std::string diskFolder, DocumentLimits limits, std::size_t memoryBytes)
    : diskFolder_(std::move(diskFolder)), limits_(limits), memoryBytes_(memoryBytes)
{
}

std::uint64_t DocumentTextCache::documentsRead() const
{
    const std::lock_guard lock(mutex_);
    return documentsRead_;
}

std::optional<FileStamp> DocumentTextCache::KeptStamp(const std::string& path) const
{
    const std::lock_guard lock(mutex_);
    const auto kept = kept_.find(path);
    if (kept == kept_.end()) return std::nullopt;
    return kept->second.stamp;
}

std::optional<CachedText> DocumentTextCache::FromMemory(const std::string& path, const FileStamp& stamp)
{
    const std::lock_guard lock(mutex_);
    const auto kept = kept_.find(path);
    if (kept == kept_.end() || !(kept->second.stamp == stamp)) return std::nullopt;
    kept->second.lastUse = ++uses_;
    return kept->second.text;
}

void DocumentTextCache::Keep(const std::string& path, const FileStamp& stamp, const CachedText& text)
{
    const std::lock_guard lock(mutex_);
    const auto bytesOf = [](const Kept& kept) { return kept.text.text ? kept.text.text->bytes() : 0; };
    if (const auto old = kept_.find(path); old != kept_.end()) {
        keptBytes_ -= bytesOf(old->second);
        kept_.erase(old);
    }
    Kept& kept = kept_[path];
    kept = {stamp, text, ++uses_};
    keptBytes_ += bytesOf(kept);
    // The least recently used go first; the one just kept stays whatever its size.
    while (keptBytes_ > memoryBytes_ && kept_.size() > 1) {
        auto oldest = kept_.end();
        for (auto i = kept_.begin(); i != kept_.end(); ++i)
            if (i->first != path && (oldest == kept_.end() || i->second.lastUse < oldest->second.lastUse)) oldest = i;
        keptBytes_ -= bytesOf(oldest->second);
        kept_.erase(oldest);
    }
}

CachedText DocumentTextCache::Text(const std::string& path)
{
    return TextOf(path, true, nullptr);
}

CachedText DocumentTextCache::TextOf(const std::string& path, bool ownFile, ReadText* found)
{
    const std::optional<FileStamp> stamp = FileStampOf(path);
    if (!stamp) return {nullptr, FileErrorText("Cannot read", path, std::strerror(errno))};
    if (std::optional<CachedText> kept = FromMemory(path, *stamp)) {
        if (found != nullptr) *found = {stamp, kept->text};
        return *kept;
    }

    CachedText result;
    std::optional<std::pair<std::string, std::string>> pack;
    {
        const std::lock_guard lock(mutex_);
        if (const auto known = packOf_.find(path); known != packOf_.end()) pack = known->second;
    }
    if (pack) {
        std::vector<std::shared_ptr<const SearchableText>> texts(1);
        FromPack(pack->first, pack->second, {path}, {stamp}, texts);
        result.text = std::move(texts.front());
    }
    const bool fromPack = result.text != nullptr;
    if (!result.text) result.text = FromDisk(path, *stamp);
    if (!result.text) {
        DocumentTextResult read = ReadDocumentFileText(path, limits_);
        {
            const std::lock_guard lock(mutex_);
            ++documentsRead_;
        }
        if (read.text) {
            try {
                result.text = std::make_shared<const SearchableText>(*read.text);
            } catch (const std::invalid_argument& error) {
                result.reason = error.what();
            }
        } else {
            result.reason = std::move(read.reason);
        }
        // A document written while it was read is read again next time.
        if (FileStampOf(path) != stamp) return result;
        if (result.text && ownFile) ToDisk(path, *stamp, *result.text);
    }
    Keep(path, *stamp, result);
    if (found != nullptr) *found = {stamp, result.text, !fromPack};
    return result;
}

bool DocumentTextCache::Read(const std::vector<std::string>& paths, const Progress& progress)
{
    const auto goOn = [&](std::size_t done) { return !progress || progress(done, paths.size()); };
    if (!goOn(0)) return false;
    if (paths.empty()) return true;

    // What memory does not have is looked for in the pack of the documents' folder, and
    // only what is not there either is read, on the threads below. Each one's text and
    // stamp are held until the end, to write the pack anew when it lacked any.
    const bool packing = !diskFolder_.empty();
    std::vector<ReadText> texts(packing ? paths.size() : 0);
    std::vector<std::size_t> left;
    std::string shared;
    std::string packName;
    if (packing) {
        shared = SharedFolder(paths);
        packName = PackName(shared);
        std::vector<std::optional<FileStamp>> stamps(paths.size());
        std::vector<std::shared_ptr<const SearchableText>> packed(paths.size());
        bool lookInPack = false;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            stamps[i] = FileStampOf(paths[i]);
            if (!stamps[i]) continue;
            if (std::optional<CachedText> kept = FromMemory(paths[i], *stamps[i]))
                texts[i] = {stamps[i], kept->text};
            else
                lookInPack = true;
        }
        if (lookInPack) FromPack(packName, shared, paths, stamps, packed);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (packed[i]) {
                Keep(paths[i], *stamps[i], {packed[i], {}});
                texts[i] = {stamps[i], std::move(packed[i])};
                const std::lock_guard lock(mutex_);
                packOf_[paths[i]] = {packName, shared};
            } else if (!texts[i].stamp) {
                left.push_back(i);
            }
        }
    } else {
        left.resize(paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) left[i] = i;
    }
    // The readers only count; the calling thread reports every so often, so that a
    // thousand documents kept on disk are not a thousand wake-ups.
    std::atomic<std::size_t> next = 0;
    std::atomic<std::size_t> done = paths.size() - left.size();
    std::atomic<bool> stop = false;
    std::mutex finishedMutex;
    std::condition_variable finishedChanged;
    unsigned finished = 0;
    const auto readSome = [&] {
        for (std::size_t i = next++; i < left.size() && !stop; i = next++) {
            TextOf(paths[left[i]], !packing, packing ? &texts[left[i]] : nullptr);
            ++done;
        }
        const std::lock_guard lock(finishedMutex);
        ++finished;
        finishedChanged.notify_all();
    };
    const unsigned readers =
        static_cast<unsigned>(std::min<std::size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, kMostReaders),
                                                    left.size()));
    std::vector<std::thread> threads;
    // Whatever happens, progress throwing included, the readers stop and are waited for.
    struct Joiner {
        std::vector<std::thread>& threads;
        std::atomic<bool>& stop;
        ~Joiner()
        {
            stop = true;
            for (std::thread& thread : threads) thread.join();
        }
    } joiner {threads, stop};
    for (unsigned i = 0; i < readers; ++i) threads.emplace_back(readSome);

    std::unique_lock lock(finishedMutex);
    while (finished < readers) {
        finishedChanged.wait_for(lock, kReportEvery, [&] { return finished == readers; });
        if (finished == readers) break;
        lock.unlock();
        const bool going = goOn(done);
        lock.lock();
        if (!going) return false;  // the joiner waits for the documents being read
    }
    lock.unlock();
    // Only a text the pack lacked makes it anew: a document that cannot be read is not
    // kept, and would otherwise have it written at every reading; nor is a document
    // named twice, found kept the second time.
    const bool lacked = packing && std::any_of(left.begin(), left.end(),
                                               [&](std::size_t i) { return texts[i].text && texts[i].fresh; });
    if (lacked && ToPack(packName, shared, paths, texts)) {
        const std::lock_guard kept(mutex_);
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (texts[i].stamp && texts[i].text) packOf_[paths[i]] = {packName, shared};
    }
    return goOn(paths.size());
}

int DocumentTextCache::DiskFolder(bool create) const
{
    const std::lock_guard lock(folderMutex_);
    if (folderRefused_) return -1;
    // A folder removed since (the person may remove it at any time) is made anew.
    struct stat status {};
    if (folder_.valid() && ::fstat(folder_.get(), &status) == 0 && status.st_nlink > 0) return folder_.get();
    folder_ = UniqueFd();
    if (create) {
        // The folders made here are the person's own alone (0700, as the cache folder's
        // rules ask): the texts are those of their documents.
        for (std::size_t slash = diskFolder_.find('/', 1); slash != std::string::npos;
             slash = diskFolder_.find('/', slash + 1))
            ::mkdir(diskFolder_.substr(0, slash).c_str(), 0700);
        ::mkdir(diskFolder_.c_str(), 0700);
    }
    bool missing = false;
    folder_ = OpenOwnFolder(diskFolder_, missing);
    // One that is not there yet may be made when a text is first kept.
    folderRefused_ = !folder_.valid() && !missing;
    return folder_.get();
}

std::shared_ptr<const SearchableText> DocumentTextCache::FromDisk(const std::string& path,
                                                                  const FileStamp& stamp) const
{
    if (diskFolder_.empty() || path.size() > kMostPathBytes) return nullptr;
    const int folder = DiskFolder(false);
    if (folder < 0) return nullptr;
    // Each part is read straight into the string that keeps it: a search of kept texts
    // is mostly this reading. O_NONBLOCK: a pipe in its place is refused below, not
    // waited on.
    const UniqueFd fd(::openat(folder, KeptName(path).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    // None kept, a symbolic link, or anything but a file of the person's own: read past.
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
        return nullptr;
    const auto fileBytes = static_cast<std::uint64_t>(status.st_size);
    std::uint64_t offset = 0;
    const auto read = [&](char* into, std::uint64_t size) {
        for (std::uint64_t done = 0; done < size;) {
            const ssize_t got = ::pread(fd.get(), into + done, size - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            done += static_cast<std::uint64_t>(got);
        }
        offset += size;
        return true;
    };
    std::array<char, kHeaderBytes> header {};
    if (!read(header.data(), header.size()) || std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) return nullptr;
    const auto number = [&](std::size_t index) {
        std::uint64_t value = 0;
        std::memcpy(&value, header.data() + sizeof kMagic + index * sizeof value, sizeof value);
        return value;
    };
    const FileStamp kept {number(0), number(1), number(2), static_cast<std::int64_t>(number(3))};
    const std::uint64_t pathBytes = number(4);
    const std::uint64_t paragraphs = number(5);
    const std::uint64_t textBytes = number(6);
    const std::uint64_t preparedBytes = number(7);
    const std::uint64_t startsBytes = (paragraphs + 1) * sizeof(std::uint32_t);
    // A character folds to three at the most: the prepared text is bounded by the text.
    if (!(kept == stamp) || number(8) != kUnicodeData || pathBytes != path.size() ||
        textBytes > limits_.maxTextBytes || preparedBytes > 4 * limits_.maxTextBytes + paragraphs ||
        paragraphs > fileBytes || fileBytes != kHeaderBytes + pathBytes + 2 * startsBytes + textBytes + preparedBytes)
        return nullptr;
    std::string keptPath(pathBytes, '\0');
    if (!read(keptPath.data(), pathBytes) || keptPath != path) return nullptr;
    const auto readStarts = [&](std::vector<std::uint32_t>& starts) {
        starts.resize(paragraphs + 1);
        return read(reinterpret_cast<char*>(starts.data()), startsBytes);
    };
    const auto readText = [&](std::string& text, std::uint64_t size) {
        text.resize(size);
        return read(text.data(), size);
    };
    std::vector<std::uint32_t> starts;
    std::string text;
    SearchableText::Prepared folded;
    if (!readStarts(starts) || !readText(text, textBytes) || !readStarts(folded.starts) ||
        !readText(folded.text, preparedBytes))
        return nullptr;
    try {
        return std::make_shared<const SearchableText>(std::move(text), std::move(starts), std::move(folded));
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}

void DocumentTextCache::ToDisk(const std::string& path, const FileStamp& stamp, const SearchableText& text) const
{
    if (diskFolder_.empty() || path.size() > kMostPathBytes) return;
    std::string bytes(kMagic, sizeof kMagic);
    const SearchableText::PreparedText folded = text.PreparedFor({});
    for (std::uint64_t number : {stamp.device, stamp.inode, stamp.size, static_cast<std::uint64_t>(stamp.modifiedNs),
                                 std::uint64_t {path.size()}, std::uint64_t {text.paragraphCount()},
                                 std::uint64_t {text.text().size()}, std::uint64_t {folded.text.size()}, kUnicodeData})
        Append(bytes, number);
    bytes += path;
    const auto appendStarts = [&](std::span<const std::uint32_t> starts) {
        bytes.append(reinterpret_cast<const char*>(starts.data()), starts.size() * sizeof(std::uint32_t));
    };
    appendStarts(text.starts());
    bytes += text.text();
    appendStarts(folded.starts);
    bytes += folded.text;
    const int folder = DiskFolder(true);
    if (folder < 0) return;
    const std::string name = KeptName(path);
    const std::string shown = diskFolder_ + "/" + name;
    try {
        // A new file of the folder's own, renamed over the name: whatever had the name,
        // a symbolic link included, is replaced, and nothing it leads to is touched.
        const TemporaryFileArea area(folder, [&](std::string_view entry) { return IsTemporaryFileFor(entry, name); });
        TemporaryFile temporary(folder, name, 0600, shown);
        WriteAll(temporary.fd(), bytes.data(), bytes.size(), shown);
        // Losing a kept text costs one more reading of its document: not worth a sync.
        temporary.Finish(false);
        temporary.RenameTo(name);
    } catch (const FileError&) {
        // Kept in memory only.
    }
}

bool DocumentTextCache::FromPack(const std::string& packName, const std::string& shared,
                                 const std::vector<std::string>& paths,
                                 const std::vector<std::optional<FileStamp>>& stamps,
                                 std::vector<std::shared_ptr<const SearchableText>>& texts) const
{
    const int folder = DiskFolder(false);
    if (folder < 0) return false;
    std::uint64_t fileBytes = 0;
    const UniqueFd fd = OpenKept(folder, packName, fileBytes);
    if (!fd.valid() || fileBytes < kPackHeaderBytes || fileBytes > std::numeric_limits<std::size_t>::max() / 2)
        return false;
    // The texts are searched where the file lies in memory, not copied: the file is never
    // changed in place, only replaced whole, so what is mapped stays as it was read. The
    // paragraphs' starts are copied, and checked against the texts, once.
    void* const mapped = ::mmap(nullptr, fileBytes, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd.get(), 0);
    if (mapped == MAP_FAILED) return false;
    const std::shared_ptr<const void> memory(mapped, [fileBytes](const void* at) {
        ::munmap(const_cast<void*>(at), fileBytes);
    });
    const char* const bytes = static_cast<const char*>(mapped);
    if (std::memcmp(bytes, kPackMagic, sizeof kPackMagic) != 0) return false;
    const auto number = [&](std::uint64_t at) {
        std::uint64_t value = 0;
        std::memcpy(&value, bytes + at, sizeof value);
        return value;
    };
    const std::uint64_t sharedBytes = number(sizeof kPackMagic + 8);
    const std::uint64_t count = number(sizeof kPackMagic + 16);
    const std::uint64_t indexBytes = number(sizeof kPackMagic + 24);
    if (number(sizeof kPackMagic) != kUnicodeData || sharedBytes != shared.size() || indexBytes > fileBytes ||
        count > indexBytes / kIndexEntryBytes || kPackHeaderBytes + sharedBytes + indexBytes > fileBytes ||
        std::string_view(bytes + kPackHeaderBytes, sharedBytes) != shared)
        return false;
    const std::uint64_t indexEnd = kPackHeaderBytes + sharedBytes + indexBytes;

    // The documents asked for, found in the index with the stamps they have now.
    std::unordered_map<std::string_view, std::size_t> wanted;
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (stamps[i]) wanted.emplace(paths[i], i);
    struct Found {
        std::size_t index;
        std::uint64_t offset;
        std::uint64_t paragraphs;
        std::uint64_t textBytes;
        std::uint64_t preparedBytes;
    };
    std::vector<Found> found;
    std::uint64_t at = kPackHeaderBytes + sharedBytes;
    std::uint64_t body = indexEnd;
    for (std::uint64_t entry = 0; entry < count; ++entry) {
        if (indexEnd - at < kIndexEntryBytes) return false;
        const FileStamp kept {number(at), number(at + 8), number(at + 16), static_cast<std::int64_t>(number(at + 24))};
        const std::uint64_t pathBytes = number(at + 32);
        const std::uint64_t paragraphs = number(at + 40);
        const std::uint64_t textBytes = number(at + 48);
        const std::uint64_t preparedBytes = number(at + 56);
        at += kIndexEntryBytes;
        // A character folds to three at the most: the prepared text is bounded by the text.
        if (pathBytes > indexEnd - at || textBytes > limits_.maxTextBytes ||
            preparedBytes > 4 * limits_.maxTextBytes + paragraphs || paragraphs > fileBytes)
            return false;
        const std::string_view path(bytes + at, pathBytes);
        at += pathBytes;
        const std::uint64_t bodyBytes = 2 * (paragraphs + 1) * sizeof(std::uint32_t) + textBytes + preparedBytes;
        if (bodyBytes > fileBytes - body) return false;
        if (const auto asked = wanted.find(path); asked != wanted.end() && *stamps[asked->second] == kept) {
            found.push_back({asked->second, body, paragraphs, textBytes, preparedBytes});
            wanted.erase(asked);
        }
        body += bodyBytes;
    }
    if (at != indexEnd || body != fileBytes) return false;

    for (const Found& one : found) {
        const char* part = bytes + one.offset;
        const auto starts = [&] {
            std::vector<std::uint32_t> read(one.paragraphs + 1);
            std::memcpy(read.data(), part, read.size() * sizeof(std::uint32_t));
            part += read.size() * sizeof(std::uint32_t);
            return read;
        };
        const auto text = [&](std::uint64_t size) {
            const std::string_view read(part, size);
            part += size;
            return read;
        };
        std::vector<std::uint32_t> textStarts = starts();
        const std::string_view textBytes = text(one.textBytes);
        std::vector<std::uint32_t> preparedStarts = starts();
        const std::string_view preparedText = text(one.preparedBytes);
        try {
            texts[one.index] = std::make_shared<const SearchableText>(memory, textBytes, std::move(textStarts),
                                                                      preparedText, std::move(preparedStarts));
        } catch (const std::invalid_argument&) {
            // Read from its document instead.
        }
    }
    return true;
}

bool DocumentTextCache::ToPack(const std::string& packName, const std::string& shared,
                               const std::vector<std::string>& paths, const std::vector<ReadText>& texts) const
{
    std::string index;
    std::uint64_t count = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!texts[i].stamp || !texts[i].text || paths[i].size() > kMostPathBytes) continue;
        const FileStamp& stamp = *texts[i].stamp;
        const SearchableText& text = *texts[i].text;
        for (std::uint64_t number :
             {stamp.device, stamp.inode, stamp.size, static_cast<std::uint64_t>(stamp.modifiedNs),
              std::uint64_t {paths[i].size()}, std::uint64_t {text.paragraphCount()},
              std::uint64_t {text.text().size()}, std::uint64_t {text.PreparedFor({}).text.size()}})
            Append(index, number);
        index += paths[i];
        ++count;
    }
    std::string bytes(kPackMagic, sizeof kPackMagic);
    for (std::uint64_t number : {kUnicodeData, std::uint64_t {shared.size()}, count, std::uint64_t {index.size()}})
        Append(bytes, number);
    bytes += shared;
    bytes += index;

    const int folder = DiskFolder(true);
    if (folder < 0) return false;
    const std::string shown = diskFolder_ + "/" + packName;
    try {
        // A new file of the folder's own, renamed over the name, as for a file of one text:
        // a run killed while it writes leaves the pack there before whole, and two runs
        // that write at once each rename a whole one.
        const TemporaryFileArea area(folder,
                                     [&](std::string_view entry) { return IsTemporaryFileFor(entry, packName); });
        TemporaryFile temporary(folder, packName, 0600, shown);
        const auto add = [&](const char* data, std::size_t size) {
            if (bytes.size() + size > kPackWriteBytes) {
                WriteAll(temporary.fd(), bytes.data(), bytes.size(), shown);
                bytes.clear();
            }
            if (size > kPackWriteBytes)
                WriteAll(temporary.fd(), data, size, shown);
            else
                bytes.append(data, size);
        };
        const auto addStarts = [&](std::span<const std::uint32_t> starts) {
            add(reinterpret_cast<const char*>(starts.data()), starts.size() * sizeof(std::uint32_t));
        };
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (!texts[i].stamp || !texts[i].text || paths[i].size() > kMostPathBytes) continue;
            const SearchableText& text = *texts[i].text;
            const SearchableText::PreparedText folded = text.PreparedFor({});
            addStarts(text.starts());
            add(text.text().data(), text.text().size());
            addStarts(folded.starts);
            add(folded.text.data(), folded.text.size());
        }
        WriteAll(temporary.fd(), bytes.data(), bytes.size(), shown);
        // Losing the pack costs one more reading of the documents: not worth a sync.
        temporary.Finish(false);
        temporary.RenameTo(packName);
        return true;
    } catch (const FileError&) {
        return false;  // kept in memory only
    }
}

std::string DocumentTextCacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::string folder;
    if (cache != nullptr && cache[0] == '/') {
        folder = cache;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') return {};
        folder = std::string(home) + "/.cache";
    }
    return folder + "/quillnest/document-text";
}

}  // namespace qn
