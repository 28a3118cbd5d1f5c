#pragma once

#include "words/documents/document_sink.h"
#include "words/documents/style_emphasis.h"
#include "words/documents/xml_quick_scanner.h"

#include <expat.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qn {

class NamedStyles;
struct StyleEmphasis;

// Which body a document's main XML part holds.
enum class XmlBodyFormat {
    kDocx,  // word/document.xml of WordprocessingML
    kOdt,   // content.xml of OpenDocument text
};

// The footnotes and endnotes of a docx, kept from word/footnotes.xml and
// word/endnotes.xml (read before the body, see XmlBodyReader::ReadNotesInto) as what
// their reader told a sink, and told again, each note once, to the body's sink where the
// body cites it (XmlBodyReader::CiteNotesFrom). The text kept is at most `maxBytes` (what
// its strings hold and 32 bytes for each thing told), else the sink's failure is set.
class DocxNotes final : public DocumentSink {
public:
    DocxNotes(bool wantsFormatting, std::uint64_t maxBytes, std::string tooLarge)
        : DocumentSink(wantsFormatting), maxBytes_(maxBytes), tooLarge_(std::move(tooLarge)) {}

    // The note `id` of `kind` begins or ends: what the reader tells between is its text.
    void Begin(NoteKind kind, std::string id);
    void End();
    // Tells `sink` the note `id` of `kind` as a note cited here (StartNote, its
    // paragraphs, EndNote), unless it is not kept or was told before.
    void Cite(NoteKind kind, const std::string& id, DocumentSink& sink);

    void Text(std::string_view utf8) override;
    void Character(char32_t character) override;
    void InvalidByte() override;
    void Break() override;
    void StartParagraph() override;
    void EndParagraph(int headingLevel) override;
    void SetEmphasis(const Emphasis& emphasis) override;
    void StartNote() override {}
    void EndNote(NoteKind) override {}
    void Finish() override {}

private:
    enum class What : std::uint8_t { kText, kCharacter, kInvalidByte, kBreak, kStart, kEnd, kEmphasis };
    struct Told {
        What what;
        char32_t character = 0;  // a character's; an end's heading level
        Emphasis emphasis {};
        std::string text {};
    };
    struct Note {
        std::size_t begin = 0;  // its first in told_
        std::size_t end = 0;
        bool cited = false;
    };
    void Keep(Told told);

    std::uint64_t maxBytes_;
    std::string tooLarge_;
    std::uint64_t used_ = 0;
    std::vector<Told> told_;
    std::map<std::pair<NoteKind, std::string>, Note> notes_;
    Note* open_ = nullptr;  // the note being read
};

// Measures every XML item as the XML streams past: a start or end tag with its name and
// attributes, a comment, a processing instruction, a CDATA section, a document type
// declaration with its internal subset, and the run of characters before or after the
// root element. Character data inside the root element is no item: it may be any length.
// The parser is fed only XML whose items all fit in `maxItemBytes`, since an expat that
// scans an unfinished item again from its start on every chunk would spend the square of
// a huge item's size on it.
class XmlItemBounds {
public:
    explicit XmlItemBounds(std::uint64_t maxItemBytes) : maxItemBytes_(maxItemBytes) {}

    // False once an item larger than the limit was seen, whole or still open at the end
    // of `chunk`; it stays false. XML in UTF-16 (found as expat finds it, by a byte order
    // mark or a "<" of 16 bits) is measured by its 16-bit units, each two bytes.
    bool Add(std::string_view chunk);

    // Goes on measuring UTF-8 XML at `position`, in character data (not inside markup)
    // with `depth` elements open, within the item begun at `itemStart` when `inItem`
    // (the white space before or after the root element), as if all before had been
    // measured here and been within the limit.
    void ResumeAt(std::uint64_t position, std::uint64_t itemStart, bool inItem, std::int64_t depth);

private:
    enum class Encoding : std::uint8_t { kUnknown, kBytes, kUtf16LittleEndian, kUtf16BigEndian };
    enum class State : std::uint8_t {
        kText,         // character data, or what lies before or after the root element
        kOpen,         // after "<"
        kBang,         // after "<!"
        kBangDash,     // after "<!-"
        kTag,          // a start or end tag, outside an attribute value
        kQuoted,       // a quoted value; `quote_` ends it, `afterQuote_` goes on
        kComment,      // after "<!--"
        kInstruction,  // after "<?"
        kCdata,        // after "<!["
        kDeclaration,  // after "<!" and a name: the document type declaration
        kSubset,       // inside the document type's "[ ... ]"
    };

    // The part of a chunk being scanned.
    struct Span {
        const char* begin;
        const char* end;
    };

