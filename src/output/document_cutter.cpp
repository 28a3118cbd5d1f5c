#include "output/document_cutter.h"

#include "platform/utf8.h"
#include "output/rtf_layout.h"
#include "output/zip_package.h"
#include "platform/atomic_file.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/output_over_input.h"
#include "words/documents/rtf_words.h"
#include "words/documents/xml_body_words.h"
#include "words/documents/zip_document.h"

#include <expat.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace qn {

namespace {

// More entries than a word processor writes into any document.
constexpr std::uint64_t kMaxEntries = 10'000;
// More top-level blocks than any book has paragraphs (a novel of a million words has
// some fifty thousand), and few enough that listing them stays within some 100 MB.
constexpr std::size_t kMaxBlocks = 500'000;

const std::string kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const std::string kRelationshipNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kPackageNs = "http://schemas.openxmlformats.org/package/2006/relationships";
const std::string kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
const std::string kXlinkNs = "http://www.w3.org/1999/xlink";
const std::string kManifestNs = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
const std::string kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";

// A name as the parser gives it: the namespace URI, '|', the local name.
std::string Named(const std::string& ns, std::string_view local)
{
    return ns + "|" + std::string(local);
}

// Why a document is refused; the constructor turns it into a FileError naming the file.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An element directly inside an outlined container, by where its bytes are.
struct XmlChild {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string_view name;  // kept in its outline's names
    // Those of its own attributes that tell what it is (see kKeptAttributes).
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string style;  // a docx paragraph's w:pPr/w:pStyle
    // What it and its content refer to: "r:<id>" for a relationship, "fn:<id>" and "en:<id>"
    // for a docx footnote or endnote cited, "href:<target>" for an xlink:href.
    std::vector<std::string> refs;
};

// The attributes of a child that the cutting asks about.
const std::set<std::string, std::less<>> kKeptAttributes = {
    "Id", "Type", "Target", "TargetMode", kWordNs + "|id", kWordNs + "|type", kTextNs + "|style-name",
    kManifestNs + "|full-path"};

// The children of one container element of an XML part, and the bytes around them.
struct XmlOutline {
    std::size_t open = 0;   // just after the container's start tag
    std::size_t close = 0;  // where its end tag begins
    bool found = false;
    std::vector<XmlChild> children;
    std::vector<std::string> outsideRefs;  // refs outside every child
    std::set<std::string, std::less<>> names;  // the children's names, each once
};

// Outlines the element at `path` (its names from the root down) of the XML part `xml`,
// within the limits the document readers keep.
class XmlOutliner {
public:
    XmlOutliner(std::string_view xml, std::vector<std::string> path, const DocumentLimits& limits)
        : xml_(xml), path_(std::move(path)), limits_(limits) {}

    XmlOutline Run() {
        if (xml_.size() > limits_.maxXmlBytes || xml_.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw Refusal(FillText(CoreText("qn::Documents", "the document's text is larger than %1"),
                                   {SizeText(limits_.maxXmlBytes)}));
        XmlItemBounds items(limits_.maxXmlItemBytes);
        if (!items.Add(xml_))
            throw Refusal(FillText(CoreText("qn::Documents", "an XML item is larger than %1"),
                                   {SizeText(limits_.maxXmlItemBytes)}));
        parser_ = XML_ParserCreateNS(nullptr, '|');
        if (parser_ == nullptr) throw std::bad_alloc();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &OnStart, &OnEnd);
        XML_SetEntityDeclHandler(parser_, [](void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                             const XML_Char*, const XML_Char*, const XML_Char*) {
            static_cast<XmlOutliner*>(self)->Stop(CoreText("qn::Documents", "XML entities are not allowed"));
        });
        XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetExternalEntityRefHandler(parser_, [](XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                                    const XML_Char*) { return static_cast<int>(XML_STATUS_ERROR); });
        const bool parsed = XML_Parse(parser_, xml_.data(), static_cast<int>(xml_.size()), XML_TRUE) != XML_STATUS_ERROR;
        std::string failure = failure_;
        if (!parsed && failure.empty())
            failure = FillText(CoreText("qn::Documents", "damaged XML at line %1: %2"),
                               {std::to_string(XML_GetCurrentLineNumber(parser_)),
                                XML_ErrorString(XML_GetErrorCode(parser_))});
        XML_ParserFree(parser_);
        if (!failure.empty()) throw Refusal(failure);
        return std::move(outline_);
    }

private:
    void Stop(std::string reason) {
        if (failure_.empty()) failure_ = std::move(reason);
        XML_StopParser(parser_, XML_FALSE);
    }

