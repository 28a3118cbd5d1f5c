#include "model/picture_list.h"

#include "platform/atomic_file.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <limits>

namespace qn {

namespace {

void ShowFileError(UserDialogs& dialogs, const FileError& error)
{
    dialogs.ShowError(FillText(CoreText("qn::Pictures", "File handling error occurred. Details: %1"), {error.what()}));
}

// The text of the notes file at `path`; a file that is not there is an empty one (a work
// made elsewhere, or whose data folder was copied without it), while anything else there
// that cannot be read (a dangling link, a folder) is an error.
std::string ReadNotesFile(const std::string& path)
{
    if (!EntryExists(path)) return {};
    return ReadWholeFile(path, read_limits::kPictureNotes);
}

// Splits a text into its lines; a last line without a line feed still counts.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t position = 0;
    while (position < text.size()) {
        auto end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(position, end - position));
        position = end + 1;
    }
    return lines;
}

std::string PairText(const std::string& fileName, const std::string& note)
{
    return fileName + "\n" + note + "\n";
}

// Writes the notes file, unless it would be larger than the program reads again.
void WriteNotesFile(const std::string& path, const std::string& text)
{
    if (text.size() > read_limits::kPictureNotes)
        throw FileError(FillText(CoreText("qn::Pictures", "Cannot write \"%1\": the notes would be larger than %2"),
                                 {path, SizeText(read_limits::kPictureNotes)}));
    WriteFileAtomically(path, text);
}

}  // namespace

void cGLData::Clear()
{
    fileNames_.clear();
    notes_.clear();
}

std::uint16_t cGLData::Count() const
{
    return static_cast<std::uint16_t>(
        std::min<std::size_t>(fileNames_.size(), std::numeric_limits<std::uint16_t>::max()));
}

void cGLData::Add(const std::string& fileName, const std::string& note)
{
    fileNames_.push_back(fileName);
    notes_.push_back(note);
}

bool cGLData::SetNote(const std::string& fileName, const std::string& note)
{
    const auto found = std::find(fileNames_.begin(), fileNames_.end(), fileName);
    if (found == fileNames_.end()) return false;
    notes_[static_cast<std::size_t>(found - fileNames_.begin())] = note;
    return true;
}

bool cGLData::Remove(const std::string& fileName)
{
    const auto found = std::find(fileNames_.begin(), fileNames_.end(), fileName);
    if (found == fileNames_.end()) return false;
    notes_.erase(notes_.begin() + (found - fileNames_.begin()));
    fileNames_.erase(found);
    return true;
}

std::string cGLData::GetNote(const std::string& fileName) const
{
    const auto found = std::find(fileNames_.begin(), fileNames_.end(), fileName);
    if (found == fileNames_.end()) return "-1";
    return notes_[static_cast<std::size_t>(found - fileNames_.begin())];
}

std::string cGLData::ToText() const
{
    std::string text;
    for (std::size_t i = 0; i < fileNames_.size(); ++i) text += PairText(fileNames_[i], notes_[i]);
    return text;
}

void cGLData::LoadFromText(std::string_view text)
{
    Clear();
    const auto lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); i += 2)
        Add(std::string(lines[i]), i + 1 < lines.size() ? std::string(lines[i + 1]) : std::string());
}

bool cGLData::LoadFromFile(const std::string& path, UserDialogs& dialogs)
{
    Clear();
    try {
        LoadFromText(ReadNotesFile(path));
    } catch (const FileError& error) {
        ShowFileError(dialogs, error);
        return false;
    }
    return true;
}

bool cGLData::SaveToFile(const std::string& path, UserDialogs& dialogs) const
{
    try {
        WriteNotesFile(path, ToText());
    } catch (const FileError& error) {
        ShowFileError(dialogs, error);
        return false;
    }
    return true;
}

bool cGLData::AppendToFile(const std::string& path, const std::string& fileName,
                           const std::string& note, UserDialogs& dialogs) const
{
    try {
        // The file is rewritten whole rather than appended to, so a write that fails
        // part-way cannot leave half a pair that would shift every later name and note.
        std::string text = ReadNotesFile(path);
        if (!text.empty() && text.back() != '\n') text += '\n';
        // A file that ends on a name without its note line gets that (empty) note first,
        // or the new pair would be read as the old name's note and a new name.
        if (std::count(text.begin(), text.end(), '\n') % 2 != 0) text += '\n';
        text += PairText(fileName, note);
        WriteNotesFile(path, text);
    } catch (const FileError& error) {
        ShowFileError(dialogs, error);
        return false;
    }
    return true;
}

}  // namespace qn
