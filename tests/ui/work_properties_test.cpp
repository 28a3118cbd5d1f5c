#include "app/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "ui/main_window.h"
#include "ui/preferences_window.h"
#include "ui/work_properties_window.h"
#include "writing/detected_editors_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace qn {

namespace {

// The main window and the three windows of this test, on the fixture's folders, with the
// shipped configuration (management on, txt, prefix "data_").
struct Windows {
    test::AppFixture app;
    MainWindow main {app.services, app.windows};
    WorkPropertiesWindow properties {app.services, app.windows, &main};
    PreferencesWindow preferences {app.services, app.windows, &main};
    DetectedEditorsWindow detected {app.services, app.windows, &main};
    _engine& engine = app.engine;

    Windows()
    {
        app.windows.main = &main;
        app.windows.workProperties = &properties;
        app.windows.preferences = &preferences;
        app.windows.detectedEditors = &detected;
        main.Initialise();
    }

    // "Work" -> "New", as the main window does it.
    void OpenForNewWork()
    {
        main.EnableWorkControls();
        engine.editExisting = false;
        engine.ResetWork();
        properties.FillNewWorkProperties();
        engine.saved = false;
        properties.show();
    }

    // "Work" -> "Properties" on the open work.
    void OpenForOpenWork()
    {
        engine.editExisting = true;
        properties.FillNewWorkProperties();
        properties.FillWorkProperties();
        main.UpdateManagementControls();
        properties.show();
    }

    template <class Widget = QWidget>
    Widget* Find(QWidget& window, const char* name)
    {
        auto* widget = window.findChild<Widget*>(name);
        if (widget == nullptr) qFatal("no widget %s", name);
        return widget;
    }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(properties, name); }
    QComboBox* Combo(const char* name) { return Find<QComboBox>(properties, name); }
    void Click(QWidget& window, const char* name) { Find<QPushButton>(window, name)->click(); }

    void TypeWorkName(const QString& name)
    {
        Edit("Edit1")->clear();
        QTest::keyClicks(Edit("Edit1"), name);
    }

    std::vector<std::string> WorksFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(app.settings.worksPath))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

QStringList Items(const QComboBox& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items;
}

// Runs `act` on the modal window once its event loop runs. The window is closed
// afterwards in any case, so a failed check cannot leave the test waiting.
void WhenShown(QDialog& dialog, std::function<void()> act)
{
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        if (dialog.isVisible()) act();
        if (dialog.isVisible()) dialog.reject();
    });
}

}  // namespace

class WorkPropertiesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewWorkDerivesItsNamesFromTheWorkName()
    {
        Windows w;
        w.OpenForNewWork();
        QCOMPARE(w.Edit("Edit1")->text(), QString("newWork"));
        QCOMPARE(w.Edit("Edit4")->text(), QString("data_newwork"));
        QCOMPARE(w.Edit("Edit5")->text(), QString("newwork.qnd"));

        w.TypeWorkName("My Novel");
        QCOMPARE(w.Edit("Edit4")->text(), QString("data_my_novel"));
        QCOMPARE(w.Edit("Edit5")->text(), QString("my_novel.qnd"));
    }

    void anExistingWorkKeepsItsNames()
    {
        Windows w;
        w.engine.workName = "Saga";
        w.engine.dataFolder = "data_saga";
        w.engine.workFileName = "saga.qnd";
        w.OpenForOpenWork();
        w.TypeWorkName("Another Name");
        QCOMPARE(w.Edit("Edit4")->text(), QString("data_saga"));
        QCOMPARE(w.Edit("Edit5")->text(), QString("saga.qnd"));
    }

    void theGenreDecidesTheSubgenreList()
    {
        struct Case {
            const char* genre;
            QStringList subgenres;
            std::uint8_t stored;  // 255: no subgenre selected
        };
        const Case cases[] = {
            {"Western", {}, 255},
            {"Adventure", {}, 255},
            {"Other", {}, 255},
            {"Fantasy", {"General", "Sword and sorcery", "Magic users"}, 0},
        };
        Windows w;
        for (const Case& c : cases) {
            const QByteArray trace = QByteArray("genre ") + c.genre;
            w.engine.genre = 3;  // "Horror", "Slasher"
            w.engine.subgenre = 2;
            w.OpenForOpenWork();
            QComboBox* subgenres = w.Combo("ComboBox3");
            QCOMPARE(subgenres->currentText(), QString("Slasher"));

            w.Combo("ComboBox2")->setCurrentIndex(w.Combo("ComboBox2")->findText(c.genre));
            QVERIFY2(subgenres->isEnabled() == !c.subgenres.isEmpty(), trace);
            QCOMPARE(Items(*subgenres), c.subgenres);
            QCOMPARE(subgenres->currentIndex(), c.subgenres.isEmpty() ? -1 : 0);

            w.Click(w.properties, "Button1");
            QCOMPARE(w.app.engine.genres.GenreName(w.engine.genre), std::string(c.genre));
            QCOMPARE(w.engine.subgenre, c.stored);
        }
    }

    void theControlsFollowTheOpenerAndTheManagementSwitch()
    {
        Windows w;
        const char* const names[] = {"Edit5", "Edit4", "ComboBox4", "CheckBox1"};
        const auto enabled = [&](const char* name) { return w.Find(w.properties, name)->isEnabled(); };

        w.OpenForNewWork();
        for (const char* name : names) QVERIFY2(enabled(name), name);
        QVERIFY(w.Find<QCheckBox>(w.properties, "CheckBox1")->isChecked());
        QCOMPARE(w.Combo("ComboBox4")->currentIndex(), 0);  // txt, the default format

        // The switch is the in-memory preference, and the format list follows it.
        w.Find<QCheckBox>(w.properties, "CheckBox1")->setChecked(false);
        QVERIFY(!w.app.settings.enableManagement);
        QVERIFY(!enabled("ComboBox4"));
        w.Find<QCheckBox>(w.properties, "CheckBox1")->setChecked(true);
        QVERIFY(w.app.settings.enableManagement);
        QVERIFY(enabled("ComboBox4"));

        w.engine.editingManagement = true;
        w.OpenForOpenWork();
        for (const char* name : names) QVERIFY2(!enabled(name), name);
    }

    void aWorkWithoutManagementTurnsThePreferenceOffForTheNextNewWork()
    {
        Windows w;
        QVERIFY(w.app.settings.enableManagement);
        w.engine.editingManagement = false;
        w.OpenForOpenWork();
        QVERIFY(!w.app.settings.enableManagement);
        QVERIFY(!w.Find<QCheckBox>(w.properties, "CheckBox1")->isChecked());
        w.Click(w.properties, "Button2");

        w.OpenForNewWork();
        QVERIFY(!w.Find<QCheckBox>(w.properties, "CheckBox1")->isChecked());
        QVERIFY(w.Find(w.properties, "CheckBox1")->isEnabled());
        QVERIFY(!w.Combo("ComboBox4")->isEnabled());
        w.TypeWorkName("Plain");
        w.Click(w.properties, "Button1");
        QVERIFY(!w.engine.editingManagement);
    }

    void savingANewWorkCreatesItsDataFolderAndWorkFile()
    {
        Windows w;
        w.OpenForNewWork();
        w.TypeWorkName("My Novel");
        w.Edit("Edit2")->setText("Ann Writer");
        w.Find<QPlainTextEdit>(w.properties, "Memo1")->setPlainText("First line\nSecond line");
        w.Combo("ComboBox4")->setCurrentIndex(3);
        w.Click(w.properties, "Button1");

        QVERIFY(!w.properties.isVisible());
        QVERIFY(w.app.dialogs.log().empty());
        QCOMPARE(w.WorksFolder(), (std::vector<std::string> {"data_my_novel", "my_novel.qnd"}));
        const std::string notes = w.app.settings.worksPath + "/data_my_novel/graph/notes.txt";
        QVERIFY(FileExists(notes));
        QCOMPARE(test::ReadFile(notes), std::string());
        QVERIFY(w.engine.hasFileName);
        QVERIFY(w.engine.saved);
        QCOMPARE(w.engine.workFilePath, w.app.settings.worksPath + "/my_novel.qnd");
        QCOMPARE(w.engine.workFileName, std::string("my_novel.qnd"));

        _engine loaded;
        QCOMPARE(LoadWork(loaded, w.engine.workFilePath, w.app.settings), kWorkFileVersion);
        QCOMPARE(loaded.workName.str(), std::string("My Novel"));
        QCOMPARE(loaded.author.str(), std::string("Ann Writer"));
        QCOMPARE(loaded.dataFolder.str(), std::string("data_my_novel"));
        QCOMPARE(loaded.documentFormat, 4);
        QVERIFY(loaded.editingManagement);
        QCOMPARE(loaded.description, (Description {"First line", "Second line"}));
    }

    void saveForTheOpenWorkStoresInMemoryOnly()
    {
        Windows w;
        w.engine.saved = false;
        w.OpenForOpenWork();
        w.Edit("Edit1")->setText(QString(120, 'n'));
        w.Edit("Edit2")->setText(QString(70, 'a'));
        w.Click(w.properties, "Button1");

        QVERIFY(!w.properties.isVisible());
        QCOMPARE(w.engine.workName.str(), std::string(96, 'n'));
        QCOMPARE(w.engine.author.str(), std::string(64, 'a'));
        QVERIFY(w.WorksFolder().empty());
        QVERIFY(!w.engine.saved);
    }

    void anotherWorksFilesAreOverwrittenOnlyWhenThePersonSaysSo()
    {
        Windows w;
        const std::string workFile = w.app.settings.worksPath + "/my_novel.qnd";
        test::WriteFile(workFile, "another work");
        w.OpenForNewWork();
        w.TypeWorkName("My Novel");

        w.app.dialogs.QueueAnswer(false);
        w.Click(w.properties, "Button1");
        QCOMPARE(w.app.dialogs.Questions().size(), std::size_t {1});
        QCOMPARE(test::ReadFile(workFile), std::string("another work"));
        QCOMPARE(w.WorksFolder(), std::vector<std::string> {"my_novel.qnd"});
        QVERIFY(w.properties.isVisible());
        QVERIFY(!w.engine.hasFileName);
        QCOMPARE(w.engine.workName.str(), std::string("newWork"));

        w.app.dialogs.QueueAnswer(true);
        w.Click(w.properties, "Button1");
        QVERIFY(!w.properties.isVisible());
        _engine loaded;
        QCOMPARE(LoadWork(loaded, workFile, w.app.settings), kWorkFileVersion);
        QCOMPARE(loaded.workName.str(), std::string("My Novel"));
    }

    void namesThatCannotBeFilesAreRefused()
    {
        struct Case {
            const char* workName;
            const char* folder;  // typed over the derived folder name; nullptr: kept
        };
        const Case cases[] = {{"", nullptr}, {"!?", nullptr}, {"a/b", nullptr}, {"Fine", "../outside"}};
        Windows w;
        for (const Case& c : cases) {
            w.app.dialogs.Clear();
            w.OpenForNewWork();
            w.TypeWorkName(c.workName);
            if (c.folder != nullptr) w.Edit("Edit4")->setText(c.folder);
            w.Click(w.properties, "Button1");
            QVERIFY2(w.app.dialogs.Errors().size() == 1, c.workName);
            QVERIFY2(w.properties.isVisible(), c.workName);
            QVERIFY2(w.WorksFolder().empty(), c.workName);
            QVERIFY(!w.engine.hasFileName);
        }
        QVERIFY(!FolderExists(w.app.folder / "outside"));
    }

    void aFailedSaveIsToldAndKeepsTheWindowOpen()
    {
        Windows w;
        w.OpenForNewWork();
        w.TypeWorkName("My Novel");
        {
            const test::ScopedFileSizeLimit limit(16);  // the empty notes file fits, the work file not
            w.Click(w.properties, "Button1");
        }
        QCOMPARE(w.app.dialogs.Errors().size(), std::size_t {1});
        QVERIFY(w.app.dialogs.Errors()[0].find("my_novel.qnd") != std::string::npos);
        QVERIFY(w.properties.isVisible());
        QVERIFY(!w.engine.hasFileName);
        QVERIFY(!w.engine.saved);
        QVERIFY(!FileExists(w.app.settings.worksPath + "/my_novel.qnd"));

        // Nothing stands in the way of the next try.
        w.app.dialogs.QueueAnswer(true);  // its data folder is there now
        w.Click(w.properties, "Button1");
        QVERIFY(!w.properties.isVisible());
        QVERIFY(FileExists(w.app.settings.worksPath + "/my_novel.qnd"));
    }

    void preferencesAreShownAndSaved()
    {
        Windows w;
        w.app.settings.editorTXT = "/usr/bin/kate -n";
        w.app.settings.defaultWorkFormat = 0;
        w.preferences.FillPreferences();
        w.preferences.show();
        QCOMPARE(w.Find<QLineEdit>(w.preferences, "Edit1")->text(), QString("/usr/bin/kate -n"));
        QCOMPARE(w.Find<QLineEdit>(w.preferences, "Edit5")->text(), QString("data_"));
        QCOMPARE(w.Find<QComboBox>(w.preferences, "ComboBox1")->currentIndex(), -1);

        w.Find<QLineEdit>(w.preferences, "Edit3")->setText("/usr/bin/abiword");
        w.Find<QLineEdit>(w.preferences, "Edit5")->setText("w_");
        w.Find<QCheckBox>(w.preferences, "CheckBox2")->setChecked(false);
        w.Click(w.preferences, "Button2");
        QVERIFY(!w.preferences.isVisible());

        _qnSettings reread;
        reread.userPath = w.app.settings.userPath;
        QVERIFY(reread.ReadConfig());
        QCOMPARE(reread.editorTXT, std::string("/usr/bin/kate -n"));
        QCOMPARE(reread.editorDOC, std::string("/usr/bin/abiword"));
        QCOMPARE(reread.workFolderPrefix, std::string("w_"));
        QVERIFY(!reread.askWhenNotSaved);
        QVERIFY(w.app.settings.showLabelsInTreeview && reread.showLabelsInTreeview);
        QCOMPARE(w.app.settings.defaultWorkFormat, 0);  // no selection stays "not set"

        w.preferences.FillPreferences();
        w.Find<QComboBox>(w.preferences, "ComboBox1")->setCurrentIndex(3);
        w.Click(w.preferences, "Button2");
        QCOMPARE(w.app.settings.defaultWorkFormat, 4);
        QVERIFY(reread.ReadConfig());
        QCOMPARE(reread.defaultWorkFormat, 4);
    }

    void aDetectedEditorIsKeptOnlyWhenThePreferencesAreSaved()
    {
        Windows w;
        test::TempFolder bin;
        for (const char* program : {"abiword", "kate"}) test::WriteFile(bin / program, "#!/bin/sh\n");
        w.preferences.SetEditorFolder(bin.path() + "/");
        w.app.settings.editorTXT = "/opt/old/editor";
        w.preferences.FillPreferences();
        w.preferences.show();
        const std::string configBefore = test::ReadFile(w.app.settings.ConfigFilePath());

        WhenShown(w.detected, [&] {
            auto* list = w.Find<QListWidget>(w.detected, "ListBox1");
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->item(0)->text(), QString("Kate"));
            QCOMPARE(list->item(1)->text(), QString("Abiword"));
            QCOMPARE(list->currentRow(), 0);
            QCOMPARE(w.Find<QLabel>(w.detected, "Label2")->text(), QString("Plain text (txt)"));
            list->setCurrentRow(1);
            w.Click(w.detected, "Button1");
        });
        w.Click(w.preferences, "Button4");
        QVERIFY(!w.detected.isVisible());
        QCOMPARE(w.Find<QLineEdit>(w.preferences, "Edit1")->text(), QString::fromStdString(bin / "abiword"));

        w.Click(w.preferences, "Button1");  // "Close"
        QVERIFY(!w.preferences.isVisible());
        QCOMPARE(w.app.settings.editorTXT, std::string("/opt/old/editor"));
        QCOMPARE(test::ReadFile(w.app.settings.ConfigFilePath()), configBefore);
        QVERIFY(w.app.dialogs.log().empty());
    }

    void detectionWithoutAChoiceChangesNothing()
    {
        enum class Leave { CloseButton, Escape, OkOnEmptyList };
        struct Case {
            int format;
            const char* detectButton;
            const char* edit;
            bool installed;
            Leave leave;
        };
        const Case cases[] = {
            {2, "Button6", "Edit2", true, Leave::CloseButton},
            {3, "Button8", "Edit3", true, Leave::Escape},
            {4, "Button10", "Edit4", false, Leave::OkOnEmptyList},
        };
        Windows w;
        for (const Case& c : cases) {
            test::TempFolder bin;
            if (c.installed)
                for (const char* program : {"abiword", "libreoffice", "kate"}) test::WriteFile(bin / program, "x");
            w.preferences.SetEditorFolder(bin.path() + "/");
            w.preferences.FillPreferences();
            auto* edit = w.Find<QLineEdit>(w.preferences, c.edit);
            edit->setText("unchanged");
            bool ran = false;
            WhenShown(w.detected, [&] {
                auto* list = w.Find<QListWidget>(w.detected, "ListBox1");
                QCOMPARE(w.Find<QLabel>(w.detected, "Label2")->text(), DetectedEditorsWindow::FormatText(c.format));
                if (c.installed) {
                    QCOMPARE(list->count(), 2);
                    QCOMPARE(list->item(0)->text(), QString("Libre office"));
                    QCOMPARE(list->item(1)->text(), QString("Abiword"));
                    list->setCurrentRow(1);
                } else {
                    QCOMPARE(list->count(), 0);
                }
                switch (c.leave) {
                case Leave::CloseButton: w.Click(w.detected, "Button2"); break;
                case Leave::Escape: QTest::keyClick(&w.detected, Qt::Key_Escape); break;
                case Leave::OkOnEmptyList: w.Click(w.detected, "Button1"); break;
                }
                ran = true;
            });
            w.Click(w.preferences, c.detectButton);
            QVERIFY2(ran, c.edit);
            QVERIFY(!w.detected.isVisible());
            QCOMPARE(w.engine.editIndex, _engine::kNoChoice);
            QCOMPARE(edit->text(), QString("unchanged"));
        }
    }
};

}  // namespace qn

QTEST_MAIN(qn::WorkPropertiesTest)
#include "work_properties_test.moc"
