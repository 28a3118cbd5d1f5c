#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace qn {

// The works opened or saved last, newest first, kept in a small file of their own in
// the user folder: one absolute path a line.
//
// Every call reads the file afresh, so two running programs add to one list instead of
// each writing back the copy it read at start-up. The file is written whole through the
// atomic writer, unsynced (see recent_works.cpp), and only when its content changes. A missing file is an empty list; a
// damaged one keeps what can be read (blank, relative or repeated lines are skipped, and only the first eight count);
// one that is not a regular file or is larger than 1 MB is an empty list, written over by the next Add.
class RecentWorks {
public:
    static constexpr std::size_t kMaxCount = 8;

    explicit RecentWorks(std::string filePath) : filePath_(std::move(filePath)) {}
    // The list of the user folder `userPath`.
    static RecentWorks InUserFolder(const std::string& userPath);

    const std::string& filePath() const { return filePath_; }

    // The works, newest first. Throws FileError when the file exists and reading it fails.
    std::vector<std::string> List() const;
    // Puts `workFile` (made absolute) first, dropping an older entry for it and any
    // beyond the eighth. Throws FileError when the list cannot be written.
    void Add(const std::string& workFile);
    // Drops `workFile` from the list. Throws FileError when the list cannot be written.
    void Remove(const std::string& workFile);

private:
    // The file's content; empty when there is none.
    std::string Read() const;
    static std::vector<std::string> Parse(const std::string& content);
    static std::string Content(const std::vector<std::string>& works);

    std::string filePath_;
};

}  // namespace qn