    std::vector<std::string>& Refs() { return inChild_ ? outline_.children.back().refs : outline_.outsideRefs; }

    static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& self = *static_cast<XmlOutliner*>(data);
        ++self.depth_;
        if (self.depth_ > self.limits_.maxDepth) {
            self.Stop(FillText(CoreText("qn::Documents", "XML nested deeper than %1 levels"),
                               {std::to_string(self.limits_.maxDepth)}));
            return;
        }
        self.nodes_ += 1;
        for (const XML_Char** a = attributes; *a != nullptr; a += 2) self.nodes_ += 1;
        if (self.nodes_ > XmlBodyReader::kDefaultMaxNodes) {
            self.Stop(FillText(CoreText("qn::Documents", "XML of more than %1 elements and attributes"),
                               {std::to_string(XmlBodyReader::kDefaultMaxNodes)}));
            return;
        }
        const std::size_t at = static_cast<std::size_t>(XML_GetCurrentByteIndex(self.parser_));
        const std::size_t tagEnd = at + static_cast<std::size_t>(XML_GetCurrentByteCount(self.parser_));
        const std::size_t levels = self.path_.size();
        const std::size_t depth = static_cast<std::size_t>(self.depth_);
        if (depth <= levels) {
            if (self.matched_ == depth - 1 && self.path_[depth - 1] == name) {
                self.matched_ = depth;
                if (depth == levels) {
                    self.outline_.found = true;
                    self.outline_.open = tagEnd;
                    self.outline_.close = tagEnd;  // until its end tag is seen
                }
            }
        } else if (depth == levels + 1 && self.matched_ == levels) {
            if (self.outline_.children.size() == kMaxBlocks) {
                self.Stop(FillText(CoreText("qn::Documents", "the document has more than %1 paragraphs"),
                                   {std::to_string(kMaxBlocks)}));
                return;
            }
            XmlChild child;
            child.begin = at;
            child.end = tagEnd;
            child.name = *self.outline_.names.emplace(name).first;
            for (const XML_Char** a = attributes; *a != nullptr; a += 2)
                if (kKeptAttributes.contains(std::string_view(a[0]))) child.attributes.emplace_back(a[0], a[1]);
            self.outline_.children.push_back(std::move(child));
            self.inChild_ = true;
        }
        const std::string_view element = name;
        std::string_view noteKind;
        if (element == "http://schemas.openxmlformats.org/wordprocessingml/2006/main|footnoteReference") noteKind = "fn:";
        if (element == "http://schemas.openxmlformats.org/wordprocessingml/2006/main|endnoteReference") noteKind = "en:";
        for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
            const std::string_view attribute = a[0];
            if (attribute.starts_with(kRelationshipNs) && attribute.size() > kRelationshipNs.size() &&
                attribute[kRelationshipNs.size()] == '|') {
                self.Refs().push_back("r:" + std::string(a[1]));
            } else if (attribute == kXlinkNs + "|href") {
                std::string_view target = a[1];
                if (target.starts_with("./")) target.remove_prefix(2);
                self.Refs().push_back("href:" + std::string(target));
            } else if (!noteKind.empty() && attribute == kWordNs + "|id") {
                self.Refs().push_back(std::string(noteKind) + a[1]);
            }
        }
        if (self.inChild_ && depth == levels + 3 && element == kWordNs + "|pStyle") {
            XmlChild& child = self.outline_.children.back();
            for (const XML_Char** a = attributes; *a != nullptr; a += 2)
                if (std::string_view(a[0]) == kWordNs + "|val" && child.style.empty()) child.style = a[1];
        }
    }

    static void XMLCALL OnEnd(void* data, const XML_Char*) {
        auto& self = *static_cast<XmlOutliner*>(data);
        const std::size_t levels = self.path_.size();
        const std::size_t depth = static_cast<std::size_t>(self.depth_);
        const std::size_t at = static_cast<std::size_t>(XML_GetCurrentByteIndex(self.parser_));
        const std::size_t count = static_cast<std::size_t>(XML_GetCurrentByteCount(self.parser_));
        if (depth == levels + 1 && self.inChild_) {
            XmlChild& child = self.outline_.children.back();
            child.end = std::max(child.end, at + count);
            self.inChild_ = false;
        } else if (depth == levels && self.matched_ == levels) {
            // An empty container's end is its start tag.
            if (at >= self.outline_.open) self.outline_.close = at;
        }
        if (depth <= self.matched_) self.matched_ = depth - 1;
        --self.depth_;
    }

    std::string_view xml_;
    std::vector<std::string> path_;
    const DocumentLimits& limits_;
    XML_Parser parser_ = nullptr;
    std::string failure_;
    XmlOutline outline_;
    int depth_ = 0;
    std::uint64_t nodes_ = 0;  // elements and attributes so far
    std::size_t matched_ = 0;  // how many of the path's elements are open
    bool inChild_ = false;
};