    bool Scan(std::string_view chunk);
    std::uint64_t OffsetOf(const Span& span, const char* at) const;  // from the start of the XML
    char ByteBefore(const Span& span, const char* at) const;          // also from the previous chunk
    // One stretch of the span in the current state, from `p`: where the scan goes on, or
    // nullptr once an item was too large. The steps are named after their states.
    const char* ScanStep(const Span& span, const char* p);
    const char* ScanText(const Span& span, const char* p);
    const char* ScanOpen(const char* p);
    const char* ScanBang(const char* p);
    const char* ScanBangDash(const char* p);
    const char* ScanTag(const Span& span, const char* p);
    const char* ScanQuoted(const Span& span, const char* p);
    const char* ScanToCloser(const Span& span, const char* p);  // a comment, an instruction, a CDATA section
    const char* ScanDeclaration(const Span& span, const char* p);
    const char* ScanSubset(const char* p);
    bool EndItem(std::uint64_t end);
    void StartItem(std::uint64_t start);

    Encoding encoding_ = Encoding::kUnknown;
    std::string head_;       // the first byte, while the encoding is not known yet
    std::string projected_;  // a UTF-16 chunk, one byte per unit: its ASCII character or 'x'
    char oddByte_ = '\0';    // the first byte of a unit cut by the end of a chunk
    bool hasOddByte_ = false;

    std::uint64_t maxItemBytes_;
    std::uint64_t position_ = 0;   // bytes seen before the current chunk
    std::uint64_t itemStart_ = 0;  // where the open item began
    bool inItem_ = true;           // an item is open (the text before the root is one)
    bool failed_ = false;
    State state_ = State::kText;
    State afterQuote_ = State::kTag;
    bool inSubset_ = false;  // a comment or instruction inside the subset returns to it
    bool endTag_ = false;
    char quote_ = '"';
    char last_ = '\0';  // the byte before the current one
    int closers_ = 0;   // "-" of a comment's end, "]" of a CDATA section's end, "?" of an instruction's
    std::int64_t depth_ = 0;  // open elements
};

// Reads the body of a docx or odt document's main XML part, fed in chunks of any size as
// it is inflated, so no tree is ever built, and hands its text to a DocumentSink. The
// plain XML that word processors write is read by an XmlQuickScanner, which hands
// anything else to expat; the two call the same handlers, so what the sink is told and
// what is refused do not depend on which read it.
// Elements are matched by their namespace URI, never by prefix: the reader keeps the
// document's namespace declarations itself, since only a handful of elements matter and
// expat's own namespace processing would spell out the URI of every element of a large
// document. Refused, with the reason: an entity declaration (real word processors never
// write one, and it is how "billion laughs" and external entities get in), nesting deeper
// than `maxDepth`, more than `maxNodes` elements and attributes together, an XML item
// larger than a limit, and XML that is not well formed.
//
// The text (see CountDocumentWords for what is text):
//  - docx: each w:p is a paragraph; w:tab is a tab, w:br and w:cr a space, and
//    w:noBreakHyphen U+2011. A sink that wants formatting is told a paragraph's heading
//    level from its w:pPr: w:pStyle "Heading1" to "Heading9" (any case) and "Title" (level
//    1), else the level the document's named style gives it (see NamedStyles::HeadingLevel:
//    a heading style under any language's identifier), then w:outlineLvl 0 to 8 (levels
//    1 to 9; 9 is body text); and a run's emphasis
//    from its w:rPr: w:i, w:b and w:u, off when w:val is "0", "false", "off" or "none".
//    A run's w:rStyle names a character style, and a paragraph's w:pStyle (else the
//    default paragraph style) a paragraph style, of the document's named styles (see
//    UseStyles): the paragraph style's emphasis is its runs', then the character style's,
//    then the run's own. A heading's paragraph style gives its runs no emphasis: how a
//    heading looks is its level. Page breaks: a w:br of w:type "page", and a paragraph's
//    w:pageBreakBefore.
//  - Notes: a docx's w:footnoteReference and w:endnoteReference cite the notes read
//    before (CiteNotesFrom); an odt's text:note is a note cited where it stands, an
//    endnote when its text:note-class says so, its text:note-citation no text.
//  - odt: each text:p and text:h is a paragraph; text:s is text:c spaces (at most
//    kMaxSpaces), text:tab a tab, text:line-break a space. Headings: text:h at its
//    text:outline-level (1 when absent), and a text:p whose style is "Title" or an
//    automatic style based on it (level 1). Emphasis: the style:text-properties of the
//    automatic styles of content.xml (fo:font-style italic or oblique, fo:font-weight
//    bold or 600 and above, style:text-underline-style other than none), applied by the
//    paragraph's style and, property by property, by each text:span inside it. A style
//    name that is no automatic style names one of the document's named styles (see
//    UseStyles), and an automatic style's style:parent-style-name the named style it is
//    based on; as in a docx, a heading's named paragraph style gives no emphasis. Page
//    breaks: an automatic paragraph style's fo:break-before or fo:break-after "page".
class XmlBodyReader {
public:
    // An XML item (see XmlItemBounds) larger than `maxItemBytes` is refused with the
    // reason `itemTooLarge`.
    XmlBodyReader(XmlBodyFormat format, DocumentSink& sink, int maxDepth, std::uint64_t maxItemBytes,
                  std::string itemTooLarge, std::uint64_t maxNodes = kDefaultMaxNodes);

