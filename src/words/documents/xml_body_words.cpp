/*
 * Turns a docx or odt main XML part, fed in chunks, into calls on a DocumentSink. Add and Finish
 * pass each chunk to Parse. Parse gives it to the quick scanner until the scanner hands off, then
 * to expat with the open elements rebuilt in front; both call the same OnStart, OnEnd and OnText
 * handlers. OnStart checks depth and node limits, records namespace declarations and classifies
 * the element with RoleOf. It then routes the element to the notes part, the body or the odt
 * automatic styles. The depths of the open body, text, skipped, paragraph, property and style
 * elements are kept so that OnEnd closes exactly what opened at its depth, and the first failure
 * set silences every later handler.
 */
#include "words/documents/xml_body_words.h"

#include "platform/core_text.h"
#include "words/documents/named_styles.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace qn {

namespace {

// What a docx paragraph without a w:pStyle starts from: the default paragraph style laid over no
// emphasis.
Emphasis NamedEmphasisOfDefault(const NamedStyles& named)
{
    return named.DefaultParagraph().Over(Emphasis {});
}

// The URIs Declare compares each declared URI with; the transitional and the strict
// WordprocessingML URIs both map to kWordMain.
constexpr std::string_view kWordMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kWordMainStrict = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr std::string_view kMarkupCompatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr std::string_view kFo = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";

// "xmlns" or "xmlns:<prefix>": the declared prefix ("" for the default namespace).
bool IsDeclaration(const XML_Char* attribute, std::string_view& prefix)
{
    // Compares only the first five bytes, so "xml:lang" fails here, and "xmlnsfoo" fails at the
    // ':' check below.
    if (std::strncmp(attribute, "xmlns", 5) != 0) return false;
    if (attribute[5] == '\0') {
        prefix = {};
        return true;
    }
    if (attribute[5] != ':') return false;
    // The prefix views the attribute's own storage, so it lives only as long as the attribute
    // array does.
    prefix = attribute + 6;
    return true;
}

// A decimal number of at most six digits, or -1.
int SmallNumber(const XML_Char* text)
{
    // Null (an absent attribute) and empty give -1, which callers treat as no usable value.
    if (text == nullptr || *text == '\0') return -1;
    int value = 0;
    int digits = 0;
    for (const XML_Char* p = text; *p != '\0'; ++p) {
        // The six-digit cap keeps the value below 1,000,000, far from int overflow. For example,
        // "0012" gives 12, while "1234567", "-3" and "3a" give -1.
        if (*p < '0' || *p > '9' || ++digits > 6) return -1;
        value = value * 10 + (*p - '0');
    }
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // ASCII-only folding: any byte outside 'A' to 'Z' must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The heading level a docx paragraph style's identifier names: "Heading1" to "Heading9",
// and "Title" as level 1; 0 for any other style.
int HeadingLevelOfStyle(std::string_view id)
{
    // For example, "heading3" gives 3, while "Heading10" (nine characters) and "Heading0" give 0.
    if (EqualsIgnoringCase(id, "Title")) return 1;
    if (id.size() == 8 && EqualsIgnoringCase(id.substr(0, 7), "Heading") && id[7] >= '1' && id[7] <= '9') {
        return id[7] - '0';
    }
    return 0;
}

// A docx element's note kind by its local name: an endnote's ("endnote",
// "endnoteReference") or a footnote's.
NoteKind NoteKindOf(const XML_Char* name)
{
    // The last colon, so only the local name after the prefix is tested.
    const char* colon = std::strrchr(name, ':');
    const char* local = colon != nullptr ? colon + 1 : name;
    // Only the first letter is checked: "endnote" and "endnoteReference" give kEndnote, and every
    // other name, "footnote" included, gives kFootnote.
    return local[0] == 'e' ? NoteKind::kEndnote : NoteKind::kFootnote;
}

}  // namespace

// formatting_ caches the sink's wish once, and RoleOf and every handler consult the cached copy.
XmlBodyReader::XmlBodyReader(XmlBodyFormat format, DocumentSink& sink, int maxDepth, std::uint64_t maxItemBytes,
                             std::string itemTooLarge, std::uint64_t maxNodes)
    : format_(format),
      sink_(sink),
      formatting_(sink.wantsFormatting()),
      maxDepth_(maxDepth),
      maxNodes_(maxNodes),
      parser_(XML_ParserCreate(nullptr)),
      items_(maxItemBytes),
      itemTooLarge_(std::move(itemTooLarge))
{
    // Without a parser, no quick scanner is made either; Parse checks failure_ first, so every
    // chunk is then refused.
    if (parser_ == nullptr) {
        failure_ = CoreText("qn::Documents", "out of memory for the XML parser");
        return;
    }
    // Each static handler casts this user data back to the reader.
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(parser_, &OnText);
    // Every entity declaration, internal ones included, reaches OnEntityDeclaration, which refuses
    // the document.
    XML_SetEntityDeclHandler(parser_, &OnEntityDeclaration);
    // Nothing outside the document is ever read: no external DTD or parameter entities,
    // and a reference to an external entity is an error.
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    // A lambda without captures converts to the plain function pointer that expat takes.
    XML_SetExternalEntityRefHandler(parser_, [](XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                                const XML_Char*) { return static_cast<int>(XML_STATUS_ERROR); });
    // The scanner gets the same handlers and user data as expat, so whichever reads, one set of
    // reader state is updated.
    quick_ = std::make_unique<XmlQuickScanner>(XmlQuickScanner::Handlers {this, &OnStart, &OnEnd, &OnText}, failure_,
                                               maxItemBytes);
}

// parser_ is null when its creation failed in the constructor.
XmlBodyReader::~XmlBodyReader()
{
    if (parser_ != nullptr) {
        XML_ParserFree(parser_);
    }
}

bool XmlBodyReader::Add(std::string_view chunk)
{
    // XML_Parse takes an int length, so an oversized chunk goes in INT_MAX slices, each not last.
    // For example, INT_MAX + 10 bytes go as INT_MAX, then 10.
    while (chunk.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        if (!Parse(chunk.data(), std::numeric_limits<int>::max(), false)) {
            return false;
        }
        chunk.remove_prefix(static_cast<std::size_t>(std::numeric_limits<int>::max()));
    }
    return Parse(chunk.data(), static_cast<int>(chunk.size()), false);
}

bool XmlBodyReader::Finish()
{
    // The empty last call lets the scanner or expat report input that ends inside an element.
    return Parse("", 0, true);
}

bool XmlBodyReader::Parse(const char* data, int length, bool last)
{
    // Once refused, each later chunk is rejected unread.
    if (!failure_.empty()) {
        return false;
    }
    const auto size = static_cast<std::size_t>(length);
    // Expat path: the chunk's items are measured before expat sees it, so expat is never fed an
    // item beyond the limit.
    if (quick_ == nullptr || quick_->handedOff()) {
        if (!items_.Add(std::string_view(data, size))) {
            failure_ = itemTooLarge_;
            return false;
        }
        return ParseWithExpat(data, size, last);
    }
    // The quick scanner measures the items it reads itself.
    if (last ? quick_->Finish() : quick_->Add(std::string_view(data, size))) {
        return failure_.empty();
    }
    // False with a failure is a refusal; false without one is the hand-off handled below.
    if (!failure_.empty()) {
        return false;
    }
    // Expat reads on from where the quick scanner stopped, its open elements rebuilt
    // first, and the item bounds measure on from there.
    const XmlQuickScanner::HandOff& off = quick_->handOff();
    // A hand-off from the very start leaves the bounds measuring from byte zero; otherwise they
    // continue from the scanner's position, item and depth.
    if (!off.fromStart) items_.ResumeAt(off.position, off.itemStart, off.inItem, off.depth);
    // pending is what the scanner held unread, and restOffset is where the unread rest of this
    // chunk begins. Both are measured before expat parses them.
    if (!items_.Add(off.pending) || !items_.Add(std::string_view(data + off.restOffset, size - off.restOffset))) {
        failure_ = itemTooLarge_;
        return false;
    }
    // These counts tell OnStart and OnEnd how many of expat's first calls merely replay elements
    // the scanner already reported.
    skipStarts_ = off.starts;
    skipEnds_ = off.ends;
    lineOffset_ = off.lineOffset;
    // In one piece: where expat's input is cut can change the error it names, and the
    // chunk ends as they came keep it the one it would name reading alone.
    std::string takeOver = off.prefix + off.pending;
    takeOver.append(data + off.restOffset, size - off.restOffset);
    // From now on Parse takes the expat branch, as long as the scanner reports that it handed off.
    return ParseWithExpat(takeOver.data(), takeOver.size(), last);
}

bool XmlBodyReader::ParseWithExpat(const char* data, std::size_t length, bool last)
{
    if (!failure_.empty()) {
        return false;
    }
    // When a handler already refused, XML_StopParser makes XML_Parse return an error too; the
    // handler's reason is kept rather than expat's message.
    if (XML_Parse(parser_, data, static_cast<int>(length), last ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR &&
        failure_.empty()) {
        // lineOffset_ adds the lines the scanner read before the hand-off, so the line named
        // counts from the real start of the XML.
        failure_ = FillText(CoreText("qn::Documents", "damaged XML at line %1: %2"),
                            {std::to_string(XML_GetCurrentLineNumber(parser_) + lineOffset_),
                             XML_ErrorString(XML_GetErrorCode(parser_))});
    }
    return failure_.empty();
}

void XmlBodyReader::Refuse(std::string reason)
{
    // The first reason wins; later refusals only stop the parsing.
    if (failure_.empty()) {
        failure_ = std::move(reason);
    }
    // The quick scanner stops by itself once the failure is set.
    if (quick_ == nullptr || quick_->handedOff()) XML_StopParser(parser_, XML_FALSE);
}

void XmlBodyReader::Declare(const XML_Char** attributes)
{
    // Each declaration pushes a binding at the current depth and pushes its namespace onto its
    // prefix's stack, so an inner redeclaration shadows an outer one until Undeclare pops it.
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) {
        std::string_view prefix;
        if (!IsDeclaration(attribute[0], prefix)) continue;
        const std::string_view uri = attribute[1];
        Namespace known = Namespace::kOther;
        // An unknown URI still pushes kOther, so a prefix rebound to an unknown namespace hides
        // its outer known meaning.
        if (uri == kWordMain || uri == kWordMainStrict) known = Namespace::kWordMain;
        else if (uri == kMarkupCompatibility) known = Namespace::kMarkupCompatibility;
        else if (uri == kOffice) known = Namespace::kOffice;
        else if (uri == kText) known = Namespace::kText;
        else if (uri == kStyle) known = Namespace::kStyle;
        else if (uri == kFo) known = Namespace::kFo;
        bindings_.push_back({std::string(prefix), depth_});
        scopes_[bindings_.back().prefix].push_back(known);
        // The NamespaceOf cache may now name a stale meaning for its prefix.
        lastValid_ = false;
    }
}

void XmlBodyReader::Undeclare(int depth)
{
    // Bindings are pushed in order of depth, so all of an element's bindings sit at the back when
    // it ends.
    while (!bindings_.empty() && bindings_.back().depth == depth) {
        const auto scope = scopes_.find(bindings_.back().prefix);
        // The lookup always succeeds, because Declare pushed onto this prefix's stack for every
        // binding.
        scope->second.pop_back();
        // Erasing an empty stack makes the prefix undeclared again, so NamespaceOf gives kOther
        // for it.
        if (scope->second.empty()) scopes_.erase(scope);
        bindings_.pop_back();
        lastValid_ = false;
    }
}

XmlBodyReader::Namespace XmlBodyReader::NamespaceOf(std::string_view prefix)
{
    // A one-entry cache: a single string compare when the prefix repeats.
    if (lastValid_ && prefix == lastPrefix_) return lastNamespace_;
    const auto scope = scopes_.find(prefix);
    // An undeclared prefix names nothing we know.
    lastNamespace_ = scope != scopes_.end() ? scope->second.back() : Namespace::kOther;
    // lastPrefix_ owns a copy, so the cache outlives the element name it came from.
    lastPrefix_ = prefix;
    lastValid_ = true;
    return lastNamespace_;
}

const XML_Char* XmlBodyReader::AttributeOf(const XML_Char** attributes, Namespace wanted, const char* local)
{
    // Returns the first attribute whose local name matches and whose prefix names `wanted`. For
    // example, "w:val" matches ("kWordMain", "val") when w is bound to the WordprocessingML URI.
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) {
        const char* colon = std::strchr(attribute[0], ':');
        // An attribute without a prefix is in no namespace.
        if (colon == nullptr || std::strcmp(colon + 1, local) != 0) continue;
        // This lookup also refreshes the prefix cache that RoleOf's fast path reads.
        if (NamespaceOf(std::string_view(attribute[0], static_cast<std::size_t>(colon - attribute[0]))) == wanted) {
            return attribute[1];
        }
    }
    return nullptr;
}

