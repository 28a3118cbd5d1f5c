/*
 * Reads the styles part of a docx or odt through expat, chunk by chunk, keeping for each paragraph
 * and character style the italic, bold and underline it sets and, for a docx paragraph style, a
 * heading level, under a key of 'p' or 'c' followed by the style's id or name. Calls go:
 * construct, Add each chunk, then Finish, which follows each style's base chain to its resolved
 * emphasis and level. Of and HeadingLevel then look those resolved values up. Too deep nesting,
 * too many nodes or styles, a refused chunk, an entity declaration or a parse error refuses the
 * part: every style is dropped and Add and Finish return false.
 */
#include "words/documents/named_styles.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace qn {

namespace {

constexpr std::string_view kWordMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kWordMainStrict = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr std::string_view kFo = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";

// The parser spells a name in a namespace as its URI, this separator and its local name.
constexpr XML_Char kSeparator = ' ';

struct Name {
    std::string_view uri;  // empty for a name in no namespace
    std::string_view local;
};

// The name "U L" splits at its last space into uri U and local L; a name with no space is in no
// namespace and is all local.
Name Split(const XML_Char* name)
{
    const std::string_view whole = name;
    const auto separator = whole.rfind(kSeparator);
    if (separator == std::string_view::npos) return {{}, whole};
    return {whole.substr(0, separator), whole.substr(separator + 1)};
}

bool IsWordMain(std::string_view uri)
{
    return uri == kWordMain || uri == kWordMainStrict;
}

// Walks expat's null-ended list of name and value pairs two entries at a time and gives the first
// value whose name matches both parts, or null; a docx's w:val carries the element's own
// namespace, so callers pass that uri.
const XML_Char* AttributeOf(const XML_Char** attributes, std::string_view uri, std::string_view local)
{
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) {
        const Name name = Split(attribute[0]);
        if (name.local == local && name.uri == uri) return attribute[1];
    }
    return nullptr;
}

// A docx switch: on unless its w:val turns it off.
StyleSetting DocxSetting(const XML_Char* value)
{
    // No w:val, as in <w:b/>, means on; "0", "false", "off" or "none" mean off, and any other
    // value, such as "1" or "single", means on.
    if (value == nullptr) return StyleSetting::kOn;
    const std::string_view setting = value;
    return setting == "0" || setting == "false" || setting == "off" || setting == "none" ? StyleSetting::kOff
                                                                                         : StyleSetting::kOn;
}

}  // namespace

// Trims spaces and tabs and lowercases at most 16 bytes, then matches "title" as 1 or "heading N"
// for one digit 1 to 9: "  Heading 3 " gives 3, while "heading 10" and "heading 0" give 0.
int HeadingLevelOfStyleName(std::string_view name)
{
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && space(name.front())) name.remove_prefix(1);
    while (!name.empty() && space(name.back())) name.remove_suffix(1);
    const auto lower = [](std::string_view text) {
        std::string result(text);
        for (char& c : result) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        return result;
    };
    const std::string lowered = lower(name.substr(0, 16));
    if (lowered == "title") return 1;
    if (lowered.size() == 9 && lowered.starts_with("heading ") && lowered[8] >= '1' && lowered[8] <= '9') {
        return lowered[8] - '0';
    }
    return 0;
}

// Each setting that is not kInherit replaces the matching flag; inherited ones leave the given
// emphasis as it was.
Emphasis StyleEmphasis::Over(Emphasis emphasis) const
{
    const auto apply = [](StyleSetting setting, bool& value) {
        if (setting != StyleSetting::kInherit) value = setting == StyleSetting::kOn;
    };
    apply(italic, emphasis.italic);
    apply(bold, emphasis.bold);
    apply(underline, emphasis.underline);
    return emphasis;
}

// This layer's settings win and base shows through only where this one inherits, so applied
// nearest style first, the nearest setting wins.
StyleEmphasis StyleEmphasis::Over(const StyleEmphasis& base) const
{
    const auto pick = [](StyleSetting own, StyleSetting inherited) {
        return own != StyleSetting::kInherit ? own : inherited;
    };
    return {pick(italic, base.italic), pick(bold, base.bold), pick(underline, base.underline)};
}

bool StyleEmphasis::any() const
{
    return italic != StyleSetting::kInherit || bold != StyleSetting::kInherit || underline != StyleSetting::kInherit;
}

