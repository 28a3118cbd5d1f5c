/*
 * Drives _qnSettings::SetupPaths with a fake home, current folder and share folder under one
 * temporary root. A qnest.cfg in HOME/Qnest wins over one in the current folder. A qnest.cfg found
 * only in the current folder makes that folder self-contained. With only the shared one, a first
 * run makes the user folder with works and tmp, and copies the shared configuration and any log.
 * With none anywhere, the defaults stand and nothing is made. HOME and the current folder are set
 * through scoped guards in each test.
 */
#include "model/settings.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace qn {
namespace {

using test::ReadFile;
using test::ScopedCurrentFolder;
using test::ScopedEnv;
using test::TempFolder;
using test::WriteFile;

// A home folder, a current folder and an installed share folder, all empty at first.
struct Folders {
    // root is declared first so it is constructed before the strings below, which are formed from
    // it; members initialise in declaration order.
    TempFolder root;
    std::string home = root / "home";
    std::string current = root / "current";
    std::string share = root / "share";
    // user lies under home and is not created here, so each test decides whether it exists.
    std::string user = home + "/Qnest";

    Folders()
    {
        // Only home, current and share are made.
        for (const auto& folder : {home, current, share}) std::filesystem::create_directory(folder);
    }
};

// The installed layout: the user and works folders come from HOME/Qnest, data and docs from the
// share folder, and the binaries from kBinFolder.
void ExpectInstalledLayout(const _qnSettings& settings, const Folders& folders)
{
    EXPECT_EQ(settings.userPath, folders.user);
    EXPECT_EQ(settings.worksPath, folders.user + "/works");
    EXPECT_EQ(settings.dataPath, folders.share + "/data");
    EXPECT_EQ(settings.docsPath, folders.share + "/docs");
    EXPECT_EQ(settings.binPath, kBinFolder);
}

TEST(SetupPaths, AUserConfigurationWinsOverTheCurrentFolder)
{
    Folders folders;
    std::filesystem::create_directory(folders.user);
    WriteFile(folders.user + "/qnest.cfg", "<end>\n");
    WriteFile(folders.current + "/qnest.cfg", "<end>\n");
    WriteFile(folders.share + "/qnest.cfg", "<end>\n");
    ScopedEnv home("HOME", folders.home.c_str());
    ScopedCurrentFolder current(folders.current);

    _qnSettings settings;
    settings.SetupPaths(folders.share);
    ExpectInstalledLayout(settings, folders);
}

TEST(SetupPaths, ASelfContainedFolderHoldsEverythingAndNothingIsCreated)
{
    Folders folders;
    WriteFile(folders.current + "/qnest.cfg", "<end>\n");
    WriteFile(folders.share + "/qnest.cfg", "<end>\n");
    ScopedEnv home("HOME", folders.home.c_str());
    ScopedCurrentFolder current(folders.current);

    _qnSettings settings;
    settings.SetupPaths(folders.share);
    // Expected paths come from current_path, not folders.current, so they match the form in which
    // the process reports its current folder.
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(settings.userPath, here);
    EXPECT_EQ(settings.dataPath, here + "/data");
    EXPECT_EQ(settings.docsPath, here + "/docs");
    EXPECT_EQ(settings.binPath, here);
    EXPECT_EQ(settings.worksPath, here + "/works");
    // Although worksPath points into the current folder, neither that works folder nor the user
    // folder is created.
    EXPECT_FALSE(std::filesystem::exists(folders.user));
    EXPECT_FALSE(std::filesystem::exists(folders.current + "/works"));
}

TEST(SetupPaths, AFirstRunSetsUpTheUserFolderAndKeepsWhatIsThere)
{
    Folders folders;
    WriteFile(folders.share + "/qnest.cfg", "shared configuration\n");
    WriteFile(folders.share + "/log.txt", "shared log\n");
    // A works folder that already holds a work shows that setup leaves existing content as it was.
    std::filesystem::create_directories(folders.user + "/works");
    WriteFile(folders.user + "/works/saga.qnd", "a work");
    ScopedEnv home("HOME", folders.home.c_str());
    ScopedCurrentFolder current(folders.current);

    _qnSettings settings;
    settings.SetupPaths(folders.share);
    ExpectInstalledLayout(settings, folders);
    EXPECT_TRUE(FolderExists(folders.user + "/tmp"));
    EXPECT_EQ(ReadFile(folders.user + "/works/saga.qnd"), "a work");
    EXPECT_EQ(ReadFile(folders.user + "/qnest.cfg"), "shared configuration\n");
    EXPECT_EQ(ReadFile(folders.user + "/log.txt"), "shared log\n");
}

// A tool that only needs to know where the user's folder is (to lock it when it is there)
// decides the folders of a first run and makes none of them.
TEST(SetupPaths, WithoutAFirstRunNothingIsMade)
{
    Folders folders;
    WriteFile(folders.share + "/qnest.cfg", "shared configuration\n");
    ScopedEnv home("HOME", folders.home.c_str());
    ScopedCurrentFolder current(folders.current);

    _qnSettings settings;
    // false turns off the first-run setup. The paths are still decided as for an installed layout.
    settings.SetupPaths(folders.share, false);
    ExpectInstalledLayout(settings, folders);
    EXPECT_FALSE(std::filesystem::exists(folders.user));
}

TEST(SetupPaths, AFirstRunWithoutALogStillSetsUpTheUserFolder)
{
    Folders folders;
    WriteFile(folders.share + "/qnest.cfg", "shared configuration\n");
    ScopedEnv home("HOME", folders.home.c_str());
    ScopedCurrentFolder current(folders.current);

    _qnSettings settings;
    settings.SetupPaths(folders.share);
    EXPECT_TRUE(FolderExists(folders.user + "/works"));
    EXPECT_EQ(ReadFile(folders.user + "/qnest.cfg"), "shared configuration\n");
    // With no log in the share folder, none is copied, and the rest of the setup still happens.
    EXPECT_FALSE(FileExists(folders.user + "/log.txt"));
}

TEST(SetupPaths, NoConfigurationAnywhereKeepsTheDefaultsAndCreatesNothing)
{
    Folders folders;
    ScopedEnv home("HOME", folders.home.c_str());
    ScopedCurrentFolder current(folders.current);

    _qnSettings settings;
    settings.SetupPaths(folders.share);
    ExpectInstalledLayout(settings, folders);
    EXPECT_FALSE(std::filesystem::exists(folders.user));
    // With no qnest.cfg anywhere, ReadConfig returns false.
    EXPECT_FALSE(settings.ReadConfig());
}

TEST(SetupPaths, AnUnsetHomeGivesTheUserFolderAtTheRoot)
{
    Folders folders;
    ScopedEnv home("HOME", nullptr);
    ScopedCurrentFolder current(folders.current);

    // With HOME unset, HomeFolder is empty, so the user folder is "" + "/Qnest", which is
    // "/Qnest".
    EXPECT_EQ(_qnSettings::HomeFolder(), "");
    _qnSettings settings;
    settings.SetupPaths(folders.share);
    EXPECT_EQ(settings.userPath, "/Qnest");
    EXPECT_EQ(settings.worksPath, "/Qnest/works");
}

TEST(SetupPaths, AUserFolderThatCannotBeCreatedIsNamedInTheError)
{
    Folders folders;
    WriteFile(folders.share + "/qnest.cfg", "shared configuration\n");
    // HOME points at a regular file, so HOME/Qnest cannot be created; the error must name that
    // full path.
    const std::string notAFolder = folders.root / "home-is-a-file";
    WriteFile(notAFolder, "");
    ScopedEnv home("HOME", notAFolder.c_str());
    ScopedCurrentFolder current(folders.current);

    _qnSettings settings;
    try {
        settings.SetupPaths(folders.share);
        FAIL() << "the user folder cannot exist below a file";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(notAFolder + "/Qnest"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace qn
