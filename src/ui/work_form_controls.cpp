/*
 * Helpers shared by the work forms: the five form names in list order, a subgenre list refilled
 * from the genre catalogue for one genre, and a caption label whose & shortcut moves focus to its
 * buddy field.
 */
#include "ui/work_form_controls.h"

#include "model/genre_catalogue.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QLabel>

namespace qn {

QStringList WorkFormNames()
{
    return {"Novel", "Poem", "Drama", "Short story", "Novella"};
}

void FillSubgenreList(const cGenres& genres, int genre, QComboBox& subgenres)
{
    subgenres.setEnabled(true);
    subgenres.clear();
    const auto index = static_cast<std::uint8_t>(genre);
    // No genre selected (-1) gives zero subgenres, so the wrapped cast value is never passed to
    // the catalogue.
    const std::uint8_t count = genre >= 0 ? genres.SubgenreCount(index) : 0;
    if (count == 0) {
        // "Adventure", "Western" and "Other" have no subgenres.
        subgenres.setEnabled(false);
        return;
    }
    for (std::uint8_t subgenre = 0; subgenre < count; ++subgenre)
        subgenres.addItem(Q(genres.SubgenreName(index, subgenre)));
    subgenres.setCurrentIndex(0);
}

QLabel* Caption(const char* objectName, const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setBuddy(buddy);
    return label;
}

}  // namespace qn
