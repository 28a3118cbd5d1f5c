/*
 * Tests for the goals window, driven through a test app fixture whose session news reaches the
 * window over the same signals the program uses. Each test builds a fresh Goals helper and opens a
 * work whose data folder may hold a goals file. It shows the window, then checks the edits, labels
 * and buttons, the file left on disk and the fixture's log of dialogs. The tests cover saving, the
 * work total and today's change, damaged files and starting over, and closing on new work or
 * Escape. They also cover works without a file, the daily totals chart with its description and
 * palette colours, and the rounding of axis ticks.
 */
#include "model/work_engine.h"
#include "support/app_fixture.h"
#include "support/widgets.h"
#include "ui/goals/daily_totals_chart.h"
#include "ui/goals/goals_window.h"
#include "ui/common/object_names.h"
#include "ui/common/session_signals.h"
#include "words/writing_goals.h"

#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <filesystem>

namespace qn {

using namespace object_names;

using test::Click;
using test::Find;
using test::ReadFile;
using test::WriteFile;

namespace {

// The window on the fixture's folders, told of the session's news as the program tells it.
// The fixture's clock says 13 12 2026.
struct Goals {
    test::AppFixture app;
    // Built from app's session, so app must stay declared above it: members are initialised in
    // declaration order, and window also relies on it.
    SessionSignals signals {app.session};
    GoalsWindow window {app.services, nullptr};
    // The goals file sits in the data_saga folder that OpenSavedWork gives the work as its data
    // folder.
    std::string file = app.settings.worksPath + "/data_saga/goals.txt";

    Goals()
    {
        // Wires the session's news to the window the way the program does, so NewWork and SaveAs
        // in the tests below reach the window.
        QObject::connect(&signals, &SessionSignals::workReplaced, &window, &GoalsWindow::WorkReplaced);
        QObject::connect(&signals, &SessionSignals::workChanged, &window, &GoalsWindow::WorkChanged);
    }

    // A saved work whose data folder holds `goalsFile` (none: no goals file).
    void OpenSavedWork(std::optional<std::string> goalsFile = std::nullopt)
    {
        // The folder is made even without a goals file, so the work's data folder exists and only
        // the file is missing.
        std::filesystem::create_directories(app.settings.worksPath + "/data_saga");
        if (goalsFile) WriteFile(file, *goalsFile);
        // The data folder is given relative to the works path, matching the path held in file.
        app.OpenWork([](_engine& work) { work.dataFolder = "data_saga"; });
    }

    // Each finds a child of the window by its object name, with the type the test expects.
    QSpinBox& Edit(const char* name) { return Find<QSpinBox>(window, name); }
    QLabel& Label(const char* name) { return Find<QLabel>(window, name); }
    QPushButton& Button(const char* name) { return Find<QPushButton>(window, name); }
};

// 30 days of a work growing toward its goal of 20000, with a gap on 1 Dec.
std::string MonthOfHistory()
{
    // Header, a work goal and a daily goal, followed by day lines.
    std::string content = "quillnest-goals=1\nwork-goal=20000\ndaily-goal=500\n";
    const QDate today(2026, 12, 13);
    // Counts back from 29 to 0, giving the 30 days from 14 Nov to 13 Dec; back 12 is 1 Dec and is
    // skipped, leaving 29 day lines.
    for (int back = 29; back >= 0; --back) {
        if (back == 12) continue;
        // Grows 420 a day: back 29 gives 4000 and writes "3700 4000"; back 0 gives 4000 + 29 * 420
        // = 16180.
        const std::int64_t total = 4000 + (29 - back) * 420;
        content += "day." + today.addDays(-back).toString(Qt::ISODate).toStdString() + "=" + std::to_string(total - 300) +
                   " " + std::to_string(total) + "\n";
    }
    return content;
}

// With QN_SCREENSHOT_DIR=<folder>, keeps a picture of the window to look at.
void KeepPicture(QWidget& window, const QString& name)
{
    // Saves only when the variable is set and non-empty, so normal runs write no pictures.
    if (const QByteArray folder = qgetenv("QN_SCREENSHOT_DIR"); !folder.isEmpty())
        window.grab().save(QString::fromLocal8Bit(folder) + "/" + name);
}

}  // namespace

class GoalsWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Numbers as the C locale writes them, whatever the machine's language.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // The file has no work goal, so that edit starts at 0, while the daily goal reads 700.
    void saveWritesTheGoalsKeepingTheHistory()
    {
        Goals goals;
        goals.OpenSavedWork("quillnest-goals=1\ndaily-goal=700\nday.2026-12-12=10 90\n");
        goals.window.ShowGoals();
        QVERIFY(goals.window.isVisible());
        QCOMPARE(goals.Edit(own::goals::kWorkGoalEdit).value(), 0);
        QCOMPARE(goals.Edit(own::goals::kDailyGoalEdit).value(), 700);
        QVERIFY(goals.Button(own::goals::kSaveButton).isEnabled());

        // A count recorded while the window is open is not lost by Save.
        RecordWorkTotal(goals.file, "2026-12-13", 150);
        // A daily goal of 0 is left out of the saved file entirely, as the expected text shows.
        goals.Edit(own::goals::kWorkGoalEdit).setValue(80000);
        goals.Edit(own::goals::kDailyGoalEdit).setValue(0);
        QSignalSpy changed(&goals.window, &GoalsWindow::goalsChanged);
        // Save must emit goalsChanged once and keep both day lines, including the one written
        // after the window opened.
        Click(goals.window, own::goals::kSaveButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ReadFile(goals.file),
                 std::string("quillnest-goals=1\nwork-goal=80000\nday.2026-12-12=10 90\nday.2026-12-13=150 150\n"));
        QVERIFY(goals.app.dialogs.Errors().empty());
    }

