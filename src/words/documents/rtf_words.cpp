#include "words/documents/rtf_words.h"

#include "platform/core_text.h"
#include "words/documents/code_page.h"
#include "words/documents/named_styles.h"

#include <algorithm>
#include <array>

namespace qn {

namespace {

constexpr std::string_view kRtfStart = "{\\rtf";
// The most styles of a style sheet whose heading levels are kept, and the most of a
// style's name read: a word processor's style sheet has a few hundred short names.
constexpr std::size_t kMaxStyles = 10'000;
constexpr std::size_t kMaxStyleName = 64;
// Control words are at most 32 letters; longer ones are read but cut.
constexpr std::size_t kMaxWordLetters = 32;
// Parameters are signed 16 or 32-bit numbers; more digits are read but ignored.
constexpr int kMaxParameterDigits = 10;
// Stands for a byte of a code page without a table: a letter.
constexpr char32_t kUnknownLetter = 0xFFFFFFFF;

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Destinations whose content is no text of the body: tables, metadata, pictures and
// objects, headers, footers and the separators of notes, comments, field instructions (a field's
// result, \fldrslt, is text), and list numbers the word processor generates.
constexpr std::array<std::string_view, 43> kSkippedDestinations = {
    "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "objdata", "themedata",
    "colorschememapping", "datastore", "latentstyles", "listtable", "listoverridetable", "revtbl",
    "rsidtbl", "xmlnstbl", "generator", "filetbl", "userprops", "template", "header", "headerl",
    "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "ftnsep",
    "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "fldinst", "annotation", "atnid", "atnauthor",
    "pntext", "listtext", "pn", "xe", "tc", "nonshppict",
};

// Control words that end a paragraph: paragraph, section, table cell and row ends.
constexpr std::array<std::string_view, 6> kParagraphEnds = {
    "par", "sect", "cell", "row", "nestcell", "nestrow",
};

struct NamedCharacter {
    std::string_view word;
    char32_t character;
};
// Control words that separate words by white space: a tab, a line or page break (a
// space in a paragraph's text), the wide spaces.
constexpr std::array<NamedCharacter, 6> kSeparators = {{
    {"line", U' '}, {"tab", U'\t'}, {"page", U' '}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
}};
constexpr std::array<NamedCharacter, 7> kNamedCharacters = {{
    {"emdash", 0x2014}, {"endash", 0x2013}, {"lquote", 0x2018}, {"rquote", 0x2019},
    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022},
}};

// The kinds of underline besides \ul; \ulnone ends every kind.
constexpr std::array<std::string_view, 16> kUnderlines = {
    "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
    "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave",
};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& words, std::string_view word)
{
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

RtfReader::RtfReader(int maxDepth, DocumentSink& sink)
    : maxDepth_(maxDepth), sink_(sink), formatting_(sink.wantsFormatting()), codePage_(CodePageHighHalf(1252))
{
}

bool RtfReader::Add(std::string_view bytes)
{
    for (const char byte : bytes) {
        if (!failure_.empty()) {
            return false;
        }
        AddByte(static_cast<unsigned char>(byte));
    }
    return failure_.empty();
}

bool RtfReader::Finish()
{
    if (failure_.empty()) {
        if (state_ == State::kStart) {
            if (!start_.empty()) {
                Refuse(CoreText("qn::Documents", "damaged RTF: it does not begin with {\\rtf"));
            }
        } else if (!ended_) {
            Refuse(CoreText("qn::Documents", "damaged RTF: a group is not closed"));
        }
    }
    return failure_.empty();
}

void RtfReader::Refuse(std::string reason)
{
    if (failure_.empty()) {
        failure_ = std::move(reason);
    }
}

// Every byte of a document goes through here: the steps after the start are inlined
// into it, so that they cost no call.
void RtfReader::AddByte(unsigned char byte)
{
    switch (state_) {
        case State::kStart: AddStartByte(byte); return;
        case State::kText: AddTextByte(byte); return;
        case State::kBackslash: AddBackslashByte(byte); return;
        case State::kWord: AddWordByte(byte); return;
        case State::kParameter: AddParameterByte(byte); return;
        case State::kHex1:
        case State::kHex2: AddHexByte(byte); return;
        case State::kBinary:
            if (--binaryLeft_ == 0) {
                state_ = State::kText;
            }
            return;
    }
}

void RtfReader::AddStartByte(unsigned char byte)
{
    // White space before the document is passed over; an empty file has no words.
    if (start_.empty() && (byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n')) {
        return;
    }
    start_ += static_cast<char>(byte);
    if (kRtfStart.substr(0, start_.size()) != start_) {
        Refuse(CoreText("qn::Documents", "damaged RTF: it does not begin with {\\rtf"));
    } else if (start_.size() == kRtfStart.size()) {
        state_ = State::kText;
        for (const char c : kRtfStart) {
            AddByte(static_cast<unsigned char>(c));
        }
    }
}

// Text, a group's brace, or the backslash of a control word or symbol.
[[gnu::always_inline]] inline void RtfReader::AddTextByte(unsigned char byte)
{
    if (ended_) {
        // After the document's group: trailing white space or NULs are passed over,
        // but a group closed that was never opened is damage.
        if (byte == '}') {
            Refuse(CoreText("qn::Documents", "damaged RTF: a group is closed that was never opened"));
        }
        return;
    }
    switch (byte) {
        case '{': OpenGroup(); break;
        case '}': CloseGroup(); break;
        case '\\': state_ = State::kBackslash; break;
        case '\r':
        case '\n':
            break;  // line ends in RTF source are no text
        case '\t':
            if (!skipping()) sink_.Character(U'\t');
            break;
        default:
            TextByte(byte);
            break;
    }
}

// The byte after a backslash: a control word's first letter, or a control symbol.
[[gnu::always_inline]] inline void RtfReader::AddBackslashByte(unsigned char byte)
{
    if (IsLetter(byte)) {
        word_.assign(1, static_cast<char>(byte));
        negative_ = false;
        hasParameter_ = false;
        parameter_ = 0;
        parameterDigits_ = 0;
        state_ = State::kWord;
    } else {
        state_ = State::kText;
        ControlSymbol(byte);
    }
}

// A control word's letters, until its parameter or its delimiter.
[[gnu::always_inline]] inline void RtfReader::AddWordByte(unsigned char byte)
{
    if (IsLetter(byte)) {
        if (word_.size() < kMaxWordLetters) {
            word_ += static_cast<char>(byte);
        }
        return;
    }
    if (byte == '-' || IsDigit(byte)) {
        negative_ = byte == '-';
        hasParameter_ = !negative_;
        parameter_ = negative_ ? 0 : byte - '0';
        parameterDigits_ = negative_ ? 0 : 1;
        state_ = State::kParameter;
        return;
    }
    state_ = State::kText;
    ControlWord();
    if (byte != ' ') {
        AddByte(byte);  // the delimiter is the next character; a space is part of the word
    }
}

[[gnu::always_inline]] inline void RtfReader::AddParameterByte(unsigned char byte)
{
    if (IsDigit(byte)) {
        hasParameter_ = true;
        if (parameterDigits_++ < kMaxParameterDigits) {
            parameter_ = parameter_ * 10 + (byte - '0');
        }
        return;
    }
    if (negative_) {
        parameter_ = -parameter_;
    }
    state_ = State::kText;
    ControlWord();
    if (byte != ' ') {
        AddByte(byte);
    }
}

// The two hexadecimal digits of \'hh.
[[gnu::always_inline]] inline void RtfReader::AddHexByte(unsigned char byte)
{
    if (state_ == State::kHex1) {
        hexValue_ = HexValue(byte);
        if (hexValue_ < 0) {
            state_ = State::kText;  // a stray \' is passed over
            AddByte(byte);
        } else {
            state_ = State::kHex2;
        }
        return;
    }
    state_ = State::kText;
    const int low = HexValue(byte);
    if (low < 0) {
        AddByte(byte);
    } else {
        TextByte(static_cast<unsigned char>(hexValue_ * 16 + low));
    }
}

void RtfReader::OpenGroup()
{
    if (static_cast<int>(groups_.size()) > maxDepth_) {
        Refuse(FillText(CoreText("qn::Documents", "RTF groups nested deeper than %1 levels"),
                        {std::to_string(maxDepth_)}));
        return;
    }
    groups_.push_back(groups_.back());
    groups_.back().starred = false;
    groups_.back().note = false;
    fallbackLeft_ = 0;
    if (styleSheetDepth_ != 0 && groups_.size() == styleSheetDepth_ + 1) {
        entryDepth_ = groups_.size();  // a style of the style sheet: {\sN ... name;}
        entry_ = {};
    }
}

void RtfReader::CloseGroup()
{
    if (entryDepth_ != 0 && groups_.size() == entryDepth_) {
        EndStyleSheetEntry();
    } else if (styleSheetDepth_ != 0 && groups_.size() == styleSheetDepth_) {
        styleSheetDepth_ = 0;
    }
    if (groups_.back().note) {
        // The note ends; the paragraph citing it goes on.
        sink_.EndNote(groups_.back().endnote ? NoteKind::kEndnote : NoteKind::kFootnote);
        headingLevel_ = groups_.back().outerHeadingLevel;
    }
    groups_.pop_back();
    fallbackLeft_ = 0;
    if (groups_.size() == 1) {
        ended_ = true;
        sink_.EndParagraph(headingLevel_);
    }
}

void RtfReader::ControlSymbol(unsigned char symbol)
{
    switch (symbol) {
        case '\'': state_ = State::kHex1; return;
        case '*':
            groups_.back().starred = !skipping();
            groups_.back().skipped = true;
            return;
        case '~': TextCharacter(0x00A0); return;  // no-break space: it separates words
        case '_': TextCharacter(0x2011); return;  // non-breaking hyphen
        case '{':
        case '}':
        case '\\':
            TextCharacter(symbol);
            return;
        case '\r':
        case '\n':
            // A backslash before a line end is a paragraph end.
            if (!skipping()) sink_.EndParagraph(headingLevel_);
            return;
        default:
            // \- (an optional hyphen), \: and \| are nothing to the count.
            return;
    }
}

void RtfReader::ControlWord()
{
    const std::string_view word = word_;
    if (word == "bin") {
        // Binary data follows, as many bytes as the parameter says; none of it is text.
        binaryLeft_ = std::max<std::int64_t>(parameter_, 0);
        if (binaryLeft_ > 0) {
            state_ = State::kBinary;
        }
        return;
    }
    if (word == "uc") {
        groups_.back().fallbackLength = static_cast<int>(std::clamp<std::int64_t>(parameter_, 0, 255));
        return;
    }
    if (word == "u") {
        UnicodeCharacter(parameter_);
        return;
    }
    if (word == "ansicpg" && hasParameter_) {
        codePage_ = CodePageHighHalf(static_cast<int>(parameter_));
        return;
    }
    if (word == "footnote" && (!skipping() || groups_.back().starred) && !groups_.back().deleted &&
        groups_.size() > 1) {
        // A note's text, cited here, also when starred ({\*\footnote ...}, as LibreOffice
        // writes it).
        Group& group = groups_.back();
        group.skipped = false;
        group.starred = false;
        group.note = true;
        group.outerHeadingLevel = headingLevel_;
        sink_.StartNote();
        return;
    }
    if (word == "ftnalt" && groups_.back().note) {
        groups_.back().endnote = true;
        return;
    }
    if (entryDepth_ != 0 && groups_.size() == entryDepth_) {
        StyleSheetWord(word);
        return;
    }
    if (skipping()) {
        return;
    }
    if (Contains(kSkippedDestinations, word)) {
        groups_.back().skipped = true;
        if (formatting_ && word == "stylesheet") styleSheetDepth_ = groups_.size();
        return;
    }
    if (word == "deleted") {
        groups_.back().deleted = !hasParameter_ || parameter_ != 0;
        return;
    }
    if (word == "plain") {
        // Character formatting back to its defaults.
        groups_.back().deleted = false;
        groups_.back().emphasis = {};
        return;
    }
    if (formatting_ && FormattingWord(word)) {
        return;
    }
    if (Contains(kParagraphEnds, word)) {
        sink_.EndParagraph(headingLevel_);
        return;
    }
    if (formatting_ && word == "page") {
        sink_.PageBreak();
    }
    for (const auto& separator : kSeparators) {
        if (separator.word == word) {
            sink_.Character(separator.character);
            return;
        }
    }
    for (const auto& named : kNamedCharacters) {
        if (named.word == word) {
            TextCharacter(named.character);
            return;
        }
    }
}

void RtfReader::UnicodeCharacter(std::int64_t parameter)
{
    // Numbers above 32767 are written as negative 16-bit values.
    const std::int64_t code = parameter < 0 ? parameter + 65536 : parameter;
    fallbackLeft_ = 0;
    if (code >= 0 && code <= 0xFFFF && !skipping() && !groups_.back().deleted) {
        const auto unit = static_cast<char16_t>(code);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_ != 0) {
            Emit(0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) + (unit - 0xDC00));
            highSurrogate_ = 0;
        } else {
            highSurrogate_ = 0;
            Emit(unit);
        }
    }
    fallbackLeft_ = groups_.back().fallbackLength;
}

