// Reads arbitrary bytes as the text of an RTF, a docx and an odt document, with small
// limits so that an inflating entry meets them quickly: never a crash or a hang, a reason
// exactly when there is no text, and text as DocumentText promises it: paragraphs that
// are not blank, runs that are not empty, no two neighbours with the same emphasis, valid
// UTF-8 without line ends.
#include "words/documents/document_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool IsValidUtf8(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p;
        int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                    : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (length == 0 || end - p < length) return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
        }
        if ((lead == 0xE0 && p[1] < 0xA0) || (lead == 0xED && p[1] > 0x9F) || (lead == 0xF0 && p[1] < 0x90) ||
            (lead == 0xF4 && p[1] > 0x8F)) {
            return false;
        }
        p += length;
    }
    return true;
}

void Check(const qn::DocumentTextResult& result)
{
    if (result.text.has_value() == !result.reason.empty()) std::abort();  // a reason exactly when no text
    if (!result.text) return;
    for (const qn::TextParagraph& paragraph : result.text->paragraphs) {
        if (paragraph.runs.empty() || paragraph.headingLevel < 0 || paragraph.headingLevel > 10) std::abort();
        bool blank = true;
        for (std::size_t i = 0; i < paragraph.runs.size(); ++i) {
            const qn::TextRun& run = paragraph.runs[i];
            if (run.text.empty() || !IsValidUtf8(run.text)) std::abort();
            if (run.text.find_first_of("\r\n") != std::string::npos) std::abort();
            if (i > 0 && run.italic == paragraph.runs[i - 1].italic && run.bold == paragraph.runs[i - 1].bold &&
                run.underline == paragraph.runs[i - 1].underline) {
                std::abort();
            }
            blank = blank && run.text.find_first_not_of(" \t\f\v") == std::string::npos;
        }
        if (blank) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qn::DocumentLimits limits;
    limits.maxXmlBytes = 1 << 20;
    limits.maxTextBytes = 1 << 20;
    limits.maxDepth = 64;
    for (const auto format : {qn::DocumentFormat::kTxt, qn::DocumentFormat::kRtf, qn::DocumentFormat::kDocx,
                              qn::DocumentFormat::kOdt}) {
        Check(qn::ReadDocumentText(format, bytes, limits));
    }
    return 0;
}
