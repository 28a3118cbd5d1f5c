/*
 * Tests the character, ideas and location editors as dialogs on an opened work, with no main
 * window. Each test builds a Setup that owns the three editors and a Graphics manager, opens a
 * work holding the records the test needs, and runs its actions while an editor is open through
 * test::WhileOpen. The fixture's scripted dialogs record messages and questions and hand out
 * queued answers. The work's records, the session's modified flag and files under the works folder
 * are checked afterwards. Tables of cases can run one check across the editors because the editors
 * share the object names of their name and description widgets, which is enforced at compile time.
 */
#include "ui/graphics/graphics_manager.h"
#include "model/alias_file.h"
#include "model/story_time_file.h"
#include "model/work_engine.h"
#include "support/app_fixture.h"
#include "support/modal_windows.h"
#include "support/records.h"
#include "support/widgets.h"
#include "ui/entries/character_editor.h"
#include "ui/entries/ideas_editor.h"
#include "ui/entries/location_editor.h"
#include "ui/common/object_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace qn {

using namespace object_names;

using test::Click;
using test::Find;
using test::SetText;

// The three entry editors name their name box and their description alike, so the checks
// that run on each of them find these by one name.
constexpr const char* kEntryNameEdit = character_editor::kNameEdit;
constexpr const char* kEntryDescriptionMemo = character_editor::kDescriptionMemo;
// If one editor renames its name or description widget, the build fails here instead of the shared
// checks quietly missing a widget.
static_assert(std::string_view(kEntryNameEdit) == ideas_editor::kNameEdit &&
              std::string_view(kEntryNameEdit) == location_editor::kNameEdit);
static_assert(std::string_view(kEntryDescriptionMemo) == ideas_editor::kDescriptionMemo &&
              std::string_view(kEntryDescriptionMemo) == location_editor::kDescriptionMemo);

// Qt Test object, in which each private slot runs as one test case.
class EntityEditorsTest : public QObject {
    Q_OBJECT

private:
    // The three editors on a work whose data folder is "d", with the Graphics manager as
    // their picture chooser, connected as the program connects them.
    struct Setup : test::AppFixture {
        // Each editor gets the fixture's services and no parent widget.
        CharacterEditor characterEditor {services, nullptr};
        IdeasEditor ideasEditor {services, nullptr};
        LocationEditor locationEditor {services, nullptr};
        GraphicsManager graphicsManager {services, nullptr};

        // Wires the picture chooser, makes the folder d/graph under the works path, and opens an
        // empty work, so a new Setup is ready for use.
        Setup()
        {
            // The character and location editors share one chooser that calls the Graphics
            // manager; the ideas editor is given none.
            const auto choose = [this] { return graphicsManager.ChoosePicture(); };
            characterEditor.SetPictureChooser(choose);
            locationEditor.SetPictureChooser(choose);
            // Pictures the tests save, such as red.png, go into this folder.
            std::filesystem::create_directories(settings.worksPath + "/d/graph");
            Open();
        }

        // Opens the work, unmodified, with the records `build` adds.
        void Open(const std::function<void(_engine&)>& build = {})
        {
            // Each call replaces the open work. The build step runs after dataFolder is set, so it
            // sees "d" and may add records.
            OpenWork([&](_engine& work) {
                work.dataFolder = "d";
                if (build) build(work);
            });
        }

        // Runs `act` while `editor` is open on what `open` gives it. False when it did not open.
        static bool WhileEditing(QDialog& editor, const std::function<void()>& open, const std::function<void()>& act)
        {
            return test::WhileOpen(editor, open, act);
        }
        // Position 0 opens the editor for a new entry. A position with no entry opens nothing, so
        // the call returns false; for example, position 4 among three characters.
        bool EditCharacter(int position, const std::function<void()>& act)
        {
            return WhileEditing(characterEditor, [&] { characterEditor.EditCharacter(position); }, act);
        }
        bool EditIdea(int position, const std::function<void()>& act)
        {
            return WhileEditing(ideasEditor, [&] { ideasEditor.EditIdea(position); }, act);
        }
        bool EditLocation(int position, const std::function<void()>& act)
        {
            return WhileEditing(locationEditor, [&] { locationEditor.EditLocation(position); }, act);
        }

