/*
 * Writes a manuscript as one RTF document. It starts with a fixed header of one font, then an
 * optional centred title page, then each chapter's heading, scene breaks, subheadings and body
 * paragraphs, each as its own \pard ... \par paragraph. RtfText escapes all text. AppendRun wraps
 * emphasised runs in groups, and AppendBlockRuns places the notes as footnotes where they are
 * cited.
 */
#include "output/rtf_writer.h"

#include "output/manuscript_parts.h"

#include <unicode/utf8.h>

namespace qn {

using namespace manuscript_parts;

namespace {

// A 16-bit code unit as \uN takes it: signed, numbers above 32767 negative.
void AppendUnicode(std::string& out, std::uint32_t unit)
{
    const int value = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += "\\u" + std::to_string(value) + "?";
}

void AppendRun(std::string& out, const TextRun& run)
{
    if (run.text.empty()) return;
    if (!run.italic && !run.bold && !run.underline) {
        out += RtfText(run.text);
        return;
    }
    // The group keeps the emphasis to this run. The space ends the last control word, so that the
    // text is not read as part of it.
    out += '{';
    if (run.italic) out += "\\i";
    if (run.bold) out += "\\b";
    if (run.underline) out += "\\ul";
    out += ' ';
    out += RtfText(run.text);
    out += '}';
}

// The block's runs with its notes where it cites them.
void AppendBlockRuns(std::string& out, const ManuscriptBlock& block)
{
    ForEachCitation(
        block, [&](const TextRun& run) { AppendRun(out, run); },
        [&](std::size_t index) {
            const TextParagraph& note = block.notes[index];
            // The citation is a superscript \chftn in the text, and the footnote group repeats the
            // mark at the start of the note; \ftnalt makes the note an endnote.
            out += "{\\super\\chftn}{\\footnote";
            if (note.note == NoteKind::kEndnote) out += "\\ftnalt";
            out += "\\pard\\plain\\fs20{\\super\\chftn} ";
            for (const TextRun& run : note.runs) AppendRun(out, run);
            out += '}';
        });
}

}  // namespace

std::string RtfText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        // U8_NEXT moves i past one code point and sets c negative for a malformed sequence.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) c = 0xFFFD;  // not UTF-8
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == '\f' || c == '\v' || c == '\n' || c == '\r') {
            out += ' ';  // white space that RTF holds only as a space
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c >= 0x80 && c <= 0xFFFF) {
            AppendUnicode(out, static_cast<std::uint32_t>(c));
        } else if (c > 0xFFFF) {
            const auto value = static_cast<std::uint32_t>(c) - 0x10000;
            AppendUnicode(out, 0xD800 + (value >> 10));
            AppendUnicode(out, 0xDC00 + (value & 0x3FF));
        }
        // else a control character, no text
    }
    return out;
}

std::string ManuscriptRtf(const Manuscript& manuscript)
{
    const bool book = IsBook(manuscript);
    std::string out =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
        "{\\fonttbl{\\f0\\froman\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}}\n"
        "\\f0\\fs24\n";
    // With \slmult1 the spacing is in 240ths of a line: 276 gives 1.15 lines for a book, and 480
    // gives double spacing for a standard manuscript.
    const std::string body = book ? "\\pard\\plain\\fs24\\sl276\\slmult1" : "\\pard\\plain\\fs24\\sl480\\slmult1";
    bool newPage = false;  // the next chapter starts a new page
    if (manuscript.titlePage) {
        out += "\\pard\\plain\\qc\\sb2880\\sa480\\fs48 " + RtfText(manuscript.title) + "\\par\n";
        for (const std::string& line : TitlePageLines(manuscript))
            out += "\\pard\\plain\\qc\\fs24 " + RtfText(line) + "\\par\n";
        newPage = true;
    }
    for (const ManuscriptChapter& chapter : manuscript.chapters) {
        if (chapter.headingShown) {
            out += "\\pard\\plain\\outlinelevel0\\keepn\\qc\\sa480";
            // A shown heading starts its page with \pagebb. A chapter without one gets a separate
            // page-break paragraph instead, and the first chapter breaks only after a title page.
            if (newPage) out += "\\pagebb";
            out += "{\\b\\fs32 " + RtfText(chapter.heading) + "}\\par\n";
        } else if (newPage) {
            out += "\\pard\\plain\\page\\par\n";
        }
        newPage = true;
        bool afterBreak = true;
        for (const ManuscriptBlock& block : chapter.blocks) {
            if (block.sceneBreak) {
                out += body + "\\qc " + RtfText(SceneBreakMark(manuscript)) + "\\par\n";
                afterBreak = true;
            } else if (block.paragraph.headingLevel > 0) {
                out += "\\pard\\plain\\outlinelevel" + std::to_string(block.paragraph.headingLevel - 1) +
                       "\\keepn\\sb240\\sa120{\\fs28 ";
                AppendBlockRuns(out, block);
                out += "}\\par\n";
                afterBreak = true;
            } else {
                // The first paragraph after a chapter start, a scene break or a subheading has no
                // indent; the ones after it are indented 360 twips.
                out += body + (afterBreak ? "\\fi0 " : "\\fi360 ");
                AppendBlockRuns(out, block);
                out += "\\par\n";
                afterBreak = false;
            }
        }
    }
    out += "}\n";
    return out;
}

}  // namespace qn
