#include "model/genre_catalogue.h"

#include <gtest/gtest.h>

namespace qn {
namespace {

TEST(GenreCatalogue, GenresInIndexOrder)
{
    const cGenres genres;
    ASSERT_EQ(genres.GenreCount(), 11);
    ASSERT_EQ(genres.genreNames().size(), 11u);
    EXPECT_EQ(genres.GenreName(0), "Adventure");
    EXPECT_EQ(genres.GenreName(4), "Love and Romance");
    EXPECT_EQ(genres.GenreName(10), "Other");
    // A damaged work file may hold any index; it must not reach past the list.
    EXPECT_EQ(genres.GenreName(11), "");
    EXPECT_EQ(genres.GenreName(255), "");
}

struct SubgenreCase {
    std::uint8_t genre;
    std::uint8_t count;
    std::uint8_t subgenre;
    const char* name;
};

TEST(GenreCatalogue, SubgenreCountsAndNames)
{
    const SubgenreCase cases[] = {
        {0, 0, 0, ""},  // genres without subgenres have not even "General"
        {8, 0, 0, ""},
        {10, 0, 1, ""},
        {1, 3, 1, "Men`s erotica"},
        {3, 4, 0, "General"},
        {3, 4, 3, "Paranormal"},
        {4, 5, 4, "Suspence"},
        {4, 5, 3, "Paranormal"},
        {5, 4, 3, "Romnatic fiction"},
        {6, 7, 6, "Hard-boiled mystery"},
        {6, 7, 7, ""},  // one past the genre's count
        {6, 7, 5, "Paranormal"},
        {7, 4, 2, "Psychological"},
        {9, 4, 3, "Genre YA novel"},
        {11, 0, 0, ""},  // past the catalogue
        {255, 0, 1, ""},
    };
    const cGenres genres;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "genre " << int(c.genre) << " subgenre " << int(c.subgenre));
        EXPECT_EQ(genres.SubgenreCount(c.genre), c.count);
        EXPECT_EQ(genres.SubgenreName(c.genre, c.subgenre), c.name);
    }
}

TEST(GenreCatalogue, EveryListedSubgenreHasAName)
{
    // A choice list is filled with SubgenreName(g, 0 .. SubgenreCount(g) - 1): no gaps.
    const cGenres genres;
    int total = 0;
    for (std::uint8_t g = 0; g < genres.GenreCount(); ++g) {
        for (std::uint8_t s = 0; s < genres.SubgenreCount(g); ++s) {
            EXPECT_FALSE(genres.SubgenreName(g, s).empty()) << int(g) << "/" << int(s);
            ++total;
        }
        EXPECT_EQ(genres.SubgenreName(g, genres.SubgenreCount(g)), "");
    }
    EXPECT_EQ(total, 34);
}

}  // namespace
}  // namespace qn
