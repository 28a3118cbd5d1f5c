#include "model/entry_changes.h"
#include "model/work_session.h"
#include "support/program_fixture.h"
#include "support/records.h"
#include "support/temp_folder.h"
#include "ui/common/object_names.h"
#include "ui/search/appearances_window.h"
#include "ui/search/search_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace qn {

using namespace object_names;

namespace {

using test::Find;

// Three chapters of text: Anna named twice in the first and once in the third, the Tower
// in the first; the second in two scenes parted by "* * *", whose first scene is Boris's
// (never named) at the Harbour, and whose text names the Tower instead. Opened in the
// program's windows with the Appearances window shown and counted.
struct AppearancesFixture : test::ProgramFixture {
    AppearancesFixture()
    {
        app.settings.editorTXT = "/usr/bin/editor";
        _engine work;
        work.NewWork();
        work.workName = "Harbour lights";
        work.dataFolder = "data_appear";
        work.editingManagement = true;
        work.documentFormat = 1;
        test::AddChapter(work, "Arrival", 0).snapshotCount = 1;
        test::AddChapter(work, "Night", 2).snapshotCount = 1;
        test::AddChapter(work, "Leaving", 0).snapshotCount = 1;
        SceneRecord& watch = test::AddScene(work, 2, 1, "The watch");
        watch.povCharacter = 2;
        watch.location = 2;
        test::AddScene(work, 2, 2, "Morning");
        test::AddCharacter(work, "Anna");
        test::AddCharacter(work, "Boris");
        test::AddLocation(work, "Tower");
        test::AddLocation(work, "Harbour");
        const std::string data = Works("data_appear/");
        for (const char* folder : {"graph", "chpt1", "chpt2", "chpt3"}) std::filesystem::create_directories(data + folder);
        test::WriteFile(data + "chpt1/1.txt", "Anna climbed the Tower.\n\nAnna's lamp was lit.\n");
        test::WriteFile(data + "chpt2/1.txt", "The Tower stood dark.\n\n* * *\n\nDawn came grey.\n");
        test::WriteFile(data + "chpt3/1.txt", "At last Anna left.\n");
        SaveAndOpen(work, "appear.qnd");
        QSignalSpy counted(&window(), &AppearancesWindow::counted);
        Menu(own::main_window::kAppearancesItem);
        if (counted.isEmpty() && !counted.wait(60000)) qFatal("the counting did not end");
    }

    AppearancesWindow& window() { return Find<AppearancesWindow>(main, own::appearances::kWindow); }
    QTableWidget& characters() { return Find<QTableWidget>(window(), own::appearances::kCharactersTable); }
    QTableWidget& locations() { return Find<QTableWidget>(window(), own::appearances::kLocationsTable); }
    bool OutOfDate() { return Find<QLabel>(window(), own::appearances::kOutOfDateLabel).isVisibleTo(&window()); }
    void CountAgain()
    {
        QSignalSpy counted(&window(), &AppearancesWindow::counted);
        test::Click(window(), own::appearances::kCountButton);
        if (counted.isEmpty() && !counted.wait(60000)) qFatal("the counting did not end");
    }

    // A row's texts: its name, then each column's.
    static QStringList Row(const QTableWidget& table, int row)
    {
        QStringList texts = {table.verticalHeaderItem(row)->text()};
        for (int column = 0; column < table.columnCount(); ++column)
            texts << (table.item(row, column) != nullptr ? table.item(row, column)->text() : QString());
        return texts;
    }
    static QStringList Headings(const QTableWidget& table)
    {
        QStringList texts;
        for (int column = 0; column < table.columnCount(); ++column) texts << table.horizontalHeaderItem(column)->text();
        return texts;
    }
};

}  // namespace

class AppearancesWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachEntryIsCountedByChapterOrSceneWithItsSpanAndTheHints()
    {
        AppearancesFixture f;
        QVERIFY(f.window().isVisible());
        QVERIFY2(test::ClashingMnemonics(f.window()).isEmpty(),
                 qPrintable(test::ClashingMnemonics(f.window()).join("; ")));
        QCOMPARE(Find<QLabel>(f.window(), own::appearances::kSummaryLabel).text(),
                 QString("2 characters and 2 locations in 3 chapters"));
        QCOMPARE(f.Headings(f.characters()), QStringList({"First", "Last", "Longest absence", "1", "2", "3"}));
        QCOMPARE(f.Row(f.characters(), 0), QStringList({"Anna", "1", "3", "absent for 1 chapter", "2", "", "1"}));
        QCOMPARE(f.Row(f.characters(), 1), QStringList({"Boris", "none", "none", "", "", "", ""}));
        QCOMPARE(f.Row(f.locations(), 0), QStringList({"Tower", "1", "2", "absent for 1 chapter", "1", "1", ""}));
        // A cell tells a screen reader what it counts.
        QCOMPARE(f.characters().item(0, AppearancesWindow::kFixedColumns)->data(Qt::AccessibleTextRole).toString(),
                 QString("Anna in Chapter 1: Arrival: 2 mentions"));

        // The second chapter's text has as many parts as the chapter has scenes.
        Find<QCheckBox>(f.window(), own::appearances::kByScenesCheck).setChecked(true);
        QCOMPARE(f.Headings(f.characters()), QStringList({"First", "Last", "Longest absence", "1", "2.1", "2.2", "3"}));
        QCOMPARE(f.Row(f.locations(), 0), QStringList({"Tower", "1", "2.1", "absent for 2 scenes", "1", "1", "", ""}));

        const auto& hints = Find<QListWidget>(f.window(), own::appearances::kHintsList);
        QStringList texts;
        for (int i = 0; i < hints.count(); ++i) texts << hints.item(i)->text();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts[0].startsWith("Chapter 2: Night") && texts[0].contains("Boris"), qPrintable(texts[0]));
        QVERIFY2(texts[1].contains("Harbour") && texts[1].contains("Tower"), qPrintable(texts[1]));
        QVERIFY(!f.window().grab().isNull());
    }

    void enterOnACellShowsThatNamesHitsInThatChapter()
    {
        AppearancesFixture f;
        auto& table = f.characters();
        table.setFocus();
        table.setCurrentCell(0, AppearancesWindow::kFixedColumns + 2);
        auto& search = Find<SearchWindow>(f.main, own::search::kWindow);
        QSignalSpy searched(&search, &SearchWindow::searched);
        QTest::keyClick(&table, Qt::Key_Return);
        QVERIFY(searched.wait(60000));
        QVERIFY(search.isVisible());
        QCOMPARE(Find<QLineEdit>(search, own::search::kQueryEdit).text(), QString("Anna"));
        QVERIFY(Find<QCheckBox>(search, own::search::kWholeWordsCheck).isChecked());
        const QTreeWidgetItem* current = Find<QTreeWidget>(search, own::search::kResultsTree).currentItem();
        QVERIFY(current != nullptr && current->parent() != nullptr);
        QVERIFY2(current->parent()->text(0).startsWith("Chapter 3: Leaving"), qPrintable(current->parent()->text(0)));
        // Enter went to the cell, not to the window's buttons: the table is as it was.
        QVERIFY(f.window().isVisible());
        QCOMPARE(table.rowCount(), 2);

        // The Search window finds one text: of the name and its aliases, the one the
        // chapter uses.
        WorkAliases aliases;
        SetAliases(aliases, NamedKind::kCharacter, 1, "Anna", {{"Miss Vale"}, false});
        f.app.session.Edit([&](_engine& work) { work.aliases = aliases; });
        test::WriteFile(f.Works("data_appear/chpt3/1.txt"), "At last Miss Vale left. Miss Vale waved.\n");
        f.CountAgain();
        table.setFocus();
        table.setCurrentCell(0, AppearancesWindow::kFixedColumns + 2);
        QCOMPARE(table.currentItem()->text(), QString("2"));
        QTest::keyClick(&table, Qt::Key_Return);
        QVERIFY(searched.wait(60000));
        QCOMPARE(Find<QLineEdit>(search, own::search::kQueryEdit).text(), QString("Miss Vale"));
    }

    // A cell or a hint the writer confirms or dismisses stays so, kept with the aliases.
    void theWritersVerdictsAreShownAndKept()
    {
        AppearancesFixture f;
        auto& table = f.characters();
        table.setFocus();
        // Anna is named in chapter 3 only by a slip: dismissed, she was last seen in 1.
        table.setCurrentCell(0, AppearancesWindow::kFixedColumns + 2);
        QTest::keyClick(&table, Qt::Key_Delete);
        QCOMPARE(f.Row(table, 0), QStringList({"Anna", "1", "1", "absent for 2 chapters", "2", "", "1"}));
        QVERIFY(table.item(0, AppearancesWindow::kFixedColumns + 2)->font().strikeOut());
        // Boris is in chapter 2 though never named: confirmed.
        table.setCurrentCell(1, AppearancesWindow::kFixedColumns + 1);
        QTest::keyClick(&table, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(f.Row(table, 1), QStringList({"Boris", "2", "2", "absent for 1 chapter", "", QString::fromUtf8("\u2713"), ""}));
        // The choices change the work, not what was counted.
        QVERIFY(!f.OutOfDate());
        QVERIFY(f.app.session.IsModified());

        auto& hints = Find<QListWidget>(f.window(), own::appearances::kHintsList);
        hints.setFocus();
        hints.setCurrentRow(0);
        QTest::keyClick(&hints, Qt::Key_Delete);
        QCOMPARE(hints.count(), 1);
        QVERIFY2(hints.item(0)->text().contains("Harbour"), qPrintable(hints.item(0)->text()));
        Find<QCheckBox>(f.window(), own::appearances::kShowDismissedCheck).setChecked(true);
        QCOMPARE(hints.count(), 2);
        QVERIFY(hints.item(0)->text().startsWith("Dismissed: "));
        // Taken back, it is a hint again.
        hints.setCurrentRow(0);
        QTest::keyClick(&hints, Qt::Key_Backspace);
        QVERIFY(!hints.item(0)->text().startsWith("Dismissed: "));

        // Saved with the work, read again with it.
        f.Menu(main_window::kSaveItem);
        const std::string kept = test::ReadFile(f.Works("data_appear/aliases.txt"));
        QVERIFY2(kept.find("cell.3.-.character.1=dismissed") != std::string::npos, kept.c_str());
        QVERIFY2(kept.find("cell.2.-.character.2=confirmed") != std::string::npos, kept.c_str());
        QVERIFY2(kept.find("hint.") == std::string::npos, kept.c_str());
    }

    void theTableFollowsTheWork()
    {
        AppearancesFixture f;
        QVERIFY(!f.OutOfDate());
        // A document saved by the writer's editor.
        test::WriteFile(f.Works("data_appear/chpt2/1.txt"), "Boris kept the watch.\n\n* * *\n\nAnna woke.\n");
        f.window().WorkChanged();
        QVERIFY(f.OutOfDate());
        f.CountAgain();
        QVERIFY(!f.OutOfDate());
        QCOMPARE(f.Row(f.characters(), 1), QStringList({"Boris", "2", "2", "absent for 1 chapter", "", "1", ""}));

        // A change to the plan marks it too.
        LocationFields lighthouse;
        lighthouse.name = "Lighthouse";
        QCOMPARE(SaveEntry(f.app.session, 1, lighthouse), AddResult::kAdded);
        QVERIFY(f.OutOfDate());
        f.CountAgain();
        QCOMPARE(f.Row(f.locations(), 0), QStringList({"Lighthouse", "none", "none", "", "", "", ""}));

        // No work: nothing to show, nothing to count.
        f.Menu(main_window::kSaveItem);
        f.Menu(main_window::kCloseItem);
        QCOMPARE(f.characters().rowCount(), 0);
        QVERIFY(!Find<QPushButton>(f.window(), own::appearances::kCountButton).isEnabled());
    }
};

}  // namespace qn

QTEST_MAIN(qn::AppearancesWindowTest)
#include "appearances_window_test.moc"
