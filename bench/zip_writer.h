#pragma once

// Writes the one-entry zip files that stand for docx and odt documents in the benchmarks.

#include <zip.h>

#include <string>

namespace qn::bench {

inline bool WriteZip(const std::string& path, const std::string& name, const std::string& content)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return false;
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

}  // namespace qn::bench
