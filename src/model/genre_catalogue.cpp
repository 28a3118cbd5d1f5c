/*
 * Turns the genre and subgenre indices a work stores into names, using fixed tables. cGenres
 * copies the genre names when it is constructed. Subgenres are read from a static table indexed by
 * genre, and subgenre 0 is made up as "General" rather than stored.
 */
#include "model/genre_catalogue.h"

#include <array>
#include <span>

namespace qn {

namespace {

// A genre's position here is the index a work stores. kSubgenres below must list its genres in the
// same order and with the same count.
constexpr std::array<const char*, 11> kGenreNames = {
    "Adventure",         "Erotic",          "Fantasy",           "Horror",
    "Love and Romance",  "Mainstream fiction", "Mystery and Crime", "Science fiction",
    "Western",           "Young adult novel",  "Other"};

// Subgenres from 1 on; subgenre 0 of a genre with subgenres is always "General".
// The odd spellings are the names the program has always shown.
constexpr std::array<const char*, 2> kErotic = {"Men`s erotica", "Women`s erotica"};
constexpr std::array<const char*, 2> kFantasy = {"Sword and sorcery", "Magic users"};
constexpr std::array<const char*, 3> kHorror = {"Psychological", "Slasher", "Paranormal"};
constexpr std::array<const char*, 4> kRomance = {"Contemporary", "Historical", "Paranormal",
                                                 "Suspence"};
constexpr std::array<const char*, 3> kMainstream = {"Contemporary fiction", "Historical fiction",
                                                    "Romnatic fiction"};
constexpr std::array<const char*, 6> kMystery = {"Triller",          "Cozy mystery",
                                                 "Police procedural", "Historical mystery",
                                                 "Paranormal",       "Hard-boiled mystery"};
constexpr std::array<const char*, 3> kScienceFiction = {"Space opera", "Psychological",
                                                        "Cyberpunk"};
constexpr std::array<const char*, 3> kYoungAdult = {"Historical YA novel", "Contemporary YA novel",
                                                    "Genre YA novel"};

// Indexed by genre; an empty span is a genre without subgenres.
const std::array<std::span<const char* const>, 11> kSubgenres = {
    std::span<const char* const>(), kErotic, kFantasy, kHorror, kRomance, kMainstream, kMystery,
    kScienceFiction, std::span<const char* const>(), kYoungAdult, std::span<const char* const>()};

}  // namespace

cGenres::cGenres() : genreNames_(kGenreNames.begin(), kGenreNames.end()) {}

std::uint8_t cGenres::GenreCount() const
{
    return static_cast<std::uint8_t>(genreNames_.size());
}

std::string cGenres::GenreName(std::uint8_t index) const
{
    return index < genreNames_.size() ? genreNames_[index] : std::string();
}

std::uint8_t cGenres::SubgenreCount(std::uint8_t genre) const
{
    // Checked against kSubgenres, not genreNames_. The count includes the made-up "General":
    // Horror (3) has three named subgenres, so 4.
    if (genre >= kSubgenres.size() || kSubgenres[genre].empty()) return 0;
    return static_cast<std::uint8_t>(kSubgenres[genre].size() + 1);
}

std::string cGenres::SubgenreName(std::uint8_t genre, std::uint8_t subgenre) const
{
    // Covers out-of-range genres and those without subgenres before any indexing. For example,
    // SubgenreName(3, 2) gives kHorror[1], which is "Slasher".
    if (subgenre >= SubgenreCount(genre)) return {};
    if (subgenre == 0) return "General";
    return kSubgenres[genre][subgenre - 1];
}

}  // namespace qn
