#pragma once

#include "words/word_rule.h"

#include <expat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

// Which body a document's main XML part holds.
enum class XmlBodyFormat {
    kDocx,  // word/document.xml of WordprocessingML
    kOdt,   // content.xml of OpenDocument text
};

// Counts the words of the body of a docx or odt document's main XML part, fed in chunks
// of any size as it is inflated, so no tree is ever built. Elements are matched by their
// namespace URI, never by prefix: the reader keeps the document's namespace declarations
// itself, since only a handful of elements matter and expat's own namespace processing
// would spell out the URI of every element of a large document. Refused, with the reason: an entity declaration (real
// word processors never write one, and it is how "billion laughs" and external entities
// get in), nesting deeper than `maxDepth`, and XML that is not well formed.
class XmlBodyWords {
public:
    XmlBodyWords(XmlBodyFormat format, int maxDepth);
    ~XmlBodyWords();
    XmlBodyWords(const XmlBodyWords&) = delete;
    XmlBodyWords& operator=(const XmlBodyWords&) = delete;

    // Parses the next chunk; false once the XML was refused (see failure()).
    bool Add(std::string_view chunk);
    // Ends the input; false when the XML was refused or is incomplete.
    bool Finish();

    std::int64_t words() const { return counter_.words(); }
    const std::string& failure() const { return failure_; }

private:
    // What an element means to the count.
    enum class Role : std::uint8_t { kNone, kBody, kText, kBreak, kHyphen, kSkipped, kParagraph };
    // The namespaces whose elements matter.
    enum class Namespace : std::uint8_t { kOther, kWordMain, kMarkupCompatibility, kOffice, kText };
    // A prefix declared on the element at `depth` (the default namespace has none).
    struct Binding {
        std::string prefix;
        Namespace uri;
        int depth;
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
    bool Parse(const char* data, int length, bool last);
    void Refuse(std::string reason);

    XmlBodyFormat format_;
    int maxDepth_;
    XML_Parser parser_;
    WordCounter counter_;
    std::string failure_;

    int depth_ = 0;
    int bodyDepth_ = 0;     // the depth of the body element; 0 outside it
    int skippedDepth_ = 0;  // the depth of an element whose content is no text; 0 when none
    int textDepth_ = 0;     // docx: the depth of the w:t being read; 0 when none
    std::vector<int> paragraphDepths_;  // the open paragraphs (a text box's nest in one)

    std::vector<Binding> bindings_;  // innermost last
    // The last prefix looked up: nearly every element of a body has the same prefix.
    std::string lastPrefix_;
    Namespace lastNamespace_ = Namespace::kOther;
    bool lastValid_ = false;
};

}  // namespace qn
