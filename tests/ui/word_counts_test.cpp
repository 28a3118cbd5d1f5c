// The chapters' word counts as the windows show them: the Words column, the information
// panel, the status bar and the Manage chapters window.
#include "model/work_folder.h"
#include "support/program_fixture.h"
#include "support/records.h"
#include "ui/main/main_window.h"
#include "ui/common/object_names.h"
#include "ui/common/word_counts.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>

#include <sys/stat.h>

namespace qn {

using namespace object_names;
namespace {

using Program = test::ProgramFixture;
using test::Find;

// Index of the Words column in the chapter grid. The first test expects exactly one column after
// it on the chapter tab, and only 4 columns in all on the Characters tab.
constexpr int kWordsColumn = 4;

// Three chapters in txt: "one two three", an empty document, and a chapter whose latest
// snapshot (2) has lost its document.
void OpenCountedWork(Program& program)
{
    _engine work;
    work.NewWork();
    work.workName = "Counted";
    work.dataFolder = "data_counted";
    work.editingManagement = true;
    // Format 1 goes with the .txt documents written below, as the function's own comment says.
    work.documentFormat = 1;
    test::AddChapter(work, "First").snapshotCount = 1;
    test::AddChapter(work, "Empty").snapshotCount = 1;
    // The snapshot count 2 makes 2.txt the chapter's latest document, and no 2.txt is written, so
    // this chapter shows "?" until a later test writes it.
    test::AddChapter(work, "Lost").snapshotCount = 2;
    const std::string data = program.Works("data_counted/");
    std::filesystem::create_directories(data + "graph");
    // Ids 1 to 3 follow the order in which the chapters were added, so chpt1 is "First", chpt2 is
    // "Empty" and chpt3 is "Lost".
    for (int id = 1; id <= 3; ++id) std::filesystem::create_directories(data + "chpt" + std::to_string(id));
    test::WriteFile(data + "chpt1/1.txt", "one two three");
    test::WriteFile(data + "chpt2/1.txt", "");
    // This is only snapshot 1 of "Lost". Its three words are never part of the grid or the total,
    // because the grid counts the latest snapshot.
    test::WriteFile(data + "chpt3/1.txt", "an older text");
    // The documents are written before the work is saved and opened, so the first count already
    // finds them.
    program.SaveAndOpen(work, "counted.qnd");
}

// Finds the counter by its object name. qFatal stops the whole test program if the counter is
// missing, because every later check depends on it. WaitUntilCounted blocks until counting has
// settled, so the tests also call this only to wait, before they read any counts.
WordCounts& Counts(Program& program)
{
    auto* counts = program.main.findChild<WordCounts*>(own::word_counts::kCounter);
    if (counts == nullptr) qFatal("no word counts");
    counts->WaitUntilCounted();
    return *counts;
}

// Returns an empty string when the row has no item in the Words column. The test for a work
// without documents relies on this to see an empty cell rather than a crash.
QString Cell(Program& program, int row)
{
    const QTableWidgetItem* item = Find<QTableWidget>(program.main, main_window::kGrid).item(row, kWordsColumn);
    return item ? item->text() : QString();
}

}  // namespace

class WordCountsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The returned counter is ignored here; the call only waits for the first count.
    void countsShowInTheGridThePanelAndTheStatusBar()
    {
        Program program;
        OpenCountedWork(program);
        Counts(program);

        auto& grid = Find<QTableWidget>(program.main, main_window::kGrid);
        // The Words column must be the last one on the chapter tab.
        QCOMPARE(grid.columnCount(), kWordsColumn + 1);
        QCOMPARE(grid.horizontalHeaderItem(kWordsColumn)->text(), QString("Words"));
        QCOMPARE(Cell(program, 0), QString("3"));
        QCOMPARE(Cell(program, 1), QString("0"));
        // A chapter whose latest document is missing shows "?", and its tooltip gives the reason.
        QCOMPARE(Cell(program, 2), QString("?"));
        QVERIFY(grid.item(2, kWordsColumn)->toolTip().contains("cannot be counted"));
        // The panel adds up only the counted chapters (3 + 0 = 3) and reports separately how many
        // chapters could not be counted.
        QCOMPARE(Find<QLabel>(program.main, own::main_window::kWordsPanel).text(),
                 QString("Words: 3, 1 chapter not counted"));
        // Open makes the last chapter actual.
        QVERIFY(Find<QPlainTextEdit>(program.main, main_window::kInformationMemo)
                    .toPlainText()
                    .contains("Words: unknown (snapshot 2)"));

        grid.setCurrentCell(0, 1);
        // The click on the first chapter's name cell makes it the chapter the information memo
        // describes, so the memo switches from "unknown" to the 3 words of its snapshot 1.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0, 1)).center());
        QVERIFY(Find<QPlainTextEdit>(program.main, main_window::kInformationMemo)
                    .toPlainText()
                    .contains("Words: 3 (snapshot 1)"));

        // The Characters tab has no Words column.
        program.ShowTab(MainWindow::kCharactersTab);
        QCOMPARE(grid.columnCount(), 4);
    }

