// Prints through QPrinter for real: into a PDF file, and, where the machine has one, to the
// PDF queue of the printing system (CUPS with cups-pdf), then reads the pages back.

#include "platform/qt_printer_canvas.h"

#include "model/work_engine.h"
#include "output/library_print.h"
#include "support/pdf_pages.h"
#include "support/records.h"
#include "support/temp_folder.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <pwd.h>
#include <random>
#include <thread>
#include <unistd.h>

namespace qn {
namespace {

namespace fs = std::filesystem;
using test::PdfPages;
using test::TempFolder;

// The name of the printing system's PDF queue that tests/platform/cups_pdf_queue sets up.
constexpr const char* kCupsPdfQueue = "QuillnestPDF";

// QPrinter draws text only inside a GUI application; the tests run offscreen.
void NeedGui()
{
    static int argc = 1;
    static char name[] = "qt_printer_canvas_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

// A work with something on every kind of page.
void FillWork(_engine& work)
{
    work.workName = "Harbour Lights";
    work.author = "Ann Writer";
    work.description = {"A town by the sea"};
    ChapterRecord& arrival = test::AddChapter(work, "Arrival", 2);
    arrival.description = {"The ferry docks"};
    test::AddScene(work, arrival.id, 1, "On deck");
    test::AddScene(work, arrival.id, 2, "The pier");
    test::AddChapter(work, "Storm");
    test::AddIdea(work, "Debt").description = {"Owed to the sea"};
}

// The pages of FillWork printed with the main information, the chapters and the ideas.
void ExpectPrintedWork(const std::vector<std::string>& pages)
{
    ASSERT_EQ(pages.size(), 4u);
    test::ExpectOnPage(pages, 0, {"Work - Main information", "Work name: Harbour Lights", "Author`s name: Ann Writer",
                                  "Description:", "A town by the sea"});
    test::ExpectOnPage(pages, 1, {"Chapter: 1. Arrival", "Scenes count: 2", "The ferry docks", "Scenes:", "On deck",
                                  "The pier"});
    test::ExpectOnPage(pages, 2, {"Chapter: 2. Storm", "Scenes count: 0"});
    test::ExpectOnPage(pages, 3, {"Idea: 1. Debt", "Owed to the sea"});
}

const PrintSections kMainChaptersIdeas {true, true, false, true, false};

TEST(QtPrinterCanvasTest, APdfPrinterGetsEveryJobOfTheRunInOneFile)
{
    NeedGui();
    TempFolder temp;
    _engine work;
    FillWork(work);
    const std::string pdf = temp / "work.pdf";

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    {
        QtPrinterCanvas canvas(printer);
        canvas.SetFont("Courier New", 10);
        // 10 points at 300 dots per inch: about 42 pixels, whatever font stands in.
        EXPECT_GT(canvas.TextHeight("I"), 30);
        EXPECT_LT(canvas.TextHeight("I"), 70);
        EXPECT_GT(canvas.TextWidth("Work name: "), canvas.TextWidth("Work: "));
        PrintWork(work, canvas, kMainChaptersIdeas);
        canvas.Finish();
    }
    ExpectPrintedWork(PdfPages(pdf));

    // A canvas that is not finished completes its file when it goes.
    {
        QtPrinterCanvas canvas(printer);
        PrintWork(work, canvas, {false, false, false, true, false});
    }
    const std::vector<std::string> ideaOnly = PdfPages(pdf);
    ASSERT_EQ(ideaOnly.size(), 1u);
    test::ExpectOnPage(ideaOnly, 0, {"Idea: 1. Debt"});
}

TEST(QtPrinterCanvasTest, APdfFileThatCannotBeCreatedFailsTheJobNamingTheFile)
{
    NeedGui();
    TempFolder temp;
    _engine work;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(temp / "no-folder/work.pdf"));
    QtPrinterCanvas canvas(printer);
    try {
        PrintWork(work, canvas, kMainChaptersIdeas);
        ADD_FAILURE() << "the print did not fail";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no-folder/work.pdf"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(fs::exists(temp / "no-folder"));
}

// Only a file on disk is read back to see that it is whole: a device chosen as the output
// takes the print as it is, and the job succeeds.
TEST(QtPrinterCanvasTest, APdfPrintedIntoADeviceIsNotReadBack)
{
    NeedGui();
    _engine work;
    FillWork(work);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/dev/null");
    QtPrinterCanvas canvas(printer);
    PrintWork(work, canvas, kMainChaptersIdeas);
    EXPECT_NO_THROW(canvas.Finish());
}

// The folder cups-pdf writes the jobs of this user into: "PDF" in the user's home folder
// of the password database (the printing system does not see this process's HOME).
std::string CupsPdfOutputFolder()
{
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr ? std::string(user->pw_dir) + "/PDF" : std::string();
}

// The files in `folder` whose names start with `prefix`.
std::vector<fs::path> FilesStartingWith(const std::string& folder, const std::string& prefix)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

TEST(QtPrinterCanvasTest, ThePrintingSystemsPdfQueuePrintsEveryJob)
{
    NeedGui();
    const QPrinterInfo queue = QPrinterInfo::printerInfo(kCupsPdfQueue);
    if (queue.isNull()) {
        // scripts/test runs tests/platform/cups_pdf_queue first and passes on why it failed.
        const char* why = std::getenv("QN_CUPS_PDF_QUEUE_FAILURE");
        GTEST_SKIP() << "no printer queue " << kCupsPdfQueue << ": "
                     << (why != nullptr ? why
                                        : "tests/platform/cups_pdf_queue sets it up as root, and scripts/test runs it");
    }
    _engine work;
    FillWork(work);
    // The queue names its files after the job's title; a fresh one finds this run's jobs.
    const std::string title = "quillnest-test-" + std::to_string(std::random_device()());

    QPrinter printer(queue, QPrinter::HighResolution);
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    printer.setResolution(300);
    printer.setDocName(QString::fromStdString(title));
    {
        QtPrinterCanvas canvas(printer);
        PrintWork(work, canvas, kMainChaptersIdeas);
        canvas.Finish();
    }

    // Three jobs, each a PDF of its own once the queue has written it.
    const std::string folder = CupsPdfOutputFolder();
    std::vector<fs::path> jobs;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((jobs = FilesStartingWith(folder, title)).size() < 3 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(jobs.size(), 3u) << "in " << folder;
    // cups-pdf writes under the final name as it goes: wait until every file is complete.
    // The queue passes the pages through Ghostscript, which keeps the drawing but not the
    // fonts' text mapping, so the pages are counted here and looked at by eye.
    std::sort(jobs.begin(), jobs.end(),
              [](const fs::path& a, const fs::path& b) { return fs::last_write_time(a) < fs::last_write_time(b); });
    std::vector<std::size_t> pagesPerJob;
    for (const fs::path& job : jobs) {
        std::vector<std::string> pages;
        while ((pages = test::PdfPagesIfComplete(job.string())).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pagesPerJob.push_back(pages.size());
        for (const std::string& page : pages) EXPECT_GT(page.size(), 20u) << job << " has an empty page";
    }
    if (std::getenv("QN_KEEP_CUPS_PDF") == nullptr)
        for (const fs::path& job : jobs) fs::remove(job);
    // The main information, two chapters, one idea.
    EXPECT_EQ(pagesPerJob, (std::vector<std::size_t>{1, 2, 1}));
}

}  // namespace
}  // namespace qn
