/*
 * Renders a decoded StoredWork for the info command, as indented readable text or as one line of
 * JSON. Both walk the header and then the linked lists of chapters, scenes, characters, ideas and
 * locations from first() along next, in list order. The JSON is streamed through JsonWriter: every
 * BeginObject or BeginArray is matched by its End, and inside an object each value follows its
 * key, given by a field call or by Key. The text prints form and document format as bare numbers.
 */
#include "cli/work_info.h"

#include "cli/json_writer.h"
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

}  // namespace

std::string WorkInfoText(const StoredWork& work)
{
    const WorkHeader& header = work.header;
    const cGenres genres;
    std::ostringstream out;
    // Form and document format are printed as plain numbers; only genre and subgenre get a name
    // from the catalogue beside the number.
    out << "Version: " << int(work.version) << '\n'
        << "Work name: " << header.workName.view() << '\n'
        << "Author: " << header.author.view() << '\n'
        << "Form: " << int(header.workForm) << '\n'
        << "Genre: " << int(header.genre) << " (" << genres.GenreName(header.genre) << ")\n"
        << "Subgenre: " << int(header.subgenre) << " (" << genres.SubgenreName(header.genre, header.subgenre)
        << ")\n"
        << "Chapter management: " << (header.editingManagement ? "on" : "off") << '\n'
        << "Data folder: " << header.dataFolder.view() << '\n'
        << "Document format: " << int(header.documentFormat) << '\n'
        << "Short description: " << header.shortDescription.view() << '\n'
        << "Description: " << header.description.size() << " lines\n";
    TextDescription(out, header.description, "  ");
    out << "Last chapter ID: " << work.chapters.LastId() << '\n';

    out << "Chapters: " << work.chapters.count() << '\n';
    int position = 0;
    for (const ChapterRecord* c = work.chapters.first(); c; c = c->next.get())
        out << "  " << ++position << ". [ID " << c->id << "] " << c->name.view() << " (" << int(c->sceneCount)
            << " scenes, " << c->snapshotCount << " snapshots)\n";
    out << "Scenes: " << work.scenes.count() << '\n';
    position = 0;
    // The counter is reset before each list, so each list is numbered from 1.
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
    // The total starts at 0 and turns empty for good once any chapter's count is unknown: 100 and
    // 200 give 300, while 100, unknown and 200 give none. An empty `chapterWords` gives 0.
    std::optional<std::int64_t> totalWords = 0;
    for (const WordCount& count : chapterWords)
        totalWords = totalWords && count.words ? std::optional(*totalWords + *count.words) : std::nullopt;

    const WorkHeader& header = work.header;
    // Output order is call order, so the keys appear exactly in the order of these calls.
    JsonWriter json;
    json.BeginObject();
    json.NumberField("version", work.version);
    json.StringField("workName", header.workName.view());
    json.StringField("author", header.author.view());
    json.NumberField("workForm", header.workForm);
    json.NumberField("genre", header.genre);
    json.NumberField("subgenre", header.subgenre);
    json.BoolField("editingManagement", header.editingManagement);
    json.StringField("dataFolder", header.dataFolder.view());
    json.NumberField("documentFormat", header.documentFormat);
    json.StringField("shortDescription", header.shortDescription.view());
    json.StringsField("description", header.description);
    json.NumberField("lastId", work.chapters.LastId());
    // The total is handed over as an optional, so an unknown total is not written as 0.
    json.OptionalNumberField("words", totalWords);

    // Key followed by BeginArray makes the array the value of "chapters"; the same pattern starts
    // each list below.
    json.Key("chapters");
    json.BeginArray();
    std::size_t position = 0;
    // `position` advances with `c` in the loop header, so the nth chapter takes chapterWords[n];
    // chapters beyond the vector get no count.
    for (const ChapterRecord* c = work.chapters.first(); c; c = c->next.get(), ++position) {
        json.BeginObject();
        json.NumberField("id", c->id);
        json.StringField("name", c->name.view());
        json.StringField("shortDescription", c->shortDescription.view());
        json.NumberField("sceneCount", c->sceneCount);
        json.NumberField("snapshotCount", c->snapshotCount);
        json.OptionalNumberField("words", position < chapterWords.size() ? chapterWords[position].words : std::nullopt);
        json.StringsField("description", c->description);
        json.EndObject();
    }
    json.EndArray();

    json.Key("scenes");
    json.BeginArray();
    for (const SceneRecord* s = work.scenes.first(); s; s = s->next.get()) {
        json.BeginObject();
        json.StringField("name", s->name.view());
        // Focus is a nested array inside the scene object, written one boolean per element.
        json.Key("focus");
        json.BeginArray();
        for (bool focus : s->focus) json.Bool(focus);
        json.EndArray();
        json.NumberField("importance", s->importance);
        json.NumberField("location", s->location);
        json.NumberField("order", s->order);
        json.NumberField("chapterId", s->chapterId);
        json.NumberField("povCharacter", s->povCharacter);
        json.StringsField("description", s->description);
        json.EndObject();
    }
    json.EndArray();

    json.Key("characters");
    json.BeginArray();
    for (const CharacterRecord* c = work.characters.first(); c; c = c->next.get()) {
        json.BeginObject();
        json.StringField("name", c->name.view());
        json.StringField("nickname", c->nickname.view());
        json.BoolField("female", c->female);
        json.NumberField("characterType", c->characterType);
        json.StringField("picture", c->picture.view());
        json.StringField("profession", c->profession.view());
        json.StringField("shortDescription", c->shortDescription.view());
        json.StringsField("description", c->description);
        json.EndObject();
    }
    json.EndArray();

    json.Key("ideas");
    json.BeginArray();
    for (const IdeaRecord* i = work.ideas.first(); i; i = i->next.get()) {
        json.BeginObject();
        json.StringField("name", i->name.view());
        json.StringsField("description", i->description);
        json.EndObject();
    }
    json.EndArray();

    json.Key("locations");
    json.BeginArray();
    for (const LocationRecord* l = work.locations.first(); l; l = l->next.get()) {
        json.BeginObject();
        json.StringField("name", l->name.view());
        json.StringField("picture", l->picture.view());
        json.StringsField("description", l->description);
        json.EndObject();
    }
    json.EndArray();
    // Closes the top-level object opened at the start; text() must only be read after every object
    // and array is closed.
    json.EndObject();
    // A newline ends the one-line JSON, as the text form ends with one.
    return json.text() + "\n";
}

}  // namespace qn
