#include "output/manuscript_pdf.h"

#include "output/pdf_outline.h"
#include "platform/core_text.h"
#include "platform/qt_text.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace qn {

namespace {

// The layout is in the PDF's device pixels, at this many to the inch.
constexpr int kDotsPerInch = 600;
constexpr double kPointsPerInch = 72.0;
// The space above a standard manuscript's title, below the author's line: the title stands
// about a third of the way down a Letter page.
constexpr double kManuscriptTitleDrop = 168;

// How one layout looks on the page. Lengths are in points.
struct PageStyle {
    QPageSize::PageSizeId pageSize;
    double margin;            // on every side
    QString family;           // the body's font
    double pointSize;         // of the body text
    int lineHeight;           // percent of the font's own line height
    Qt::Alignment alignment;  // of body paragraphs
    double indent;            // the first line of a paragraph
    bool indentAfterBreak;    // the first paragraph after a heading or a scene break is indented too
    QString sceneBreak;
    double titlePointSize;
    double chapterPointSize;
    double chapterDrop;       // space above a chapter's heading
    bool runningHeader;       // "Surname / TITLE / page" from the second page
    bool pageNumberFooter;    // the page number centred below the text, from the second page
};

PageStyle StyleOf(ManuscriptLayout layout)
{
    // Liberation Serif has the metrics of Times (see FontOf).
    if (layout == ManuscriptLayout::kStandard)
        return {QPageSize::Letter, 72, "Liberation Serif", 12, 200, Qt::AlignLeft, 36, true, "#", 12, 12, 144,
                true, false};
    return {QPageSize::A5, 54, "Liberation Serif", 11, 100, Qt::AlignJustify, 14, false, "* * *", 24, 17, 72,
            false, true};
}

// The style's serif font at `pointSize`: Liberation Serif, else Times New Roman, which has
// its metrics, else any serif font fontconfig finds.
QFont FontOf(const PageStyle& style, double pointSize)
{
    QFont font;
    font.setFamilies({style.family, "Times New Roman"});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(pointSize);
    return font;
}

double Pixels(double points)
{
    return points * kDotsPerInch / kPointsPerInch;
}

// A text document laid out for a paint device scales some lengths of its formats from the
// screen's logical pixels to the device's (a block's margins) and takes others as they are
// (the first line's indent). How many of its units make a point, for each kind, measured
// on a probe rather than taken on trust.
struct LayoutUnits {
    double margin = 1;
    double indent = 1;
};

LayoutUnits LayoutUnitsPerPoint(QPaintDevice& device)
{
    constexpr double kProbe = 1000;
    QTextDocument probe;
    probe.documentLayout()->setPaintDevice(&device);
    probe.setDocumentMargin(0);
    QTextBlockFormat format;
    format.setTopMargin(kProbe);
    format.setTextIndent(kProbe);
    QTextCursor cursor(&probe);
    cursor.insertText("x");
    cursor.insertBlock(format);
    cursor.insertText("x");
    probe.documentLayout()->documentSize();  // lays the probe out
    const QTextLayout* above = probe.firstBlock().layout();
    const QTextLayout* below = probe.lastBlock().layout();
    if (below->lineCount() != 1)
        throw std::runtime_error(CoreText("qn::Manuscript", "The PDF file's text could not be laid out."));
    const double margin = below->position().y() - above->position().y() - above->boundingRect().height();
    const double indent = below->lineAt(0).x();
    if (margin <= 0 || indent <= 0)
        throw std::runtime_error(CoreText("qn::Manuscript", "The PDF file's text could not be laid out."));
    return {Pixels(1) * kProbe / margin, Pixels(1) * kProbe / indent};
}

// Qt looks for a line's end to the end of the word that does not fit, so a word thousands
// of letters long would cost the square of its length. After this many characters
// without white space a break is allowed (a zero-width space, which a PDF reader's text
// leaves out).
constexpr int kLongestUnbroken = 100;

// `text` with a zero-width space wherever `unbroken` (the characters since the last white
// space, carried over from the run before) reaches kLongestUnbroken, never inside a
// surrogate pair nor, unless the run is twice as long, before a combining mark.
QString WithBreaks(const QString& text, int& unbroken)
{
    QString broken;
    broken.reserve(text.size() + text.size() / kLongestUnbroken + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace()) {
            unbroken = 0;
        } else if (unbroken >= kLongestUnbroken && !c.isLowSurrogate() &&
                   (unbroken >= 2 * kLongestUnbroken || !(c.isMark() || (c.isHighSurrogate() && i + 1 < text.size() &&
                                                                         QChar::isMark(QChar::surrogateToUcs4(c, text[i + 1])))))) {
            broken += QChar(0x200B);
            unbroken = 0;
        }
        if (!c.isSpace() && !c.isLowSurrogate()) ++unbroken;
        broken += c;
    }
    return broken;
}

