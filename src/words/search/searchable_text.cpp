/*
 * Joins each paragraph's runs into one string with a table of where each paragraph starts, or
 * takes such a string with its table, already made or lying in outside memory, after checking the
 * two fit. For each of four comparison kinds, a prepared copy of all paragraphs is built once on
 * first request, guarded by a once_flag, and then only read. Find scans that prepared copy with
 * memmem to locate paragraphs that may hold the query, then lets the TextSearch report the real
 * hits on each such paragraph's own text.
 */
#include "words/search/searchable_text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace qn {

SearchableText::SearchableText(const DocumentText& text)
{
    // Room made once: a text grown by doubling would hold up to twice itself for a moment.
    std::size_t bytes = 0;
    for (const TextParagraph& paragraph : text.paragraphs)
        for (const TextRun& run : paragraph.runs) bytes += run.text.size();
    ownText_.reserve(bytes);
    starts_.reserve(text.paragraphs.size() + 1);
    for (const TextParagraph& paragraph : text.paragraphs) {
        for (const TextRun& run : paragraph.runs) ownText_ += run.text;
        // The starts are 32-bit offsets, so the joined text must stay below 2^32 bytes; the check
        // runs after each paragraph, before its end is stored.
        if (ownText_.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::invalid_argument("A text of 4 GiB or more cannot be kept for searching");
        starts_.push_back(static_cast<std::uint32_t>(ownText_.size()));
    }
    // Taken only once every append is done.
    text_ = ownText_;
}

SearchableText::SearchableText(std::string text, std::vector<std::uint32_t> starts)
    : ownText_(std::move(text)), text_(ownText_), starts_(std::move(starts))
{
    CheckStarts();
}

SearchableText::SearchableText(std::string text, std::vector<std::uint32_t> starts, Prepared folded)
    : SearchableText(std::move(text), std::move(starts))
{
    CheckFolded(folded.text, folded.starts);
    // Stored in the slot of default options and marked done through its flag, so PreparedFor never
    // rebuilds it.
    std::call_once(preparedOnce_[KindOf({})], [&] {
        Prepared& prepared = prepared_[KindOf({})];
        prepared = std::move(folded);
        preparedText_[KindOf({})] = {prepared.text, prepared.starts};
    });
}

SearchableText::SearchableText(std::shared_ptr<const void> memory, std::string_view text,
                               std::vector<std::uint32_t> starts, std::string_view foldedText,
                               std::vector<std::uint32_t> foldedStarts)
    : memory_(std::move(memory)), text_(text), starts_(std::move(starts))
{
    CheckStarts();
    CheckFolded(foldedText, foldedStarts);
    std::call_once(preparedOnce_[KindOf({})], [&] {
        Prepared& prepared = prepared_[KindOf({})];
        prepared.starts = std::move(foldedStarts);
        // prepared.text stays empty here: the view points into memory_, and bytes() counts the
        // larger of capacity and viewed size for that reason.
        preparedText_[KindOf({})] = {foldedText, prepared.starts};
    });
}

void SearchableText::CheckStarts() const
{
    // Rejects a table with no entries, with its first entry not 0 or its last not the text's end,
    // or one that steps back; equal neighbours, meaning empty paragraphs, pass.
    if (starts_.empty() || starts_.front() != 0 || starts_.back() != text_.size() ||
        !std::is_sorted(starts_.begin(), starts_.end()))
        throw std::invalid_argument("The paragraphs of a kept text do not fit the text");
}

void SearchableText::CheckFolded(std::string_view text, const std::vector<std::uint32_t>& starts) const
{
    // Both callers run CheckStarts first, so starts_ is not empty and the equal size keeps
    // starts.front() from reading an empty vector.
    if (starts.size() != starts_.size() || starts.front() != 0 || starts.back() != text.size() ||
        !std::is_sorted(starts.begin(), starts.end()))
        throw std::invalid_argument("The prepared paragraphs of a kept text do not fit the text");
}

std::size_t SearchableText::KindOf(const SearchOptions& options)
{
    // A slot from 0 to 3: matchCase adds 1 and ignoreAccents adds 2, so both set gives 3.
    return (options.matchCase ? 1 : 0) + (options.ignoreAccents ? 2 : 0);
}

std::string_view SearchableText::Paragraph(std::size_t i) const
{
    // No bounds check: i must be below paragraphCount().
    return std::string_view(text_).substr(starts_[i], starts_[i + 1] - starts_[i]);
}

std::size_t SearchableText::bytes() const
{
    // Text read in place counts as well: it is memory the program holds all the same.
    std::size_t total = std::max(ownText_.capacity(), text_.size()) + starts_.capacity() * sizeof(std::uint32_t);
    for (std::size_t kind = 0; kind < prepared_.size(); ++kind)
        total += std::max(prepared_[kind].text.capacity(), preparedText_[kind].text.size()) +
                 prepared_[kind].starts.capacity() * sizeof(std::uint32_t);
    return total;
}

SearchableText::PreparedText SearchableText::PreparedFor(const SearchOptions& options) const
{
    const std::size_t kind = KindOf(options);
    std::call_once(preparedOnce_[kind], [&] {
        Prepared& prepared = prepared_[kind];
        prepared.starts.reserve(starts_.size());
        // Room for each paragraph at its own size plus its line end; a preparation that grows the
        // text may still reallocate.
        prepared.text.reserve(text_.size() + paragraphCount());
        for (std::size_t i = 0; i < paragraphCount(); ++i) {
            prepared.starts.push_back(static_cast<std::uint32_t>(prepared.text.size()));
            AppendPreparedForSearch(Paragraph(i), options, prepared.text);
            // A line end between paragraphs keeps a query from seeming to run from one into
            // the next; whatever is found is checked in its paragraph all the same.
            prepared.text += '\n';
        }
        // The closing entry lets starts[i + 1] mark the end of the last paragraph as well.
        prepared.starts.push_back(static_cast<std::uint32_t>(prepared.text.size()));
        preparedText_[kind] = {prepared.text, prepared.starts};
    });
    return preparedText_[kind];
}

void SearchableText::Find(const TextSearch& search,
                          const std::function<void(std::size_t, const TextHit&)>& found) const
{
    const std::string& query = search.preparedQuery();
    if (query.empty() || paragraphCount() == 0) return;
    const PreparedText prepared = PreparedFor(search.options());
    const char* const begin = prepared.text.data();
    const std::size_t size = prepared.text.size();
    for (std::size_t from = 0; from < size;) {
        const void* at = ::memmem(begin + from, size - from, query.data(), query.size());
        if (at == nullptr) break;
        const auto offset = static_cast<std::uint32_t>(static_cast<const char*>(at) - begin);
        // The last start not after the offset: with starts {0, 6, 12}, offset 7 finds 12 at index
        // 2, so paragraph 1.
        const std::size_t paragraph =
            static_cast<std::size_t>(std::upper_bound(prepared.starts.begin(), prepared.starts.end(), offset) -
                                     prepared.starts.begin()) - 1;
        // Hits come from the original paragraph text, so their offsets refer to it and not to the
        // prepared copy.
        for (const TextHit& hit : search.Find(Paragraph(paragraph))) found(paragraph, hit);
        // Continuing at the next paragraph's start reports each paragraph's hits only once,
        // however many times the query occurs in it.
        from = prepared.starts[paragraph + 1];
    }
}

}  // namespace qn
