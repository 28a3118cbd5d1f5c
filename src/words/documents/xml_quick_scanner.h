#pragma once

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

// Reads the plain XML that word processors write for a document's body (a UTF-8
// declaration, then elements with quoted attributes and character data with the five
// predefined entities and character references) several times faster than expat, and
// calls the same handlers with what expat would give them: the element's name and its
// attributes as name and value pairs (values normalised as expat does), and the
// character data, possibly cut in other places. It checks what it reads as expat would;
// at the first thing it is not sure of (a comment, a processing instruction, a CDATA
// section, a document type, a name or character it does not know, a carriage return,
// anything not well formed) it stops before it and hands the rest over (see HandOff), so
// that expat reads it, decides and reports errors as it does today. Nothing is ever
// refused here. Nor is any XML item (see XmlItemBounds) larger than a limit read: the
// scanner hands over at it, so that the item bounds, taking over too, refuse it.
class XmlQuickScanner {
public:
    struct Handlers {
        void* user;
        XML_StartElementHandler start;
        XML_EndElementHandler end;
        XML_CharacterDataHandler text;
    };

    // `stopped` is looked at after each handler call: once it is not empty nothing more
    // is read (a handler refused the document).
    XmlQuickScanner(Handlers handlers, const std::string& stopped, std::uint64_t maxItemBytes)
        : handlers_(handlers), stopped_(stopped), maxItemBytes_(maxItemBytes) {}

    // What expat needs to take over: `prefix` first, whose elements the handlers were
    // already told about (expat's calls for its `starts` start tags and `ends` end tags are
    // to be ignored), then `pending`, then the current chunk from `restOffset` on, then
    // everything after. `lineOffset` is to be added to expat's line numbers.
    struct HandOff {
        std::string prefix;
        int starts = 0;
        int ends = 0;
        std::string pending;
        std::size_t restOffset = 0;
        std::uint64_t lineOffset = 0;
        // Where XmlItemBounds takes over (see XmlItemBounds::ResumeAt), unless it is to
        // measure the XML from its start (`fromStart`).
        bool fromStart = true;
        std::uint64_t position = 0;
        std::uint64_t itemStart = 0;
        bool inItem = true;
        std::int64_t depth = 0;
    };

    // Reads the next chunk. False once the reading was handed over (see handOff()), in
    // this call or before.
    bool Add(std::string_view chunk);
    // The end of the input: true when the document was read whole and well formed; false
    // when it is handed over (its end included) for expat to decide.
    bool Finish();

    bool handedOff() const { return handedOff_; }
    const HandOff& handOff() const { return handOff_; }

private:
    enum class Phase : std::uint8_t { kDeclaration, kProlog, kContent, kEpilog };
    // How a scan of a buffer ended.
    struct Scanned {
        std::size_t consumed;  // the bytes read and told; the rest is the start of an unfinished item
        bool handOff;          // stopped at `consumed`, which expat is to read from
    };

    Scanned Scan(const char* begin, const char* end);
    // Each reads one item at `p` (its first byte); returns where it ends, nullptr when the
    // buffer ends inside it, or sets bail_ and returns p when expat must read it.
    const char* Declaration(const char* p, const char* end);
    const char* StartTag(const char* p, const char* end);
    const char* EndTag(const char* p, const char* end);
    const char* Text(const char* p, const char* end);
    // Appends to `out` the character of the reference at `p` (at "&"): past it, nullptr
    // when the buffer ends inside it, or p when expat must read it.
    const char* Reference(const char* p, const char* end, std::string& out);
    // The length of the valid UTF-8 character at `p` (a byte of 0x80 and above); 0 when
    // it is not one expat takes, -1 when the buffer ends inside it.
    static int Utf8Length(const unsigned char* p, const unsigned char* end);
    void Tell(const char* begin, const char* end);
    // `at` is the position in the XML where the hand-over starts.
    void StartHandOff(std::uint64_t at, std::size_t restOffset, std::string pending);
    std::uint64_t PositionOf(const char* p) const { return bufferPosition_ + static_cast<std::uint64_t>(p - buffer_); }
    bool Stopped() const { return !stopped_.empty(); }

    Handlers handlers_;
    const std::string& stopped_;
    std::uint64_t maxItemBytes_;
    std::uint64_t read_ = 0;            // the bytes of XML read and told
    const char* buffer_ = nullptr;      // the buffer being scanned
    std::uint64_t bufferPosition_ = 0;  // its first byte's position in the XML
    std::uint64_t itemStart_ = 0;       // where the white space before or after the root began
    Phase phase_ = Phase::kDeclaration;
    bool bail_ = false;  // the item just looked at is expat's to read
    bool handedOff_ = false;
    HandOff handOff_;
    std::uint64_t line_ = 1;  // the line of the next byte to read
    std::string carry_;       // the start of an item that the last chunk ended inside
    std::string declaration_;  // the document's XML declaration
    // The open elements' names, one after the other, and where each begins.
    std::string names_;
    std::vector<std::size_t> nameStarts_;
    // A start tag's name and attributes as the handler gets them.
    std::string tag_;
    std::vector<std::size_t> tagParts_;
    std::vector<const XML_Char*> attributes_;
    std::string decoded_;  // a reference's character
};

}  // namespace qn
