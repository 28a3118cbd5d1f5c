#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qn {

class PrinterCanvas;
class _engine;

// Puts the structure of a work on paper through a PrinterCanvas: the main information on
// one page, then one page per chapter, character, idea and location. Each operation is a
// print job of its own; it reads the work and changes nothing. Texts wider than the page
// are wrapped at its right margin, and what does not fit on a page goes on at the top of
// the next one (PrinterCanvas::ContinuePage), in the same columns: nothing is cut when the
// canvas knows the page's size.
class _qn_print {
public:
    _qn_print(const _engine& work, PrinterCanvas& canvas);

    void PrintMainInformation();
    // With `all` every record from position 1 to the list's count; else the one at `index`.
    void PrintChapters(std::uint16_t index, bool all);
    void PrintCharacters(std::uint16_t index, bool all);
    void PrintIdeas(std::uint16_t index, bool all);
    void PrintLocations(std::uint16_t index, bool all);

private:
    const _engine& work_;
    PrinterCanvas& canvas_;
};

// The sections ticked in the Action center's Scope group.
struct PrintSections {
    bool mainInformation = false;
    bool chapters = false;
    bool characters = false;
    bool ideas = false;
    bool locations = false;
};

// One job per ticked section, in the order main information, chapters, characters,
// ideas, locations.
void PrintWork(const _engine& work, PrinterCanvas& canvas, const PrintSections& sections);

// The distance between two printed rows for a font whose text height the canvas reports
// as `textHeight`: |textHeight| × 1.2, rounded to the nearest whole number, halves to the
// even one (some canvases report heights as negative numbers).
int PrintLineStep(int textHeight);

// Splits `text` into lines that fit in `width` pixels of the canvas's current font: at
// blanks, which stay at the end of their line, and inside a word only when the word alone
// is longer than a line, between two UTF-8 characters. Every line holds at least one
// character, and the lines joined are `text`. A width of 0 or less, or a text that fits,
// gives the text as its one line.
std::vector<std::string> WrapText(PrinterCanvas& canvas, const std::string& text, int width);

}  // namespace qn
