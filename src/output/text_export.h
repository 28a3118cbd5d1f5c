#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qn {

class _engine;

// Which sections of the work an export writes. Whatever is chosen, the sections appear in
// this order.
struct ExportSections {
    bool main = false;
    bool chapters = false;
    bool characters = false;
    bool ideas = false;
    bool locations = false;

    static ExportSections All() { return {true, true, true, true, true}; }
};

// Reads a comma-separated list of the section names "main", "chapters", "characters",
// "ideas" and "locations" (as a command line gives them, e.g. "main,ideas"), or "all".
// No value for an empty list or an unknown name.
std::optional<ExportSections> ParseExportSections(std::string_view names);

// Writes the structure of a work as plain text: UTF-8 as the model holds it, a line feed
// after every line, every text as stored. It changes nothing in the model.
//
// The text is collected in memory and written whole by CloseFile, so an export that
// fails leaves an existing file of that name as it was.
class _qn_export {
public:
    explicit _qn_export(const _engine& engine) : engine_(engine) {}

    // Starts an export to `fileName`, discarding anything written before.
    void OpenFile(const std::string& fileName);
    void WriteMainInformation();
    // The four list sections write every record (all) or only the one at `index` (1-based);
    // records are numbered by their list position. Each section ends with its closing
    // line, even when it wrote no record.
    void WriteChapters(std::uint16_t index, bool all);
    void WriteCharacters(std::uint16_t index, bool all);
    void WriteIdeas(std::uint16_t index, bool all);
    void WriteLocations(std::uint16_t index, bool all);
    // Replaces the file with everything written since OpenFile, atomically; throws
    // FileError naming the file when it cannot be written.
    void CloseFile();

    // Everything written since OpenFile (or construction).
    const std::string& text() const { return text_; }

private:
    void Line(std::string_view text);
    void EmptyLine() { text_ += '\n'; }
    template <class Record>
    void WriteNamedList(const Record* first, std::uint16_t index, bool all, std::string_view heading,
                        std::string_view next, std::string_view end);

    const _engine& engine_;
    std::string fileName_;
    std::string text_;
};

// The export of the chosen sections, in the fixed order, every list whole.
std::string ExportText(const _engine& engine, ExportSections sections);
// ExportText written to `fileName` through the atomic writer; throws FileError.
void ExportWork(const _engine& engine, ExportSections sections, const std::string& fileName);

}  // namespace qn
