#include "words/document_text_cache.h"

#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace qn {

namespace {

// A kept text on disk, in the machine's own byte order (the cache is never carried to
// another machine):
//   the 8 bytes of kMagic;
//   7 unsigned 64-bit numbers: the document's device, inode, size and modification time
//   (ns), the length of its path, the number of its paragraphs, the length of its text;
//   the path; the paragraphs' starts (one more than the paragraphs, 32 bits each); the text.
constexpr char kMagic[8] = {'Q', 'N', 'T', 'E', 'X', 'T', '1', '\n'};
constexpr std::size_t kNumbers = 7;
constexpr std::size_t kHeaderBytes = sizeof kMagic + kNumbers * sizeof(std::uint64_t);
constexpr std::size_t kMostPathBytes = 4096;

void Append(std::string& out, std::uint64_t number)
{
    out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

std::uint64_t NumberAt(const std::string& bytes, std::size_t index)
{
    std::uint64_t number = 0;
    std::memcpy(&number, bytes.data() + sizeof kMagic + index * sizeof number, sizeof number);
    return number;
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

// More reading threads than this only wait for the disk.
constexpr unsigned kMostReaders = 4;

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
    const std::optional<FileStamp> stamp = FileStampOf(path);
    if (!stamp) return {nullptr, "Cannot read \"" + path + "\": " + std::strerror(errno)};
    if (std::optional<CachedText> kept = FromMemory(path, *stamp)) return *kept;

    CachedText result;
    result.text = FromDisk(path, *stamp);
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
        if (result.text) ToDisk(path, *stamp, *result.text);
    }
    Keep(path, *stamp, result);
    return result;
}

bool DocumentTextCache::Read(const std::vector<std::string>& paths, const Progress& progress)
{
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> stop = false;
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    std::size_t done = 0;
    const auto readSome = [&] {
        for (std::size_t i = next++; i < paths.size() && !stop; i = next++) {
            Text(paths[i]);
            const std::lock_guard lock(doneMutex);
            ++done;
            doneChanged.notify_all();
        }
    };
    const unsigned readers = std::clamp(std::thread::hardware_concurrency(), 1u, kMostReaders);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < readers && i < paths.size(); ++i) threads.emplace_back(readSome);

    bool whole = true;
    std::unique_lock lock(doneMutex);
    for (std::size_t reported = 0; reported < paths.size();) {
        doneChanged.wait(lock, [&] { return done > reported; });
        reported = done;
        lock.unlock();
        const bool goOn = !progress || progress(reported, paths.size());
        lock.lock();
        if (!goOn) {
            whole = false;
            break;
        }
    }
    lock.unlock();
    stop = true;
    for (std::thread& thread : threads) thread.join();
    return whole;
}

std::string DocumentTextCache::DiskPath(const std::string& path) const
{
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.text", static_cast<unsigned long long>(NameHash(path)));
    return diskFolder_ + "/" + name;
}

std::shared_ptr<const SearchableText> DocumentTextCache::FromDisk(const std::string& path,
                                                                  const FileStamp& stamp) const
{
    if (diskFolder_.empty() || path.size() > kMostPathBytes) return nullptr;
    const std::size_t most = kHeaderBytes + kMostPathBytes + 5 * static_cast<std::size_t>(limits_.maxTextBytes) + 4;
    std::string bytes;
    try {
        bytes = ReadWholeFile(DiskPath(path), most);
    } catch (const FileError&) {
        return nullptr;  // none kept, or one that is no kept text
    }
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return nullptr;
    const FileStamp kept {NumberAt(bytes, 0), NumberAt(bytes, 1), NumberAt(bytes, 2),
                          static_cast<std::int64_t>(NumberAt(bytes, 3))};
    const std::uint64_t pathBytes = NumberAt(bytes, 4);
    const std::uint64_t paragraphs = NumberAt(bytes, 5);
    const std::uint64_t textBytes = NumberAt(bytes, 6);
    if (!(kept == stamp) || pathBytes != path.size() || textBytes > limits_.maxTextBytes ||
        paragraphs > bytes.size() ||
        bytes.size() != kHeaderBytes + pathBytes + (paragraphs + 1) * sizeof(std::uint32_t) + textBytes)
        return nullptr;
    std::size_t at = kHeaderBytes;
    if (bytes.compare(at, pathBytes, path) != 0) return nullptr;
    at += pathBytes;
    std::vector<std::uint32_t> starts(paragraphs + 1);
    std::memcpy(starts.data(), bytes.data() + at, starts.size() * sizeof(std::uint32_t));
    at += starts.size() * sizeof(std::uint32_t);
    try {
        return std::make_shared<const SearchableText>(bytes.substr(at), std::move(starts));
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}

void DocumentTextCache::ToDisk(const std::string& path, const FileStamp& stamp, const SearchableText& text) const
{
    if (diskFolder_.empty() || path.size() > kMostPathBytes) return;
    std::string bytes(kMagic, sizeof kMagic);
    for (std::uint64_t number :
         {stamp.device, stamp.inode, stamp.size, static_cast<std::uint64_t>(stamp.modifiedNs),
          std::uint64_t {path.size()}, std::uint64_t {text.paragraphCount()}, std::uint64_t {text.text().size()}})
        Append(bytes, number);
    bytes += path;
    bytes.append(reinterpret_cast<const char*>(text.starts().data()), text.starts().size() * sizeof(std::uint32_t));
    bytes += text.text();
    try {
        for (std::size_t slash = diskFolder_.find('/', 1); slash != std::string::npos;
             slash = diskFolder_.find('/', slash + 1))
            CreateFolder(diskFolder_.substr(0, slash));
        CreateFolder(diskFolder_);
        // Losing a kept text costs one more reading of its document: not worth a sync.
        WriteFileAtomically(DiskPath(path), bytes, Durability::kUnsynced);
    } catch (const FileError&) {
        // Kept in memory only.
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
