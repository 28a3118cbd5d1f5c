#pragma once

#include "platform/clock.h"
#include "platform/printer_canvas.h"
#include "platform/process_runner.h"

#include <string>
#include <vector>

namespace qn::test {

class FixedClock : public Clock {
public:
    explicit FixedClock(std::string today = "13 12 2026") : today_(std::move(today)) {}
    std::string Today() const override { return today_; }

private:
    std::string today_;
};

// Records every program start instead of running anything, and returns a set result.
class RecordingProcessRunner : public ProcessRunner {
public:
    struct Call {
        std::string program;
        std::vector<std::string> arguments;
    };
    Result result {true, 0, {}};
    std::vector<Call> calls;

    Result RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override
    {
        calls.push_back({program, arguments});
        return result;
    }
    // Recorded as RunAndWait is, with "started:" before the program.
    Result Start(const std::string& program, const std::vector<std::string>& arguments) override
    {
        calls.push_back({"started:" + program, arguments});
        return result;
    }
};

// Records every canvas call as one text line, e.g. "TextOut 300 40 Work name: ".
// Text metrics are fixed: every text is `textHeight` high (10 unless a test sets it), and
// 6 pixels wide per byte.
class RecordingPrinterCanvas : public PrinterCanvas {
public:
    std::vector<std::string> calls;
    int textHeight = 10;
    int pageWidth = 2550;   // 8.5 inches at 300 dots per inch
    int pageHeight = 3300;  // 11 inches

    void BeginDocument() override { calls.push_back("BeginDocument"); }
    void NewPage() override { calls.push_back("NewPage"); }
    void EndDocument() override { calls.push_back("EndDocument"); }
    void SetFont(const std::string& name, int pointSize) override
    {
        calls.push_back("SetFont " + name + " " + std::to_string(pointSize));
    }
    void SetColor(unsigned rgb) override { calls.push_back("SetColor " + std::to_string(rgb)); }
    void SetBold(bool bold) override { calls.push_back(bold ? "SetBold 1" : "SetBold 0"); }
    int PageWidth() override { return pageWidth; }
    int PageHeight() override { return pageHeight; }
    int TextHeight(const std::string&) override { return textHeight; }
    int TextWidth(const std::string& text) override { return static_cast<int>(6 * text.size()); }
    void TextOut(int x, int y, const std::string& text) override
    {
        calls.push_back("TextOut " + std::to_string(x) + " " + std::to_string(y) + " " + text);
    }
};

}  // namespace qn::test
