/*
 * Drives the real main window through a program fixture with Qt Test. It checks the initial menu
 * and control states, the failure path for a missing configuration file, geometry after resizes,
 * status-message wrapping and the About window's readme handling. Each slot builds its own fixture
 * locally. The geometry and wrapping checks poll with QTRY macros because Qt applies a new layout
 * only once the event loop has processed the resize or text change.
 */
#include "model/settings.h"
#include "support/program_fixture.h"
#include "ui/main/about_window.h"
#include "ui/main/main_window.h"
#include "ui/common/object_names.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace qn {

using namespace object_names;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Looks a name up first as a QAction, then as a QToolButton, so one list can mix menu items
    // and buttons; a name matching neither stops the whole run through qFatal instead of counting
    // as disabled.
    static bool Enabled(QWidget& window, const char* name)
    {
        if (auto* action = window.findChild<QAction*>(name)) return action->isEnabled();
        if (auto* button = window.findChild<QToolButton*>(name)) return button->isEnabled();
        qFatal("no control named %s", name);
    }

private Q_SLOTS:
    void startsWithNoWorkOpen()
    {
        test::ProgramFixture program;
        MainWindow& window = program.main;
        auto& dialogs = program.app.dialogs;
        auto& settings = program.app.settings;
        // No dialog may have been raised while the fixture built the program.
        QVERIFY(dialogs.log().empty());

        QCOMPARE(window.windowTitle(), QString("Quillnest"));
        QStringList topItems;
        // Ampersands marking keyboard mnemonics are stripped so the comparison uses the visible
        // captions.
        for (QAction* item : window.menuBar()->actions()) topItems << item->text().remove('&');
        QCOMPARE(topItems, QStringList({"Work", "Editor", "Actions", "Help"}));

        // With no work open, each of these commands must be disabled; the name doubles as the
        // failure message to identify which control broke the rule.
        for (const char* name :
             {main_window::kSaveItem, main_window::kSaveAsItem, main_window::kCloseItem,
              main_window::kWorkPropertiesItem, main_window::kGraphicsManagerItem, main_window::kExportItem,
              main_window::kPrintLibraryItem, main_window::kBackupItem, main_window::kCompletizeItem,
              main_window::kWriteChapterButton, main_window::kManageChaptersButton, main_window::kAddNewButton,
              main_window::kEditButton, main_window::kRemoveButton, main_window::kActionCenterButton,
              main_window::kDuplicateButton})
            QVERIFY2(!Enabled(window, name), name);
        // These commands stay enabled even with no work open.
        for (const char* name : {main_window::kQuitItem, main_window::kWebPageItem, main_window::kOnlineManualItem,
                                 main_window::kAboutItem, main_window::kPrintSetupItem, main_window::kRestoreItem})
            QVERIFY2(Enabled(window, name), name);

        QCOMPARE(window.findChild<QLabel*>(own::main_window::kCountsPanel)->text(),
                 QString("Chapters: 0  Characters: 0  Ideas: 0  Locations: 0"));
        QCOMPARE(window.findChild<QLabel*>(own::main_window::kChapterPanel)->text(),
                 QString("Actual chapter: none selected"));
        // The first-run configuration's preferences.
        QVERIFY(settings.enableManagement);
        QCOMPARE(settings.defaultWorkFormat, 1);
        QCOMPARE(settings.workFolderPrefix, std::string("data_"));
    }

    void aMissingConfigurationIsReportedAndEndsTheProgram()
    {
        test::AppFixture app;
        // Deleting the configuration file before MakeProgramWindows runs makes loading fail; it
        // must then return false and report exactly one error naming qnest.cfg.
        std::filesystem::remove(app.settings.ConfigFilePath());
        QVERIFY(!MakeProgramWindows(app.services));
        auto& dialogs = app.dialogs;
        QCOMPARE(dialogs.Errors(), std::vector<std::string>({"Error: unable to load configuration from \"qnest.cfg\" file!"}));
    }

    void controlsFollowTheWindowSize()
    {
        test::ProgramFixture program;
        MainWindow& window = program.main;
        window.resize(930, 527);
        window.show();
        // The long timeouts leave room for slow or headless display servers to expose and lay out
        // the window.
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        // These match the 930 by 527 layout test, showing the window applies ArrangeMainWindow's
        // rectangles to its widgets.
        QTRY_COMPARE_WITH_TIMEOUT(window.findChild<QWidget*>(main_window::kGridTabControl)->geometry(),
                                  QRect(310, 40, 610, 307), 60000);
        QCOMPARE(window.findChild<QWidget*>(main_window::kGrid)->geometry(), QRect(5, 45, 600, 252));
        QCOMPARE(window.findChild<QWidget*>(main_window::kRemoveButton)->geometry(), QRect(423, 4, 28, 28));
        window.resize(1000, 700);
        // At 700 px high the tab control is 173 px taller than at 527, the same amount the window
        // grew: 307 + 173 = 480.
        QTRY_COMPARE_WITH_TIMEOUT(window.findChild<QWidget*>(main_window::kGridTabControl)->geometry(),
                                  QRect(333, 40, 657, 480), 60000);
    }

    void aLongStatusMessageWrapsInsteadOfBeingCut()
    {
        test::ProgramFixture program;
        MainWindow& window = program.main;
        window.resize(1280, 800);
        window.show();
        const QString text("No automatic backup of \"The Complete Chronicles of the Northern Shore.qnd\": it takes 2049 "
                           "MB, more than the 2048 MB allowed for each work's automatic backups (Editor \u2192 "
                           "Properties \u2192 Automatic backups).");
        window.ShowStatusMessage(text);
        auto* panel = window.findChild<QLabel*>(own::main_window::kChapterPanel);
        // Measures the height the text needs when word-wrapped to the panel's current content
        // width; the 10000 px box height only keeps the measurement from being clipped.
        const auto needed = [&] {
            return panel->fontMetrics()
                .boundingRect(QRect(0, 0, panel->contentsRect().width(), 10000), Qt::TextWordWrap, text)
                .height();
        };
        // Longer than the panel is wide, so it takes more than one line; all of them show.
        QVERIFY(panel->fontMetrics().horizontalAdvance(text) > panel->contentsRect().width());
        // Polled because the panel may grow only after the layout reacts to the new text; on
        // failure the message shows the available and needed heights.
        QTRY_VERIFY2_WITH_TIMEOUT(needed() <= panel->contentsRect().height(),
                                  qPrintable(QString("%1 of %2 px").arg(panel->contentsRect().height()).arg(needed())),
                                  10000);
    }

    void aboutShowsTheReadmeAndAMissingReadmeIsAnError()
    {
        test::ProgramFixture program;
        MainWindow& window = program.main;
        auto& app = program.app;
        auto& dialogs = app.dialogs;
        auto* about = window.findChild<AboutWindow*>(about::kWindow);
        QVERIFY(about);

        // With no readme.txt in the docs folder yet, the About item reports one error mentioning
        // the file and leaves the window hidden.
        window.findChild<QAction*>(main_window::kAboutItem)->trigger();
        QVERIFY(!about->isVisible());
        QCOMPARE(dialogs.Errors().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(dialogs.Errors()[0]).contains("readme.txt"));

        // Once the readme exists, the same action shows the window with the file's exact text, at
        // a fixed 402 by 318 size.
        test::WriteFile(app.settings.docsPath + "/readme.txt", "Quillnest\nplans works\n");
        window.findChild<QAction*>(main_window::kAboutItem)->trigger();
        QVERIFY(about->isVisible());
        QCOMPARE(about->findChild<QPlainTextEdit*>(about::kReadmeMemo)->toPlainText(),
                 QString("Quillnest\nplans works\n"));
        QCOMPARE(about->size(), QSize(402, 318));
        QCOMPARE(about->windowTitle(), QString("About application"));
    }
};

}  // namespace qn

// QTEST_MAIN supplies main() for the test class, and the moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(qn::MainWindowTest)
#include "main_window_test.moc"
