/*
 * Builds a zip archive wholly in memory with libzip and returns its bytes. A single buffer source
 * is shared: the archive writes into it at zip_close, then it is reopened and read back into a
 * string, and the extra reference from zip_source_keep keeps it alive once the archive lets go.
 * Entries are added from their content without copying, so `entries` must outlive zip_close. Any
 * libzip failure discards the archive and throws std::runtime_error with a translated text.
 */
#include "output/zip_package.h"

#include "platform/core_text.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace qn {

namespace {

// Throws with libzip's text for `error`; `what` names the step that failed.
[[noreturn]] void Fail(const char* what, zip_error_t* error)
{
    throw std::runtime_error(FillText(CoreText("qn::Manuscript", "Cannot make the zip package (%1): %2"),
                                      {what, zip_error_strerror(error)}));
}

}  // namespace

std::string ZipPackage(const std::vector<ZipEntry>& entries, ZipTimes times)
{
    zip_error_t error;
    zip_error_init(&error);
    // The archive is made in memory: the caller writes the file whole, or not at all.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr) Fail("buffer", &error);
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, &zip_source_free);
    zip_source_keep(buffer);  // zip_close frees its own reference; this one stays ours
    // ZIP_TRUNCATE starts from an empty archive whatever the buffer holds.
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        // The archive never took the source, so its reference is dropped here and `keep` drops
        // ours.
        zip_source_free(buffer);
        Fail("open", &error);
    }
    for (const ZipEntry& entry : entries) {
        zip_source_t* content = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
        const zip_int64_t index =
            content == nullptr ? -1 : zip_file_add(archive, entry.name.c_str(), content, ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                                  entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0) {
            // Only a source that zip_file_add refused is still ours to free; once added, the
            // archive owns it.
            if (content != nullptr && index < 0) zip_source_free(content);
            // libzip keeps what went wrong with the archive, not in `error`.
            const std::string reason = zip_error_strerror(zip_get_error(archive));
            zip_discard(archive);
            throw std::runtime_error(FillText(CoreText("qn::Manuscript", "Cannot make the zip package (%1): %2"),
                                              {entry.name, reason}));
        }
        // An MS-DOS time and date, which no time zone changes: 00:00, 2024-01-01.
        constexpr zip_uint16_t kMidnight = 0;
        // Year 2024 is stored as 44 in bits 9 to 15, month 1 in bits 5 to 8 and day 1 in bits 0 to
        // 4: 44·512 + 32 + 1 = 22561.
        constexpr zip_uint16_t kNewYear2024 = ((2024 - 1980) << 9) | (1 << 5) | 1;
        if (times == ZipTimes::kFixed &&
            zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), kMidnight, kNewYear2024, 0) != 0) {
            const std::string reason = zip_error_strerror(zip_get_error(archive));
            zip_discard(archive);
            throw std::runtime_error(FillText(CoreText("qn::Manuscript", "Cannot make the zip package (%1): %2"),
                                              {entry.name, reason}));
        }
    }
    if (zip_close(archive) != 0) {
        zip_error_t* closing = zip_get_error(archive);
        const std::string reason = zip_error_strerror(closing);
        zip_discard(archive);
        throw std::runtime_error(FillText(CoreText("qn::Manuscript", "Cannot make the zip package: %1"), {reason}));
    }
    // The buffer now holds the finished archive; its size is found by seeking to the end before
    // reading from the start.
    if (zip_source_open(buffer) != 0) Fail("read", zip_source_error(buffer));
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size < 0 ? 0 : size), '\0');
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
    if (size < 0 || read != size)
        throw std::runtime_error(CoreText("qn::Manuscript", "Cannot make the zip package: it could not be read back"));
    return bytes;
}

}  // namespace qn