    void aChangedDocumentIsCountedAgainWhenTheWorkSaysSo()
    {
        Program program;
        OpenCountedWork(program);
        Counts(program);
        // Five words now replace the three words of chapter 1.
        test::WriteFile(program.Works("data_counted/chpt1/1.txt"), "now five words in it");
        // This supplies the missing latest snapshot of "Lost" with one word.
        test::WriteFile(program.Works("data_counted/chpt3/2.txt"), "found");
        // What Write chapter and the snapshot commands do once the documents changed.
        program.app.session.EditWithoutMarkingModified([](_engine&) {});
        Counts(program);
        QCOMPARE(Cell(program, 0), QString("5"));
        QCOMPARE(Cell(program, 2), QString("1"));
        // With every chapter counted, the total is 5 + 0 + 1 = 6 and the "not counted" part
        // disappears.
        QCOMPARE(Find<QLabel>(program.main, own::main_window::kWordsPanel).text(), QString("Words: 6"));
    }

    void aPipeWhereADocumentWasIsRefusedNotWaitedFor()
    {
        Program program;
        OpenCountedWork(program);
        const std::string document = program.Works("data_counted/chpt1/1.txt");
        // The document is replaced by a named pipe. Opening a pipe for reading blocks until some
        // writer opens it, so a counter that simply opened the path would hang here.
        std::filesystem::remove(document);
        QCOMPARE(::mkfifo(document.c_str(), 0600), 0);
        program.app.session.EditWithoutMarkingModified([](_engine&) {});
        Counts(program);  // returns: nothing waits for a writer on the pipe
        // The pipe is reported like a lost document, and the tooltip says it is not a regular
        // file. On failure, QVERIFY2 prints the actual tooltip.
        QCOMPARE(Cell(program, 0), QString("?"));
        QVERIFY2(Find<QTableWidget>(program.main, main_window::kGrid)
                     .item(0, kWordsColumn)
                     ->toolTip()
                     .contains("regular file"),
                 qPrintable(Find<QTableWidget>(program.main, main_window::kGrid).item(0, kWordsColumn)->toolTip()));
    }

    void manageChaptersShowsEverySnapshotsCount()
    {
        Program program;
        OpenCountedWork(program);
        program.Button(main_window::kManageChaptersButton);  // Manage chapters, on the last chapter
        // The Manage chapters window is found among the main window's children by its object name.
        auto& manage = *program.main.findChild<QDialog*>(manage_chapters::kWindow);
        // The counts are awaited after the window opens, so its snapshot list shows finished
        // counts.
        Counts(program);
        auto& snapshots = Find<QListWidget>(manage, manage_chapters::kSnapshotList);
        QCOMPARE(snapshots.count(), 2);
        // Each snapshot of the chapter is listed with its own count, snapshot 1 with the three
        // words of 1.txt.
        QCOMPARE(snapshots.item(0)->text(), QString("Snapshot 1 \u2014 3 words"));
        QCOMPARE(snapshots.item(1)->text(), QString("Snapshot 2 \u2014 ? words"));
        QVERIFY(!snapshots.item(1)->toolTip().isEmpty());
        // The latest snapshot, row 1, is the one selected when the window opens.
        QCOMPARE(snapshots.currentRow(), 1);
    }