void RtfReader::TextByte(unsigned char byte)
{
    if (byte < 0x80) {
        TextCharacter(byte);
        return;
    }
    const char16_t character = codePage_ == nullptr ? 0 : codePage_[byte - 0x80];
    TextCharacter(character == 0 ? kUnknownLetter : character);
}

void RtfReader::TextCharacter(char32_t character)
{
    if (fallbackLeft_ > 0) {
        --fallbackLeft_;  // it stands in for the \uN character just read
        return;
    }
    if (entryDepth_ != 0 && groups_.size() == entryDepth_) {
        // A style's name: only the ASCII of built-in names matters.
        if (character == U';') entry_.named = true;
        else if (!entry_.named && character < 0x80 && entry_.name.size() < kMaxStyleName)
            entry_.name += static_cast<char>(character);
        return;
    }
    if (skipping() || groups_.back().deleted) {
        return;
    }
    Emit(character);
}

void RtfReader::Emit(char32_t character)
{
    if (formatting_ && groups_.back().emphasis != sentEmphasis_) {
        sentEmphasis_ = groups_.back().emphasis;
        sink_.SetEmphasis(sentEmphasis_);
    }
    if (character == kUnknownLetter) {
        sink_.InvalidByte();
    } else {
        sink_.Character(character);
    }
}

