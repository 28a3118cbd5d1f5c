#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qn {

// The fixed catalogue of genre and subgenre names. A work stores only the two indices;
// every window and output turns them into names here.
class cGenres {
public:
    cGenres();

    std::uint8_t GenreCount() const;
    // The genre's name; empty for an index past the catalogue, which only a damaged
    // work file can hold.
    std::string GenreName(std::uint8_t index) const;
    // 0 for the genres without subgenres and for any index past the catalogue.
    std::uint8_t SubgenreCount(std::uint8_t genre) const;
    // "General" for subgenre 0 of a genre that has subgenres; empty for a genre without
    // subgenres (whatever the subgenre) and for a subgenre past the genre's count.
    std::string SubgenreName(std::uint8_t genre, std::uint8_t subgenre) const;

    const std::vector<std::string>& genreNames() const { return genreNames_; }

private:
    std::vector<std::string> genreNames_;
};

}  // namespace qn
