#include "graphics/edit_note_window.h"
#include "graphics/graphics_manager.h"

#include "support/app_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <set>

namespace qn {

using test::ReadFile;
using test::WriteFile;

class GraphicsManagerTest : public QObject {
    Q_OBJECT

private:
    // A work with the data folder "d" and an empty notes file, with the Graphics manager
    // and the Edit note window it uses.
    struct Setup : test::AppFixture {
        EditNoteWindow editNote {services, windows};
        GraphicsManager manager {services, windows};

        Setup()
        {
            engine.dataFolder = "d";
            std::filesystem::create_directories(Graph());
            WriteFile(Graph("notes.txt"), "");
            windows.graphicsManager = &manager;
            windows.editNote = &editNote;
        }
        std::string Graph(const std::string& name = {}) const
        {
            return settings.worksPath + "/d/graph" + (name.empty() ? "" : "/" + name);
        }
        std::string Notes() const { return ReadFile(Graph("notes.txt")); }
        // The files of the picture folder.
        std::set<std::string> GraphFiles() const
        {
            std::set<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(Graph()))
                names.insert(entry.path().filename().string());
            return names;
        }
        // A picture file outside the work, ready to be imported.
        std::string Outside(const std::string& name, Qt::GlobalColor color = Qt::red) const
        {
            std::filesystem::create_directories(folder / "pictures");
            const std::string path = folder / "pictures/" + name;
            WritePicture(path, color);
            return path;
        }
        QTableWidget& Grid() { return *manager.findChild<QTableWidget*>("StringGrid1"); }
        QString Cell(int row, int column) { return Grid().item(row - 1, column)->text(); }
        // The grid row that lists `name`, 1-based; 0 when none does.
        int RowOf(const QString& name)
        {
            for (int row = 1; row <= Grid().rowCount(); ++row)
                if (Cell(row, 1) == name) return row;
            return 0;
        }
        void Click(const char* button) { QTest::mouseClick(manager.findChild<QToolButton*>(button), Qt::LeftButton); }
        void SelectSource(int source) { manager.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(source); }
    };

    static void WritePicture(const std::string& path, Qt::GlobalColor color)
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(color);
        QVERIFY(image.save(QString::fromStdString(path), "PNG"));
    }

