#pragma once

// A small saved work for the whole-work operations: a works folder with the work file
// "saga.qnd" and its data folder "saga_data", whose chapters have the IDs 1, 3 and 4
// (chapter 2 was removed), and a user's folder with its "tmp" folder.

#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "platform/files.h"
#include "platform/run_folder.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qn::test {

// Every entry under `folder`, by path relative to it: a file's content, "<folder>" for a
// folder. Two equal trees hold the same names and bytes.
inline std::map<std::string, std::string> Tree(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    if (!fs::exists(folder)) return tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        tree[name] = entry.is_directory() ? "<folder>" : ReadFile(entry.path().string());
    }
    return tree;
}

// A run folder as a run killed while it used the folder leaves it behind: made and marked
// as the program's, and locked by nobody. Returns its path.
inline std::string AbandonedRunFolder(const std::string& parent, const std::string& stem, std::string_view marker)
{
    RunFolder folder(parent, stem, marker);
    folder.Keep();
    return folder.path();
}

inline void AddChapter(_engine& work, std::uint16_t id, const std::string& name, std::uint16_t snapshots)
{
    auto chapter = std::make_unique<ChapterRecord>();
    chapter->id = id;
    chapter->name = name;
    chapter->snapshotCount = snapshots;
    ASSERT_EQ(work.chapters.Add(std::move(chapter), false), AddResult::kAdded);
}

class WorkOnDisk {
public:
    TempFolder temp;
    std::string works = temp / "works";
    std::string user = temp / "user";
    std::string tmp = user + "/tmp";
    std::string data = works + "/saga_data";
    _qnSettings settings;
    _engine work;

    WorkOnDisk()
    {
        for (const std::string& folder : {works, user, tmp}) CreateFolder(folder);
        settings.worksPath = works;
        settings.userPath = user;

        work.NewWork();
        work.workName = "Saga";
        work.dataFolder = "saga_data";
        work.documentFormat = 1;
        AddChapter(work, 1, "Dawn", 1);
        AddChapter(work, 3, "Storm", 2);
        AddChapter(work, 4, "Calm", 1);
        work.chapters.SetLastId(4);
        Save("saga.qnd");

        CreateFolder(data);
        for (const char* chapter : {"/chpt1", "/chpt3", "/chpt4", "/graph"}) CreateFolder(data + chapter);
        WriteFile(data + "/chpt1/1.txt", "It was dawn.\n");
        WriteFile(data + "/chpt1/snap1.txt", "created\n01 02 2024\n");
        WriteFile(data + "/chpt3/1.txt", "A storm, first try.\n");
        WriteFile(data + "/chpt3/2.txt", "A storm, second try.\n");
        WriteFile(data + "/chpt4/1.txt", "Calm.\n");
        WriteFile(data + "/graph/notes.txt", "map.png\nThe island\n");
        WriteFile(data + "/graph/map.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    }

    // Saves the work under `name` in the works folder and makes that its file.
    void Save(const std::string& name)
    {
        work.workFilePath = works + "/" + name;
        work.workFileName = name;
        work.hasFileName = true;
        SaveWork(work, work.workFilePath);
    }
};

}  // namespace qn::test