// The page, from 0, of a line whose top is at `top` in the paged document.
int PageAt(double top, double pageHeight)
{
    return static_cast<int>(std::floor(top / pageHeight));
}

double LineTop(const QTextLayout& layout, const QTextLine& line)
{
    return layout.position().y() + line.y();
}

// The manuscript is laid out and drawn a part at a time, each part a text document of its
// own that is gone before the next is made: the memory a layout takes stays that of one
// part, and Qt's lengths, which overflow some tens of thousands of pages into a document,
// stay small. A part ends once it holds this much text or this many paragraphs, between
// two paragraphs of body text (a heading stays with what follows it); the next part goes
// on where it ended, on the same page. A paragraph longer than a part is laid out in
// pieces, each ending its line.
constexpr std::size_t kPartBytes = 256 * 1024;
constexpr int kPartBlocks = 4000;
// The most a piece of a paragraph is made shorter so that it ends at a space.
constexpr std::size_t kMostPieceSlack = 1024;
constexpr std::size_t kChapterHeading = static_cast<std::size_t>(-1);

// How far the manuscript has gone into parts.
struct PartProgress {
    bool titlePage = true;               // still to come, when the manuscript has one
    std::size_t chapter = 0;             // the next chapter, by its index
    std::size_t block = kChapterHeading;  // its next block; kChapterHeading: its heading comes first
    std::size_t run = 0;                 // inside a paragraph laid out in pieces: where the next piece begins
    std::size_t offset = 0;              // (the run, and the byte in it)
    bool first = true;                   // nothing is laid out yet
    bool afterBreak = true;              // the last block was a heading or a scene break
};

// A part of the manuscript as a paged text document, remembering where its chapters begin.
class ManuscriptDocument {
public:
    // `page` is the size of a page's body, in the device's pixels. It is set before the
    // text goes in: Qt's layout of a document without pages slows down beyond measure
    // once the document is tens of thousands of paragraphs long.
    // The part that begins where `progress` says, `top` pixels down its first page, which
    // moves `progress` on to where the next part begins.
    ManuscriptDocument(const Manuscript& manuscript, const PageStyle& style, QPaintDevice& device, const QSizeF& page,
                       const LayoutUnits& units, PartProgress& progress, double top)
        : style_(style), units_(units), textWidth_(page.width() / Pixels(1)), progress_(progress), cursor_(&document_)
    {
        document_.documentLayout()->setPaintDevice(&device);
        document_.setDocumentMargin(0);
        document_.setPageSize(page);
        document_.setDefaultFont(FontOf(style, style.pointSize));
        StartWithEmptyBlock(top);
        cursor_.beginEditBlock();  // laid out once, when complete
        if (progress_.titlePage && manuscript.titlePage) AddTitlePage(manuscript);
        progress_.titlePage = false;
        AddPart(manuscript);
        if (!Done(manuscript)) {
            // An empty line of no height where the next part begins.
            QTextBlockFormat end;
            end.setLineHeight(0, QTextBlockFormat::FixedHeight);
            cursor_.insertBlock(end);
            end_ = cursor_.block();
        }
        cursor_.endEditBlock();
    }

    QTextDocument& Document() { return document_; }
    // The headings of the chapters that begin in this part, with the chapters' indexes.
    const std::vector<std::pair<std::size_t, QTextBlock>>& ChapterHeadings() const { return chapterHeadings_; }
    // The empty block where the next part begins; none in the last part.
    const QTextBlock& End() const { return end_; }

    bool Done(const Manuscript& manuscript) const { return progress_.chapter >= manuscript.chapters.size(); }

