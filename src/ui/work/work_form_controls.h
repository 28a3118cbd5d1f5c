#pragma once

#include <QStringList>

#include <string>

class QComboBox;
class QLabel;
class QString;
class QWidget;

namespace qn {

class cGenres;

// Pieces the Work properties window, the wizard and the preferences share.

// "Novel", "Poem", "Drama", "Short story", "Novella": the work forms by index.
QStringList WorkFormNames();

// A genre's or subgenre's name from the catalogue, in the desktop's language.
QString GenreText(const std::string& name);

// Fills `subgenres` for the genre at `genre` (-1 = none chosen): empty and disabled for a
// genre without subgenres, else its subgenres with the first selected.
void FillSubgenreList(const cGenres& genres, int genre, QComboBox& subgenres);

// A field's label, which moves the focus to `buddy` on its mnemonic.
QLabel* Caption(const char* objectName, const QString& text, QWidget* buddy, QWidget* parent);

}  // namespace qn
