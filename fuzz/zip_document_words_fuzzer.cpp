// Counts arbitrary bytes as a docx and as an odt document, with small limits so that an
// inflating entry meets them quickly: never a crash or a hang, a reason exactly when the
// count is unknown.
#include "words/documents/document_words.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qn::DocumentLimits limits;
    limits.maxXmlBytes = 1 << 20;
    limits.maxDepth = 64;
    for (const auto format : {qn::DocumentFormat::kDocx, qn::DocumentFormat::kOdt}) {
        const qn::WordCount count = qn::CountDocumentWords(format, bytes, limits);
        if (count.known() == !count.reason.empty()) std::abort();
        if (count.known() && *count.words < 0) std::abort();
    }
    return 0;
}
