/*
 * Supplies form pieces that several windows share: the translated work-form names, translated
 * catalogue genre names, a subgenre list filled from the genre catalogue, and field captions. The
 * unused kGenreTexts array only registers the catalogue's English names in the "qn::Genres"
 * context, so that GenreText can look them up at run time under that same context.
 */
#include "ui/work/work_form_controls.h"

#include "model/genre_catalogue.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

namespace qn {

namespace {

// The genre catalogue's names, for the translation tools; the catalogue keeps them in English.
[[maybe_unused]] const char* const kGenreTexts[] = {
    QT_TRANSLATE_NOOP("qn::Genres", "Adventure"),
    QT_TRANSLATE_NOOP("qn::Genres", "Erotic"),
    QT_TRANSLATE_NOOP("qn::Genres", "Fantasy"),
    QT_TRANSLATE_NOOP("qn::Genres", "Horror"),
    QT_TRANSLATE_NOOP("qn::Genres", "Love and Romance"),
    QT_TRANSLATE_NOOP("qn::Genres", "Mainstream fiction"),
    QT_TRANSLATE_NOOP("qn::Genres", "Mystery and Crime"),
    QT_TRANSLATE_NOOP("qn::Genres", "Science fiction"),
    QT_TRANSLATE_NOOP("qn::Genres", "Western"),
    QT_TRANSLATE_NOOP("qn::Genres", "Young adult novel"),
    QT_TRANSLATE_NOOP("qn::Genres", "Other"),
    QT_TRANSLATE_NOOP("qn::Genres", "General"),
    QT_TRANSLATE_NOOP("qn::Genres", "Men`s erotica"),
    QT_TRANSLATE_NOOP("qn::Genres", "Women`s erotica"),
    QT_TRANSLATE_NOOP("qn::Genres", "Sword and sorcery"),
    QT_TRANSLATE_NOOP("qn::Genres", "Magic users"),
    QT_TRANSLATE_NOOP("qn::Genres", "Psychological"),
    QT_TRANSLATE_NOOP("qn::Genres", "Slasher"),
    QT_TRANSLATE_NOOP("qn::Genres", "Paranormal"),
    QT_TRANSLATE_NOOP("qn::Genres", "Contemporary"),
    QT_TRANSLATE_NOOP("qn::Genres", "Historical"),
    QT_TRANSLATE_NOOP("qn::Genres", "Suspence"),
    QT_TRANSLATE_NOOP("qn::Genres", "Contemporary fiction"),
    QT_TRANSLATE_NOOP("qn::Genres", "Historical fiction"),
    QT_TRANSLATE_NOOP("qn::Genres", "Romnatic fiction"),
    QT_TRANSLATE_NOOP("qn::Genres", "Triller"),
    QT_TRANSLATE_NOOP("qn::Genres", "Cozy mystery"),
    QT_TRANSLATE_NOOP("qn::Genres", "Police procedural"),
    QT_TRANSLATE_NOOP("qn::Genres", "Historical mystery"),
    QT_TRANSLATE_NOOP("qn::Genres", "Hard-boiled mystery"),
    QT_TRANSLATE_NOOP("qn::Genres", "Space opera"),
    QT_TRANSLATE_NOOP("qn::Genres", "Cyberpunk"),
    QT_TRANSLATE_NOOP("qn::Genres", "Historical YA novel"),
    QT_TRANSLATE_NOOP("qn::Genres", "Contemporary YA novel"),
    QT_TRANSLATE_NOOP("qn::Genres", "Genre YA novel"),
};

}  // namespace

QStringList WorkFormNames()
{
    // Each name's position is the value stored as the work's form, so appending a form keeps
    // stored works' forms, while reordering would change them.
    return {QCoreApplication::translate("qn::WorkForms", "Novel"), QCoreApplication::translate("qn::WorkForms", "Poem"),
            QCoreApplication::translate("qn::WorkForms", "Drama"),
            QCoreApplication::translate("qn::WorkForms", "Short story"),
            QCoreApplication::translate("qn::WorkForms", "Novella")};
}

QString GenreText(const std::string& name)
{
    // The name must match a registered source text exactly, or Qt returns it untranslated in
    // English.
    return QCoreApplication::translate("qn::Genres", name.c_str());
}

void FillSubgenreList(const cGenres& genres, int genre, QComboBox& subgenres)
{
    // Enabled and cleared first, so neither a previous genre's items nor its disabled state stay
    // behind.
    subgenres.setEnabled(true);
    subgenres.clear();
    // The cast runs before the sign test: -1 becomes 255, but the test below then gives a count of
    // 0 without asking the catalogue, so the list ends up empty and disabled.
    const auto index = static_cast<std::uint8_t>(genre);
    const std::uint8_t count = genre >= 0 ? genres.SubgenreCount(index) : 0;
    if (count == 0) {
        // "Adventure", "Western" and "Other" have no subgenres.
        subgenres.setEnabled(false);
        return;
    }
    // An 8-bit counter is enough, since the catalogue's count is itself 8-bit.
    for (std::uint8_t subgenre = 0; subgenre < count; ++subgenre)
        subgenres.addItem(GenreText(genres.SubgenreName(index, subgenre)));
    subgenres.setCurrentIndex(0);
}

QLabel* Caption(const char* objectName, const QString& text, QWidget* buddy, QWidget* parent)
{
    // The parent owns the label, so the caller need not delete it.
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setBuddy(buddy);
    return label;
}

}  // namespace qn
