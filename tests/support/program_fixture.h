#pragma once

#include "app/program_windows.h"
#include "model/work_folder.h"
#include "model/work_file.h"
#include "support/app_fixture.h"
#include "support/widgets.h"
#include "ui/main/main_window.h"
#include "ui/common/object_names.h"
#include "ui/common/word_counts.h"

#include <QAction>
#include <QTabBar>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <string>

namespace qn::test {

// The program's windows, made and connected as the program makes them, on an
// AppFixture's temporary folders.
struct ProgramFixture {
    AppFixture app;
    AppServices services;
    std::unique_ptr<MainWindow> window;
    MainWindow& main;

    // With `runner`, the windows start programs through it instead of recording them.
    explicit ProgramFixture(ProcessRunner* runner = nullptr)
        : services {app.session, app.settings, app.dialogs, app.clock, runner ? *runner : app.processes},
          window(MakeProgramWindows(services)),
          main(Made(window))
    {
        main.resize(930, 527);
    }

    static MainWindow& Made(const std::unique_ptr<MainWindow>& window)
    {
        if (!window) qFatal("the program's windows were not made");
        return *window;
    }

    std::string Works(const std::string& name) const { return app.settings.worksPath + "/" + name; }
    void Menu(const char* name) { Find<QAction>(main, name).trigger(); }
    void Button(const char* name) { Find<QToolButton>(main, name).click(); }
    void ShowTab(int tab) { Find<QTabBar>(main, object_names::own::main_window::kGridTabs).setCurrentIndex(tab); }

    // Waits until the open work's documents are counted and everything that follows a
    // count (the windows, the goals file's history) is done.
    void WaitForWordCounts()
    {
        auto* counts = main.findChild<WordCounts*>(object_names::own::word_counts::kCounter);
        if (counts == nullptr) qFatal("the program has no word counts");
        counts->WaitUntilCounted();
    }

    // Writes `work` as "<file>" with its data folder and chapter folders, and opens it
    // through Work -> Open. The files a test put into a chapter folder beforehand stay, over
    // those a new chapter starts with.
    void SaveAndOpen(_engine& work, const std::string& file)
    {
        namespace fs = std::filesystem;
        WorkFolder(work, app.settings).Prepare();
        WriteFile(Works(work.dataFolder.str() + "/graph/notes.txt"), "");
        if (work.editingManagement)
            for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
                const std::string aside = WorkFolder(work, app.settings).PrepareChapterFolder(app.clock, chapter->id);
                if (aside.empty()) continue;
                const std::string data = Works(work.dataFolder.str() + "/");
                fs::copy(data + aside, WorkFolder(work, app.settings).ChapterFolder(chapter->id),
                         fs::copy_options::recursive | fs::copy_options::overwrite_existing);
                fs::remove_all(data + aside);
            }
        SaveWork(work, Works(file));
        app.dialogs.QueueFileName(Works(file));
        Menu(object_names::main_window::kOpenItem);
    }
};

}  // namespace qn::test
