/*
 * Counts how often each character and location is named in every chapter's latest snapshot, and
 * derives hints where a scene's plan disagrees with its text. NameEntriesOf builds the entries
 * that NameMatcher matches. FindAppearances reads each chapter through a DocumentTextCache, splits
 * it at scene breaks, counts part by part and sums the parts into chapter totals. It keeps
 * per-scene counts only when there are as many parts as scenes, then checks each planned scene.
 * Chapters whose text cannot be reached become troubles, not counts.
 */
#include "words/appearances.h"

#include "model/work_engine.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "words/chapter_documents.h"
#include "words/document_text_cache.h"
#include "words/documents/scene_break.h"
#include "words/documents/word_rule.h"
#include "words/search/searchable_text.h"

#include <unicode/utf8.h>

#include <optional>

namespace qn {

std::vector<NameEntry> NameEntriesOf(const _engine& work, const WorkAliases& aliases)
{
    std::vector<NameEntry> entries;
    // Place is the 1-based position within its own list and restarts for locations. The same
    // number keys the aliases lookup, and EntryAt relies on it to find a scene's point-of-view
    // character and location.
    const auto add = [&](EntryKind kind, NamedKind named, int place, std::string name) {
        AlsoKnownAs aka = AlsoKnownAsOf(aliases, work, named, static_cast<std::uint16_t>(place));
        entries.push_back({kind, place, std::move(name), std::move(aka.aliases), aka.exactCase});
    };
    int place = 0;
    for (const CharacterRecord* character = work.characters.first(); character != nullptr;
         character = character->next.get())
        add(EntryKind::kCharacter, NamedKind::kCharacter, ++place, character->name.str());
    place = 0;
    for (const LocationRecord* location = work.locations.first(); location != nullptr;
         location = location->next.get())
        add(EntryKind::kLocation, NamedKind::kLocation, ++place, location->name.str());
    return entries;
}

namespace {

// Whether a paragraph holds a word: a letter or a number, or a byte that is not UTF-8,
// which the word rule counts as a letter.
bool HasWord(std::string_view paragraph)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(paragraph.data());
    const auto n = static_cast<std::int32_t>(paragraph.size());
    for (std::int32_t i = 0; i < n;) {
        UChar32 c;
        // U8_NEXT moves i past one code point and yields a negative c for an ill-formed sequence,
        // so such a byte counts as a word here.
        U8_NEXT(p, i, n, c);
        if (c < 0 || WordCounter::IsLetterOrDigit(static_cast<char32_t>(c))) return true;
    }
    return false;
}

// The entry of `kind` at `place` (from 1), or none.
std::optional<std::size_t> EntryAt(const std::vector<NameEntry>& entries, EntryKind kind, int place)
{
    if (place < 1) return std::nullopt;
    for (std::size_t e = 0; e < entries.size(); ++e)
        if (entries[e].kind == kind && entries[e].place == place) return e;
    return std::nullopt;
}

void CheckScene(const std::vector<NameEntry>& entries, const SceneRecord& scene, std::uint16_t chapterId, int order,
                const std::vector<std::int64_t>& counts, bool sceneText, std::vector<AppearanceHint>& hints)
{
    // The counts are the scene's own when sceneText is set, else the whole chapter's; the hint's
    // wording says which text was searched.
    if (const auto pov = EntryAt(entries, EntryKind::kCharacter, scene.povCharacter); pov && counts[*pov] == 0) {
        const std::string text =
            sceneText ? FillText(CoreText("qn::Appearances",
                                          "Scene %1: the point-of-view character %2 is never named in its text."),
                                 {std::to_string(order), entries[*pov].name})
                      : FillText(CoreText("qn::Appearances", "Scene %1: the point-of-view character %2 is never "
                                                             "named in the chapter's text."),
                                 {std::to_string(order), entries[*pov].name});
        hints.push_back({chapterId, order, AppearanceHintKind::kViewpointNotNamed, *pov, text});
    }
    const auto location = EntryAt(entries, EntryKind::kLocation, scene.location);
    // A location hint needs the planned location unnamed and some other location named; a text
    // naming no location gives no hint.
    if (!location || counts[*location] != 0) return;
    // The location named most often instead, the first of them on a tie.
    std::optional<std::size_t> named;
    // Strict > keeps the earliest entry on a tie, so two locations named 3 times each yield the
    // first.
    for (std::size_t e = 0; e < entries.size(); ++e)
        if (entries[e].kind == EntryKind::kLocation && counts[e] > 0 && (!named || counts[e] > counts[*named]))
            named = e;
    if (!named) return;
    const std::string text =
        sceneText ? FillText(CoreText("qn::Appearances",
                                      "Scene %1 is set at %2, which its text never names; it names %3."),
                             {std::to_string(order), entries[*location].name, entries[*named].name})
                  : FillText(CoreText("qn::Appearances",
                                      "Scene %1 is set at %2, which the chapter's text never names; it names %3."),
                             {std::to_string(order), entries[*location].name, entries[*named].name});
    hints.push_back({chapterId, order, AppearanceHintKind::kLocationNotNamed, *location, text});
}

}  // namespace

