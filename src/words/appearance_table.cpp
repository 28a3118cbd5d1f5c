/*
 * Lays an Appearances out as table columns, one per chapter or per scene, and reads counts back by
 * entry and column. SpanOf walks the columns in order, letting the writer's verdicts override the
 * counts. The table refers to `found`, which must outlive it.
 */
#include "words/appearance_table.h"

namespace qn {

AppearanceTable::AppearanceTable(const Appearances& found, bool byScene) : found_(found)
{
    for (std::size_t c = 0; c < found.chapters.size(); ++c) {
        const ChapterAppearances& chapter = found.chapters[c];
        // Scene columns appear only where sceneMentions was filled; otherwise one column with
        // scene 0 covers the whole chapter.
        if (byScene && !chapter.sceneMentions.empty()) {
            for (std::size_t s = 0; s < chapter.sceneMentions.size(); ++s)
                columns_.push_back({c, static_cast<int>(s) + 1, chapter.hasText});
        } else {
            columns_.push_back({c, 0, chapter.hasText});
        }
    }
}

std::int64_t AppearanceTable::Mentions(std::size_t entry, std::size_t column) const
{
    const AppearanceColumn& at = columns_[column];
    const ChapterAppearances& chapter = found_.chapters[at.chapter];
    const std::vector<std::int64_t>& counts =
        at.scene == 0 ? chapter.mentions : chapter.sceneMentions[static_cast<std::size_t>(at.scene) - 1];
    return entry < counts.size() ? counts[entry] : 0;
}

AppearanceSpan AppearanceTable::SpanOf(std::size_t entry, const ColumnVerdict& verdict) const
{
    AppearanceSpan span;
    std::size_t absent = 0;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const std::optional<MentionVerdict> said = verdict ? verdict(entry, c) : std::nullopt;
        // Columns without text are skipped unless confirmed. For mentions 0,2,0,0,1,0 in columns
        // with text: first 1, last 4, longestAbsence 2.
        if (!columns_[c].hasText && said != MentionVerdict::kConfirmed) continue;
        const bool appears = said ? said == MentionVerdict::kConfirmed : Mentions(entry, c) > 0;
        if (appears) {
            if (!span.first) span.first = c;
            span.last = c;
            absent = 0;
        } else if (span.first) {
            span.longestAbsence = std::max(span.longestAbsence, ++absent);
        }
    }
    return span;
}

}  // namespace qn
