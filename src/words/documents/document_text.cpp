#include "words/documents/document_text.h"

#include "platform/utf8.h"
#include "platform/core_text.h"
#include "platform/files.h"
#include "words/documents/document_reader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace qn {

namespace {

// What the allocation of a paragraph or a run costs besides what its objects take.
constexpr std::uint64_t kItemCost = 64;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
// White space that makes a paragraph blank.
constexpr std::string_view kBlank = " \t\r\n\f\v";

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
        // ASCII, as most text is, eight bytes at a time.
        if (std::uint64_t eight; at + 8 <= text.size()) {
            std::memcpy(&eight, bytes + at, 8);
            if ((eight & 0x8080808080808080ull) == 0) {
                at += 8;
                continue;
            }
        }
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

// The last character of a txt's line (no line end in it, not blank) ends a sentence: a
// full stop, a question or exclamation mark, an ellipsis, or a closing quote or bracket.
bool EndsSentence(std::string_view line)
{
    line = line.substr(0, line.find_last_not_of(" \t\f\v") + 1);
    if (line.empty()) return false;
    if (std::string_view(".!?\"')]").find(line.back()) != std::string_view::npos) return true;
    for (const std::string_view mark : {"\xE2\x80\xA6", "\xE2\x80\x9D", "\xE2\x80\x99", "\xE2\x80\x9C", "\xC2\xBB",
                                        "\xC2\xAB"}) {  // … ” ’ “ » «
        if (line.ends_with(mark)) return true;
    }
    return false;
}

// On average a paragraph of wrapped text has a few lines; blocks longer than this between
// blank lines are groups of paragraphs a line each (a scene, a poem's part) set apart.
constexpr std::size_t kMostLinesPerBlock = 16;

// Makes a txt's blocks of lines between blank lines its paragraphs, where blank lines are
// what separates them; `lines` are the txt's lines that are not blank, one a paragraph,
// afterBlank[i] telling that a blank line comes before line i (not before the first).
//
// Where the lines are wrapped, a line end inside a paragraph is a space, and a blank line
// ends the paragraph; else each line is a paragraph, as it is where there are no blank
// lines between lines at all, or no two lines next to each other (then both readings
// agree). The blank lines separate paragraphs when the blocks they set apart average at
// most kMostLinesPerBlock lines (so a blank line here and there among hundreds of lines
// leaves every line a paragraph) and at least half of the lines followed by one of the
// same block end inside a sentence, as wrapped lines do (so a title and a blank line
// above lines that each end a sentence leave every line a paragraph).
//
// A joined line end, with the white space before it and the indentation after it, is one
// space; a hyphen before it stays, as it may be the word's own.
void JoinTxtBlocks(std::vector<TextParagraph>& lines, const std::vector<bool>& afterBlank)
{
    std::size_t blocks = 0;
    std::size_t joins = 0;
    std::size_t insideSentences = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0 || afterBlank[i]) {
            ++blocks;
        } else {
            ++joins;
            if (!EndsSentence(lines[i - 1].runs.front().text)) ++insideSentences;
        }
    }
    if (blocks < 2 || joins == 0 || lines.size() > kMostLinesPerBlock * blocks || insideSentences * 2 < joins) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0 || afterBlank[i]) {
            if (kept != i) lines[kept] = std::move(lines[i]);
            ++kept;
            continue;
        }
        std::string& into = lines[kept - 1].runs.front().text;
        into.erase(into.find_last_not_of(kBlank) + 1);
        into += ' ';
        const std::string& line = lines[i].runs.front().text;
        into.append(line, line.find_first_not_of(kBlank));
    }
    lines.resize(kept);
}

// Builds the paragraphs a reader finds. Paragraphs nest when a document puts one inside
// another (a text box's): the inner one is complete first and comes first. A note's
// paragraphs are joined into one that follows the paragraph citing it.
// A note being read: the open paragraphs below `floor` are the citing text's.
struct OpenNote {
    std::size_t floor = 0;
    std::vector<TextParagraph> paragraphs;
};

class TextSink final : public DocumentSink {
public:
    TextSink(DocumentFormat format, std::uint64_t maxBytes)
        : DocumentSink(true), collapse_(format == DocumentFormat::kOdt), txt_(format == DocumentFormat::kTxt),
          maxBytes_(maxBytes) {}