XmlOutline Outline(std::string_view xml, std::vector<std::string> path, const DocumentLimits& limits)
{
    XmlOutline outline = XmlOutliner(xml, std::move(path), limits).Run();
    if (!outline.found) throw Refusal(CoreText("qn::Documents", "the document has no body"));
    return outline;
}

// Takes what a reader tells into the block being fed to it: the reader is fed a block's
// bytes at a time, and whatever it tells meanwhile is that block's. An RTF reader tells
// a paragraph's end only when it sees the byte after its \par, which may be the next
// block's: with `lateEnds`, an end goes to the block that had the paragraph's text.
class BlockSink final : public DocumentSink {
public:
    BlockSink(std::vector<DocumentBlock>& blocks, bool lateEnds, std::uint64_t maxBytes)
        : DocumentSink(true), blocks_(blocks), lateEnds_(lateEnds), maxBytes_(maxBytes) {}

    // What is told next is block `index`'s; nothing is kept while it is past the blocks.
    void Feed(std::size_t index) { current_ = index; }

    void Text(std::string_view utf8) override {
        if (DocumentBlock* block = Open(utf8.size())) block->text.append(utf8);
    }
    void Character(char32_t character) override {
        if (DocumentBlock* block = Open(4)) AppendUtf8(block->text, character);
    }
    void InvalidByte() override { Character(0xFFFD); }
    void Break() override {
        if (DocumentBlock* block = Open(1)) block->text += ' ';
    }
    void StartParagraph() override {
        if (notes_ == 0) ++open_;
    }
    void EndParagraph(int headingLevel) override {
        const std::size_t index = lateEnds_ && lastText_ < blocks_.size() ? lastText_ : current_;
        const bool outermost = notes_ == 0 && (open_ == 0 || --open_ == 0);
        if (index >= blocks_.size()) return;
        if (headingLevel > 0 && blocks_[index].outlineLevel == 0) blocks_[index].outlineLevel = headingLevel;
        if (outermost) ++blocks_[index].paragraphs;
        lineEnd_ = true;
    }
    void SetEmphasis(const Emphasis&) override {}
    void StartNote() override {
        ++notes_;
        lineEnd_ = true;
    }
    void EndNote(NoteKind) override {
        if (notes_ > 0) --notes_;
        lineEnd_ = true;
    }
    void Finish() override {}

private:
    // The block text of `bytes` more goes to, after the line end owed it; nullptr when
    // none, or when the blocks' text would be more than the limit (then failure() says so).
    DocumentBlock* Open(std::size_t bytes) {
        if (current_ >= blocks_.size() || !failure_.empty()) return nullptr;
        DocumentBlock& block = blocks_[current_];
        if (current_ != lastText_) lineEnd_ = false;
        if (lineEnd_ && !block.text.empty()) block.text += '\n';
        lineEnd_ = false;
        lastText_ = current_;
        kept_ += bytes + 1;
        if (kept_ > maxBytes_) {
            failure_ = FillText(CoreText("qn::Documents", "the document's text is larger than %1"), {SizeText(maxBytes_)});
            return nullptr;
        }
        return &block;
    }

