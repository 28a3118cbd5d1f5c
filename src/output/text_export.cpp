/*
 * Renders a work's model as plain text. ParseExportSections turns a list of names into a section
 * choice, and ExportText runs a _qn_export over the chosen sections in fixed order and returns its
 * buffer, which ExportWork writes. Every line is appended to one in-memory string, and CloseFile
 * writes that string atomically to the name OpenFile stored. The list sections walk singly linked
 * record lists through ForChosenRecords, which numbers records by position and tells the writer
 * which record is last, so separators fall only between records.
 */
#include "output/text_export.h"

#include "model/choice_names.h"
#include "model/work_engine.h"
#include "platform/atomic_file.h"

#include <vector>

namespace qn {

namespace {

// Calls write(record, position, isLast) for the chosen records of a list: every record
// in list order, or only the one at `index`.
template <class Record, class Write>
void ForChosenRecords(const Record* first, std::uint16_t index, bool all, Write write)
{
    // Positions are 1-based. In single mode the walk stops at the match and reports it as last:
    // for a list of three and index 2, only write(second, 2, true) runs. An index of 0 or past the
    // end writes nothing.
    int position = 1;
    for (const Record* record = first; record != nullptr; record = record->next.get(), ++position) {
        if (all) write(*record, position, record->next == nullptr);
        else if (position == index) return write(*record, position, true);
    }
}

}  // namespace

std::optional<ExportSections> ParseExportSections(std::string_view names)
{
    // "all" is accepted only as the whole string. In a list such as "all,main", "all" is an
    // unknown name.
    if (names == "all") return ExportSections::All();
    ExportSections sections;
    while (true) {
        // An empty string, a trailing comma as in "main," or a doubled comma yields an empty name
        // and so no value. A repeated name just sets its flag again.
        const std::size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        if (name == "main") sections.main = true;
        else if (name == "chapters") sections.chapters = true;
        else if (name == "characters") sections.characters = true;
        else if (name == "ideas") sections.ideas = true;
        else if (name == "locations") sections.locations = true;
        else return std::nullopt;
        if (comma == std::string_view::npos) return sections;
        names.remove_prefix(comma + 1);
    }
}

void _qn_export::OpenFile(const std::string& fileName)
{
    // The name is only stored here; nothing touches the file until CloseFile.
    fileName_ = fileName;
    text_.clear();
}

void _qn_export::CloseFile()
{
    // The buffer is kept after writing, so text() still returns it.
    WriteFileAtomically(fileName_, text_);
}

void _qn_export::Line(std::string_view text)
{
    text_ += text;
    text_ += '\n';
}

void _qn_export::WriteMainInformation()
{
    const _engine& work = engine_;
    // Main information has no index and is written whole, with genre and subgenre names looked up
    // from the work's genre tables.
    Line("Work - Main information");
    EmptyLine();
    Line("Work name: " + work.workName.str());
    Line("Author`s name: " + work.author.str());
    EmptyLine();
    Line("Work form: " + std::string(FormName(work.workForm)));
    Line("Genre: " + work.genres.GenreName(work.genre));
    Line("Subgenre: " + work.genres.SubgenreName(work.genre, work.subgenre));
    EmptyLine();
    Line("Short description:");
    Line(work.shortDescription);
    EmptyLine();
    Line("Description:");
    for (const auto& line : work.description) Line(line);
    EmptyLine();
    Line("--- End of main information ---");
    EmptyLine();
}

void _qn_export::WriteChapters(std::uint16_t index, bool all)
{
    // Scenes are matched to the chapter by id and order rather than by list position.
    const cScene& scenes = engine_.scenes;
    ForChosenRecords(engine_.chapters.first(), index, all,
                     [&](const ChapterRecord& chapter, int position, bool isLast) {
        Line("Chapter: " + std::to_string(position) + ". " + chapter.name.str());
        EmptyLine();
        Line("Short description:");
        Line(chapter.shortDescription);
        EmptyLine();
        Line("Scenes count: " + std::to_string(chapter.sceneCount));
        EmptyLine();
        Line("Description:");
        for (const auto& line : chapter.description) Line(line);
        EmptyLine();

        // The first scene of the chapter with each order 1 … sceneCount, in one pass over
        // the scene list; an order without a scene writes nothing.
        std::vector<const SceneRecord*> byOrder(chapter.sceneCount + 1, nullptr);
        for (const SceneRecord* scene = scenes.first(); scene != nullptr; scene = scene->next.get()) {
            // The range test keeps the index inside byOrder. With sceneCount 3, byOrder has 4
            // slots and slot 0 stays empty, so a scene with order 0 or 4 is skipped.
            if (scene->chapterId == chapter.id && scene->order >= 1 &&
                scene->order <= chapter.sceneCount && byOrder[scene->order] == nullptr)
                byOrder[scene->order] = scene;
        }
        for (std::size_t order = 1; order < byOrder.size(); ++order)
            if (byOrder[order] != nullptr)
                Line("Scene " + std::to_string(order) + ": " + byOrder[order]->name.str());

        // The separator goes only between chapters, never after the last one written, so a single
        // chosen chapter has none.
        if (!isLast) {
            EmptyLine();
            Line("--- Next chapter ---");
            EmptyLine();
        }
    });
    // Written even when no chapter matched, so the section always closes.
    EmptyLine();
    Line("--- End of chapters list ---");
    EmptyLine();
}

void _qn_export::WriteCharacters(std::uint16_t index, bool all)
{
    ForChosenRecords(engine_.characters.first(), index, all,
                     [&](const CharacterRecord& character, int, bool isLast) {
        // For example "Character: Tobias Wren (Toby) [male]". An empty nickname drops the
        // parentheses, giving "Character: Ida Fenn [female]".
        std::string heading = "Character: " + character.name.str();
        if (!character.nickname.empty()) heading += " (" + character.nickname.str() + ")";
        heading += character.female ? " [female]" : " [male]";
        Line(heading);
        EmptyLine();
        Line("Profession: " + character.profession.str());
        // Two blanks after the colon: that is how exported files have always looked.
        Line("Type:  " + std::string(CharacterTypeName(character.characterType)));
        EmptyLine();
        Line("Short description:");
        Line(character.shortDescription);
        EmptyLine();
        Line("Description:");
        for (const auto& line : character.description) Line(line);
        if (!isLast) {
            EmptyLine();
            Line("--- Next character ---");
            EmptyLine();
        }
    });
    EmptyLine();
    Line("--- End of characters list ---");
    EmptyLine();
}

// Ideas and locations share one layout: a numbered name and the description.
template <class Record>
void _qn_export::WriteNamedList(const Record* first, std::uint16_t index, bool all,
                                std::string_view heading, std::string_view next, std::string_view end)
{
    // The heading carries the list position, as in "Idea: 1. A clock wound backwards".
    ForChosenRecords(first, index, all, [&](const Record& record, int position, bool isLast) {
        Line(std::string(heading) + std::to_string(position) + ". " + record.name.str());
        EmptyLine();
        Line("Description:");
        for (const auto& line : record.description) Line(line);
        if (!isLast) {
            EmptyLine();
            Line(next);
            EmptyLine();
        }
    });
    EmptyLine();
    Line(end);
    EmptyLine();
}

void _qn_export::WriteIdeas(std::uint16_t index, bool all)
{
    WriteNamedList(engine_.ideas.first(), index, all, "Idea: ", "--- Next idea ---",
                   "--- End of ideas list ---");
}

void _qn_export::WriteLocations(std::uint16_t index, bool all)
{
    WriteNamedList(engine_.locations.first(), index, all, "Location: ", "--- Next location ---",
                   "--- End of locations list ---");
}

std::string ExportText(const _engine& engine, ExportSections sections)
{
    // A fresh exporter starts with an empty buffer, so OpenFile is not needed. Each list is passed
    // all = true, which makes its index unused.
    _qn_export exporter(engine);
    if (sections.main) exporter.WriteMainInformation();
    if (sections.chapters) exporter.WriteChapters(1, true);
    if (sections.characters) exporter.WriteCharacters(1, true);
    if (sections.ideas) exporter.WriteIdeas(1, true);
    if (sections.locations) exporter.WriteLocations(1, true);
    return exporter.text();
}

void ExportWork(const _engine& engine, ExportSections sections, const std::string& fileName)
{
    // The text is built whole before the atomic write, so a failure while building leaves any
    // existing file untouched.
    WriteFileAtomically(fileName, ExportText(engine, sections));
}

}  // namespace qn
