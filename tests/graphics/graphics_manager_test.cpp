/*
 * Drives the Graphics manager window through its widgets to check how a work's pictures are
 * listed, imported, given notes, erased and chosen. Each test builds a Setup: an app fixture whose
 * work has the data folder "d", a graph folder and a notes file of name/note line pairs. The test
 * then acts inside Manage or test::WhileOpen while the modal window is shown. File names and
 * answers queued on the fixture's dialogs reply to whatever the window asks. The checks afterwards
 * read the graph folder, the notes file on disk, the work's imported-picture count and the dialog
 * log.
 */
#include "ui/graphics/graphics_manager.h"

#include "support/app_fixture.h"
#include "support/modal_windows.h"
#include "support/records.h"
#include "support/widgets.h"
#include "ui/common/object_names.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <set>

namespace qn {

using namespace object_names;

using test::Click;
using test::Find;
using test::ReadFile;
using test::WriteFile;

// Each private slot is one test case for QtTest, and each builds its own Setup.
class GraphicsManagerTest : public QObject {
    Q_OBJECT

private:
    // The Graphics manager on a work with the data folder "d" and an empty notes file.
    struct Setup : test::AppFixture {
        // Members are built before the constructor body runs, so the manager exists before the
        // graph folder and the first work are created.
        GraphicsManager manager {services, nullptr};

        // The graph folder must exist before Open writes notes.txt into it, so every test starts
        // with notes.txt as the folder's only file, as the GraphFiles checks expect.
        Setup()
        {
            std::filesystem::create_directories(Graph());
            Open("");
        }
        // Opens the work, unmodified, with the notes file `notes`; `build` adds records.
        void Open(const std::string& notes, const std::function<void(_engine&)>& build = {})
        {
            // The notes file on disk and the work's in-memory pictures are filled from the same
            // text, so both agree when the window opens; build runs last, after dataFolder is set.
            WriteFile(Graph("notes.txt"), notes);
            OpenWork([&](_engine& work) {
                work.dataFolder = "d";
                work.pictures.LoadFromText(notes);
                if (build) build(work);
            });
        }
        // With no name it yields the folder itself; Graph("notes.txt") gives worksPath +
        // "/d/graph/notes.txt".
        std::string Graph(const std::string& name = {}) const
        {
            return settings.worksPath + "/d/graph" + (name.empty() ? "" : "/" + name);
        }
        std::string Notes() const { return ReadFile(Graph("notes.txt")); }
        // The work's own counter of imported pictures, which the tests compare against what is
        // left on disk.
        int Count() const { return work().importedPicturesCount; }
        // The files of the picture folder.
        std::set<std::string> GraphFiles() const
        {
            // Folders are listed as well as files, which is how the "stuck" folder shows up in the
            // set.
            std::set<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(Graph()))
                names.insert(entry.path().filename().string());
            return names;
        }
        // Puts pictures into the work's folder as if imported before.
        void Holds(std::initializer_list<const char*> names)
        {
            // copy_file with default options fails when the target already exists, so each name
            // can be held once per Setup; Outside writes the source first, in red.
            for (const char* name : names) std::filesystem::copy_file(Outside(name), Graph(name));
        }
        // A picture file outside the work, ready to be imported.
        std::string Outside(const std::string& name, Qt::GlobalColor color = Qt::red) const
        {
            std::filesystem::create_directories(folder / "pictures");
            const std::string path = folder / "pictures/" + name;
            WritePicture(path, color);
            return path;
        }

        // Runs `act` while the window is open as a manager.
        bool Manage(const std::function<void()>& act)
        {
            // Each test wraps the result in QVERIFY, so a false result from test::WhileOpen fails
            // the test.
            return test::WhileOpen(manager, [&] { manager.ManagePictures(); }, act);
        }
        QTableWidget& Grid() { return Find<QTableWidget>(manager, graphics_manager::kGrid); }
        // Rows are 1-based, like the grid's number column, while columns stay 0-based: 0 is the
        // number, 1 the file name, 2 the note.
        QString Cell(int row, int column) { return Grid().item(row - 1, column)->text(); }
        QString FileNameBox() { return Find<QLineEdit>(manager, graphics_manager::kFileNameEdit).text(); }
        // The grid row that lists `name`, 1-based; 0 when none does.
        int RowOf(const QString& name)
        {
            // Returns the first matching row, comparing the file-name column.
            for (int row = 1; row <= Grid().rowCount(); ++row)
                if (Cell(row, 1) == name) return row;
            return 0;
        }
        // Turns the 1-based row back into the widget's 0-based index and selects the file-name
        // column.
        void SelectRow(int row) { Grid().setCurrentCell(row - 1, 1); }
        void SelectSource(int source)
        {
            Find<QComboBox>(manager, graphics_manager::kSourceList).setCurrentIndex(source);
        }
        void Press(const char* button) { QTest::mouseClick(&Find<QToolButton>(manager, button), Qt::LeftButton); }
    };