private Q_SLOTS:
    void listsTheDefaultFacesWithTheirNotesOrLabels()
    {
        Setup s;
        s.engine.pictures.Add("default9.bmp", "The queen");
        s.manager.PrepareGraphicsManager();
        QCOMPARE(s.Grid().rowCount(), 12);
        QCOMPARE(s.Grid().horizontalHeaderItem(2)->text(), QString("Note"));
        QCOMPARE(s.Cell(1, 1), QString("default1.bmp"));
        QCOMPARE(s.Cell(6, 2), QString("Default man face #6"));
        QCOMPARE(s.Cell(7, 2), QString("Default woman face #1"));
        QCOMPARE(s.Cell(9, 2), QString("The queen"));
        QCOMPARE(s.Cell(12, 0), QString("12"));
        // The first face is previewed and named in the file-name box.
        QCOMPARE(s.manager.findChild<QLineEdit*>("Edit1")->text(), QString("default1.bmp"));
        QVERIFY(s.dialogs.log().empty());
    }

    void importCopiesThePictureIntoTheWorkAndNotesIt()
    {
        Setup s;
        s.manager.PrepareGraphicsManager();
        s.SelectSource(GraphicsManager::kImported);
        QCOMPARE(s.Grid().rowCount(), 0);

        const std::string source = s.Outside("harbour.png");
        s.dialogs.QueueFileName(source);
        s.Click("SpeedButton1");

        QVERIFY(s.dialogs.AllAnswersUsed());
        QCOMPARE(ReadFile(s.Graph("harbour.png")), ReadFile(source));
        QCOMPARE(s.Notes(), std::string("harbour.png\nImported by user.\n"));
        QCOMPARE(s.engine.importedPicturesCount, std::uint16_t(1));
        QCOMPARE(s.Grid().rowCount(), 1);
        QCOMPARE(s.Cell(1, 2), QString("Imported by user."));
        // The first imported picture is shown at once.
        QCOMPARE(s.manager.ChosenFileName(), std::string("harbour.png"));

        s.SelectSource(GraphicsManager::kAll);
        QCOMPARE(s.Grid().rowCount(), 13);
        QCOMPARE(s.Cell(13, 0), QString("13"));
        QCOMPARE(s.Cell(13, 1), QString("harbour.png"));
        QVERIFY(s.dialogs.Messages().empty() && s.dialogs.Errors().empty());
    }

    void importRefusesNamesThatAreNotSafeForTheWork()
    {
        struct Case {
            const char* pickedPath;  // relative to the outside pictures folder
            const char* fileToCreate;
        };
        const Case cases[] = {
            {"notes.txt", "notes.txt"},            // would replace the notes file
            {"default3.bmp", "default3.bmp"},      // hidden behind the default face
            {"a-harbour-at-dawn-with-fishing-boats.png", "a-harbour-at-dawn-with-fishing-boats.png"},  // > 32 bytes
            {"two\nlines.png", "two\nlines.png"},  // would break the notes file's pairs
            {"folder/", nullptr},                   // no file name at all
        };
        for (const Case& c : cases) {
            Setup s;
            s.engine.pictures.Add("default2.bmp", "Old friend");
            WriteFile(s.Graph("notes.txt"), "default2.bmp\nOld friend\n");
            s.manager.PrepareGraphicsManager();
            if (c.fileToCreate != nullptr) s.Outside(c.fileToCreate);
            s.dialogs.QueueFileName(s.folder / "pictures/" + c.pickedPath);
            s.Click("SpeedButton1");

            QVERIFY2(s.dialogs.Messages().size() == 1, c.pickedPath);
            QCOMPARE(s.GraphFiles(), std::set<std::string>({"notes.txt"}));
            QCOMPARE(s.Notes(), std::string("default2.bmp\nOld friend\n"));
            QCOMPARE(s.engine.importedPicturesCount, std::uint16_t(0));
        }
    }

    void importOverAPictureOfTheSameNameAsksFirst()
    {
        Setup s;
        WritePicture(s.Graph("harbour.png"), Qt::blue);
        const std::string old = ReadFile(s.Graph("harbour.png"));
        s.engine.pictures.Add("harbour.png", "Harbour at night");
        WriteFile(s.Graph("notes.txt"), "harbour.png\nHarbour at night\n");
        s.manager.PrepareGraphicsManager();
        QCOMPARE(s.engine.importedPicturesCount, std::uint16_t(1));
        const std::string newer = s.Outside("harbour.png", Qt::green);

        s.dialogs.QueueFileName(newer);
        s.dialogs.QueueAnswer(false);
        s.Click("SpeedButton1");
        QCOMPARE(s.dialogs.Questions().size(), std::size_t(1));
        QCOMPARE(ReadFile(s.Graph("harbour.png")), old);

        s.dialogs.QueueFileName(newer);
        s.dialogs.QueueAnswer(true);
        s.Click("SpeedButton1");
        QVERIFY(s.dialogs.AllAnswersUsed());
        QCOMPARE(ReadFile(s.Graph("harbour.png")), ReadFile(newer));
        // Still one picture with its one note.
        QCOMPARE(s.engine.importedPicturesCount, std::uint16_t(1));
        QCOMPARE(s.Notes(), std::string("harbour.png\nHarbour at night\n"));
        QCOMPARE(s.Grid().rowCount(), 13);
    }

    void eraseDeletesTheSelectedImportedPictureAndItsNote()
    {
        Setup s;
        for (const char* name : {"harbour.png", "tower.png"}) std::filesystem::copy_file(s.Outside(name), s.Graph(name));
        s.engine.pictures.LoadFromText("harbour.png\nHarbour\ndefault2.bmp\nOld friend\ntower.png\nTower\n");
        WriteFile(s.Graph("notes.txt"), s.engine.pictures.ToText());
        s.manager.PrepareGraphicsManager();
        QCOMPARE(s.engine.importedPicturesCount, std::uint16_t(2));

        // A default face is never erased: with "All" on row 2, and with "Internal" anywhere.
        s.manager.SetCurrentRow(2);
        s.Click("SpeedButton2");
        s.SelectSource(GraphicsManager::kInternal);
        s.manager.SetCurrentRow(12);
        s.Click("SpeedButton2");
        QCOMPARE(s.GraphFiles(), std::set<std::string>({"harbour.png", "tower.png", "notes.txt"}));
        QCOMPARE(s.manager.CurrentRow(), 1);

        s.SelectSource(GraphicsManager::kAll);
        const int row = s.RowOf("harbour.png");
        QVERIFY(row > 12);
        s.manager.SetCurrentRow(row);
        s.Click("SpeedButton2");

        QCOMPARE(s.GraphFiles(), std::set<std::string>({"tower.png", "notes.txt"}));
        QCOMPARE(s.Notes(), std::string("default2.bmp\nOld friend\ntower.png\nTower\n"));
        QCOMPARE(s.engine.importedPicturesCount, std::uint16_t(1));
        QCOMPARE(s.Grid().rowCount(), 13);
        QCOMPARE(s.Cell(13, 1), QString("tower.png"));
        QVERIFY(s.dialogs.log().empty());
    }

    void eraseAllDeletesEveryImportedPictureAndKeepsTheFacesNotes()
    {
        Setup s;
        for (const char* name : {"a.png", "b.png", "c.png"}) std::filesystem::copy_file(s.Outside(name), s.Graph(name));
        s.engine.pictures.LoadFromText("a.png\nA\ndefault7.bmp\nMother\nc.png\nC\n");
        WriteFile(s.Graph("notes.txt"), s.engine.pictures.ToText());
        s.manager.PrepareGraphicsManager();
        QCOMPARE(s.engine.importedPicturesCount, std::uint16_t(3));

        s.Click("SpeedButton3");

        QVERIFY(s.dialogs.log().empty());
        QCOMPARE(s.GraphFiles(), std::set<std::string>({"notes.txt"}));
        QCOMPARE(s.Notes(), std::string("default7.bmp\nMother\n"));
        QCOMPARE(s.engine.importedPicturesCount, std::uint16_t(0));
        QCOMPARE(s.Grid().rowCount(), 12);
        QCOMPARE(s.Cell(7, 2), QString("Mother"));
    }

    void eraseAllReportsWhatItCouldNotDelete()
    {
        Setup s;
        std::filesystem::copy_file(s.Outside("a.png"), s.Graph("a.png"));
        // A folder with content cannot be deleted as a file: it stands for a file the
        // system refuses to delete.
        std::filesystem::create_directories(s.Graph("stuck/inner"));
        s.engine.pictures.LoadFromText("a.png\nA\nstuck\nStuck\n");
        s.manager.PrepareGraphicsManager();
        QCOMPARE(s.engine.importedPicturesCount, std::uint16_t(2));

        s.Click("SpeedButton3");

        QCOMPARE(s.dialogs.Errors(), std::vector<std::string>({"Error: Not all files were removed! (importedPicturesCount>0)",
                                                               "Error: Not all files were removed! (oldCount<>count)"}));
        QCOMPARE(s.GraphFiles(), std::set<std::string>({"notes.txt", "stuck"}));
        // What is still there keeps its note and stays listed.
        QCOMPARE(s.Notes(), std::string("stuck\nStuck\n"));
        QCOMPARE(s.engine.importedPicturesCount, std::uint16_t(1));
        QCOMPARE(s.Grid().rowCount(), 13);
    }

    void addNoteStoresAChangedNoteOnly()
    {
        Setup s;
        s.manager.PrepareGraphicsManager();
        const auto editNote = [&](const QString& typed) {
            QTimer::singleShot(0, &s.editNote, [&s, typed] {
                if (!typed.isNull()) s.editNote.findChild<QLineEdit*>("Edit1")->setText(typed);
                QTest::mouseClick(s.editNote.findChild<QPushButton*>("Button2"), Qt::LeftButton);
            });
            s.Click("SpeedButton4");
            QTRY_VERIFY(!s.editNote.isVisible());
        };

        // Opening and closing without typing stores nothing, also for a face without a note.
        s.manager.SetCurrentRow(3);
        editNote(QString());
        QCOMPARE(s.engine.pictures.Count(), std::uint16_t(0));
        QCOMPARE(s.Notes(), std::string());

        editNote("The smith");
        QCOMPARE(s.Notes(), std::string("default3.bmp\nThe smith\n"));
        QCOMPARE(s.Cell(3, 2), QString("The smith"));
        QCOMPARE(s.manager.CurrentRow(), 3);

        // A changed note replaces the old one in place; the box starts with the old text.
        QTimer::singleShot(0, &s.editNote, [&s] {
            QCOMPARE(s.editNote.findChild<QLineEdit*>("Edit1")->text(), QString("The smith"));
        });
        editNote("The blacksmith");
        QCOMPARE(s.Notes(), std::string("default3.bmp\nThe blacksmith\n"));
        QVERIFY(s.dialogs.log().empty());
    }

    void useReturnsTheSelectedPictureAndCloseReturnsNone()
    {
        Setup s;
        QTimer::singleShot(0, &s.manager, [&s] {
            s.manager.SetCurrentRow(8);
            QTest::mouseClick(s.manager.findChild<QPushButton*>("Button2"), Qt::LeftButton);
        });
        QCOMPARE(s.manager.ChoosePicture(), std::optional<std::string>("default8.bmp"));

        QTimer::singleShot(0, &s.manager, [&s] {
            s.manager.SetCurrentRow(8);
            QTest::mouseClick(s.manager.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        QCOMPARE(s.manager.ChoosePicture(), std::optional<std::string>());
        QCOMPARE(s.manager.ChosenFileName(), std::string());

        // As a manager only, "Use" is off.
        s.manager.SetUseEnabled(false);
        QVERIFY(!s.manager.findChild<QPushButton*>("Button2")->isEnabled());
    }
};

}  // namespace qn

QTEST_MAIN(qn::GraphicsManagerTest)
#include "graphics_manager_test.moc"
