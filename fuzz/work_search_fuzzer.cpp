// Feeds arbitrary bytes to the work file reader and searches whatever it accepts: the
// title, author, names, short descriptions, nicknames, professions and description lines
// of the work and of every entry, for a few fixed queries (white space, a NUL, accents,
// characters that grow when case folded, bytes that are not UTF-8) and for texts of the
// work itself, with every combination of the search's options.
//
// Besides not crashing, every hit must lie inside its text, in order and without
// overlapping the one before, its context must hold it, and a kept text (which passes
// over the paragraphs whose prepared form does not hold the query) must find exactly what
// searching each paragraph finds.
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "words/documents/document_text.h"
#include "words/search/searchable_text.h"
#include "words/search/text_search.h"
#include "words/work_search.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const std::vector<std::string>& FixedQueries()
{
    static const std::vector<std::string> queries = {
        "a",
        " ",
        "\t \t",
        std::string("\0", 1),
        std::string("a\0", 2),
        "e",
        "caf\xC3\xA9",                  // é as one character
        "cafe\xCC\x81",                 // e and a combining acute
        "\xCC\x81",                     // only an accent: nothing once accents are ignored
        "STRASSE",                      // finds "Straße" by full case folding
        "\xC4\xB0",                     // İ: folds to two characters
        "\xEF\xAC\x83",                 // the ﬃ ligature: folds to three
        "\xEF\xBF\xBD",                 // U+FFFD: what bytes that are not UTF-8 are searched as
        "\xF0\x9F\x98\x80",             // an emoji, outside the first plane
        "\xFF",                         // not UTF-8 itself
        "\xE2\x80",                     // a character cut short
        "\xC2\xA0" "a",                 // a no-break space
    };
    return queries;
}

qn::SearchOptions OptionsNumber(unsigned bits)
{
    qn::SearchOptions options;
    options.matchCase = (bits & 1) != 0;
    options.wholeWords = (bits & 2) != 0;
    options.ignoreAccents = (bits & 4) != 0;
    return options;
}

// Every text of the work a search looks in, other than its chapters' documents.
std::vector<std::string> SearchedTexts(const qn::_engine& work)
{
    std::vector<std::string> texts;
    const auto field = [&](std::string_view text) { texts.emplace_back(text); };
    const auto lines = [&](const qn::Description& description) {
        for (const std::string& line : description) texts.push_back(line);
    };
    field(work.workName);
    field(work.author);
    field(work.shortDescription);
    lines(work.description);
    for (const qn::ChapterRecord* chapter = work.chapters.first(); chapter != nullptr; chapter = chapter->next.get()) {
        field(chapter->name);
        field(chapter->shortDescription);
        lines(chapter->description);
    }
    for (const qn::SceneRecord* scene = work.scenes.first(); scene != nullptr; scene = scene->next.get()) {
        field(scene->name);
        lines(scene->description);
    }
    for (const qn::CharacterRecord* character = work.characters.first(); character != nullptr;
         character = character->next.get()) {
        field(character->name);
        field(character->shortDescription);
        field(character->nickname);
        field(character->profession);
        lines(character->description);
    }
    for (const qn::IdeaRecord* idea = work.ideas.first(); idea != nullptr; idea = idea->next.get()) {
        field(idea->name);
        lines(idea->description);
    }
    for (const qn::LocationRecord* location = work.locations.first(); location != nullptr;
         location = location->next.get()) {
        field(location->name);
        lines(location->description);
    }
    return texts;
}

void CheckHits(std::string_view text, const std::vector<qn::TextHit>& hits)
{
    std::size_t after = 0;
    for (const qn::TextHit& hit : hits) {
        if (hit.begin < after || hit.end <= hit.begin || hit.end > text.size()) std::abort();
        after = hit.end;
        const qn::HitContext context = qn::ContextOf(text, hit);
        if (context.matchBegin > context.matchEnd || context.matchEnd > context.context.size()) std::abort();
    }
}

// Searches each text alone and all of them as the paragraphs of a kept text: both must
// find the same.
void SearchTexts(const std::vector<std::string>& texts, const qn::SearchableText& kept, const qn::TextSearch& search)
{
    std::vector<std::vector<qn::TextHit>> alone(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        alone[i] = search.Find(texts[i]);
        CheckHits(texts[i], alone[i]);
    }
    std::vector<std::vector<qn::TextHit>> together(texts.size());
    kept.Find(search, [&](std::size_t paragraph, const qn::TextHit& hit) {
        if (paragraph >= together.size()) std::abort();
        together[paragraph].push_back(hit);
    });
    if (together != alone) std::abort();
}

void SearchWholeWork(const qn::_engine& work, const qn::_qnSettings& settings, std::string_view query,
                const qn::SearchOptions& options)
{
    const qn::WorkSearchResult result = qn::SearchWork(work, settings, query, options);
    for (const qn::WorkSearchHit& hit : result.hits) {
        const qn::HitContext& context = hit.context;
        if (context.matchBegin > context.matchEnd || context.matchEnd > context.context.size()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qn::StoredWork stored;
    try {
        stored = qn::DecodeWorkFile(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const qn::WorkFileError&) {
        return 0;  // refused, as damaged input should be
    }
    if (stored.version == 0) return 0;
    qn::_engine work;
    qn::HandOver(std::move(stored), work);
    // A works folder that is not there: the search reads no document, only the work.
    qn::_qnSettings settings;
    settings.worksPath = "/nonexistent-quillnest-works";

    const std::vector<std::string> texts = SearchedTexts(work);
    qn::DocumentText document;
    for (const std::string& text : texts) document.paragraphs.push_back({0, {{text}}});
    const qn::SearchableText kept(document);

    // The fixed queries each with one combination of options, the work's own texts (the
    // title, a character's and an idea's name, a description's first line) with all.
    std::vector<std::pair<std::string, unsigned>> queries;
    const std::vector<std::string>& fixed = FixedQueries();
    for (std::size_t i = 0; i < fixed.size(); ++i) queries.emplace_back(fixed[i], static_cast<unsigned>(i % 8));
    std::vector<std::string> own = {work.workName.str()};
    if (const qn::CharacterRecord* character = work.characters.first()) own.push_back(character->name.str());
    if (const qn::IdeaRecord* idea = work.ideas.first()) own.push_back(idea->name.str());
    if (!work.description.empty()) own.push_back(work.description.front().substr(0, 64));
    for (const std::string& text : own)
        for (unsigned bits = 0; bits < 8; ++bits) queries.emplace_back(text, bits);

    for (const auto& [query, bits] : queries) {
        const qn::SearchOptions options = OptionsNumber(bits);
        const qn::TextSearch search(query, options);
        if (search.Empty()) continue;  // the command refuses such a query
        SearchTexts(texts, kept, search);
        SearchWholeWork(work, settings, query, options);
    }
    (void)qn::SearchedDocuments(work, settings, true);
    return 0;
}