    std::vector<DocumentBlock>& blocks_;
    bool lateEnds_;
    std::uint64_t maxBytes_;
    std::uint64_t kept_ = 0;
    std::size_t current_ = std::numeric_limits<std::size_t>::max();
    std::size_t lastText_ = std::numeric_limits<std::size_t>::max();
    bool lineEnd_ = false;
    int notes_ = 0;  // inside a note this deep
    int open_ = 0;   // paragraphs started and not ended, outside notes
};

// A block's text without the white space around it (the line breaks between blocks of
// the XML, a tab stop's definition told as a break).
void TrimBlocks(std::vector<DocumentBlock>& blocks)
{
    for (DocumentBlock& block : blocks) {
        const std::size_t begin = block.text.find_first_not_of(" \t\r\n");
        const std::size_t end = block.text.find_last_not_of(" \t\r\n");
        block.text = begin == std::string::npos ? std::string() : block.text.substr(begin, end + 1 - begin);
    }
}

// What the relationship's type names: the last part of its URI ("image", "hyperlink").
std::string_view RelationshipKind(std::string_view type)
{
    const std::size_t slash = type.rfind('/');
    return slash == std::string_view::npos ? type : type.substr(slash + 1);
}

// Relationships to what a body's content shows (a picture, a link, an embedded object),
// not to a part of the document as a whole: a piece keeps only those its blocks use.
bool ContentRelationship(std::string_view type)
{
    static const std::set<std::string_view> kinds = {
        "image", "hyperlink", "oleObject", "chart", "package", "video", "audio", "media", "diagramData",
        "diagramLayout", "diagramQuickStyle", "diagramColors", "diagramDrawing", "control"};
    return kinds.contains(RelationshipKind(type));
}

// The part a relationship of `source` (a part in word/) points to.
std::string ResolveTarget(const std::string& folder, std::string target)
{
    if (target.starts_with("/")) return target.substr(1);
    std::string base = folder;
    while (target.starts_with("../")) {
        target.erase(0, 3);
        const std::size_t slash = base.find_last_of('/', base.empty() ? 0 : base.size() - 2);
        base = slash == std::string::npos ? "" : base.substr(0, slash + 1);
    }
    return base + target;
}

// The XML of an outlined part with only the children `keep` says, in their order.
std::string Rebuild(std::string_view xml, const XmlOutline& outline, const std::function<bool(const XmlChild&)>& keep)
{
    std::string out(xml.substr(0, outline.open));
    for (const XmlChild& child : outline.children)
        if (keep(child)) out.append(xml.substr(child.begin, child.end - child.begin));
    out.append(xml.substr(outline.close));
    return out;
}

std::string Attribute(const XmlChild& child, const std::string& name)
{
    for (const auto& [key, value] : child.attributes)
        if (key == name) return value;
    return {};
}

// An odt's declarations before its text, kept in every piece.
bool OdtDeclaration(std::string_view name)
{
    static const std::set<std::string_view> locals = {
        "sequence-decls", "variable-decls", "user-field-decls", "dde-connection-decls",
        "alphabetical-index-auto-mark-file", "forms", "calculation-settings", "content-validations",
        "label-ranges", "tracked-changes", "named-expressions", "database-ranges", "data-pilot-tables",
        "consolidation", "dde-links"};
    const std::size_t bar = name.rfind('|');
    return locals.contains(name.substr(bar == std::string_view::npos ? 0 : bar + 1));
}

}  // namespace

struct DocumentCutter::Source {
    std::string path;
    DocumentLimits limits;
    DocumentFormat format = DocumentFormat::kTxt;
    std::string bytes;  // the whole file
    std::vector<DocumentBlock> blocks;
    Chunks spans;  // each block's bytes in the body
    // txt: a byte order mark; rtf: the header; docx, odt: unused.
    std::string head;
    std::size_t tailBegin = 0;  // rtf: where the document's closing brace is
    // docx and odt.
    std::vector<std::string> entryNames;
    std::map<std::string, std::string> entries;
    std::string bodyPart;  // word/document.xml or content.xml
    XmlOutline body;
    std::vector<std::size_t> blockChildren;  // each block's child of the body outline
    std::vector<std::size_t> keptChildren;   // odt declarations, docx final w:sectPr

