#include "model/chapter_changes.h"
#include "model/work_session.h"
#include "support/program_fixture.h"
#include "support/records.h"
#include "ui/common/object_names.h"
#include "ui/common/program_translations.h"
#include "ui/search/search_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include <filesystem>

namespace qn {

using namespace object_names;

namespace {

using test::Find;

// Two chapters of text documents, "lantern" in a paragraph of each and in a scene, a
// character, a location and the work's title; opened in the program's windows with the
// Search window shown.
struct SearchFixture : test::ProgramFixture {
    SearchFixture()
    {
        app.settings.editorTXT = "/usr/bin/editor";
        _engine work;
        work.NewWork();
        work.workName = "The lantern";
        work.dataFolder = "data_search";
        work.editingManagement = true;
        work.documentFormat = 1;
        test::AddChapter(work, "Storm", 1).snapshotCount = 1;
        test::AddChapter(work, "Calm").snapshotCount = 1;
        test::AddScene(work, 1, 1, "At the lantern");
        test::AddCharacter(work, "Anna");
        test::AddCharacter(work, "Boris").profession = "lantern keeper";
        test::AddLocation(work, "Tower").description = {"High up.", "A lantern on top."};
        const std::string data = Works("data_search/");
        for (const char* folder : {"graph", "chpt1", "chpt2"}) std::filesystem::create_directories(data + folder);
        test::WriteFile(data + "chpt1/1.txt", "The wind rose.\n\nA single lantern swung and went dark.\n");
        test::WriteFile(data + "chpt2/1.txt", "Morning came. The lantern was cold.\n");
        SaveAndOpen(work, "search.qnd");
        Menu(own::main_window::kSearchItem);
    }

    SearchWindow& window() { return Find<SearchWindow>(main, own::search::kWindow); }
    QTreeWidget& results() { return Find<QTreeWidget>(window(), own::search::kResultsTree); }
    QString Summary() { return Find<QLabel>(window(), own::search::kSummaryLabel).text(); }
    bool OutOfDate() { return Find<QLabel>(window(), own::search::kOutOfDateLabel).isVisibleTo(&window()); }

    // Types `query`, presses Enter in it and waits until the hits are shown.
    void Search(const QString& query)
    {
        auto& edit = Find<QLineEdit>(window(), own::search::kQueryEdit);
        edit.setText(query);
        QSignalSpy searched(&window(), &SearchWindow::searched);
        QTest::keyClick(&edit, Qt::Key_Return);
        if (searched.isEmpty() && !searched.wait(60000)) qFatal("the search did not end");
    }
    // The group items' texts, in their order.
    QStringList Groups()
    {
        QStringList groups;
        for (int i = 0; i < results().topLevelItemCount(); ++i) groups.append(results().topLevelItem(i)->text(0));
        return groups;
    }
    // The hit `hit` of the group whose text starts with `group`.
    QTreeWidgetItem* Hit(const QString& group, int hit = 0)
    {
        for (int i = 0; i < results().topLevelItemCount(); ++i)
            if (results().topLevelItem(i)->text(0).startsWith(group)) return results().topLevelItem(i)->child(hit);
        qFatal("no group %s", qPrintable(group));
    }
    // Makes `item` current and presses Enter in the list.
    void Enter(QTreeWidgetItem* item)
    {
        results().setCurrentItem(item);
        QTest::keyClick(&results(), Qt::Key_Return);
    }
};

}  // namespace

class SearchWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hitsAreGroupedByChapterAndEntryWithTheirPlaces()
    {
        SearchFixture f;
        QVERIFY(f.window().isVisible());
        QVERIFY2(test::ClashingMnemonics(f.window()).isEmpty(),
                 qPrintable(test::ClashingMnemonics(f.window()).join("; ")));
        f.Search("lantern");
        QCOMPARE(f.Summary(), QString("6 hits in 2 chapters and 3 entries"));
        QCOMPARE(f.Groups(), QStringList({"Chapter 1: Storm (2 hits)", "Chapter 2: Calm (1 hit)",
                                          "Work: The lantern (1 hit)", "Character 2: Boris (1 hit)",
                                          "Location 1: Tower (1 hit)"}));
        const QTreeWidgetItem* scene = f.Hit("Chapter 1", 0);
        QCOMPARE(scene->text(0), QString("Scene 1, name"));
        const QTreeWidgetItem* text = f.Hit("Chapter 1", 1);
        QCOMPARE(text->text(0), QString("Snapshot 1, paragraph 2"));
        QCOMPARE(text->text(1), QString("A single lantern swung and went dark."));
        QCOMPARE(f.Hit("Location")->text(0), QString("Description, line 2"));
        // The list draws every hit, the hit in bold and the rest cut to the column.
        f.results().setColumnWidth(0, 60);
        QVERIFY(!f.window().grab().isNull());

