#pragma once

#include <string>
#include <vector>

namespace qn {

// Looks for the known external editors of a document format in the system's program
// folder. An editor counts as found when a file exists at folder + executable name;
// nothing else about the file is tested, and a folder that cannot be read simply
// yields nothing. Detection never throws.
class _detection {
public:
    // The folder searched unless told otherwise; ends with "/".
    static constexpr const char* kProgramFolder = "/usr/local/bin/";
    // EditorPath's answer for an editor that is not there.
    static constexpr const char* kNone = "none";

    // `programFolder` ends with "/"; tests pass a temporary folder.
    explicit _detection(std::string programFolder = kProgramFolder);

    // The full path of the editor with this code when a file exists there, else "none"
    // (also for a code that names no editor).
    std::string EditorPath(int editorCode) const;

    // Clears `names` and `paths`, then appends every editor found for the format
    // (1 txt, 2 rtf, 3 docx, 4 odt; any other number finds nothing), in the fixed order
    // of that format's table: the display name to `names`, the full path to `paths`.
    // Entry i of both lists then describes the same editor.
    void Detect(int format, std::vector<std::string>& names);

    // Entry `index` (from 0) of `paths`; throws std::out_of_range past the end.
    const std::string& PathAt(std::size_t index) const;

    const std::vector<std::string>& paths() const { return paths_; }

private:
    std::string programFolder_;
    std::vector<std::string> paths_;
};

}  // namespace qn
