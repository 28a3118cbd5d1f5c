#pragma once

#include "words/search/text_search.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qn {

class _engine;
class _qnSettings;
class DocumentTextCache;

// What a hit is in.
enum class SearchPlace { kChapter, kScene, kCharacter, kIdea, kLocation, kWork, kPicture };

// "chapter", "scene", "character", "idea", "location", "work", "picture".
std::string_view SearchPlaceName(SearchPlace place);

// A hit in the work. A chapter's text has a snapshot and a paragraph and no field; every
// other hit is in a field of the work or of an entry ("name", "description", …).
struct WorkSearchHit {
    SearchPlace place = SearchPlace::kWork;
    std::uint16_t chapterId = 0;  // a chapter's, and the chapter a scene belongs to
    int snapshot = 0;             // a chapter's text: the snapshot's number
    // From 1: the paragraph of a chapter's text, the line of a description.
    int paragraph = 0;
    // From 1: a scene's place in its chapter; a character's, idea's or location's in its list.
    int index = 0;
    std::string field;            // empty for a chapter's text
    std::string picture;          // a picture's file name
    HitContext context;
};

// A chapter document that could not be searched, and why.
struct SearchTrouble {
    std::uint16_t chapterId = 0;
    int snapshot = 0;
    std::string reason;
};

struct WorkSearchResult {
    std::vector<WorkSearchHit> hits;
    std::vector<SearchTrouble> troubles;
};

// Searches `work` for `query` (TextSearch): first the work's main information (title,
// author, short description, description), then chapter by chapter its name, short
// description, description, its scenes' names and descriptions in their order and the
// text of its latest snapshot (with allSnapshots of every snapshot, from the first),
// paragraph by paragraph; then the characters (name, short description, nickname,
// profession, description), ideas and locations (name, description) and the notes of the
// work's pictures (as `work.pictures` holds them). A description is searched line by line,
// a chapter's text paragraph by paragraph, so a phrase is found within a line or a
// paragraph, whatever its emphasis.
//
// A chapter without snapshots (kept without chapter management) has no text to search.
// A snapshot document that cannot be read is a trouble, and so is a chapter that counts
// snapshots but whose folder, or the whole data folder, is not there (snapshot 0: the
// chapter); the search goes on. Documents are read with the limits of DocumentLimits.
// Nothing is written.
//
// Documents are taken from `cache`, read there unless their text is kept (see
// DocumentTextCache::Read to read them beforehand, on another thread); without one, each
// is read for this search only.
WorkSearchResult SearchWork(const _engine& work, const _qnSettings& settings, std::string_view query,
                            const SearchOptions& options, DocumentTextCache* cache = nullptr);

// The documents SearchWork reads in `work`, with or without all snapshots.
std::vector<std::string> SearchedDocuments(const _engine& work, const _qnSettings& settings, bool allSnapshots);

}  // namespace qn
