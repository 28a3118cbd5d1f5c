// Opening the largest work in the main window and showing it (grid and tree filled and
// painted), offscreen, against a bare Qt program's filling of widgets of the same size
// with the same rows, columns, texts and icons. The two sides run interleaved, round by
// round, and each figure is the median of the rounds with their spread:
//   main_window_bench [--rounds N]       wall times (41 rounds unless told)
//   main_window_bench --write-work DIR   only writes the largest work, with its data
//                                        folder, to DIR/works/max.qnd
// Under callgrind every measured step is dumped on its own, named "open", "another",
// "fill" or "bare", for bench/startup_bench.sh to read their instructions:
//   valgrind --tool=callgrind main_window_bench --rounds 3
#include "bench_services.h"
#include "maximum_work.h"

#include "app/program_windows.h"
#include "model/work_folder.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_session.h"
#include "platform/clock.h"
#include "platform/process_runner.h"
#include "platform/user_dialogs.h"
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMainWindow>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace qn;
using bench::BenchDialogs;
using bench::NoProcesses;

template <typename Text>
QString FromView(const Text& text)
{
    return QString::fromUtf8(text.view().data(), static_cast<qsizetype>(text.view().size()));
}

// The same widget work without the program: the grid's five columns and the labelled
// tree of the work's chapters and scenes with their icons, filled from plain strings and
// painted.
void BareFill(QTableWidget& table, QTreeWidget& tree, QWidget& window, const _engine& work, const QIcon& icon)
{
    table.setUpdatesEnabled(false);
    table.clearContents();
    table.setColumnCount(5);
    table.setHorizontalHeaderLabels({"Number", "Name", "Scenes", "Description", "Words"});
    table.setRowCount(work.chapters.count());
    int row = 0;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get(), ++row) {
        table.setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        table.setItem(row, 1, new QTableWidgetItem(FromView(chapter->name)));
        table.setItem(row, 2, new QTableWidgetItem(QString::number(chapter->sceneCount)));
        table.setItem(row, 3, new QTableWidgetItem(FromView(chapter->shortDescription)));
        table.setItem(row, 4, new QTableWidgetItem(QString()));
    }
    table.setUpdatesEnabled(true);
    tree.setUpdatesEnabled(false);
    tree.clear();
    auto* root = new QTreeWidgetItem(QStringList("Work: " + FromView(work.workName)));
    root->setIcon(0, icon);
    const SceneRecord* scene = work.scenes.first();
    row = 1;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter; chapter = chapter->next.get(), ++row) {
        auto* node = new QTreeWidgetItem(root, QStringList(QString("Chapter %1: ").arg(row) + FromView(chapter->name)));
        node->setIcon(0, icon);
        if (scene) {
            auto* leaf = new QTreeWidgetItem(node, QStringList("Scene 1: " + FromView(scene->name)));
            leaf->setIcon(0, icon);
            scene = scene->next.get();
        }
    }
    tree.addTopLevelItem(root);
    tree.expandAll();
    tree.setUpdatesEnabled(true);
    window.repaint();
}

// One measured step: its wall time, and under callgrind its instructions dumped as `name`.
double Measure(const char* name, const std::function<void()>& step)
{
    CALLGRIND_ZERO_STATS;
    QElapsedTimer timer;
    timer.start();
    step();
    const double milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    CALLGRIND_DUMP_STATS_AT(name);
    (void)name;
    return milliseconds;
}

struct Spread {
    double median, low, high;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}

void Report(const char* what, const std::vector<double>& ours, const std::vector<double>& bare)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i] / bare[i]);
    const Spread time = SpreadOf(ours), anchor = SpreadOf(bare), ratio = SpreadOf(ratios);
    std::printf("%s: %.2f ms (%.2f-%.2f) against the bare fill's %.2f ms (%.2f-%.2f): %.2f x (%.2f-%.2f)\n", what,
                time.median, time.low, time.high, anchor.median, anchor.low, anchor.high, ratio.median, ratio.low,
                ratio.high);
}

void WriteLargestWork(const std::filesystem::path& folder, _qnSettings& settings)
{
    _engine engine;
    FillMaximumWork(engine);
    engine.dataFolder = "data_max";
    WorkFolder(engine, settings).Prepare();
    std::ofstream(folder / "works/data_max/graph/notes.txt").close();
    SaveWork(engine, (folder / "works/max.qnd").string());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-work") == 0) {
        const std::filesystem::path folder = argv[2];
        std::filesystem::create_directories(folder / "works");
        _qnSettings settings;
        settings.userPath = folder.string();
        settings.worksPath = (folder / "works").string();
        settings.dataPath = (folder / "data").string();
        settings.docsPath = folder.string();
        WriteLargestWork(folder, settings);
        return 0;
    }
    int rounds = RUNNING_ON_VALGRIND ? 3 : 41;
    if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[2]));

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const auto folder = std::filesystem::temp_directory_path() / "qn_window_bench";
    _qnSettings settings = bench::FreshFolders(folder);
    settings.showLabelsInTreeview = true;
    settings.WriteConfig();
    WriteLargestWork(folder, settings);
    const std::string workFile = (folder / "works/max.qnd").string();
    // A second file of the same work, for opening another work each time: then every open
    // takes a new lock and writes the recent works list.
    const std::string otherFile = (folder / "works/max2.qnd").string();
    std::filesystem::copy_file(workFile, otherFile);
    _engine engine;
    LoadWork(engine, workFile, settings);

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
    const auto* grid = window.findChild<QTableWidget*>("StringGrid1");
    const auto* outline = window.findChild<QTreeWidget*>("TreeView1");

    // The bare side: widgets of the program's sizes, so that both show as many rows.
    QMainWindow bare;
    QTableWidget table;
    QTreeWidget tree;
    auto* client = new QWidget(&bare);
    table.setParent(client);
    tree.setParent(client);
    tree.setHeaderHidden(true);
    tree.setIconSize(outline->iconSize());
    bare.setCentralWidget(client);
    bare.resize(1280, 800);
    table.setGeometry(grid->geometry());
    table.verticalHeader()->hide();
    table.verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    table.setWordWrap(false);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    tree.setGeometry(outline->geometry());
    bare.show();
    QApplication::processEvents();
    const QIcon icon = bare.style()->standardIcon(QStyle::SP_FileIcon);

    std::vector<double> opening, another, filling, bareOpening, bareAnother;
    for (int round = 0; round < rounds; ++round) {
        bareOpening.push_back(Measure("bare", [&] { BareFill(table, tree, bare, engine, icon); }));
        dialogs.file = workFile;
        opening.push_back(Measure("open", [&] {
            open->trigger();
            window.repaint();
        }));
        bareAnother.push_back(Measure("bare", [&] { BareFill(table, tree, bare, engine, icon); }));
        dialogs.file = otherFile;
        another.push_back(Measure("another", [&] {
            open->trigger();
            window.repaint();
        }));
        // The window's own showing of a work already in memory, without reading the file.
        auto copy = std::make_unique<_engine>();
        copy->NewWork();
        LoadWork(*copy, workFile, settings);
        filling.push_back(Measure("fill", [&] {
            session.Replace(std::move(copy), true);
            window.repaint();
        }));
    }

    std::printf("%d interleaved rounds; medians (fastest-slowest), each against the bare fill of its round\n", rounds);
    Report("open and show the largest work", opening, bareOpening);
    Report("open and show another work each time", another, bareAnother);
    Report("fill and show a work in memory", filling, bareAnother);
    std::filesystem::remove_all(folder);
    return 0;
}
