#include "platform/qt_printer_canvas.h"

#include "platform/file_error.h"
#include "platform/qt_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPrinter>
#include <stdexcept>
#include <sys/stat.h>

namespace qn {

namespace {

// Qt's PDF writer does not tell when its file could not be written (a full disk, a file
// size limit): a whole PDF ends with its end-of-file marker, a cut one does not.
void CheckWholePdf(const QString& fileName)
{
    // Only a file on disk can be read back: a pipe or a device chosen as the output (say
    // /dev/null) is left to be what it is, and is never opened here.
    struct stat info {};
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    QFile file(fileName);
    constexpr qint64 kTail = 64;
    const bool whole = file.open(QIODevice::ReadOnly) && file.size() > kTail && file.seek(file.size() - kTail) &&
                       file.read(kTail).contains("%%EOF");
    if (!whole)
        throw FileError(ToStdString(QCoreApplication::translate(
                              "qn::QtPrinterCanvas", "The PDF file \"%1\" could not be written whole: is its disk full?")
                              .arg(fileName)));
}

}  // namespace

QtPrinterCanvas::QtPrinterCanvas(QPrinter& printer) : printer_(printer) {}

QtPrinterCanvas::~QtPrinterCanvas()
{
    if (painter_) painter_->end();
}

bool QtPrinterCanvas::JoinsDocuments() const
{
    return printer_.outputFormat() == QPrinter::PdfFormat;
}

void QtPrinterCanvas::BeginDocument()
{
    if (painter_) {
        // Only a PDF file is still open here: the next document goes on in it.
        NewPage();
        return;
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
        painter_.reset();
        if (JoinsDocuments())
            throw std::runtime_error(
                ToStdString(QCoreApplication::translate("qn::QtPrinterCanvas", "The PDF file \"%1\" could not be created.")
                      .arg(printer_.outputFileName())));
        throw std::runtime_error(
            ToStdString(QCoreApplication::translate("qn::QtPrinterCanvas", "The printer could not be started.")));
    }
    ApplyFont();
}

void QtPrinterCanvas::NewPage()
{
    if (!printer_.newPage())
        throw std::runtime_error(
            ToStdString(QCoreApplication::translate("qn::QtPrinterCanvas", "The printer could not start a new page.")));
}

void QtPrinterCanvas::EndDocument()
{
    if (!JoinsDocuments()) EndPainting();
}

void QtPrinterCanvas::Finish()
{
    EndPainting();
}

void QtPrinterCanvas::EndPainting()
{
    if (!painter_) return;
    const bool ended = painter_->end();
    painter_.reset();
    if (!ended)
        throw std::runtime_error(
            ToStdString(QCoreApplication::translate("qn::QtPrinterCanvas", "The printer could not finish the document.")));
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        CheckWholePdf(printer_.outputFileName());
}

void QtPrinterCanvas::SetFont(const std::string& name, int pointSize)
{
    font_.setFamily(ToQString(name));
    font_.setStyleHint(QFont::TypeWriter);
    font_.setPointSize(pointSize);
    ApplyFont();
}

void QtPrinterCanvas::SetColor(unsigned rgb)
{
    color_ = QColor::fromRgb(rgb);
    ApplyFont();
}

void QtPrinterCanvas::SetBold(bool bold)
{
    font_.setBold(bold);
    ApplyFont();
}

void QtPrinterCanvas::ApplyFont()
{
    if (!painter_) return;
    painter_->setFont(font_);
    painter_->setPen(color_);
}

int QtPrinterCanvas::PageWidth()
{
    // The printable area at the printer's resolution, which the layout's pixels are.
    return printer_.width();
}

int QtPrinterCanvas::PageHeight()
{
    return printer_.height();
}

int QtPrinterCanvas::TextHeight(const std::string&)
{
    // The height of a line of the font, whatever the text: what a canvas reports.
    const QFontMetrics metrics(font_, &printer_);
    return metrics.height();
}

int QtPrinterCanvas::TextWidth(const std::string& text)
{
    const QFontMetrics metrics(font_, &printer_);
    return metrics.horizontalAdvance(ToQString(text));
}

void QtPrinterCanvas::TextOut(int x, int y, const std::string& text)
{
    if (!painter_) return;
    // Text is placed by its top-left corner, as on a canvas.
    const QFontMetrics metrics(font_, &printer_);
    painter_->drawText(x, y + metrics.ascent(), ToQString(text));
}

}  // namespace qn
