/*
 * Renders a manuscript as plain text, one line at a time: the title and title-page lines when a
 * title page is asked for, then each chapter's shown heading, its scene-break marks and its
 * paragraphs. A paragraph's runs are joined, with each citation replaced by a star mark. Its notes
 * follow it, each on a line of its own that starts with the same mark. Every line goes through
 * AppendLine, which adds the blank line after it.
 */
#include "output/plain_text_writer.h"

#include "output/manuscript_parts.h"

namespace qn {

using namespace manuscript_parts;

namespace {

// A line holds no line end: one in the text (there is none in a document's paragraph) is
// a space.
void AppendLine(std::string& out, std::string_view text)
{
    for (const char c : text) out += c == '\n' || c == '\r' ? ' ' : c;
    out += "\n\n";
}

// The mark grows by one star for each note: index 0 gives "[*]" and index 2 gives "[***]".
std::string NoteMark(std::size_t index)
{
    return "[" + std::string(index + 1, '*') + "]";
}

}  // namespace

std::string ManuscriptPlainText(const Manuscript& manuscript)
{
    std::string out;
    if (manuscript.titlePage) {
        AppendLine(out, manuscript.title);
        for (const std::string& line : TitlePageLines(manuscript)) AppendLine(out, line);
    }
    for (const ManuscriptChapter& chapter : manuscript.chapters) {
        if (chapter.headingShown) AppendLine(out, chapter.heading);
        for (const ManuscriptBlock& block : chapter.blocks) {
            if (block.sceneBreak) {
                AppendLine(out, SceneBreakMark(manuscript));
                continue;
            }
            std::string line;
            ForEachCitation(
                block, [&](const TextRun& run) { line += run.text; },
                [&](std::size_t index) { line += NoteMark(index); });
            AppendLine(out, line);
            for (std::size_t i = 0; i < block.notes.size(); ++i) {
                std::string note = NoteMark(i) + " ";
                for (const TextRun& run : block.notes[i].runs) note += run.text;
                AppendLine(out, note);
            }
        }
    }
    return out;
}

}  // namespace qn
