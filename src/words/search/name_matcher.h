#pragma once

#include "model/entry_kind.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

// A character or a location as the text is searched for it: its name and its other
// names (aliases), each a name of its own.
struct NameEntry {
    EntryKind kind = EntryKind::kCharacter;
    int place = 0;  // from 1, in its list
    std::string name;
    std::vector<std::string> aliases;
    bool exactCase = false;  // found only exactly as written
};

// Where an entry is named: byte offsets into the paragraph searched, `end` past the name
// and past a possessive "s" after it.
struct NameMention {
    std::size_t entry = 0;  // index into the entries the matcher was made from
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const NameMention&, const NameMention&) = default;
};

// Finds every name and alias of a set of entries in a paragraph's text in one pass, all
// names at once (an Aho–Corasick automaton over the names' bytes, made once).
//
// The rules, which the Appearances window and `quillnest-cli appearances` share:
//  - Whole words: a name is found where neither the character before it nor the one after
//    it is a letter, a number or a combining mark (the characters that make a word by the
//    program's word rule; a byte that is not UTF-8 counts as a letter, as there). So
//    "Mary," and "(Mary)" name Mary, "Maryland" and "Rosemary" do not. Letters of every
//    script count: "Ángel", "Jürgen", "Ελένη".
//  - Possessives: "Mary's" and "Mary’s" name Mary (an apostrophe is no letter), and so do
//    "Marys" and "Marys'" — a name followed directly by "s" (the genitive German writes
//    without an apostrophe, as English plural possessives).
//  - Longest first: where names overlap, the one that begins first wins, and of those the
//    longest; "Mary Ann" names Mary Ann only, not also Mary (nor Ann). A name of its own
//    wins over a shorter one with a possessive "s": "Marys" is Marys where both are names.
//  - White space: any run of white space in the text (spaces, tabs, no-break and narrow
//    spaces; a line break inside a paragraph is a space already) is one space, as in a
//    name: "Mary Ann" is found across a line break. A curly apostrophe (’) is the
//    straight one ('), in names and text.
//  - Case: a name is found as written, with its first letter a capital, or all in capitals
//    ("Hope", "HOPE"; an alias written "the captain" also as "The captain"); a name
//    written with a capital is never found all in lower case, so "hope" and "will" name
//    no one called Hope or Will. Upper case is Unicode's simple mapping of each character.
//    An entry set to exact case is found only as written.
//  - A name is matched on the paragraph's text, its runs joined, so an italic word inside
//    it does not split it. Names are not found across paragraphs.
//  - A name shared by several entries (two characters called John, a person and a city
//    called Paris) names each of them.
//  - A name with no letter or number in it (empty, "—") is left out.
// Bytes that are not UTF-8, in names or in text, are compared as they are.
//
// Immutable once made; safe to use from any number of threads.
class NameMatcher {
public:
    explicit NameMatcher(const std::vector<NameEntry>& entries);

    // Appends the mentions in `paragraph`, in the order they begin.
    void Find(std::string_view paragraph, std::vector<NameMention>& mentions) const;

    // Adds the mentions of each entry in `paragraph` to counts[entry] (counts has one
    // element for each entry).
    void Count(std::string_view paragraph, std::vector<std::int64_t>& counts) const;

    std::size_t entryCount() const { return entryCount_; }
    std::size_t patternCount() const { return patterns_.size(); }

private:
    // A match of a pattern found by the automaton, before its word edges are looked at.
    struct Candidate {
        std::size_t begin;
        std::size_t end;
        std::uint32_t pattern;
        bool possessive;
    };

    void Candidates(std::string_view text, std::vector<Candidate>& found) const;
    bool Check(std::string_view text, std::uint32_t pattern, std::size_t end, Candidate& candidate) const;

    std::size_t entryCount_ = 0;
    std::vector<std::string> patterns_;                       // as the automaton reads them
    std::vector<std::vector<std::uint32_t>> patternEntries_;  // the entries each names
    std::uint16_t byteClass_[256] = {};  // 0 for the bytes no name holds: up to 257 classes
    std::uint32_t classCount_ = 1;
    std::uint16_t spaceClass_ = 0;       // white space; 0 when no name has any
    std::uint16_t apostropheClass_ = 0;  // an apostrophe; 0 when no name has one
    bool rootStays_[256] = {};          // bytes read past while nothing has begun to match
    std::vector<std::uint32_t> next_;   // state × class → state; state 0 the start
    std::uint32_t firstOutputState_ = 0;  // states from here on end a pattern
    std::vector<std::uint32_t> outputBegin_;  // for each output state, its patterns in outputs_
    std::vector<std::uint32_t> outputs_;
};

}  // namespace qn