    // Today's figure is the work total minus the last count of 12 Dec, the second number 11925.
    void totalsFollowTheWorksTotal()
    {
        Goals goals;
        goals.OpenSavedWork("quillnest-goals=1\nday.2026-12-12=11000 11925\n");
        goals.window.ShowGoals();
        goals.window.SetWorkTotal(std::nullopt);
        // With no total yet the label shows a counting text instead of a number.
        QCOMPARE(goals.Label(own::goals::kWorkTotalLabel).text(), QString("counting\u2026"));
        goals.window.SetWorkTotal(12345);
        // The C locale set in initTestCase writes this as plain 12345; then today is 12345 - 11925
        // = 420.
        QCOMPARE(goals.Label(own::goals::kWorkTotalLabel).text(), QLocale().toString(12345));
        QCOMPARE(goals.Label(own::goals::kTodayLabel).text(), QString("420"));
        goals.window.SetWorkTotal(11900);
        // A total below yesterday's gives a negative change: 11900 - 11925 = -25.
        QCOMPARE(goals.Label(own::goals::kTodayLabel).text(), QString("-25"));
    }

    // "lots" is not a number, so the file is reported as damaged at its second line, and editing
    // and saving are blocked.
    void damagedFileIsShownAndReplacedOnlyWhenAsked()
    {
        Goals goals;
        const std::string damaged = "quillnest-goals=1\nwork-goal=lots\n";
        goals.OpenSavedWork(damaged);
        goals.window.ShowGoals();
        QVERIFY(goals.window.isVisible());
        QVERIFY(goals.Label(own::goals::kProblemLabel).isVisible());
        QVERIFY(goals.Label(own::goals::kProblemLabel).text().contains("is damaged at line 2"));
        QVERIFY(!goals.Button(own::goals::kSaveButton).isEnabled());
        QVERIFY(!goals.Edit(own::goals::kWorkGoalEdit).isEnabled());
        QVERIFY(goals.Button(own::goals::kStartOverButton).isVisible());
        KeepPicture(goals.window, "goals_window_damaged.png");

        // Declining the question must leave the damaged file untouched and saving still blocked.
        goals.app.dialogs.QueueAnswer(false);
        Click(goals.window, own::goals::kStartOverButton);
        QCOMPARE(goals.app.dialogs.Questions(),
                 std::vector<std::string> {"The goals file is damaged. Replace it with new goals? The damaged file is "
                                           "kept as goals.txt.damaged."});
        QCOMPARE(ReadFile(goals.file), damaged);
        QVERIFY(!goals.Button(own::goals::kSaveButton).isEnabled());

        // Accepting moves the file to goals.txt.damaged and leaves no goals file until Save writes
        // a new one.
        goals.app.dialogs.QueueAnswer(true);
        Click(goals.window, own::goals::kStartOverButton);
        QCOMPARE(ReadFile(goals.file + ".damaged"), damaged);
        QVERIFY(!std::filesystem::exists(goals.file));
        QVERIFY(goals.Button(own::goals::kSaveButton).isEnabled());
        QVERIFY(!goals.Button(own::goals::kStartOverButton).isVisible());
        QVERIFY(!goals.Label(own::goals::kProblemLabel).isVisible());

        goals.Edit(own::goals::kWorkGoalEdit).setValue(5000);
        Click(goals.window, own::goals::kSaveButton);
        // Only the header and the work goal are written, since the daily goal edit stays 0.
        QCOMPARE(ReadFile(goals.file), std::string("quillnest-goals=1\nwork-goal=5000\n"));
        // Both queued answers must have been asked for, one per click.
        QVERIFY(goals.app.dialogs.AllAnswersUsed());
    }

