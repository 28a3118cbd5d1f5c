#pragma once

#include "model/settings.h"
#include "model/work_session.h"
#include "support/fakes.h"
#include "support/scripted_user_dialogs.h"
#include "support/temp_folder.h"
#include "ui/common/app_services.h"

#include <filesystem>
#include <memory>
#include <string>

namespace qn::test {

// Everything a window needs, on a fresh temporary folder that serves as the user's folder
// (with the shipped first-run configuration), the works folder ("works") and the shared
// data folder ("data", with the shipped faces and starting documents).
struct AppFixture {
    TempFolder folder;
    _qnSettings settings;
    WorkSession session {settings};
    ScriptedUserDialogs dialogs;
    FixedClock clock;
    RecordingProcessRunner processes;
    AppServices services {session, settings, dialogs, clock, processes};

    AppFixture()
    {
        settings.userPath = folder.path();
        settings.worksPath = folder / "works";
        settings.dataPath = folder / "data";
        settings.docsPath = folder / "docs";
        settings.binPath = folder.path();
        std::filesystem::create_directories(settings.worksPath);
        std::filesystem::create_directories(folder / "tmp");
        std::filesystem::create_directories(settings.docsPath);
        std::filesystem::copy(QN_SOURCE_SHARE "/data", settings.dataPath, std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(QN_SOURCE_SHARE "/qnest.cfg", settings.ConfigFilePath());
        settings.ReadConfig();
    }

    const _engine& work() const { return session.work(); }

    // Makes the work that `build` fills the open work, as if it had just been opened from
    // "works/opened.qnd" (named, nothing unsaved).
    template <class Build>
    void OpenWork(Build build)
    {
        auto work = std::make_unique<_engine>();
        work->NewWork();
        work->workFilePath = settings.worksPath + "/opened.qnd";
        work->hasFileName = true;
        build(*work);
        session.Replace(std::move(work), true);
    }
};

}  // namespace qn::test
