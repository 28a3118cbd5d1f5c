#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qn {

// The description of one snapshot: its dates ("DD MM YYYY", kept as text and never
// parsed) and a free description of several lines. Reads and writes the snapshot's
// description file "snap" + M + ".txt".
class _snap_data {
public:
    std::vector<std::string> description;  // one entry a line
    std::string creationDate;
    std::string lastModifiedDate;

    // Reads a description file. The description is cleared first; each date keeps its
    // old value unless the file sets it. Throws FileError when the file cannot be read.
    void LoadFromFile(const std::string& fileName);
    // LoadFromFile for a caller that must not go on with a damaged file: a file that ends
    // before its "<end>" line also throws FileError, naming it.
    void LoadCompleteFile(const std::string& fileName);
    // Replaces the file with this description, atomically; throws FileError on failure
    // and leaves the previous file as it was.
    void SaveToFile(const std::string& fileName) const;

    // What LoadFromFile does, on a file's text. Keys are whole lines, matched exactly, in
    // any order; other lines are skipped. A text that ends before its "<end>" line, or
    // inside the description before "[end]", keeps what was read. Returns whether the
    // text reached its "<end>" line: a file cut short is read as far as it goes, and a
    // caller that must not pass on a damaged file can tell.
    bool LoadFromText(std::string_view text);
    // The file's text as SaveToFile writes it.
    std::string ToText() const;

    int DescriptionCount() const;
    // The line at `index` (from 0); empty when there is no such line.
    std::string DescriptionLine(int index) const;
};

}  // namespace qn