XmlBodyReader::Role XmlBodyReader::RoleOf(const XML_Char* name)
{
    // Nearly every element has the prefix of the one before: that is checked first,
    // without measuring the name.
    const std::size_t lastLength = lastPrefix_.size();
    const char* local;
    Namespace uri;
    // Declare runs before RoleOf in OnStart, so a declaration on this very element has already
    // invalidated the cache. lastLength != 0 keeps an empty cached prefix from matching names that
    // begin with ':'. For example, with cached "w", the name "w:p" gives the local name "p"
    // without a strchr.
    if (lastValid_ && lastLength != 0 && std::strncmp(name, lastPrefix_.data(), lastLength) == 0 &&
        name[lastLength] == ':') {
        local = name + lastLength + 1;
        uri = lastNamespace_;
    } else {
        const char* colon = std::strchr(name, ':');
        local = colon != nullptr ? colon + 1 : name;
        uri = NamespaceOf(colon != nullptr ? std::string_view(name, static_cast<std::size_t>(colon - name))
                                           : std::string_view());
    }
    const auto is = [local](const char* wanted) { return std::strcmp(local, wanted) == 0; };
    // Elements that only say how text looks are looked for only when that is wanted.
    const bool formatting = formatting_;
    switch (uri) {
        case Namespace::kWordMain:
            // Elements of one format's namespaces are ignored while reading the other format.
            if (format_ != XmlBodyFormat::kDocx) return Role::kNone;
            // By the first letter: most elements of a body (r, rPr, pPr, …) are none of these.
            switch (local[0]) {
                // A local name that only shares the first letter, such as "tbl", falls through to
                // kNone.
                case 't': return is("t") ? Role::kText : is("tab") ? Role::kTab : Role::kNone;
                case 'p':
                    if (is("p")) return Role::kParagraph;
                    if (formatting && is("pPr")) return Role::kParagraphProperties;
                    if (formatting && is("pStyle")) return Role::kParagraphStyle;
                    if (formatting && is("pageBreakBefore")) return Role::kPageBreakBefore;
                    return Role::kNone;
                case 'b':
                    if (is("br")) return Role::kLineBreak;
                    if (is("body")) return Role::kBody;
                    return formatting && is("b") ? Role::kBold : Role::kNone;
                case 'c': return is("cr") ? Role::kLineBreak : Role::kNone;
                case 'f':
                    return is("footnoteReference") ? Role::kNoteReference : is("footnote") ? Role::kNote : Role::kNone;
                case 'e':
                    return is("endnoteReference") ? Role::kNoteReference : is("endnote") ? Role::kNote : Role::kNone;
                case 'n': return is("noBreakHyphen") ? Role::kHyphen : Role::kNone;
                case 'r':
                    // Without formatting, runs and their properties are never tracked, so no
                    // emphasis scope is ever pushed for them.
                    if (!formatting) return Role::kNone;
                    if (is("r")) return Role::kRun;
                    if (is("rPr")) return Role::kRunProperties;
                    return is("rStyle") ? Role::kRunStyle : Role::kNone;
                case 'i': return formatting && is("i") ? Role::kItalic : Role::kNone;
                case 'u': return formatting && is("u") ? Role::kUnderline : Role::kNone;
                case 'o': return formatting && is("outlineLvl") ? Role::kOutlineLevel : Role::kNone;
                default: return Role::kNone;
            }
        case Namespace::kMarkupCompatibility:
            // The same content again for older readers (a text box drawn twice).
            return format_ == XmlBodyFormat::kDocx && is("Fallback") ? Role::kSkipped : Role::kNone;
        case Namespace::kText:
            if (format_ != XmlBodyFormat::kOdt) return Role::kNone;
            if (is("p")) return Role::kParagraph;
            if (is("h")) return Role::kHeading;
            if (formatting && is("span")) return Role::kSpan;
            if (is("s")) return Role::kSpaces;
            if (is("tab")) return Role::kTab;
            if (is("line-break")) return Role::kLineBreak;
            if (is("note")) return Role::kNote;
            // A note's mark, its number: no text.
            if (is("note-citation")) return Role::kSkipped;
            // Deleted text kept for change tracking is no longer the document's text.
            if (is("tracked-changes")) return Role::kSkipped;
            return Role::kNone;
        case Namespace::kOffice:
            if (format_ != XmlBodyFormat::kOdt) return Role::kNone;
            if (is("body")) return Role::kBody;
            if (is("annotation")) return Role::kSkipped;
            if (formatting && is("automatic-styles")) return Role::kAutomaticStyles;
            return Role::kNone;
        case Namespace::kStyle:
            // Style definitions matter only to emphasis, headings by style and page breaks, so
            // they are all skipped without formatting.
            if (format_ != XmlBodyFormat::kOdt || !formatting) return Role::kNone;
            if (is("style")) return Role::kStyle;
            if (is("text-properties")) return Role::kTextProperties;
            if (is("paragraph-properties")) return Role::kStyleParagraphProperties;
            return Role::kNone;
        // kFo and unknown namespaces name no elements here; fo: is looked up only for attributes.
        case Namespace::kFo:
        case Namespace::kOther: return Role::kNone;
    }
    return Role::kNone;
}

