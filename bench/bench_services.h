#pragma once

// Stand-ins for the platform services the windows need when a benchmark drives them.

#include "model/settings.h"
#include "platform/process_runner.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qn::bench {

// Answers every open dialog with one file, and every question with No.
class BenchDialogs : public UserDialogs {
public:
    std::string file;
    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
    void ShowError(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    bool AskYesNo(const std::string&) override { return false; }
    Answer AskYesNoCancel(const std::string&) override { return Answer::kNo; }
    std::optional<std::string> OpenFileName(const FileRequest&) override { return file; }
    std::optional<std::string> SaveFileName(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> FolderName(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> PictureFileName(const FileRequest&) override { return std::nullopt; }
};

// Starts nothing.
class NoProcesses : public ProcessRunner {
public:
    Result RunAndWait(const std::string&, const std::vector<std::string>&) override { return {}; }
};

// Settings whose folders all lie in `folder`, made empty with an empty works folder.
inline _qnSettings FreshFolders(const std::filesystem::path& folder)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "works");
    _qnSettings settings;
    settings.userPath = folder.string();
    settings.worksPath = (folder / "works").string();
    settings.dataPath = (folder / "data").string();
    settings.docsPath = folder.string();
    return settings;
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace qn::bench
