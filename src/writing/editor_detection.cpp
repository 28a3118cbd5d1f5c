/*
 * Finds which editors from a fixed table are installed, for a given document format. SearchFolders
 * turns a PATH-style string into an ordered list of absolute folders with no repeats, starting
 * with kProgramFolder. EditorPath looks in those folders in turn for an editor's executable.
 * Detect goes through the format's list of codes and adds the display name to the caller's list
 * and the path to paths_, so both lists grow together.
 */
#include "writing/editor_detection.h"

#include "platform/files.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace qn {

namespace {

struct KnownEditor {
    int code;
    const char* executable;
    const char* displayName;
};

// The codes have gaps, and FindEditor matches the code field, so an editor's position in this
// array does not matter.
constexpr std::array kEditors {
    KnownEditor {1, "gedit", "Gedit"},
    KnownEditor {2, "leafpad", "Leafpad"},
    KnownEditor {3, "mousepad", "Mousepad"},
    KnownEditor {4, "kate", "Kate"},
    KnownEditor {5, "kwrite", "Kwrite"},
    KnownEditor {6, "lte", "Lumina-textedit"},
    KnownEditor {7, "xed", "Xed"},
    KnownEditor {10, "libreoffice", "Libre office"},
    KnownEditor {30, "abiword", "Abiword"},
    KnownEditor {40, "focuswriter", "FocusWriter"},
};

// Editor codes tried per format, in the order they are offered.
constexpr std::array kPlainTextOrder {1, 2, 3, 4, 5, 6, 7, 30, 40};
constexpr std::array kDocumentOrder {10, 30};

const KnownEditor* FindEditor(int code)
{
    for (const KnownEditor& editor : kEditors)
        if (editor.code == code) return &editor;
    return nullptr;
}

}  // namespace

std::vector<std::string> _detection::SearchFolders(const char* pathVariable)
{
    std::vector<std::string> folders {kProgramFolder};
    const std::string path = pathVariable != nullptr ? pathVariable : "";
    std::size_t start = 0;
    // The <= test makes a trailing ':' give one last, empty piece. For "/a:" the pieces are "/a"
    // and "", and start ends at 4, past the size of 3.
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string folder = path.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder.front() != '/') continue;
        if (folder.back() != '/') folder += '/';
        // Keeps the first occurrence, so PATH order holds and the kProgramFolder at the front is
        // never added a second time.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    }
    return folders;
}

// If PATH is unset, getenv returns null and the list holds only kProgramFolder.
_detection::_detection() : _detection(SearchFolders(std::getenv("PATH"))) {}

_detection::_detection(std::vector<std::string> programFolders) : programFolders_(std::move(programFolders)) {}

_detection::_detection(std::string programFolder) : _detection(std::vector<std::string> {std::move(programFolder)}) {}

std::string _detection::EditorPath(int editorCode) const
{
    const KnownEditor* editor = FindEditor(editorCode);
    if (editor == nullptr) return kNone;
    for (const std::string& folder : programFolders_) {
        std::string path = folder + editor->executable;
        if (FileExists(path)) return path;
    }
    return kNone;
}

void _detection::Detect(int format, std::vector<std::string>& names)
{
    names.clear();
    // Cleared as well, so PathAt(i) always belongs to names[i], even when one object
    // detects twice.
    paths_.clear();

    auto tryEditors = [&](const auto& codes) {
        for (const int code : codes) {
            std::string path = EditorPath(code);
            if (path == kNone) continue;
            // FindEditor is not null here, because EditorPath already found a real path for this
            // same code.
            names.emplace_back(FindEditor(code)->displayName);
            paths_.push_back(std::move(path));
        }
    };
    // Any other format finds nothing, and both lists stay empty after the clears above.
    if (format == 1)
        tryEditors(kPlainTextOrder);
    else if (format >= 2 && format <= 4)
        tryEditors(kDocumentOrder);
}

const std::string& _detection::PathAt(std::size_t index) const
{
    if (index >= paths_.size())
        throw std::out_of_range("No detected editor at position " + std::to_string(index));
    return paths_[index];
}

}  // namespace qn