void XMLCALL XmlBodyReader::OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& self = *static_cast<XmlBodyReader*>(data);
    if (!self.failure_.empty()) {
        return;  // expat may still call after the parser was stopped
    }
    // These elements were already counted when the quick scanner called this handler for them, so
    // depth and node counts are left alone.
    if (self.skipStarts_ > 0) {
        --self.skipStarts_;
        return;
    }
    // For example, with maxDepth_ 3, the fourth nested element is refused.
    if (++self.depth_ > self.maxDepth_) {
        self.Refuse(FillText(CoreText("qn::Documents", "XML nested deeper than %1 levels"),
                             {std::to_string(self.maxDepth_)}));
        return;
    }
    // One node for the element and one for each name/value pair of its attributes.
    self.nodes_ += 1;
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) self.nodes_ += 1;
    if (self.nodes_ > self.maxNodes_) {
        self.Refuse(
            FillText(CoreText("qn::Documents", "XML of more than %1 elements and attributes"),
                     {std::to_string(self.maxNodes_)}));
        return;
    }
    // Declarations are recorded even inside skipped content, because OnEnd undeclares for every
    // element it sees.
    self.Declare(attributes);
    if (self.skippedDepth_ != 0) {
        return;
    }
    const Role role = self.RoleOf(name);
    // Outside the body (or, in a notes part, outside any note), only body starts, note starts and
    // odt style elements matter.
    if (self.bodyDepth_ == 0) {
        if (self.notesPart_ != nullptr) {
            // A notes part: each note is read as a body of its own.
            if (role == Role::kNote) {
                const XML_Char* id = self.AttributeOf(attributes, Namespace::kWordMain, "id");
                self.bodyDepth_ = self.depth_;
                // A note without w:id is begun under the empty id.
                self.notesPart_->Begin(NoteKindOf(name), id != nullptr ? id : "");
            }
        } else if (role == Role::kBody) {
            self.bodyDepth_ = self.depth_;
        } else if (self.formatting_) {
            self.StartStyleElement(role, attributes);
        }
        return;
    }
    self.StartBodyElement(role, name, attributes);
}