    void ReadZip();
    void ListTxt();
    void ListRtf();
    void ListXml();
    std::string XmlPiece(std::size_t first, std::size_t end) const;
};

void DocumentCutter::Source::ReadZip()
{
    ZipDocument zip = ZipDocument::FromBytes(bytes);
    if (!zip.failure().empty()) throw Refusal(zip.failure());
    bool tooMany = false;
    entryNames = zip.EntryNames(kMaxEntries, tooMany);
    if (tooMany)
        throw Refusal(FillText(CoreText("qn::Documents", "the document holds more than %1 parts"),
                               {std::to_string(kMaxEntries)}));
    // Every part inflated together is at most the file limit, whatever the zip claims.
    std::uint64_t left = limits.maxFileBytes;
    const std::string tooLarge =
        FillText(CoreText("qn::Documents", "the document's parts are larger than %1"), {SizeText(limits.maxFileBytes)});
    for (const std::string& name : entryNames) {
        if (entries.contains(name)) throw Refusal(FillText(CoreText("qn::Documents", "damaged zip: %1"), {name}));
        std::string content;
        const std::string failure = zip.ReadEntry(name, left, tooLarge, [&](std::string_view chunk) {
            content.append(chunk);
            return true;
        });
        if (!failure.empty()) throw Refusal(failure);
        left -= content.size();
        entries.emplace(name, std::move(content));
    }
}

void DocumentCutter::Source::ListTxt()
{
    std::string_view text = bytes;
    if (text.starts_with("\xEF\xBB\xBF")) head = "\xEF\xBB\xBF";
    std::size_t at = head.size();
    if (text.size() - at > limits.maxTextBytes)
        throw Refusal(FillText(CoreText("qn::Documents", "the document's text is larger than %1"),
                               {SizeText(limits.maxTextBytes)}));
    while (at < text.size()) {
        if (blocks.size() == kMaxBlocks)
            throw Refusal(FillText(CoreText("qn::Documents", "the document has more than %1 paragraphs"),
                                   {std::to_string(kMaxBlocks)}));
        const std::size_t end = text.find_first_of("\r\n", at);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end != std::string_view::npos && text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        DocumentBlock block;
        block.text = std::string(text.substr(at, (end == std::string_view::npos ? text.size() : end) - at));
        block.paragraphs = 1;  // the txt reader's paragraph is a line
        blocks.push_back(std::move(block));
        spans.emplace_back(at, next);
        at = next;
    }
    // The text after the last line end is a line too, an empty one after a final line end
    // (or in an empty text), as the reader tells it.
    if (blocks.size() < kMaxBlocks && (text.size() == head.size() || text.back() == '\n' || text.back() == '\r')) {
        DocumentBlock last;
        last.paragraphs = 1;
        blocks.push_back(std::move(last));
        spans.emplace_back(text.size(), text.size());
    }
}

void DocumentCutter::Source::ListRtf()
{
    const RtfLayout layout = LayOutRtf(bytes, limits.maxDepth, kMaxBlocks);
    if (layout.blocks.size() > kMaxBlocks)
        throw Refusal(FillText(CoreText("qn::Documents", "the document has more than %1 paragraphs"),
                               {std::to_string(kMaxBlocks)}));
    head = bytes.substr(0, layout.headerEnd);
    tailBegin = layout.bodyEnd;
    spans = layout.blocks;
    blocks.resize(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const std::string& number = layout.styles[i];
        if (number.empty()) continue;
        const auto name = layout.styleNames.find(std::strtol(number.c_str(), nullptr, 10));
        blocks[i].style = name != layout.styleNames.end() ? name->second : "s" + number;
    }
    // The text, as the RTF reader reads it, a block at a time.
    BlockSink sink(blocks, true, limits.maxTextBytes);
    RtfReader reader(limits.maxDepth, sink);
    Chunks chunks{{0, layout.headerEnd}};
    chunks.insert(chunks.end(), spans.begin(), spans.end());
    chunks.emplace_back(spans.empty() ? layout.headerEnd : spans.back().second, bytes.size());
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        sink.Feed(i == 0 ? blocks.size() : i - 1);
        const auto [begin, end] = chunks[i];
        if (!reader.Add(std::string_view(bytes).substr(begin, end - begin))) throw Refusal(reader.failure());
        if (!sink.failure().empty()) throw Refusal(sink.failure());
    }
    if (!reader.Finish()) throw Refusal(reader.failure());
    TrimBlocks(blocks);
}