    void saveRefusesAFileDamagedMeanwhile()
    {
        Goals goals;
        goals.OpenSavedWork("quillnest-goals=1\n");
        goals.window.ShowGoals();
        // The file is changed on disk after the window read it; this day line holds one count
        // where the others hold two.
        const std::string damaged = "quillnest-goals=1\nday.2026-12-13=1\n";
        WriteFile(goals.file, damaged);
        goals.Edit(own::goals::kWorkGoalEdit).setValue(5000);
        QSignalSpy changed(&goals.window, &GoalsWindow::goalsChanged);
        // Save must reread and refuse. No signal is sent, the file stays as it was, and one error
        // is shown. The window switches to offering Start over.
        Click(goals.window, own::goals::kSaveButton);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(ReadFile(goals.file), damaged);
        QCOMPARE(goals.app.dialogs.Errors().size(), std::size_t(1));
        QVERIFY(goals.Button(own::goals::kStartOverButton).isVisible());
        QVERIFY(!goals.Button(own::goals::kSaveButton).isEnabled());
    }

    void closesWhenAnotherWorkIsOpenedOrOnEscape()
    {
        Goals goals;
        goals.OpenSavedWork();
        goals.window.ShowGoals();
        QVERIFY(goals.window.isVisible());
        // Opening another work must hide the window through the connected signals.
        goals.app.session.NewWork();
        QVERIFY(!goals.window.isVisible());

        goals.window.ShowGoals();
        QVERIFY(goals.window.isVisible());
        // Escape pressed in an edit reaches the window and closes it.
        QTest::keyClick(&goals.Edit(own::goals::kWorkGoalEdit), Qt::Key_Escape);
        QVERIFY(!goals.window.isVisible());
    }

    // A work saved under a name while the window asked for that can have goals at once.
    void workSavedMeanwhileCanHaveGoals()
    {
        Goals goals;
        goals.app.session.NewWork();
        goals.window.ShowGoals();
        // An unsaved new work has no file, so the goals cannot be edited.
        QVERIFY(!goals.Edit(own::goals::kWorkGoalEdit).isEnabled());
        std::filesystem::create_directories(goals.app.settings.worksPath + "/data_saga");
        goals.app.session.Edit([](_engine& work) { work.dataFolder = "data_saga"; });
        // Saving under a name with a data folder must enable the edits while the window stays
        // open, with no problem shown.
        goals.app.session.SaveAs(goals.app.settings.worksPath + "/saga.qnd");
        QVERIFY(goals.window.isVisible());
        QVERIFY(goals.Edit(own::goals::kWorkGoalEdit).isEnabled());
        QVERIFY(!goals.Label(own::goals::kProblemLabel).isVisible());
    }

    void workWithoutFileCannotHaveGoals()
    {
        Goals goals;
        // Both an unsaved new work and no work at all must give the same message and disabled
        // controls.
        for (const bool anyWork : {true, false}) {
            if (anyWork)
                goals.app.session.NewWork();
            else
                goals.app.session.CloseWork();
            goals.window.ShowGoals();
            QVERIFY(goals.window.isVisible());
            QCOMPARE(goals.Label(own::goals::kProblemLabel).text(), QString("Save the work first to set goals."));
            QVERIFY(!goals.Edit(own::goals::kWorkGoalEdit).isEnabled());
            QVERIFY(!goals.Edit(own::goals::kDailyGoalEdit).isEnabled());
            QVERIFY(!goals.Button(own::goals::kSaveButton).isEnabled());
            QVERIFY(!goals.Button(own::goals::kStartOverButton).isVisible());
            // Closed between rounds, so each ShowGoals starts from a hidden window.
            goals.window.reject();
        }
        // Neither case may show a question or an error.
        QVERIFY(goals.app.dialogs.log().empty());
    }

