#pragma once

// The fixture of the work backup and restore tests: the saga work on disk, the scripted
// dialogs, and ways to take a backup apart and pack a changed one.

#include "output/folder_packer.h"
#include "output/work_backup.h"
#include "platform/file_error.h"
#include "support/scripted_user_dialogs.h"
#include "work_on_disk.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace qn::test {

inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

inline std::vector<std::string> SortedNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A complete snapshot description file, as the program writes one.
inline const std::string kDescription =
    "creationDate\n01 02 2024\n\nlastModifiedDate\n01 02 2024\n\ndescription\nFirst try\n[end]\n\n<end>\n";

// The saga work with every snapshot's description, as the program's readers want it.
class WorkBackupTest : public ::testing::Test, public test::WorkOnDisk {
protected:
    WorkBackupTest()
    {
        for (const char* file : {"/chpt1/snap1.txt", "/chpt3/snap1.txt", "/chpt3/snap2.txt", "/chpt4/snap1.txt"})
            WriteFile(data + file, kDescription);
    }

    ScriptedUserDialogs dialogs;
    std::string backup = temp / "saga.qnb";
    const _engine* noOpenWork = nullptr;

    void MakeBackup()
    {
        dialogs.QueueFileName(backup);
        ASSERT_TRUE(BackupWork(work, settings, dialogs));
        dialogs.Clear();
    }

    // The records of a backup, unpacked into a fresh folder.
    std::string Unpacked(const std::string& archive)
    {
        const std::string folder = temp / ("unpacked" + std::to_string(++unpackCount_));
        std::filesystem::create_directory(folder);
        _tarEngine().UnpackArchive(archive, folder + "/");
        return folder;
    }

    // Restores the backup of `records` over the work and expects it refused for a reason
    // holding `reason`: the works folder as `before`, nothing left in the temporary folder,
    // nothing told.
    void ExpectRestoreRefused(const std::vector<std::pair<std::string, std::string>>& records,
                              const std::string& reason, const std::map<std::string, std::string>& before)
    {
        dialogs.QueueFileName(PackBackup(records));
        dialogs.QueueAnswer(true);
        try {
            RestoreWork(noOpenWork, settings, dialogs);
            ADD_FAILURE() << "restored";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
        EXPECT_EQ(test::Tree(works), before);
        EXPECT_TRUE(test::Tree(tmp).empty());
        EXPECT_TRUE(dialogs.Messages().empty());
        dialogs.Clear();
    }

    // Packs the files of `files` (name, content) into a backup file.
    std::string PackBackup(const std::vector<std::pair<std::string, std::string>>& files)
    {
        const std::string folder = temp / ("packed" + std::to_string(++unpackCount_));
        std::filesystem::create_directory(folder);
        for (const auto& [name, content] : files) WriteFile(folder + "/" + name, content);
        const std::string archive = folder + ".qnb";
        _tarEngine().PackFolder(folder + "/", archive);
        return archive;
    }

    // A chapter archive's files as name and content, to be changed and packed again.
    std::vector<std::pair<std::string, std::string>> ArchiveFiles(const std::string& archiveBytes)
    {
        const std::string archive = temp / ("archive" + std::to_string(++unpackCount_) + ".bck");
        WriteFile(archive, archiveBytes);
        return Records(archive);
    }
    // The bytes of an archive of `files`.
    std::string ArchiveOf(const std::vector<std::pair<std::string, std::string>>& files)
    {
        return ReadFile(PackBackup(files));
    }

    // The backup's records as name and content, to be changed and packed again.
    std::vector<std::pair<std::string, std::string>> Records(const std::string& archive)
    {
        const std::string folder = Unpacked(archive);
        std::vector<std::pair<std::string, std::string>> records;
        for (const std::string& name : SortedNames(folder)) records.emplace_back(name, ReadFile(folder + "/" + name));
        return records;
    }

private:
    int unpackCount_ = 0;
};

}  // namespace qn::test