void DocumentCutter::Source::ListXml()
{
    const bool docx = format == DocumentFormat::kDocx;
    ReadZip();
    bodyPart = docx ? "word/document.xml" : "content.xml";
    const auto part = entries.find(bodyPart);
    if (part == entries.end()) throw Refusal(FillText(CoreText("qn::Documents", "no %1 in the document"), {bodyPart}));
    const std::string& xml = part->second;
    body = docx ? Outline(xml, {Named(kWordNs, "document"), Named(kWordNs, "body")}, limits)
                : Outline(xml, {Named(kOfficeNs, "document-content"), Named(kOfficeNs, "body"), Named(kOfficeNs, "text")},
                          limits);
    for (std::size_t i = 0; i < body.children.size(); ++i) {
        const XmlChild& child = body.children[i];
        const bool kept = docx ? (i + 1 == body.children.size() && child.name == Named(kWordNs, "sectPr"))
                               : (blockChildren.empty() && OdtDeclaration(child.name));
        (kept ? keptChildren : blockChildren).push_back(i);
    }
    blocks.resize(blockChildren.size());
    for (std::size_t b = 0; b < blockChildren.size(); ++b) {
        const XmlChild& child = body.children[blockChildren[b]];
        spans.emplace_back(child.begin, child.end);
        blocks[b].style = docx ? child.style : Attribute(child, Named(kTextNs, "style-name"));
    }
    // The text, as the document readers read it (notes where the body cites them), a
    // block at a time.
    const std::string itemTooLarge =
        FillText(CoreText("qn::Documents", "an XML item is larger than %1"), {SizeText(limits.maxXmlItemBytes)});
    BlockSink sink(blocks, false, limits.maxTextBytes);
    DocxNotes notes(true, limits.maxTextBytes,
                    FillText(CoreText("qn::Documents", "the document's text is larger than %1"),
                             {SizeText(limits.maxTextBytes)}));
    const auto feed = [&](XmlBodyReader& reader, std::string_view chunk, const DocumentSink& told) {
        if (!reader.Add(chunk)) throw Refusal(reader.failure());
        if (!told.failure().empty()) throw Refusal(told.failure());
    };
    if (docx) {
        for (const char* name : {"word/footnotes.xml", "word/endnotes.xml"}) {
            const auto notesPart = entries.find(name);
            if (notesPart == entries.end()) continue;
            XmlBodyReader reader(XmlBodyFormat::kDocx, notes, limits.maxDepth, limits.maxXmlItemBytes, itemTooLarge);
            reader.ReadNotesInto(notes);
            feed(reader, notesPart->second, notes);
            if (!reader.Finish()) throw Refusal(reader.failure());
        }
    }
    XmlBodyReader reader(docx ? XmlBodyFormat::kDocx : XmlBodyFormat::kOdt, sink, limits.maxDepth,
                         limits.maxXmlItemBytes, itemTooLarge);
    if (docx) reader.CiteNotesFrom(notes);
    const std::string_view all = xml;
    std::size_t at = 0;
    std::size_t block = 0;
    for (std::size_t i = 0; i < body.children.size(); ++i) {
        const bool isBlock = block < blockChildren.size() && blockChildren[block] == i;
        sink.Feed(isBlock ? block : blocks.size());
        feed(reader, all.substr(at, body.children[i].end - at), sink);
        at = body.children[i].end;
        if (isBlock) ++block;
    }
    sink.Feed(blocks.size());
    feed(reader, all.substr(at), sink);
    if (!reader.Finish()) throw Refusal(reader.failure());
    TrimBlocks(blocks);
}