    // A heading inside a chapter never ends a page: one that would goes to the next page
    // with its text. Moving one can push another heading further on to a page's end, so
    // the layout is checked again after each round of moves.
    void KeepHeadingsWithText(double pageHeight)
    {
        constexpr int kRounds = 8;
        for (int round = 0; round < kRounds; ++round) {
            bool moved = false;
            QTextCursor cursor(&document_);
            cursor.beginEditBlock();  // laid out again once, after every move of the round
            for (const QTextBlock& heading : innerHeadings_) {
                const QTextBlock text = heading.next();
                QTextBlockFormat format = heading.blockFormat();
                // A heading that ends its chapter has no text to go with.
                if (!text.isValid() || chapterStarts_.contains(text.blockNumber()) ||
                    format.pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore)
                    continue;
                const QTextLayout& own = *heading.layout();
                const QTextLayout& next = *text.layout();
                if (own.lineCount() == 0 || next.lineCount() == 0) continue;
                const int headingEnds = PageAt(LineTop(own, own.lineAt(own.lineCount() - 1)), pageHeight);
                if (headingEnds == PageAt(LineTop(next, next.lineAt(0)), pageHeight)) continue;
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.setPosition(heading.position());
                cursor.setBlockFormat(format);
                moved = true;
            }
            cursor.endEditBlock();
            if (!moved) return;
            document_.documentLayout()->documentSize();  // lays it out again
        }
    }

private:
    QTextBlockFormat BlockFormat(Qt::Alignment alignment) const
    {
        QTextBlockFormat format;
        format.setAlignment(alignment);
        format.setLineHeight(style_.lineHeight, QTextBlockFormat::ProportionalHeight);
        return format;
    }

    QTextCharFormat CharFormat(double pointSize, bool bold = false) const
    {
        QTextCharFormat format;
        format.setFontPointSize(pointSize);
        format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        return format;
    }

    // The layout leaves out the top margin of a document's first block, which would lift
    // the title or the first chapter's heading to the top of its page: the first block is
    // an empty one, as high as the space above the part on its first page (`top`, in
    // pixels; a line's fixed height is scaled as a margin is).
    void StartWithEmptyBlock(double top)
    {
        QTextBlockFormat format;
        format.setLineHeight(Margin(top / Pixels(1)), QTextBlockFormat::FixedHeight);
        cursor_.setBlockFormat(format);
    }

    // A new paragraph, on a new page when asked unless it is the first.
    void StartBlock(const QTextBlockFormat& format, bool newPage = false)
    {
        QTextBlockFormat paged = format;
        if (newPage && !progress_.first) paged.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor_.insertBlock(paged);
        progress_.first = false;
    }

    void AddLine(const QString& text, const QTextBlockFormat& format, const QTextCharFormat& charFormat)
    {
        StartBlock(format);
        cursor_.setBlockCharFormat(charFormat);
        cursor_.insertText(text, charFormat);
    }

    void AddTitlePage(const Manuscript& manuscript)
    {
        if (style_.runningHeader) {
            AddManuscriptTitlePage(manuscript);
            return;
        }
        const double line = style_.pointSize * 2;
        QTextBlockFormat title = BlockFormat(Qt::AlignHCenter);
        title.setTopMargin(Margin(style_.chapterDrop + line * 2));
        title.setBottomMargin(Margin(line));
        AddLine(ToQString(manuscript.title), title, CharFormat(style_.titlePointSize, true));
        const QTextBlockFormat centered = BlockFormat(Qt::AlignHCenter);
        if (!manuscript.author.empty()) {
            QTextBlockFormat by = centered;
            by.setBottomMargin(Margin(line));
            AddLine("by " + ToQString(manuscript.author), by, CharFormat(style_.pointSize));
        }
        if (!manuscript.genre.empty()) AddLine(ToQString(manuscript.genre), centered, CharFormat(style_.pointSize));
        AddLine(ToQString(AboutWords(manuscript.words)), centered, CharFormat(style_.pointSize));
    }

    // A standard manuscript's title page: the author's name at the top left and the word
    // count at the top right, then the title and "by <author>" centred about a third of
    // the way down the page.
    void AddManuscriptTitlePage(const Manuscript& manuscript)
    {
        QTextBlockFormat contact = BlockFormat(Qt::AlignLeft);
        // A hair inside the right margin: a tab stop on it would move the count to a line of its own.
        // (Qt scales a tab's position as it scales a margin.)
        contact.setTabPositions({QTextOption::Tab(Margin(textWidth_ - 0.5), QTextOption::RightTab)});
        AddLine(ToQString(manuscript.author) + "\t" + ToQString(AboutWords(manuscript.words)), contact, CharFormat(style_.pointSize));
        QTextBlockFormat title = BlockFormat(Qt::AlignHCenter);
        title.setTopMargin(Margin(kManuscriptTitleDrop));
        title.setBottomMargin(Margin(style_.pointSize));
        AddLine(ToQString(manuscript.title), title, CharFormat(style_.titlePointSize));
        if (!manuscript.author.empty())
            AddLine("by " + ToQString(manuscript.author), BlockFormat(Qt::AlignHCenter), CharFormat(style_.pointSize));
    }

