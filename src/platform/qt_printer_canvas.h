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
class QtPrinterCanvas final : public PrinterCanvas {
public:
    explicit QtPrinterCanvas(QPrinter& printer);
    ~QtPrinterCanvas() override;

    void BeginDocument() override;
    void NewPage() override;
    void EndDocument() override;
    void SetFont(const std::string& name, int pointSize) override;
    void SetColor(unsigned rgb) override;
    void SetBold(bool bold) override;
    int TextHeight(const std::string& text) override;
    int TextWidth(const std::string& text) override;
    void TextOut(int x, int y, const std::string& text) override;

private:
    void ApplyFont();

    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    QColor color_ = Qt::black;
};

}  // namespace qn
