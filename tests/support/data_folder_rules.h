#pragma once

// The rules about a work's data folder that the windows and quillnest-cli share, as one
// table of cases: the window's test (tests/ui) and the command line's (tests/cli) each
// run every case through their own path, and must come to the same result.

#include "model/work_folder.h"
#include "model/settings.h"
#include "model/snapshot_description.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "platform/atomic_file.h"
#include "platform/files.h"

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace qn::test {

enum class DataFolderRule {
    kOnlySnapshot,        // deleting a chapter's only snapshot
    kMissingDescription,  // showing a snapshot whose description file is lost
    kNoDataFolderYet,     // keeping the work's language when its data folder is not there
};

struct DataFolderRuleCase {
    const char* name;
    DataFolderRule rule;
    // A part of what the person is told (upper and lower case alike), "{data}" standing for
    // the data folder's path; empty: nothing.
    std::string told;
    // With it, the data folder afterwards holds this file, holding `madeText`; without it,
    // nothing in the chapter's folder changed.
    std::string madeFile;
    std::string madeText;
};

inline const DataFolderRuleCase kDataFolderRuleCases[] = {
    {"the only snapshot", DataFolderRule::kOnlySnapshot, "Snapshot 1 is the only snapshot of the chapter \"Alone\"",
     {}, {}},
    {"a missing description", DataFolderRule::kMissingDescription,
     "description file of snapshot 1 is missing: {data}/chpt2/snap1.txt", {}, {}},
    {"a data folder that does not exist yet", DataFolderRule::kNoDataFolderYet, {}, "compile.txt",
     "\nlanguage en-GB\n"},
};

// The chapter a case acts on: "Alone" (ID 1) has only its first snapshot, "Torn" (ID 2)
// has two, the first of which lost its description file.
inline std::uint16_t RuleChapterId(DataFolderRule rule)
{
    return rule == DataFolderRule::kMissingDescription ? 2 : 1;
}

// "Rules" as `file` in the works folder of `settings`, its data folder "data_rules" holding
// the chapters above with managed, plain-text snapshots. For kNoDataFolderYet the data
// folder is gone afterwards.
inline void WriteRulesWork(const _qnSettings& settings, const std::string& file, DataFolderRule rule)
{
    _engine work;
    work.NewWork();
    work.workName = "Rules";
    work.dataFolder = "data_rules";
    work.documentFormat = 1;
    work.editingManagement = true;
    const auto add = [&](std::uint16_t id, const char* name, std::uint16_t snapshots) {
        auto chapter = std::make_unique<ChapterRecord>();
        chapter->id = id;
        chapter->name = name;
        chapter->snapshotCount = snapshots;
        if (work.chapters.Add(std::move(chapter), false) != AddResult::kAdded) throw std::logic_error("chapter");
    };
    add(1, "Alone", 1);
    add(2, "Torn", 2);
    work.chapters.SetLastId(2);
    work.workFilePath = settings.worksPath + "/" + file;
    work.workFileName = file;
    work.hasFileName = true;
    SaveWork(work, work.workFilePath);

    const std::string data = WorkFolder(work, settings).Path();
    _snap_data description;
    description.creationDate = "01 02 2026";
    description.lastModifiedDate = "01 02 2026";
    description.description = {"a take"};
    CreateFolder(data);
    for (const char* chapter : {"/chpt1", "/chpt2", "/graph"}) CreateFolder(data + chapter);
    WriteFileAtomically(data + "/graph/notes.txt", "");
    for (const char* document : {"/chpt1/1.txt", "/chpt2/1.txt", "/chpt2/2.txt"})
        WriteFileAtomically(data + document, "A line of text.\n");
    description.SaveToFile(data + "/chpt1/snap1.txt");
    description.SaveToFile(data + "/chpt2/snap2.txt");
    if (rule == DataFolderRule::kNoDataFolderYet) std::filesystem::remove_all(data);
}

inline std::string RulesDataFolder(const _qnSettings& settings)
{
    return settings.worksPath + "/data_rules";
}

// The folder of the chapter a case acts on.
inline std::string RuleChapterFolder(const _qnSettings& settings, DataFolderRule rule)
{
    return RulesDataFolder(settings) + "/chpt" + std::to_string(RuleChapterId(rule));
}

// Everything under `folder` with its content ("/" ending a folder's name); empty when it
// is not there.
inline std::map<std::string, std::string> FolderTree(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> tree;
    if (!fs::exists(folder)) return tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        tree[entry.is_directory() ? name + "/" : name] =
            entry.is_directory() ? std::string() : ReadWholeFile(entry.path().string(), std::size_t {1} << 20);
    }
    return tree;
}

// `told` of a case with the data folder's path filled in.
inline std::string ToldFor(const DataFolderRuleCase& c, const _qnSettings& settings)
{
    std::string told = c.told;
    if (const auto at = told.find("{data}"); at != std::string::npos)
        told.replace(at, 6, RulesDataFolder(settings));
    return told;
}

}  // namespace qn::test