    void theGoalsFollowTheCompleteTotal()
    {
        Program program;
        std::filesystem::create_directories(program.Works("data_counted"));
        // The goals file goes into the data folder before the work opens, so it is read at
        // opening: a work goal of 10 words and a daily goal of 4.
        test::WriteFile(program.Works("data_counted/goals.txt"), "quillnest-goals=1\nwork-goal=10\ndaily-goal=4\n");
        OpenCountedWork(program);
        Counts(program);
        // One chapter cannot be counted: the total is not known, so nothing is recorded.
        QCOMPARE(Find<QLabel>(program.main, own::main_window::kWordsPanel).text(),
                 QString("Words: 3, 1 chapter not counted  \u00b7  Goal: \u2026 of 10 words  \u00b7  Today: \u2026 of 4 words"));
        // The file is byte for byte unchanged, because no complete total existed yet.
        QCOMPARE(test::ReadFile(program.Works("data_counted/goals.txt")),
                 std::string("quillnest-goals=1\nwork-goal=10\ndaily-goal=4\n"));

        // Writing the missing snapshot makes the total complete: 3 + 0 + 1 = 4.
        test::WriteFile(program.Works("data_counted/chpt3/2.txt"), "found");
        program.app.session.EditWithoutMarkingModified([](_engine&) {});
        Counts(program);
        // The first complete total adds one "day." line to the goals file.
        QCOMPARE(test::ReadFile(program.Works("data_counted/goals.txt")),
                 std::string("quillnest-goals=1\nwork-goal=10\ndaily-goal=4\nday.2026-12-13=4 4\n"));
        // The goal shows 4 of 10 words, which is 40 %. Today shows 0, because the day's progress
        // starts from this first complete total.
        QCOMPARE(Find<QLabel>(program.main, own::main_window::kWordsPanel).text(),
                 QString("Words: 4  \u00b7  Goal: 4 of 10 words (40 %)  \u00b7  Today: 0 of 4 words"));

        test::WriteFile(program.Works("data_counted/chpt2/1.txt"), "two more");
        program.app.session.EditWithoutMarkingModified([](_engine&) {});
        Counts(program);
        // Two words added to the empty chapter give 6 words in all: 6 of 10 is 60 %, and today's
        // progress is 6 − 4 = 2.
        QCOMPARE(Find<QLabel>(program.main, own::main_window::kWordsPanel).text(),
                 QString("Words: 6  \u00b7  Goal: 6 of 10 words (60 %)  \u00b7  Today: 2 of 4 words"));
    }

