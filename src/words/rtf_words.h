#pragma once

#include "words/word_rule.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

// Counts the words of an RTF document fed in chunks of any size: a small tokenizer of
// groups, control words and control symbols that hands the remaining text to
// WordCounter. What is no text (font and colour tables, style sheets, document info,
// pictures, headers, footers, footnotes, field instructions, every {\* …} group) is
// skipped, and so is text a tracked change deleted. Groups nest at most `maxDepth`
// deep; a document that breaks the group structure is refused with the reason.
class RtfWords {
public:
    explicit RtfWords(int maxDepth);

    // Reads the next chunk; false once the document was refused (see failure()).
    bool Add(std::string_view bytes);
    // Ends the input; false when the document was refused or is incomplete.
    bool Finish();

    std::int64_t words() const { return counter_.words(); }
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
    };

    void AddByte(unsigned char byte);
    void OpenGroup();
    void CloseGroup();
    void ControlWord();
    void ControlSymbol(unsigned char symbol);
    void TextCharacter(char32_t character);
    void TextByte(unsigned char byte);
    void UnicodeCharacter(std::int64_t parameter);
    void Refuse(std::string reason);
    bool skipping() const { return groups_.back().skipped; }

    int maxDepth_;
    WordCounter counter_;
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
};

}  // namespace qn
