/*
 * Reads and writes a snapshot description file. Its two date keys are each followed by one value
 * line, and the "description" key is followed by lines up to "[end]"; the file ends with "<end>".
 * LineReader splits the text, and LoadFromText reports whether "<end>" was reached. LoadFromFile
 * accepts a file cut short, while LoadCompleteFile throws for one. ToText produces the layout
 * LoadFromText reads, and SaveToFile refuses text over the same size limit the loads use.
 */
#include "model/snapshot_description.h"

#include "platform/atomic_file.h"
#include "platform/core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"

namespace qn {

namespace {

// Hands out the lines of a text one by one; a last line without a line feed still counts.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    bool Next(std::string_view& line)
    {
        // After a last line without a line feed, position_ is past the end, so the next call
        // returns false.
        if (position_ >= text_.size()) return false;
        auto end = text_.find('\n', position_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(position_, end - position_);
        position_ = end + 1;
        return true;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace

// The result of LoadFromText is ignored, so a file cut before "<end>" keeps whatever was read.
void _snap_data::LoadFromFile(const std::string& fileName)
{
    description.clear();
    LoadFromText(ReadWholeFile(fileName, read_limits::kSmallFile));
}

void _snap_data::LoadCompleteFile(const std::string& fileName)
{
    if (!LoadFromText(ReadWholeFile(fileName, read_limits::kSmallFile)))
        throw FileError(FillText(CoreText("qn::Snapshots", "Cannot read \"%1\": the snapshot description file is damaged: "
                                                           "it ends before its \"<end>\" line"),
                                 {fileName}));
}

bool _snap_data::LoadFromText(std::string_view text)
{
    description.clear();
    LineReader lines(text);
    std::string_view key;
    std::string_view value;
    while (lines.Next(key)) {
        // Returns at the first "<end>"; any lines after it are ignored.
        if (key == "<end>") return true;
        // A description block runs to the first "[end]" line or the end of the text, and every
        // line in between is kept, blank ones included. A second "description" key appends to the
        // lines already read.
        if (key == "creationDate" || key == "lastModifiedDate") {
            // The value is the next line, whole, even an empty one or one that reads like a key.
            if (!lines.Next(value)) value = {};
            (key == "creationDate" ? creationDate : lastModifiedDate) = std::string(value);
        } else if (key == "description") {
            while (lines.Next(value) && value != "[end]") description.emplace_back(value);
        }
    }
    // Reached only when the text ends without an "<end>" line.
    return false;
}

std::string _snap_data::ToText() const
{
    // LoadFromText skips the comment and blank lines as unknown keys.
    std::string text = "# This is a snapshot description file\n# for Quillnest software\n\n";
    text += "creationDate\n" + creationDate + "\n\n";
    text += "lastModifiedDate\n" + lastModifiedDate + "\n\n";
    text += "description\n";
    for (const auto& line : description) text += line + "\n";
    text += "[end]\n\n<end>\n";
    return text;
}

void _snap_data::SaveToFile(const std::string& fileName) const
{
    const std::string text = ToText();
    // A description the program would refuse to read again is not written.
    if (text.size() > read_limits::kSmallFile)
        throw FileError(FillText(CoreText("qn::Snapshots", "Cannot write \"%1\": the snapshot description would be larger than %2"),
                                 {fileName, SizeText(read_limits::kSmallFile)}));
    WriteFileAtomically(fileName, text);
}

int _snap_data::DescriptionCount() const
{
    return static_cast<int>(description.size());
}

std::string _snap_data::DescriptionLine(int index) const
{
    // An index out of range gives an empty string instead of failing.
    if (index < 0 || index >= DescriptionCount()) return {};
    return description[static_cast<std::size_t>(index)];
}

}  // namespace qn
