// The writing, output and graphics windows in German and Spanish: every text they show
// is translated, and no two keyboard mnemonics of one window clash in a translation.
#include "support/app_fixture.h"
#include "ui/graphics/edit_note_window.h"
#include "ui/graphics/graphics_manager.h"
#include "ui/output/action_center_window.h"
#include "ui/output/automatic_backups_window.h"
#include "ui/output/compile_window.h"
#include "ui/common/program_translations.h"
#include "ui/writing/compare_window.h"
#include "ui/writing/detected_editors_window.h"
#include "ui/writing/manage_chapters_window.h"
#include "ui/writing/snapshot_window.h"
#include "words/compare/word_diff.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>

#include <memory>
#include <utility>

namespace qn {

namespace {

// Texts that read the same in a translation: names of formats, and words the languages share.
const QSet<QString> kSameInTranslation {"&Format:", "&Layout:", "Markdown", "PDF", "Ideas", "F8", "Shift+F8"};

// Whether `object` is part of `window` itself, not of a window of its own inside it.
bool Belongs(const QObject* object, const QWidget& window)
{
    for (; object != nullptr; object = object->parent()) {
        if (object == &window) return true;
        if (qobject_cast<const QDialog*>(object) != nullptr) return false;
    }
    return false;
}

// Every text the window shows a person, in the order its widgets and actions were made;
// the same window made twice lists its texts in the same order.
QStringList ShownTexts(QWidget& window)
{
    QStringList texts {window.windowTitle()};
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!Belongs(widget, window)) continue;
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (auto* group = qobject_cast<QGroupBox*>(widget)) texts << group->title();
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) texts << edit->placeholderText();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) texts << memo->placeholderText();
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    }
    for (QAction* action : window.findChildren<QAction*>())
        if (Belongs(action, window)) texts << action->text();
    return texts;
}

// The mnemonic letters of the window's buttons, labels, group boxes and menu items, each
// once per place a person presses it: a letter twice is a clash.
QStringList Mnemonics(QWidget& window)
{
    QStringList letters;
    const auto add = [&](const QString& text) {
        const QString plain = QString(text).replace("&&", "");
        const qsizetype at = plain.indexOf('&');
        if (at >= 0 && at + 1 < plain.size()) letters << plain.mid(at + 1, 1).toLower();
    };
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!Belongs(widget, window)) continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) add(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget)) add(group->title());
    }
    for (QAction* action : window.findChildren<QAction*>())
        if (Belongs(action, window)) add(action->text());
    return letters;
}

// The program's translation and Qt's for `language`, installed as the program installs
// them for a desktop in that language, and taken out again at the end.
class Translated {
public:
    explicit Translated(const QString& language)
    {
        QLocale::setDefault(QLocale(language));
        installed_ = InstallTranslations(*QCoreApplication::instance(), {QN_TRANSLATIONS_DIR});
    }
    ~Translated()
    {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(before_);
    }
    const QString& installed() const { return installed_; }

private:
    const QLocale before_;
    QString installed_;
};

}  // namespace

class ToolWindowsTranslationTest : public QObject {
    Q_OBJECT

private:
    // Shown once, so that windows built on first use have their controls.
    template <class Window, class... Arguments>
    static std::unique_ptr<QWidget> Shown(Arguments&&... arguments)
    {
        auto window = std::make_unique<Window>(std::forward<Arguments>(arguments)...);
        window->show();
        window->hide();
        return window;
    }

    using Maker = std::unique_ptr<QWidget> (*)(AppServices&);
    static inline const QList<QPair<const char*, Maker>> kWindows {
        {"Compare snapshots", [](AppServices& s) { return Shown<CompareWindow>(s); }},
        {"Detected editors", [](AppServices&) { return Shown<DetectedEditorsWindow>(); }},
        {"Manage chapters", [](AppServices& s) { return Shown<ManageChaptersWindow>(s); }},
        {"Snapshot", [](AppServices& s) { return Shown<SnapshotWindow>(s); }},
        {"Action center", [](AppServices& s) { return Shown<ActionCenterWindow>(s); }},
        {"Automatic backups", [](AppServices& s) { return Shown<AutomaticBackupsWindow>(s); }},
        {"Compile", [](AppServices& s) { return Shown<CompileWindow>(s); }},
        {"Edit note", [](AppServices&) { return Shown<EditNoteWindow>(nullptr); }},
        {"Graphics manager", [](AppServices& s) { return Shown<GraphicsManager>(s, nullptr); }},
    };

private Q_SLOTS:
    void everyTextIsTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("window");
        for (const char* language : {"de", "es"})
            for (int i = 0; i < kWindows.size(); ++i)
                QTest::addRow("%s %s", language, kWindows[i].first) << QString(language) << i;
    }

    void everyTextIsTranslated()
    {
        QFETCH(QString, language);
        QFETCH(int, window);
        const Maker make = kWindows[window].second;
        test::AppFixture app;
        const QStringList english = ShownTexts(*make(app.services));

        const Translated translated(language);
        QVERIFY(translated.installed().startsWith(language));
        const std::unique_ptr<QWidget> made = make(app.services);
        const QStringList shown = ShownTexts(*made);
        QCOMPARE(shown.size(), english.size());
        for (qsizetype i = 0; i < english.size(); ++i) {
            // Numbers ("00" until a count is shown) are no text to translate.
            const bool words = english[i].contains(QRegularExpression("[A-Za-z]"));
            // A language is named in its own words, whatever the program's language.
            const bool languageName = english[i].contains(QRegularExpression(" \u2013 [a-z]{2,3}(-[A-Za-z0-9]+)*$"));
            if (!words || languageName || kSameInTranslation.contains(english[i])) continue;
            if (shown[i] == english[i]) QFAIL(qPrintable("not translated: \"" + english[i] + "\""));
        }

        QStringList letters = Mnemonics(*made);
        letters.sort();
        for (qsizetype i = 1; i < letters.size(); ++i)
            if (letters[i] == letters[i - 1]) QFAIL(qPrintable("the mnemonic \"" + letters[i] + "\" is used twice"));
    }

    // In English as well: no letter is claimed twice in one window.
    void noMnemonicIsUsedTwiceInEnglish()
    {
        for (const auto& [name, make] : kWindows) {
            test::AppFixture app;
            QStringList letters = Mnemonics(*make(app.services));
            letters.sort();
            for (qsizetype i = 1; i < letters.size(); ++i)
                if (letters[i] == letters[i - 1])
                    QFAIL(qPrintable(QString(name) + ": the mnemonic \"" + letters[i] + "\" is used twice"));
        }
    }

    // Texts made outside a window: built from a table, and with their numbers in place.
    void summaryIsTranslatedWhole()
    {
        TextDiff diff;
        diff.inserted = 5;
        diff.deleted = 2;
        diff.moved = 1;
        QCOMPARE(ComparisonSummary(diff), QString("5 words inserted, 2 deleted, 1 paragraph moved"));
        diff.inserted = 1;
        diff.moved = 0;
        QCOMPARE(ComparisonSummary(diff), QString("1 word inserted, 2 deleted"));

        const Translated translated("de");
        QCOMPARE(ComparisonSummary(diff), QString("1 Wort eingefügt, 2 gelöscht"));
        diff.inserted = 5;
        diff.moved = 3;
        QCOMPARE(ComparisonSummary(diff), QString("5 Wörter eingefügt, 2 gelöscht, 3 Absätze verschoben"));
    }
};

}  // namespace qn

QTEST_MAIN(qn::ToolWindowsTranslationTest)
#include "tool_windows_translation_test.moc"