// Dispatches one element inside the body by its role, updating the depth markers and emphasis
// scopes that OnEnd later closes.
void XmlBodyReader::StartBodyElement(Role role, const XML_Char* name, const XML_Char** attributes)
{
    switch (role) {
        case Role::kNote:
            // A docx note element inside a body is ignored; docx notes come only from the notes
            // parts read beforehand.
            if (format_ == XmlBodyFormat::kOdt) {
                const XML_Char* noteClass = AttributeOf(attributes, Namespace::kText, "note-class");
                const bool endnote = noteClass != nullptr && std::strcmp(noteClass, "endnote") == 0;
                notes_.emplace_back(depth_, endnote ? NoteKind::kEndnote : NoteKind::kFootnote);
                sink_.StartNote();
            }
            break;
        case Role::kNoteReference:
            // References inside a notes part are not followed, so one note never cites another.
            if (citedNotes_ != nullptr && notesPart_ == nullptr) {
                const XML_Char* id = AttributeOf(attributes, Namespace::kWordMain, "id");
                if (id != nullptr) citedNotes_->Cite(NoteKindOf(name), id, sink_);
                // The note's text may have left the sink another emphasis.
                if (formatting_) sink_.SetEmphasis(sentEmphasis_);
            }
            break;
        // Everything inside stays ignored until OnEnd reaches this same depth.
        case Role::kSkipped: skippedDepth_ = depth_; break;
        // In a docx only character data inside a w:t is text; OnText checks this marker.
        case Role::kText: textDepth_ = depth_; break;
        case Role::kParagraph:
        case Role::kHeading: StartParagraph(role, attributes); break;
        case Role::kTab:
        case Role::kLineBreak:
            if (paragraphPropertiesDepth_ != 0) {
                sink_.Break();  // a tab stop's definition: no tab in the text
                break;
            }
            if (formatting_) {
                // The emphasis is sent before the character, so the sink applies it to that
                // character.
                Emphasize();
                const XML_Char* type = AttributeOf(attributes, Namespace::kWordMain, "type");
                if (role == Role::kLineBreak && type != nullptr && std::strcmp(type, "page") == 0) sink_.PageBreak();
            }
            // A line break becomes a space, which keeps the words on either side apart.
            sink_.Character(role == Role::kTab ? U'\t' : U' ');
            break;
        case Role::kSpaces: {
            int spaces = 1;
            if (formatting_) {
                const int count = SmallNumber(AttributeOf(attributes, Namespace::kText, "c"));
                // For example, text:c="3" gives 3 spaces, an absent or non-numeric value (-1)
                // gives 1, and "5000" gives kMaxSpaces. Without formatting the attribute is not
                // read and one space is told.
                spaces = std::clamp(count, 1, kMaxSpaces);
                Emphasize();
            }
            for (int i = 0; i < spaces; ++i) sink_.Character(U' ');
            break;
        }
        case Role::kHyphen:
            if (formatting_) Emphasize();
            sink_.Character(0x2011);  // NON-BREAKING HYPHEN, part of its word
            break;
        case Role::kRun:
            // A run starts from its paragraph's style (a run of a text box from that of the
            // text box's paragraph, which opened a scope of its own).
            emphases_.push_back({depth_, emphases_.empty() ? Emphasis {} : emphases_.back().emphasis});
            break;
        case Role::kRunStyle:
            // Only a direct child of the innermost run's w:rPr counts; the character style is laid
            // over the emphasis the run already has.
            if (named_ != nullptr && runPropertiesDepth_ != 0 && depth_ == runPropertiesDepth_ + 1) {
                Emphasis& emphasis = emphases_.back().emphasis;
                emphasis = NamedEmphasis(false, AttributeOf(attributes, Namespace::kWordMain, "val"), emphasis);
            }
            break;
        case Role::kRunProperties:
            // The w:rPr must be a direct child of the innermost run, so a w:pPr/w:rPr (the
            // paragraph mark's properties) is never taken for a run's.
            if (!emphases_.empty() && emphases_.back().depth == depth_ - 1) runPropertiesDepth_ = depth_;
            break;
        case Role::kItalic:
        case Role::kBold:
        case Role::kUnderline:
            if (runPropertiesDepth_ != 0 && depth_ == runPropertiesDepth_ + 1) {
                Emphasis& emphasis = emphases_.back().emphasis;
                const bool on = DocxSwitch(attributes);
                (role == Role::kItalic ? emphasis.italic : role == Role::kBold ? emphasis.bold : emphasis.underline) =
                    on;
            }
            break;
        case Role::kParagraphProperties:
            // Only the w:pPr directly inside the innermost open paragraph counts.
            if (!paragraphs_.empty() && paragraphs_.back().depth == depth_ - 1) paragraphPropertiesDepth_ = depth_;
            break;
        case Role::kPageBreakBefore:
            if (paragraphPropertiesDepth_ != 0 && depth_ == paragraphPropertiesDepth_ + 1 && DocxSwitch(attributes)) {
                sink_.PageBreak();
            }
            break;
        case Role::kParagraphStyle:
        case Role::kOutlineLevel:
            if (paragraphPropertiesDepth_ != 0 && depth_ == paragraphPropertiesDepth_ + 1) {
                const XML_Char* value = AttributeOf(attributes, Namespace::kWordMain, "val");
                int& level = paragraphs_.back().headingLevel;
                if (role == Role::kParagraphStyle) {
                    // For example, "Heading2" gives 2. Any other identifier falls back on the
                    // level the named styles give it.
                    level = value != nullptr ? HeadingLevelOfStyle(value) : 0;
                    if (level == 0 && value != nullptr && named_ != nullptr) level = named_->HeadingLevel(value);
                    // A heading's style gives no emphasis; a body paragraph's style emphasis
                    // replaces the paragraph's scope, and runs opened after this start from it.
                    if (named_ != nullptr) SetParagraphStyleEmphasis(level == 0 ? NamedEmphasis(true, value, {}) : Emphasis {});
                } else {
                    const int outline = SmallNumber(value);
                    // For example, w:val "0" gives level 1, "8" gives 9, and "9" or an absent
                    // value gives 0.
                    level = outline >= 0 && outline <= 8 ? outline + 1 : 0;  // 9 is body text
                    // An outline level makes the paragraph a heading, so any emphasis its style
                    // gave is cleared.
                    if (level != 0) SetParagraphStyleEmphasis({});
                }
            }
            break;
        case Role::kSpan: {
            // A span starts from the emphasis around it. An automatic style takes precedence;
            // otherwise the name is looked up among the named character styles.
            const Emphasis around = emphases_.empty() ? Emphasis {} : emphases_.back().emphasis;
            const XML_Char* styleName = AttributeOf(attributes, Namespace::kText, "style-name");
            const TextStyle* style = StyleOf('t', styleName);
            emphases_.push_back(
                {depth_, style != nullptr ? style->WithNamedOver(around) : NamedEmphasis(false, styleName, around)});
            break;
        }
        default: break;
    }
}

