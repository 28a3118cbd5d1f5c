#include "words/compared_text.h"

#include "platform/core_text.h"
#include "platform/file_error.h"
#include "words/text_search.h"
#include "words/word_rule.h"

#include <cstddef>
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

std::uint8_t EmphasisOf(const TextRun& run)
{
    return static_cast<std::uint8_t>((run.italic ? DiffWord::kItalic : 0) | (run.bold ? DiffWord::kBold : 0) |
                                     (run.underline ? DiffWord::kUnderline : 0));
}

// Gathers a paragraph's pieces across its runs: a piece may go on from one run into the
// next. Pieces end at white space; a dash, which parts words without white space, is a
// piece of its own.
class ParagraphWords {
public:
    void Add(std::string_view text, std::uint8_t emphasis)
    {
        for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
            const char32_t character = NextCharacter(text, at, length);
            if (!WordCounter::IsSeparator(character)) {
                // The characters up to the next separator go into the piece at once.
                std::size_t end = at + length;
                for (std::size_t next = 0; end < text.size(); end += next)
                    if (WordCounter::IsSeparator(NextCharacter(text, end, next))) break;
                length = end - at;
                if (word_.text.empty()) word_.joined = joined_;
                word_.text.append(text.substr(at, length));
                word_.emphasis |= emphasis;
            } else if (character == 0x2013 || character == 0x2014) {
                End();
                word_ = {std::string(text.substr(at, length)), emphasis, joined_};
                End();
            } else {
                End();
                joined_ = false;
            }
        }
    }

    DiffParagraph Take()
    {
        End();
        return std::move(words_);
    }

private:
    // Ends the piece being gathered, if any: what comes next follows it directly.
    void End()
    {
        if (word_.text.empty()) return;
        words_.push_back(std::move(word_));
        word_ = {};
        joined_ = true;
    }

    DiffParagraph words_;
    DiffWord word_;
    bool joined_ = false;  // whether a piece begun now follows the last one without white space
};

}  // namespace

std::vector<DiffParagraph> ComparedText(const DocumentText& text)
{
    std::vector<DiffParagraph> paragraphs;
    paragraphs.reserve(text.paragraphs.size());
    for (const TextParagraph& paragraph : text.paragraphs) {
        ParagraphWords words;
        for (const TextRun& run : paragraph.runs) words.Add(run.text, EmphasisOf(run));
        paragraphs.push_back(words.Take());
    }
    return paragraphs;
}

std::vector<DiffParagraph> ReadComparedText(const std::string& path)
{
    DocumentTextResult read = ReadDocumentFileText(path);
    if (!read.text) throw FileError(FileErrorText("Cannot compare", path, read.reason));
    // Each word compared is held on its own, at several times the bytes of its letters.
    std::int64_t words = 0;
    for (const TextParagraph& paragraph : read.text->paragraphs) words += CountWords(ParagraphText(paragraph));
    if (words > kMostComparedWords) {
        throw FileError(
            FileErrorText("Cannot compare", path, CoreText("qn::Documents", "it has more than 1,000,000 words to compare")));
    }
    return ComparedText(*read.text);
}

}  // namespace qn