std::string DocumentCutter::Source::XmlPiece(std::size_t first, std::size_t end) const
{
    const bool docx = format == DocumentFormat::kDocx;
    const std::string& xml = entries.at(bodyPart);
    const std::string_view all = xml;
    // The body part: its start, the declarations, the blocks, the final section properties.
    std::string main(all.substr(0, body.open));
    std::set<std::string> refs(body.outsideRefs.begin(), body.outsideRefs.end());
    std::size_t tail = body.close;
    for (const std::size_t i : keptChildren) {
        const XmlChild& child = body.children[i];
        refs.insert(child.refs.begin(), child.refs.end());
        if (docx) {
            tail = child.begin;  // the w:sectPr runs on to the end
        } else {
            main.append(all.substr(child.begin, child.end - child.begin));
        }
    }
    for (std::size_t b = first; b < end; ++b) {
        const XmlChild& child = body.children[blockChildren[b]];
        refs.insert(child.refs.begin(), child.refs.end());
        main.append(all.substr(child.begin, child.end - child.begin));
    }
    main.append(all.substr(tail));

    std::map<std::string, std::string> replaced{{bodyPart, std::move(main)}};
    std::set<std::string> dropped;
    if (docx) {
        // The notes the blocks cite, and the separators every notes part needs.
        std::map<std::string, std::set<std::string>> partRefs{{"word/document.xml", refs}};
        struct NotesPart {
            const char* name;
            const char* prefix;
            const char* element;
        };
        for (const NotesPart notesPart : {NotesPart{"word/footnotes.xml", "fn:", "footnotes"},
                                          NotesPart{"word/endnotes.xml", "en:", "endnotes"}}) {
            const std::string name = notesPart.name;
            const std::string prefix = notesPart.prefix;
            const auto part = entries.find(name);
            if (part == entries.end()) continue;
            const XmlOutline notes = Outline(part->second, {Named(kWordNs, notesPart.element)}, limits);
            std::set<std::string> noteRefs(notes.outsideRefs.begin(), notes.outsideRefs.end());
            const auto keep = [&](const XmlChild& child) {
                const bool kept = !Attribute(child, Named(kWordNs, "type")).empty() ||
                                  refs.contains(prefix + Attribute(child, Named(kWordNs, "id")));
                if (kept) noteRefs.insert(child.refs.begin(), child.refs.end());
                return kept;
            };
            replaced[name] = Rebuild(part->second, notes, keep);
            partRefs[name] = noteRefs;
        }
        // Each of these parts' relationships to content: only those used.
        for (const auto& part : partRefs) {
            // Plain names, not a structured binding: the lambda below captures them.
            const std::string& name = part.first;
            const std::set<std::string>& used = part.second;
            const std::string relsName = "word/_rels/" + name.substr(5) + ".rels";
            const auto rels = entries.find(relsName);
            if (rels == entries.end()) continue;
            const XmlOutline outline = Outline(rels->second, {Named(kPackageNs, "Relationships")}, limits);
            replaced[relsName] = Rebuild(rels->second, outline, [&](const XmlChild& child) {
                const std::string type = Attribute(child, "Type");
                if (!ContentRelationship(type) || used.contains("r:" + Attribute(child, "Id"))) return true;
                if (Attribute(child, "TargetMode") != "External")
                    dropped.insert(ResolveTarget("word/", Attribute(child, "Target")));
                return false;
            });
        }
        // A part goes only when it is a picture or other media no kept relationship names.
        for (auto it = dropped.begin(); it != dropped.end();) {
            const std::string file = it->substr(it->find_last_of('/') + 1);
            bool named = !it->starts_with("word/media/");
            for (const std::string& entry : entryNames) {
                if (named || !entry.ends_with(".rels")) continue;
                const auto piece = replaced.find(entry);
                const std::string& content = piece != replaced.end() ? piece->second : entries.at(entry);
                named = content.find(file) != std::string::npos;
            }
            it = named ? dropped.erase(it) : std::next(it);
        }
    } else {
        // Pictures no block and no style refers to go, and the manifest's entries for them.
        const std::string& styles = entries.contains("styles.xml") ? entries.at("styles.xml") : std::string();
        for (const std::string& entry : entryNames) {
            if (entry.starts_with("Pictures/") && !refs.contains("href:" + entry) && styles.find(entry) == std::string::npos)
                dropped.insert(entry);
        }
        const auto manifest = entries.find("META-INF/manifest.xml");
        if (!dropped.empty() && manifest != entries.end()) {
            const XmlOutline outline = Outline(manifest->second, {Named(kManifestNs, "manifest")}, limits);
            replaced["META-INF/manifest.xml"] = Rebuild(manifest->second, outline, [&](const XmlChild& child) {
                return !dropped.contains(Attribute(child, Named(kManifestNs, "full-path")));
            });
        }
    }
    std::vector<ZipEntry> out;
    for (const std::string& name : entryNames) {
        if (dropped.contains(name)) continue;
        const auto piece = replaced.find(name);
        out.push_back({name, piece != replaced.end() ? piece->second : entries.at(name), name == "mimetype"});
    }
    return ZipPackage(out);
}

