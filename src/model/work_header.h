#pragma once

#include "model/description.h"
#include "model/fixed_string.h"

#include <cstdint>

namespace qn {

// The work's main information: what the work file stores besides the five lists, what
// the Work properties window edits and what export and printing show.
struct WorkHeader {
    FixedString<64> author;
    FixedString<96> workName;
    std::uint8_t workForm = 0;  // 0 "Novel", 1 "Poem", 2 "Drama", 3 "Short story", 4 "Novella"
    std::uint8_t genre = 0;     // index into cGenres
    std::uint8_t subgenre = 0;  // index within the genre
    bool editingManagement = false;  // chapters keep a folder with snapshots
    FixedString<64> dataFolder;       // name (not path) of the data folder in the works folder
    std::uint8_t documentFormat = 0;  // 1 txt, 2 rtf, 3 docx, 4 odt
    FixedString<64> shortDescription;
    Description description;

    bool operator==(const WorkHeader&) const = default;
};

}  // namespace qn