    // The chapters' blocks from where `progress_` is until the part is full.
    void AddPart(const Manuscript& manuscript)
    {
        std::size_t bytes = 0;
        int blocks = 0;
        bool bodyLast = false;  // the last block is body text or a scene break
        while (!Done(manuscript)) {
            const ManuscriptChapter& chapter = manuscript.chapters[progress_.chapter];
            if (progress_.block == kChapterHeading) {
                AddChapterHeading(chapter, progress_.chapter);
                progress_.block = 0;
                progress_.afterBreak = true;
                bodyLast = false;
                ++blocks;
                continue;
            }
            if (progress_.block >= chapter.blocks.size()) {
                ++progress_.chapter;
                progress_.block = kChapterHeading;
                continue;
            }
            const ManuscriptBlock& block = chapter.blocks[progress_.block];
            const bool body = block.sceneBreak || block.paragraph.headingLevel == 0;
            if (bodyLast && body && (blocks >= kPartBlocks || bytes >= kPartBytes)) return;
            if (block.sceneBreak) {
                AddLine(style_.sceneBreak, BlockFormat(Qt::AlignHCenter), CharFormat(style_.pointSize));
                progress_.afterBreak = true;
            } else if (block.paragraph.headingLevel > 0) {
                AddHeading(block.paragraph);
                progress_.afterBreak = true;
            } else {
                QTextBlockFormat format = BlockFormat(style_.alignment);
                const bool piece = progress_.run > 0 || progress_.offset > 0;  // goes on from a piece before
                if (!piece && (!progress_.afterBreak || style_.indentAfterBreak))
                    format.setTextIndent(Indent(style_.indent));
                StartBlock(format);
                bytes += AddRuns(block.paragraph, CharFormat(style_.pointSize), progress_.run, progress_.offset);
                progress_.afterBreak = false;
                if (progress_.run < block.paragraph.runs.size()) {  // more pieces to come
                    ++blocks;
                    bodyLast = true;
                    continue;
                }
                progress_.run = 0;
                progress_.offset = 0;
            }
            ++progress_.block;
            ++blocks;
            bodyLast = body;
        }
    }

    void AddChapterHeading(const ManuscriptChapter& chapter, std::size_t index)
    {
        QTextBlockFormat heading = BlockFormat(Qt::AlignHCenter);
        heading.setTopMargin(Margin(style_.chapterDrop));
        heading.setBottomMargin(Margin(style_.pointSize * 2));
        heading.setHeadingLevel(1);
        StartBlock(heading, true);
        chapterHeadings_.emplace_back(index, cursor_.block());
        chapterStarts_.insert(cursor_.block().blockNumber());
        const QTextCharFormat headingChars = CharFormat(style_.chapterPointSize, true);
        cursor_.setBlockCharFormat(headingChars);
        cursor_.insertText(ToQString(chapter.heading), headingChars);
    }

    void AddHeading(const TextParagraph& paragraph)
    {
        QTextBlockFormat format = BlockFormat(Qt::AlignLeft);
        format.setHeadingLevel(paragraph.headingLevel);
        format.setTopMargin(Margin(style_.pointSize));
        const double growth = paragraph.headingLevel <= 2 ? 1.2 : paragraph.headingLevel == 3 ? 1.1 : 1.0;
        StartBlock(format);
        innerHeadings_.push_back(cursor_.block());
        std::size_t run = 0;
        std::size_t offset = 0;
        AddRuns(paragraph, CharFormat(style_.pointSize * growth, true), run, offset, static_cast<std::size_t>(-1));
    }