        // Clicks `button` of `editor`, then in the Graphics manager selects row `row` and
        // leaves with "Use", or with "Close" when `row` is 0.
        bool ChooseInGraphicsManager(QDialog& editor, const char* button, int row)
        {
            // The button is clicked from inside the editor's open state, so the Graphics manager
            // opens on top of it.
            return test::WhileOpen(graphicsManager, [&] { Click(editor, button); }, [&] {
                if (row == 0) {
                    Click(graphicsManager, graphics_manager::kCloseButton);
                    return;
                }
                // Here row counts from 1 while the table counts from 0, and column 1 is selected;
                // row 9 selects table row 8.
                Find<QTableWidget>(graphicsManager, graphics_manager::kGrid).setCurrentCell(row - 1, 1);
                Click(graphicsManager, graphics_manager::kUseButton);
            });
        }
    };

    // The colour in the middle of an editor's picture.
    static QColor PictureCentre(QDialog& editor)
    {
        // Converts the picture label's pixmap to an image and reads its middle pixel; for a 40 ×
        // 40 image that pixel is (20, 20).
        const QImage image = Find<QLabel>(editor, picture_frame::kImage).pixmap().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

private Q_SLOTS:
    void aNewCharacterKeepsTheDefaultFace()
    {
        Setup s;
        QVERIFY(s.EditCharacter(0, [&] {
            // A new character starts as the protagonist.
            QCOMPARE(Find<QComboBox>(s.characterEditor, character_editor::kTypeList).currentText(),
                     QString("Protagonist [main character]"));
            SetText(s.characterEditor, character_editor::kNameEdit, "Anna Karenina");
            Find<QCheckBox>(s.characterEditor, character_editor::kFemaleCheck).setChecked(true);
            SetText(s.characterEditor, character_editor::kDescriptionMemo, "Married to Karenin.\nLoves Vronsky.");
            Click(s.characterEditor, character_editor::kOkButton);
            QVERIFY(!s.characterEditor.isVisible());
        }));

        QCOMPARE(int(s.work().characters.count()), 1);
        const CharacterRecord& anna = *s.work().characters.Item(1);
        // No picture was chosen, yet default1.bmp is stored.
        QCOMPARE(anna.picture.str(), std::string("default1.bmp"));
        QCOMPARE(anna.name.str(), std::string("Anna Karenina"));
        QVERIFY(anna.female);
        // The memo's two lines become two description lines.
        QCOMPARE(anna.description, Description({"Married to Karenin.", "Loves Vronsky."}));
        // The work is marked modified, and no dialog of any kind was shown.
        QVERIFY(s.session.IsModified());
        QVERIFY(s.dialogs.log().empty());
    }

    void anEmptyNameIsRefusedWithTheEditorsMessage()
    {
        // One row per editor: its refusal message, how to reach it and open it for a new entry,
        // its Ok button, and how to count its entries. Captureless lambdas convert to these plain
        // function pointers.
        struct Case {
            const char* message;
            QDialog& (*editor)(Setup&);
            void (*open)(Setup&);
            const char* okButton;
            int (*count)(const _engine&);
        };
        const Case cases[] = {
            {"Please, enter any for this character!", [](Setup& s) -> QDialog& { return s.characterEditor; },
             [](Setup& s) { s.characterEditor.EditCharacter(0); }, character_editor::kOkButton,
             [](const _engine& w) { return int(w.characters.count()); }},
            {"Please, enter any name for this idea!", [](Setup& s) -> QDialog& { return s.ideasEditor; },
             [](Setup& s) { s.ideasEditor.EditIdea(0); }, ideas_editor::kOkButton,
             [](const _engine& w) { return int(w.ideas.count()); }},
            {"Please, enter any name for this location!", [](Setup& s) -> QDialog& { return s.locationEditor; },
             [](Setup& s) { s.locationEditor.EditLocation(0); }, location_editor::kOkButton,
             [](const _engine& w) { return int(w.locations.count()); }},
        };
        for (const Case& c : cases) {
            Setup s;
            QDialog& editor = c.editor(s);
            // The description is typed first, to show that the refusal keeps what was typed.
            QVERIFY(s.WhileEditing(editor, [&] { c.open(s); }, [&] {
                SetText(editor, kEntryDescriptionMemo, "kept");
                Click(editor, c.okButton);
                // Exactly one message is shown, and it is this editor's own.
                QCOMPARE(s.dialogs.Messages(), std::vector<std::string>({c.message}));
                QVERIFY(editor.isVisible());
                QCOMPARE(Find<QPlainTextEdit>(editor, kEntryDescriptionMemo).toPlainText(), QString("kept"));
            }));
            // Nothing was added and the work is unchanged.
            QCOMPARE(c.count(s.work()), 0);
            QVERIFY(!s.session.IsModified());
        }
    }

    void editingChangesTheEntryInPlaceOnlyOnOk()
    {
        Setup s;
        s.Open([](_engine& work) {
            for (const char* name : {"Levin", "Kitty", "Oblonsky"}) {
                CharacterRecord& character = test::AddCharacter(work, name, "default7.bmp");
                character.description = {"First line", "Second line"};
            }
            // The third character gets type 7 and an empty picture, so both can be shown to
            // survive an edit.
            work.characters.Item(3)->characterType = 7;
            work.characters.Item(3)->picture = "";
            test::AddIdea(work, "Trains");
        });

        // "Close" stores nothing, and neither does Escape on what was loaded.
        QVERIFY(s.EditCharacter(3, [&] {
            // Type 7 is shown as Narrator.
            QCOMPARE(Find<QComboBox>(s.characterEditor, character_editor::kTypeList).currentText(),
                     QString("Narrator"));
            QCOMPARE(Find<QPlainTextEdit>(s.characterEditor, character_editor::kDescriptionMemo).toPlainText(),
                     QString("First line\nSecond line"));
            SetText(s.characterEditor, character_editor::kNameEdit, "Stiva");
            Click(s.characterEditor, character_editor::kCloseButton);
            QVERIFY(!s.characterEditor.isVisible());
        }));
        QVERIFY(s.EditCharacter(3, [&] {
            QTest::keyClick(&s.characterEditor, Qt::Key_Escape);
            QVERIFY(!s.characterEditor.isVisible());
        }));
        QCOMPARE(s.work().characters.Item(3)->name.str(), std::string("Oblonsky"));
        QVERIFY(!s.session.IsModified());

        // The pointer is kept to show that Ok changes the record where it stands rather than
        // replacing it.
        const CharacterRecord* oblonsky = s.work().characters.Item(3);
        QVERIFY(s.EditCharacter(3, [&] {
            SetText(s.characterEditor, character_editor::kNameEdit, "Stiva");
            Find<QComboBox>(s.characterEditor, character_editor::kTypeList).setCurrentIndex(2);
            Click(s.characterEditor, character_editor::kOkButton);  // Ok
        }));
        QCOMPARE(int(s.work().characters.count()), 3);
        QCOMPARE(s.work().characters.Item(3), oblonsky);
        QCOMPARE(oblonsky->name.str(), std::string("Stiva"));
        QCOMPARE(int(oblonsky->characterType), 2);
        // An empty picture stays empty: the edit adds no default picture.
        QCOMPARE(oblonsky->picture.str(), std::string());
        QCOMPARE(oblonsky->description, Description({"First line", "Second line"}));
        QCOMPARE(s.work().characters.Item(2)->name.str(), std::string("Kitty"));
        QVERIFY(s.session.IsModified());

        // The same for an idea: edited at its position, or added at the end.
        QVERIFY(s.EditIdea(1, [&] {
            QCOMPARE(Find<QLineEdit>(s.ideasEditor, ideas_editor::kNameEdit).text(), QString("Trains"));
            SetText(s.ideasEditor, ideas_editor::kNameEdit, "Trains and fate");
            Click(s.ideasEditor, ideas_editor::kOkButton);
        }));
        // Position 0 opens with an empty name and adds the idea at the end of the list.
        QVERIFY(s.EditIdea(0, [&] {
            QCOMPARE(Find<QLineEdit>(s.ideasEditor, ideas_editor::kNameEdit).text(), QString());
            SetText(s.ideasEditor, ideas_editor::kNameEdit, "Society");
            Click(s.ideasEditor, ideas_editor::kOkButton);
        }));
        QCOMPARE(int(s.work().ideas.count()), 2);
        QCOMPARE(s.work().ideas.Item(1)->name.str(), std::string("Trains and fate"));
        QCOMPARE(s.work().ideas.Item(2)->name.str(), std::string("Society"));
        QVERIFY(s.dialogs.log().empty());

        // A position without an entry opens nothing.
        QVERIFY(!s.EditCharacter(4, [] {}));
    }

    void aCharactersBirthDateIsKeptWithTheStoryTimes()
    {
        Setup s;
        s.Open([](_engine& work) { test::AddCharacter(work, "Levin"); });
        // Reads a character's birth from the work's story times, or returns "-" when none is kept.
        const auto birth = [&](int position) -> std::string {
            const CharacterBirth* kept = BirthOf(s.work().storyTimes, s.work(), static_cast<std::uint16_t>(position));
            // Formatting the day alone, with no time, gives back the date as it was typed.
            return kept != nullptr ? StoryMomentText({true, kept->day, std::nullopt}) : "-";
        };
        QVERIFY(s.EditCharacter(1, [&] {
            auto& born = Find<QLineEdit>(s.characterEditor, character_editor::kBirthEdit);
            QVERIFY(born.text().isEmpty());
            // Not dates, or more than a date: refused with the window kept open.
            for (const char* typed : {"29 Feb 1840", "1841-02-29", "day 3", "1840-02-29 10:00"}) {
                s.dialogs.Clear();
                SetText(s.characterEditor, character_editor::kBirthEdit, typed);
                Click(s.characterEditor, character_editor::kOkButton);
                QVERIFY2(s.characterEditor.isVisible(), typed);
                // Messages are cleared before each try, so each refusal shows exactly one.
                QCOMPARE(int(s.dialogs.Messages().size()), 1);
            }
            // 1840 is a leap year, so 29 February is accepted.
            SetText(s.characterEditor, character_editor::kBirthEdit, "1840-02-29");
            Click(s.characterEditor, character_editor::kOkButton);
        }));
        QCOMPARE(birth(1), std::string("1840-02-29"));
        QVERIFY(s.session.IsModified());

        // A new character gets its own; renaming one keeps it.
        QVERIFY(s.EditCharacter(0, [&] {
            SetText(s.characterEditor, character_editor::kNameEdit, "Kitty");
            SetText(s.characterEditor, character_editor::kBirthEdit, "1852-05-01");
            Click(s.characterEditor, character_editor::kOkButton);
        }));
        QVERIFY(s.EditCharacter(1, [&] {
            // The birth date is shown back and stays with the character through renaming.
            QCOMPARE(Find<QLineEdit>(s.characterEditor, character_editor::kBirthEdit).text(), QString("1840-02-29"));
            SetText(s.characterEditor, character_editor::kNameEdit, "Konstantin Levin");
            Click(s.characterEditor, character_editor::kOkButton);
        }));
        QCOMPARE(birth(1), std::string("1840-02-29"));
        QCOMPARE(birth(2), std::string("1852-05-01"));
    }

    // Both editors keep "Also known as" and "Exact case" with the entry through renaming,
    // refuse an alias that cannot be kept with the window open, and leave the aliases alone
    // while the aliases file cannot be changed.
    void theAliasesAreKeptWithTheEntry()
    {
        const struct {
            NamedKind kind;
            const char* name;
            QDialog& (*editor)(Setup&);
            bool (*edit)(Setup&, const std::function<void()>&);
            const char* aliasesEdit;
            const char* exactCase;
            const char* okButton;
        } cases[] = {
            {NamedKind::kCharacter, "Levin", [](Setup& s) -> QDialog& { return s.characterEditor; },
             [](Setup& s, const std::function<void()>& act) { return s.EditCharacter(1, act); },
             character_editor::kAliasesEdit, character_editor::kExactCaseCheck, character_editor::kOkButton},
            {NamedKind::kLocation, "Moscow", [](Setup& s) -> QDialog& { return s.locationEditor; },
             [](Setup& s, const std::function<void()>& act) { return s.EditLocation(1, act); },
             location_editor::kAliasesEdit, location_editor::kExactCaseCheck, location_editor::kOkButton},
        };
        for (const auto& c : cases) {
            Setup s;
            const auto build = [&](_engine& work) {
                if (c.kind == NamedKind::kCharacter) test::AddCharacter(work, c.name);
                else test::AddLocation(work, c.name);
            };
            s.Open(build);
            QDialog& editor = c.editor(s);
            // Reads what the aliases store keeps for entry 1 of this kind.
            const auto kept = [&] { return AlsoKnownAsOf(s.work().aliases, s.work(), c.kind, 1); };
            QVERIFY(c.edit(s, [&] {
                QVERIFY(Find<QLineEdit>(editor, c.aliasesEdit).text().isEmpty());
                // A list holding a 101-character alias is refused with one message, and the window
                // stays open.
                SetText(editor, c.aliasesEdit, QString("Kostya, ") + QString(101, QChar('x')));
                Click(editor, c.okButton);
                QVERIFY2(editor.isVisible(), c.name);
                QCOMPARE(int(s.dialogs.Messages().size()), 1);
                // Spaces around each alias are trimmed and the empty piece after the last comma is
                // dropped, leaving two aliases.
                SetText(editor, c.aliasesEdit, " Kostya ,Konstantin Dmitrich,");
                Find<QCheckBox>(editor, c.exactCase).setChecked(true);
                Click(editor, c.okButton);
            }));
            QCOMPARE(kept(), (AlsoKnownAs {{"Kostya", "Konstantin Dmitrich"}, true}));
            QVERIFY(c.edit(s, [&] {
                // The aliases are shown back joined with ", ".
                QCOMPARE(Find<QLineEdit>(editor, c.aliasesEdit).text(), QString("Kostya, Konstantin Dmitrich"));
                QVERIFY(Find<QCheckBox>(editor, c.exactCase).isChecked());
                // The entry gets a wholly different name, and its aliases stay with it.
                SetText(editor, kEntryNameEdit, "Pokrovskoye");
                Click(editor, c.okButton);
            }));
            QCOMPARE(kept(), (AlsoKnownAs {{"Kostya", "Konstantin Dmitrich"}, true}));

            // A damaged aliases file: the fields are off and say why; the name still changes.
            const std::string damaged = "quillnest-aliases=1\nrubbish\n";
            test::WriteFile(s.settings.worksPath + "/d/aliases.txt", damaged);
            // Opening again reads the damaged file.
            s.Open(build);
            QVERIFY(c.edit(s, [&] {
                auto& aliases = Find<QLineEdit>(editor, c.aliasesEdit);
                // With the file damaged, the aliases box and the case box are off, and the tooltip
                // gives the reason.
                QVERIFY(!aliases.isEnabled());
                QVERIFY2(aliases.toolTip().contains("damaged at line 2"), qPrintable(aliases.toolTip()));
                QVERIFY(!Find<QCheckBox>(editor, c.exactCase).isEnabled());
                SetText(editor, kEntryNameEdit, "Other");
                Click(editor, c.okButton);
            }));
            QVERIFY(s.session.IsModified());
            // After saving, the damaged file is byte for byte the same, so the editor wrote
            // nothing to it.
            s.session.Save();
            QCOMPARE(test::ReadFile(s.settings.worksPath + "/d/aliases.txt"), damaged);
        }
    }

    void escapeAsksBeforeDroppingChanges()
    {
        using Answer = UserDialogs::Answer;
        struct Case {
            const char* name;
            Answer answer;
            bool open;    // the editor is still open after the answer
            bool stored;  // the change is in the work
        };
        const Case cases[] = {
            {"cancel", Answer::kCancel, true, false},
            {"discard", Answer::kNo, false, false},
            {"save", Answer::kYes, false, true},
        };
        struct Editor {
            const char* name;
            const char* closeButton;
            std::function<bool(Setup&, const std::function<void()>&)> edit;
            std::function<QDialog&(Setup&)> window;
            std::function<std::string(const _engine&)> stored;
        };
        const Editor editors[] = {
            {"character", character_editor::kCloseButton,
             [](Setup& s, const auto& act) { return s.EditCharacter(1, act); },
             [](Setup& s) -> QDialog& { return s.characterEditor; },
             [](const _engine& work) { return work.characters.Item(1)->name.str(); }},
            {"idea", ideas_editor::kCloseButton, [](Setup& s, const auto& act) { return s.EditIdea(1, act); },
             [](Setup& s) -> QDialog& { return s.ideasEditor; },
             [](const _engine& work) { return work.ideas.Item(1)->name.str(); }},
            {"location", location_editor::kCloseButton,
             [](Setup& s, const auto& act) { return s.EditLocation(1, act); },
             [](Setup& s) -> QDialog& { return s.locationEditor; },
             [](const _engine& work) { return work.locations.Item(1)->name.str(); }},
        };
        for (const Editor& editor : editors) {
            for (const Case& c : cases) {
                const QString where = QString(editor.name) + ", " + c.name;
                Setup s;
                // Each list holds one entry named Anna, so whichever editor runs finds it at
                // position 1.
                s.Open([](_engine& work) {
                    test::AddCharacter(work, "Anna");
                    test::AddIdea(work, "Anna");
                    test::AddLocation(work, "Anna");
                });
                QDialog& window = editor.window(s);
                QVERIFY2(editor.edit(s, [&] {
                    SetText(window, kEntryNameEdit, "Karenina");
                    // The answer is queued before Escape, which asks whether to save.
                    s.dialogs.QueueAnswer(c.answer);
                    QTest::keyClick(&window, Qt::Key_Escape);
                    QVERIFY2(window.isVisible() == c.open, qPrintable(where));
                    // Whatever the answer, the typed name is still in the box.
                    QCOMPARE(Find<QLineEdit>(window, kEntryNameEdit).text(), QString("Karenina"));
                    // After Cancel the editor is still open and is closed with Close; the single
                    // question counted below shows that Close asks nothing more.
                    if (window.isVisible()) Click(window, editor.closeButton);
                }), qPrintable(where));
                QCOMPARE(s.dialogs.Questions(), std::vector<std::string>({"Save the changes to this " +
                                                                          std::string(editor.name) + "?"}));
                QVERIFY2(editor.stored(s.work()) == (c.stored ? "Karenina" : "Anna"), qPrintable(where));
            }
        }

        // A picture chosen or cleared is a change too.
        Setup s;
        s.Open([](_engine& work) { test::AddCharacter(work, "Anna", "default7.bmp"); });
        QVERIFY(s.EditCharacter(1, [&] {
            // Clearing the picture alone counts as a change, so Escape asks.
            Click(s.characterEditor, picture_chooser::kClearButton);
            s.dialogs.QueueAnswer(Answer::kCancel);
            QTest::keyClick(&s.characterEditor, Qt::Key_Escape);
            QVERIFY(s.characterEditor.isVisible());
            Click(s.characterEditor, character_editor::kCloseButton);
        }));
        // Exactly one question: the Close after Cancel asked none.
        QCOMPARE(s.dialogs.Questions().size(), std::size_t(1));
    }

    void pickPictureTakesTheGraphicsManagersChoice()
    {
        Setup s;
        s.Open([](_engine& work) { test::AddCharacter(work, "Anna", "default7.bmp"); });

        QVERIFY(s.EditCharacter(1, [&] {
            // "Close" in the Graphics manager keeps the picture.
            QVERIFY(s.ChooseInGraphicsManager(s.characterEditor, picture_chooser::kChooseButton, 0));
            // Row 9 selects default9.bmp, as the stored name below shows.
            QVERIFY(s.ChooseInGraphicsManager(s.characterEditor, picture_chooser::kChooseButton, 9));
            Click(s.characterEditor, character_editor::kOkButton);
        }));
        QCOMPARE(s.work().characters.Item(1)->picture.str(), std::string("default9.bmp"));
        QVERIFY(s.EditCharacter(1, [&] {
            // Close in the Graphics manager leaves default9.bmp in place.
            QVERIFY(s.ChooseInGraphicsManager(s.characterEditor, picture_chooser::kChooseButton, 0));
            Click(s.characterEditor, character_editor::kOkButton);
        }));
        QCOMPARE(s.work().characters.Item(1)->picture.str(), std::string("default9.bmp"));

        // A location chooses by a click on its picture; "Clear image" then "Ok" stores none.
        QVERIFY(s.EditLocation(0, [&] {
            SetText(s.locationEditor, location_editor::kNameEdit, "Moscow");
            // For a location, a click on the picture label opens the Graphics manager.
            QVERIFY(test::WhileOpen(
                s.graphicsManager,
                [&] { QTest::mouseClick(&Find<QLabel>(s.locationEditor, picture_frame::kImage), Qt::LeftButton); },
                [&] {
                    // Table row 1, the second row, is stored as default2.bmp.
                    Find<QTableWidget>(s.graphicsManager, graphics_manager::kGrid).setCurrentCell(1, 1);
                    Click(s.graphicsManager, graphics_manager::kUseButton);
                }));
            // Once a picture is chosen, the picture area's centre is no longer plain white.
            QVERIFY(PictureCentre(s.locationEditor) != QColor(Qt::white));
            Click(s.locationEditor, location_editor::kOkButton);
        }));
        QCOMPARE(s.work().locations.Item(1)->picture.str(), std::string("default2.bmp"));

        QVERIFY(s.EditLocation(1, [&] {
            Click(s.locationEditor, picture_chooser::kClearButton);
            // Clear shows a white centre at once, before Ok is clicked.
            QCOMPARE(PictureCentre(s.locationEditor), QColor(Qt::white));
            Click(s.locationEditor, location_editor::kOkButton);
        }));
        QCOMPARE(s.work().locations.Item(1)->picture.str(), std::string());
        QVERIFY(s.dialogs.log().empty());
    }

    void aPictureThatCannotBeFoundShowsNoPicture()
    {
        // The second entry's picture was erased: its editor must not go on showing the
        // first entry's picture, and "Ok" keeps the name it had.
        struct Case {
            const char* what;
            bool (Setup::*edit)(int, const std::function<void()>&);
            QDialog& (*editor)(Setup&);
            const char* okButton;
            std::string (*storedPicture)(const _engine&);
        };
        const Case cases[] = {
            {"character", &Setup::EditCharacter, [](Setup& s) -> QDialog& { return s.characterEditor; },
             character_editor::kOkButton, [](const _engine& w) { return w.characters.Item(2)->picture.str(); }},
            {"location", &Setup::EditLocation, [](Setup& s) -> QDialog& { return s.locationEditor; },
             location_editor::kOkButton, [](const _engine& w) { return w.locations.Item(2)->picture.str(); }},
        };
        for (const Case& c : cases) {
            Setup s;
            // A 40 × 40 red PNG in d/graph is the picture that can be found; gone.png never
            // exists.
            QImage red(40, 40, QImage::Format_RGB32);
            red.fill(Qt::red);
            QVERIFY(red.save(QString::fromStdString(s.settings.worksPath + "/d/graph/red.png"), "PNG"));
            s.Open([](_engine& work) {
                test::AddCharacter(work, "Anna", "red.png");
                test::AddCharacter(work, "Boris", "gone.png");
                test::AddLocation(work, "Harbour", "red.png");
                test::AddLocation(work, "Tower", "gone.png");
            });
            QDialog& editor = c.editor(s);
            // Calls the case's edit member through its pointer; the first entry's editor shows
            // red.
            QVERIFY2((s.*c.edit)(1, [&] { QCOMPARE(PictureCentre(editor), QColor(Qt::red)); }), c.what);
            // A picture erased since: the area says so, nothing of the last picture stays,
            // and no error box comes up each time the entry opens.
            QVERIFY2((s.*c.edit)(2, [&] {
                const QImage shown = Find<QLabel>(editor, picture_frame::kImage).pixmap().toImage();
                // A white corner shows the area was cleared of the last picture.
                QCOMPARE(shown.pixelColor(1, 1), QColor(Qt::white));
                bool named = false;
                // Finding any pixel that is not white shows that something is drawn in the area to
                // say the picture is missing.
                for (int y = 0; y < shown.height() && !named; ++y)
                    for (int x = 0; x < shown.width() && !named; ++x) named = shown.pixelColor(x, y) != QColor(Qt::white);
                QVERIFY(named);
                // Nothing of the first entry's red picture is still shown.
                QVERIFY(PictureCentre(editor) != QColor(Qt::red));
                Click(editor, c.okButton);
            }), c.what);
            QVERIFY(s.dialogs.log().empty());
            // No error box came up, and Ok kept the missing file's name.
            QCOMPARE(c.storedPicture(s.work()), std::string("gone.png"));
        }
    }

    void aFullListRefusesANewEntryWithAMessage()
    {
        Setup s;
        s.Open([](_engine& work) {
            // Builds 255 of each kind, the most a work holds according to the messages below.
            for (int i = 0; i < 255; ++i) {
                test::AddCharacter(work, "C");
                test::AddIdea(work, "I");
                test::AddLocation(work, "L");
            }
        });
        // Typing a name and clicking Ok must leave the editor open with the name kept.
        const auto refused = [&](QDialog& editor, const std::function<void()>& open, const char* okButton) {
            QVERIFY(s.WhileEditing(editor, open, [&] {
                SetText(editor, kEntryNameEdit, "One too many");
                Click(editor, okButton);
                QVERIFY(editor.isVisible());
                QCOMPARE(Find<QLineEdit>(editor, kEntryNameEdit).text(), QString("One too many"));
            }));
        };
        refused(s.characterEditor, [&] { s.characterEditor.EditCharacter(0); }, character_editor::kOkButton);
        refused(s.ideasEditor, [&] { s.ideasEditor.EditIdea(0); }, ideas_editor::kOkButton);
        refused(s.locationEditor, [&] { s.locationEditor.EditLocation(0); }, location_editor::kOkButton);
        // The messages appear in the order the three editors were tried.
        QCOMPARE(s.dialogs.Messages(), std::vector<std::string>({"A work can hold at most 255 characters.",
                                                                 "A work can hold at most 255 ideas.",
                                                                 "A work can hold at most 255 locations."}));
        QCOMPARE(int(s.work().characters.count()), 255);
        QCOMPARE(int(s.work().ideas.count()), 255);
        QCOMPARE(int(s.work().locations.count()), 255);
        // Nothing was added, so the work is not modified.
        QVERIFY(!s.session.IsModified());
    }

    void theEditorsHaveTheirCaptionsSizesAndButtonRows()
    {
        Setup s;
        // Each caption and size is compared exactly.
        const struct {
            QDialog& editor;
            const char* caption;
            QSize size;
            QStringList row;
            const char* defaultButton;
        } cases[] = {
            {s.characterEditor,
             "Character editor",
             {563, 522},
             {"Button2 &Ok", "Button1 &Close"},
             character_editor::kOkButton},
            {s.ideasEditor, "Ideas editor", {418, 355}, {"Button1 &Ok", "Button2 &Close"}, ideas_editor::kOkButton},
            {s.locationEditor,
             "Location editor",
             {767, 371},
             {"Button1 &Ok", "Button2 &Close"},
             location_editor::kOkButton},
        };
        for (const auto& c : cases) {
            QCOMPARE(c.editor.windowTitle(), QString(c.caption));
            QCOMPARE(c.editor.size(), c.size);
            // The button row is compared in order, as test::ButtonRow lists it.
            QCOMPARE(test::ButtonRow(c.editor), c.row);
            // In each editor Ok is the default button, the one Enter presses in a dialog.
            QVERIFY2(Find<QPushButton>(c.editor, c.defaultButton).isDefault(), c.caption);
        }
    }
};

}  // namespace qn

// Provides main(), which creates the QApplication and runs every slot.
QTEST_MAIN(qn::EntityEditorsTest)
#include "entity_editors_test.moc"