        // Ctrl+F in the main window raises the one Search window with its query selected.
        f.main.show();
        QApplication::setActiveWindow(&f.main);
        QTest::keyClick(&f.main, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(f.main.findChildren<SearchWindow*>().size(), qsizetype(1));
        QCOMPARE(Find<QLineEdit>(f.window(), own::search::kQueryEdit).selectedText(), QString("lantern"));

        f.Search("nowhere");
        QCOMPARE(f.Summary(), QString("No hits"));
        QCOMPARE(f.results().topLevelItemCount(), 0);

        // A lost document is listed, and the search goes on without it.
        std::filesystem::remove(f.Works("data_search/chpt2/1.txt"));
        f.Search("lantern");
        QVERIFY2(f.Summary().startsWith("5 hits in 1 chapter and 3 entries; 1 document could not be read"),
                 qPrintable(f.Summary()));
        QCOMPARE(f.Groups().value(0), QString("Not searched: could not be read"));
        QCOMPARE(f.results().topLevelItem(0)->child(0)->text(0), QString("Chapter 2: Calm, snapshot 1"));
    }

    // A data folder that is not there (a drive not plugged in) is no work without text:
    // each chapter with snapshots is listed as not searched, with the folder named.
    void aMissingDataFolderIsTroubleForEachChapterNotNoHits()
    {
        SearchFixture f;
        const std::string data = f.Works("data_search");
        std::filesystem::rename(data, f.Works("unplugged"));
        f.Search("swung");
        QVERIFY2(f.Summary().startsWith("No hits; 2 documents could not be read"), qPrintable(f.Summary()));
        QCOMPARE(f.Groups(), QStringList({"Not searched: could not be read"}));
        const QTreeWidgetItem* troubles = f.results().topLevelItem(0);
        QCOMPARE(troubles->childCount(), 2);
        QCOMPARE(troubles->child(0)->text(0), QString("Chapter 1: Storm"));
        QCOMPARE(troubles->child(1)->text(0), QString("Chapter 2: Calm"));
        for (int i = 0; i < 2; ++i)
            QVERIFY2(troubles->child(i)->text(1).contains(QString::fromStdString("\"" + data + "\"")),
                     qPrintable(troubles->child(i)->text(1)));
    }

    void aHitInAChapterMakesItActualAndOffersToWriteIt()
    {
        SearchFixture f;
        QCOMPARE(f.app.work().actualChapter, 2);
        f.Search("lantern");
        f.Enter(f.Hit("Chapter 1", 1));
        QCOMPARE(f.app.work().actualChapter, 1);
        // Enter went to the hit, not to the Search button: the results are those found.
        QCOMPARE(f.results().topLevelItemCount(), 5);
        // Making the chapter actual changes nothing the search found.
        QVERIFY(!f.OutOfDate());
        const QString offer = Find<QLabel>(f.window(), own::search::kWriteLabel).text();
        QVERIFY2(offer.contains("Chapter 1 \u201cStorm\u201d") && offer.contains("paragraph 2"), qPrintable(offer));

        // Write chapter writes the chapter of the hit, even once another is actual.
        ChooseActualChapter(f.app.session, 2);
        test::Click(f.window(), own::search::kWriteButton);
        QCOMPARE(f.app.processes.calls.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(f.app.processes.calls[0].arguments.back()).endsWith("/chpt1/1.txt"));
        QVERIFY(f.app.dialogs.Errors().empty());
    }

