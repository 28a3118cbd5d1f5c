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
#include <vector>

namespace qn {

namespace {

// The layout is in the PDF's device pixels, at this many to the inch.
constexpr int kDotsPerInch = 600;
constexpr double kPointsPerInch = 72.0;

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
};

PageStyle StyleOf(ManuscriptLayout layout)
{
    // Liberation Serif has the metrics of Times; fontconfig picks another serif font when
    // it is missing.
    if (layout == ManuscriptLayout::kStandard)
        return {QPageSize::Letter, 72, "Liberation Serif", 12, 200, Qt::AlignLeft, 36, true, "#", 12, 12, 144, true};
    return {QPageSize::A5, 57, "Liberation Serif", 11, 100, Qt::AlignJustify, 14, false, "* * *", 24, 17, 72, false};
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

// The page, from 0, of a line whose top is at `top` in the paged document.
int PageAt(double top, double pageHeight)
{
    return static_cast<int>(std::floor(top / pageHeight));
}

double LineTop(const QTextLayout& layout, const QTextLine& line)
{
    return layout.position().y() + line.y();
}

// The manuscript as one paged text document, remembering where each chapter begins.
class ManuscriptDocument {
public:
    ManuscriptDocument(const Manuscript& manuscript, const PageStyle& style, QPaintDevice& device)
        : style_(style), units_(LayoutUnitsPerPoint(device)), cursor_(&document_)
    {
        document_.documentLayout()->setPaintDevice(&device);
        document_.setDocumentMargin(0);
        QFont font(style.family);
        font.setStyleHint(QFont::Serif);
        font.setPointSizeF(style.pointSize);
        document_.setDefaultFont(font);
        StartWithEmptyBlock();
        cursor_.beginEditBlock();  // laid out once, when complete
        if (manuscript.titlePage) AddTitlePage(manuscript);
        for (const ManuscriptChapter& chapter : manuscript.chapters) AddChapter(chapter);
        cursor_.endEditBlock();
    }

    QTextDocument& Document() { return document_; }
    const std::vector<QTextBlock>& ChapterHeadings() const { return chapterHeadings_; }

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
    // an empty one of no height.
    void StartWithEmptyBlock()
    {
        QTextBlockFormat format;
        format.setLineHeight(0, QTextBlockFormat::FixedHeight);
        cursor_.setBlockFormat(format);
    }

    // A new paragraph, on a new page when asked unless it is the first.
    void StartBlock(const QTextBlockFormat& format, bool newPage = false)
    {
        QTextBlockFormat paged = format;
        if (newPage && !first_) paged.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor_.insertBlock(paged);
        first_ = false;
    }

    void AddLine(const QString& text, const QTextBlockFormat& format, const QTextCharFormat& charFormat)
    {
        StartBlock(format);
        cursor_.setBlockCharFormat(charFormat);
        cursor_.insertText(text, charFormat);
    }

    void AddTitlePage(const Manuscript& manuscript)
    {
        const double line = style_.pointSize * 2;
        QTextBlockFormat title = BlockFormat(Qt::AlignHCenter);
        title.setTopMargin(Margin(style_.chapterDrop + line * 2));
        title.setBottomMargin(Margin(line));
        AddLine(Q(manuscript.title), title, CharFormat(style_.titlePointSize, true));
        const QTextBlockFormat centered = BlockFormat(Qt::AlignHCenter);
        if (!manuscript.author.empty()) {
            QTextBlockFormat by = centered;
            by.setBottomMargin(Margin(line));
            AddLine("by " + Q(manuscript.author), by, CharFormat(style_.pointSize));
        }
        if (!manuscript.genre.empty()) AddLine(Q(manuscript.genre), centered, CharFormat(style_.pointSize));
        AddLine(Q(AboutWords(manuscript.words)), centered, CharFormat(style_.pointSize));
    }

    void AddChapter(const ManuscriptChapter& chapter)
    {
        QTextBlockFormat heading = BlockFormat(Qt::AlignHCenter);
        heading.setTopMargin(Margin(style_.chapterDrop));
        heading.setBottomMargin(Margin(style_.pointSize * 2));
        heading.setHeadingLevel(1);
        StartBlock(heading, true);
        chapterHeadings_.push_back(cursor_.block());
        chapterStarts_.insert(cursor_.block().blockNumber());
        const QTextCharFormat headingChars = CharFormat(style_.chapterPointSize, true);
        cursor_.setBlockCharFormat(headingChars);
        cursor_.insertText(Q(chapter.heading), headingChars);

        bool afterBreak = true;
        for (const ManuscriptBlock& block : chapter.blocks) {
            if (block.sceneBreak) {
                AddLine(style_.sceneBreak, BlockFormat(Qt::AlignHCenter), CharFormat(style_.pointSize));
                afterBreak = true;
            } else if (block.paragraph.headingLevel > 0) {
                AddHeading(block.paragraph);
                afterBreak = true;
            } else {
                QTextBlockFormat format = BlockFormat(style_.alignment);
                if (!afterBreak || style_.indentAfterBreak) format.setTextIndent(Indent(style_.indent));
                StartBlock(format);
                AddRuns(block.paragraph, CharFormat(style_.pointSize));
                afterBreak = false;
            }
        }
    }

    void AddHeading(const TextParagraph& paragraph)
    {
        QTextBlockFormat format = BlockFormat(Qt::AlignLeft);
        format.setHeadingLevel(paragraph.headingLevel);
        format.setTopMargin(Margin(style_.pointSize));
        const double growth = paragraph.headingLevel <= 2 ? 1.2 : paragraph.headingLevel == 3 ? 1.1 : 1.0;
        StartBlock(format);
        innerHeadings_.push_back(cursor_.block());
        AddRuns(paragraph, CharFormat(style_.pointSize * growth, true));
    }

    void AddRuns(const TextParagraph& paragraph, const QTextCharFormat& base)
    {
        cursor_.setBlockCharFormat(base);
        for (const TextRun& run : paragraph.runs) {
            QTextCharFormat format = base;
            if (run.italic) format.setFontItalic(true);
            if (run.bold) format.setFontWeight(QFont::Bold);
            if (run.underline) format.setFontUnderline(true);
            cursor_.insertText(Q(run.text), format);
        }
    }

    // The lengths of the layout's formats.
    double Margin(double points) const { return points * units_.margin; }
    double Indent(double points) const { return points * units_.indent; }

    const PageStyle& style_;
    const LayoutUnits units_;
    QTextDocument document_;
    QTextCursor cursor_;
    bool first_ = true;
    std::vector<QTextBlock> chapterHeadings_;
    std::vector<QTextBlock> innerHeadings_;
    std::set<int> chapterStarts_;  // the block numbers of the chapters' headings
};

QString RunningHeader(const Manuscript& manuscript, int page)
{
    QStringList parts;
    const std::string surname = Surname(manuscript.author);
    if (!surname.empty()) parts << Q(surname);
    if (!manuscript.title.empty()) parts << Q(manuscript.title).toUpper();
    parts << QString::number(page);
    return parts.join(" / ");
}

}  // namespace

std::string ManuscriptPdf(const Manuscript& manuscript)
{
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
        writer.setTitle(Q(manuscript.title));
        writer.setCreator("Quillnest");

        ManuscriptDocument content(manuscript, style, writer);
        QTextDocument& document = content.Document();
        const double margin = Pixels(style.margin);
        const QSizeF body(writer.width() - 2 * margin, writer.height() - 2 * margin);
        document.setPageSize(body);
        document.documentLayout()->documentSize();  // lays the whole document out
        content.KeepHeadingsWithText(body.height());
        for (std::size_t i = 0; i < manuscript.chapters.size(); ++i) {
            const QTextLayout& layout = *content.ChapterHeadings()[i].layout();
            if (layout.lineCount() == 0)
                throw std::runtime_error(CoreText("qn::Manuscript", "The PDF file's text could not be laid out."));
            const int page = PageAt(LineTop(layout, layout.lineAt(0)), body.height());
            bookmarks.push_back({manuscript.chapters[i].heading, page});
        }

        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error(CoreText("qn::Manuscript", "The PDF file could not be started."));
        painter.setPen(Qt::black);
        QFont headerFont(style.family);
        headerFont.setStyleHint(QFont::Serif);
        headerFont.setPointSizeF(style.pointSize);
        int page = 0;
        painter.setTransform(QTransform::fromTranslate(margin, margin));
        const auto turnTo = [&](int next) {
            if (next <= page) return;
            for (; page < next; ++page) {
                if (!writer.newPage())
                    throw std::runtime_error(CoreText("qn::Manuscript", "The PDF file could not start a new page."));
                if (!style.runningHeader) continue;
                painter.resetTransform();
                painter.setFont(headerFont);
                const QRectF header(margin, margin / 2, body.width(), margin / 2);
                painter.drawText(header, Qt::AlignRight | Qt::AlignTop, RunningHeader(manuscript, page + 2));
            }
            // The page's part of the document at the page's top margin.
            painter.setTransform(QTransform::fromTranslate(margin, margin - page * body.height()));
        };
        // Line by line, each on the page the layout put it on. (The layout's own drawing,
        // clipped to a page, still writes every line of a paragraph that runs over the
        // page's end into both pages: hidden, but a reader's search and copy find it twice.)
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout& layout = *block.layout();
            for (int i = 0; i < layout.lineCount(); ++i) {
                const QTextLine line = layout.lineAt(i);
                turnTo(PageAt(LineTop(layout, line), body.height()));
                line.draw(&painter, layout.position());
            }
        }
        if (!painter.end()) throw std::runtime_error(CoreText("qn::Manuscript", "The PDF file could not be finished."));
    }
    const QByteArray& bytes = output.data();
    return AddPdfOutline(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), bookmarks,
                         pageSize.size(QPageSize::Point).height());
}

}  // namespace qn