NamedStyles::NamedStyles(XmlBodyFormat format, int maxDepth, std::uint64_t maxItemBytes)
    : format_(format),
      parser_(XML_ParserCreateNS(nullptr, kSeparator)),
      items_(maxItemBytes),
      maxDepth_(maxDepth)
{
    // A parser that could not be made leaves the object failed from the start, so Add and Finish
    // return false before touching it.
    if (parser_ == nullptr) {
        failed_ = true;
        return;
    }
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &OnStart, &OnEnd);
    XML_SetEntityDeclHandler(parser_, &OnEntityDeclaration);
    // As for the body: nothing outside the part is ever read.
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetExternalEntityRefHandler(parser_, [](XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                                                const XML_Char*) { return static_cast<int>(XML_STATUS_ERROR); });
}

NamedStyles::~NamedStyles()
{
    if (parser_ != nullptr) XML_ParserFree(parser_);
}

// Dropping every style means a refused part gives no emphasis and no levels at all; the parser is
// stopped for good, so the XML_Parse running the handler returns an error.
void NamedStyles::Refuse()
{
    failed_ = true;
    styles_.clear();
    defaultParagraph_ = {};
    if (parser_ != nullptr) XML_StopParser(parser_, XML_FALSE);
}

// A chunk is refused when its size does not fit expat's int length, when items_ (built with the
// per-item limit) rejects it, or when expat finds it malformed; it is not the final one, so a tag
// split across chunks is finished by the next.
bool NamedStyles::Add(std::string_view chunk)
{
    if (failed_) return false;
    if (chunk.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) || !items_.Add(chunk) ||
        XML_Parse(parser_, chunk.data(), static_cast<int>(chunk.size()), XML_FALSE) == XML_STATUS_ERROR) {
        Refuse();
    }
    return !failed_;
}

bool NamedStyles::Finish()
{
    if (failed_) return false;
    // The empty final parse lets expat report a part that ends unfinished; Resolve runs only on a
    // part parsed whole.
    if (XML_Parse(parser_, "", 0, XML_TRUE) == XML_STATUS_ERROR) {
        Refuse();
        return false;
    }
    Resolve();
    return true;
}

void NamedStyles::Resolve()
{
    // Each style's chain is followed from it: at most kMaxInheritance steps, each style
    // once, so neither a long chain nor a cycle costs more than that.
    std::vector<const Style*> followed;
    for (auto& [key, style] : styles_) {
        StyleEmphasis resolved = style.own;
        int level = style.ownLevel;
        // followed starts with the style itself, so a chain leading back to it ends there.
        followed.assign(1, &style);
        const std::string* next = &style.basedOn;
        // E.g. A (italic on, based on B) and B (bold on, italic off, based on A): A resolves to
        // italic on and bold on, then meets A again and stops.
        for (int step = 0; step < kMaxInheritance && !next->empty(); ++step) {
            const auto base = styles_.find(*next);
            if (base == styles_.end()) break;
            const Style* found = &base->second;
            bool seen = false;
            for (const Style* one : followed) seen = seen || one == found;
            if (seen) break;
            followed.push_back(found);
            // resolved already holds the nearer styles' settings, so a base only fills what they
            // leave inherited.
            resolved = resolved.Over(found->own);
            // The level is the nearest one of 0 or more in the chain: a docx style with outline
            // level 9 has 0 and stays body text even when based on a heading.
            if (level < 0) level = found->ownLevel;
            next = &found->basedOn;
        }
        style.resolved = resolved;
        // A level still negative after the whole chain is stored as 0, body text.
        style.level = std::max(level, 0);
    }
    // Only a kept docx paragraph style marked w:default sets defaultKey_; otherwise
    // defaultParagraph_ stays empty.
    if (!defaultKey_.empty()) {
        if (const auto found = styles_.find(defaultKey_); found != styles_.end()) {
            defaultParagraph_ = found->second.resolved;
        }
    }
}

// Keys join the family letter to the name as Start stored them: a paragraph style "Quote" is
// "pQuote", a character style of that name "cQuote"; an unknown or empty name, or a refused part,
// gives an empty StyleEmphasis.
StyleEmphasis NamedStyles::Of(Family family, std::string_view name) const
{
    if (styles_.empty() || name.empty()) return {};
    std::string key(1, family == Family::kParagraph ? 'p' : 'c');
    key += name;
    const auto found = styles_.find(key);
    return found != styles_.end() ? found->second.resolved : StyleEmphasis {};
}

// Looks only among paragraph styles; an unknown id gives 0, body text.
int NamedStyles::HeadingLevel(std::string_view id) const
{
    if (styles_.empty() || id.empty()) return 0;
    std::string key(1, 'p');
    key += id;
    const auto found = styles_.find(key);
    return found != styles_.end() ? found->second.level : 0;
}

