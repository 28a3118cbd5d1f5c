#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qn {

// Writes well-formed XML into a string: elements opened and closed in order, attribute
// values and text escaped, and the characters XML cannot hold (control characters other
// than tab and line end) left out, so any text of a document can be written.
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
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            switch (c) {
            case '&': out_ += "&amp;"; break;
            case '<': out_ += "&lt;"; break;
            case '>': out_ += "&gt;"; break;
            case '"': out_ += attribute ? "&quot;" : "\""; break;
            case '\t': out_ += attribute ? "&#9;" : "\t"; break;
            case '\n': out_ += attribute ? "&#10;" : "\n"; break;
            case '\r': out_ += "&#13;"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) break;  // no XML can hold it
                // U+FFFE and U+FFFF (EF BF BE, EF BF BF) are not characters XML holds either.
                if (c == '\xEF' && i + 2 < text.size() && text[i + 1] == '\xBF' &&
                    (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
                    i += 2;
                    break;
                }
                out_ += c;
            }
        }
    }

    std::string out_;
    std::vector<std::string> open_;
};

}  // namespace qn
