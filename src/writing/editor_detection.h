#pragma once

#include <string>
#include <vector>

namespace qn {

// Looks for the known external editors of a document format in program folders, in
// order: an editor counts as found in the first folder holding a file of its executable
// name; nothing else about the file is tested, and a folder that cannot be read simply
// yields nothing. Detection never throws.
class _detection {
public:
    // The folder searched first; ends with "/".
    static constexpr const char* kProgramFolder = "/usr/local/bin/";
    // EditorPath's answer for an editor that is not there.
    static constexpr const char* kNone = "none";

    // kProgramFolder, then the folders of `pathVariable` (the PATH environment variable's
    // form: folders separated by ":") in order, each ending with "/" and listed once.
    // Empty and relative entries are left out: they name the current folder, and an
    // editor found there would depend on where the program was started.
    static std::vector<std::string> SearchFolders(const char* pathVariable);

    // Searches kProgramFolder and the folders of this process's PATH.
    _detection();
    // Searches only `programFolders`, each ending with "/"; tests pass temporary folders.
    explicit _detection(std::vector<std::string> programFolders);
    explicit _detection(std::string programFolder);

    // The full path of the editor with this code in the first folder that has it, else
    // "none" (also for a code that names no editor).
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
    std::vector<std::string> programFolders_;
    std::vector<std::string> paths_;
};

}  // namespace qn
