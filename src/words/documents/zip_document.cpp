#include "words/documents/zip_document.h"

#include "platform/core_text.h"
#include "words/documents/chunk_pipe.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <unistd.h>
#include <thread>
#include <utility>
#include <vector>

namespace qn {

namespace {

constexpr std::size_t kChunkBytes = 256 * 1024;
constexpr int kPipeBuffers = 4;
// An entry whose header claims at most this much is inflated on the reading thread: a
// thread and its buffers would cost more than the overlap saves. Most entries of a
// chapter (its styles, notes and body) are this small.
constexpr std::uint64_t kInlineBytes = 1024 * 1024;
constexpr std::size_t kInlineChunkBytes = 64 * 1024;

// The buffer an entry is inflated into on the reading thread: one per thread, kept for
// the thread's next entries, so reading many small documents allocates nothing here.
// A read that starts while the thread's buffer is in use (from within a consumer) gets
// one of its own.
class InlineBuffer {
public:
    InlineBuffer() {
        if (!inUse_) {
            inUse_ = true;
            owner_ = true;
            if (!kept_) kept_.reset(new char[kInlineChunkBytes]);  // uninitialised: written before read
            bytes_ = kept_.get();
        } else {
            own_.reset(new char[kInlineChunkBytes]);
            bytes_ = own_.get();
        }
    }
    ~InlineBuffer() {
        if (owner_) inUse_ = false;
    }
    InlineBuffer(const InlineBuffer&) = delete;
    InlineBuffer& operator=(const InlineBuffer&) = delete;

    std::span<char> bytes() const { return {bytes_, kInlineChunkBytes}; }

private:
    static thread_local std::unique_ptr<char[]> kept_;
    static thread_local bool inUse_;
    std::unique_ptr<char[]> own_;
    char* bytes_ = nullptr;
    bool owner_ = false;
};

thread_local std::unique_ptr<char[]> InlineBuffer::kept_;
thread_local bool InlineBuffer::inUse_ = false;

// Closes an entry when the read ends, however it ends.
class Entry {
public:
    explicit Entry(zip_file_t* file) : file_(file) {}
    ~Entry() { zip_fclose(file_); }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

private:
    zip_file_t* file_;
};

std::string Damaged(const zip_error_t* error)
{
    return FillText(CoreText("qn::Documents", "damaged zip: %1"),
                    {zip_error_strerror(const_cast<zip_error_t*>(error))});
}

// Opens an archive on `source` (nullptr when making it failed with `error`). The archive
// then owns the source; a source that cannot be opened is freed here.
std::pair<zip_t*, std::string> OpenOnSource(zip_source_t* source, zip_error_t& error)
{
    zip_t* archive = nullptr;
    std::string failure;
    if (source != nullptr) {
        archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (archive == nullptr) {
            zip_source_free(source);
        }
    }
    if (archive == nullptr) {
        failure = Damaged(&error);
    }
    zip_error_fini(&error);
    return {archive, std::move(failure)};
}

}  // namespace

ZipDocument ZipDocument::FromBytes(std::string_view bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    auto [archive, failure] = OpenOnSource(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), error);
    return ZipDocument(archive, std::move(failure));
}

ZipDocument ZipDocument::FromFile(int fd)
{
    // A stream of its own, so closing it leaves the caller's descriptor open.
    const int own = ::dup(fd);
    FILE* file = own < 0 ? nullptr : ::fdopen(own, "rb");
    if (file == nullptr) {
        if (own >= 0) ::close(own);
        return ZipDocument(nullptr, CoreText("qn::Documents", "cannot read the document"));
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
    if (source == nullptr) {
        std::fclose(file);
    }
    auto [archive, failure] = OpenOnSource(source, error);
    return ZipDocument(archive, std::move(failure));
}

ZipDocument::ZipDocument(ZipDocument&& other) noexcept
    : archive_(std::exchange(other.archive_, nullptr)), failure_(std::move(other.failure_)) {}

ZipDocument::~ZipDocument()
{
    if (archive_ != nullptr) {
        zip_discard(archive_);
    }
}

bool ZipDocument::HasEntry(const std::string& name) const
{
    return archive_ != nullptr && zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

std::vector<std::string> ZipDocument::EntryNames(std::uint64_t maxEntries, bool& tooMany) const
{
    tooMany = false;
    std::vector<std::string> names;
    if (archive_ == nullptr) return names;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count < 0) return names;
    if (static_cast<std::uint64_t>(count) > maxEntries) {
        tooMany = true;
        return names;
    }
    names.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(index), 0);
        if (name != nullptr) names.emplace_back(name);
    }
    return names;
}

std::string ZipDocument::ReadEntry(const std::string& name, std::uint64_t maxBytes, const std::string& tooLarge,
                                   const std::function<bool(std::string_view)>& consume)
{
    if (archive_ == nullptr) {
        return failure_;
    }
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    zip_file_t* entry = index < 0 ? nullptr : zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (entry == nullptr) {
        const zip_error_t* error = zip_get_error(archive_);
        if (zip_error_code_zip(error) == ZIP_ER_NOENT) {
            return FillText(CoreText("qn::Documents", "no %1 in the document"), {name});
        }
        return Damaged(error);
    }
    std::string failure;
    std::uint64_t total = 0;
    // Inflates the next bytes into `buffer`: how many, 0 at the end of the entry or on a
    // failure (then in `failure`). Never more than one byte past the limit is inflated,
    // whatever the entry's header claims.
    const auto inflate = [&](std::span<char> buffer) -> std::size_t {
        const std::uint64_t remaining = maxBytes - total;
        const std::uint64_t wanted = remaining < buffer.size() ? remaining + 1 : buffer.size();
        const zip_int64_t got = zip_fread(entry, buffer.data(), wanted);
        if (got < 0) {
            failure = Damaged(zip_file_get_error(entry));
            return 0;
        }
        total += static_cast<std::uint64_t>(got);
        if (total > maxBytes) {
            failure = tooLarge;
            return 0;
        }
        return static_cast<std::size_t>(got);
    };
    const Entry closer(entry);
    // The size the header claims only chooses the way; the limit holds either way.
    zip_stat_t stat;
    zip_stat_init(&stat);
    const bool small = zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
                       (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size <= kInlineBytes;
    if (small) {
        InlineBuffer buffer;
        while (const std::size_t got = inflate(buffer.bytes())) {
            if (!consume(std::string_view(buffer.bytes().data(), got))) {
                break;
            }
        }
        return failure;
    }
    // A large entry is inflated on a thread of its own while this one consumes, so it
    // takes as long as the slower of the two, not their sum.
    ChunkPipe pipe(kChunkBytes, kPipeBuffers);
    std::thread inflater([&] {
        for (;;) {
            const std::span<char> buffer = pipe.FreeBuffer();
            const std::size_t got = buffer.empty() ? 0 : inflate(buffer);
            if (got == 0) {
                break;
            }
            pipe.Send(buffer, got);
        }
        pipe.Close();
    });
    try {
        while (const auto chunk = pipe.Receive()) {
            if (!consume(*chunk)) {
                break;
            }
        }
    } catch (...) {
        pipe.Stop();
        inflater.join();
        throw;
    }
    pipe.Stop();
    inflater.join();
    return failure;
}

}  // namespace qn
