/*
 * Renders a decoded StoredWork for the info command, either as indented readable text or as one
 * line of JSON. Both walk the header and then the linked lists of chapters, scenes, characters,
 * ideas and locations, from first() along next, in list order. The text numbers each record from 1
 * and shows names for the form and document format where they exist. The JSON keeps the raw
 * numbers, adds word counts matched to chapters by position and goes through JsonText, so invalid
 * bytes in the work still give valid JSON.
 */
#include "cli/support/work_info.h"

#include "cli/support/json_text.h"
#include "model/choice_names.h"
#include "model/work_folder.h"
#include "model/genre_catalogue.h"
#include "model/work_file.h"

#include <sstream>

namespace qn {

namespace {

void TextDescription(std::ostringstream& out, const Description& description, const char* indent)
{
    // Each line gets the indent and "| ", so an empty description line still shows, as "  | ".
    for (const std::string& line : description) out << indent << "| " << line << '\n';
}

// "1 scene", "2 scenes": the singular for one only.
std::string Counted(long long count, const char* one, const char* many)
{
    // Zero counts as many: 0 gives "0 scenes", 1 gives "1 scene", 2 gives "2 scenes".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The name a number stands for; the number itself where it names nothing (a damaged file).
std::string NameOrNumber(std::string_view name, int number)
{
    return name.empty() ? std::to_string(number) : std::string(name);
}

}  // namespace

std::string WorkInfoText(const StoredWork& work)
{
    const WorkHeader& header = work.header;
    // The catalogue turns the genre and subgenre numbers into the names shown beside them.
    const cGenres genres;
    std::ostringstream out;
    // Form and document format go through NameOrNumber, so an unknown number prints bare; genre
    // and subgenre always print the number followed by the catalogue's name in parentheses.
    out << "Version: " << int(work.version) << '\n'
        << "Work name: " << header.workName.view() << '\n'
        << "Author: " << header.author.view() << '\n'
        << "Form: " << NameOrNumber(FormName(header.workForm), header.workForm) << '\n'
        << "Genre: " << int(header.genre) << " (" << genres.GenreName(header.genre) << ")\n"
        << "Subgenre: " << int(header.subgenre) << " (" << genres.SubgenreName(header.genre, header.subgenre)
        << ")\n"
        << "Chapter management: " << (header.editingManagement ? "on" : "off") << '\n'
        << "Data folder: " << header.dataFolder.view() << '\n'
        << "Document format: " << NameOrNumber(DocumentExtension(header.documentFormat), header.documentFormat)
        << '\n'
        << "Short description: " << header.shortDescription.view() << '\n'
        << "Description: " << header.description.size() << " lines\n";
    TextDescription(out, header.description, "  ");
    out << "Last chapter ID: " << work.chapters.LastId() << '\n';

    out << "Chapters: " << work.chapters.count() << '\n';
    // One 1-based counter serves every list and is reset before each, so each list is numbered
    // from 1.
    int position = 0;
    for (const ChapterRecord* c = work.chapters.first(); c; c = c->next.get())
        out << "  " << ++position << ". [ID " << c->id << "] " << c->name.view() << " ("
            << Counted(c->sceneCount, "scene", "scenes") << ", " << Counted(c->snapshotCount, "snapshot", "snapshots")
            << ")\n";
    out << "Scenes: " << work.scenes.count() << '\n';
    position = 0;
    for (const SceneRecord* s = work.scenes.first(); s; s = s->next.get())
        out << "  " << ++position << ". " << s->name.view() << " (chapter ID " << s->chapterId << ", order "
            << s->order << ")\n";
    out << "Characters: " << int(work.characters.count()) << '\n';
    position = 0;
    for (const CharacterRecord* c = work.characters.first(); c; c = c->next.get())
        out << "  " << ++position << ". " << c->name.view() << (c->female ? " [female]" : " [male]") << '\n';
    out << "Ideas: " << int(work.ideas.count()) << '\n';
    position = 0;
    for (const IdeaRecord* i = work.ideas.first(); i; i = i->next.get())
        out << "  " << ++position << ". " << i->name.view() << '\n';
    out << "Locations: " << int(work.locations.count()) << '\n';
    position = 0;
    for (const LocationRecord* l = work.locations.first(); l; l = l->next.get())
        out << "  " << ++position << ". " << l->name.view() << '\n';
    return out.str();
}

std::string WorkInfoJson(const StoredWork& work, const std::vector<WordCount>& chapterWords)
{
    // The total starts at 0 and turns null for good once any chapter's count is unknown: 100 and
    // 200 give 300, while 100, unknown and 200 give null. An empty `chapterWords` gives 0.
    std::optional<std::int64_t> totalWords = 0;
    for (const WordCount& count : chapterWords)
        totalWords = totalWords && count.words ? std::optional(*totalWords + *count.words) : std::nullopt;
    // A number, or null without one.
    const auto number = [](std::optional<std::int64_t> value) { return value ? Json(*value) : Json(nullptr); };

    const WorkHeader& header = work.header;
    // With ordered_json these keys are written in this order, and the lists added below follow
    // them.
    Json json = {
        {"version", work.version},
        {"workName", header.workName.view()},
        {"author", header.author.view()},
        {"workForm", header.workForm},
        {"genre", header.genre},
        {"subgenre", header.subgenre},
        {"editingManagement", header.editingManagement},
        {"dataFolder", header.dataFolder.view()},
        {"documentFormat", header.documentFormat},
        {"shortDescription", header.shortDescription.view()},
        {"description", header.description},
        {"lastId", work.chapters.LastId()},
        {"words", number(totalWords)},
    };

    // Each list is set to an empty array first, so a work without records still has the key, as
    // [].
    Json& chapters = json["chapters"] = Json::array();
    std::size_t position = 0;
    // `position` advances with `c` in the loop header, so the nth chapter takes chapterWords[n];
    // chapters beyond the vector get null.
    for (const ChapterRecord* c = work.chapters.first(); c; c = c->next.get(), ++position)
        chapters.push_back({
            {"id", c->id},
            {"name", c->name.view()},
            {"shortDescription", c->shortDescription.view()},
            {"sceneCount", c->sceneCount},
            {"snapshotCount", c->snapshotCount},
            {"words", number(position < chapterWords.size() ? chapterWords[position].words : std::nullopt)},
            {"description", c->description},
        });

    Json& scenes = json["scenes"] = Json::array();
    // Scenes carry the raw numbers of focus, importance, location and point-of-view character,
    // with no names looked up.
    for (const SceneRecord* s = work.scenes.first(); s; s = s->next.get())
        scenes.push_back({
            {"name", s->name.view()},
            {"focus", s->focus},
            {"importance", s->importance},
            {"location", s->location},
            {"order", s->order},
            {"chapterId", s->chapterId},
            {"povCharacter", s->povCharacter},
            {"description", s->description},
        });

    Json& characters = json["characters"] = Json::array();
    // Character type is written as its number; `female` stays a JSON boolean.
    for (const CharacterRecord* c = work.characters.first(); c; c = c->next.get())
        characters.push_back({
            {"name", c->name.view()},
            {"nickname", c->nickname.view()},
            {"female", c->female},
            {"characterType", c->characterType},
            {"picture", c->picture.view()},
            {"profession", c->profession.view()},
            {"shortDescription", c->shortDescription.view()},
            {"description", c->description},
        });

    Json& ideas = json["ideas"] = Json::array();
    for (const IdeaRecord* i = work.ideas.first(); i; i = i->next.get())
        ideas.push_back({{"name", i->name.view()}, {"description", i->description}});

    Json& locations = json["locations"] = Json::array();
    for (const LocationRecord* l = work.locations.first(); l; l = l->next.get())
        locations.push_back({{"name", l->name.view()}, {"picture", l->picture.view()}, {"description", l->description}});
    // The JSON is one line with a newline added, so the output ends like the text form.
    return JsonText(json) + "\n";
}

}  // namespace qn