    // Four million elements and attributes: more than a document within the XML size
    // limit holds (word processors spend well over 16 bytes on each), and few enough that
    // the parser gets through them within a second whatever they are.
    static constexpr std::uint64_t kDefaultMaxNodes = 4'000'000;
    // The most spaces one text:s gives.
    static constexpr int kMaxSpaces = 1000;
    ~XmlBodyReader();
    XmlBodyReader(const XmlBodyReader&) = delete;
    XmlBodyReader& operator=(const XmlBodyReader&) = delete;

    // Makes this a reader of a docx's notes part (word/footnotes.xml, word/endnotes.xml):
    // each w:footnote and w:endnote is read, as a body is, into `notes`, whose sink this
    // reader's must be.
    void ReadNotesInto(DocxNotes& notes) { notesPart_ = &notes; }
    // Where the docx body cites a note (w:footnoteReference, w:endnoteReference), its
    // sink is told the note from `notes`.
    void CiteNotesFrom(DocxNotes& notes) { citedNotes_ = &notes; }
    // The document's named styles, read before its body; they must outlive this reader.
    // Without them only what the body itself says is read.
    void UseStyles(const NamedStyles* styles) { named_ = styles; }

    // Has expat read the whole XML, as it reads what the quick scanner hands it: to
    // compare the two.
    void UseExpatOnly() { quick_.reset(); }

    // Parses the next chunk; false once the XML was refused (see failure()).
    bool Add(std::string_view chunk);
    // Ends the input; false when the XML was refused or is incomplete.
    bool Finish();