    void chartDrawsTheMonth()
    {
        Goals goals;
        goals.OpenSavedWork(MonthOfHistory());
        goals.window.ShowGoals();
        // Replaces today's recorded 16180 with 16300, which the description then gives as 13 Dec's
        // total.
        goals.window.SetWorkTotal(16300);
        auto& chart = Find<DailyTotalsChart>(goals.window, own::daily_totals_chart::kChart);
        QVERIFY(chart.width() >= 420 && chart.height() >= 200);
        QVERIFY(chart.accessibleDescription().startsWith(
            "Work total per day for the last 30 days: 29 of 30 days counted, 4000 words on 14 Nov to 16300 words on "
            "13 Dec."));
        QVERIFY(chart.accessibleDescription().endsWith("Work goal: 20000 words."));

        // Bars in the highlight colour, and more than the background and the bars.
        const QImage image = chart.grab().toImage();
        const QRgb bar = chart.palette().color(QPalette::Highlight).rgb();
        int barPixels = 0;
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                colours.insert(image.pixel(x, y));
                if (image.pixel(x, y) == bar) ++barPixels;
            }
        // At least a tenth of the picture must be bar colour; on failure the count is printed.
        QVERIFY2(barPixels > image.width() * image.height() / 10, qPrintable(QString::number(barPixels)));
        // More than three colours show something is drawn besides the background and the bars.
        QVERIFY(colours.size() > 3);
        KeepPicture(goals.window, "goals_window.png");

        // A dark theme's colours, not fixed ones: its base behind, its highlight for bars.
        QPalette dark = chart.palette();
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Highlight, QColor(200, 120, 40));
        goals.window.setPalette(dark);
        const QImage darkImage = chart.grab().toImage();
        // A pixel near the left edge at mid height must be the dark base colour.
        QCOMPARE(darkImage.pixel(3, darkImage.height() / 2), QColor(30, 30, 30).rgb());
        // Near the lower right one of two neighbouring columns must be the new highlight, so the
        // bars follow the palette rather than a fixed colour.
        QVERIFY(darkImage.pixel(darkImage.width() - 20, darkImage.height() - 30) == QColor(200, 120, 40).rgb() ||
                darkImage.pixel(darkImage.width() - 22, darkImage.height() - 30) == QColor(200, 120, 40).rgb());
        KeepPicture(goals.window, "goals_window_dark.png");
        goals.window.setPalette(QPalette());
    }

    void emptyHistorySaysSo()
    {
        Goals goals;
        goals.OpenSavedWork();
        goals.window.ShowGoals();
        // No goals file, so there are no counts at all.
        auto& chart = Find<DailyTotalsChart>(goals.window, own::daily_totals_chart::kChart);
        QCOMPARE(chart.accessibleDescription(),
                 QString("Work total per day for the last 30 days: none. No counts recorded yet."));
        const QImage image = chart.grab().toImage();
        const QRgb bar = chart.palette().color(QPalette::Highlight).rgb();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) QVERIFY(image.pixel(x, y) != bar);
    }

    void axisTicksAreRound_data()
    {
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<QList<qint64>>("ticks");
        // Each row pairs a maximum with the ticks expected, evenly spaced from 0 in round steps:
        // 101 steps by 50 up to 150, and 12345 steps by 5000 up to 15000.
        QTest::newRow("nothing") << qint64(0) << QList<qint64> {0, 1, 2, 3, 4};
        QTest::newRow("five") << qint64(5) << QList<qint64> {0, 2, 4, 6};
        QTest::newRow("exact") << qint64(100) << QList<qint64> {0, 25, 50, 75, 100};
        QTest::newRow("one over") << qint64(101) << QList<qint64> {0, 50, 100, 150};
        QTest::newRow("novel") << qint64(12345) << QList<qint64> {0, 5000, 10000, 15000};
        QTest::newRow("goal") << qint64(80000) << QList<qint64> {0, 20000, 40000, 60000, 80000};
        // The largest int64 value must give ticks without the arithmetic overflowing.
        QTest::newRow("huge") << qint64(INT64_MAX) << QList<qint64> {0, 250'000'000'000'000, 500'000'000'000'000,
                                                                     750'000'000'000'000, 1'000'000'000'000'000};
    }

    void axisTicksAreRound()
    {
        QFETCH(qint64, maximum);
        QFETCH(QList<qint64>, ticks);
        // AxisTicks returns a std::vector, copied into a QList so QCOMPARE can print both sides.
        const std::vector<std::int64_t> got = AxisTicks(maximum);
        QCOMPARE(QList<qint64>(got.begin(), got.end()), ticks);
    }
};

}  // namespace qn

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class lives in this source file.
QTEST_MAIN(qn::GoalsWindowTest)
#include "goals_window_test.moc"
