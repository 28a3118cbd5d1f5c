#include "import/markdown_text.h"

#include "import/manuscript_plan.h"
#include "words/documents/scene_break.h"
#include "words/documents/word_rule.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <string>

namespace qn {

namespace {

constexpr std::string_view kBlank = " \t\r\n\f\v";

// The character ending right before byte `at` of `text`; a space at its start.
char32_t CharacterBefore(std::string_view text, std::size_t at)
{
    if (at == 0) return U' ';
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto i = static_cast<std::int32_t>(at);
    UChar32 c = 0;
    U8_PREV(bytes, 0, i, c);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

// The character beginning at byte `at` of `text`; a space at its end.
char32_t CharacterAt(std::string_view text, std::size_t at)
{
    if (at >= text.size()) return U' ';
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    auto i = static_cast<std::int32_t>(at);
    UChar32 c = 0;
    U8_NEXT(bytes, i, static_cast<std::int32_t>(text.size()), c);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

bool IsWhiteSpace(char32_t c)
{
    return c < 0x80 ? kBlank.find(static_cast<char>(c)) != std::string_view::npos
                    : u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
}

bool IsPunctuation(char32_t c)
{
    if (c < 0x80) return c > 0x20 && c < 0x7F && !WordCounter::IsLetterOrDigit(c);
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_P_MASK | U_GC_S_MASK)) != 0;
}

// A run of "*" or "_": the bytes [start, start + length), of which the marks [start,
// start + left) and [start + length - right, start + length) are unused yet.
struct Delimiter {
    std::size_t start = 0;
    std::size_t length = 0;
    char mark = '*';
    bool canOpen = false;
    bool canClose = false;
    std::size_t left = 0;   // an opener's marks still unused, from its start
    std::size_t right = 0;  // a closer's marks still unused, up to its end
    int previous = -1;      // the delimiters still in play, as a list
    int next = -1;
};

// A stretch of the text in emphasis.
struct Emphasized {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool bold = false;
};

}  // namespace

std::vector<TextRun> MarkdownRuns(std::string_view text)
{
    std::vector<bool> dropped(text.size(), false);
    std::vector<Delimiter> delimiters;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() && std::string_view("*_`\\").find(text[i + 1]) != std::string_view::npos) {
            dropped[i] = true;
            i += 2;
            continue;
        }
        if (c == '`') {
            std::size_t length = 1;
            while (i + length < text.size() && text[i + length] == '`') ++length;
            // The span ends at the next run of exactly as many backticks; without one the
            // backticks are text.
            std::size_t end = i + length;
            for (std::size_t at = end; at < text.size();) {
                if (text[at] != '`') {
                    ++at;
                    continue;
                }
                std::size_t run = 1;
                while (at + run < text.size() && text[at + run] == '`') ++run;
                if (run == length) {
                    end = at + run;
                    break;
                }
                at += run;
            }
            i = end;
            continue;
        }
        if (c != '*' && c != '_') {
            ++i;
            continue;
        }
        Delimiter run;
        run.start = i;
        run.mark = c;
        while (i < text.size() && text[i] == c) ++i;
        run.length = i - run.start;
        run.left = run.right = run.length;
        const char32_t before = CharacterBefore(text, run.start);
        const char32_t after = CharacterAt(text, i);
        const bool leftFlanking = !IsWhiteSpace(after) &&
                                  (!IsPunctuation(after) || IsWhiteSpace(before) || IsPunctuation(before));
        const bool rightFlanking = !IsWhiteSpace(before) &&
                                   (!IsPunctuation(before) || IsWhiteSpace(after) || IsPunctuation(after));
        if (WordCounter::IsLetterOrDigit(before) && WordCounter::IsLetterOrDigit(after)) continue;  // inside a word
        if (c == '*') {
            run.canOpen = leftFlanking;
            run.canClose = rightFlanking;
        } else {
            run.canOpen = leftFlanking && (!rightFlanking || IsPunctuation(before));
            run.canClose = rightFlanking && (!leftFlanking || IsPunctuation(after));
        }
        if (run.canOpen || run.canClose) delimiters.push_back(run);
    }

    // Pairs closers with openers from the left, as CommonMark does.
    const int count = static_cast<int>(delimiters.size());
    for (int d = 0; d < count; ++d) {
        delimiters[static_cast<std::size_t>(d)].previous = d - 1;
        delimiters[static_cast<std::size_t>(d)].next = d + 1 < count ? d + 1 : -1;
    }
    const auto at = [&](int d) -> Delimiter& { return delimiters[static_cast<std::size_t>(d)]; };
    const auto remove = [&](int d) {
        if (at(d).previous >= 0) at(at(d).previous).next = at(d).next;
        if (at(d).next >= 0) at(at(d).next).previous = at(d).previous;
    };
    // Below which no opener is looked for again, by mark, by whether the closer can open,
    // and by its length modulo 3: keeps the pairing linear.
    std::array<int, 12> bottom;
    bottom.fill(-1);
    std::vector<Emphasized> emphasized;
    for (int closer = count > 0 ? 0 : -1; closer >= 0;) {
        Delimiter& close = at(closer);
        if (!close.canClose) {
            closer = close.next;
            continue;
        }
        const std::size_t key = (close.mark == '*' ? 0 : 6) + (close.canOpen ? 3 : 0) + close.length % 3;
        int opener = close.previous;
        for (; opener >= 0 && opener > bottom[key]; opener = at(opener).previous) {
            const Delimiter& open = at(opener);
            if (open.mark != close.mark || !open.canOpen) continue;
            // A run that can both open and close pairs with another only when their lengths
            // together are no multiple of 3, unless both are.
            const bool odd = (open.canClose || close.canOpen) && (open.length + close.length) % 3 == 0 &&
                             !(open.length % 3 == 0 && close.length % 3 == 0);
            if (!odd) break;
        }
        if (opener < 0 || opener <= bottom[key]) {
            bottom[key] = close.previous;
            const int next = close.next;
            if (!close.canOpen) remove(closer);
            closer = next;
            continue;
        }
        Delimiter& open = at(opener);
        const std::size_t use = open.left >= 2 && close.right >= 2 ? 2 : 1;
        const std::size_t openEnd = open.start + open.left;
        const std::size_t closeStart = close.start + close.length - close.right;
        for (std::size_t b = openEnd - use; b < openEnd; ++b) dropped[b] = true;
        for (std::size_t b = closeStart; b < closeStart + use; ++b) dropped[b] = true;
        emphasized.push_back({openEnd, closeStart, use == 2});
        // The runs between them stay text.
        for (int between = open.next; between >= 0 && between != closer; between = at(between).next) remove(between);
        open.next = closer;
        close.previous = opener;
        open.left -= use;
        close.right -= use;
        if (open.left == 0) remove(opener);
        if (close.right == 0) {
            const int next = close.next;
            remove(closer);
            closer = next;
        }
    }

    // How deep in italic and in bold each byte is.
    std::vector<int> italic(text.size() + 1, 0);
    std::vector<int> bold(text.size() + 1, 0);
    for (const Emphasized& stretch : emphasized) {
        std::vector<int>& depth = stretch.bold ? bold : italic;
        ++depth[stretch.begin];
        --depth[stretch.end];
    }
    std::vector<TextRun> runs;
    int italicDepth = 0;
    int boldDepth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        italicDepth += italic[i];
        boldDepth += bold[i];
        if (dropped[i]) continue;
        const bool isItalic = italicDepth > 0;
        const bool isBold = boldDepth > 0;
        if (runs.empty() || runs.back().italic != isItalic || runs.back().bold != isBold)
            runs.push_back({std::string(), isItalic, isBold});
        runs.back().text += text[i];
    }
    return runs;
}

