#pragma once

#include "words/documents/document_sink.h"
#include "words/documents/style_emphasis.h"
#include "words/documents/xml_body_words.h"

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qn {

// The named styles of a docx or odt document (word/styles.xml; the office:styles of an
// odt's styles.xml) and the emphasis each gives, read once per document before its body
// and consulted where a paragraph's or a run's emphasis is decided:
//  - docx: each w:style of w:type "paragraph" or "character" by its w:styleId, its w:i,
//    w:b and w:u in its w:rPr (off by w:val "0", "false", "off" or "none"), based on the
//    style its w:basedOn names; the paragraph style marked w:default is the one of a
//    paragraph without w:pStyle.
//  - odt: each style:style of style:family "paragraph" or "text" by its style:name, its
//    style:text-properties as content.xml's automatic styles give them, based on the
//    style its style:parent-style-name names.
// docx paragraph styles also give a heading level: a style whose w:name is "heading 1" to
// "heading 9" or "Title" (Word writes these names in English whatever the language of
// its styles' identifiers: "berschrift1", "Ttulo1", "Titre1"), or whose w:pPr has a
// w:outlineLvl (0 to 8 for levels 1 to 9, 9 for body text), which wins over the name.
// A style's own settings win over those it is based on, followed at most
// kMaxInheritance styles up; a chain that comes back to a style already followed ends
// there, so a cycle of styles gives what its styles set up to the cycle's close.
// The part is read within the reader's limits (nesting, item size, no entity
// declarations), at most kMaxNodes elements and attributes and at most kMaxStyles styles
// (a word processor's styles are a few hundred); a part refused for any of them gives no
// styles, and the document's text is read without them.
// The heading level a style's name gives: "heading 1" to "heading 9" (any case) and
// "Title" (level 1), as word processors name their built-in styles in a document whatever
// the language of their windows; 0 for any other name.
int HeadingLevelOfStyleName(std::string_view name);

class NamedStyles {
public:
    enum class Family : std::uint8_t { kParagraph, kCharacter };  // odt's "text" is a character style

    static constexpr int kMaxInheritance = 32;
    static constexpr std::uint64_t kMaxNodes = 400'000;
    static constexpr std::size_t kMaxStyles = 10'000;

    NamedStyles() = default;
    // Reads the styles part of a document in `format`, fed in chunks by Add() and ended by
    // Finish(), which resolves the styles' inheritance.
    NamedStyles(XmlBodyFormat format, int maxDepth, std::uint64_t maxItemBytes);
    ~NamedStyles();
    NamedStyles(const NamedStyles&) = delete;
    NamedStyles& operator=(const NamedStyles&) = delete;

    // False once the part was refused: its styles are then dropped.
    bool Add(std::string_view chunk);
    bool Finish();

    // The emphasis the style `name` of `family` gives with all it is based on; none for a
    // style not defined.
    StyleEmphasis Of(Family family, std::string_view name) const;
    // docx: what the default paragraph style gives.
    StyleEmphasis DefaultParagraph() const { return defaultParagraph_; }
    // docx: the heading level the paragraph style `id` gives with all it is based on
    // (1 for the top level); 0 for body text and for a style not defined.
    int HeadingLevel(std::string_view id) const;
    bool empty() const { return styles_.empty(); }

private:
    struct Style {
        StyleEmphasis own;
        StyleEmphasis resolved;
        int ownLevel = -1;  // the heading level it sets (0 body text); -1 when it sets none
        int level = 0;      // with what it is based on
        std::string basedOn;  // the key of the style it is based on; empty when none
    };

    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL OnEnd(void* self, const XML_Char* name);
    static void XMLCALL OnEntityDeclaration(void* self, const XML_Char*, int, const XML_Char*, int,
                                            const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*);
    void Start(std::string_view uri, std::string_view local, const XML_Char** attributes);
    void Refuse();
    void Resolve();

    XmlBodyFormat format_ = XmlBodyFormat::kDocx;
    XML_Parser parser_ = nullptr;
    XmlItemBounds items_ {0};
    int maxDepth_ = 0;
    bool failed_ = false;
    std::uint64_t nodes_ = 0;
    int depth_ = 0;
    int stylesDepth_ = 0;      // odt: the open office:styles
    int styleDepth_ = 0;       // the open style
    int propertiesDepth_ = 0;  // docx: the open w:rPr of the style
    int paragraphPropertiesDepth_ = 0;  // docx: the open w:pPr of the style
    int nameLevel_ = 0;        // docx: the level the open style's name gives
    int outlineLevel_ = -1;    // docx: the level its w:outlineLvl gives; -1 when none
    std::string key_;          // the open style's family letter and name
    bool default_ = false;     // docx: the open style is the default paragraph style
    Style style_;
    std::string defaultKey_;
    StyleEmphasis defaultParagraph_;
    // By family letter ('p' or 'c') and name.
    std::unordered_map<std::string, Style> styles_;
};

}  // namespace qn
