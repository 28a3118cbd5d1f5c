/*
 * Counts the words in the body of a DOCX or ODF XML part, streamed through expat. Add feeds chunks
 * and Finish ends the parse; OnStart, OnEnd and OnText receive expat's events through the
 * user-data pointer. They track four depths: the current depth, the body element's depth, the
 * depth of a skipped subtree and, for DOCX, the depth of the current text element. Text inside the
 * body goes to counter_, and paragraph ends and break elements go to counter_ as breaks. The first
 * failure is kept in failure_, and after it every later call returns false.
 */
#include "words/xml_body_words.h"

#include <cstring>
#include <limits>

namespace qn {

namespace {

// Expat gives a namespaced name as "<URI><separator><local name>". No URI or name
// holds this byte, as it never occurs in UTF-8.
constexpr XML_Char kNamespaceSeparator = '\xFF';

// Both the transitional and the strict WordprocessingML namespaces are accepted, so either kind of
// document is counted.
constexpr std::string_view kWordMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kWordMainStrict = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr std::string_view kMarkupCompatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";

// The local name of `name` when it is in the namespace `uri`, or else nullptr. Compares
// no more of the name than it must: this runs for every element of a large document.
const char* LocalNameIn(const XML_Char* name, std::string_view uri) {
    // strncmp stops at the end of a shorter name, so name[uri.size()] is read only when the whole
    // URI prefix matched.
    if (std::strncmp(name, uri.data(), uri.size()) != 0 || name[uri.size()] != kNamespaceSeparator) {
        return nullptr;
    }
    return name + uri.size() + 1;
}

}  // namespace

XmlBodyWords::XmlBodyWords(XmlBodyFormat format, int maxDepth)
    : format_(format), maxDepth_(maxDepth), parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator)) {
    // Parse checks failure_ before it uses parser_, so a null parser is never handed to expat.
    if (parser_ == nullptr) {
        failure_ = "out of memory for the XML parser";
        return;
    }
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(parser_, &OnText);
    // Any entity declaration, internal ones included, stops the parse, so no declared entity text
    // is ever expanded.
    XML_SetEntityDeclHandler(parser_, &OnEntityDeclaration);
    // Nothing outside the document is ever read: no external DTD or parameter entities,
    // and a reference to an external entity is an error.
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetExternalEntityRefHandler(parser_, [](XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                                const XML_Char*) { return static_cast<int>(XML_STATUS_ERROR); });
}

XmlBodyWords::~XmlBodyWords() {
    if (parser_ != nullptr) {
        XML_ParserFree(parser_);
    }
}

bool XmlBodyWords::Add(std::string_view chunk) {
    // XML_Parse takes an int length, so chunks longer than INT_MAX are fed in INT_MAX-sized
    // pieces.
    while (chunk.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        if (!Parse(chunk.data(), std::numeric_limits<int>::max(), false)) {
            return false;
        }
        chunk.remove_prefix(static_cast<std::size_t>(std::numeric_limits<int>::max()));
    }
    return Parse(chunk.data(), static_cast<int>(chunk.size()), false);
}

bool XmlBodyWords::Finish() {
    // The final call with no data lets expat report a document that ends before its elements are
    // closed.
    return Parse("", 0, true);
}

