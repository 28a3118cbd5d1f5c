#include "graphics/graphics_manager.h"
#include "model/work_engine.h"
#include "ui/character_editor.h"
#include "ui/ideas_editor.h"
#include "ui/location_editor.h"
#include "ui/main_window.h"

#include "support/app_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>

namespace qn {

class EntityEditorsTest : public QObject {
    Q_OBJECT

private:
    // The main window and the three editors on a work whose data folder is "d", with the
    // Graphics manager as picture chooser.
    struct Setup : test::AppFixture {
        MainWindow main {services, windows};
        CharacterEditor characterEditor {services, windows};
        IdeasEditor ideasEditor {services, windows};
        LocationEditor locationEditor {services, windows};
        GraphicsManager graphicsManager {services, windows};

        Setup()
        {
            windows.main = &main;
            windows.characterEditor = &characterEditor;
            windows.ideasEditor = &ideasEditor;
            windows.locationEditor = &locationEditor;
            windows.graphicsManager = &graphicsManager;
            engine.dataFolder = "d";
            std::filesystem::create_directories(settings.worksPath + "/d/graph");
        }

        void AddCharacter(const std::string& name, std::uint8_t type = 0, const std::string& picture = "default7.bmp")
        {
            auto character = std::make_unique<CharacterRecord>();
            character->name = name;
            character->characterType = type;
            character->picture = picture;
            character->description = {"First line", "Second line"};
            QVERIFY(engine.characters.Add(std::move(character)) == AddResult::kAdded);
        }

        // The main window's grid holds `text` in some cell of row `row` (1-based).
        bool GridShows(int row, const QString& text)
        {
            auto* grid = main.findChild<QTableWidget*>("StringGrid1");
            for (int column = 0; column < grid->columnCount(); ++column)
                if (grid->item(row - 1, column) != nullptr && grid->item(row - 1, column)->text() == text) return true;
            return false;
        }
    };

    template <typename Widget>
    static Widget* Child(QWidget& window, const char* name)
    {
        auto* widget = window.findChild<Widget*>(name);
        if (widget == nullptr) qFatal("no widget named %s", name);
        return widget;
    }

    static void Click(QWidget& window, const char* name)
    {
        QTest::mouseClick(Child<QAbstractButton>(window, name), Qt::LeftButton);
    }

    // Answers the Graphics manager the next time it is shown: row `row` then "Use", or
    // "Close" when `row` is 0.
    static void AnswerGraphicsManager(Setup& s, int row)
    {
        QTimer::singleShot(0, &s.graphicsManager, [&s, row] {
            QVERIFY(s.graphicsManager.isVisible());
            if (row == 0) {
                Click(s.graphicsManager, "Button1");
                return;
            }
            s.graphicsManager.SetCurrentRow(row);
            Click(s.graphicsManager, "Button2");
        });
    }

private Q_SLOTS:
    void aNewCharacterKeepsTheDefaultFace()
    {
        Setup s;
        s.characterEditor.show();
        s.characterEditor.PrepareCharacterEditor();
        QCOMPARE(Child<QComboBox>(s.characterEditor, "ComboBox1")->currentText(),
                 QString("Protagonist [main character]"));
        Child<QLineEdit>(s.characterEditor, "Edit1")->setText("Anna Karenina");
        Child<QCheckBox>(s.characterEditor, "CheckBox1")->setChecked(true);
        Child<QPlainTextEdit>(s.characterEditor, "Memo1")->setPlainText("Married to Karenin.\nLoves Vronsky.");
        Click(s.characterEditor, "Button2");

        QVERIFY(!s.characterEditor.isVisible());
        QCOMPARE(int(s.engine.characters.count()), 1);
        const CharacterRecord& anna = *s.engine.characters.Item(1);
        QCOMPARE(anna.picture.str(), std::string("default1.bmp"));
        QCOMPARE(anna.name.str(), std::string("Anna Karenina"));
        QVERIFY(anna.female);
        QCOMPARE(anna.description, Description({"Married to Karenin.", "Loves Vronsky."}));
        QVERIFY(s.GridShows(1, "Anna Karenina"));
        QVERIFY(s.dialogs.log().empty());
    }

