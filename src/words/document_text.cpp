#include "words/document_text.h"

#include "platform/core_text.h"
#include "platform/files.h"
#include "words/document_reader.h"

#include <new>
#include <utility>

namespace qn {

namespace {

// What the allocation of a paragraph or a run costs besides what its objects take.
constexpr std::uint64_t kItemCost = 64;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
// White space that makes a paragraph blank, and that an odt's XML collapses.
constexpr std::string_view kBlank = " \t\r\n\f\v";
constexpr std::string_view kXmlWhiteSpace = " \t\r\n";

// The length of the valid UTF-8 sequence at the start of [p, p + n), or 0 when there is
// none: no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t ValidSequence(const unsigned char* p, std::size_t n)
{
    const unsigned char lead = p[0];
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (n < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (p[i] < (i == 1 ? low : 0x80) || p[i] > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

// `text` with each byte that begins no valid UTF-8 sequence replaced by U+FFFD.
void MakeValidUtf8(std::string& text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = ValidSequence(bytes + at, text.size() - at);
        if (length == 0) break;
        at += length;
    }
    if (at == text.size()) return;
    std::string valid = text.substr(0, at);
    while (at < text.size()) {
        const std::size_t length = ValidSequence(bytes + at, text.size() - at);
        if (length == 0) {
            valid += kReplacement;
            ++at;
        } else {
            valid.append(text, at, length);
            at += length;
        }
    }
    text = std::move(valid);
}

void AppendUtf8(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Builds the paragraphs a reader finds. Paragraphs nest when a document puts one inside
// another (a text box's, a note's): the inner one is complete first and comes first.
class TextSink final : public DocumentSink {
public:
    TextSink(bool collapseXmlWhiteSpace, std::uint64_t maxBytes)
        : DocumentSink(true), collapse_(collapseXmlWhiteSpace), maxBytes_(maxBytes) {}

    void Text(std::string_view utf8) override {
        if (!collapse_) {
            // A line end inside a paragraph (a txt's lines are split before) is a space.
            if (utf8.find_first_of("\r\n") == std::string_view::npos) {
                Append(utf8);
                return;
            }
            std::string spaced(utf8);
            for (char& byte : spaced) {
                if (byte == '\r' || byte == '\n') byte = ' ';
            }
            Append(spaced);
            return;
        }
        while (!utf8.empty() && failure_.empty()) {
            const auto space = utf8.find_first_of(kXmlWhiteSpace);
            if (space != 0) {
                Append(utf8.substr(0, space));
                if (space == std::string_view::npos) return;
            }
            if (open_.empty()) StartParagraph();
            if (!failure_.empty()) return;
            if (!open_.back().afterSpace) {
                Append(" ");
                open_.back().afterSpace = true;
            }
            const auto next = utf8.find_first_not_of(kXmlWhiteSpace, space);
            utf8.remove_prefix(next == std::string_view::npos ? utf8.size() : next);
        }
    }
    void Character(char32_t character) override {
        std::string bytes;
        if (character == U'\r' || character == U'\n') {
            character = U' ';
        } else if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) {
            character = 0xFFFD;  // half of a surrogate pair, or no character at all
        }
        AppendUtf8(bytes, character);
        Append(bytes);
    }
    void InvalidByte() override { Append(kReplacement); }
    void Break() override {}
    void StartParagraph() override {
        if (!failure_.empty()) return;
        try {
            open_.emplace_back();
            Charge(kItemCost);
        } catch (const std::bad_alloc&) {
            failure_ = CoreText("qn::Documents", "out of memory for the document's text");
        }
    }
    void EndParagraph(int headingLevel) override {
        if (open_.empty() || !failure_.empty()) return;
        TextParagraph paragraph = std::move(open_.back().paragraph);
        open_.pop_back();
        try {
            bool blank = true;
            for (TextRun& run : paragraph.runs) {
                const std::size_t capacity = run.text.capacity();
                MakeValidUtf8(run.text);
                Charge(run.text.capacity() > capacity ? run.text.capacity() - capacity : 0);
                blank = blank && run.text.find_first_not_of(kBlank) == std::string::npos;
            }
            if (blank) return;
            paragraph.headingLevel = headingLevel;
            const std::size_t capacity = text_.paragraphs.capacity();
            text_.paragraphs.push_back(std::move(paragraph));
            Charge((text_.paragraphs.capacity() - capacity) * sizeof(TextParagraph));
        } catch (const std::bad_alloc&) {
            failure_ = CoreText("qn::Documents", "out of memory for the document's text");
        }
    }
    void SetEmphasis(const Emphasis& emphasis) override { emphasis_ = emphasis; }
    void Finish() override {
        while (!open_.empty() && failure_.empty()) {
            EndParagraph(0);
        }
    }

    DocumentText Take() { return std::move(text_); }

private:
    struct OpenParagraph {
        TextParagraph paragraph;
        bool afterSpace = true;  // collapsing: white space here is dropped
    };

    // Adds text to the innermost open paragraph, which text outside any paragraph (an
    // RTF's) opens.
    void Append(std::string_view bytes) {
        if (bytes.empty() || !failure_.empty()) return;
        if (open_.empty()) StartParagraph();
        if (!failure_.empty()) return;
        try {
            OpenParagraph& open = open_.back();
            auto& runs = open.paragraph.runs;
            if (runs.empty() || runs.back().italic != emphasis_.italic || runs.back().bold != emphasis_.bold ||
                runs.back().underline != emphasis_.underline) {
                const std::size_t capacity = runs.capacity();
                runs.push_back({{}, emphasis_.italic, emphasis_.bold, emphasis_.underline});
                Charge(kItemCost + (runs.capacity() - capacity) * sizeof(TextRun));
            }
            std::string& text = runs.back().text;
            const std::size_t capacity = text.capacity();
            text.append(bytes);
            open.afterSpace = false;
            Charge(text.capacity() - capacity);
        } catch (const std::bad_alloc&) {
            failure_ = CoreText("qn::Documents", "out of memory for the document's text");
        }
    }
    // Counts memory the text now holds: what its strings and vectors reserve, as they
    // grow, and kItemCost for each paragraph and run.
    void Charge(std::uint64_t bytes) {
        used_ += bytes;
        if (used_ > maxBytes_ && failure_.empty()) {
            failure_ = FillText(CoreText("qn::Documents", "the document's text is larger than %1"),
                                {SizeText(maxBytes_)});
        }
    }

    bool collapse_;
    std::uint64_t maxBytes_;
    std::uint64_t used_ = 0;
    Emphasis emphasis_;
    std::vector<OpenParagraph> open_;  // innermost last
    DocumentText text_;
};

DocumentTextResult ResultOf(TextSink& sink, std::string failure)
{
    if (!failure.empty()) return {std::nullopt, std::move(failure)};
    return {sink.Take(), {}};
}

}  // namespace

DocumentTextResult ReadDocumentText(DocumentFormat format, std::string_view bytes, const DocumentLimits& limits)
{
    TextSink sink(format == DocumentFormat::kOdt, limits.maxTextBytes);
    std::string failure = ReadDocument(format, bytes, limits, sink);
    return ResultOf(sink, std::move(failure));
}

DocumentTextResult ReadDocumentFileText(const std::string& path, const DocumentLimits& limits)
{
    TextSink sink(DocumentFormatOfName(path) == DocumentFormat::kOdt, limits.maxTextBytes);
    std::string failure = ReadDocumentFile(path, limits, sink);
    return ResultOf(sink, std::move(failure));
}

}  // namespace qn