    const std::string& failure() const { return failure_; }

private:
    // What an element means to the text. Those after kParagraph matter only to a sink
    // that wants formatting.
    enum class Role : std::uint8_t {
        kNone, kBody, kText, kTab, kLineBreak, kSpaces, kHyphen, kSkipped, kParagraph, kHeading,
        kNote, kNoteReference,
        kRun, kRunProperties, kParagraphProperties, kParagraphStyle, kOutlineLevel, kItalic, kBold, kUnderline,
        kSpan, kAutomaticStyles, kStyle, kTextProperties, kRunStyle, kPageBreakBefore, kStyleParagraphProperties,
    };
    // The namespaces whose elements and attributes matter.
    enum class Namespace : std::uint8_t { kOther, kWordMain, kMarkupCompatibility, kOffice, kText, kStyle, kFo };
    // A prefix declared on the element at `depth` (the default namespace has none).
    struct Binding {
        std::string prefix;
        int depth;
    };
    // Looks prefixes up by a string_view without making a string of it.
    struct PrefixHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view prefix) const { return std::hash<std::string_view>()(prefix); }
    };
    // What an odt automatic style gives text.
    struct TextStyle {
        StyleEmphasis own;    // its own text properties
        StyleEmphasis named;  // what the named style it is based on gives
        bool title = false;   // a paragraph style based on "Title"
        bool pageBefore = false;  // a paragraph of this style starts a page
        bool pageAfter = false;   // the paragraph after one of this style starts a page
        Emphasis Over(Emphasis emphasis) const { return own.Over(emphasis); }
        // With what its named parent gives under its own settings.
        Emphasis WithNamedOver(Emphasis emphasis) const { return own.Over(named.Over(emphasis)); }
        bool matters() const { return own.any() || named.any() || title || pageBefore || pageAfter; }
    };
    // An open paragraph.
    struct OpenParagraph {
        int depth;
        int headingLevel;
        bool pageAfter = false;  // odt: its style breaks the page after it
    };
    // An open element that gives its content an emphasis (a docx run, an odt paragraph
    // or span).
    struct EmphasisScope {
        int depth;
        Emphasis emphasis;
    };

    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL OnEnd(void* self, const XML_Char* name);
    static void XMLCALL OnText(void* self, const XML_Char* text, int length);
    static void XMLCALL OnEntityDeclaration(void* self, const XML_Char*, int, const XML_Char*, int,
                                            const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*);

    void Declare(const XML_Char** attributes);
    void Undeclare(int depth);
    Namespace NamespaceOf(std::string_view prefix);
    Role RoleOf(const XML_Char* name);
    const XML_Char* AttributeOf(const XML_Char** attributes, Namespace wanted, const char* local);
    bool Parse(const char* data, int length, bool last);
    bool ParseWithExpat(const char* data, std::size_t length, bool last);
    void Refuse(std::string reason);

    void StartBodyElement(Role role, const XML_Char* name, const XML_Char** attributes);
    void StartStyleElement(Role role, const XML_Char** attributes);
    void EndStyle();
    void StartParagraph(Role role, const XML_Char** attributes);
    bool DocxSwitch(const XML_Char** attributes);
    const TextStyle* StyleOf(char family, const XML_Char* name) const;
    void Emphasize();
    Emphasis NamedEmphasis(bool paragraph, const XML_Char* name, Emphasis around) const;
    void SetParagraphStyleEmphasis(Emphasis emphasis);

    XmlBodyFormat format_;
    DocumentSink& sink_;
    bool formatting_;  // the sink wants headings and emphasis
    int maxDepth_;
    std::uint64_t maxNodes_;
    std::uint64_t nodes_ = 0;  // elements and attributes so far
    XML_Parser parser_;
    // Reads until it hands over to expat; none when expat reads everything.
    std::unique_ptr<XmlQuickScanner> quick_;
    // After the hand-over: expat's calls for the start and end tags that only rebuilt what
    // the quick scanner had read, to be ignored, and what its line numbers lack.
    int skipStarts_ = 0;
    int skipEnds_ = 0;
    std::uint64_t lineOffset_ = 0;
    XmlItemBounds items_;
    std::string itemTooLarge_;
    std::string failure_;

    int depth_ = 0;
    int bodyDepth_ = 0;     // the depth of the body element; 0 outside it
    int skippedDepth_ = 0;  // the depth of an element whose content is no text; 0 when none
    int textDepth_ = 0;     // docx: the depth of the w:t being read; 0 when none
    DocxNotes* notesPart_ = nullptr;   // docx: the notes a notes part is read into
    DocxNotes* citedNotes_ = nullptr;  // docx: the notes the body cites
    std::vector<std::pair<int, NoteKind>> notes_;  // odt: the open text:note elements, depth and kind
    std::vector<OpenParagraph> paragraphs_;  // the open paragraphs (a text box's nest in one)

    // Formatting only.
    std::vector<EmphasisScope> emphases_;  // innermost last
    Emphasis sentEmphasis_;                // the emphasis the sink was last told
    int paragraphPropertiesDepth_ = 0;     // docx: the open w:pPr of the innermost paragraph
    int runPropertiesDepth_ = 0;           // docx: the open w:rPr of the innermost run
    int stylesDepth_ = 0;                  // odt: the open office:automatic-styles
    int styleDepth_ = 0;                   // odt: the open style:style in it
    std::string styleKey_;                 // its family's letter and its name
    std::string styleParent_;              // the named style it is based on; empty when none
    const NamedStyles* named_ = nullptr;   // the document's named styles, when read
    TextStyle style_;                      // what it gives text
    // odt: the automatic styles that give emphasis or a title, by family letter and name.
    std::unordered_map<std::string, TextStyle> styles_;

    std::vector<Binding> bindings_;  // innermost last
    // What each declared prefix names now, innermost last: a look-up costs the same
    // however many prefixes a hostile document declares.
    std::unordered_map<std::string, std::vector<Namespace>, PrefixHash, std::equal_to<>> scopes_;
    // The last prefix looked up: nearly every element of a body has the same prefix.
    std::string lastPrefix_;
    Namespace lastNamespace_ = Namespace::kOther;
    bool lastValid_ = false;
};

// Counts the words of the body of a docx or odt document's main XML part (see
// XmlBodyReader).
class XmlBodyWords {
public:
    static constexpr std::uint64_t kDefaultMaxNodes = XmlBodyReader::kDefaultMaxNodes;

    XmlBodyWords(XmlBodyFormat format, int maxDepth, std::uint64_t maxItemBytes, std::string itemTooLarge,
                 std::uint64_t maxNodes = kDefaultMaxNodes)
        : reader_(format, sink_, maxDepth, maxItemBytes, std::move(itemTooLarge), maxNodes) {}

    bool Add(std::string_view chunk) { return reader_.Add(chunk); }
    bool Finish() { return reader_.Finish(); }

    std::int64_t words() const { return sink_.words(); }
    const std::string& failure() const { return reader_.failure(); }

private:
    WordSink sink_;
    XmlBodyReader reader_;
};

}  // namespace qn
