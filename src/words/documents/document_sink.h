#pragma once

#include "words/documents/document_words.h"
#include "words/documents/word_rule.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qn {

// The inline emphasis of a stretch of text.
struct Emphasis {
    bool italic = false;
    bool bold = false;
    bool underline = false;
    friend bool operator==(const Emphasis&, const Emphasis&) = default;
};

// What a document reader finds in a document's body, in reading order. Every format's
// reader drives one of these, so counting the words and taking the text are the same
// reading: the word count is the text's characters and separations run through
// WordCounter.
//
// A reader calls, for the body's content:
//  - Text(): character data as UTF-8 (from a txt, possibly invalid bytes);
//  - Character(): one character, where the document gives it by markup (a tab, a space
//    element, a line break as a space, a non-breaking hyphen, an RTF \uN);
//  - InvalidByte(): a byte that stands for no known character (a letter to the count);
//  - Break(): words separated without any character of the text (a tab stop's
//    definition, the body's end);
//  - StartParagraph() and EndParagraph(level) around a paragraph (heading level 1-10,
//    0 for body text); an RTF paragraph has no start, its text begins it;
//  - SetEmphasis() before text whose emphasis differs from the text before it;
//  - StartNote() where a footnote or endnote is cited, then the note's paragraphs, then
//    EndNote(kind); the text of the paragraph citing it goes on after. A note cited
//    inside a note is read as part of the outer one. Every sink is told of notes.
//  - PageBreak() where the text after it starts a new page: before a paragraph's text
//    when the paragraph starts the page, else where the break stands in its paragraph
//    (the paragraph after begins the page when the break ends this one's text);
//  - Finish() once after the whole body was read without failing.
// Only a sink that wants formatting is told headings, emphasis and page breaks; a
// counting sink is spared the work of finding them.
class DocumentSink {
public:
    explicit DocumentSink(bool wantsFormatting) : wantsFormatting_(wantsFormatting) {}
    virtual ~DocumentSink() = default;
    DocumentSink(const DocumentSink&) = delete;
    DocumentSink& operator=(const DocumentSink&) = delete;

    bool wantsFormatting() const { return wantsFormatting_; }

    virtual void Text(std::string_view utf8) = 0;
    virtual void Character(char32_t character) = 0;
    virtual void InvalidByte() = 0;
    virtual void Break() = 0;
    virtual void StartParagraph() = 0;
    virtual void EndParagraph(int headingLevel) = 0;
    virtual void SetEmphasis(const Emphasis& emphasis) = 0;
    virtual void StartNote() = 0;
    virtual void EndNote(NoteKind kind) = 0;
    virtual void Finish() = 0;
    // A page break separates no words of its own: a sink that has no use for it lets it pass.
    virtual void PageBreak() {}

    // Why the sink took no more (a limit of its own); empty while it takes everything.
    // A reader stops reading once it is set.
    const std::string& failure() const { return failure_; }

protected:
    std::string failure_;

private:
    bool wantsFormatting_;
};

// Counts the words of what a reader finds: paragraph ends and breaks separate words.
// Notes are counted on their own, so that a word of the body goes on across the place a
// note is cited in it ("well<note>s" is the one word "wells"), as in the text.
class WordSink final : public DocumentSink {
public:
    WordSink() : DocumentSink(false) {}

    void Text(std::string_view utf8) override { counter().AddUtf8(utf8); }
    void Character(char32_t character) override { counter().Add(character); }
    void InvalidByte() override { counter().AddInvalidByte(); }
    void Break() override { counter().Break(); }
    void StartParagraph() override {}
    void EndParagraph(int) override { counter().Break(); }
    void SetEmphasis(const Emphasis&) override {}
    void StartNote() override {
        ++notes_;
        notesCounter_.Break();
    }
    void EndNote(NoteKind) override {
        notesCounter_.Break();
        if (notes_ > 0) --notes_;
    }
    void Finish() override {
        counter_.FinishUtf8();
        notesCounter_.FinishUtf8();
    }

    std::int64_t words() const { return counter_.words() + notesCounter_.words(); }

private:
    WordCounter& counter() { return notes_ > 0 ? notesCounter_ : counter_; }

    WordCounter counter_;
    WordCounter notesCounter_;
    int notes_ = 0;  // notes open
};

}  // namespace qn