void XmlBodyReader::StartParagraph(Role role, const XML_Char** attributes)
{
    int level = role == Role::kHeading ? 1 : 0;
    bool pageBefore = false;
    bool pageAfter = false;
    if (formatting_ && format_ == XmlBodyFormat::kOdt) {
        if (role == Role::kHeading) {
            const int outline = SmallNumber(AttributeOf(attributes, Namespace::kText, "outline-level"));
            // For example, outline-level "3" gives 3, "12" is capped at 10, and an absent value or
            // "0" gives 1.
            level = outline >= 1 ? std::min(outline, 10) : 1;
        }
        const XML_Char* styleName = AttributeOf(attributes, Namespace::kText, "style-name");
        const TextStyle* style = StyleOf('p', styleName);
        // Only a text:p is promoted to a title; a text:h keeps its outline level.
        if (role == Role::kParagraph &&
            ((styleName != nullptr && std::strcmp(styleName, "Title") == 0) || (style != nullptr && style->title))) {
            level = 1;
        }
        pageBefore = style != nullptr && style->pageBefore;
        pageAfter = style != nullptr && style->pageAfter;
        // A paragraph's text starts from its own style, whatever encloses it; a heading's
        // named style is how a heading looks, no emphasis.
        Emphasis emphasis;
        if (style != nullptr) emphasis = level == 0 ? style->WithNamedOver({}) : style->Over({});
        else if (level == 0) emphasis = NamedEmphasis(true, styleName, {});
        emphases_.push_back({depth_, emphasis});
    } else if (formatting_) {
        // docx: the default paragraph style until the paragraph's w:pStyle names another.
        emphases_.push_back({depth_, named_ != nullptr ? NamedEmphasisOfDefault(*named_) : Emphasis {}});
    }
    // The paragraph is always pushed, so OnEnd can tell the sink its end. Without formatting its
    // level is only 1 for a text:h and 0 otherwise.
    paragraphs_.push_back({depth_, level, pageAfter});
    sink_.StartParagraph();
    // Told after StartParagraph, so the break belongs to this paragraph's start.
    if (pageBefore) sink_.PageBreak();
}

