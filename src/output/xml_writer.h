#pragma once

#include <unicode/utf8.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn {

// Writes well-formed XML into a string: elements opened and closed in order, attribute
// values and text escaped, the characters XML cannot hold (control characters other than
// tab and line end, U+FFFE and U+FFFF) left out, but a vertical tab or form feed, which
// part words, written as a space, and bytes that are not UTF-8 written as
// U+FFFD, so any text, even a damaged work's, makes a document every reader opens.
//
// Small on purpose: the files it writes (the parts of an ODT, a DOCX, an EPUB) need
// elements, attributes and text, and nothing a full writer adds (namespaces are plain
// attributes, there is no DTD validation).
class XmlWriter {
public:
    using Attributes = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    // Starts with the XML declaration.
    XmlWriter() { out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

    // Writes `markup` as it stands (a document type declaration).
    void Raw(std::string_view markup) { out_ += markup; }

    XmlWriter& Open(std::string_view name, Attributes attributes = {})
    {
        StartTag(name, attributes);
        out_ += '>';
        open_.emplace_back(name);
        return *this;
    }
    XmlWriter& Close()
    {
        out_ += "</";
        out_ += open_.back();
        out_ += '>';
        open_.pop_back();
        return *this;
    }
    XmlWriter& Empty(std::string_view name, Attributes attributes = {})
    {
        StartTag(name, attributes);
        out_ += "/>";
        return *this;
    }
    XmlWriter& Text(std::string_view text)
    {
        Escaped(text, false);
        return *this;
    }
    // <name attributes>text</name>
    XmlWriter& Element(std::string_view name, std::string_view text, Attributes attributes = {})
    {
        return Open(name, attributes).Text(text).Close();
    }

    // The document, every element closed.
    std::string Finish()
    {
        while (!open_.empty()) Close();
        return std::move(out_);
    }

private:
    void StartTag(std::string_view name, Attributes attributes)
    {
        out_ += '<';
        out_ += name;
        for (const auto& [attribute, value] : attributes) {
            out_ += ' ';
            out_ += attribute;
            out_ += "=\"";
            Escaped(value, true);
            out_ += '"';
        }
    }

    void Escaped(std::string_view text, bool attribute)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        const auto length = static_cast<std::int32_t>(text.size());
        for (std::int32_t i = 0; i < length;) {
            const std::int32_t start = i;
            UChar32 c = 0;
            U8_NEXT(bytes, i, length, c);
            switch (c) {
            case '&': out_ += "&amp;"; break;
            case '<': out_ += "&lt;"; break;
            case '>': out_ += "&gt;"; break;
            case '"': out_ += attribute ? "&quot;" : "\""; break;
            case '\t': out_ += attribute ? "&#9;" : "\t"; break;
            case '\n': out_ += attribute ? "&#10;" : "\n"; break;
            case '\r': out_ += "&#13;"; break;
            case '\v':
            case '\f': out_ += ' '; break;  // white space XML cannot hold, which parts words as a space does
            case 0xFFFE:
            case 0xFFFF: break;  // not characters XML holds
            default:
                if (c < 0) out_ += "\xEF\xBF\xBD";  // not UTF-8: the replacement character
                else if (c >= 0x20) out_.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
                // else a control character, which no XML can hold
            }
        }
    }

    std::string out_;
    std::vector<std::string> open_;
};

}  // namespace qn