bool RtfReader::FormattingWord(std::string_view word)
{
    const bool on = !hasParameter_ || parameter_ != 0;
    Emphasis& emphasis = groups_.back().emphasis;
    if (word == "i") {
        emphasis.italic = on;
    } else if (word == "b") {
        emphasis.bold = on;
    } else if (word == "ul" || Contains(kUnderlines, word)) {
        emphasis.underline = on;
    } else if (word == "ulnone") {
        emphasis.underline = false;
    } else if (word == "pard") {
        headingLevel_ = 0;  // paragraph properties back to their defaults
    } else if (word == "outlinelevel") {
        headingLevel_ = hasParameter_ && parameter_ >= 0 && parameter_ <= 8 ? static_cast<int>(parameter_) + 1 : 0;
    } else if (word == "s") {
        headingLevel_ = StyleLevel(parameter_);
    } else if (word == "pagebb") {
        if (on) sink_.PageBreak();
    } else {
        return false;
    }
    return true;
}

void RtfReader::StyleSheetWord(std::string_view word)
{
    if (word == "s") {
        entry_.number = parameter_;
    } else if (word == "cs" || word == "ds" || word == "ts") {
        entry_.paragraph = false;
    } else if (word == "outlinelevel") {
        entry_.outlineLevel = hasParameter_ && parameter_ >= 0 && parameter_ <= 8 ? static_cast<int>(parameter_) : 9;
    }
}

void RtfReader::EndStyleSheetEntry()
{
    entryDepth_ = 0;
    if (!entry_.paragraph || styleLevels_.size() >= kMaxStyles) return;
    const int level = entry_.outlineLevel >= 0 ? (entry_.outlineLevel <= 8 ? entry_.outlineLevel + 1 : 0)
                                               : HeadingLevelOfStyleName(entry_.name);
    if (level > 0) styleLevels_.emplace_back(entry_.number, level);
}

int RtfReader::StyleLevel(std::int64_t number) const
{
    for (const auto& [style, level] : styleLevels_) {
        if (style == number) return level;
    }
    return 0;
}

}  // namespace qn
