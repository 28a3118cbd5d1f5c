#include "support/program_fixture.h"
#include "support/records.h"
#include "ui/graphics/graphics_manager.h"
#include "ui/main/main_window.h"
#include "ui/writing/compare_window.h"

#include <QAccessible>
#include <QDialog>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>

namespace qn {

using namespace object_names;

namespace {

// What a person can act on; each needs a name a screen reader can say.
bool Interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

// The objectName of the element, or of its nearest widget with the element's role and
// place among that widget's parts (a tab has no widget of its own).
QString Describe(QAccessibleInterface* element)
{
    QString where;
    for (QAccessibleInterface* at = element; at != nullptr; at = at->parent()) {
        if (QObject* object = at->object(); object != nullptr && !object->objectName().isEmpty()) {
            where = object->objectName();
            break;
        }
        if (at->object() != nullptr) {
            where = at->object()->metaObject()->className();
            break;
        }
    }
    const QString role = QString::number(element->role(), 16);
    QAccessibleInterface* parent = element->parent();
    const QString part = element->object() != nullptr || parent == nullptr
                             ? QString()
                             : QString(" part %1").arg(parent->indexOfChild(element));
    return QString("%1 (role 0x%2%3)").arg(where, role, part);
}

// Walks `element` and everything under it; adds every interactive element without a name,
// or with a name of signs only.
// The rows of lists, trees and tables are their contents, named by the writer's texts, so
// the walk stops at those views.
struct Walk {
    QStringList nameless;
    int checked = 0;  // the interactive elements looked at
    std::set<QAccessibleInterface*> seen;
};

void CollectNameless(QAccessibleInterface* element, Walk& walk, const QWidget& window)
{
    if (element == nullptr || !walk.seen.insert(element).second) return;
    // A popup (a combo box's list) is a window of its own, which Qt names as it opens.
    const auto* widget = qobject_cast<const QWidget*>(element->object());
    if (widget != nullptr && widget->window() != &window) return;
    const QAccessible::Role role = element->role();
    // A widget of the program's own that takes the focus is acted on too, whatever its role.
    const bool focusable = widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) != 0;
    if (Interactive(role) || focusable) {
        ++walk.checked;
        // A name of signs only ("<<") is read out as signs, which tells nothing.
        const QString name = element->text(QAccessible::Name);
        if (std::none_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            walk.nameless << Describe(element) + " \"" + name + "\"";
    }
    if (role == QAccessible::List || role == QAccessible::Tree || role == QAccessible::Table) return;
    for (int i = 0; i < element->childCount(); ++i) CollectNameless(element->child(i), walk, window);
}

// Every page of every page control of `window` is made the shown one in turn, as a
// hidden page's controls are not in the accessibility tree; the walk runs on each.
Walk WalkWindow(QWidget& window)
{
    Walk walk;
    const auto walkOnce = [&] { CollectNameless(QAccessible::queryAccessibleInterface(&window), walk, window); };
    walkOnce();
    for (QStackedWidget* pages : window.findChildren<QStackedWidget*>()) {
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            walk.seen.clear();
            walkOnce();
        }
        pages->setCurrentIndex(shown);
    }
    walk.nameless.removeDuplicates();
    return walk;
}

// The program's windows on a work with an entry in every list, the Compare window among
// them (it is made when needed); each shown once, so that the windows that make their
// controls when first shown have them.
struct AllWindows {
    test::ProgramFixture program;
    std::vector<QWidget*> windows {&program.main};

    AllWindows()
    {
        program.app.OpenWork([](_engine& work) {
            ChapterRecord& chapter = test::AddChapter(work, "Arrival", 1);
            test::AddScene(work, chapter.id, 1, "Station");
            test::AddCharacter(work, "Ada");
            test::AddIdea(work, "Rain");
            test::AddLocation(work, "Harbour");
        });
        new CompareWindow(program.services, &program.main);
        // The Graphics manager makes its list of pictures when it is first opened.
        auto& graphics = test::Find<GraphicsManager>(program.main, graphics_manager::kWindow);
        const bool opened = test::OnModal([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); },
                                          [&] { graphics.ManagePictures(); });
        if (!opened) qFatal("the Graphics manager did not open");
        for (QDialog* dialog : program.main.findChildren<QDialog*>()) windows.push_back(dialog);
    }
};

