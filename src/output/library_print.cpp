#include "output/library_print.h"

#include "model/choice_names.h"
#include "model/work_engine.h"
#include "platform/printer_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn {

namespace {

constexpr unsigned kBlack = 0x000000;
constexpr unsigned kGreen = 0x008000;
constexpr int kLabelX = 300;
constexpr int kTextX = 305;  // description lines, and 5 pixels after a label its value

}  // namespace

int PrintLineStep(int textHeight)
{
    // |height| × 1.2 in tenths, rounded to the nearest whole number with halves going to
    // the even neighbour; 64 bits so that no height overflows.
    const long long tenths = std::llabs(static_cast<long long>(textHeight)) * 12;
    long long step = tenths / 10;
    const long long rest = tenths % 10;
    if (rest > 5 || (rest == 5 && step % 2 == 1)) ++step;
    return static_cast<int>(step);
}

namespace {

// The start of `word` that fits in `width` pixels, at least one character so that every
// line takes something: a word longer than the line is broken where the line is full,
// between two UTF-8 characters.
std::size_t FittingPart(PrinterCanvas& canvas, std::string_view word, int width)
{
    std::vector<std::size_t> ends;  // where each character ends
    for (std::size_t i = 1; i <= word.size(); ++i)
        if (i == word.size() || (static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) ends.push_back(i);
    std::size_t low = 0, high = ends.size() - 1;  // ends[low] is taken; the longest that fits
    while (low < high) {
        const std::size_t middle = low + (high - low + 1) / 2;
        if (canvas.TextWidth(std::string(word.substr(0, ends[middle]))) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return ends[low];
}

}  // namespace

std::vector<std::string> WrapText(PrinterCanvas& canvas, const std::string& text, int width)
{
    if (width <= 0 || canvas.TextWidth(text) <= width) return {text};
    std::vector<std::string> lines;
    std::string line;
    std::string_view rest = text;
    while (!rest.empty()) {
        // The next word with the blanks after it; the blanks hang past the margin unseen.
        const std::size_t wordStart = std::min(rest.find_first_not_of(' '), rest.size());
        const std::size_t wordEnd = std::min(rest.find(' ', wordStart), rest.size());
        const std::size_t tokenEnd = std::min(rest.find_first_not_of(' ', wordEnd), rest.size());
        const std::string_view word = rest.substr(0, wordEnd);
        if (canvas.TextWidth(line + std::string(word)) <= width) {
            line += rest.substr(0, tokenEnd);
            rest.remove_prefix(tokenEnd);
        } else if (!line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
        } else {
            const std::size_t part = FittingPart(canvas, word, width);
            lines.emplace_back(rest.substr(0, part));
            rest.remove_prefix(part);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

namespace {

// One print job on a canvas. Rows are counted from the top T = 4 line steps. A record's
// rows flow on: a row that would end below the page's foot, as far above the bottom edge
// as T is below the top, goes on at T on a new page, and so do the rows after it.
class PrintJob {
public:
    explicit PrintJob(PrinterCanvas& canvas) : canvas_(canvas) {}

    // Begins the document, sets the font up, draws the pages and ends the document, also
    // when drawing failed; the failure then goes on to the caller. A document that could
    // not begin has nothing to end.
    template <class Draw>
    void Run(Draw drawPages)
    {
        canvas_.BeginDocument();
        try {
            canvas_.SetFont("Courier New", 10);
            canvas_.SetColor(kBlack);
            canvas_.SetBold(false);
            lineStep_ = PrintLineStep(canvas_.TextHeight("I"));
            const int pageWidth = canvas_.PageWidth();
            // The right margin mirrors the left one, where the labels stand.
            rightMargin_ = pageWidth > 0 ? pageWidth - kLabelX : 0;
            const int pageHeight = canvas_.PageHeight();
            lastRowY_ = pageHeight > 0 ? std::optional<int>(pageHeight - 5 * lineStep_) : std::nullopt;
            drawPages(*this);
        } catch (...) {
            // The drawing failure is what the person must hear of, not a second one.
            try {
                canvas_.EndDocument();
            } catch (...) {
            }
            throw;
        }
        canvas_.EndDocument();
    }

    // The next record's first page.
    void NewPage()
    {
        canvas_.NewPage();
        wrappedLines_ = 0;
        pageTopRow_ = 0;
    }

    // A bold label at the row, `lower` pixels lower still.
    void Label(int row, std::string_view label, int lower = 0)
    {
        const int y = PlaceRow(row + wrappedLines_, lower);
        canvas_.SetBold(true);
        canvas_.TextOut(kLabelX, y, std::string(label));
        canvas_.SetBold(false);
    }

    // A label and its value on one row; the value starts 5 pixels after the label's
    // measuring text, which is the label itself unless it is given.
    void LabelAndValue(int row, std::string_view label, const std::string& value, bool green = false,
                       std::string_view measuringText = {})
    {
        Label(row, label);
        const int width = canvas_.TextWidth(std::string(measuringText.empty() ? label : measuringText));
        if (green) canvas_.SetColor(kGreen);
        Text(kTextX + width, row, value);
        if (green) canvas_.SetColor(kBlack);
    }

    // A text from x at the row, wrapped at the right margin onto the rows below, each
    // starting at x again; the rows after it move down by the lines it took beyond its own.
    void Text(int x, int row, const std::string& text, int lower = 0)
    {
        // Even a text that starts at the margin stays on the page, a character a line.
        const int width = rightMargin_ > 0 ? std::max(rightMargin_ - x, 1) : 0;
        const std::vector<std::string> lines = WrapText(canvas_, text, width);
        for (std::size_t i = 0; i < lines.size(); ++i)
            canvas_.TextOut(x, PlaceRow(row + wrappedLines_ + static_cast<int>(i), lower), lines[i]);
        wrappedLines_ += static_cast<int>(lines.size()) - 1;
    }

    // The description lines 1 … n on the rows after `labelRow`.
    void DescriptionLines(int labelRow, const Description& lines)
    {
        int row = labelRow;
        for (const std::string& line : lines) Text(kTextX, ++row, line);
    }

private:
    // The y of the record's row `flowRow` (counting the lines of wrapped texts), `lower`
    // pixels lower still; a row that would end below the foot opens a new page on which it
    // is the top row. The top row of a page is drawn whatever the page's size, so that
    // every row is drawn once.
    int PlaceRow(int flowRow, int lower)
    {
        const auto y = [&] { return 4 * lineStep_ + (flowRow - pageTopRow_) * lineStep_ + lower; };
        if (lastRowY_ && y() > *lastRowY_ && flowRow > pageTopRow_) {
            canvas_.ContinuePage();
            pageTopRow_ = flowRow;
        }
        return y();
    }

    PrinterCanvas& canvas_;
    int lineStep_ = 0;
    int rightMargin_ = 0;          // 0: the page's width is not known, nothing is wrapped
    std::optional<int> lastRowY_;  // the lowest y a row may start at; none: the page's height is not known
    int wrappedLines_ = 0;         // in this record so far
    int pageTopRow_ = 0;           // the record's row at the top of the page
};

// Draws one page per chosen record of a list, with a new page between two of them: every
// record in list order, or only the one at `index`.
template <class Record, class Draw>
void RecordPages(PrintJob& job, const Record* first, std::uint16_t index, bool all, Draw drawPage)
{
    int position = 1;
    bool pageUsed = false;
    for (const Record* record = first; record != nullptr; record = record->next.get(), ++position) {
        if (!all && position != index) continue;
        if (pageUsed) job.NewPage();
        drawPage(*record, position);
        pageUsed = true;
    }
}

std::string Numbered(int position, const std::string& name)
{
    return std::to_string(position) + ". " + name;
}

// The page of an idea or a location: the numbered name in green and the description.
template <class Record>
void NamedRecordPage(PrintJob& job, std::string_view label, const Record& record, int position)
{
    job.LabelAndValue(0, label, Numbered(position, record.name.str()), true);
    job.Label(2, "Description:");
    job.DescriptionLines(2, record.description);
}

}  // namespace

_qn_print::_qn_print(const _engine& work, PrinterCanvas& canvas) : work_(work), canvas_(canvas) {}

void _qn_print::PrintMainInformation()
{
    PrintJob(canvas_).Run([&](PrintJob& job) {
        job.Label(0, "Work - Main information");
        job.LabelAndValue(2, "Work name: ", work_.workName.str());
        job.LabelAndValue(3, "Author`s name: ", work_.author.str());
        job.LabelAndValue(5, "Work form: ", std::string(FormName(work_.workForm)));
        job.LabelAndValue(6, "Genre: ", work_.genres.GenreName(work_.genre));
        job.LabelAndValue(7, "Subgenre: ", work_.genres.SubgenreName(work_.genre, work_.subgenre));
        job.Label(9, "Short description: ");
        job.Text(kLabelX, 10, work_.shortDescription.str());
        job.Label(12, "Description:");
        job.DescriptionLines(12, work_.description);
    });
}

void _qn_print::PrintChapters(std::uint16_t index, bool all)
{
    PrintJob(canvas_).Run([&](PrintJob& job) {
        RecordPages(job, work_.chapters.first(), index, all, [&](const ChapterRecord& chapter, int position) {
            job.LabelAndValue(0, "Chapter: ", Numbered(position, chapter.name.str()), true);
            job.Label(1, "Description:");
            job.Text(kLabelX, 2, chapter.shortDescription.str());
            job.LabelAndValue(3, "Scenes count: ", std::to_string(chapter.sceneCount));
            job.Label(5, "Description:");
            job.DescriptionLines(5, chapter.description);

            // Two steps below the last description row, and two pixels lower still.
            const int lines = static_cast<int>(chapter.description.size());
            const int scenesRow = 5 + lines + 2;
            constexpr int kScenesLower = 2;
            job.Label(scenesRow, "Scenes: ", kScenesLower);
            for (int order = 1; order <= chapter.sceneCount; ++order) {
                const SceneRecord* scene =
                    work_.scenes.Item(work_.scenes.PositionOf(chapter.id, static_cast<std::uint16_t>(order)));
                // One row below "Scenes: " a scene, lower by the lines that the scenes above took.
                if (scene != nullptr) job.Text(kTextX, scenesRow + order, scene->name.str(), kScenesLower);
            }
        });
    });
}

void _qn_print::PrintCharacters(std::uint16_t index, bool all)
{
    PrintJob(canvas_).Run([&](PrintJob& job) {
        RecordPages(job, work_.characters.first(), index, all, [&](const CharacterRecord& character, int) {
            std::string heading = character.name.str();
            if (!character.nickname.empty()) heading += " (" + character.nickname.str() + ")";
            heading += character.female ? " [female]" : " [male]";
            // The labels are drawn without the blank their values are placed after.
            job.LabelAndValue(0, "Character:", heading, true, "Character: ");
            job.LabelAndValue(1, "Profession:", character.profession.str(), false, "Profession: ");
            job.LabelAndValue(2, "Type:", std::string(CharacterTypeName(character.characterType)), false, "Type: ");
            job.LabelAndValue(3, "Short desc:", character.shortDescription.str(), false, "Short desc: ");
            job.Label(5, "Description:");
            job.DescriptionLines(5, character.description);
        });
    });
}

void _qn_print::PrintIdeas(std::uint16_t index, bool all)
{
    PrintJob(canvas_).Run([&](PrintJob& job) {
        RecordPages(job, work_.ideas.first(), index, all,
                    [&](const IdeaRecord& idea, int position) { NamedRecordPage(job, "Idea: ", idea, position); });
    });
}

void _qn_print::PrintLocations(std::uint16_t index, bool all)
{
    PrintJob(canvas_).Run([&](PrintJob& job) {
        RecordPages(job, work_.locations.first(), index, all, [&](const LocationRecord& location, int position) {
            NamedRecordPage(job, "Location: ", location, position);
        });
    });
}

void PrintWork(const _engine& work, PrinterCanvas& canvas, const PrintSections& sections)
{
    _qn_print printer(work, canvas);
    if (sections.mainInformation) printer.PrintMainInformation();
    if (sections.chapters) printer.PrintChapters(0, true);
    if (sections.characters) printer.PrintCharacters(0, true);
    if (sections.ideas) printer.PrintIdeas(0, true);
    if (sections.locations) printer.PrintLocations(0, true);
}

}  // namespace qn