void XMLCALL NamedStyles::OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& self = *static_cast<NamedStyles*>(data);
    if (self.failed_) return;
    // depth_ is 1 at the root and rises before the check, so maxDepth_ levels nest and one more
    // refuses.
    if (++self.depth_ > self.maxDepth_) {
        self.Refuse();
        return;
    }
    // Each element and each of its attributes counts one node toward kMaxNodes over the whole
    // part.
    self.nodes_ += 1;
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) self.nodes_ += 1;
    if (self.nodes_ > kMaxNodes) {
        self.Refuse();
        return;
    }
    const Name split = Split(name);
    self.Start(split.uri, split.local, attributes);
}

void NamedStyles::Start(std::string_view uri, std::string_view local, const XML_Char** attributes)
{
    if (format_ == XmlBodyFormat::kDocx) {
        // Only elements of the WordprocessingML main namespace, transitional or strict, are looked
        // at in a docx.
        if (!IsWordMain(uri)) return;
        // styleDepth_ is 0 outside a kept style; only a w:style right under the root w:styles,
        // with w:type paragraph or character and a w:styleId, opens one, so table and numbering
        // styles are passed by.
        if (styleDepth_ == 0) {
            // w:styles > w:style
            if (depth_ != 2 || local != "style") return;
            const XML_Char* type = AttributeOf(attributes, uri, "type");
            const XML_Char* id = AttributeOf(attributes, uri, "styleId");
            if (type == nullptr || id == nullptr) return;
            const std::string_view kind = type;
            if (kind != "paragraph" && kind != "character") return;
            styleDepth_ = depth_;
            key_.assign(1, kind[0] == 'p' ? 'p' : 'c');
            key_ += id;
            style_ = {};
            nameLevel_ = 0;
            outlineLevel_ = -1;
            const XML_Char* isDefault = AttributeOf(attributes, uri, "default");
            default_ = kind[0] == 'p' && isDefault != nullptr && DocxSetting(isDefault) == StyleSetting::kOn;
            return;
        }
        // Direct children of w:style: rPr and pPr open their property blocks, w:name may give a
        // level from the style's name, and w:basedOn names a base under the same family letter, so
        // a style inherits only from its own family.
        if (depth_ == styleDepth_ + 1) {
            if (local == "rPr") {
                propertiesDepth_ = depth_;
            } else if (local == "pPr") {
                paragraphPropertiesDepth_ = depth_;
            } else if (local == "name") {
                if (const XML_Char* value = AttributeOf(attributes, uri, "val")) nameLevel_ = HeadingLevelOfStyleName(value);
            } else if (local == "basedOn") {
                if (const XML_Char* value = AttributeOf(attributes, uri, "val")) {
                    style_.basedOn.assign(1, key_[0]);
                    style_.basedOn += value;
                }
            }
            return;
        }
        // A single digit 0 to 8 is heading level 1 to 9, so "2" gives 3, and 9 gives 0; any other
        // value leaves the level unset.
        if (paragraphPropertiesDepth_ != 0 && depth_ == paragraphPropertiesDepth_ + 1 && local == "outlineLvl") {
            const XML_Char* value = AttributeOf(attributes, uri, "val");
            const std::string_view level = value != nullptr ? value : "";
            if (level.size() == 1 && level[0] >= '0' && level[0] <= '9') {
                outlineLevel_ = level[0] == '9' ? 0 : level[0] - '0' + 1;  // 9 is body text
            }
            return;
        }
        // Only i, b and u directly in the style's own rPr count; an rPr inside pPr is never opened
        // as a property block, so it sets nothing.
        if (propertiesDepth_ != 0 && depth_ == propertiesDepth_ + 1) {
            const StyleSetting setting = DocxSetting(AttributeOf(attributes, uri, "val"));
            if (local == "i") style_.own.italic = setting;
            else if (local == "b") style_.own.bold = setting;
            else if (local == "u") style_.own.underline = setting;
        }
        return;
    }
    // odt: office:document-styles > office:styles > style:style > style:text-properties
    if (stylesDepth_ == 0) {
        // The root office:document-styles is depth 1, so only office:styles at depth 2 is entered;
        // automatic and master styles are other elements and are passed by.
        if (depth_ == 2 && uri == kOffice && local == "styles") stylesDepth_ = depth_;
        return;
    }
    if (styleDepth_ == 0) {
        // A style:style needs a family of paragraph or text and a style:name; text styles are
        // filed under 'c', beside docx character styles.
        if (depth_ != stylesDepth_ + 1 || uri != kStyle || local != "style") return;
        const XML_Char* family = AttributeOf(attributes, kStyle, "family");
        const XML_Char* name = AttributeOf(attributes, kStyle, "name");
        if (family == nullptr || name == nullptr) return;
        const std::string_view kind = family;
        if (kind != "paragraph" && kind != "text") return;
        styleDepth_ = depth_;
        key_.assign(1, kind[0] == 'p' ? 'p' : 'c');
        key_ += name;
        style_ = {};
        default_ = false;
        if (const XML_Char* parent = AttributeOf(attributes, kStyle, "parent-style-name")) {
            style_.basedOn.assign(1, key_[0]);
            style_.basedOn += parent;
        }
        return;
    }
    // Each style:text-properties replaces the style's settings whole, so a second one in a style
    // overrides the first.
    if (depth_ != styleDepth_ + 1 || uri != kStyle || local != "text-properties") return;
    style_.own = OdtTextEmphasis(AttributeOf(attributes, kFo, "font-style"), AttributeOf(attributes, kFo, "font-weight"),
                                 AttributeOf(attributes, kStyle, "text-underline-style"));
}

