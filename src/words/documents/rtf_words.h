#pragma once

#include "words/documents/document_sink.h"

#include <cstdint>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace qn {

// Reads an RTF document fed in chunks of any size: a small tokenizer of groups, control
// words and control symbols that hands the remaining text to a DocumentSink. What is no
// text (font and colour tables, style sheets, document info, pictures, headers, footers,
// field instructions, every {\* …} group but a footnote's) is skipped, and so is text a
// tracked change deleted. A \footnote group, starred or not, is a note cited where it
// stands (an endnote when \ftnalt is in it); its mark, \chftn, is no text. Groups nest at most `maxDepth` deep; a document that breaks the group
// structure is refused with the reason.
//
// Paragraphs end at \par, \sect, a table cell's or row's end, and a backslash before a
// line end; \line and \page are a space, \tab a tab. For a sink that wants formatting:
// \i, \b and \ul (and the other underline kinds), each off with the parameter 0, and
// \ulnone, scoped by groups and cleared by \plain; a paragraph whose properties have
// \outlinelevelN (N from 0 to 8) is a heading of level N + 1, until \pard, and so is a
// paragraph of style \sN when the style sheet gives that style an \outlinelevel or a
// heading's name ("heading 1", see HeadingLevelOfStyleName); \page, and \pagebb in a
// paragraph's properties, are page breaks.
class RtfReader {
public:
    RtfReader(int maxDepth, DocumentSink& sink);

    // Reads the next chunk; false once the document was refused (see failure()).
    bool Add(std::string_view bytes);
    // Ends the input; false when the document was refused or is incomplete.
    bool Finish();

    const std::string& failure() const { return failure_; }

private:
    enum class State : std::uint8_t {
        kStart,         // before "{\rtf"
        kText,
        kBackslash,     // after '\'
        kWord,          // in a control word's letters
        kParameter,     // in its numeric parameter
        kHex1,          // after "\'"
        kHex2,
        kBinary,        // in the data of \binN
    };
    // What a group inherits from the group around it.
    struct Group {
        bool skipped = false;  // a destination that is no text
        bool deleted = false;  // \deleted: text a tracked change removed
        int fallbackLength = 1;  // \ucN: characters after \uN that stand in for it
        Emphasis emphasis;
        bool starred = false;  // the group began with \*; not inherited
        bool note = false;     // the group is a note's (\footnote); not inherited
        bool endnote = false;  // \ftnalt: the note is an endnote
        int outerHeadingLevel = 0;  // a note's: the heading level of the paragraph citing it
    };

    void AddByte(unsigned char byte);
    void AddStartByte(unsigned char byte);
    void AddTextByte(unsigned char byte);
    void AddBackslashByte(unsigned char byte);
    void AddWordByte(unsigned char byte);
    void AddParameterByte(unsigned char byte);
    void AddHexByte(unsigned char byte);
    void OpenGroup();
    void CloseGroup();
    void ControlWord();
    void ControlSymbol(unsigned char symbol);
    void TextCharacter(char32_t character);
    void TextByte(unsigned char byte);
    void UnicodeCharacter(std::int64_t parameter);
    void Emit(char32_t character);
    bool FormattingWord(std::string_view word);
    void StyleSheetWord(std::string_view word);
    void EndStyleSheetEntry();
    int StyleLevel(std::int64_t number) const;
    void Refuse(std::string reason);
    bool skipping() const { return groups_.back().skipped; }

    int maxDepth_;
    DocumentSink& sink_;
    bool formatting_;          // the sink wants emphasis and headings
    Emphasis sentEmphasis_;    // the emphasis the sink was last told
    int headingLevel_ = 0;     // of the paragraph being read: 0 for body text
    std::string failure_;

    State state_ = State::kStart;
    std::string start_;               // the bytes seen of "{\rtf"
    std::vector<Group> groups_{Group{}};  // the outermost entry stands for no group
    bool ended_ = false;              // the document's outermost group has closed
    std::string word_;                // the control word being read
    bool negative_ = false;
    bool hasParameter_ = false;
    std::int64_t parameter_ = 0;
    int parameterDigits_ = 0;
    int hexValue_ = 0;
    std::int64_t binaryLeft_ = 0;
    int fallbackLeft_ = 0;            // fallback characters of the last \uN still to skip
    char16_t highSurrogate_ = 0;      // the first half of a \uN pair
    const char16_t* codePage_;        // the high half of the document's code page, or nullptr

    // The style sheet, read for a sink that wants formatting: the heading level of each
    // paragraph style that gives one, by its number.
    struct StyleEntry {
        std::int64_t number = 0;  // \sN; \s0 when it names none
        bool paragraph = true;    // not a character, section or table style
        int outlineLevel = -1;    // its \outlinelevel, -1 when none
        std::string name;         // its name, up to the ';' that ends it
        bool named = false;       // the ';' was read
    };
    std::size_t styleSheetDepth_ = 0;  // the group of the \stylesheet; 0 outside it
    std::size_t entryDepth_ = 0;       // the group of the style being read; 0 when none
    StyleEntry entry_;
    std::vector<std::pair<std::int64_t, int>> styleLevels_;  // number and level, headings only
};

// Counts the words of an RTF document fed in chunks (see RtfReader).
class RtfWords {
public:
    explicit RtfWords(int maxDepth) : reader_(maxDepth, sink_) {}

    bool Add(std::string_view bytes) { return reader_.Add(bytes); }
    bool Finish() { return reader_.Finish(); }

    std::int64_t words() const { return sink_.words(); }
    const std::string& failure() const { return reader_.failure(); }

private:
    WordSink sink_;
    RtfReader reader_;
};

}  // namespace qn