    void Text(std::string_view utf8) override {
        if (!collapse_) {
            // A line end inside a paragraph (a txt's lines are split before) is a space.
            if (std::memchr(utf8.data(), '\n', utf8.size()) == nullptr &&
                std::memchr(utf8.data(), '\r', utf8.size()) == nullptr) {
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
        // White space collapses to one space, and none at a paragraph's start: the text
        // between the white space that must go, single spaces included, is added whole.
        static constexpr auto kWhite = [] {
            std::array<bool, 256> white {};
            white[' '] = white['\t'] = white['\r'] = white['\n'] = true;
            return white;
        }();
        const auto isWhite = [](char c) { return kWhite[static_cast<unsigned char>(c)]; };
        bool afterSpace = !ParagraphOpen() || open_.back().afterSpace;
        std::size_t kept = 0;  // where the text not added yet begins
        std::size_t at = 0;
        const std::size_t size = utf8.size();
        while (at < size) {
            if (!isWhite(utf8[at])) {
                afterSpace = false;
                do ++at;
                while (at < size && !isWhite(utf8[at]));
                continue;
            }
            if (utf8[at] == ' ' && !afterSpace) {
                afterSpace = true;
                ++at;
                continue;
            }
            AppendCollapsed(utf8.substr(kept, at - kept), afterSpace);
            if (!ParagraphOpen()) StartParagraph();
            if (!failure_.empty()) return;
            if (!afterSpace) AppendCollapsed(" ", true);
            afterSpace = true;
            while (at < size && isWhite(utf8[at])) ++at;
            kept = at;
        }
        AppendCollapsed(utf8.substr(kept), afterSpace);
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
        if (!failure_.empty()) return;
        if (!ParagraphOpen()) {
            if (!note_) blankBefore_ = true;  // an empty line of a txt
            return;
        }
        OpenParagraph open = std::move(open_.back());
        open_.pop_back();
        TextParagraph& paragraph = open.paragraph;
        const bool inNote = note_ && open_.size() >= note_->floor;
        try {
            bool blank = true;
            for (TextRun& run : paragraph.runs) {
                const std::size_t capacity = run.text.capacity();
                MakeValidUtf8(run.text);
                Charge(run.text.capacity() > capacity ? run.text.capacity() - capacity : 0);
                blank = blank && run.text.find_first_not_of(kBlank) == std::string::npos;
            }
            if (inNote) {
                if (!blank) note_->paragraphs.push_back(std::move(paragraph));
                return;
            }
            if (blank) {
                blankBefore_ = true;
                // The notes a paragraph of no text cites follow the paragraph before.
                for (TextParagraph& note : open.notes) text_.paragraphs.push_back(std::move(note));
                return;
            }
            paragraph.headingLevel = headingLevel;
            std::uint32_t length = 0;
            for (const TextRun& run : paragraph.runs) length += static_cast<std::uint32_t>(run.text.size());
            for (std::uint32_t& mark : open.marks) mark = std::min(mark, length);
            paragraph.noteMarks = std::move(open.marks);
            if (txt_) afterBlank_.push_back(blankBefore_ && !text_.paragraphs.empty());
            blankBefore_ = false;
            const std::size_t capacity = text_.paragraphs.capacity();
            text_.paragraphs.push_back(std::move(paragraph));
            for (TextParagraph& note : open.notes) text_.paragraphs.push_back(std::move(note));
            Charge((text_.paragraphs.capacity() - capacity) * sizeof(TextParagraph));
        } catch (const std::bad_alloc&) {
            failure_ = CoreText("qn::Documents", "out of memory for the document's text");
        }
    }
    void SetEmphasis(const Emphasis& emphasis) override { emphasis_ = emphasis; }
    void StartNote() override {
        if (!failure_.empty()) return;
        if (note_) {
            ++nestedNotes_;  // read as part of the note around it
            return;
        }
        if (open_.empty()) StartParagraph();
        if (!failure_.empty()) return;
        try {
            OpenParagraph& citing = open_.back();
            std::uint32_t length = 0;
            for (const TextRun& run : citing.paragraph.runs) length += static_cast<std::uint32_t>(run.text.size());
            citing.marks.push_back(length);
            Charge(sizeof(std::uint32_t));
            note_.emplace();
            note_->floor = open_.size();
        } catch (const std::bad_alloc&) {
            failure_ = CoreText("qn::Documents", "out of memory for the document's text");
        }
    }
    void EndNote(NoteKind kind) override {
        if (!failure_.empty() || !note_) return;
        if (nestedNotes_ > 0) {
            --nestedNotes_;
            return;
        }
        while (open_.size() > note_->floor && failure_.empty()) EndParagraph(0);
        if (!failure_.empty()) return;
        try {
            TextParagraph joined = JoinedNote(std::move(note_->paragraphs));
            joined.note = kind == NoteKind::kEndnote ? NoteKind::kEndnote : NoteKind::kFootnote;
            OpenParagraph& citing = open_[note_->floor - 1];
            note_.reset();
            if (joined.runs.empty()) {
                citing.marks.pop_back();  // an empty note is no note
            } else {
                citing.notes.push_back(std::move(joined));
                Charge(kItemCost);
            }
        } catch (const std::bad_alloc&) {
            failure_ = CoreText("qn::Documents", "out of memory for the document's text");
        }
    }
    void Finish() override {
        while (note_ && failure_.empty()) {
            nestedNotes_ = 0;
            EndNote(NoteKind::kFootnote);
        }
        while (!open_.empty() && failure_.empty()) {
            EndParagraph(0);
        }
        if (txt_ && failure_.empty()) JoinTxtBlocks(text_.paragraphs, afterBlank_);
    }

    DocumentText Take() { return std::move(text_); }

private:
    struct OpenParagraph {
        TextParagraph paragraph;
        bool afterSpace = true;  // collapsing: white space here is dropped
        std::vector<std::uint32_t> marks;  // where the notes it cites are cited
        std::vector<TextParagraph> notes;  // the notes it cites, to follow it
    };
    // A note being read: its paragraphs open above `floor` paragraphs of the body.
    // Whether text now goes into an open paragraph: else it opens one.
    bool ParagraphOpen() const { return !open_.empty() && !(note_ && open_.size() == note_->floor); }

    // A note's paragraphs as one: white space at each one's ends dropped (the tab or space
    // after a note's own mark), a space between them, neighbouring runs of the same
    // emphasis merged.
    static TextParagraph JoinedNote(std::vector<TextParagraph> paragraphs) {
        TextParagraph joined;
        const auto add = [&joined](TextRun run) {
            if (run.text.empty()) return;
            if (!joined.runs.empty()) {
                TextRun& last = joined.runs.back();
                if (last.italic == run.italic && last.bold == run.bold && last.underline == run.underline) {
                    last.text += run.text;
                    return;
                }
            }
            joined.runs.push_back(std::move(run));
        };
        for (TextParagraph& paragraph : paragraphs) {
            auto& runs = paragraph.runs;
            while (!runs.empty()) {
                runs.front().text.erase(0, runs.front().text.find_first_not_of(kBlank));
                if (!runs.front().text.empty()) break;
                runs.erase(runs.begin());
            }
            while (!runs.empty()) {
                runs.back().text.erase(runs.back().text.find_last_not_of(kBlank) + 1);
                if (!runs.back().text.empty()) break;
                runs.pop_back();
            }
            if (runs.empty()) continue;
            if (!joined.runs.empty()) add({" ", false, false, false});
            for (TextRun& run : runs) add(std::move(run));
        }
        return joined;
    }

    // Adds text to the innermost open paragraph, which text outside any paragraph (an
    // RTF's) opens.
    void Append(std::string_view bytes) {
        if (bytes.empty() || !failure_.empty()) return;
        if (!ParagraphOpen()) StartParagraph();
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
    // Adds collapsed text (see Text) that ends after white space or not.
    void AppendCollapsed(std::string_view bytes, bool afterSpace) {
        if (bytes.empty()) return;
        Append(bytes);
        if (failure_.empty()) open_.back().afterSpace = afterSpace;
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
    bool txt_;  // lines to be joined into the blocks between blank lines (JoinTxtBlocks)
    std::uint64_t maxBytes_;
    std::uint64_t used_ = 0;
    Emphasis emphasis_;
    std::vector<OpenParagraph> open_;  // innermost last
    std::optional<OpenNote> note_;     // the note being read
    int nestedNotes_ = 0;              // notes cited inside it, open
    DocumentText text_;
    bool blankBefore_ = false;      // a blank paragraph came since the last one kept
    std::vector<bool> afterBlank_;  // a txt's: for each paragraph kept, blankBefore_ then
};

DocumentTextResult ResultOf(TextSink& sink, std::string failure)
{
    if (!failure.empty()) return {std::nullopt, std::move(failure)};
    return {sink.Take(), {}};
}

}  // namespace

DocumentTextResult ReadDocumentText(DocumentFormat format, std::string_view bytes, const DocumentLimits& limits)
{
    TextSink sink(format, limits.maxTextBytes);
    std::string failure = ReadDocument(format, bytes, limits, sink);
    return ResultOf(sink, std::move(failure));
}

DocumentTextResult ReadDocumentFileText(const std::string& path, const DocumentLimits& limits)
{
    // A name of no format is refused before anything is read.
    TextSink sink(DocumentFormatOfName(path).value_or(DocumentFormat::kTxt), limits.maxTextBytes);
    std::string failure = ReadDocumentFile(path, limits, sink);
    return ResultOf(sink, std::move(failure));
}

}  // namespace qn
