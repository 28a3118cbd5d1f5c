#pragma once

#include <cstdint>
#include <string_view>

namespace qn {

// The one rule for what a word is, for every document format.
//
// A word is a maximal run of characters other than Unicode white space, EM DASH (U+2014)
// and EN DASH (U+2013) that contains at least one letter or number: a character of
// Unicode's general category L or N. So "—" or "..." alone are no words; "don't",
// "e-mail", "3.14" and "naïve" are one word each; "word—word" is two; "½ cup" is two, as
// in word processors. Letters of every script count (accented, Cyrillic, Greek, CJK);
// a combining mark, a symbol or punctuation alone makes no word. A byte that is not
// valid UTF-8 counts as a letter.
//
// Readers feed the counter the text of a document character by character, and call
// Break() where the document separates words without a character (a paragraph's end,
// a tab or line-break element).
class WordCounter {
public:
    void Add(char32_t character) {
        if (character < 0x80) {
            AddOfClass(kAsciiClass[character]);
        } else {
            AddNonAscii(character);
        }
    }
    // A byte that is not valid UTF-8: part of a word, and a letter.
    void AddInvalidByte() {
        inRun_ = true;
        runHasLetter_ = true;
    }
    void Break() {
        if (inRun_ && runHasLetter_) {
            ++words_;
        }
        inRun_ = false;
        runHasLetter_ = false;
    }
    // The words so far, a run still open counted as well.
    std::int64_t words() const { return words_ + (inRun_ && runHasLetter_ ? 1 : 0); }

    // Adds UTF-8 text; a sequence cut at the end of `bytes` is held back and completed by
    // the next call, so a file may be fed in chunks of any size.
    void AddUtf8(std::string_view bytes);
    // Ends UTF-8 input: bytes still held back from an incomplete sequence are invalid.
    void FinishUtf8();

    static bool IsSeparator(char32_t character);
    static bool IsLetterOrDigit(char32_t character);

private:
    enum CharacterClass : std::uint8_t { kSeparator, kOther, kLetterOrDigit };
    static const CharacterClass kAsciiClass[128];

    void AddOfClass(CharacterClass characterClass) {
        if (characterClass == kSeparator) {
            Break();
        } else {
            inRun_ = true;
            runHasLetter_ = runHasLetter_ || characterClass == kLetterOrDigit;
        }
    }
    void AddNonAscii(char32_t character);
    void AddPendingAsInvalid();

    std::int64_t words_ = 0;
    bool inRun_ = false;
    bool runHasLetter_ = false;

    // An incomplete UTF-8 sequence carried over from the previous AddUtf8 call.
    unsigned char pending_[4] = {};
    int pendingLength_ = 0;
};

// The number of words in UTF-8 text (see WordCounter).
std::int64_t CountWords(std::string_view utf8);

}  // namespace qn
