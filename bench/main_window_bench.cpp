// Opening the largest work in the main window and showing it (grid and tree filled and
// painted), offscreen, next to a bare Qt program's filling of the same widgets with the
// same texts. Prints the median of many runs of each and their ratio.
#include "bench_services.h"
#include "maximum_work.h"

#include "app/program_windows.h"
#include "model/settings.h"
#include "model/data_folder.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_session.h"
#include "platform/clock.h"
#include "platform/process_runner.h"
#include "platform/user_dialogs.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace qn;
using bench::BenchDialogs;
using bench::Median;
using bench::NoProcesses;

// The same widget work without the program: the four-column table and the tree of the
// work's chapters and scenes, filled from plain strings and painted.
double BareFill(QTableWidget& table, QTreeWidget& tree, QWidget& window, const _engine& work)
{
    QElapsedTimer timer;
    timer.start();
    table.clear();
    table.setColumnCount(4);
    table.setHorizontalHeaderLabels({"Number", "Name", "Scenes", "Description"});
    table.setRowCount(work.chapters.count());
    int row = 0;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get(), ++row) {
        table.setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        table.setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(chapter->name.view().data(), chapter->name.view().size())));
        table.setItem(row, 2, new QTableWidgetItem(QString::number(chapter->sceneCount)));
        table.setItem(row, 3, new QTableWidgetItem(
                                  QString::fromUtf8(chapter->shortDescription.view().data(), chapter->shortDescription.view().size())));
    }
    tree.clear();
    auto* root = new QTreeWidgetItem(&tree, QStringList(QString::fromUtf8(work.workName.view().data(), work.workName.view().size())));
    const SceneRecord* scene = work.scenes.first();
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get()) {
        auto* node = new QTreeWidgetItem(root, QStringList(QString::fromUtf8(chapter->name.view().data(), chapter->name.view().size())));
        if (scene) {
            new QTreeWidgetItem(node, QStringList(QString::fromUtf8(scene->name.view().data(), scene->name.view().size())));
            scene = scene->next.get();
        }
    }
    tree.expandAll();
    window.repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    constexpr int kRuns = 41;

    const auto folder = std::filesystem::temp_directory_path() / "qn_window_bench";
    _qnSettings settings = bench::FreshFolders(folder);
    settings.showLabelsInTreeview = true;
    settings.WriteConfig();

    _engine engine;
    FillMaximumWork(engine);
    engine.dataFolder = "data_max";
    PrepareDataFolder(engine, settings);
    std::ofstream(folder / "works/data_max/graph/notes.txt").close();
    const std::string workFile = (folder / "works/max.qnd").string();
    SaveWork(engine, workFile);
    // A second file of the same work, for opening another work each time: then every open
    // takes a new lock and writes the recent works list.
    const std::string otherFile = (folder / "works/max2.qnd").string();
    SaveWork(engine, otherFile);

    BenchDialogs dialogs;
    dialogs.file = workFile;
    SystemClock clock;
    NoProcesses processes;
    WorkSession session;
    AppServices services {session, settings, dialogs, clock, processes};
    const std::unique_ptr<MainWindow> made = MakeProgramWindows(services);
    MainWindow& window = *made;
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();

    QAction* open = window.findChild<QAction*>("MenuItem3");
    std::vector<double> program;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        open->trigger();
        window.repaint();
        program.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }

    std::vector<double> alternating;
    for (int run = 0; run < kRuns; ++run) {
        dialogs.file = run % 2 == 0 ? otherFile : workFile;
        QElapsedTimer timer;
        timer.start();
        open->trigger();
        window.repaint();
        alternating.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }

    // The same without reading the file: the window's own showing of a work already in
    // memory.
    std::vector<double> fillOnly;
    for (int run = 0; run < kRuns; ++run) {
        auto copy = std::make_unique<_engine>();
        copy->NewWork();
        LoadWork(*copy, workFile, settings);
        QElapsedTimer timer;
        timer.start();
        session.Replace(std::move(copy), true);
        window.repaint();
        fillOnly.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }

    QMainWindow bare;
    QTableWidget table;
    QTreeWidget tree;
    auto* client = new QWidget(&bare);
    table.setParent(client);
    tree.setParent(client);
    bare.setCentralWidget(client);
    bare.resize(1280, 800);
    tree.setGeometry(70, 40, 346, 700);
    table.setGeometry(431, 85, 828, 500);
    bare.show();
    QApplication::processEvents();
    std::vector<double> plain;
    for (int run = 0; run < kRuns; ++run) plain.push_back(BareFill(table, tree, bare, engine));

    const double ours = Median(program);
    const double theirs = Median(plain);
    const double filling = Median(fillOnly);
    std::printf("open and show the largest work: %.2f ms (median of %d)\n", ours, kRuns);
    std::printf("  of which filling grid and tree: %.2f ms\n", filling);
    std::printf("open and show, another work each time: %.2f ms (ratio %.2f)\n", Median(alternating),
                Median(alternating) / theirs);
    std::printf("bare Qt fill of the same widgets: %.2f ms (median of %d)\n", theirs, kRuns);
    std::printf("ratio, open and show: %.2f; filling alone: %.2f\n", ours / theirs, filling / theirs);
    std::filesystem::remove_all(folder);
    return 0;
}