// The stops of Tab in `window`, in order, from the window's first.
std::vector<QWidget*> TabStops(QWidget& window)
{
    std::vector<QWidget*> stops;
    QWidget* widget = &window;
    do {
        widget = widget->nextInFocusChain();
        if (widget->window() == &window && (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible())
            stops.push_back(widget);
    } while (widget != &window && stops.size() < 500);
    return stops;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Offscreen, nothing asks for the accessibility tree unless told to.
        QAccessible::setActive(true);
    }

    // Every window of the program, each shown once so that the windows that make their
    // controls when first shown have them, names every control a person can act on.
    void everyControlOfEveryWindowHasAName()
    {
        AllWindows all;
        QVERIFY(all.windows.size() > 15);
        QStringList faults;
        for (QWidget* window : all.windows) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            const Walk walk = WalkWindow(*window);
            // Every window has something to act on, at least a button to close it: a walk
            // that finds nothing has not seen the window's controls.
            QVERIFY2(walk.checked > 0, qPrintable(window->objectName()));
            for (const QString& element : walk.nameless) faults << QString("%1: %2").arg(window->objectName(), element);
            window->hide();
        }
        for (const QString& fault : faults) qWarning("without a name: %s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QString("%1 controls without a name").arg(faults.size())));
    }

    // Tab goes along a row of controls from left to right, as the row reads: the buttons
    // at the foot of a window most of all.
    void tabGoesAlongARowFromLeftToRight()
    {
        AllWindows all;
        QStringList faults;
        int pairs = 0;
        for (QWidget* window : all.windows) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            const std::vector<QWidget*> stops = TabStops(*window);
            for (std::size_t i = 1; i < stops.size(); ++i) {
                const QRect before(stops[i - 1]->mapTo(window, QPoint(0, 0)), stops[i - 1]->size());
                const QRect after(stops[i]->mapTo(window, QPoint(0, 0)), stops[i]->size());
                // One row: the two share their vertical middle.
                if (std::abs(before.center().y() - after.center().y()) > 4) continue;
                ++pairs;
                if (after.left() < before.left())
                    faults << QString("%1: %2 before %3").arg(window->objectName(), stops[i - 1]->objectName(),
                                                              stops[i]->objectName());
            }
            window->hide();
        }
        QVERIFY(pairs > 20);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    }

    // The parts whose name does not tell what they hold or how to work them are described,
    // and the main list is named after the list its tab shows.
    void partsANameDoesNotExplainAreDescribed()
    {
        AllWindows all;
        test::ProgramFixture& program = all.program;
        for (QWidget* window : all.windows) {
            window->show();
            window->hide();
        }
        const std::pair<const char*, const char*> parts[] = {
            {main_window::kWindow, main_window::kGrid},
            {main_window::kWindow, main_window::kTree},
            {main_window::kWindow, main_window::kInformationMemo},
            {chapter_editor::kWindow, chapter_editor::kSceneGrid},
            {character_editor::kWindow, picture_frame::kImage},
            {location_editor::kWindow, picture_frame::kImage},
            {graphics_manager::kWindow, picture_frame::kImage},
            {graphics_manager::kWindow, graphics_manager::kGrid},
            {own::goals::kWindow, own::daily_totals_chart::kChart},
            {own::search::kWindow, own::search::kResultsTree},
            {own::compare::kWindow, own::compare::kTextView},
        };
        for (const auto& [windowName, partName] : parts) {
            const QWidget& window = windowName == std::string_view(main_window::kWindow)
                                        ? static_cast<QWidget&>(program.main)
                                        : test::Find(program.main, windowName);
            QWidget& part = test::Find(window, partName);
            QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&part);
            const QString where = QString("%1 %2").arg(windowName, partName);
            QVERIFY2(!element->text(QAccessible::Name).isEmpty(), qPrintable(where));
            QVERIFY2(!element->text(QAccessible::Description).isEmpty(), qPrintable(where));
        }

        QWidget& grid = test::Find(program.main, main_window::kGrid);
        QCOMPARE(QAccessible::queryAccessibleInterface(&grid)->text(QAccessible::Name), QString("Chapters"));
        program.ShowTab(MainWindow::kCharactersTab);
        QCOMPARE(QAccessible::queryAccessibleInterface(&grid)->text(QAccessible::Name), QString("Characters"));
    }

    // Tab goes through the main window as it reads: down the left, then the lists on the
    // right from the top.
    void theMainWindowsTabOrderFollowsItsLayout()
    {
        test::ProgramFixture program;
        program.app.OpenWork([](_engine& work) { test::AddChapter(work, "Arrival"); });
        program.main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.main));
        QStringList order;
        for (const QWidget* stop : TabStops(program.main)) order << stop->objectName();
        QCOMPARE(order, QStringList({main_window::kWriteChapterButton, main_window::kManageChaptersButton,
                                     main_window::kActionCenterButton, main_window::kTree, main_window::kAddNewButton,
                                     main_window::kEditButton, main_window::kDuplicateButton,
                                     main_window::kRemoveButton, own::main_window::kGridTabs, main_window::kGrid,
                                     main_window::kInformationMemo}));
    }
};

}  // namespace qn

QTEST_MAIN(qn::AccessibilityTest)
#include "accessibility_test.moc"
