/*
 * Runs the ideas editor. EditIdea builds the controls on first use, clears them, loads the idea
 * when a position is given, remembers the loaded values for the base class's close check, and then
 * runs the dialog modally. Ok refuses an empty name; otherwise it hands StoreFields to SaveEntry,
 * which writes a new idea for position 0 or the one at editIndex. The window closes only when that
 * succeeds.
 */
#include "ui/entries/ideas_editor.h"

#include "model/idea_list.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/memo_lines.h"
#include "ui/common/object_names.h"
#include "ui/entries/save_entry.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qn {

IdeasEditor::IdeasEditor(AppServices& services, QWidget* parent)
    : EntryEditorDialog(services.dialogs, tr("Save the changes to this idea?"), parent), services_(services)
{
    setObjectName(object_names::ideas_editor::kWindow);
    setWindowTitle(tr("Ideas editor"));
    setFixedSize(418, 355);
}

void IdeasEditor::BuildControls()
{

    auto* nameLabel = new QLabel(tr("&Idea"), this);
    nameLabel->setObjectName(object_names::ideas_editor::kNameLabel);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(object_names::ideas_editor::kNameEdit);
    nameLabel->setBuddy(nameEdit_);

    auto* descriptionLabel = new QLabel(tr("&Description"), this);
    descriptionLabel->setObjectName(object_names::ideas_editor::kDescriptionLabel);
    descriptionMemo_ = new QPlainTextEdit(this);
    descriptionMemo_->setObjectName(object_names::ideas_editor::kDescriptionMemo);
    descriptionMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionLabel->setBuddy(descriptionMemo_);

    // Close calls Discard rather than reject, so it drops changes without asking; only Escape and
    // the window's close button ask.
    const DialogButtonRow buttons =
        MakeDialogButtons(*this, services_.dialogs,
                          {{object_names::ideas_editor::kOkButton, tr("&Ok"), [this] { OkClicked(); }, true},
                           {object_names::ideas_editor::kCloseButton, tr("&Close"), [this] { Discard(); }}});
    okButton_ = buttons.buttons[0];
    closeButton_ = buttons.buttons[1];

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    layout->addWidget(nameLabel);
    layout->addWidget(nameEdit_);
    layout->addSpacing(8);
    layout->addWidget(descriptionLabel);
    layout->addWidget(descriptionMemo_, 1);
    layout->addSpacing(8);
    layout->addWidget(buttons.box);
}

void IdeasEditor::EditIdea(int position)
{
    // Checked before any state changes, so a position without an idea leaves editExisting,
    // editIndex and the window as they were. Position 0 skips the lookup because it always means a
    // new idea.
    if (position != 0 && services_.session.work().ideas.Item(position) == nullptr) return;
    editExisting = position != 0;
    editIndex = position;
    // Must come before ClearIdeaEditor, which uses the widget pointers that stay null until the
    // controls are built.
    EnsureBuilt();
    ClearIdeaEditor();
    if (editExisting) LoadIdea(position);
    // Taken after loading, so only the person's own edits count as changes. For a new idea, the
    // remembered values are the empty fields.
    RememberFields();
    // Blocks until accept, Discard or an answered reject closes the window.
    exec();
}

void IdeasEditor::ClearIdeaEditor()
{
    nameEdit_->clear();
    descriptionMemo_->clear();
    nameEdit_->setFocus();
}

void IdeasEditor::LoadIdea(int position)
{
    const IdeaRecord* idea = services_.session.work().ideas.Item(position);
    // A missing idea leaves the cleared fields in place.
    if (idea == nullptr) return;
    nameEdit_->setText(ToQString(idea->name.view()));
    ShowLines(*descriptionMemo_, idea->description);
}

void IdeasEditor::OkClicked()
{
    // Only an empty name is refused; a name made of spaces passes. The window stays open with what
    // was typed.
    if (nameEdit_->text().isEmpty()) {
        services_.dialogs.ShowMessage(ToStdString(tr("Please, enter any name for this idea!")));
        return;
    }
    SaveIdea();
}

void IdeasEditor::SaveIdea()
{
    // editIndex is passed only when editing, so an index left over from an earlier edit never
    // turns an add into a change. accept runs only when SaveEntry reports success, so a failed
    // save keeps the window and its fields.
    if (SaveEntry(services_, &_engine::ideas, editExisting ? editIndex : 0,
                  tr("The idea being edited is no longer in the list."),
                  [this](IdeaFields& idea) { StoreFields(idea); }))
        accept();
}

void IdeasEditor::StoreFields(IdeaFields& idea) const
{
    // The name is stored as typed, without trimming.
    idea.name = ToStdString(nameEdit_->text());
    idea.description = MemoLines(*descriptionMemo_);
}

}  // namespace qn
