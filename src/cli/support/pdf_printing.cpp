#include "cli/support/pdf_printing.h"

#include "model/work_engine.h"
#include "output/library_print.h"
#include "output/manuscript_pdf.h"
#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/qt_printer_canvas.h"
#include "platform/qt_text.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>

namespace qn {

namespace {

// The resolution of the printed pages: the layout is in device pixels, and at 300 dots
// per inch the labels stand one inch from the edge, as on the printers it was made for.
constexpr int kDotsPerInch = 300;

// Qt draws text only inside a GUI application. Printing needs no screen, so unless the
// person chose a platform the offscreen one is used: a display that is set but gone
// cannot stop a print.
class GuiForPrinting {
public:
    GuiForPrinting()
    {
        if (QGuiApplication::instance() != nullptr) return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error carries the tool's own messages; Qt's notes about the session
        // (no runtime folder and the like) are not errors of the print.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << "quillnest-cli: " << ToStdString(message) << '\n';
        });
        application_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }

private:
    int argc_ = 1;
    char name_[14] = "quillnest-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> application_;
};

void WriteToStandardOutput(const std::string& bytes)
{
    errno = 0;
    if (!(std::cout << bytes << std::flush))
        throw FileError(std::string("Cannot write standard output: ") + std::strerror(errno != 0 ? errno : EIO));
}

}  // namespace

namespace {

void PrintWorkHere(const _engine& work, const PrintSections& sections, const std::string& pdfPath)
{
    const GuiForPrinting gui;
    // Qt writes the PDF where it likes; it reaches the chosen path only when complete.
    QTemporaryDir staging;
    if (!staging.isValid()) throw FileError("Cannot make a temporary folder for printing: " + ToStdString(staging.errorString()));
    const QString stagedPdf = staging.filePath("print.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(stagedPdf);
        printer.setResolution(kDotsPerInch);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setCreator("Quillnest");
        printer.setDocName(ToQString(work.workName.str()));
        QtPrinterCanvas canvas(printer);
        PrintWork(work, canvas, sections);
        canvas.Finish();
    }
    const std::string pdf = ReadWholeFile(ToStdString(stagedPdf), read_limits::kPrintedPdf);
    if (pdfPath == "-") WriteToStandardOutput(pdf);
    else WriteFileAtomically(pdfPath, pdf);
}

std::string ManuscriptHere(const Manuscript& manuscript)
{
    const GuiForPrinting gui;
    return ManuscriptPdf(manuscript);
}

}  // namespace

}  // namespace qn

extern "C" __attribute__((visibility("default"))) const qn::PdfPrinting* QuillnestPdfPrinting()
{
    static const qn::PdfPrinting printing {qn::PrintWorkHere, qn::ManuscriptHere};
    return &printing;
}