bool XmlBodyReader::DocxSwitch(const XML_Char** attributes)
{
    // No w:val means on: a bare <w:b/> turns bold on, w:val "false" turns it off, and any other
    // value, "1" or "true", means on.
    const XML_Char* value = AttributeOf(attributes, Namespace::kWordMain, "val");
    if (value == nullptr) return true;
    const std::string_view setting = value;
    return !(setting == "0" || setting == "false" || setting == "off" || setting == "none");
}

void XmlBodyReader::StartStyleElement(Role role, const XML_Char** attributes)
{
    if (format_ != XmlBodyFormat::kOdt) {
        return;
    }
    switch (role) {
        case Role::kAutomaticStyles:
            // Only the outermost office:automatic-styles is tracked.
            if (stylesDepth_ == 0) stylesDepth_ = depth_;
            break;
        case Role::kStyle: {
            // Only a style:style directly inside the automatic styles is read.
            if (stylesDepth_ == 0 || depth_ != stylesDepth_ + 1) break;
            const XML_Char* family = AttributeOf(attributes, Namespace::kStyle, "family");
            const XML_Char* name = AttributeOf(attributes, Namespace::kStyle, "name");
            if (family == nullptr || name == nullptr) break;
            const std::string_view kind = family;
            // Only paragraph and text families are kept, since only they can apply to text:p,
            // text:h and text:span.
            if (kind != "paragraph" && kind != "text") break;
            styleDepth_ = depth_;
            // The family letter and the name, for example "pP1" for paragraph style P1; StyleOf
            // builds the same keys.
            styleKey_.assign(1, kind[0]);
            styleKey_ += name;
            style_ = {};
            const XML_Char* parent = AttributeOf(attributes, Namespace::kStyle, "parent-style-name");
            style_.title = kind[0] == 'p' && parent != nullptr && std::strcmp(parent, "Title") == 0;
            if (named_ != nullptr && parent != nullptr) {
                // The parent's emphasis is kept apart from the style's own, so a paragraph can
                // ignore it when it is a heading (Over) and a span can use it (WithNamedOver).
                const StyleEmphasis inherited = named_->Of(
                    kind[0] == 'p' ? NamedStyles::Family::kParagraph : NamedStyles::Family::kCharacter, parent);
                style_.named = inherited;
            }
            break;
        }
        case Role::kStyleParagraphProperties: {
            if (styleDepth_ == 0 || depth_ != styleDepth_ + 1) break;
            const auto isPage = [](const XML_Char* value) { return value != nullptr && std::strcmp(value, "page") == 0; };
            // Both flags are overwritten by each paragraph-properties element of the style.
            style_.pageBefore = isPage(AttributeOf(attributes, Namespace::kFo, "break-before"));
            style_.pageAfter = isPage(AttributeOf(attributes, Namespace::kFo, "break-after"));
            break;
        }
        case Role::kTextProperties: {
            if (styleDepth_ == 0 || depth_ != styleDepth_ + 1) break;
            // Each text-properties element is laid over what this style already gave.
            style_.own = OdtTextEmphasis(AttributeOf(attributes, Namespace::kFo, "font-style"),
                                         AttributeOf(attributes, Namespace::kFo, "font-weight"),
                                         AttributeOf(attributes, Namespace::kStyle, "text-underline-style"))
                             .Over(style_.own);
            break;
        }
        default: break;
    }
}

