/*
 * Installs translators for the first of the desktop's interface languages that has a compiled
 * program translation in one of the given folders, and stops at the first English entry. On a
 * match, the core text layer is handed TranslateCoreText so its texts go through Qt's translation
 * too, and Qt's qtbase translation for that language is added when it loads. Translators are
 * children of the application and last as long as it does.
 */
#include "ui/common/program_translations.h"

#include "platform/core_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qn {

namespace {

std::string TranslateCoreText(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source).toStdString();
}

}  // namespace

QStringList TranslationFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(program + "/../translations"), QDir::cleanPath(program + "/../share/quillnest/translations")};
}

QString InstallTranslations(QCoreApplication& application, const QStringList& folders)
{
    const QLocale desktop;
    for (const QString& language : desktop.uiLanguages()) {
        // The program's own texts are English: nothing to install, and no later language
        // of the list is to be taken over the one the person put first.
        if (language.startsWith("en")) return {};
        for (const QString& folder : folders) {
            auto* translator = new QTranslator(&application);
            // Folders are tried in the order given; a failed load frees its translator and the
            // next folder is tried.
            if (!translator->load(QLocale(language), "quillnest", "_", folder)) {
                delete translator;
                continue;
            }
            QCoreApplication::installTranslator(translator);
            SetTextTranslator(&TranslateCoreText);
            auto* qtTexts = new QTranslator(&application);
            if (qtTexts->load(QLocale(language), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                QCoreApplication::installTranslator(qtTexts);
            else
                delete qtTexts;
            return translator->language();
        }
    }
    return {};
}

}  // namespace qn
