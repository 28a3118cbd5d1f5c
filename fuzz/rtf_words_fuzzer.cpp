// Counts arbitrary bytes as an RTF document: never a crash or a hang, a reason exactly
// when the count is unknown.
#include "words/documents/document_words.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qn::DocumentLimits limits;
    limits.maxDepth = 64;
    const qn::WordCount count = qn::CountDocumentWords(qn::DocumentFormat::kRtf, bytes, limits);
    if (count.known() == !count.reason.empty()) std::abort();  // a reason exactly when unknown
    if (count.known() && *count.words < 0) std::abort();
    return 0;
}
