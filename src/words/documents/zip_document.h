#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

typedef struct zip zip_t;

namespace qn {

// A zip container opened for reading one entry at a time, through libzip: an entry is
// found by name, inflated in chunks, and its CRC is checked when it has been read whole.
// Failures are reported as short reasons ("damaged zip: …"), never thrown.
class ZipDocument {
public:
    // Opens the zip held in `bytes`, which must outlive this object.
    static ZipDocument FromBytes(std::string_view bytes);
    // Opens the zip in the open file `fd`; the descriptor stays the caller's.
    static ZipDocument FromFile(int fd);

    ~ZipDocument();
    ZipDocument(ZipDocument&& other) noexcept;
    ZipDocument& operator=(ZipDocument&&) = delete;
    ZipDocument(const ZipDocument&) = delete;
    ZipDocument& operator=(const ZipDocument&) = delete;

    // Why the zip could not be opened; empty when it was.
    const std::string& failure() const { return failure_; }

    // Whether the zip holds an entry `name`.
    bool HasEntry(const std::string& name) const;

    // The names of the zip's entries in their order, or none when more than `maxEntries`
    // (then `tooMany` is true). Empty when the zip was not opened.
    std::vector<std::string> EntryNames(std::uint64_t maxEntries, bool& tooMany) const;

    // Hands the uncompressed bytes of the entry `name` to `consume` in chunks, stopping
    // when `consume` returns false. More than `maxBytes` of them is a failure, whatever
    // the entry's header claims: `tooLarge` is then the reason. Returns the reason of a
    // failure, or an empty string.
    std::string ReadEntry(const std::string& name, std::uint64_t maxBytes, const std::string& tooLarge,
                          const std::function<bool(std::string_view)>& consume);

private:
    ZipDocument(zip_t* archive, std::string failure) : archive_(archive), failure_(std::move(failure)) {}

    zip_t* archive_;
    std::string failure_;
};

}  // namespace qn
