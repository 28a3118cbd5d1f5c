#include "output/markdown_writer.h"

#include "output/manuscript_parts.h"

#include <unicode/utf8.h>

namespace qn {

using namespace manuscript_parts;

namespace {

// The characters CommonMark may read as markup wherever they stand.
bool IsMarkdownMarkup(char c)
{
    return std::string_view("\\*_`[]<>&~|").find(c) != std::string_view::npos;
}

void AppendMarkdownText(std::string_view text, std::string& out)
{
    for (char c : text) {
        if (IsMarkdownMarkup(c)) out += '\\';
        out += c;
    }
}

// A run's text with its emphasis; white space at its ends stays outside the marks, where
// CommonMark needs it.
void AppendMarkdownRun(const TextRun& run, std::string& out)
{
    std::string_view text = run.text;
    std::size_t lead = 0;
    while (lead < text.size() && (text[lead] == ' ' || text[lead] == '\t')) ++lead;
    std::size_t trail = text.size();
    while (trail > lead && (text[trail - 1] == ' ' || text[trail - 1] == '\t')) --trail;
    out += text.substr(0, lead);
    const std::string_view inner = text.substr(lead, trail - lead);
    if (!inner.empty()) {
        const std::string marks = run.bold && run.italic ? "***" : run.bold ? "**" : run.italic ? "*" : "";
        if (run.underline) out += "<u>";
        out += marks;
        AppendMarkdownText(inner, out);
        out += marks;
        if (run.underline) out += "</u>";
    }
    out += text.substr(trail);
}

// `text` as one line of UTF-8: bytes that are not UTF-8 are U+FFFD and control characters
// (a damaged work's line ends among them) are spaces, so a name cannot end its line.
std::string MendedLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) line += "\xEF\xBF\xBD";
        else if (c < 0x20 && c != '\t') line += ' ';
        else line.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
    return line;
}

// A paragraph's text as a Markdown line: what would start a block (a heading, a list, a
// thematic break, a quote) is escaped.
std::string MarkdownLine(const TextParagraph& paragraph)
{
    std::string text;
    for (const TextRun& run : paragraph.runs) AppendMarkdownRun(run, text);
    std::string line = MendedLine(text);
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    line.erase(0, start);
    const char first = line[0];
    if (first == '#' || first == '+' || first == '-' || first == '=') {
        line.insert(0, "\\");
    } else if (first >= '0' && first <= '9') {
        std::size_t digits = line.find_first_not_of("0123456789");
        if (digits != std::string::npos && (line[digits] == '.' || line[digits] == ')')) line.insert(digits, "\\");
    }
    return line;
}

}  // namespace

std::string ManuscriptMarkdown(const Manuscript& manuscript)
{
    std::string out;
    const auto block = [&](const std::string& line) {
        if (!out.empty()) out += '\n';
        out += line;
        out += '\n';
    };
    const auto plainLine = [](std::string_view text) { return MarkdownLine({0, {{std::string(text)}}}); };
    if (manuscript.titlePage) {
        block("# " + plainLine(manuscript.title));
        for (const std::string& line : TitlePageLines(manuscript)) block(plainLine(line));
    }
    // Notes are pandoc's footnotes: "[^1]" where cited, "[^1]: text" after the paragraph.
    // Where a note is cited, a stand-in (private-use characters around its index) goes
    // through the Markdown escaping unchanged.
    const std::string kStandIn = "\xEE\x80\x80";     // U+E000
    const std::string kStandInEnd = "\xEE\x80\x81";  // U+E001
    int notes = 0;
    for (const ManuscriptChapter& chapter : manuscript.chapters) {
        block("# " + plainLine(chapter.heading));
        for (const ManuscriptBlock& item : chapter.blocks) {
            if (item.sceneBreak) {
                block("* * *");
                continue;
            }
            std::vector<std::string> labels;
            for (std::size_t i = 0; i < item.notes.size(); ++i) labels.push_back("[^" + std::to_string(++notes) + "]");
            TextParagraph cited = item.paragraph;
            if (!item.notes.empty()) {
                cited.runs.clear();
                cited.noteMarks.clear();
                ForEachCitation(
                    item, [&](const TextRun& run) { cited.runs.push_back(run); },
                    [&](std::size_t index) { cited.runs.push_back({kStandIn + std::to_string(index) + kStandInEnd}); });
            }
            std::string line = MarkdownLine(cited);
            // The stand-ins for the labels, which Markdown's escaping left alone, made labels.
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const std::string standIn = kStandIn + std::to_string(i) + kStandInEnd;
                const std::size_t at = line.find(standIn);
                if (at != std::string::npos) line.replace(at, standIn.size(), labels[i]);
                else line += labels[i];
            }
            if (item.paragraph.headingLevel > 0)
                block(std::string(static_cast<std::size_t>(item.paragraph.headingLevel), '#') + " " + line);
            else if (!line.empty())
                block(line);
            for (std::size_t i = 0; i < item.notes.size(); ++i) block(labels[i] + ": " + MarkdownLine(item.notes[i]));
        }
    }
    return out;
}

}  // namespace qn
