#pragma once

#include "words/document_text.h"
#include "words/text_search.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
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

    std::size_t paragraphCount() const { return starts_.size() - 1; }
    std::string_view Paragraph(std::size_t i) const;
    const std::string& text() const { return text_; }
    const std::vector<std::uint32_t>& starts() const { return starts_; }
    // The memory it holds, roughly, with the prepared forms made so far.
    std::size_t bytes() const;

    // Calls found(paragraph, hit) for every hit of `search`, paragraph by paragraph,
    // the paragraphs counted from 0. Only the paragraphs whose prepared form holds the
    // prepared query are looked at further; the prepared forms of all paragraphs are
    // made once for each kind of comparison (case, accents) and kept.
    void Find(const TextSearch& search, const std::function<void(std::size_t, const TextHit&)>& found) const;

private:
    // Every paragraph prepared for one kind of comparison, joined, and where each starts.
    struct Prepared {
        std::string text;
        std::vector<std::uint32_t> starts;
    };
    const Prepared& PreparedFor(const SearchOptions& options) const;

    std::string text_;
    std::vector<std::uint32_t> starts_ {0};
    mutable std::array<std::once_flag, 4> preparedOnce_;
    mutable std::array<Prepared, 4> prepared_;
};

}  // namespace qn