    void aHitInAnEntryOpensItsEditor()
    {
        struct Case {
            const char* group;
            const char* editor;
            const char* name;  // what the editor's name field shows
        } cases[] = {
            {"Chapter 1", scene_editor::kWindow, "At the lantern"},
            {"Character", character_editor::kWindow, "Boris"},
            {"Location", location_editor::kWindow, "Tower"},
        };
        SearchFixture f;
        f.Search("lantern");
        for (const Case& c : cases) {
            QString opened;
            QString name;
            QVERIFY2(test::OnModal(
                         [&](QWidget& editor) {
                             opened = editor.objectName();
                             name = Find<QLineEdit>(editor, "Edit1").text();
                             QTest::keyClick(&editor, Qt::Key_Escape);
                         },
                         [&] { f.Enter(f.Hit(c.group)); }),
                     c.group);
            QCOMPARE(opened, QString(c.editor));
            QCOMPARE(name, QString(c.name));
        }
        // The work's main information is edited in the Work properties window.
        f.Enter(f.Hit("Work"));
        QWidget& properties = Find<QWidget>(f.main, work_properties::kWindow);
        QVERIFY(properties.isVisible());
        properties.close();
        QVERIFY(f.app.dialogs.Errors().empty());
    }

    void aCancelledSearchShowsNoHitsAndAFullOneListsTheFirst()
    {
        test::ProgramFixture f;
        _engine work;
        work.NewWork();
        work.dataFolder = "data_long";
        work.editingManagement = true;
        work.documentFormat = 1;
        constexpr int kSnapshots = 200;
        test::AddChapter(work, "Long").snapshotCount = kSnapshots;
        std::string text;
        for (int word = 0; word < 1000; ++word) text += word % 90 == 0 ? "the lantern swung " : "the wind rose ";
        for (const char* folder : {"data_long/graph", "data_long/chpt1"})
            std::filesystem::create_directories(f.Works(folder));
        for (int snapshot = 1; snapshot <= kSnapshots; ++snapshot)
            test::WriteFile(f.Works("data_long/chpt1/" + std::to_string(snapshot) + ".txt"), text);
        f.SaveAndOpen(work, "long.qnd");
        f.Menu(own::main_window::kSearchItem);
        auto& window = Find<SearchWindow>(f.main, own::search::kWindow);
        Find<QCheckBox>(window, own::search::kAllSnapshotsCheck).setChecked(true);
        test::SetText(window, own::search::kQueryEdit, "lantern");
        QSignalSpy searched(&window, &SearchWindow::searched);
        test::Click(window, own::search::kSearchButton);
        // Cancel in the progress window, long before the last document is read.
        Find<QProgressDialog>(window, own::progress::kWindow).reject();
        QVERIFY(searched.wait(60000));
        QCOMPARE(Find<QLabel>(window, own::search::kSummaryLabel).text(), QString("The search was cancelled."));
        auto& results = Find<QTreeWidget>(window, own::search::kResultsTree);
        QCOMPARE(results.topLevelItemCount(), 0);

        // Run to its end, the search counts every hit and lists the first ones.
        test::Click(window, own::search::kSearchButton);
        QVERIFY(searched.wait(60000));
        QCOMPARE(Find<QLabel>(window, own::search::kSummaryLabel).text(),
                 QString("%1 hits in 1 chapter and 0 entries (the first %2 listed)")
                     .arg(QLocale().toString(2400), QLocale().toString(2000)));
        const QTreeWidgetItem* chapter = results.topLevelItem(0);
        QCOMPARE(chapter->childCount(), 2001);
        QCOMPARE(chapter->child(2000)->text(0), QString("400 more hits not listed"));
        QVERIFY(f.app.dialogs.Errors().empty());
    }

