// Reads arbitrary bytes as a docx's and an odt's styles part, in two chunks cut where the
// first byte says, with small limits: never a crash or a hang, and a refused part gives
// no styles.
#include "words/documents/named_styles.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = std::min<std::size_t>(data[0], bytes.size());
    for (const auto format : {qn::XmlBodyFormat::kDocx, qn::XmlBodyFormat::kOdt}) {
        qn::NamedStyles styles(format, 64, 4096);
        const bool read = styles.Add(bytes.substr(0, cut)) && styles.Add(bytes.substr(cut)) && styles.Finish();
        if (!read && !styles.empty()) std::abort();
        for (const char* name : {"Emphasis", "a", "Strong", "Normal"}) {
            (void)styles.Of(qn::NamedStyles::Family::kCharacter, name);
            (void)styles.Of(qn::NamedStyles::Family::kParagraph, name);
        }
        (void)styles.DefaultParagraph();
    }
    return 0;
}
