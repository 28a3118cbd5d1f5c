/*
 * Runs the location editor. It follows the same path as the ideas editor but adds aliases and a
 * picture. SaveLocation reads the aliases first, then saves the fields and the aliases together
 * through qn::SaveLocation. The picture's name lives only in PictureChooser, so HiddenFields
 * passes it to the base class's change check. chooser_ is kept here because SetPictureChooser may
 * be called before the picture's controls exist.
 */
#include "ui/entries/location_editor.h"

#include "model/alias_file.h"
#include "model/entry_changes.h"
#include "model/location_list.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/memo_lines.h"
#include "ui/common/object_names.h"
#include "ui/entries/aliases_fields.h"
#include "ui/entries/save_entry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qn {

LocationEditor::LocationEditor(AppServices& services, QWidget* parent)
    : EntryEditorDialog(services.dialogs, tr("Save the changes to this location?"), parent), services_(services)
{
    setObjectName(object_names::location_editor::kWindow);
    setWindowTitle(tr("Location editor"));
    setFixedSize(767, 371);
}

void LocationEditor::BuildControls()
{

    auto* nameLabel = new QLabel(tr("&Location"), this);
    nameLabel->setObjectName(object_names::location_editor::kNameLabel);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(object_names::location_editor::kNameEdit);
    nameLabel->setBuddy(nameEdit_);

    auto* descriptionLabel = new QLabel(tr("&Description"), this);
    descriptionLabel->setObjectName(object_names::location_editor::kDescriptionLabel);
    descriptionMemo_ = new QPlainTextEdit(this);
    descriptionMemo_->setObjectName(object_names::location_editor::kDescriptionMemo);
    descriptionMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionLabel->setBuddy(descriptionMemo_);

    aliases_ = new AliasesFields(this, object_names::location_editor::kAliasesLabel,
                                 object_names::location_editor::kAliasesEdit,
                                 object_names::location_editor::kExactCaseCheck);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(3);
    fields->addWidget(nameLabel);
    fields->addWidget(nameEdit_);
    fields->addSpacing(8);
    fields->addWidget(aliases_->Label());
    fields->addLayout(aliases_->Row());
    fields->addSpacing(8);
    fields->addWidget(descriptionLabel);
    fields->addWidget(descriptionMemo_, 1);

    picture_ = new PictureChooser(services_, QSize(300, 200), this);
    // Moves the picture down by the label's height plus the field column's 3-pixel spacing, so its
    // top edge lines up with the name field. The stretch below keeps it at the top.
    picture_->Column()->insertSpacing(0, nameLabel->sizeHint().height() + 3);
    picture_->Column()->addStretch(1);

    const DialogButtonRow buttons =
        MakeDialogButtons(*this, services_.dialogs,
                          {{object_names::location_editor::kOkButton, tr("&Ok"), [this] { OkClicked(); }, true},
                           {object_names::location_editor::kCloseButton, tr("&Close"), [this] { Discard(); }}});
    okButton_ = buttons.buttons[0];
    closeButton_ = buttons.buttons[1];

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(16);
    layout->addLayout(fields, 0, 0);
    layout->addLayout(picture_->Column(), 0, 1);
    // The buttons span both columns of the second row. Row 0 and column 0 take any extra space.
    layout->addWidget(buttons.box, 1, 0, 1, 2);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);

    // Without this order, Tab would follow creation order: from the name to the description, and
    // only then to the alias controls, which were made after the description.
    setTabOrder(nameEdit_, aliases_->Edit());
    setTabOrder(aliases_->Edit(), aliases_->Check());
    setTabOrder(aliases_->Check(), descriptionMemo_);
    setTabOrder(descriptionMemo_, picture_->ChooseButton());
    setTabOrder(picture_->ChooseButton(), picture_->ClearButton());
    setTabOrder(picture_->ClearButton(), okButton_);
    setTabOrder(okButton_, closeButton_);
    // Passes on a chooser that was set before the controls existed; SetPictureChooser handles the
    // opposite order.
    picture_->SetChooser(chooser_);
}

void LocationEditor::SetPictureChooser(PictureChooser::Chooser chooser)
{
    chooser_ = std::move(chooser);
    // picture_ is null until BuildControls runs, so until then the chooser waits only in chooser_.
    if (picture_ != nullptr) picture_->SetChooser(chooser_);
}

void LocationEditor::EditLocation(int position)
{
    // Same guard as in the ideas editor: a position without a location changes nothing.
    if (position != 0 && services_.session.work().locations.Item(position) == nullptr) return;
    editExisting = position != 0;
    editIndex = position;
    EnsureBuilt();
    ClearLocationEditor();
    if (editExisting) LoadLocation(position);
    // Remembered after loading, including the picture's name through HiddenFields, so opening an
    // entry does not itself count as a change.
    RememberFields();
    exec();
}

void LocationEditor::ClearLocationEditor()
{
    nameEdit_->clear();
    descriptionMemo_->clear();
    // Also empties the picture's name, so HiddenFields is empty for a new location.
    picture_->ClearPicture();
    aliases_->Show({}, services_.session.aliasesProblem());
    nameEdit_->setFocus();
}

void LocationEditor::LoadLocation(int position)
{
    const LocationRecord* location = services_.session.work().locations.Item(position);
    if (location == nullptr) return;
    nameEdit_->setText(ToQString(location->name.view()));
    ShowLines(*descriptionMemo_, location->description);
    // An empty name shows no picture. A name no longer among the work's pictures shows a note but
    // is kept, so saving without choosing another keeps it.
    picture_->ShowPicture(location->picture.str());
    const _engine& work = services_.session.work();
    // The aliases are looked up by kind and position, with the position narrowed to the 16-bit
    // number the lookup takes.
    aliases_->Show(AlsoKnownAsOf(work.aliases, work, NamedKind::kLocation, static_cast<std::uint16_t>(position)),
                   services_.session.aliasesProblem());
}

void LocationEditor::OkClicked()
{
    if (nameEdit_->text().isEmpty()) {
        services_.dialogs.ShowMessage(ToStdString(tr("Please, enter any name for this location!")));
        return;
    }
    SaveLocation();
}

void LocationEditor::SaveLocation()
{
    std::optional<AlsoKnownAs> aliases;
    QString refusal;
    // Read before anything is stored, so refused alias text leaves the location untouched and the
    // window open with the reason shown.
    if (!aliases_->Read(aliases, refusal)) {
        services_.dialogs.ShowMessage(ToStdString(refusal));
        return;
    }
    // While the aliases cannot be changed, those kept stay as they are.
    const auto save = [&](WorkSession& session, int at, const LocationFields& fields) {
        // The qn:: prefix calls the free function, not this member of the same name.
        return qn::SaveLocation(session, at, fields, aliases);
    };
    // Unlike the ideas editor, the save step is passed in here, so the fields and the aliases are
    // written by one call.
    if (SaveEntry(
            services_, &_engine::locations, editExisting ? editIndex : 0,
            tr("The location being edited is no longer in the list."),
            [this](LocationFields& location) { StoreFields(location); }, save))
        accept();
}

void LocationEditor::StoreFields(LocationFields& location) const
{
    location.name = ToStdString(nameEdit_->text());
    // The name PictureChooser holds, which may name a picture that is no longer among the work's
    // pictures.
    location.picture = picture_->PictureFile();
    location.description = MemoLines(*descriptionMemo_);
}

std::string LocationEditor::HiddenFields() const
{
    // Lets a chosen or cleared picture count as a change when Escape or the close button closes
    // the window.
    return picture_->PictureFile();
}

}  // namespace qn
