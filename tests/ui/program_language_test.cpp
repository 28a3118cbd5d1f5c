// The program in the desktop's language: started with LANGUAGE set, its menus and Qt's own
// texts are in that language; English, or a language the program has no translation for,
// leaves the texts as they are written. Each run of this program is one language, given
// as its first argument, as the program reads it at its start.

#include "support/program_fixture.h"
#include "ui/common/program_translations.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include <cstdlib>
#include <map>

namespace qn {

struct Expected {
    QString installed;       // the translation InstallTranslations reports
    QStringList menus;       // the main window's menu titles, without their mnemonics
    QString qtCancel;        // Qt's own "Cancel" of its dialog buttons
};

const std::map<QString, Expected> kLanguages = {
    {"de", {"de_DE", {"Werk", "Editor", "Aktionen", "Hilfe"}, "Abbrechen"}},
    {"es", {"es_ES", {"Obra", "Editor", "Acciones", "Ayuda"}, "Cancelar"}},
    {"fr", {"", {"Work", "Editor", "Actions", "Help"}, "Cancel"}},   // no French translation
    {"en", {"", {"Work", "Editor", "Actions", "Help"}, "Cancel"}},
};

class ProgramLanguageTest : public QObject {
    Q_OBJECT
public:
    ProgramLanguageTest(QString installed, Expected expected)
        : installed_(std::move(installed)), expected_(std::move(expected))
    {
    }

private Q_SLOTS:
    void theMenusAndQtsTextsAreInTheDesktopsLanguage()
    {
        QCOMPARE(installed_, expected_.installed);
        test::ProgramFixture program;
        QStringList menus;
        for (const QAction* menu : program.main.menuBar()->actions()) menus << menu->text().remove('&');
        QCOMPARE(menus, expected_.menus);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), expected_.qtCancel);
    }

private:
    QString installed_;
    Expected expected_;
};

}  // namespace qn

int main(int argc, char** argv)
{
    if (argc < 2 || !qn::kLanguages.contains(argv[1])) {
        std::fprintf(stderr, "usage: program_language_test de|es|fr|en [Qt Test options]\n");
        return 2;
    }
    const QString language = argv[1];
    // As a desktop session sets it: LANGUAGE names the languages in order, over LANG.
    qputenv("LANGUAGE", argv[1]);
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    QApplication application(argc, argv);
    const QString installed = qn::InstallTranslations(application, {QN_BUILD_TRANSLATIONS});
    qn::ProgramLanguageTest test(installed, qn::kLanguages.at(language));
    QStringList arguments = QApplication::arguments();
    arguments.removeAt(1);
    return QTest::qExec(&test, arguments);
}

#include "program_language_test.moc"
