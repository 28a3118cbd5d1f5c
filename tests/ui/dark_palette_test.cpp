/*
 * Checks that coloured text stays readable under a dark palette, at three levels. The first test
 * works on the colour functions alone: ReadableOn, ContrastRatio and TextColourOn are tried over a
 * grid of colours and backgrounds. The second builds the program under the Fusion style and
 * DarkPalette, checks named labels and edits one palette role at a time, and pulls the comparison
 * view's inline colours out of its HTML. The third sets the dark palette after the windows already
 * exist and waits for it to reach them. Both window tests put the light application palette back
 * through a scope guard.
 */
#include "support/program_fixture.h"
#include "ui/main/main_window.h"
#include "ui/common/readable_colours.h"
#include "ui/writing/compare_window.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTest>

namespace qn {

using namespace object_names;

// Qt Test object: QTEST_MAIN runs each private slot as one test case, in the order they are
// declared.
class DarkPaletteTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A colour that carries meaning keeps its hue, and reads well on light and dark
    // backgrounds alike; where it reads well already it is left as it is.
    void meaningColoursAreMadeReadable()
    {
        // Five colours have one channel stronger than the others, and the last is a grey with
        // three equal channels, so the hue check below skips it.
        const QColor meanings[] = {QColor(0x80, 0, 0), QColor(0, 128, 0), QColor(0, 128, 128), QColor(0xa0, 0x50, 0),
                                   QColor(0xb0, 0, 0), QColor(0x60, 0x60, 0x60)};
        // The backgrounds run from white through mid grey to black, so every wanted colour meets
        // both light and dark grounds: 6 × 6 = 36 pairs in all.
        const QColor backgrounds[] = {Qt::white, QColor(0xf0, 0xf0, 0xf0), QColor(0x80, 0x80, 0x80),
                                      QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a), Qt::black};
        for (const QColor& wanted : meanings)
            for (const QColor& background : backgrounds) {
                // Each pair is checked three ways: the shown colour is readable, it is unchanged
                // when the wanted colour already was readable, and its strongest channel is
                // unchanged.
                const QColor shown = ReadableOn(wanted, background);
                // All three colours are named in hex so that a failing pair can be picked out in
                // the log.
                const QString pair = wanted.name() + " on " + background.name() + " shown " + shown.name();
                QVERIFY2(ContrastRatio(shown, background) >= kReadableContrast, qPrintable(pair));
                // A colour that is readable already must come back exactly as it was, not just
                // some other readable colour.
                if (ContrastRatio(wanted, background) >= kReadableContrast) QCOMPARE(shown, wanted);
                // The strongest channel stays the strongest: maroon stays red, green green.
                if (wanted.red() != wanted.green() || wanted.green() != wanted.blue()) {
                    const auto strongest = [](const QColor& c) {
                        // Gives the index of the strongest channel, with ties going red before
                        // green before blue; for example, (0xa0, 0x50, 0) gives 0 and (0, 128,
                        // 128) gives 1.
                        return c.red() >= c.green() && c.red() >= c.blue() ? 0 : c.green() >= c.blue() ? 1 : 2;
                    };
                    QVERIFY2(strongest(shown) == strongest(wanted), qPrintable(pair));
                }
            }
        // Pure black is expected on a light yellow and pure white on a dark blue, compared
        // exactly.
        QCOMPARE(TextColourOn(QColor(255, 255, 128)), QColor(Qt::black));
        QCOMPARE(TextColourOn(QColor(0x20, 0x20, 0x40)), QColor(Qt::white));
    }

    // Under a dark palette every coloured text and every coloured field of the windows
    // reads well: at least 4.5 : 1 against what is behind it.
    void colouredTextsReadWellOnADarkDesktop()
    {
        // The palette is taken before the style and palette change so that the guard can restore
        // it.
        const QPalette light = QApplication::palette();
        // Fusion is set because it draws with the application palette, so DarkPalette actually
        // reaches the widgets.
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(DarkPalette());
        // The guard also runs when a failed QVERIFY returns from the test early.
        const auto restore = qScopeGuard([&] { QApplication::setPalette(light); });

        // The fixture is built after the dark palette is set, so every window is created under it.
        test::ProgramFixture program;
        // Each dialog is shown and hidden once so that it is polished, as Qt does before a first
        // show, before its palettes are read.
        for (QDialog* dialog : program.main.findChildren<QDialog*>()) {
            dialog->show();
            dialog->hide();
        }
        // Describes one widget to check: its window's object name, its own object name, the
        // palette roles of its text and of what lies behind it, and the colour group to read them
        // in.
        struct Field {
            const char* window;
            const char* name;
            QPalette::ColorRole text;
            QPalette::ColorRole background;
            QPalette::ColorGroup group;
        };
        // The groups vary across the table, so active, inactive and disabled colours are each
        // checked on some widget.
        const Field fields[] = {
            {chapter_editor::kWindow, chapter_editor::kSceneCountLabel, QPalette::WindowText, QPalette::Window,
             QPalette::Active},
            {manage_chapters::kWindow, manage_chapters::kCreationDateLabel, QPalette::WindowText, QPalette::Window,
             QPalette::Active},
            {manage_chapters::kWindow, manage_chapters::kLastUpdateLabel, QPalette::WindowText, QPalette::Window,
             QPalette::Inactive},
            {manage_chapters::kWindow, manage_chapters::kActualChapterEdit, QPalette::Text, QPalette::Base,
             QPalette::Disabled},
            {wizard::kWindow, wizard::kStepLabel, QPalette::WindowText, QPalette::Window, QPalette::Active},
            {work_properties::kWindow, work_properties::kNameEdit, QPalette::Text, QPalette::Base, QPalette::Active},
            {work_properties::kWindow, work_properties::kFolderEdit, QPalette::Text, QPalette::Base,
             QPalette::Inactive},
            {own::search::kWindow, own::search::kOutOfDateLabel, QPalette::WindowText, QPalette::Window,
             QPalette::Active},
        };
        for (const Field& field : fields) {
            // The window is looked up by name under the main window, and then the widget is looked
            // up inside that window.
            const QWidget& window = test::Find(program.main, field.window);
            const QPalette palette = test::Find(window, field.name).palette();
            const QColor text = palette.color(field.group, field.text);
            const QColor background = palette.color(field.group, field.background);
            const QString what =
                QString("%1 %2: %3 on %4").arg(field.window, field.name, text.name(), background.name());
            QVERIFY2(ContrastRatio(text, background) >= kReadableContrast, qPrintable(what));
        }

        // The comparison's deleted, inserted and moved words on the view's dark page.
        TextDiff diff;
        // The old text is one paragraph holding "old". The new text is an empty first paragraph
        // followed by a paragraph holding "new".
        diff.oldText.StartParagraph();
        diff.oldText.Add("old", 0);
        diff.newText.StartParagraph();
        diff.newText.StartParagraph();
        diff.newText.Add("new", 0);
        // One moved paragraph plus a deleted and an inserted word run: together they give the
        // three coloured words the HTML must hold.
        diff.paragraphs = {{ParagraphChange::Op::kMoved, 0, 1, 0, 2}};
        diff.runs = {{WordRun::Op::kDelete, 0, 1}, {WordRun::Op::kInsert, 0, 1}};
        // The page colour passed to ComparisonHtml is the dark palette's Base, and every extracted
        // text colour is measured against that same colour.
        const QColor page = DarkPalette().color(QPalette::Base);
        const QString html = ComparisonHtml(diff, false, page);
        // Matches only six lower-case hex digits written directly after "color:" with no space
        // between them.
        const QRegularExpression colour("color:(#[0-9a-f]{6})");
        int colours = 0;
        // Every match is counted as the loop runs, so a missing colour fails the count below just
        // as an unreadable one fails the contrast check.
        for (auto match = colour.globalMatch(html); match.hasNext(); ++colours) {
            const QColor shown(match.next().captured(1));
            QVERIFY2(ContrastRatio(shown, page) >= kReadableContrast, qPrintable(shown.name()));
        }
        // Exactly three colours: one each for deleted, inserted and moved words.
        QCOMPARE(colours, 3);
    }

    // A palette that changes while the program runs (the desktop switched to dark) takes
    // the coloured texts along; a coloured field keeps its colour and takes the rest.
    void colouredTextsFollowAChangedPalette()
    {
        // The light palette is saved before anything changes so that the guard can restore it.
        const QPalette light = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(light); });
        test::ProgramFixture program;
        QWidget& manage = test::Find(program.main, manage_chapters::kWindow);
        // Both windows are shown and hidden once so that they are polished before their palettes
        // are compared.
        manage.show();
        manage.hide();
        const QWidget& date = test::Find(manage, manage_chapters::kCreationDateLabel);
        QWidget& properties = test::Find(program.main, work_properties::kWindow);
        properties.show();
        properties.hide();
        const QWidget& name = test::Find(properties, work_properties::kNameEdit);
        // Under the light palette the creation date label carries its meaning colour unchanged, as
        // the baseline.
        QCOMPARE(date.palette().color(QPalette::Active, QPalette::WindowText), QColor(0x80, 0, 0));

        QApplication::setPalette(DarkPalette());
        // The windows take on an application palette through posted events.
        const auto shown = [&] { return date.palette().color(QPalette::Active, QPalette::WindowText); };
        // QTRY_VERIFY keeps processing events until the Window colour turns dark or the timeout
        // passes. A plain check at this point would still read the light palette.
        QTRY_VERIFY(date.palette().color(QPalette::Active, QPalette::Window) == DarkPalette().color(QPalette::Window));
        QVERIFY2(ContrastRatio(shown(), date.palette().color(QPalette::Active, QPalette::Window)) >= kReadableContrast,
                 qPrintable(shown().name()));
        // Red stays above green, so the maroon keeps its hue after being made readable.
        QVERIFY(shown().red() > shown().green());
        // The name edit keeps its own Base colour but takes the new Highlight: a field with a set
        // colour changes only the roles it did not set.
        QCOMPARE(name.palette().color(QPalette::Active, QPalette::Base), QColor(255, 202, 149));
        QCOMPARE(name.palette().color(QPalette::Active, QPalette::Highlight), DarkPalette().color(QPalette::Highlight));
    }
};

}  // namespace qn

// Provides main(), which creates the QApplication and runs every slot of the test object.
QTEST_MAIN(qn::DarkPaletteTest)
#include "dark_palette_test.moc"
