/*
 * Holds one process-wide translator pointer, returns texts through it or unchanged, and fills
 * numbered %N placeholders in a single left-to-right scan.
 */
#include "platform/core_text.h"

#include <atomic>
#include <vector>

namespace qn {

namespace {

// Atomic, because CoreText loads it from any thread.
std::atomic<TextTranslator> translator {nullptr};

}  // namespace

void SetTextTranslator(TextTranslator translate)
{
    translator.store(translate);
}

std::string CoreText(const char* context, const char* source)
{
    const TextTranslator translate = translator.load();
    return translate != nullptr ? translate(context, source) : std::string(source);
}

std::string FillText(std::string_view text, std::initializer_list<std::string_view> arguments)
{
    const std::vector<std::string_view> values(arguments);
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With arguments {"a.txt"}, "%1 and %2" gives "a.txt and %2": %2 has no argument and is
        // copied as it is, and substituted text is never rescanned.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < values.size()) {
                filled += values[index];
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

}  // namespace qn
