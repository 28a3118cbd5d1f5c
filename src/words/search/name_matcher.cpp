#include "words/search/name_matcher.h"

#include "words/documents/word_rule.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <deque>
#include <map>

namespace qn {

namespace {

bool IsAsciiWhiteSpace(unsigned char c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// What a sequence at the start of [p, p + n) that the matcher reads as one character of
// its own is: white space above ASCII, or a curly apostrophe (U+2019).
enum class Special { kNone, kSpace, kApostrophe };

// Bytes that may begin such a sequence: U+0085 and U+00A0 (C2), U+1680 (E1), U+2000 …
// U+205F with the apostrophe (E2), U+3000 (E3).
bool MayBeginSpecial(unsigned char c)
{
    return c == 0xC2 || (c >= 0xE1 && c <= 0xE3);
}

Special SpecialAt(const unsigned char* p, std::size_t n, std::size_t& length)
{
    if (p[0] == 0xC2) {
        if (n >= 2 && (p[1] == 0x85 || p[1] == 0xA0)) {
            length = 2;
            return Special::kSpace;
        }
        return Special::kNone;
    }
    if (n < 3) return Special::kNone;
    length = 3;
    if (p[0] == 0xE1) return p[1] == 0x9A && p[2] == 0x80 ? Special::kSpace : Special::kNone;
    if (p[0] == 0xE3) return p[1] == 0x80 && p[2] == 0x80 ? Special::kSpace : Special::kNone;
    if (p[0] == 0xE2 && p[1] == 0x80) {
        if (p[2] == 0x99) return Special::kApostrophe;
        if (p[2] <= 0x8A || p[2] == 0xA8 || p[2] == 0xA9 || p[2] == 0xAF) return Special::kSpace;
        return Special::kNone;
    }
    if (p[0] == 0xE2 && p[1] == 0x81 && p[2] == 0x9F) return Special::kSpace;
    return Special::kNone;
}

// The length of the white space character that ends just before `end`; 0 when none does.
std::size_t WhiteSpaceBefore(std::string_view text, std::size_t end)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    if (end >= 1 && IsAsciiWhiteSpace(p[end - 1])) return 1;
    std::size_t length = 0;
    if (end >= 2 && SpecialAt(p + end - 2, 2, length) == Special::kSpace && length == 2) return 2;
    if (end >= 3 && SpecialAt(p + end - 3, 3, length) == Special::kSpace && length == 3) return 3;
    return 0;
}

// A name as the automaton reads it: white space trimmed and each run of it one space,
// curly apostrophes straight.
std::string Normalized(std::string_view name)
{
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    std::string out;
    bool space = false;
    for (std::size_t i = 0; i < name.size();) {
        std::size_t length = 1;
        Special special = Special::kNone;
        if (IsAsciiWhiteSpace(p[i])) special = Special::kSpace;
        else if (MayBeginSpecial(p[i])) special = SpecialAt(p + i, name.size() - i, length);
        if (special == Special::kNone) length = 1;
        if (special == Special::kSpace) {
            space = !out.empty();
            i += length;
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += special == Special::kApostrophe ? '\'' : name[i];
        i += length;
    }
    return out;
}

bool IsWordCharacter(UChar32 c)
{
    return WordCounter::IsLetterOrDigit(static_cast<char32_t>(c)) || (U_GET_GC_MASK(c) & U_GC_M_MASK) != 0;
}

bool HasLetterOrDigit(std::string_view name)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(name.data());
    const auto n = static_cast<std::int32_t>(name.size());
    for (std::int32_t i = 0; i < n;) {
        UChar32 c;
        U8_NEXT(p, i, n, c);
        if (c >= 0 && WordCounter::IsLetterOrDigit(static_cast<char32_t>(c))) return true;
    }
    return false;
}

// `name` with its first character (`all` false) or every character in upper case;
// bytes that are not UTF-8 stay as they are.
std::string Capitals(std::string_view name, bool all)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(name.data());
    const auto n = static_cast<std::int32_t>(name.size());
    std::string out;
    for (std::int32_t i = 0; i < n;) {
        const std::int32_t start = i;
        UChar32 c;
        U8_NEXT(p, i, n, c);
        if (c < 0 || (!all && start > 0)) {
            out.append(name.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
            continue;
        }
        std::uint8_t bytes[U8_MAX_LENGTH];
        std::int32_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, u_toupper(c));
        out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    }
    return out;
}

}  // namespace

