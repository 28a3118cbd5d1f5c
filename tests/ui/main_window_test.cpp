#include "model/settings.h"
#include "support/program_fixture.h"
#include "ui/about_window.h"
#include "ui/main_window.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace qn {

class MainWindowTest : public QObject {
    Q_OBJECT

private:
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
        QVERIFY(dialogs.log().empty());

        QCOMPARE(window.windowTitle(), QString("Quillnest"));
        QStringList topItems;
        for (QAction* item : window.menuBar()->actions()) topItems << item->text().remove('&');
        QCOMPARE(topItems, QStringList({"Work", "Editor", "Actions", "Help"}));

        for (const char* name : {"MenuItem4", "MenuItem5", "MenuItem40", "MenuItem9", "MenuItem39", "MenuItem19",
                                 "MenuItem20", "MenuItem21", "MenuItem23", "SpeedButton1", "SpeedButton2",
                                 "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton7"})
            QVERIFY2(!Enabled(window, name), name);
        for (const char* name : {"MenuItem6", "MenuItem16", "MenuItem43", "MenuItem15", "MenuItem17", "MenuItem22"})
            QVERIFY2(Enabled(window, name), name);

        QCOMPARE(window.findChild<QLabel*>("StatusBar1Panel0")->text(),
                 QString("Chapters: 0  Characters: 0  Ideas: 0  Locations: 0"));
        QCOMPARE(window.findChild<QLabel*>("StatusBar1Panel1")->text(), QString("Actual chapter: none selected"));
        // The first-run configuration's preferences.
        QVERIFY(settings.enableManagement);
        QCOMPARE(settings.defaultWorkFormat, 1);
        QCOMPARE(settings.workFolderPrefix, std::string("data_"));
    }

    void aMissingConfigurationIsReportedAndEndsTheProgram()
    {
        test::AppFixture app;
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
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        QTRY_COMPARE_WITH_TIMEOUT(window.findChild<QWidget*>("TabControl1")->geometry(), QRect(310, 40, 610, 307),
                                  60000);
        QCOMPARE(window.findChild<QWidget*>("StringGrid1")->geometry(), QRect(5, 45, 600, 252));
        QCOMPARE(window.findChild<QWidget*>("SpeedButton5")->geometry(), QRect(423, 4, 28, 28));
        window.resize(1000, 700);
        QTRY_COMPARE_WITH_TIMEOUT(window.findChild<QWidget*>("TabControl1")->geometry(), QRect(333, 40, 657, 480),
                                  60000);
    }

    void aboutShowsTheReadmeAndAMissingReadmeIsAnError()
    {
        test::ProgramFixture program;
        MainWindow& window = program.main;
        auto& app = program.app;
        auto& dialogs = app.dialogs;
        auto* about = window.findChild<AboutWindow*>("Form11");
        QVERIFY(about);

        window.findChild<QAction*>("MenuItem15")->trigger();
        QVERIFY(!about->isVisible());
        QCOMPARE(dialogs.Errors().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(dialogs.Errors()[0]).contains("readme.txt"));

        test::WriteFile(app.settings.docsPath + "/readme.txt", "Quillnest\nplans works\n");
        window.findChild<QAction*>("MenuItem15")->trigger();
        QVERIFY(about->isVisible());
        QCOMPARE(about->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), QString("Quillnest\nplans works\n"));
        QCOMPARE(about->size(), QSize(402, 318));
        QCOMPARE(about->windowTitle(), QString("About application"));
    }
};

}  // namespace qn

QTEST_MAIN(qn::MainWindowTest)
#include "main_window_test.moc"
