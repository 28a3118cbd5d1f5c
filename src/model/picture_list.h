#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

class UserDialogs;

// The notes of the open work's pictures: two parallel lists, a picture's bare file name
// and its one-line note. A name may occur more than once; every lookup uses the first.
//
// The notes file ("graph/notes.txt") is pairs of lines, file name then note, each line
// ended by a line feed; a missing notes file is an empty one. Its three file operations
// never throw: a failure is shown as "File handling error occurred. Details: <the error's
// text>" (which names the file and the reason) through `dialogs` and the result is false.
class cGLData {
public:
    void Clear();
    std::uint16_t Count() const;
    void Add(const std::string& fileName, const std::string& note);
    // Replaces the note of the first entry named `fileName`; false and nothing changed if none.
    bool SetNote(const std::string& fileName, const std::string& note);
    // Deletes the first entry named `fileName`; false if none.
    bool Remove(const std::string& fileName);
    // The note of the first entry named `fileName`, or "-1" when there is none.
    std::string GetNote(const std::string& fileName) const;

    // Replaces the lists with the content of a notes file. On a failure the entries read
    // before it stay.
    bool LoadFromFile(const std::string& path, UserDialogs& dialogs);
    // Replaces the notes file with all entries, atomically.
    bool SaveToFile(const std::string& path, UserDialogs& dialogs) const;
    // Adds one pair to the notes file (made if there is none); the lists are not touched.
    bool AppendToFile(const std::string& path, const std::string& fileName, const std::string& note,
                      UserDialogs& dialogs) const;

    // The notes file's text for the current lists, and the reverse: replaces the lists
    // with the pairs of `text` (a last name without a note line gets an empty note).
    std::string ToText() const;
    void LoadFromText(std::string_view text);

    const std::vector<std::string>& fileNames() const { return fileNames_; }
    const std::vector<std::string>& notes() const { return notes_; }

private:
    std::vector<std::string> fileNames_;
    std::vector<std::string> notes_;
};

}  // namespace qn
