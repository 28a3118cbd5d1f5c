#pragma once

#include "model/alias_file.h"
#include "words/appearances.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qn {

// A column of the appearances table: a chapter, or one scene of a chapter whose text is
// told apart into its scenes.
struct AppearanceColumn {
    std::size_t chapter = 0;  // in Appearances::chapters
    int scene = 0;            // from 1; 0: the whole chapter
    bool hasText = false;     // its chapter has text to count in
};

// What the writer said of an entry in a column: confirmed (it appears there, named or
// not) or dismissed (its mentions there are no appearance); none when nothing was said.
using ColumnVerdict = std::function<std::optional<MentionVerdict>(std::size_t entry, std::size_t column)>;

// What a row of the table says of its entry, by columns: where it appears, that is where
// it is named and the writer did not dismiss it, or where the writer confirmed it.
struct AppearanceSpan {
    std::optional<std::size_t> first;  // the first column that names it
    std::optional<std::size_t> last;   // the last one
    // The most columns with text one after another that do not name it, from its first
    // appearance on: between two appearances or after the last. Columns of chapters
    // without text neither count nor break a stretch. 0 when it never appears.
    std::size_t longestAbsence = 0;
};

// The table of `found` by chapters, or by scenes: a column for each scene of a chapter
// whose text is told apart into its scenes, one for each other chapter.
class AppearanceTable {
public:
    AppearanceTable(const Appearances& found, bool byScene);

    const std::vector<AppearanceColumn>& columns() const { return columns_; }
    // The mentions of entry `entry` in column `column`.
    std::int64_t Mentions(std::size_t entry, std::size_t column) const;
    AppearanceSpan SpanOf(std::size_t entry, const ColumnVerdict& verdict = {}) const;
    // The most mentions of an entry in one column, over the entries for which `counted`
    // holds (each entry index in turn); 0 when there are none.
    template <typename Counted>
    std::int64_t MostMentions(std::size_t entries, Counted counted) const
    {
        std::int64_t most = 0;
        for (std::size_t e = 0; e < entries; ++e) {
            if (!counted(e)) continue;
            for (std::size_t c = 0; c < columns_.size(); ++c) most = std::max(most, Mentions(e, c));
        }
        return most;
    }

private:
    const Appearances& found_;
    std::vector<AppearanceColumn> columns_;
};

}  // namespace qn