NameMatcher::NameMatcher(const std::vector<NameEntry>& entries) : entryCount_(entries.size())
{
    // The patterns: every form of every name, each once, with the entries it names.
    std::map<std::string, std::vector<std::uint32_t>> forms;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        std::vector<std::string> names {entries[e].name};
        names.insert(names.end(), entries[e].aliases.begin(), entries[e].aliases.end());
        for (const std::string& written : names) {
            const std::string name = Normalized(written);
            if (!HasLetterOrDigit(name)) continue;
            std::vector<std::string> variants {name};
            if (!entries[e].exactCase) {
                variants.push_back(Capitals(name, false));
                variants.push_back(Capitals(name, true));
            }
            for (const std::string& variant : variants) {
                std::vector<std::uint32_t>& named = forms[variant];
                if (std::find(named.begin(), named.end(), e) == named.end())
                    named.push_back(static_cast<std::uint32_t>(e));
            }
        }
    }
    for (auto& [pattern, named] : forms) {
        patterns_.push_back(pattern);
        patternEntries_.push_back(std::move(named));
    }

    // Bytes no name holds are one class; white space is one class, as a space.
    for (const std::string& pattern : patterns_)
        for (const char c : pattern) {
            const auto byte = static_cast<unsigned char>(c);
            if (byteClass_[byte] == 0) byteClass_[byte] = static_cast<std::uint16_t>(classCount_++);
        }
    spaceClass_ = byteClass_[static_cast<unsigned char>(' ')];
    apostropheClass_ = byteClass_[static_cast<unsigned char>('\'')];
    for (unsigned c = 0; c < 256; ++c)
        if (IsAsciiWhiteSpace(static_cast<unsigned char>(c))) byteClass_[c] = spaceClass_;

    // The trie of the patterns: node 0 is the start; goto 0 is no edge, as no edge leads
    // back to the start.
    const std::uint32_t classes = classCount_;
    std::vector<std::uint32_t> edges(classes, 0);
    std::vector<std::uint16_t> label {0};
    std::vector<std::int64_t> terminal {-1};
    for (std::uint32_t k = 0; k < patterns_.size(); ++k) {
        std::uint32_t node = 0;
        for (const char c : patterns_[k]) {
            const std::uint16_t cls = byteClass_[static_cast<unsigned char>(c)];
            std::uint32_t& edge = edges[node * classes + cls];
            if (edge == 0) {
                edge = static_cast<std::uint32_t>(label.size());
                label.push_back(cls);
                terminal.push_back(-1);
                edges.resize(edges.size() + classes, 0);
            }
            node = edges[node * classes + cls];
        }
        terminal[node] = k;
    }

    // The automaton, breadth first: each node's moves are its edges, else its fail
    // node's moves; each node's patterns its own and its fail node's.
    const std::size_t nodes = label.size();
    std::vector<std::uint32_t> delta(nodes * classes, 0);
    std::vector<std::uint32_t> fail(nodes, 0);
    std::vector<std::vector<std::uint32_t>> output(nodes);
    std::deque<std::uint32_t> queue {0};
    while (!queue.empty()) {
        const std::uint32_t node = queue.front();
        queue.pop_front();
        if (terminal[node] >= 0) output[node].push_back(static_cast<std::uint32_t>(terminal[node]));
        if (node != 0)
            output[node].insert(output[node].end(), output[fail[node]].begin(), output[fail[node]].end());
        for (std::uint32_t cls = 0; cls < classes; ++cls) {
            const std::uint32_t child = edges[node * classes + cls];
            if (child != 0) {
                fail[child] = node == 0 ? 0 : delta[fail[node] * classes + cls];
                delta[node * classes + cls] = child;
                queue.push_back(child);
            } else {
                delta[node * classes + cls] = node == 0 ? 0 : delta[fail[node] * classes + cls];
            }
        }
    }
    // A run of white space is one space: after a space, more of it leaves the automaton
    // where it is (no name holds two spaces together).
    if (spaceClass_ != 0)
        for (std::uint32_t node = 1; node < nodes; ++node)
            if (label[node] == spaceClass_) delta[node * classes + spaceClass_] = node;

    // States numbered so that those ending a pattern come last: one comparison tells them.
    std::vector<std::uint32_t> number(nodes);
    std::uint32_t next = 0;
    for (std::uint32_t node = 0; node < nodes; ++node)
        if (output[node].empty()) number[node] = next++;
    firstOutputState_ = next;
    for (std::uint32_t node = 0; node < nodes; ++node)
        if (!output[node].empty()) number[node] = next++;
    next_.assign(nodes * classes, 0);
    outputBegin_.assign(nodes - firstOutputState_ + 1, 0);
    std::vector<const std::vector<std::uint32_t>*> outputOf(nodes - firstOutputState_);
    for (std::uint32_t node = 0; node < nodes; ++node) {
        for (std::uint32_t cls = 0; cls < classes; ++cls)
            next_[number[node] * classes + cls] = number[delta[node * classes + cls]];
        if (!output[node].empty()) outputOf[number[node] - firstOutputState_] = &output[node];
    }
    for (std::size_t state = 0; state < outputOf.size(); ++state) {
        outputs_.insert(outputs_.end(), outputOf[state]->begin(), outputOf[state]->end());
        outputBegin_[state + 1] = static_cast<std::uint32_t>(outputs_.size());
    }
    for (unsigned c = 0; c < 256; ++c)
        rootStays_[c] = !MayBeginSpecial(static_cast<unsigned char>(c)) && next_[byteClass_[c]] == 0;
}