void XmlBodyReader::EndStyle()
{
    // Only styles that change something are kept: the others cost no memory.
    if (style_.matters()) {
        // insert_or_assign: a later style with the same family and name replaces an earlier one.
        styles_.insert_or_assign(styleKey_, style_);
    }
    styleDepth_ = 0;
}

const XmlBodyReader::TextStyle* XmlBodyReader::StyleOf(char family, const XML_Char* name) const
{
    // Null when the element names no style or when no automatic style was kept.
    if (name == nullptr || styles_.empty()) return nullptr;
    std::string key(1, family);
    key += name;
    const auto style = styles_.find(key);
    return style != styles_.end() ? &style->second : nullptr;
}


Emphasis XmlBodyReader::NamedEmphasis(bool paragraph, const XML_Char* name, Emphasis around) const
{
    // When there are no named styles or no name, the surrounding emphasis passes through
    // unchanged.
    if (named_ == nullptr || name == nullptr) return around;
    return named_->Of(paragraph ? NamedStyles::Family::kParagraph : NamedStyles::Family::kCharacter, name).Over(around);
}

void XmlBodyReader::SetParagraphStyleEmphasis(Emphasis emphasis)
{
    // Inside the w:pPr the innermost scope is the paragraph's own.
    if (!emphases_.empty() && !paragraphs_.empty() && emphases_.back().depth == paragraphs_.back().depth) {
        emphases_.back().emphasis = emphasis;
    }
}