    void largeCountsShowWholeInTheColumnAndTheStatusBar()
    {
        // The current default locale is kept so that it can be restored at the end.
        const QLocale locale;
        // US English groups digits with commas, so the expected text is "12,345,678".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Program program;
        // Goals make the status bar's text long, so that the narrowest window has to cut it.
        std::filesystem::create_directories(program.Works("data_counted"));
        test::WriteFile(program.Works("data_counted/goals.txt"),
                        "quillnest-goals=1\nwork-goal=2000000\ndaily-goal=1000000\n");
        std::string words;
        // Each word "w " takes two bytes; reserving that size first avoids growing the string
        // repeatedly over 12,345,678 appends.
        words.reserve(2 * 12345678);
        for (int i = 0; i < 12345678; ++i) words += "w ";
        // The window is shown and exposed first, so the widths checked below come from a real
        // layout. The long timeout allows for slow displays.
        program.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.main, 60000));
        OpenCountedWork(program);
        // The large document goes in after opening, and the empty edit then makes the counter
        // count it.
        test::WriteFile(program.Works("data_counted/chpt1/1.txt"), words);
        program.app.session.EditWithoutMarkingModified([](_engine&) {});
        Counts(program);

        const QString count = QStringLiteral("12,345,678");
        auto& grid = Find<QTableWidget>(program.main, main_window::kGrid);
        auto& panel = Find<QLabel>(program.main, own::main_window::kWordsPanel);
        // A long message beside it competes for the status bar's room.
        Find<QLabel>(program.main, own::main_window::kChapterPanel).setText(QString(200, 'm'));
        QCOMPARE(Cell(program, 0), count);
        // The "Lost" chapter is still not counted, so the panel text carries that part and the
        // goals after the large count.
        QVERIFY(panel.text().startsWith("Words: " + count + ", 1 chapter not counted  \u00b7  Goal: "));
        // This is the room the grid keeps between the cell text and each edge: the style's focus
        // frame margin plus one pixel.
        const int textMargin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        // Both the current size and the window's minimum size are checked; at the minimum size the
        // status bar text has to be cut.
        for (const QSize size : {program.main.size(), program.main.minimumSize()}) {
            program.main.resize(size);
            // Resizing can take effect later, so the loop waits until the window really has the
            // requested size.
            QTRY_COMPARE_WITH_TIMEOUT(program.main.size(), size, 60000);
            QCoreApplication::processEvents();
            const QString at = QString("at %1x%2").arg(size.width()).arg(size.height());
            // The column has room for the count and lies inside the grid.
            QVERIFY2(grid.columnWidth(kWordsColumn) >= grid.fontMetrics().horizontalAdvance(count) + 2 * textMargin,
                     qPrintable(at));
            // The column's right edge must not go past the visible part of the grid.
            QVERIFY2(grid.columnViewportPosition(kWordsColumn) + grid.columnWidth(kWordsColumn) <=
                         grid.viewport()->width(),
                     qPrintable(at));
            // The status bar's panel has room for "Words: 12,345,678", inside the window.
            const int needed = panel.fontMetrics().horizontalAdvance("Words: " + count);
            QVERIFY2(panel.contentsRect().width() >= needed,
                     qPrintable(at + QString(": %1 pixels for %2").arg(panel.contentsRect().width()).arg(needed)));
            // The panel's right edge, mapped into main window coordinates, must lie inside the
            // window.
            QVERIFY2(panel.mapTo(&program.main, QPoint(panel.width(), 0)).x() <= program.main.width(), qPrintable(at));
        }
        QLocale::setDefault(locale);
    }

    void aWorkWithoutDocumentsShowsNoWordsAndRecordsNoHistory()
    {
        Program program;
        _engine work;
        work.NewWork();
        work.workName = "Plan only";
        work.dataFolder = "data_plan";
        // Without editing management the work keeps no chapter documents.
        work.editingManagement = false;
        test::AddChapter(work, "Sketch");
        program.SaveAndOpen(work, "plan.qnd");
        Counts(program);
        // The Words cell has no item at all, so Cell returns an empty string.
        QCOMPARE(Cell(program, 0), QString());
        QCOMPARE(Find<QLabel>(program.main, own::main_window::kWordsPanel).text(), QString());
        // With no documents there is no total, and no goals file is created.
        QVERIFY(!std::filesystem::exists(program.Works("data_plan/goals.txt")));
    }

    void closingTheWorkLeavesNoCounts()
    {
        Program program;
        OpenCountedWork(program);
        Counts(program);
        // This is the Close item of the main window's menu.
        program.Menu(main_window::kCloseItem);  // Close
        // The counter is still found after the work closes, and waiting on it again lets the panel
        // settle to empty.
        Counts(program);
        QCOMPARE(Find<QLabel>(program.main, own::main_window::kWordsPanel).text(), QString());
    }
};

}  // namespace qn

QTEST_MAIN(qn::WordCountsTest)
#include "word_counts_test.moc"
