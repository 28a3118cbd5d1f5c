#include "output/library_print.h"

#include "model/choice_names.h"
#include "model/work_engine.h"
#include "platform/printer_canvas.h"

#include <cstdlib>
#include <string>
#include <string_view>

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

// One print job on a canvas. Rows are counted from the top T = 4 line steps.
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

    int lineStep() const { return lineStep_; }
    int RowY(int row) const { return 4 * lineStep_ + row * lineStep_; }

    void NewPage() { canvas_.NewPage(); }

    void Label(int y, std::string_view label)
    {
        canvas_.SetBold(true);
        canvas_.TextOut(kLabelX, y, std::string(label));
        canvas_.SetBold(false);
    }

    void LabelRow(int row, std::string_view label) { Label(RowY(row), label); }

    // A label and its value on one row; the value starts 5 pixels after the label's
    // measuring text, which is the label itself unless it is given.
    void LabelAndValue(int row, std::string_view label, const std::string& value, bool green = false,
                       std::string_view measuringText = {})
    {
        const int y = RowY(row);
        Label(y, label);
        const int width = canvas_.TextWidth(std::string(measuringText.empty() ? label : measuringText));
        if (green) canvas_.SetColor(kGreen);
        canvas_.TextOut(kTextX + width, y, value);
        if (green) canvas_.SetColor(kBlack);
    }

    void Text(int x, int y, const std::string& text) { canvas_.TextOut(x, y, text); }

    // The description lines 1 … n on the rows after `labelRow`.
    void DescriptionLines(int labelRow, const Description& lines)
    {
        int row = labelRow;
        for (const std::string& line : lines) Text(kTextX, RowY(++row), line);
    }

private:
    PrinterCanvas& canvas_;
    int lineStep_ = 0;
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
    job.LabelRow(2, "Description:");
    job.DescriptionLines(2, record.description);
}

}  // namespace

_qn_print::_qn_print(const _engine& work, PrinterCanvas& canvas) : work_(work), canvas_(canvas) {}

void _qn_print::PrintMainInformation()
{
    PrintJob(canvas_).Run([&](PrintJob& job) {
        job.LabelRow(0, "Work - Main information");
        job.LabelAndValue(2, "Work name: ", work_.workName.str());
        job.LabelAndValue(3, "Author`s name: ", work_.author.str());
        job.LabelAndValue(5, "Work form: ", std::string(FormName(work_.workForm)));
        job.LabelAndValue(6, "Genre: ", work_.genres.GenreName(work_.genre));
        job.LabelAndValue(7, "Subgenre: ", work_.genres.SubgenreName(work_.genre, work_.subgenre));
        job.LabelRow(9, "Short description: ");
        job.Text(kLabelX, job.RowY(10), work_.shortDescription.str());
        job.LabelRow(12, "Description:");
        job.DescriptionLines(12, work_.description);
    });
}

void _qn_print::PrintChapters(std::uint16_t index, bool all)
{
    PrintJob(canvas_).Run([&](PrintJob& job) {
        RecordPages(job, work_.chapters.first(), index, all, [&](const ChapterRecord& chapter, int position) {
            job.LabelAndValue(0, "Chapter: ", Numbered(position, chapter.name.str()), true);
            job.LabelRow(1, "Description:");
            job.Text(kLabelX, job.RowY(2), chapter.shortDescription.str());
            job.LabelAndValue(3, "Scenes count: ", std::to_string(chapter.sceneCount));
            job.LabelRow(5, "Description:");
            job.DescriptionLines(5, chapter.description);

            // Two steps below the last description row, and two pixels lower still.
            const int lines = static_cast<int>(chapter.description.size());
            const int scenesY = job.RowY(5 + lines + 2) + 2;
            job.Label(scenesY, "Scenes: ");
            for (int order = 1; order <= chapter.sceneCount; ++order) {
                const SceneRecord* scene =
                    work_.scenes.Item(work_.scenes.PositionOf(chapter.id, static_cast<std::uint16_t>(order)));
                if (scene != nullptr) job.Text(kTextX, scenesY + order * job.lineStep(), scene->name.str());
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
            job.LabelRow(5, "Description:");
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
