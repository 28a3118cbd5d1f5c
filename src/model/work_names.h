#pragma once

#include <string>
#include <string_view>

namespace qn {

class UserDialogs;

// The names a new work is saved under in the works folder.
struct WorkNames {
    std::string dataFolder;    // name of the data folder
    std::string workFileName;  // name of the work file
};

// The names that follow from a work name: s is SafeName of the name with A-Z in lower
// case; the data folder is `folderPrefix` + s and the work file s + ".qnd".
// "My Novel" with the prefix "data_" gives "data_my_novel" and "my_novel.qnd".
WorkNames DeriveWorkNames(std::string_view workName, std::string_view folderPrefix);

// Whether the names can be created inside the works folder: both plain names, and the
// work file has a name before its ".qnd" (an empty or all-"!?" work name derives ".qnd").
bool UsableWorkNames(const WorkNames& names);

// Runs before anything of a new work is written to `worksPath`. Names that are not usable
// are refused with a message. When the work file or the data folder exists already (most
// likely another work of the same name), the person is asked whether to overwrite it.
// True when saving may go on; false means nothing may be written.
bool ConfirmNewWorkNames(const WorkNames& names, const std::string& worksPath, UserDialogs& dialogs);

// Turns a work name into a file and folder name: a blank becomes "_", "!" and "?" are
// left out, and the two-byte UTF-8 letters of a fixed table lose their accents (ô -> o,
// Ž -> Z); any other pair starting with byte 0xC3, 0xC4 or 0xC5, or such a byte at the
// end, becomes "_". Every other byte is kept, "/" included.
std::string SafeName(std::string_view text);

}  // namespace qn