void XmlBodyReader::Emphasize()
{
    const Emphasis current = emphases_.empty() ? Emphasis {} : emphases_.back().emphasis;
    // The sink is told only on a change. sentEmphasis_ starts at the default, so text in the
    // default emphasis never triggers a call.
    if (current != sentEmphasis_) {
        sentEmphasis_ = current;
        sink_.SetEmphasis(current);
    }
}

void XMLCALL XmlBodyReader::OnEnd(void* data, const XML_Char*)
{
    auto& self = *static_cast<XmlBodyReader*>(data);
    if (!self.failure_.empty()) {
        return;
    }
    // These calls close elements the scanner already reported open; depth and scopes stay as they
    // are.
    if (self.skipEnds_ > 0) {
        --self.skipEnds_;
        return;
    }
    // The closing element's own depth, taken before the decrement, is what every depth marker is
    // compared with.
    const int depth = self.depth_--;
    // The element's own declarations end with it, once its name was matched.
    struct EndScope {
        XmlBodyReader& reader;
        int depth;
        // The destructor runs on every return path, skipped and outside-body ones included, so
        // each element's declarations leave with it.
        ~EndScope() { reader.Undeclare(depth); }
    } scope {self, depth};
    if (self.skippedDepth_ != 0) {
        // Only the end of the skipped element itself resumes reading.
        if (self.skippedDepth_ == depth) {
            self.skippedDepth_ = 0;
        }
        return;
    }
    if (self.bodyDepth_ == 0) {
        // Outside the body only the odt style definitions need closing.
        if (self.styleDepth_ == depth) {
            self.EndStyle();
        } else if (self.stylesDepth_ == depth) {
            self.stylesDepth_ = 0;
        }
        return;
    }
    if (self.textDepth_ == depth) {
        self.textDepth_ = 0;
    }
    if (self.formatting_) {
        // Scopes and property depths are set only with formatting, so only then are they cleared.
        if (!self.emphases_.empty() && self.emphases_.back().depth == depth) self.emphases_.pop_back();
        if (self.paragraphPropertiesDepth_ == depth) self.paragraphPropertiesDepth_ = 0;
        if (self.runPropertiesDepth_ == depth) self.runPropertiesDepth_ = 0;
    }
    // At most one of a note, the body or a paragraph opened at this depth, so the first that
    // matches is closed.
    if (!self.notes_.empty() && self.notes_.back().first == depth) {
        const NoteKind kind = self.notes_.back().second;
        self.notes_.pop_back();
        self.sink_.EndNote(kind);
    } else if (self.bodyDepth_ == depth) {
        self.bodyDepth_ = 0;
        // In a notes part, bodyDepth_ was the note's depth, so the note ends here.
        if (self.notesPart_ != nullptr) {
            self.notesPart_->End();
        } else {
            // A break after the body keeps its last word apart from whatever the sink is told
            // next.
            self.sink_.Break();
        }
    } else if (!self.paragraphs_.empty() && self.paragraphs_.back().depth == depth) {
        const int level = self.paragraphs_.back().headingLevel;
        const bool pageAfter = self.paragraphs_.back().pageAfter;
        self.paragraphs_.pop_back();
        // The heading level travels with the paragraph's end, after its pStyle or outline level
        // was read.
        self.sink_.EndParagraph(level);
        if (pageAfter) self.sink_.PageBreak();
    }
}

void XMLCALL XmlBodyReader::OnText(void* data, const XML_Char* text, int length)
{
    auto& self = *static_cast<XmlBodyReader*>(data);
    // Character data outside the body or in skipped content is no text.
    if (!self.failure_.empty() || self.bodyDepth_ == 0 || self.skippedDepth_ != 0) {
        return;
    }
    // In a docx, only the inside of a w:t is text; white space between elements is not.
    if (self.format_ == XmlBodyFormat::kDocx && self.textDepth_ == 0) {
        return;
    }
    if (self.formatting_) {
        self.Emphasize();
    }
    // The text view is valid only during this call.
    self.sink_.Text(std::string_view(text, static_cast<std::size_t>(length)));
}

void XMLCALL XmlBodyReader::OnEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                                const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
{
    // Every entity declaration is refused, whatever it declares.
    static_cast<XmlBodyReader*>(data)->Refuse(CoreText("qn::Documents", "XML entities are not allowed"));
}

}  // namespace qn