    void anEmptyNameIsRefusedWithTheEditorsMessage()
    {
        struct Case {
            const char* message;
            std::function<QDialog&(Setup&)> prepare;
            const char* okButton;
            std::function<int(Setup&)> count;
        };
        const Case cases[] = {
            {"Please, enter any for this character!",
             [](Setup& s) -> QDialog& {
                 s.characterEditor.PrepareCharacterEditor();
                 return s.characterEditor;
             },
             "Button2", [](Setup& s) { return int(s.engine.characters.count()); }},
            {"Please, enter any name for this idea!",
             [](Setup& s) -> QDialog& {
                 s.ideasEditor.ClearIdeaEditor();
                 return s.ideasEditor;
             },
             "Button1", [](Setup& s) { return int(s.engine.ideas.count()); }},
            {"Please, enter any name for this location!",
             [](Setup& s) -> QDialog& {
                 s.locationEditor.ClearLocationEditor();
                 return s.locationEditor;
             },
             "Button1", [](Setup& s) { return int(s.engine.locations.count()); }},
        };
        for (const Case& c : cases) {
            Setup s;
            QDialog& editor = c.prepare(s);
            editor.show();
            Child<QPlainTextEdit>(editor, "Memo1")->setPlainText("kept");
            Click(editor, c.okButton);
            QCOMPARE(s.dialogs.Messages(), std::vector<std::string>({c.message}));
            QVERIFY(editor.isVisible());
            QCOMPARE(Child<QPlainTextEdit>(editor, "Memo1")->toPlainText(), QString("kept"));
            QCOMPARE(c.count(s), 0);
        }
    }

    void editingChangesTheEntryInPlaceOnlyOnOk()
    {
        Setup s;
        s.AddCharacter("Levin");
        s.AddCharacter("Kitty");
        s.AddCharacter("Oblonsky", 7, "");
        s.engine.editExisting = true;
        s.engine.editIndex = 3;

        s.characterEditor.show();
        s.characterEditor.LoadCharacter(3);
        QCOMPARE(Child<QComboBox>(s.characterEditor, "ComboBox1")->currentText(), QString("Narrator"));
        QCOMPARE(Child<QPlainTextEdit>(s.characterEditor, "Memo1")->toPlainText(), QString("First line\nSecond line"));
        QCOMPARE(s.characterEditor.PictureFile(), std::string());
        Child<QLineEdit>(s.characterEditor, "Edit1")->setText("Stiva");
        Click(s.characterEditor, "Button1");  // Close
        QCOMPARE(s.engine.characters.Item(3)->name.str(), std::string("Oblonsky"));

        s.characterEditor.show();
        s.characterEditor.LoadCharacter(3);
        Child<QLineEdit>(s.characterEditor, "Edit1")->setText("Stiva");
        Child<QComboBox>(s.characterEditor, "ComboBox1")->setCurrentIndex(2);
        Click(s.characterEditor, "Button2");  // Ok
        QCOMPARE(int(s.engine.characters.count()), 3);
        const CharacterRecord& stiva = *s.engine.characters.Item(3);
        QCOMPARE(stiva.name.str(), std::string("Stiva"));
        QCOMPARE(int(stiva.characterType), 2);
        QCOMPARE(stiva.picture.str(), std::string());
        QCOMPARE(stiva.description, Description({"First line", "Second line"}));
        QCOMPARE(s.engine.characters.Item(2)->name.str(), std::string("Kitty"));
        QVERIFY(s.GridShows(3, "Stiva"));

        // The same for an idea: edited at its position, or added at the end.
        auto idea = std::make_unique<IdeaRecord>();
        idea->name = "Trains";
        QVERIFY(s.engine.ideas.Add(std::move(idea)) == AddResult::kAdded);
        s.engine.editIndex = 1;
        s.ideasEditor.ClearIdeaEditor();
        s.ideasEditor.LoadIdea(1);
        s.ideasEditor.show();
        Child<QLineEdit>(s.ideasEditor, "Edit1")->setText("Trains and fate");
        Click(s.ideasEditor, "Button1");
        s.engine.editExisting = false;
        s.ideasEditor.ClearIdeaEditor();
        s.ideasEditor.show();
        Child<QLineEdit>(s.ideasEditor, "Edit1")->setText("Society");
        Click(s.ideasEditor, "Button1");
        QCOMPARE(int(s.engine.ideas.count()), 2);
        QCOMPARE(s.engine.ideas.Item(1)->name.str(), std::string("Trains and fate"));
        QCOMPARE(s.engine.ideas.Item(2)->name.str(), std::string("Society"));
        QVERIFY(s.GridShows(2, "Society"));
        QVERIFY(s.dialogs.log().empty());
    }