    void resultsFollowTheWork()
    {
        SearchFixture f;
        f.Search("lantern");
        QVERIFY(!f.OutOfDate());
        // Saving changes nothing searched.
        f.app.session.Save();
        QVERIFY(!f.OutOfDate());

        f.app.session.Edit([](_engine& work) { work.characters.Item(1)->name = "Lantern Anna"; });
        QVERIFY(f.OutOfDate());
        // The hit at Boris's place still goes to Boris.
        QString name;
        QVERIFY(test::OnModal(
            [&](QWidget& editor) {
                name = Find<QLineEdit>(editor, "Edit1").text();
                QTest::keyClick(&editor, Qt::Key_Escape);
            },
            [&] { f.Enter(f.Hit("Character 2")); }));
        QCOMPARE(name, QString("Boris"));

        // A hit whose entry is gone does not open whatever took its place.
        f.app.session.Edit([](_engine& work) { work.characters.Delete(1); });
        QVERIFY(!test::OnModal([](QWidget& editor) { QTest::keyClick(&editor, Qt::Key_Escape); },
                               [&] { f.Enter(f.Hit("Character 2")); }));
        QCOMPARE(f.app.dialogs.Messages().size(), std::size_t(1));

        f.Search("lantern");
        QVERIFY(!f.OutOfDate());
        QVERIFY(f.Groups().contains("Character 1: Boris (1 hit)"));

        // A document written again makes the results out of date too.
        test::WriteFile(f.Works("data_search/chpt2/1.txt"), "The lantern, the lantern.\n");
        f.window().WorkChanged();
        QVERIFY(f.OutOfDate());

        // Another work clears them.
        f.app.session.CloseWork();
        QCOMPARE(f.results().topLevelItemCount(), 0);
        QVERIFY(!Find<QPushButton>(f.window(), own::search::kSearchButton).isEnabled());
        QVERIFY(!Find<QAction>(f.main, own::main_window::kSearchItem).isEnabled());
    }

    // At its smallest size, in German, whose option texts are the longest, every option
    // shows its whole text; a place in a long chapter keeps its paragraph number in sight
    // in a Where column too narrow for it.
    void inGermanAtItsSmallestSizeTheOptionsAndTheParagraphNumbersShow()
    {
        QLocale::setDefault(QLocale("de"));
        QVERIFY(!InstallTranslations(*QCoreApplication::instance(), {QN_TRANSLATIONS_DIR}).isEmpty());
        const auto english = qScopeGuard([] {
            for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
                QCoreApplication::removeTranslator(translator);
                delete translator;
            }
            QLocale::setDefault(QLocale::c());
        });
        SearchFixture f;
        f.window().resize(f.window().minimumSize());
        QVERIFY(f.window().minimumWidth() <= 480);
        QTRY_COMPARE(f.window().size(), f.window().minimumSize());
        for (const char* name : {own::search::kMatchCaseCheck, own::search::kWholeWordsCheck,
                                 own::search::kIgnoreAccentsCheck, own::search::kAllSnapshotsCheck}) {
            const QCheckBox& box = Find<QCheckBox>(f.window(), name);
            QVERIFY2(box.width() >= box.sizeHint().width() && box.geometry().right() < f.window().width(),
                     qPrintable(box.text()));
        }

        std::string text;
        for (int paragraph = 1; paragraph < 4321; ++paragraph) text += "Zeile\n\n";
        test::WriteFile(f.Works("data_search/chpt1/1.txt"), text + "Eine Laterne.\n");
        f.Search("Laterne");
        f.results().setColumnWidth(0, 120);
        const QFontMetrics metrics(f.results().font());
        const auto shown = [&](const QTreeWidgetItem* item) {
            const QRect place = f.results().visualItemRect(item);
            return metrics.elidedText(item->text(0), f.results().textElideMode(),
                                      std::min(place.width(), f.results().columnWidth(0)) - 8);
        };
        const QTreeWidgetItem* hit = f.Hit("Kapitel 1");
        QCOMPARE(hit->text(0), QString("Fassung 1, Absatz 4321"));
        QVERIFY2(shown(hit).endsWith("4321"), qPrintable(shown(hit)));
    }

    // A document that an editor saves while the window is open, in place or by putting a
    // new file in its place, makes the results out of date without a word from the work.
    void aDocumentSavedOnDiskMarksTheResultsOutOfDate()
    {
        SearchFixture f;
        f.Search("lantern");
        QVERIFY(!f.OutOfDate());
        test::WriteFile(f.Works("data_search/chpt2/1.txt"), "The lantern, the lantern.\n");
        QTRY_VERIFY(f.OutOfDate());
        QVERIFY(Find<QPushButton>(f.window(), own::search::kSearchButton).isEnabled());

        f.Search("lantern");
        QVERIFY(!f.OutOfDate());
        QVERIFY(f.Groups().contains("Chapter 2: Calm (2 hits)"));
        const std::string first = f.Works("data_search/chpt1/1.txt");
        test::WriteFile(first + ".new", "No light at all.\n");
        std::filesystem::rename(first + ".new", first);
        QTRY_VERIFY(f.OutOfDate());
    }
};

}  // namespace qn

QTEST_MAIN(qn::SearchWindowTest)
#include "search_window_test.moc"
