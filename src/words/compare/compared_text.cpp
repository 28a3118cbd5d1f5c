#include "words/compare/compared_text.h"

#include "platform/core_text.h"
#include "platform/file_error.h"
#include "words/search/text_search.h"
#include "words/documents/word_rule.h"

#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <optional>
#include <string_view>

namespace qn {

namespace {

// The next character of UTF-8 `text` at `at`, and how many bytes it takes; a byte that
// starts no valid sequence is one character of its own, 0xFFFD.
char32_t NextCharacter(std::string_view text, std::size_t at, std::size_t& length)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char first = byte(0);
    length = 1;
    if (first < 0x80) return first;
    const std::size_t expected = first >= 0xF5 ? 0 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 0;
    if (expected == 0 || at + expected > text.size()) return 0xFFFD;
    char32_t character = first & (0x7F >> expected);
    for (std::size_t i = 1; i < expected; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0xFFFD;
        character = (character << 6) | (byte(i) & 0x3F);
    }
    length = expected;
    return character;
}

// What each byte of UTF-8 text is to the pieces: an ASCII character that separates them,
// one that does not, or the start or rest of another character, which is decoded.
enum ByteKind : std::uint8_t { kInPiece, kSeparator, kDecoded };

const std::array<ByteKind, 256>& ByteKinds()
{
    static const std::array<ByteKind, 256> kinds = [] {
        std::array<ByteKind, 256> table {};
        for (char32_t c = 0; c < 256; ++c)
            table[c] = c >= 0x80 ? kDecoded : WordCounter::IsSeparator(c) ? kSeparator : kInPiece;
        return table;
    }();
    return kinds;
}

// Gathers a text's pieces, paragraph by paragraph, across the runs of each: a piece may
// go on from one run into the next. Pieces end at white space; a dash, which parts words
// without white space, is a piece of its own. The runs' characters are kept as they are,
// one after another, and each piece is where it stands in them.
class PieceGatherer {
public:
    explicit PieceGatherer(DiffText& text) : text_(text) {}

    void StartParagraph()
    {
        text_.StartParagraph();
        open_ = false;
        joined_ = false;
    }

    void Add(std::string_view run, std::uint8_t emphasis)
    {
        if (run.size() > std::numeric_limits<std::uint32_t>::max() - text_.characters.size())
            throw std::length_error("a text to compare is larger than 4 GB");
        const auto base = static_cast<std::uint32_t>(text_.characters.size());
        text_.characters.append(run);
        const auto& kinds = ByteKinds();
        const auto* bytes = reinterpret_cast<const unsigned char*>(run.data());
        // Whether the character at `at` separates pieces; `length` its bytes, `character` it.
        const auto separates = [&](std::size_t at, std::size_t& length, char32_t& character) {
            if (kinds[bytes[at]] != kDecoded) {
                length = 1;
                character = bytes[at];
                return kinds[bytes[at]] == kSeparator;
            }
            character = NextCharacter(run, at, length);
            return WordCounter::IsSeparator(character);
        };
        // No piece can grow past the most bytes in a run shorter than what is left of it.
        const bool mayBeTooLarge = run.size() > DiffWord::kMostBytes - (open_ ? text_.words.back().size : 0);
        std::size_t length = 0;
        char32_t character = 0;
        for (std::size_t at = 0; at < run.size(); at += length) {
            if (!separates(at, length, character)) {
                // The characters up to the next separator go into the piece at once.
                std::size_t end = at + length;
                for (;;) {
                    while (end < run.size() && kinds[bytes[end]] == kInPiece) ++end;
                    if (end == run.size() || kinds[bytes[end]] == kSeparator) break;
                    std::size_t next = 0;
                    if (WordCounter::IsSeparator(NextCharacter(run, end, next))) break;
                    end += next;
                }
                if (mayBeTooLarge && end - at > DiffWord::kMostBytes - (open_ ? text_.words.back().size : 0))
                    throw std::length_error("a piece of a text to compare is larger than 256 MB");
                if (open_) {
                    // Only at the run's start: the piece the last run ended with goes on.
                    text_.words.back().size += static_cast<std::uint32_t>(end - at);
                    text_.words.back().emphasis |= emphasis & 7u;
                } else {
                    text_.words.push_back({base + static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(end - at),
                                           emphasis, joined_});
                    open_ = true;
                }
                length = end - at;
                // An ASCII separator after it, as most pieces have, is taken at once.
                if (end < run.size() && kinds[bytes[end]] == kSeparator) {
                    End();
                    joined_ = false;
                    ++length;
                }
            } else if (character == 0x2013 || character == 0x2014) {
                End();
                text_.words.push_back(
                    {base + static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(length), emphasis, joined_});
                open_ = true;
                End();
            } else {
                End();
                joined_ = false;
            }
        }
    }

private:
    // Ends the piece being gathered, if any: what comes next follows it directly.
    void End()
    {
        if (!open_) return;
        open_ = false;
        joined_ = true;
    }

    DiffText& text_;
    bool open_ = false;    // the text's last piece is being gathered
    bool joined_ = false;  // whether a piece begun now follows the last one without white space
};

std::uint8_t EmphasisOf(const TextRun& run)
{
    return static_cast<std::uint8_t>((run.italic ? DiffWord::kItalic : 0) | (run.bold ? DiffWord::kBold : 0) |
                                     (run.underline ? DiffWord::kUnderline : 0));
}

// The pieces of `text`; `check` is called after each paragraph with the pieces so far.
template <typename Check>
DiffText Gathered(const DocumentText& text, Check check)
{
    DiffText compared;
    std::size_t bytes = 0;
    for (const TextParagraph& paragraph : text.paragraphs)
        for (const TextRun& run : paragraph.runs) bytes += run.text.size();
    compared.characters.reserve(bytes);
    compared.words.reserve(bytes / 5 + 16);
    compared.paragraphStarts.reserve(text.paragraphs.size());
    PieceGatherer pieces(compared);
    for (const TextParagraph& paragraph : text.paragraphs) {
        pieces.StartParagraph();
        for (const TextRun& run : paragraph.runs) pieces.Add(run.text, EmphasisOf(run));
        check(compared);
    }
    return compared;
}

}  // namespace

DiffText ComparedText(const DocumentText& text)
{
    return Gathered(text, [](const DiffText&) {});
}

DiffText ReadComparedText(const std::string& path)
{
    DocumentTextResult read = ReadDocumentFileText(path);
    if (!read.text) throw FileError(FileErrorText("Cannot compare", path, read.reason));
    // Only a text of more pieces than that may have too many words: the pieces that are
    // no words (marks, dashes) are not counted. It is counted once, as soon as it has.
    bool counted = false;
    return Gathered(*read.text, [&](const DiffText& compared) {
        if (counted || compared.words.size() <= static_cast<std::size_t>(kMostComparedWords)) return;
        counted = true;
        std::int64_t words = 0;
        for (const TextParagraph& paragraph : read.text->paragraphs) words += CountWords(ParagraphText(paragraph));
        if (words > kMostComparedWords) {
            throw FileError(FileErrorText("Cannot compare", path,
                                          CoreText("qn::Documents", "it has more than 1,000,000 words to compare")));
        }
    });
}

}  // namespace qn