    void pickPictureTakesTheGraphicsManagersChoice()
    {
        Setup s;
        s.AddCharacter("Anna", 0, "default7.bmp");
        s.engine.editExisting = true;
        s.engine.editIndex = 1;
        s.characterEditor.show();
        s.characterEditor.LoadCharacter(1);

        // "Close" in the Graphics manager keeps the picture.
        AnswerGraphicsManager(s, 0);
        Click(s.characterEditor, "SpeedButton1");
        QCOMPARE(s.characterEditor.PictureFile(), std::string("default7.bmp"));

        AnswerGraphicsManager(s, 9);
        Click(s.characterEditor, "SpeedButton1");
        QCOMPARE(s.characterEditor.PictureFile(), std::string("default9.bmp"));
        Click(s.characterEditor, "Button2");
        QCOMPARE(s.engine.characters.Item(1)->picture.str(), std::string("default9.bmp"));

        // A location chooses by a click on its picture; "Clear image" then "Ok" stores none.
        s.engine.editExisting = false;
        s.locationEditor.ClearLocationEditor();
        s.locationEditor.show();
        Child<QLineEdit>(s.locationEditor, "Edit1")->setText("Moscow");
        AnswerGraphicsManager(s, 2);
        QTest::mouseClick(Child<QLabel>(s.locationEditor, "Image1"), Qt::LeftButton);
        QCOMPARE(s.locationEditor.PictureFile(), std::string("default2.bmp"));
        Click(s.locationEditor, "Button1");
        QCOMPARE(s.engine.locations.Item(1)->picture.str(), std::string("default2.bmp"));

        s.engine.editExisting = true;
        s.engine.editIndex = 1;
        s.locationEditor.ClearLocationEditor();
        s.locationEditor.LoadLocation(1);
        s.locationEditor.show();
        Click(s.locationEditor, "SpeedButton2");
        QCOMPARE(Child<QLabel>(s.locationEditor, "Image1")->pixmap().toImage().pixelColor(150, 100), QColor(Qt::white));
        Click(s.locationEditor, "Button1");
        QCOMPARE(s.engine.locations.Item(1)->picture.str(), std::string());
        QVERIFY(s.dialogs.log().empty());
    }

    void aFullListRefusesANewEntryWithAMessage()
    {
        Setup s;
        for (int i = 0; i < 255; ++i) {
            QVERIFY(s.engine.characters.Add(std::make_unique<CharacterRecord>()) == AddResult::kAdded);
            QVERIFY(s.engine.ideas.Add(std::make_unique<IdeaRecord>()) == AddResult::kAdded);
            QVERIFY(s.engine.locations.Add(std::make_unique<LocationRecord>()) == AddResult::kAdded);
        }
        s.characterEditor.PrepareCharacterEditor();
        s.ideasEditor.ClearIdeaEditor();
        s.locationEditor.ClearLocationEditor();
        for (QDialog* editor : std::initializer_list<QDialog*>{&s.characterEditor, &s.ideasEditor, &s.locationEditor}) {
            editor->show();
            Child<QLineEdit>(*editor, "Edit1")->setText("One too many");
            Click(*editor, editor == &s.characterEditor ? "Button2" : "Button1");
            QVERIFY(editor->isVisible());
        }
        QCOMPARE(s.dialogs.Messages(), std::vector<std::string>({"A work can hold at most 255 characters.",
                                                                 "A work can hold at most 255 ideas.",
                                                                 "A work can hold at most 255 locations."}));
        QCOMPARE(int(s.engine.characters.count()), 255);
        QCOMPARE(int(s.engine.ideas.count()), 255);
        QCOMPARE(int(s.engine.locations.count()), 255);
    }
};

}  // namespace qn

QTEST_MAIN(qn::EntityEditorsTest)
#include "entity_editors_test.moc"