bool XmlBodyWords::Parse(const char* data, int length, bool last) {
    if (!failure_.empty()) {
        return false;
    }
    // When a handler has already called Refuse, expat returns an error for the stopped parser;
    // that earlier reason is kept instead of expat's message.
    if (XML_Parse(parser_, data, length, last ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR && failure_.empty()) {
        failure_ = "damaged XML at line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " +
                   XML_ErrorString(XML_GetErrorCode(parser_));
    }
    return failure_.empty();
}

void XmlBodyWords::Refuse(std::string reason) {
    if (failure_.empty()) {
        failure_ = std::move(reason);
    }
    // Stopping without resuming makes the current and every later XML_Parse call return an error.
    XML_StopParser(parser_, XML_FALSE);
}

XmlBodyWords::Role XmlBodyWords::RoleOf(const XML_Char* name) const {
    if (format_ == XmlBodyFormat::kDocx) {
        const char* word = LocalNameIn(name, kWordMain);
        if (word == nullptr) word = LocalNameIn(name, kWordMainStrict);
        if (word != nullptr) {
            const std::string_view local = word;
            if (local == "t") return Role::kText;
            if (local == "p") return Role::kParagraph;
            if (local == "tab" || local == "br" || local == "cr") return Role::kBreak;
            if (local == "noBreakHyphen") return Role::kHyphen;
            if (local == "body") return Role::kBody;
            return Role::kNone;
        }
        // The same content again for older readers (a text box drawn twice).
        const char* compatibility = LocalNameIn(name, kMarkupCompatibility);
        // In DOCX only the mc:Fallback element is skipped; its content repeats the preferred
        // content.
        if (compatibility != nullptr && std::string_view(compatibility) == "Fallback") return Role::kSkipped;
        return Role::kNone;
    }
    if (const char* text = LocalNameIn(name, kText)) {
        const std::string_view local = text;
        if (local == "p" || local == "h") return Role::kParagraph;
        if (local == "s" || local == "tab" || local == "line-break") return Role::kBreak;
        // Deleted text kept for change tracking is no longer the document's text.
        if (local == "tracked-changes") return Role::kSkipped;
    } else if (const char* office = LocalNameIn(name, kOffice)) {
        const std::string_view local = office;
        if (local == "body") return Role::kBody;
        if (local == "annotation") return Role::kSkipped;
    }
    return Role::kNone;
}

void XMLCALL XmlBodyWords::OnStart(void* data, const XML_Char* name, const XML_Char**) {
    auto& self = *static_cast<XmlBodyWords*>(data);
    if (!self.failure_.empty()) {
        return;  // expat may still call after the parser was stopped
    }
    // The depth counts elements inside skipped subtrees too, so the decrement in OnEnd always
    // matches.
    if (++self.depth_ > self.maxDepth_) {
        self.Refuse("XML nested deeper than " + std::to_string(self.maxDepth_) + " levels");
        return;
    }
    if (self.skippedDepth_ != 0) {
        return;
    }
    const Role role = self.RoleOf(name);
    // Before the body, every element is ignored except the body itself; nothing outside the body
    // is counted.
    if (self.bodyDepth_ == 0) {
        if (role == Role::kBody) {
            self.bodyDepth_ = self.depth_;
        }
        return;
    }
    switch (role) {
        case Role::kSkipped: self.skippedDepth_ = self.depth_; break;
        case Role::kText: self.textDepth_ = self.depth_; break;
        case Role::kBreak: self.counter_.Break(); break;
        case Role::kHyphen: self.counter_.Add(U'-'); break;
        default: break;
    }
}

void XMLCALL XmlBodyWords::OnEnd(void* data, const XML_Char* name) {
    auto& self = *static_cast<XmlBodyWords*>(data);
    if (!self.failure_.empty()) {
        return;
    }
    // The value before the decrement is the depth of the element that is closing, which the stored
    // depths are compared against.
    const int depth = self.depth_--;
    if (self.skippedDepth_ != 0) {
        // The skipped subtree ends only when the element that started it closes, not when some
        // inner element closes.
        if (self.skippedDepth_ == depth) {
            self.skippedDepth_ = 0;
        }
        return;
    }
    if (self.bodyDepth_ == 0) {
        return;
    }
    if (self.textDepth_ == depth) {
        self.textDepth_ = 0;
    }
    if (self.bodyDepth_ == depth) {
        self.bodyDepth_ = 0;
        // The break ends any word still open at the end of the body.
        self.counter_.Break();
    } else if (self.RoleOf(name) == Role::kParagraph) {
        self.counter_.Break();
    }
}

void XMLCALL XmlBodyWords::OnText(void* data, const XML_Char* text, int length) {
    auto& self = *static_cast<XmlBodyWords*>(data);
    if (!self.failure_.empty() || self.bodyDepth_ == 0 || self.skippedDepth_ != 0) {
        return;
    }
    // In DOCX only character data within the text element counts, so whitespace between markup
    // elements adds no words; in ODF all character data in the body counts.
    if (self.format_ == XmlBodyFormat::kDocx && self.textDepth_ == 0) {
        return;
    }
    self.counter_.AddUtf8(std::string_view(text, static_cast<std::size_t>(length)));
}

void XMLCALL XmlBodyWords::OnEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                               const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    static_cast<XmlBodyWords*>(data)->Refuse("XML entities are not allowed");
}

}  // namespace qn
