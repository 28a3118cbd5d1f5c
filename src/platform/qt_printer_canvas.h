#pragma once

#include "platform/printer_canvas.h"

#include <QFont>
#include <QPainter>
#include <memory>

class QPrinter;

namespace qn {

// Prints on a QPrinter (the system printer through CUPS, or a PDF file when it is set up so).
// The printer is owned by the caller and kept between jobs, so a printer chosen in the
// set-up dialog applies to every later job.
//
// On a real printer every document is a job of its own. A PDF printer would start its file
// anew with every document, keeping only the last section of a run; so while its output
// format is PDF, all documents of one canvas go into one file: a later document begins on
// a new page, and the file is completed by Finish, or else when the canvas is destroyed.
// Make one canvas for each print run.
class QtPrinterCanvas final : public PrinterCanvas {
public:
    explicit QtPrinterCanvas(QPrinter& printer);
    // Completes a PDF file that Finish has not completed; a failure then goes unreported.
    ~QtPrinterCanvas() override;

    // Completes the PDF file of the run; throws when it cannot be written. Nothing to do
    // on a real printer, whose jobs EndDocument sends.
    void Finish();

    void BeginDocument() override;
    void NewPage() override;
    void EndDocument() override;
    void SetFont(const std::string& name, int pointSize) override;
    void SetColor(unsigned rgb) override;
    void SetBold(bool bold) override;
    int PageWidth() override;
    int PageHeight() override;
    int TextHeight(const std::string& text) override;
    int TextWidth(const std::string& text) override;
    void TextOut(int x, int y, const std::string& text) override;

private:
    void ApplyFont();
    bool JoinsDocuments() const;
    void EndPainting();

    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    QColor color_ = Qt::black;
};

}  // namespace qn