void XMLCALL NamedStyles::OnEnd(void* data, const XML_Char*)
{
    auto& self = *static_cast<NamedStyles*>(data);
    if (self.failed_) return;
    // depth is the ending element's own depth, taken before the decrement; the open blocks sit at
    // different depths, so at most one closes here.
    const int depth = self.depth_--;
    if (self.propertiesDepth_ == depth) {
        self.propertiesDepth_ = 0;
    } else if (self.paragraphPropertiesDepth_ == depth) {
        self.paragraphPropertiesDepth_ = 0;
    } else if (self.styleDepth_ == depth) {
        self.styleDepth_ = 0;
        if (self.format_ == XmlBodyFormat::kDocx && self.key_[0] == 'p') {
            // An outline level wins over one from the name, and neither gives -1 so Resolve may
            // take a base's level: a style named "heading 2" with w:outlineLvl 9 gets 0.
            self.style_.ownLevel = self.outlineLevel_ >= 0 ? self.outlineLevel_
                                   : self.nameLevel_ > 0   ? self.nameLevel_
                                                           : -1;
        }
        // A style that sets nothing and is based on nothing is no style to emphasis.
        if (self.style_.own.any() || !self.style_.basedOn.empty() || self.style_.ownLevel >= 0) {
            if (self.default_) self.defaultKey_ = self.key_;
            // A later style with the same key replaces the earlier one; passing kMaxStyles refuses
            // the whole part.
            self.styles_.insert_or_assign(self.key_, std::move(self.style_));
            if (self.styles_.size() > kMaxStyles) self.Refuse();
        }
    } else if (self.stylesDepth_ == depth) {
        self.stylesDepth_ = 0;
    }
}

void XMLCALL NamedStyles::OnEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                              const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
{
    // Any entity declaration, internal or external, refuses the part, so no entity is ever
    // expanded.
    static_cast<NamedStyles*>(data)->Refuse();
}

StyleEmphasis OdtTextEmphasis(const char* fontStyle, const char* fontWeight, const char* underlineStyle)
{
    // An absent attribute, or a value matched below by neither branch, leaves its setting
    // inherited.
    StyleEmphasis emphasis;
    if (fontStyle != nullptr) {
        const std::string_view value = fontStyle;
        if (value == "italic" || value == "oblique") emphasis.italic = StyleSetting::kOn;
        else if (value == "normal") emphasis.italic = StyleSetting::kOff;
    }
    if (fontWeight != nullptr) {
        const std::string_view value = fontWeight;
        // A weight of one to six digits is read as a number, which cannot overflow an int: "700"
        // is bold, "400" is not, and "bolder" or a seven-digit value inherits.
        int number = -1;
        if (!value.empty() && value.size() <= 6 &&
            value.find_first_not_of("0123456789") == std::string_view::npos) {
            number = 0;
            for (const char digit : value) number = number * 10 + (digit - '0');
        }
        if (value == "bold" || number >= 600) emphasis.bold = StyleSetting::kOn;
        else if (value == "normal" || number >= 0) emphasis.bold = StyleSetting::kOff;
    }
    if (underlineStyle != nullptr) {
        // Any underline style but "none", such as "solid", turns underline on.
        emphasis.underline = std::strcmp(underlineStyle, "none") == 0 ? StyleSetting::kOff : StyleSetting::kOn;
    }
    return emphasis;
}

}  // namespace qn
