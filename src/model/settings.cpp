/*
 * Works out the program's folders and reads and writes its line-based configuration file.
 * SetupPaths must run first, because ConfigFilePath is built from userPath. It picks, in order,
 * ~/Qnest when it holds qnest.cfg, then the current folder when it holds one, and otherwise, on a
 * first run, seeds ~/Qnest from the shared folder. ReadConfig resets four switches and passes the
 * file's text to ApplyConfigText. ConfigText writes key lines, value lines and blank lines, ending
 * with "<end>", which ApplyConfigText reads back by passing over any line that is not a known key.
 */
#include "model/settings.h"

#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/files.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

namespace qn {

namespace {

// A word's index i maps to defaultWorkFormat i + 1, so "docx" is 3 and 0 is left to mean not set.
constexpr std::array<std::string_view, 4> kFormatWords = {"txt", "rtf", "docx", "odt"};

std::string CurrentFolder()
{
    // getcwd fails when the path and its terminating NUL do not fit in 4096 bytes, and the empty
    // result then means no current folder to SetupPaths.
    std::string buffer(4096, '\0');
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) return {};
    // Trims the buffer to the text before the first NUL that getcwd wrote.
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

const char* Word(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string _qnSettings::HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

void _qnSettings::SetupPaths(const std::string& shareFolder, bool firstRun)
{
    // With HOME unset this becomes "/Qnest".
    const std::string user = HomeFolder() + "/Qnest";

    // These are the installed layout, kept when ~/Qnest already holds a configuration.
    dataPath = shareFolder + "/data";
    docsPath = shareFolder + "/docs";
    userPath = user;
    binPath = kBinFolder;
    worksPath = user + "/works";

    if (FileExists(user + "/qnest.cfg")) return;

    const std::string current = CurrentFolder();
    // A self-contained folder takes every path, binPath included.
    if (!current.empty() && FileExists(current + "/qnest.cfg")) {
        userPath = current;
        dataPath = current + "/data";
        docsPath = current + "/docs";
        binPath = current;
        worksPath = current + "/works";
        return;
    }

    // Without a first run or a shared configuration the paths still point at ~/Qnest, so
    // ReadConfig then finds no file and returns false.
    if (firstRun && FileExists(shareFolder + "/qnest.cfg")) {
        CreateFolder(user);
        CreateFolder(user + "/works");
        CreateFolder(user + "/tmp");
        // A copy that fails shows up as a configuration that cannot be read.
        try {
            CopyFileReplacing(shareFolder + "/qnest.cfg", user + "/qnest.cfg");
        } catch (const FileError&) {
        }
        try {
            CopyFileReplacing(shareFolder + "/log.txt", user + "/log.txt");
        } catch (const FileError&) {
        }
    }
}

bool _qnSettings::ReadConfig()
{
    // Defaults are set before the file check, so a missing file or missing keys leave these
    // values; the text fields, enableManagement and defaultWorkFormat keep what they held.
    writeOnDoubleclick = true;
    askWhenNotSaved = true;
    showLabelsInTreeview = true;
    enableLoging = false;

    const std::string path = ConfigFilePath();
    if (!FileExists(path)) return false;
    ApplyConfigText(ReadWholeFile(path, read_limits::kSmallFile));
    return true;
}

void _qnSettings::ApplyConfigText(const std::string& text)
{
    std::size_t position = 0;
    // Returns false at the end of the text; a last line without a line feed still counts.
    auto nextLine = [&](std::string_view& line) {
        // After a last line without a line feed, position is size + 1. For example, "a\nb" gives
        // "a", then "b", then false.
        if (position >= text.size()) return false;
        auto end = text.find('\n', position);
        if (end == std::string::npos) end = text.size();
        line = std::string_view(text).substr(position, end - position);
        position = end + 1;
        return true;
    };

    std::string_view key;
    std::string_view value;
    while (nextLine(key)) {
        // Lines after "<end>" are never read.
        if (key == "<end>") break;
        std::string* textField = key == "editorTXT"          ? &editorTXT
                                 : key == "editorRTF"        ? &editorRTF
                                 : key == "editorDOC"        ? &editorDOC
                                 : key == "editorODT"        ? &editorODT
                                 : key == "workFolderPrefix" ? &workFolderPrefix
                                                             : nullptr;
        bool* switchField = key == "enableManagement"       ? &enableManagement
                            : key == "askWhenNotSaved"      ? &askWhenNotSaved
                            : key == "showLabelsInTreeview" ? &showLabelsInTreeview
                            : key == "writeOnDoubleclick"   ? &writeOnDoubleclick
                            : key == "enableLoging"         ? &enableLoging
                                                            : nullptr;
        const bool isFormat = key == "defaultWorkFormat";
        // Comment lines, blank separators and unknown keys are skipped one line at a time, and no
        // value line is consumed for them.
        if (!textField && !switchField && !isFormat) continue;

        // A key's value is the next line, even an empty one or one that reads like a key.
        if (!nextLine(value)) value = {};
        // Text values are stored exactly as written. A switch is true only for the exact word
        // "true", so "True" or an empty line gives false.
        if (textField) {
            *textField = std::string(value);
        } else if (switchField) {
            *switchField = value == "true";
        } else {
            // An unknown or empty word leaves defaultWorkFormat unchanged.
            for (std::size_t i = 0; i < kFormatWords.size(); ++i)
                if (value == kFormatWords[i]) defaultWorkFormat = static_cast<std::uint8_t>(i + 1);
        }
    }
}

std::string _qnSettings::ConfigText() const
{
    std::string text;
    auto line = [&text](std::string_view value) {
        text.append(value);
        text.push_back('\n');
    };
    // Each item is a key line, a value line and a blank line. The reader needs the blank line only
    // as a line it skips.
    auto item = [&](std::string_view key, std::string_view value) {
        line(key);
        line(value);
        line("");
    };

    line("# This is configuration file for software");
    line("# Quillnest - a planner for literary works");
    line("");
    item("editorTXT", editorTXT);
    item("editorRTF", editorRTF);
    item("editorDOC", editorDOC);
    item("editorODT", editorODT);
    item("enableManagement", Word(enableManagement));
    // A format outside 1 to 4 is written as an empty value, which reading leaves unchanged.
    item("defaultWorkFormat", defaultWorkFormat >= 1 && defaultWorkFormat <= 4
                                  ? kFormatWords[defaultWorkFormat - 1]
                                  : std::string_view());
    item("workFolderPrefix", workFolderPrefix);
    item("askWhenNotSaved", Word(askWhenNotSaved));
    item("showLabelsInTreeview", Word(showLabelsInTreeview));
    item("writeOnDoubleclick", Word(writeOnDoubleclick));
    item("enableLoging", Word(enableLoging));
    line("<end>");
    return text;
}

bool _qnSettings::WriteConfig() const
{
    // The result is always true, so a failure can only surface as an exception from the write.
    WriteFileAtomically(ConfigFilePath(), ConfigText());
    return true;
}

}  // namespace qn