namespace {

// A line's text with white space as single spaces and none at its ends, as the plan has it.
std::string Spaced(std::string_view line)
{
    std::string spaced;
    for (const char byte : line) {
        if (kBlank.find(byte) != std::string_view::npos) {
            if (!spaced.empty() && spaced.back() != ' ') spaced += ' ';
            continue;
        }
        spaced += byte;
    }
    if (!spaced.empty() && spaced.back() == ' ') spaced.pop_back();
    return spaced;
}

bool HasLetterOrDigit(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        auto at = static_cast<std::int32_t>(i);
        UChar32 c = 0;
        U8_NEXT(bytes, at, static_cast<std::int32_t>(text.size()), c);
        if (c < 0 || WordCounter::IsLetterOrDigit(static_cast<char32_t>(c))) return true;
        i = static_cast<std::size_t>(at);
    }
    return false;
}

TextParagraph Literal(std::string text)
{
    TextParagraph paragraph;
    paragraph.runs.push_back({std::move(text)});
    return paragraph;
}

}  // namespace

DocumentText MarkdownDocumentText(std::string_view piece, const DocumentText& plain, bool sourceStart)
{
    if (piece.starts_with("\xEF\xBB\xBF")) piece.remove_prefix(3);
    std::vector<std::string> lines;
    while (!piece.empty()) {
        const std::size_t end = std::min(piece.find_first_of("\r\n"), piece.size());
        std::string line(piece.substr(0, end));
        for (char& byte : line)
            if (byte == '\f' || byte == '\v') byte = ' ';
        lines.push_back(std::move(line));
        if (end == piece.size()) break;
        piece.remove_prefix(piece.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1);
    }

    // The lines as the plan reads them; a blank line before a piece that does not begin the
    // file, so that its first line is never taken for the start of a metadata block.
    const std::size_t shift = sourceStart ? 0 : 1;
    std::vector<SourceParagraph> marked(lines.size() + shift);
    for (std::size_t i = 0; i < lines.size(); ++i) marked[i + shift].text = Spaced(lines[i]);
    const std::vector<MarkdownLineKind> kinds = MarkMarkdownLines(marked);

    // The readers joined the lines between blank lines when they found fewer paragraphs than
    // lines that are not blank.
    std::size_t filled = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!marked[i + shift].text.empty()) ++filled;
    const bool joined = plain.paragraphs.size() < filled;

    DocumentText text;
    std::vector<bool> literal;  // for each paragraph: its text stays as written
    const auto add = [&](TextParagraph paragraph, bool asWritten) {
        text.paragraphs.push_back(std::move(paragraph));
        literal.push_back(asWritten);
    };
    bool open = false;  // the last paragraph takes the next line of text (joined lines)
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SourceParagraph& line = marked[i + shift];
        const MarkdownLineKind kind = kinds[i + shift];
        if (kind == MarkdownLineKind::kUnderline) {
            open = false;
            continue;
        }
        if (line.text.empty()) {
            open = false;
            continue;
        }
        if (kind == MarkdownLineKind::kCode) {
            add(Literal(lines[i]), true);
            open = false;
            continue;
        }
        if (line.headingLevel > 0) {
            TextParagraph heading;
            heading.headingLevel = line.headingLevel;
            heading.runs = MarkdownRuns(line.text);
            add(std::move(heading), true);
            open = false;
            continue;
        }
        if (IsSceneBreakText(line.text) || !HasLetterOrDigit(line.text)) {
            add(Literal(lines[i]), true);
            open = false;
            continue;
        }
        if (joined && open) {
            // A line end inside a wrapped paragraph is one space, as the readers make it.
            std::string& into = text.paragraphs.back().runs.front().text;
            into.erase(into.find_last_not_of(kBlank) + 1);
            into += ' ';
            into.append(lines[i], lines[i].find_first_not_of(kBlank));
            continue;
        }
        add(Literal(lines[i]), false);
        open = true;
    }
    // Emphasis may go over the line ends of a wrapped paragraph: read once it is whole.
    for (std::size_t p = 0; p < text.paragraphs.size(); ++p) {
        if (!literal[p]) text.paragraphs[p].runs = MarkdownRuns(text.paragraphs[p].runs.front().text);
    }
    return text;
}

}  // namespace qn