std::vector<TextPart> SplitIntoScenes(const SearchableText& text)
{
    std::vector<TextPart> parts;
    TextPart part;
    bool hasWord = false;
    // close ends the current part at `end` and keeps it only if it held a word. It then starts the
    // next part just past `end`, after the break paragraph.
    const auto close = [&](std::size_t end) {
        part.end = end;
        if (hasWord) parts.push_back(part);
        part = {end + 1, end + 1};
        hasWord = false;
    };
    const std::size_t count = text.paragraphCount();
    // Paragraphs A, break, empty, break, B give parts [0,1) and [4,5). The part [2,3) has no word
    // and is dropped.
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view paragraph = text.Paragraph(i);
        if (IsSceneBreakText(paragraph)) {
            close(i);
        } else if (!hasWord && HasWord(paragraph)) {
            hasWord = true;
        }
    }
    // Closes the last part; an empty text or a trailing break leaves it without a word, so it is
    // dropped.
    close(count);
    return parts;
}

std::vector<std::string> AppearanceDocuments(const _engine& work, const _qnSettings& settings)
{
    std::vector<std::string> paths;
    // Empty paths are left out, so the list can be shorter than the chapter list.
    for (const std::string& path : LatestDocumentPaths(work, settings))
        if (!path.empty()) paths.push_back(path);
    return paths;
}

Appearances FindAppearances(const _engine& work, const _qnSettings& settings, const std::vector<NameEntry>& entries,
                            DocumentTextCache* cache)
{
    // Without a caller's cache, each document is read into this local cache, which is dropped on
    // return.
    DocumentTextCache ownCache;
    DocumentTextCache& documents = cache != nullptr ? *cache : ownCache;
    const NameMatcher matcher(entries);
    Appearances result;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter != nullptr; chapter = chapter->next.get()) {
        ChapterAppearances& row = result.chapters.emplace_back();
        row.chapterId = chapter->id;
        row.name = chapter->name.str();
        // Mentions are sized for every entry even for chapters skipped below, so every row stays
        // aligned with the entries and holds zeros.
        row.mentions.assign(entries.size(), 0);
        if (chapter->snapshotCount == 0) continue;

        std::string missing;
        try {
            // A FileError from the folder check becomes a trouble like a missing folder, with 0
            // where the later troubles give the snapshot count.
            missing = MissingChapterFolderText(work, settings, *chapter);
        } catch (const FileError& error) {
            missing = error.what();
        }
        if (!missing.empty()) {
            result.troubles.push_back({chapter->id, 0, std::move(missing)});
            continue;
        }
        const std::string path = LatestDocumentPath(work, settings, *chapter);
        if (path.empty()) {
            result.troubles.push_back({chapter->id, chapter->snapshotCount, UnknownDocumentFormatText()});
            continue;
        }
        const CachedText read = documents.Text(path);
        if (!read.text) {
            result.troubles.push_back({chapter->id, chapter->snapshotCount, read.reason});
            continue;
        }
        row.hasText = true;

        // Counted part by part; the parts are the chapter's scenes when there are as many.
        const SearchableText& text = *read.text;
        const std::vector<TextPart> parts = SplitIntoScenes(text);
        std::vector<std::vector<std::int64_t>> partMentions(parts.size(), std::vector<std::int64_t>(entries.size(), 0));
        std::size_t part = 0;
        for (std::size_t i = 0; i < text.paragraphCount(); ++i) {
            while (part < parts.size() && i >= parts[part].end) ++part;
            // A paragraph outside every part has no word, so names nothing.
            std::vector<std::int64_t>& counts =
                part < parts.size() && i >= parts[part].begin ? partMentions[part] : row.mentions;
            matcher.Count(text.Paragraph(i), counts);
        }
        // Part counts are added onto row.mentions, which already holds counts from paragraphs
        // outside every part, giving the chapter total.
        for (const std::vector<std::int64_t>& counts : partMentions)
            for (std::size_t e = 0; e < entries.size(); ++e) row.mentions[e] += counts[e];
        const int scenes = work.scenes.CountInChapter(chapter->id);
        // Scene counts are kept only on a one-to-one match; for example, 3 parts for 3 scenes
        // qualify, while 2 parts for 3 scenes keep chapter totals only.
        const bool perScene = scenes > 0 && parts.size() == static_cast<std::size_t>(scenes);
        if (perScene) row.sceneMentions = std::move(partMentions);

        for (int order = 1; order <= scenes; ++order) {
            const SceneRecord* scene =
                work.scenes.Item(work.scenes.PositionOf(chapter->id, static_cast<std::uint16_t>(order)));
            if (scene == nullptr) continue;
            CheckScene(entries, *scene, chapter->id, order,
                       perScene ? row.sceneMentions[static_cast<std::size_t>(order) - 1] : row.mentions, perScene,
                       result.hints);
        }
    }
    return result;
}

}  // namespace qn
