#include "import/source_paragraphs.h"

#include "platform/utf8.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "words/documents/document_reader.h"
#include "words/documents/document_sink.h"
#include "words/documents/word_rule.h"

#include <new>
#include <utility>

namespace qn {

namespace {

// What keeping a paragraph costs besides its text.
constexpr std::uint64_t kParagraphCost = sizeof(SourceParagraph) + 16;

// Collects the paragraphs a reader finds. Words are counted as WordSink counts them (the
// body's and the notes' apart), and each paragraph takes what the counts grew by up to
// its end, so the paragraphs' words add up to the document's.
class ParagraphSink final : public DocumentSink {
public:
    explicit ParagraphSink(std::uint64_t maxBytes) : DocumentSink(true), maxBytes_(maxBytes) {}

    void Text(std::string_view utf8) override {
        counter().AddUtf8(utf8);
        if (Kept()) Keep(utf8);
    }
    void Character(char32_t character) override {
        counter().Add(character);
        if (!Kept()) return;
        if (WordCounter::IsSeparator(character)) {
            Keep(" ");
            return;
        }
        std::string bytes;
        AppendUtf8(bytes, character);
        Keep(bytes);
    }
    void InvalidByte() override {
        counter().AddInvalidByte();
        if (Kept()) Keep("\xEF\xBF\xBD");
    }
    void Break() override {
        EndWord();
        if (Kept()) Keep(" ");
    }
    void StartParagraph() override {
        if (notes_ == 0) ++open_;
    }
    void EndParagraph(int headingLevel) override {
        EndWord();
        if (notes_ > 0) return;  // a paragraph of a note: part of the one citing it
        if (open_ > 0) --open_;
        if (open_ > 0) {
            Keep(" ");  // a paragraph inside another: its text goes on around it
            return;
        }
        current_.headingLevel = headingLevel;
        Close();
    }
    void SetEmphasis(const Emphasis&) override {}
    void StartNote() override {
        ++notes_;
        notesCounter_.Break();
    }
    void EndNote(NoteKind) override {
        notesCounter_.Break();
        if (notes_ > 0) --notes_;
    }
    void PageBreak() override {
        if (notes_ > 0) return;
        // A break after the paragraph's text starts the page at the next paragraph.
        if (hasText_) pageAfter_ = true;
        else current_.pageStart = true;
    }
    void Finish() override {
        counter_.FinishUtf8();
        notesCounter_.FinishUtf8();
        const std::int64_t left = Words() - counted_;
        if (left == 0 && !hasText_) return;
        if (!hasText_ && !paragraphs_.empty()) {
            paragraphs_.back().words += left;
            counted_ += left;
            return;
        }
        Close();
    }

    std::vector<SourceParagraph> Take() { return std::move(paragraphs_); }

private:
    WordCounter& counter() { return notes_ > 0 ? notesCounter_ : counter_; }
    // Ends the word being read. The bytes of a character a txt's line cut short are
    // invalid where the line ends, as they are to a count of the whole text, whose line end
    // follows them: they never join the next line's first word.
    void EndWord() {
        counter().FinishUtf8();
        counter().Break();
    }
    std::int64_t Words() const { return counter_.words() + notesCounter_.words(); }
    // Text goes into the paragraph's own text outside notes and paragraphs inside it.
    bool Kept() const { return notes_ == 0 && open_ <= 1 && failure_.empty(); }

    // Adds text to the paragraph's, white space as one space and none at its start.
    void Keep(std::string_view utf8) {
        for (const char byte : utf8) {
            if (current_.text.size() >= SourceParagraph::kMaxKeptText) return;
            const bool space = byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' ||
                               byte == '\v';
            if (space) {
                if (!current_.text.empty() && current_.text.back() != ' ') current_.text += ' ';
                continue;
            }
            current_.text += byte;
            hasText_ = true;
        }
    }

    void Close() {
        if (!failure_.empty()) return;
        while (!current_.text.empty() && current_.text.back() == ' ') current_.text.pop_back();
        // A text cut inside a character loses the bytes of that character.
        std::size_t end = current_.text.size();
        if (end == SourceParagraph::kMaxKeptText) {
            std::size_t lead = end;
            while (lead > 0 && (static_cast<unsigned char>(current_.text[lead - 1]) & 0xC0) == 0x80) --lead;
            if (lead > 0) {
                const auto first = static_cast<unsigned char>(current_.text[lead - 1]);
                const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
                if (end - (lead - 1) < length) current_.text.resize(lead - 1);
            }
        }
        const std::int64_t words = Words();
        current_.words = words - counted_;
        counted_ = words;
        used_ += kParagraphCost + current_.text.size();
        if (used_ > maxBytes_) {
            failure_ = FillText(CoreText("qn::Documents", "the document's text is larger than %1"),
                                {SizeText(maxBytes_)});
            return;
        }
        try {
            paragraphs_.push_back(std::move(current_));
        } catch (const std::bad_alloc&) {
            failure_ = CoreText("qn::Documents", "out of memory for the document's text");
            return;
        }
        current_ = {};
        current_.pageStart = pageAfter_;
        pageAfter_ = false;
        hasText_ = false;
    }

    std::uint64_t maxBytes_;
    std::uint64_t used_ = 0;
    WordCounter counter_;
    WordCounter notesCounter_;
    int notes_ = 0;             // notes open
    int open_ = 0;              // paragraphs open (an RTF opens none)
    std::int64_t counted_ = 0;  // the words of the paragraphs kept
    SourceParagraph current_;
    bool hasText_ = false;      // the current paragraph has text other than white space
    bool pageAfter_ = false;    // the next paragraph starts a page
    std::vector<SourceParagraph> paragraphs_;
};

}  // namespace

std::vector<SourceParagraph> ReadSourceParagraphs(const std::string& path, DocumentFormat format,
                                                  const DocumentLimits& limits)
{
    ParagraphSink sink(limits.maxTextBytes);
    const std::string failure = ReadDocumentFile(path, format, limits, sink);
    if (!failure.empty()) throw FileError::Of("Cannot read", path, failure);
    return sink.Take();
}

}  // namespace qn
