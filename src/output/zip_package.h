#pragma once

#include <string>
#include <vector>

namespace qn {

// One file of a zip package.
struct ZipEntry {
    std::string name;
    std::string content;
    bool stored = false;  // kept uncompressed (an EPUB's or ODT's "mimetype")
};

// The bytes of a zip file holding `entries` in their order, each compressed with deflate
// unless stored, with no extra fields, as ODT, DOCX and EPUB readers expect. Throws
// std::runtime_error when libzip fails.
// Each entry's time is now, or with kFixed 1 January 2024 at midnight, so that files
// shipped with the program are the same bytes whenever they are made.
enum class ZipTimes { kNow, kFixed };
std::string ZipPackage(const std::vector<ZipEntry>& entries, ZipTimes times = ZipTimes::kNow);

}  // namespace qn
