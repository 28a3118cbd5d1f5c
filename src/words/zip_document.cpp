#include "words/zip_document.h"

#include "platform/core_text.h"
#include "words/chunk_pipe.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <thread>
#include <utility>
#include <vector>

namespace qn {

namespace {

constexpr std::size_t kChunkBytes = 256 * 1024;
constexpr int kPipeBuffers = 4;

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

std::string ZipDocument::ReadEntry(const std::string& name, std::uint64_t maxBytes, const std::string& tooLarge,
                                   const std::function<bool(std::string_view)>& consume)
{
    if (archive_ == nullptr) {
        return failure_;
    }
    zip_file_t* entry = zip_fopen(archive_, name.c_str(), 0);
    if (entry == nullptr) {
        const zip_error_t* error = zip_get_error(archive_);
        if (zip_error_code_zip(error) == ZIP_ER_NOENT) {
            return FillText(CoreText("qn::Documents", "no %1 in the document"), {name});
        }
        return Damaged(error);
    }
    // Inflating runs on a thread of its own while this one consumes, so a large
    // document takes as long as the slower of the two, not their sum.
    ChunkPipe pipe(kChunkBytes, kPipeBuffers);
    std::string failure;  // the inflater's, read once it has ended
    std::thread inflater([&] {
        std::uint64_t total = 0;
        while (std::vector<char>* buffer = pipe.FreeBuffer()) {
            // Never more than one byte past the limit, whatever the entry's header claims.
            const std::uint64_t remaining = maxBytes - total;
            const std::uint64_t wanted = remaining < buffer->size() ? remaining + 1 : buffer->size();
            const zip_int64_t got = zip_fread(entry, buffer->data(), wanted);
            if (got < 0) {
                failure = Damaged(zip_file_get_error(entry));
                break;
            }
            if (got == 0) {
                break;
            }
            total += static_cast<std::uint64_t>(got);
            if (total > maxBytes) {
                failure = tooLarge;
                break;
            }
            pipe.Send(buffer, static_cast<std::size_t>(got));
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
        zip_fclose(entry);
        throw;
    }
    pipe.Stop();
    inflater.join();
    zip_fclose(entry);
    return failure;
}

}  // namespace qn
