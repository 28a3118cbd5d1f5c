/*
 * Searches all of a work's text for one query, in a fixed order: the work's title, author and
 * descriptions; each chapter's fields, its scenes and its documents; then characters, ideas,
 * locations and picture notes. A WorkSearcher holds the query, prepared once as a TextSearch, and
 * a result that every Field, Description and ChapterText call appends hits and troubles to. Each
 * hit is a copy of a WorkSearchHit naming its place, with field, paragraph or snapshot filled in
 * and the words around it from ContextOf. Chapter documents are read through a DocumentTextCache:
 * the caller's, or one that lives only for this call. SearchedDocuments walks the same documents
 * to list the paths a search would read.
 */
#include "words/work_search.h"

#include "model/work_engine.h"
#include "platform/file_error.h"
#include "words/chapter_documents.h"
#include "words/document_text_cache.h"

namespace qn {

std::string_view SearchPlaceName(SearchPlace place)
{
    switch (place) {
    case SearchPlace::kChapter: return "chapter";
    case SearchPlace::kScene: return "scene";
    case SearchPlace::kCharacter: return "character";
    case SearchPlace::kIdea: return "idea";
    case SearchPlace::kLocation: return "location";
    case SearchPlace::kWork: return "work";
    case SearchPlace::kPicture: return "picture";
    }
    // Reached only for a value that is none of the enumerators.
    return "";
}

namespace {

// Places without a chapter or an index keep 0 for both.
WorkSearchHit At(SearchPlace place, std::uint16_t chapterId = 0, int index = 0)
{
    WorkSearchHit hit;
    hit.place = place;
    hit.chapterId = chapterId;
    hit.index = index;
    return hit;
}

class WorkSearcher {
public:
    WorkSearcher(std::string_view query, const SearchOptions& options) : search_(query, options) {}

    // Adds a hit for each place `text` holds the query, each a copy of `where` with its context.
    void Search(std::string_view text, const WorkSearchHit& where)
    {
        for (const TextHit& hit : search_.Find(text)) {
            // The hit is pushed first and then given its context, so `where` itself stays
            // unchanged for the next hit.
            result.hits.push_back(where);
            result.hits.back().context = ContextOf(text, hit);
        }
    }

    void Field(std::string_view text, WorkSearchHit where, std::string_view field)
    {
        where.field = field;
        Search(text, where);
    }

    // Each line of a description is its own text, its paragraph counted from 1, so a phrase split
    // across two lines is not found.
    void Description(const Description& lines, WorkSearchHit where)
    {
        where.field = "description";
        for (std::size_t line = 0; line < lines.size(); ++line) {
            where.paragraph = static_cast<int>(line) + 1;
            Search(lines[line], where);
        }
    }

    // A document that cannot be read is recorded as a trouble for that chapter and snapshot, and
    // the search goes on with the next one.
    void ChapterText(const _engine& work, const _qnSettings& settings, const ChapterRecord& chapter, bool all,
                     DocumentTextCache& cache)
    {
        ForEachDocument(work, settings, chapter, all, [&](int snapshot, const std::string& path) {
            if (path.empty()) {
                result.troubles.push_back({chapter.id, snapshot, UnknownDocumentFormatText()});
                return;
            }
            const CachedText read = cache.Text(path);
            if (!read.text) {
                result.troubles.push_back({chapter.id, snapshot, read.reason});
                return;
            }
            WorkSearchHit where = At(SearchPlace::kChapter, chapter.id);
            where.snapshot = snapshot;
            // The hit's offsets are within its paragraph, which is why the context is taken from
            // that paragraph alone and not from the whole text.
            read.text->Find(search_, [&](std::size_t paragraph, const TextHit& hit) {
                result.hits.push_back(where);
                result.hits.back().paragraph = static_cast<int>(paragraph) + 1;
                result.hits.back().context = ContextOf(read.text->Paragraph(paragraph), hit);
            });
        });
    }

    // Calls each(snapshot, path) for the chapter's documents a search reads, the path empty
    // when the work's format is unknown. A chapter without snapshots is kept without
    // chapter management and has no text. A chapter that counts snapshots but has no
    // folder, or no data folder, is a trouble, as is a folder that cannot be told.
    template <typename Each>
    void ForEachDocument(const _engine& work, const _qnSettings& settings, const ChapterRecord& chapter, bool all,
                         Each&& each)
    {
        // Only the folder check can throw here. A FileError becomes a trouble with snapshot 0,
        // like a missing folder, and the chapter's documents are skipped.
        try {
            if (std::string missing = MissingChapterFolderText(work, settings, chapter); !missing.empty()) {
                result.troubles.push_back({chapter.id, 0, std::move(missing)});
                return;
            }
        } catch (const FileError& error) {
            result.troubles.push_back({chapter.id, 0, error.what()});
            return;
        }
        const int last = chapter.snapshotCount;
        // With `all`, snapshots 1 to last are read, otherwise only the last; with last = 3 and all
        // false, only snapshot 3. A chapter counting 0 snapshots reads none.
        for (int snapshot = all ? 1 : last; snapshot >= 1 && snapshot <= last; ++snapshot)
            each(snapshot, SnapshotDocumentPath(work, settings, chapter.id, snapshot));
    }

