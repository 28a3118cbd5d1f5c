// Feeds arbitrary bytes to the name matcher: the lines before the first NUL are names
// (a line beginning with a tab is an alias of the name before it, one beginning with "="
// a name of exact case), the bytes after it a paragraph; both may be anything, UTF-8 or
// not, white space of every kind and apostrophes straight and curly.
//
// Besides not crashing, every mention must lie inside the paragraph, the mentions must
// come in order without overlapping (but for one span naming several entries), and
// counting must find what finding finds.
#include "words/search/name_matcher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view names = input.substr(0, split);
    const std::string_view text = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    std::vector<qn::NameEntry> entries;
    for (std::size_t start = 0; start <= names.size();) {
        std::size_t end = names.find('\n', start);
        if (end == std::string_view::npos) end = names.size();
        std::string_view line = names.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] == '\t' && !entries.empty()) {
            entries.back().aliases.emplace_back(line.substr(1));
            continue;
        }
        qn::NameEntry entry;
        entry.place = static_cast<int>(entries.size()) + 1;
        entry.exactCase = !line.empty() && line[0] == '=';
        entry.name = std::string(entry.exactCase ? line.substr(1) : line);
        entries.push_back(std::move(entry));
        if (entries.size() > 200) break;
    }

    const qn::NameMatcher matcher(entries);
    std::vector<qn::NameMention> mentions;
    matcher.Find(text, mentions);
    std::vector<std::int64_t> counts(entries.size(), 0);
    for (std::size_t k = 0; k < mentions.size(); ++k) {
        const qn::NameMention& mention = mentions[k];
        if (mention.entry >= entries.size() || mention.begin >= mention.end || mention.end > text.size()) std::abort();
        if (k > 0) {
            const qn::NameMention& before = mentions[k - 1];
            const bool sameSpan = before.begin == mention.begin && before.end == mention.end;
            if (!sameSpan && mention.begin < before.end) std::abort();
        }
        ++counts[mention.entry];
    }
    std::vector<std::int64_t> counted(entries.size(), 0);
    matcher.Count(text, counted);
    if (counted != counts) std::abort();
    return 0;
}
