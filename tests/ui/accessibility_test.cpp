#include "support/program_fixture.h"
#include "support/records.h"
#include "ui/main_window.h"
#include "ui/writing/compare_window.h"

#include <QAccessible>
#include <QDialog>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <set>

namespace qn {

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
    const QString part = element->object() != nullptr ? QString() : QString(" part \"%1\"").arg(element->text(QAccessible::Value));
    return QString("%1 (role 0x%2%3)").arg(where, role, part);
}

// Walks `element` and everything under it; adds every interactive element without a name.
// The rows of lists, trees and tables are their contents, named by the writer's texts, so
// the walk stops at those views.
void CollectNameless(QAccessibleInterface* element, QStringList& nameless, std::set<QAccessibleInterface*>& seen,
                     const QWidget& window)
{
    if (element == nullptr || !seen.insert(element).second) return;
    // A popup (a combo box's list) is a window of its own, which Qt names as it opens.
    const auto* widget = qobject_cast<const QWidget*>(element->object());
    if (widget != nullptr && widget->window() != &window) return;
    const QAccessible::Role role = element->role();
    // A widget of the program's own that takes the focus is acted on too, whatever its role.
    const bool focusable = widget != nullptr && (widget->focusPolicy() & Qt::TabFocus) != 0;
    if ((Interactive(role) || focusable) && element->text(QAccessible::Name).trimmed().isEmpty())
        nameless << Describe(element);
    if (role == QAccessible::List || role == QAccessible::Tree || role == QAccessible::Table) return;
    for (int i = 0; i < element->childCount(); ++i) CollectNameless(element->child(i), nameless, seen, window);
}

// Every page of every page control of `window` is made the shown one in turn, as a
// hidden page's controls are not in the accessibility tree; the walk runs on each.
QStringList NamelessElements(QWidget& window)
{
    QStringList nameless;
    std::set<QAccessibleInterface*> seen;
    const auto walk = [&] { CollectNameless(QAccessible::queryAccessibleInterface(&window), nameless, seen, window); };
    walk();
    for (QStackedWidget* pages : window.findChildren<QStackedWidget*>()) {
        const int shown = pages->currentIndex();
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            seen.clear();
            walk();
        }
        pages->setCurrentIndex(shown);
    }
    nameless.removeDuplicates();
    return nameless;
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
        test::ProgramFixture program;
        program.app.OpenWork([](_engine& work) {
            ChapterRecord& chapter = test::AddChapter(work, "Arrival", 1);
            test::AddScene(work, chapter.id, 1, "Station");
            test::AddCharacter(work, "Ada");
            test::AddIdea(work, "Rain");
            test::AddLocation(work, "Harbour");
        });
        auto* compare = new CompareWindow(program.services, &program.main);
        compare->setObjectName("CompareWindow");

        std::vector<QWidget*> windows {&program.main};
        for (QDialog* dialog : program.main.findChildren<QDialog*>()) windows.push_back(dialog);
        QVERIFY(windows.size() > 15);

        QStringList faults;
        for (QWidget* window : windows) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            for (const QString& element : NamelessElements(*window))
                faults << QString("%1: %2").arg(window->objectName(), element);
            window->hide();
        }
        for (const QString& fault : faults) qWarning("without a name: %s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QString("%1 controls without a name").arg(faults.size())));
    }
};

}  // namespace qn

QTEST_MAIN(qn::AccessibilityTest)
#include "accessibility_test.moc"
