#pragma once

#include "words/documents/document_text.h"
#include "words/search/text_search.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

// A document's text kept for searching: each paragraph's runs joined (ParagraphText), so
// a phrase is found across emphasis. Immutable once made, and safe to search from any
// number of threads.
class SearchableText {
public:
    SearchableText() = default;
    explicit SearchableText(const DocumentText& text);
    // Paragraphs as `text` holds them one after another, paragraph i being
    // text[starts[i], starts[i + 1]); so `starts` has one entry more than there are
    // paragraphs, the first 0 and the last text.size(). Throws std::invalid_argument
    // otherwise.
    SearchableText(std::string text, std::vector<std::uint32_t> starts);

    // Every paragraph prepared for one kind of comparison (AppendPreparedForSearch), each
    // followed by a line end, and where each starts (one entry more than paragraphs).
    struct Prepared {
        std::string text;
        std::vector<std::uint32_t> starts;
    };
    // The same, with the paragraphs already prepared for the comparison a search makes
    // unless told otherwise (upper and lower case the same, accents kept): as a kept
    // text on disk holds them. Throws std::invalid_argument when they do not fit.
    SearchableText(std::string text, std::vector<std::uint32_t> starts, Prepared folded);
    // The same, the text and the prepared text where `memory` holds them (kept texts
    // read in place): kept as they are, not copied, `memory` kept for as long as this is.
    SearchableText(std::shared_ptr<const void> memory, std::string_view text, std::vector<std::uint32_t> starts,
                   std::string_view foldedText, std::vector<std::uint32_t> foldedStarts);
    SearchableText(const SearchableText&) = delete;
    SearchableText& operator=(const SearchableText&) = delete;

    // Paragraphs prepared for one kind of comparison as a search reads them.
    struct PreparedText {
        std::string_view text;
        std::span<const std::uint32_t> starts;
    };

    std::size_t paragraphCount() const { return starts_.size() - 1; }
    std::string_view Paragraph(std::size_t i) const;
    std::string_view text() const { return text_; }
    const std::vector<std::uint32_t>& starts() const { return starts_; }
    // The memory it holds, roughly, with the prepared forms made so far.
    std::size_t bytes() const;

    // Calls found(paragraph, hit) for every hit of `search`, paragraph by paragraph,
    // the paragraphs counted from 0. Only the paragraphs whose prepared form holds the
    // prepared query are looked at further; the prepared forms of all paragraphs are
    // made once for each kind of comparison (case, accents) and kept.
    void Find(const TextSearch& search, const std::function<void(std::size_t, const TextHit&)>& found) const;

    // The paragraphs prepared as `options` compare them (only matchCase and ignoreAccents
    // matter): made on first use and kept.
    PreparedText PreparedFor(const SearchOptions& options) const;

private:
    static std::size_t KindOf(const SearchOptions& options);
    void CheckStarts() const;
    void CheckFolded(std::string_view text, const std::vector<std::uint32_t>& starts) const;

    std::shared_ptr<const void> memory_;  // what text_ and a prepared text may lie in
    std::string ownText_;
    std::string_view text_;  // ownText_, or in memory_
    std::vector<std::uint32_t> starts_ {0};
    mutable std::array<std::once_flag, 4> preparedOnce_;
    mutable std::array<Prepared, 4> prepared_;
    mutable std::array<PreparedText, 4> preparedText_;  // in prepared_, or in memory_
};

}  // namespace qn