DocumentCutter::DocumentCutter(const std::string& path, const DocumentLimits& limits) : source_(new Source)
{
    source_->path = path;
    source_->limits = limits;
    const auto format = DocumentFormatOfName(path);
    if (!format) throw FileError::Of("Cannot read", path, CoreText("qn::Documents", "not a txt, rtf, docx or odt document"));
    source_->format = *format;
    source_->bytes = ReadWholeFile(path, limits.maxFileBytes);
    try {
        List();
    } catch (const Refusal& refusal) {
        throw FileError::Of("Cannot read", path, refusal.what());
    }
}

DocumentCutter::DocumentCutter(DocumentFormat format, std::string bytes, const DocumentLimits& limits)
    : source_(new Source)
{
    source_->limits = limits;
    source_->format = format;
    source_->bytes = std::move(bytes);
    try {
        if (source_->bytes.size() > limits.maxFileBytes)
            throw Refusal(FillText(CoreText("qn::Documents", "the document is larger than %1"), {SizeText(limits.maxFileBytes)}));
        List();
    } catch (const Refusal& refusal) {
        throw FileError(refusal.what(), refusal.what());
    }
}

// Reads the source's blocks; a document it cannot take is a Refusal.
void DocumentCutter::List()
{
    Source& source = *source_;
    try {
        switch (source.format) {
            case DocumentFormat::kTxt: source.ListTxt(); break;
            case DocumentFormat::kRtf: source.ListRtf(); break;
            case DocumentFormat::kDocx:
            case DocumentFormat::kOdt: source.ListXml(); break;
        }
    } catch (const Refusal&) {
        throw;
    } catch (const FileError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        // libzip's or the zip writer's failure.
        throw Refusal(error.what());
    }
}

DocumentCutter::~DocumentCutter() = default;

DocumentFormat DocumentCutter::format() const
{
    return source_->format;
}

const std::vector<DocumentBlock>& DocumentCutter::blocks() const
{
    return source_->blocks;
}

std::string DocumentCutter::Piece(BlockRange range, bool dropFirst) const
{
    const Source& source = *source_;
    if (range.first > range.end || range.end > source.blocks.size())
        throw std::out_of_range("block range beyond the document");
    const std::size_t first = dropFirst && range.first < range.end ? range.first + 1 : range.first;
    const std::string_view bytes = source.bytes;
    const auto blockBytes = [&](std::string& out) {
        for (std::size_t b = first; b < range.end; ++b)
            out.append(bytes.substr(source.spans[b].first, source.spans[b].second - source.spans[b].first));
    };
    std::string out;
    switch (source.format) {
        case DocumentFormat::kTxt:
            out = source.head;
            blockBytes(out);
            return out;
        case DocumentFormat::kRtf:
            out = source.head;
            blockBytes(out);
            out.append(bytes.substr(source.tailBegin));
            return out;
        case DocumentFormat::kDocx:
        case DocumentFormat::kOdt: return source.XmlPiece(first, range.end);
    }
    return out;
}

void DocumentCutter::Cut(const std::vector<DocumentPiece>& pieces, bool dropFirst, Durability durability) const
{
    CommandInputs inputs;
    inputs.documents.push_back(source_->path);
    for (const DocumentPiece& piece : pieces) {
        if (piece.range.first > piece.range.end || piece.range.end > source_->blocks.size())
            throw std::out_of_range("block range beyond the document");
        RefuseOutputOverInput(piece.path, inputs);
    }
    for (const DocumentPiece& piece : pieces)
        WriteFileAtomically(piece.path, Piece(piece.range, dropFirst), durability);
}

}  // namespace qn