    // The paragraph's runs from byte `offset` of run `run` on, at most about `most` bytes
    // of them: a piece that stops short ends at a space where one is near, else between
    // two characters. `run` and `offset` move on to where the rest begins (`run` past the
    // last run once all is in). Returns the bytes taken.
    std::size_t AddRuns(const TextParagraph& paragraph, const QTextCharFormat& base, std::size_t& run,
                        std::size_t& offset, std::size_t most = kPartBytes)
    {
        cursor_.setBlockCharFormat(base);
        int unbroken = 0;
        std::size_t taken = 0;
        for (; run < paragraph.runs.size(); ++run, offset = 0) {
            const TextRun& part = paragraph.runs[run];
            QTextCharFormat format = base;
            if (part.italic) format.setFontItalic(true);
            if (part.bold) format.setFontWeight(QFont::Bold);
            if (part.underline) format.setFontUnderline(true);
            const std::string_view text = std::string_view(part.text).substr(offset);
            if (text.size() <= most - taken) {
                cursor_.insertText(WithBreaks(ToQString(text), unbroken), format);
                taken += text.size();
                continue;
            }
            std::size_t cut = most - taken;
            const std::size_t space = text.rfind(' ', cut);
            if (space != std::string_view::npos && space + kMostPieceSlack >= cut && space > 0) cut = space + 1;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
            if (cut == 0) cut = 1;  // nothing taken would go on for ever
            while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
            cursor_.insertText(WithBreaks(ToQString(text.substr(0, cut)), unbroken), format);
            offset += cut;
            return taken + cut;
        }
        offset = 0;
        return taken;
    }

    // The lengths of the layout's formats.
    double Margin(double points) const { return points * units_.margin; }
    double Indent(double points) const { return points * units_.indent; }

    const PageStyle& style_;
    const LayoutUnits units_;
    const double textWidth_;  // in points
    PartProgress& progress_;
    QTextDocument document_;
    QTextCursor cursor_;
    QTextBlock end_;
    std::vector<std::pair<std::size_t, QTextBlock>> chapterHeadings_;
    std::vector<QTextBlock> innerHeadings_;
    std::set<int> chapterStarts_;  // the block numbers of the chapters' headings
};

QString RunningHeader(const Manuscript& manuscript, int page)
{
    return ToQString(RunningHeaderText(manuscript)) + QString::number(page);
}

}  // namespace