    // Indices into the source combo box; All lists the 12 default faces followed by the imported
    // pictures, and Imported lists only the imported ones.
    enum Source { kAll = 0, kInternal = 1, kImported = 2 };

    static void WritePicture(const std::string& path, Qt::GlobalColor color)
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(color);
        // QVERIFY in a void helper only returns from the helper, so a failed save is recorded but
        // the caller goes on.
        QVERIFY(image.save(QString::fromStdString(path), "PNG"));
    }

private Q_SLOTS:
    // Row 6 reads "Default man face #6" and row 7 "Default woman face #1", so the woman faces are
    // numbered from 1 again; row 9's note "The queen" replaces its label.
    void listsTheDefaultFacesWithTheirNotesOrLabels()
    {
        Setup s;
        s.Open("default9.bmp\nThe queen\n");
        QVERIFY(s.Manage([&] {
            QCOMPARE(s.Grid().rowCount(), 12);
            QCOMPARE(s.Grid().horizontalHeaderItem(2)->text(), QString("Note"));
            QCOMPARE(s.Cell(1, 1), QString("default1.bmp"));
            QCOMPARE(s.Cell(6, 2), QString("Default man face #6"));
            QCOMPARE(s.Cell(7, 2), QString("Default woman face #1"));
            QCOMPARE(s.Cell(9, 2), QString("The queen"));
            QCOMPARE(s.Cell(12, 0), QString("12"));
            // The first face is previewed and named in the file-name box.
            QCOMPARE(s.FileNameBox(), QString("default1.bmp"));
            // As a manager only, "Use" is off.
            QVERIFY(!Find<QPushButton>(s.manager, graphics_manager::kUseButton).isEnabled());
        }));
        // An empty log means no dialog of any kind was shown while listing.
        QVERIFY(s.dialogs.log().empty());
    }

    void importCopiesThePictureIntoTheWorkAndNotesIt()
    {
        Setup s;
        const std::string source = s.Outside("harbour.png");
        QVERIFY(s.Manage([&] {
            // With only the 12 default faces present, the Imported view starts empty.
            s.SelectSource(kImported);
            QCOMPARE(s.Grid().rowCount(), 0);
            // The queued name answers the file dialog that the Import button opens.
            s.dialogs.QueueFileName(source);
            s.Press(graphics_manager::kImportButton);

            QVERIFY(s.dialogs.AllAnswersUsed());
            QCOMPARE(s.Grid().rowCount(), 1);
            QCOMPARE(s.Cell(1, 2), QString("Imported by user."));
            // The first imported picture is shown at once.
            QCOMPARE(s.FileNameBox(), QString("harbour.png"));

            s.SelectSource(kAll);
            // Back on All, the import follows the 12 faces as row 13, numbered 13.
            QCOMPARE(s.Grid().rowCount(), 13);
            QCOMPARE(s.Cell(13, 0), QString("13"));
            QCOMPARE(s.Cell(13, 1), QString("harbour.png"));
        }));
        // The copy matches the source byte for byte, and the new name/note pair is written to the
        // notes file on disk.
        QCOMPARE(ReadFile(s.Graph("harbour.png")), ReadFile(source));
        QCOMPARE(s.Notes(), std::string("harbour.png\nImported by user.\n"));
        QCOMPARE(s.Count(), 1);
        // The notes file is written at once: nothing is left for Save.
        QVERIFY(!s.session.IsModified());
        QVERIFY(s.dialogs.Messages().empty() && s.dialogs.Errors().empty());
    }

    // Each case gets a fresh Setup whose notes file already holds one pair, so any copy or write
    // would show in the folder, the notes or the count; the long name is 40 bytes.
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
            s.Open("default2.bmp\nOld friend\n");
            // For "folder/" nothing is created: the picked path ends with a slash and has no file
            // name.
            if (c.fileToCreate != nullptr) s.Outside(c.fileToCreate);
            QVERIFY(s.Manage([&] {
                s.dialogs.QueueFileName(s.folder / "pictures/" + c.pickedPath);
                s.Press(graphics_manager::kImportButton);
            }));
            // Exactly one message per refusal, while the folder, the notes and the count all stay
            // as they were.
            QVERIFY2(s.dialogs.Messages().size() == 1, c.pickedPath);
            QCOMPARE(s.GraphFiles(), std::set<std::string>({"notes.txt"}));
            QCOMPARE(s.Notes(), std::string("default2.bmp\nOld friend\n"));
            QCOMPARE(s.Count(), 0);
        }
    }

    void importOverAPictureOfTheSameNameAsksFirst()
    {
        Setup s;
        // The blue file is written before Open, so the work starts with it imported and a count of
        // 1; the new file is green, so the two files differ in their bytes.
        WritePicture(s.Graph("harbour.png"), Qt::blue);
        const std::string old = ReadFile(s.Graph("harbour.png"));
        s.Open("harbour.png\nHarbour at night\n");
        const std::string newer = s.Outside("harbour.png", Qt::green);

        QVERIFY(s.Manage([&] {
            QCOMPARE(s.Count(), 1);
            s.dialogs.QueueFileName(newer);
            // The first answer is No: the question is asked once and the old bytes stay.
            s.dialogs.QueueAnswer(false);
            s.Press(graphics_manager::kImportButton);
            QCOMPARE(s.dialogs.Questions().size(), std::size_t(1));
            QCOMPARE(ReadFile(s.Graph("harbour.png")), old);

            s.dialogs.QueueFileName(newer);
            // Yes overwrites the file; the grid still has 13 rows, the 12 faces and the one
            // picture, with no duplicate row.
            s.dialogs.QueueAnswer(true);
            s.Press(graphics_manager::kImportButton);
            QVERIFY(s.dialogs.AllAnswersUsed());
            QCOMPARE(ReadFile(s.Graph("harbour.png")), ReadFile(newer));
            QCOMPARE(s.Grid().rowCount(), 13);
        }));
        // Still one picture with its one note.
        QCOMPARE(s.Count(), 1);
        // The existing note is kept; it is not replaced by the import note "Imported by user.".
        QCOMPARE(s.Notes(), std::string("harbour.png\nHarbour at night\n"));
    }

    void eraseDeletesTheSelectedImportedPictureAndItsNote()
    {
        Setup s;
        // The files are put in place before Open, so the work starts with a count of 2.
        s.Holds({"harbour.png", "tower.png"});
        s.Open("harbour.png\nHarbour\ndefault2.bmp\nOld friend\ntower.png\nTower\n");
        QVERIFY(s.Manage([&] {
            QCOMPARE(s.Count(), 2);
            // A default face is never erased: with "All" on row 2, and with "Internal" anywhere.
            s.SelectRow(2);
            s.Press(graphics_manager::kEraseButton);
            s.SelectSource(kInternal);
            s.SelectRow(12);
            s.Press(graphics_manager::kEraseButton);
            QCOMPARE(s.GraphFiles(), std::set<std::string>({"harbour.png", "tower.png", "notes.txt"}));
            // After the refused erases, the grid's current row is its first, index 0 in the
            // widget's numbering.
            QCOMPARE(s.Grid().currentRow(), 0);

            s.SelectSource(kAll);
            // Imported pictures follow the 12 faces, so harbour.png sits past row 12.
            const int row = s.RowOf("harbour.png");
            QVERIFY(row > 12);
            s.SelectRow(row);
            s.Press(graphics_manager::kEraseButton);
            // Erasing harbour.png moves tower.png up to row 13; default2's note stays in the notes
            // file.
            QCOMPARE(s.Grid().rowCount(), 13);
            QCOMPARE(s.Cell(13, 1), QString("tower.png"));
        }));
        QCOMPARE(s.GraphFiles(), std::set<std::string>({"tower.png", "notes.txt"}));
        QCOMPARE(s.Notes(), std::string("default2.bmp\nOld friend\ntower.png\nTower\n"));
        QCOMPARE(s.Count(), 1);
        // A picture nobody uses goes without a question.
        QVERIFY(s.dialogs.log().empty());
    }

    void erasingPicturesInUseNamesTheirUsersAndAsksFirst()
    {
        // Anna and the Harbour location use harbour.png, the Tower location uses tower.png and
        // Boris uses default1.bmp: two users of the selected picture, another picture in use, and
        // a face in use.
        const auto inUse = [](_engine& work) {
            test::AddCharacter(work, "Anna", "harbour.png");
            test::AddLocation(work, "Harbour", "harbour.png");
            test::AddLocation(work, "Tower", "tower.png");
            test::AddCharacter(work, "Boris", "default1.bmp");
        };
        struct Case {
            const char* what;
            const char* button;
            bool yes;
            std::set<std::string> filesAfter;
        };
        const Case cases[] = {
            {"erase, No", graphics_manager::kEraseButton, false, {"harbour.png", "tower.png", "notes.txt"}},
            {"erase, Yes", graphics_manager::kEraseButton, true, {"tower.png", "notes.txt"}},
            {"erase all, No", graphics_manager::kEraseAllButton, false, {"harbour.png", "tower.png", "notes.txt"}},
            {"erase all, Yes", graphics_manager::kEraseAllButton, true, {"notes.txt"}},
        };
        for (const Case& c : cases) {
            Setup s;
            s.Holds({"harbour.png", "tower.png"});
            const std::string notes = "harbour.png\nHarbour\ntower.png\nTower\n";
            s.Open(notes, inUse);
            // The answer is queued before the window opens; every case expects exactly one
            // question, whichever button is pressed.
            s.dialogs.QueueAnswer(c.yes);
            QVERIFY(s.Manage([&] {
                s.SelectRow(s.RowOf("harbour.png"));
                s.Press(c.button);
            }));
            QVERIFY2(s.dialogs.AllAnswersUsed(), c.what);
            QCOMPARE(s.dialogs.Questions().size(), std::size_t(1));
            const std::string question = s.dialogs.Questions().at(0);
            for (const char* named : {"harbour.png", "Character Anna", "Location Harbour"})
                QVERIFY2(question.find(named) != std::string::npos, (std::string(c.what) + ": " + named).c_str());
            // Boris uses a default face, which is never erased, so he is never named.
            QVERIFY2(question.find("Boris") == std::string::npos, c.what);
            // Erase all names every picture in use, with its users.
            const bool all = std::string_view(c.button) == graphics_manager::kEraseAllButton;
            QVERIFY2((question.find("Location Tower") != std::string::npos) == all, c.what);

            QVERIFY2(s.GraphFiles() == c.filesAfter, c.what);
            // After No, the notes and the count must be untouched; after Yes, only the files are
            // checked.
            if (!c.yes) {
                QCOMPARE(s.Notes(), notes);
                QCOMPARE(s.Count(), 2);
            }
            // The entries keep the names of their pictures.
            QCOMPARE(s.work().characters.Item(1)->picture.str(), std::string("harbour.png"));
            QVERIFY(s.dialogs.Errors().empty());
        }
    }

    void eraseAllDeletesEveryImportedPictureAndKeepsTheFacesNotes()
    {
        Setup s;
        s.Holds({"a.png", "b.png", "c.png"});
        s.Open("a.png\nA\ndefault7.bmp\nMother\nc.png\nC\n");
        QVERIFY(s.Manage([&] {
            // The count is 3 although only a.png and c.png have notes, so b.png counts too; with
            // no users, erasing asks nothing.
            QCOMPARE(s.Count(), 3);
            s.Press(graphics_manager::kEraseAllButton);
            QCOMPARE(s.Grid().rowCount(), 12);
            QCOMPARE(s.Cell(7, 2), QString("Mother"));
        }));
        QVERIFY(s.dialogs.log().empty());
        QCOMPARE(s.GraphFiles(), std::set<std::string>({"notes.txt"}));
        QCOMPARE(s.Notes(), std::string("default7.bmp\nMother\n"));
        QCOMPARE(s.Count(), 0);
    }

    void eraseAllReportsWhatItCouldNotDelete()
    {
        Setup s;
        s.Holds({"a.png"});
        // A folder with content cannot be deleted as a file: it stands for a file the
        // system refuses to delete.
        std::filesystem::create_directories(s.Graph("stuck/inner"));
        // "stuck" gets a note, so its pair is what the notes file must keep afterwards.
        s.Open("a.png\nA\nstuck\nStuck\n");
        QVERIFY(s.Manage([&] {
            QCOMPARE(s.Count(), 2);
            s.Press(graphics_manager::kEraseAllButton);
            // The grid keeps a row 13 for "stuck", after the 12 faces.
            QCOMPARE(s.Grid().rowCount(), 13);
        }));
        // Two errors are reported in this order, one for each condition named in parentheses.
        QCOMPARE(s.dialogs.Errors(), std::vector<std::string>({"Error: Not all files were removed! (importedPicturesCount>0)",
                                                               "Error: Not all files were removed! (oldCount<>count)"}));
        QCOMPARE(s.GraphFiles(), std::set<std::string>({"notes.txt", "stuck"}));
        // What is still there keeps its note and stays listed.
        QCOMPARE(s.Notes(), std::string("stuck\nStuck\n"));
        QCOMPARE(s.Count(), 1);
    }

    void addNoteStoresAChangedNoteOnly()
    {
        Setup s;
        // The Edit note window is found through the manager before it is ever opened, so the same
        // widget is reused for every note.
        auto& editNote = Find<QDialog>(s.manager, edit_note::kWindow);
        QCOMPARE(editNote.windowTitle(), QString("Edit note"));
        // Opens the Edit note window on the current row, checks what it shows, types
        // `typed` unless it is null, and leaves with "Ok".
        const auto noteThrough = [&](const QString& shown, const QString& typed) {
            // WhileOpen presses "Add note" to open the window and checks it while it is shown; a
            // null `typed` leaves the box alone, while an empty non-null string would still be
            // typed.
            QVERIFY(test::WhileOpen(editNote, [&] { s.Press(graphics_manager::kAddNoteButton); }, [&] {
                auto& box = Find<QLineEdit>(editNote, edit_note::kNoteEdit);
                QCOMPARE(box.text(), shown);
                if (!typed.isNull()) box.setText(typed);
                QTest::mouseClick(&Find<QPushButton>(editNote, edit_note::kOkButton), Qt::LeftButton);
            }));
        };

        QVERIFY(s.Manage([&] {
            // Opening and closing without typing stores nothing, also for a face without a note.
            s.SelectRow(3);
            noteThrough("", QString());
            // Neither the work's pictures nor the notes file gains an entry when the note is
            // unchanged.
            QCOMPARE(s.work().pictures.Count(), std::uint16_t(0));
            QCOMPARE(s.Notes(), std::string());

            noteThrough("", "The smith");
            QCOMPARE(s.Notes(), std::string("default3.bmp\nThe smith\n"));
            QCOMPARE(s.Cell(3, 2), QString("The smith"));
            // The selection stays on row 3, index 2 in the widget's numbering.
            QCOMPARE(s.Grid().currentRow(), 2);

            // A changed note replaces the old one in place; the box starts with the old text.
            noteThrough("The smith", "The blacksmith");
        }));
        // One pair remains, holding the new text; the file is written at once, so the session
        // stays unmodified.
        QCOMPARE(s.Notes(), std::string("default3.bmp\nThe blacksmith\n"));
        QVERIFY(!s.session.IsModified());
        QVERIFY(s.dialogs.log().empty());
    }

    void useReturnsTheSelectedPictureAndCloseReturnsNone()
    {
        Setup s;
        const auto choose = [&](const char* button) {
            std::optional<std::string> chosen;
            // ChoosePicture runs while the window is open; "Use" must be enabled, row 8
            // (default8.bmp) is selected, then `button` is clicked. "not shown" marks a window
            // that never opened, so it is not mistaken for a choice or for no choice.
            const bool shown = test::WhileOpen(s.manager, [&] { chosen = s.manager.ChoosePicture(); }, [&] {
                QVERIFY(Find<QPushButton>(s.manager, graphics_manager::kUseButton).isEnabled());
                s.SelectRow(8);
                Click(s.manager, button);
            });
            return shown ? chosen : std::optional<std::string>("not shown");
        };
        // "Use" returns the selected file name, and "Close" returns an empty optional.
        QCOMPARE(choose(graphics_manager::kUseButton), std::optional<std::string>("default8.bmp"));
        QCOMPARE(choose(graphics_manager::kCloseButton), std::optional<std::string>());

        // As a manager "Use" is off; chosen from afterwards, it is on again.
        QVERIFY(s.Manage([] {}));
        QCOMPARE(choose(graphics_manager::kUseButton), std::optional<std::string>("default8.bmp"));
        // Escape chooses nothing.
        std::optional<std::string> chosen = "untouched";
        // `chosen` starts as "untouched", so the check proves that ChoosePicture set an empty
        // optional on Escape.
        QVERIFY(test::WhileOpen(s.manager, [&] { chosen = s.manager.ChoosePicture(); },
                                [&] { QTest::keyClick(&s.manager, Qt::Key_Escape); }));
        QCOMPARE(chosen, std::optional<std::string>());
    }

    void theButtonRowIsCloseThenUse()
    {
        Setup s;
        QCOMPARE(s.manager.windowTitle(), QString("Graphics manager"));
        QCOMPARE(test::ButtonRow(s.manager), QStringList({"Button1 &Close", "Button2 &Use"}));
        // As the default button, "Use" is the one that Enter presses in the dialog.
        QVERIFY(Find<QPushButton>(s.manager, graphics_manager::kUseButton).isDefault());
    }
};

}  // namespace qn

// QTEST_MAIN supplies main; the .moc include is needed because this source file declares the
// Q_OBJECT class.
QTEST_MAIN(qn::GraphicsManagerTest)
#include "graphics_manager_test.moc"
