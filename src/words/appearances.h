#pragma once

#include "model/alias_file.h"
#include "words/search/name_matcher.h"
#include "words/work_search.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qn {

class _engine;
class _qnSettings;
class DocumentTextCache;
class SearchableText;

// The characters (first) and locations of `work` as the matcher takes them: each with its
// name, its place in its list, and the aliases and exact case `aliases` keeps for it
// (AlsoKnownAsOf: none kept for an entry of another name that stood there).
std::vector<NameEntry> NameEntriesOf(const _engine& work, const WorkAliases& aliases = {});

// How often each entry is named in the text of one chapter's latest snapshot.
struct ChapterAppearances {
    std::uint16_t chapterId = 0;
    std::string name;
    bool hasText = false;  // false for a chapter without snapshots, or one that could not be read
    std::vector<std::int64_t> mentions;  // for each entry
    // For each of the chapter's scenes in their order, for each entry; empty when the
    // chapter's text cannot be told apart into its scenes (see SplitIntoScenes).
    std::vector<std::vector<std::int64_t>> sceneMentions;
};

enum class AppearanceHintKind : std::uint8_t {
    kViewpointNotNamed,  // the scene's point-of-view character is never named
    kLocationNotNamed,   // the scene's location is never named, another location is
};

// Where the text and the plan may disagree: a hint for the writer, nothing more.
struct AppearanceHint {
    std::uint16_t chapterId = 0;
    int scene = 0;  // from 1, in its chapter
    AppearanceHintKind kind = AppearanceHintKind::kViewpointNotNamed;
    std::size_t entry = 0;  // the entry the hint is about, an index into the entries
    std::string text;
};

struct Appearances {
    std::vector<ChapterAppearances> chapters;  // in the work's order
    std::vector<AppearanceHint> hints;         // chapter by chapter, scene by scene
    std::vector<SearchTrouble> troubles;       // chapters whose text could not be read
};

// The parts of a text between its scene breaks (paragraphs for which IsSceneBreakText
// holds), as paragraph ranges [begin, end); a part without a word is left out, as the
// import leaves it out (its paragraphs belong to the scene before). A text without a
// break is one part.
struct TextPart {
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::vector<TextPart> SplitIntoScenes(const SearchableText& text);

// Finds every entry of `entries` in the latest snapshot of each chapter of `work`, by the
// rules of NameMatcher, one pass over each text for all names. Where the chapter's text
// splits into as many parts (SplitIntoScenes) as the chapter has scenes, the mentions are
// also counted for each scene; else for the chapter only.
//
// Then checks them against the plan, scene by scene, on the scene's text where there is
// one, else on the chapter's: a scene's point-of-view character never named, a scene's
// location never named while another location is. A chapter without text (no snapshots,
// or one that could not be read) gives no hints.
//
// A chapter without snapshots (kept without chapter management) has no text; a document
// that cannot be read, or a chapter that counts snapshots but has no folder, is a trouble.
// Documents are taken from `cache` (see DocumentTextCache::Read to read them beforehand),
// without one each is read for this only. Nothing is written.
Appearances FindAppearances(const _engine& work, const _qnSettings& settings, const std::vector<NameEntry>& entries,
                            DocumentTextCache* cache = nullptr);

// The documents FindAppearances reads in `work`: each chapter's latest.
std::vector<std::string> AppearanceDocuments(const _engine& work, const _qnSettings& settings);

}  // namespace qn