bool NameMatcher::Check(std::string_view text, std::uint32_t pattern, std::size_t end, Candidate& candidate) const
{
    // Where the match begins: the pattern read backwards from its end, a space of it
    // standing for a run of white space, its apostrophe for a straight or curly one.
    const std::string& bytes = patterns_[pattern];
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t at = end;
    for (std::size_t j = bytes.size(); j-- > 0;) {
        const char c = bytes[j];
        if (c == ' ') {
            std::size_t length = WhiteSpaceBefore(text, at);
            if (length == 0) return false;
            for (; length != 0; length = WhiteSpaceBefore(text, at)) at -= length;
        } else if (c == '\'' && at >= 3 && p[at - 3] == 0xE2 && p[at - 2] == 0x80 && p[at - 1] == 0x99) {
            at -= 3;
        } else {
            if (at == 0 || text[at - 1] != c) return false;
            --at;
        }
    }
    const std::size_t begin = at;

    const auto* u = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto n = static_cast<std::int32_t>(text.size());
    if (begin > 0) {
        auto i = static_cast<std::int32_t>(begin);
        UChar32 before;
        U8_PREV(u, 0, i, before);
        if (before < 0 || IsWordCharacter(before)) return false;
    }
    bool possessive = false;
    std::size_t stop = end;
    if (end < text.size()) {
        auto i = static_cast<std::int32_t>(end);
        UChar32 after;
        U8_NEXT(u, i, n, after);
        if (after < 0) return false;
        if (IsWordCharacter(after)) {
            if (after != 's' && after != 'S') return false;
            if (i < n) {
                UChar32 further;
                U8_NEXT(u, i, n, further);
                if (further < 0 || IsWordCharacter(further)) return false;
            }
            possessive = true;
            stop = end + 1;
        }
    }
    candidate = {begin, stop, pattern, possessive};
    return true;
}

void NameMatcher::Candidates(std::string_view text, std::vector<Candidate>& found) const
{
    found.clear();
    if (patterns_.empty()) return;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    const std::uint32_t classes = classCount_;
    std::uint32_t state = 0;
    std::size_t i = 0;
    while (i < n) {
        if (state == 0) {
            // Most of a text begins no name: read past it without the automaton.
            while (i < n && rootStays_[p[i]]) ++i;
            if (i == n) break;
        }
        const unsigned char byte = p[i];
        std::uint32_t cls = byteClass_[byte];
        std::size_t length = 1;
        if (byte >= 0xC2 && MayBeginSpecial(byte)) {
            std::size_t specialLength = 0;
            const Special special = SpecialAt(p + i, n - i, specialLength);
            if (special != Special::kNone) {
                length = specialLength;
                cls = special == Special::kSpace ? spaceClass_ : apostropheClass_;
            }
        }
        state = next_[state * classes + cls];
        i += length;
        if (state >= firstOutputState_) {
            const std::uint32_t at = state - firstOutputState_;
            for (std::uint32_t k = outputBegin_[at]; k < outputBegin_[at + 1]; ++k) {
                Candidate candidate;
                if (Check(text, outputs_[k], i, candidate)) found.push_back(candidate);
            }
        }
    }
    if (found.size() < 2) return;
    // The first to begin wins, of those the longest, of equal ones a name of its own over
    // a possessive; what overlaps a winner is dropped.
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.begin != b.begin) return a.begin < b.begin;
        if (a.end != b.end) return a.end > b.end;
        return a.possessive < b.possessive;
    });
    std::size_t kept = 1;
    for (std::size_t k = 1; k < found.size(); ++k)
        if (found[k].begin >= found[kept - 1].end) found[kept++] = found[k];
    found.resize(kept);
}

void NameMatcher::Find(std::string_view paragraph, std::vector<NameMention>& mentions) const
{
    std::vector<Candidate> found;
    Candidates(paragraph, found);
    for (const Candidate& candidate : found)
        for (const std::uint32_t entry : patternEntries_[candidate.pattern])
            mentions.push_back({entry, candidate.begin, candidate.end});
}

void NameMatcher::Count(std::string_view paragraph, std::vector<std::int64_t>& counts) const
{
    thread_local std::vector<Candidate> found;
    Candidates(paragraph, found);
    for (const Candidate& candidate : found)
        for (const std::uint32_t entry : patternEntries_[candidate.pattern]) ++counts[entry];
}

}  // namespace qn
