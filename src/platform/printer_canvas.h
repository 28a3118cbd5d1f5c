#pragma once

#include <string>

namespace qn {

// The drawing side of printing, in device pixels with the origin at the top left of the
// printable page. One document at a time: BeginDocument opens the first page.
class PrinterCanvas {
public:
    virtual ~PrinterCanvas() = default;

    virtual void BeginDocument() = 0;
    virtual void NewPage() = 0;
    // A new page for the rest of what the page before held: to the printer a new page
    // like any other.
    virtual void ContinuePage() { NewPage(); }
    virtual void EndDocument() = 0;

    virtual void SetFont(const std::string& name, int pointSize) = 0;
    // 0xRRGGBB
    virtual void SetColor(unsigned rgb) = 0;
    virtual void SetBold(bool bold) = 0;

    // The width and height of the printable page; 0 when it is not known.
    virtual int PageWidth() = 0;
    virtual int PageHeight() = 0;
    virtual int TextHeight(const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
};

}  // namespace qn
