#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace qn {

// Where the program looks for its compiled translations (quillnest_<language>.qm): beside
// its build (<program folder>/../translations), then where it is installed
// (<program folder>/../share/quillnest/translations).
QStringList TranslationFolders();

// Installs the program's translation, and Qt's own for its dialogs, for the first of the
// desktop's languages (LANGUAGE, else LC_ALL, LC_MESSAGES, LANG) that the program has
// one for, looked for in `folders`. English, and a language without one, install none:
// the texts stay as they are written. Returns the language installed, or empty.
QString InstallTranslations(QCoreApplication& application, const QStringList& folders = TranslationFolders());

}  // namespace qn
