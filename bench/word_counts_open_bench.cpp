// Opening the largest work whose every chapter has a long document: the window is shown
// before the counts are there, and the counts follow on their own thread. Prints, for
// several runs, when the window was painted and how many counts it had by then, and when
// the last count came.
//
//   word_counts_open_bench [WORDS-PER-CHAPTER [txt|docx]]
#include "bench_services.h"
#include "maximum_work.h"
#include "zip_writer.h"

#include "app/program_windows.h"
#include "model/settings.h"
#include "model/work_folder.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "model/work_session.h"
#include "platform/clock.h"
#include "platform/process_runner.h"
#include "platform/user_dialogs.h"
#include "ui/main/main_window.h"
#include "ui/common/word_counts.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace qn;
using bench::BenchDialogs;
using bench::Median;
using bench::NoProcesses;

// Prose of about `words` words in paragraphs, different for each chapter.
std::string Prose(int chapter, int words)
{
    // The index (i * 7 + chapter) % 15 steps by 7 through 15 words, and because 7 and 15 share no
    // factor, every 15 consecutive words use each entry once; the chapter shifts the start, so
    // chapter 1 begins at entry 1, then entry 8, entry 0, and chapter 16 repeats chapter 1.
    static const char* const kWords[] = {"the", "storm", "came", "over", "na\xC3\xAFve", "harbour", "\xE2\x80\x94",
                                         "don't", "e-mail", "she", "said,", "and", "waited.", "Lighthouse", "3.14"};
    std::string text;
    for (int i = 0; i < words; ++i) {
        text += kWords[(i * 7 + chapter) % 15];
        // Every 97th word (i = 96, 193, …) ends with a blank line instead of a space, so
        // paragraphs hold 97 words each.
        text += (i % 97 == 96) ? "\n\n" : " ";
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    // This must happen before QApplication is built, since the platform is picked then; a platform
    // the caller already set is kept, and otherwise the bench runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // A non-numeric or negative argument is clamped to 1 word, because atoi returns 0 for a
    // non-number; any second argument other than "docx" gives plain text.
    const int wordsPerChapter = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4000;
    const bool docx = argc > 2 && std::string(argv[2]) == "docx";
    constexpr int kRuns = 9;

    const auto folder = std::filesystem::temp_directory_path() / "qn_word_counts_bench";
    _qnSettings settings = bench::FreshFolders(folder);
    settings.WriteConfig();

    _engine engine;
    FillMaximumWork(engine);
    engine.dataFolder = "data_max";
    engine.editingManagement = true;
    engine.documentFormat = docx ? 3 : 1;
    WorkFolder(engine, settings).Prepare();
    std::ofstream(folder / "works/data_max/graph/notes.txt").close();
    std::vector<std::filesystem::path> documents;
    int chapterNumber = 0;
    std::uint64_t bytes = 0;
    for (ChapterRecord* chapter = engine.chapters.first(); chapter; chapter = chapter->next.get()) {
        // Each chapter gets one snapshot, and its document is written below as "1.txt" or "1.docx"
        // in the chapter's own folder.
        chapter->snapshotCount = 1;
        const auto chapterFolder = folder / "works/data_max" / ("chpt" + std::to_string(chapter->id));
        std::filesystem::create_directories(chapterFolder);
        const std::string text = Prose(++chapterNumber, wordsPerChapter);
        bytes += text.size();
        if (docx) {
            documents.push_back(chapterFolder / "1.docx");
            std::string xml = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                              "<w:body><w:p><w:r><w:t>";
            // Each line end closes the paragraph and opens a new one, so the blank line after
            // every 97th word becomes an empty paragraph between two full ones.
            for (const char c : text) xml += c == '\n' ? std::string("</w:t></w:r></w:p><w:p><w:r><w:t>") : std::string(1, c);
            xml += "</w:t></w:r></w:p></w:body></w:document>";
            bench::WriteZip(documents.back().string(), "word/document.xml", xml);
        } else {
            documents.push_back(chapterFolder / "1.txt");
            std::ofstream(documents.back(), std::ios::binary) << text;
        }
    }
    const std::string workFile = (folder / "works/max.qnd").string();
    SaveWork(engine, workFile);
    std::printf("%d chapters of %d words each in %s, %.1f MB of text\n", engine.chapters.count(), wordsPerChapter,
                docx ? "docx" : "txt", static_cast<double>(bytes) / 1e6);

    BenchDialogs dialogs;
    dialogs.file = workFile;
    SystemClock clock;
    NoProcesses processes;
    WorkSession session;
    AppServices services {session, settings, dialogs, clock, processes};
    const std::unique_ptr<MainWindow> made = MakeProgramWindows(services);
    MainWindow& window = *made;
    // The counts widget is looked up by object name once and queried after every open.
    auto* counts = window.findChild<WordCounts*>("WordCounts");
    window.resize(1280, 800);
    window.show();
    // The first show is handled here so that its layout and paint fall outside every timed run.
    QApplication::processEvents();
    QAction* open = window.findChild<QAction*>("MenuItem3");
    QAction* close = window.findChild<QAction*>("MenuItem40");

    std::vector<double> shown;
    std::vector<double> counted;
    std::vector<double> readyAtShow;
    for (int run = 0; run < kRuns; ++run) {
        // Closing first makes each open a full load; on the first run nothing is open yet.
        close->trigger();
        // New modification times: every run reads every document again.
        for (const auto& document : documents)
            std::filesystem::last_write_time(document, std::filesystem::file_time_type::clock::now() +
                                                           std::chrono::seconds(run + 1));
        QElapsedTimer timer;
        timer.start();
        open->trigger();
        // repaint paints at once instead of queueing, so the time taken includes the first paint
        // of the opened work.
        window.repaint();
        shown.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        const WordCounts::Total atShow = counts->WorkTotal();
        // The counts ready by the paint are all chapters minus those still being counted.
        readyAtShow.push_back(engine.chapters.count() - atShow.counting);
        while (!counts->WorkTotal().complete()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        // The loop above waits for events in slices of up to 5 ms, so this time can trail the last
        // count by that much.
        counted.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        // The text is the same in every run, so the total is printed only once.
        if (run == 0) std::printf("total: %lld words\n", static_cast<long long>(counts->WorkTotal().words));
    }
    // With 9 runs, each median is the fifth of the sorted values.
    std::printf("window shown after %.2f ms (median of %d), with %.0f of %d counts ready (median)\n", Median(shown),
                kRuns, Median(readyAtShow), engine.chapters.count());
    std::printf("every count ready after %.2f ms (median)\n", Median(counted));
    std::filesystem::remove_all(folder);
    return 0;
}
