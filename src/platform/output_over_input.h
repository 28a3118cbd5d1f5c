#pragma once

#include <string>
#include <vector>

namespace qn {

// The files a command reads to make its output.
struct CommandInputs {
    std::string workFile;                // empty: none
    std::string dataFolder;              // every file in it, also one made later; empty: none
    std::vector<std::string> documents;  // files read besides, wherever they lie
};

// Throws FileError naming `output` when writing it would write over one of `inputs`, so
// that a command never turns what it reads into what it writes: when `output` is the work
// file or one of the documents (the same file by device and inode, so also through a
// symbolic or a hard link), or a file of the data folder. A file not there yet is judged
// by the folder it would be made in, with every link resolved; one that is there also by
// its inode, so that a hard link elsewhere to a file of the data folder counts as that
// file. Inputs that do not exist are passed over. Touches no file.
void RefuseOutputOverInput(const std::string& output, const CommandInputs& inputs);

}  // namespace qn
