/*
 * Keeps an entry's other names and its exact-case flag in a line edit and a check box that belong
 * to an editor. The constructor makes the widgets as the editor's children, and the row layout
 * stays unparented until the editor places it. Show fills them and turns them off when the aliases
 * file has a problem. Read turns the text back into an AlsoKnownAs, or into none while they are
 * off.
 */
#include "ui/entries/aliases_fields.h"

#include "platform/qt_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qn {

namespace {

// QT_TRANSLATE_NOOP only marks the texts for translation, under the class's own context. The tr()
// calls in Show translate them when they are shown.
constexpr const char* kAliasesHint = QT_TRANSLATE_NOOP(
    "qn::AliasesFields",
    "Other names and forms the text uses for it, apart by commas: Beth, Bess, Miss Marsh.");
constexpr const char* kExactCaseHint = QT_TRANSLATE_NOOP(
    "qn::AliasesFields",
    "Find its names only with their case exactly as written. Otherwise a name that is also a common word, "
    "such as Hope, is found only capitalised.");

}  // namespace

// The object is parented to the editor, so the editor frees it. The three object names let the
// character and location editors tell their fields apart.
AliasesFields::AliasesFields(QWidget* editor, const char* labelName, const char* editName, const char* checkName)
    : QObject(editor),
      label_(new QLabel(tr("&Also known as"), editor)),
      edit_(new QLineEdit(editor)),
      check_(new QCheckBox(tr("E&xact case"), editor)),
      row_(new QHBoxLayout)
{
    label_->setObjectName(labelName);
    edit_->setObjectName(editName);
    check_->setObjectName(checkName);
    // The buddy makes the label's mnemonic, Alt+A, move focus to the edit.
    label_->setBuddy(edit_);
    edit_->setPlaceholderText(tr("Beth, Bess, Miss Marsh"));
    // Stretch factor 1 lets the edit take the row's spare width, and the check box keeps its
    // natural size at the right.
    row_->addWidget(edit_, 1);
    row_->addSpacing(12);
    row_->addWidget(check_);
}

void AliasesFields::Show(const AlsoKnownAs& aliases, const std::string& problem)
{
    edit_->setText(ToQString(AliasesText(aliases.aliases)));
    check_->setChecked(aliases.exactCase);
    // An empty problem means the aliases file can be changed. Any other text disables both fields
    // and becomes their tool tip in place of the hints.
    const bool changeable = problem.empty();
    edit_->setEnabled(changeable);
    check_->setEnabled(changeable);
    edit_->setToolTip(changeable ? tr(kAliasesHint) : ToQString(problem));
    check_->setToolTip(changeable ? tr(kExactCaseHint) : ToQString(problem));
}

bool AliasesFields::Read(std::optional<AlsoKnownAs>& aliases, QString& refusal) const
{
    // The output is cleared first, so an early return, whether disabled or refused, never leaves
    // an old value in it.
    aliases.reset();
    // A disabled field gives true with no value. The caller then keeps the stored aliases
    // unchanged.
    if (!edit_->isEnabled()) return true;
    AlsoKnownAs typed;
    typed.exactCase = check_->isChecked();
    // ParseAliases fills typed.aliases and returns an empty string on success, or the reason an
    // alias was refused.
    const std::string why = ParseAliases(std::string_view(ToStdString(edit_->text())), typed.aliases);
    if (!why.empty()) {
        // On refusal `aliases` stays empty and only `refusal` is set.
        refusal = tr("\"Also known as\" cannot be kept: %1.").arg(ToQString(why));
        return false;
    }
    aliases = std::move(typed);
    return true;
}

}  // namespace qn
