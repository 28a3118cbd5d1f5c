/*
 * Scans an RTF document once, byte by byte, and tracks the depth of its groups. The scan finds
 * where the header ends, where each top-level paragraph lies and where the document's group
 * closes. On the way it reads the names of the style sheet's entries. MakesText and
 * HeaderDestination decide when the header ends. The header flag, the current block's start and
 * style, and the style sheet entry being read are local variables that the loop and the endHeader
 * lambda share.
 */
#include "output/rtf_layout.h"

#include <algorithm>
#include <set>

namespace qn {

namespace {

bool IsWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Control words that make text: one of them outside any group ends the header.
bool MakesText(std::string_view word)
{
    static const std::set<std::string_view> words = {
        "pard", "par", "plain", "sect", "u", "tab", "line", "page", "emdash", "endash", "bullet", "lquote", "rquote",
        "ldblquote", "rdblquote", "emspace", "enspace", "qmspace", "cell", "row", "trowd", "intbl", "chftn"};
    return words.contains(word);
}

// Destinations that belong to an RTF header rather than its body.
bool HeaderDestination(std::string_view word, bool starred)
{
    static const std::set<std::string_view> words = {"fonttbl", "colortbl", "stylesheet", "info", "listtable",
                                                     "listoverridetable", "revtbl", "rsidtbl", "generator",
                                                     "xmlnstbl", "filetbl", "latentstyles", "pgdsctbl"};
    // Any \* destination counts as header whatever its word, so an ignorable group at the top does
    // not end the header.
    return starred || words.contains(word);
}

}  // namespace

RtfLayout LayOutRtf(std::string_view rtf, int maxDepth, std::size_t maxBlocks)
{
    RtfLayout layout;
    int depth = 0;
    bool inHeader = true;
    std::size_t blockStart = 0;
    std::string blockStyle;
    int stylesheetDepth = 0;  // the depth of the style sheet's group while in it
    long entryNumber = -1;    // the style sheet entry being read: its \sN
    std::string entryName;
    // Only the first call has an effect, so the header's end stays at the first place found; the
    // body's first block starts there.
    const auto endHeader = [&](std::size_t at) {
        if (!inHeader) return;
        inHeader = false;
        layout.headerEnd = at;
        blockStart = at;
    };
    std::size_t i = 0;
    bool closed = false;
    while (i < rtf.size() && !closed) {
        const char c = rtf[i];
        if (c == '{') {
            // Breaks out with closed still false, so bodyEnd becomes the input's size and the
            // blocks found so far are kept.
            if (++depth > maxDepth) break;  // the reader refuses it
            // Only a group directly inside the document's group is checked, by its first control
            // word after optional white space and \*. For example, "{\fonttbl" keeps the header
            // going, while "{\b bold}" ends the header at its brace.
            if (depth == 2 && inHeader) {
                std::size_t j = i + 1;
                while (j < rtf.size() && IsWhite(rtf[j])) ++j;
                bool starred = false;
                if (rtf.substr(j, 2) == "\\*") {
                    starred = true;
                    j += 2;
                    while (j < rtf.size() && IsWhite(rtf[j])) ++j;
                }
                std::size_t k = j + 1;
                while (k < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[k]))) ++k;
                // A group that does not open with a control word gets an empty word, which, unless
                // starred, ends the header.
                const std::string_view word = j < rtf.size() && rtf[j] == '\\' ? rtf.substr(j + 1, k - j - 1) : "";
                if (!HeaderDestination(word, starred)) endHeader(i);
                if (word == "stylesheet") stylesheetDepth = 2;
            }
            // Each group directly inside the style sheet is one entry, so its number and name are
            // reset at the entry's opening brace.
            if (stylesheetDepth > 0 && depth == stylesheetDepth + 1) {
                entryNumber = -1;
                entryName.clear();
            }
            ++i;
            continue;
        }
        if (c == '}') {
            // At an entry's closing brace, trailing semicolons and white space and leading spaces
            // are trimmed, so "Heading 1;" becomes "Heading 1". An entry without \sN is not
            // recorded.
            if (stylesheetDepth > 0 && depth == stylesheetDepth + 1 && entryNumber >= 0) {
                while (!entryName.empty() && (entryName.back() == ';' || IsWhite(entryName.back()))) entryName.pop_back();
                const std::size_t start = entryName.find_first_not_of(' ');
                layout.styleNames[entryNumber] = start == std::string::npos ? "" : entryName.substr(start);
            }
            if (depth == stylesheetDepth) stylesheetDepth = 0;
            // The brace that closes the document's group ends the scan, and bytes after it are
            // ignored.
            if (depth == 1) {
                layout.bodyEnd = i;
                closed = true;
                break;
            }
            --depth;
            ++i;
            continue;
        }
        if (c == '\\' && i + 1 < rtf.size()) {
            const char next = rtf[i + 1];
            if (std::isalpha(static_cast<unsigned char>(next))) {
                std::size_t k = i + 1;
                while (k < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[k]))) ++k;
                const std::string_view word = rtf.substr(i + 1, k - i - 1);
                // p moves past an optional minus sign, the parameter's digits and one delimiting
                // space, which belongs to the control word.
                std::size_t p = k;
                if (p < rtf.size() && rtf[p] == '-') ++p;
                while (p < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[p]))) ++p;
                const std::string_view parameter = rtf.substr(k, p - k);
                if (p < rtf.size() && rtf[p] == ' ') ++p;
                if (word == "bin") {
                    // Binary data of the parameter's length: no structure in it.
                    const long length = parameter.empty() ? 0 : std::strtol(std::string(parameter).c_str(), nullptr, 10);
                    // Clamped to the input's end; a negative length skips nothing.
                    p = std::min(rtf.size(), p + static_cast<std::size_t>(std::max(0L, length)));
                }
                if (stylesheetDepth > 0 && depth == stylesheetDepth + 1 && word == "s" && entryNumber < 0)
                    entryNumber = std::strtol(std::string(parameter).c_str(), nullptr, 10);
                if (depth == 1) {
                    if (inHeader && MakesText(word)) endHeader(i);
                    // Only a block's first \sN is kept: "\s2 ... \s3 ... \par" gives the style
                    // "2".
                    if (!inHeader && word == "s" && blockStyle.empty()) blockStyle = std::string(parameter);
                    if (!inHeader && (word == "par" || word == "sect")) {
                        // A block runs from the previous block's end to just past the \par and its
                        // delimiting space, so consecutive blocks adjoin.
                        layout.blocks.emplace_back(blockStart, p);
                        layout.styles.push_back(std::exchange(blockStyle, {}));
                        blockStart = p;
                        if (layout.blocks.size() > maxBlocks) return layout;  // refused by the caller
                    }
                }
                i = p;
                continue;
            }
            // A control symbol: "\'hh" and the escaped characters are text, a backslash
            // before a line end ends a paragraph.
            const bool lineEnd = next == '\n' || next == '\r';
            std::size_t p = i + 2;
            // "\'hh" takes four bytes, clamped at the input's end, and any other symbol takes two.
            // A backslash before CR LF takes both line-end bytes.
            if (next == '\'') p = std::min(rtf.size(), i + 4);
            if (next == '\r' && p < rtf.size() && rtf[p] == '\n') ++p;
            // "\*" only marks the destination that follows, so it ends neither the header nor a
            // block.
            if (depth == 1 && next != '*') {
                endHeader(i);
                if (lineEnd) {
                    layout.blocks.emplace_back(blockStart, p);
                    layout.styles.push_back(std::exchange(blockStyle, {}));
                    blockStart = p;
                    if (layout.blocks.size() > maxBlocks) return layout;
                }
            }
            // A hex-escaped byte in a style name is kept as "?", because its code page is not
            // decoded.
            if (stylesheetDepth > 0 && depth == stylesheetDepth + 1 && next == '\'') entryName += '?';
            i = p;
            continue;
        }
        // Any other byte at the top level that is not white space is text, so it ends the header.
        if (depth == 1 && !IsWhite(c)) endHeader(i);
        if (stylesheetDepth > 0 && depth == stylesheetDepth + 1 && c != '\r' && c != '\n') entryName += c;
        ++i;
    }
    if (!closed) {
        layout.bodyEnd = rtf.size();
    }
    // A body that never left the header gets headerEnd at bodyEnd and an empty rest, so no block
    // is added.
    if (inHeader) {
        layout.headerEnd = layout.bodyEnd;
        blockStart = layout.bodyEnd;
    }
    // The text after the last paragraph's end is a block of its own, unless it is only
    // white space.
    const std::string_view rest = rtf.substr(blockStart, layout.bodyEnd - blockStart);
    if (std::any_of(rest.begin(), rest.end(), [](char c) { return !IsWhite(c); })) {
        layout.blocks.emplace_back(blockStart, layout.bodyEnd);
        layout.styles.push_back(blockStyle);
    }
    return layout;
}

}  // namespace qn