namespace {

// A number in superscript digits: a note's call in the text.
std::string SuperscriptNumber(int number)
{
    static constexpr const char* kDigits[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                              "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string text;
    for (const char digit : std::to_string(number)) text += kDigits[digit - '0'];
    return text;
}

// The manuscript with its notes as a PDF gives them: numbered from 1 in each chapter,
// called by their number in superscript where cited, and written at the chapter's end
// under "Notes", each after its number.
Manuscript WithNotesAtChapterEnds(const Manuscript& manuscript)
{
    Manuscript pages = manuscript;
    for (ManuscriptChapter& chapter : pages.chapters) {
        std::vector<ManuscriptBlock> notes;
        for (ManuscriptBlock& block : chapter.blocks) {
            if (block.notes.empty()) continue;
            TextParagraph called;
            called.headingLevel = block.paragraph.headingLevel;
            const auto add = [&called](TextRun run) {
                if (run.text.empty()) return;
                TextRun* last = called.runs.empty() ? nullptr : &called.runs.back();
                if (last != nullptr && last->italic == run.italic && last->bold == run.bold &&
                    last->underline == run.underline)
                    last->text += run.text;
                else
                    called.runs.push_back(std::move(run));
            };
            ForEachCitation(block, add, [&](std::size_t index) {
                const int number = static_cast<int>(notes.size()) + 1;
                add({SuperscriptNumber(number)});
                ManuscriptBlock note;
                note.paragraph.runs.push_back({std::to_string(number) + " "});
                for (const TextRun& run : block.notes[index].runs) note.paragraph.runs.push_back(run);
                notes.push_back(std::move(note));
            });
            block.paragraph = std::move(called);
            block.notes.clear();
        }
        if (notes.empty()) continue;
        ManuscriptBlock title;
        title.sceneBreak = false;
        title.paragraph.runs.push_back({CoreText("qn::Manuscript", "Notes"), false, true, false});
        chapter.blocks.push_back(std::move(title));
        for (ManuscriptBlock& note : notes) chapter.blocks.push_back(std::move(note));
    }
    return pages;
}

bool HasNotes(const Manuscript& manuscript)
{
    for (const ManuscriptChapter& chapter : manuscript.chapters)
        for (const ManuscriptBlock& block : chapter.blocks)
            if (!block.notes.empty()) return true;
    return false;
}

}  // namespace

std::string ManuscriptPdf(const Manuscript& manuscript)
{
    if (HasNotes(manuscript)) return ManuscriptPdf(WithNotesAtChapterEnds(manuscript));
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw std::runtime_error(CoreText("qn::Manuscript", "A PDF file can only be made inside a GUI application."));
    const PageStyle style = StyleOf(manuscript.layout);
    const QPageSize pageSize(style.pageSize);

    QBuffer output;
    output.open(QIODevice::WriteOnly);
    std::vector<PdfBookmark> bookmarks;
    {
        QPdfWriter writer(&output);
        writer.setResolution(kDotsPerInch);
        // The margins are drawn here: the painter has the whole page.
        writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(ToQString(manuscript.title));
        writer.setCreator("Quillnest");

        const double margin = Pixels(style.margin);
        const QSizeF body(writer.width() - 2 * margin, writer.height() - 2 * margin);
        const LayoutUnits units = LayoutUnitsPerPoint(writer);

        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error(CoreText("qn::Manuscript", "The PDF file could not be started."));
        painter.setPen(Qt::black);
        const QFont headerFont = FontOf(style, style.pointSize);
        int page = 0;       // the page being drawn
        int partPage = 0;   // the page the part's first page is
        int placed = -1;    // the part page the painter's transform places, once set
        const auto turnTo = [&](int next) {
            if (next <= page && placed == partPage) return;
            placed = partPage;
            for (; page < next; ++page) {
                if (!writer.newPage())
                    throw std::runtime_error(CoreText("qn::Manuscript", "The PDF file could not start a new page."));
                painter.resetTransform();
                painter.setFont(headerFont);
                if (style.runningHeader) {
                    const QRectF header(margin, margin / 2, body.width(), margin / 2);
                    painter.drawText(header, Qt::AlignRight | Qt::AlignTop, RunningHeader(manuscript, page + 2));
                }
                if (style.pageNumberFooter) {
                    // In the bottom margin, its top a third of the way down.
                    const QRectF footer(margin, writer.height() - margin * 2 / 3, body.width(), margin / 2);
                    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop, QString::number(page + 2));
                }
            }
            // The page's part of the document at the page's top margin.
            painter.setTransform(QTransform::fromTranslate(margin, margin - (page - partPage) * body.height()));
        };
        PartProgress progress;
        double top = 0;  // where the part begins on its first page
        for (;;) {
            ManuscriptDocument content(manuscript, style, writer, body, units, progress, top);
            QTextDocument& document = content.Document();
            document.documentLayout()->documentSize();  // lays the part out
            content.KeepHeadingsWithText(body.height());
            for (const auto& [chapter, heading] : content.ChapterHeadings()) {
                const QTextLayout& layout = *heading.layout();
                if (layout.lineCount() == 0)
                    throw std::runtime_error(CoreText("qn::Manuscript", "The PDF file's text could not be laid out."));
                bookmarks.push_back(
                    {manuscript.chapters[chapter].heading, partPage + PageAt(LineTop(layout, layout.lineAt(0)), body.height())});
            }
            turnTo(partPage);
            // Line by line, each on the page the layout put it on. (The layout's own drawing,
            // clipped to a page, still writes every line of a paragraph that runs over the
            // page's end into both pages: hidden, but a reader's search and copy find it twice.)
            for (QTextBlock block = document.begin(); block.isValid() && block != content.End(); block = block.next()) {
                const QTextLayout& layout = *block.layout();
                for (int i = 0; i < layout.lineCount(); ++i) {
                    const QTextLine line = layout.lineAt(i);
                    turnTo(partPage + PageAt(LineTop(layout, line), body.height()));
                    line.draw(&painter, layout.position());
                }
            }
            if (!content.End().isValid()) break;
            // Where the block after the part's last one would begin. (Its line of no height is
            // lifted above it by the layout.)
            const double endTop = content.End().layout()->position().y();
            const int endPage = PageAt(endTop, body.height());
            partPage += endPage;
            top = endTop - endPage * body.height();
        }
        if (!painter.end()) throw std::runtime_error(CoreText("qn::Manuscript", "The PDF file could not be finished."));
    }
    const QByteArray& bytes = output.data();
    return AddPdfLanguage(
        AddPdfAuthor(AddPdfOutline(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), bookmarks,
                                   pageSize.size(QPageSize::Point).height()),
                     manuscript.author),
        manuscript.language);
}

}  // namespace qn