    WorkSearchResult result;

private:
    TextSearch search_;
};

}  // namespace

std::vector<std::string> SearchedDocuments(const _engine& work, const _qnSettings& settings, bool allSnapshots)
{
    // The document walk does not use the query, and the troubles it records in this searcher's
    // result are dropped.
    WorkSearcher searcher("", {});
    std::vector<std::string> paths;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter != nullptr; chapter = chapter->next.get())
        searcher.ForEachDocument(work, settings, *chapter, allSnapshots, [&](int, const std::string& path) {
            if (!path.empty()) paths.push_back(path);
        });
    return paths;
}

WorkSearchResult SearchWork(const _engine& work, const _qnSettings& settings, std::string_view query,
                            const SearchOptions& options, DocumentTextCache* cache)
{
    WorkSearcher searcher(query, options);
    // Used only when the caller passes no cache.
    DocumentTextCache ownCache;
    DocumentTextCache& documents = cache != nullptr ? *cache : ownCache;

    const WorkSearchHit main = At(SearchPlace::kWork);
    searcher.Field(work.workName, main, "title");
    searcher.Field(work.author, main, "author");
    searcher.Field(work.shortDescription, main, "shortDescription");
    searcher.Description(work.description, main);

    for (const ChapterRecord* chapter = work.chapters.first(); chapter != nullptr; chapter = chapter->next.get()) {
        const WorkSearchHit entry = At(SearchPlace::kChapter, chapter->id);
        searcher.Field(chapter->name, entry, "name");
        searcher.Field(chapter->shortDescription, entry, "shortDescription");
        searcher.Description(chapter->description, entry);
        const int scenes = work.scenes.CountInChapter(chapter->id);
        // Scenes are visited by their order within the chapter. A missing one is skipped, but the
        // index of each found scene stays its order.
        for (int order = 1; order <= scenes; ++order) {
            const SceneRecord* scene =
                work.scenes.Item(work.scenes.PositionOf(chapter->id, static_cast<std::uint16_t>(order)));
            if (scene == nullptr) continue;
            const WorkSearchHit place = At(SearchPlace::kScene, chapter->id, order);
            searcher.Field(scene->name, place, "name");
            searcher.Description(scene->description, place);
        }
        searcher.ChapterText(work, settings, *chapter, options.allSnapshots, documents);
    }

    // Characters, ideas and locations are each numbered from 1 in list order, the count starting
    // again for each kind.
    int index = 0;
    for (const CharacterRecord* character = work.characters.first(); character != nullptr;
         character = character->next.get()) {
        const WorkSearchHit place = At(SearchPlace::kCharacter, 0, ++index);
        searcher.Field(character->name, place, "name");
        searcher.Field(character->shortDescription, place, "shortDescription");
        searcher.Field(character->nickname, place, "nickname");
        searcher.Field(character->profession, place, "profession");
        searcher.Description(character->description, place);
    }
    index = 0;
    for (const IdeaRecord* idea = work.ideas.first(); idea != nullptr; idea = idea->next.get()) {
        const WorkSearchHit place = At(SearchPlace::kIdea, 0, ++index);
        searcher.Field(idea->name, place, "name");
        searcher.Description(idea->description, place);
    }
    index = 0;
    for (const LocationRecord* location = work.locations.first(); location != nullptr;
         location = location->next.get()) {
        const WorkSearchHit place = At(SearchPlace::kLocation, 0, ++index);
        searcher.Field(location->name, place, "name");
        searcher.Description(location->description, place);
    }
    const auto& names = work.pictures.fileNames();
    const auto& notes = work.pictures.notes();
    // Names and notes are paired by position, stopping at the shorter list.
    for (std::size_t i = 0; i < names.size() && i < notes.size(); ++i) {
        WorkSearchHit place = At(SearchPlace::kPicture);
        place.picture = names[i];
        searcher.Field(notes[i], place, "note");
    }
    // The searcher is not used after this, so its result is moved out rather than copied.
    return std::move(searcher.result);
}

}  // namespace qn
