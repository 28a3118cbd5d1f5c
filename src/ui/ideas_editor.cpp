/*
 * Builds the fixed-size ideas dialog, with a name line, a description memo, Ok and Close, and
 * moves an IdeaRecord between those fields and the open work's idea list. LoadIdea copies an entry
 * into the fields. Ok checks the name, then hands the list to SaveEntry together with the Ideas
 * tab, a message for an entry no longer in the list and StoreFields.
 */
#include "model/work_session.h"
#include "ui/ideas_editor.h"

#include "model/idea_list.h"
#include "model/work_engine.h"
#include "platform/guard.h"
#include "platform/user_dialogs.h"
#include "ui/main_window.h"
#include "ui/memo_lines.h"
#include "ui/save_entry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qn {

IdeasEditor::IdeasEditor(AppServices& services, AppWindows& windows, QWidget* parent)
    : QDialog(parent), services_(services), windows_(windows)
{
    setObjectName("Form5");
    setWindowTitle("Ideas editor");
    setFixedSize(418, 355);

    auto* nameLabel = new QLabel("&Idea", this);
    nameLabel->setObjectName("Label1");
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName("Edit1");
    // The buddy makes Alt+I, from the label's ampersand, move focus to the name box.
    nameLabel->setBuddy(nameEdit_);

    auto* descriptionLabel = new QLabel("&Description", this);
    descriptionLabel->setObjectName("Label2");
    descriptionMemo_ = new QPlainTextEdit(this);
    descriptionMemo_->setObjectName("Memo1");
    descriptionMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionLabel->setBuddy(descriptionMemo_);

    okButton_ = new QPushButton("&Ok", this);
    okButton_->setObjectName("Button1");
    // As the default button, Ok is pressed by Enter in the name box; Enter inside the memo inserts
    // a line instead.
    okButton_->setDefault(true);
    closeButton_ = new QPushButton("&Close", this);
    closeButton_->setObjectName("Button2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(closeButton_);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    layout->addWidget(nameLabel);
    layout->addWidget(nameEdit_);
    layout->addSpacing(8);
    layout->addWidget(descriptionLabel);
    layout->addWidget(descriptionMemo_, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(okButton_, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [this] { OkClicked(); }); });
    // Close only rejects the dialog; nothing typed is stored.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void IdeasEditor::ClearIdeaEditor()
{
    nameEdit_->clear();
    descriptionMemo_->clear();
    nameEdit_->setFocus();
}

void IdeasEditor::LoadIdea(int position)
{
    const IdeaRecord* idea = services_.session.MutableWork().ideas.Item(position);
    // A position with no idea leaves the fields as they were, so whatever ClearIdeaEditor or an
    // earlier load put there stays.
    if (idea == nullptr) return;
    nameEdit_->setText(QString::fromStdString(idea->name.str()));
    ShowLines(*descriptionMemo_, idea->description);
}

void IdeasEditor::OkClicked()
{
    // Only a wholly empty name is refused; a name made of spaces passes.
    if (nameEdit_->text().isEmpty()) {
        services_.dialogs.ShowMessage("Please, enter any name for this idea!");
        return;
    }
    SaveIdea();
}

void IdeasEditor::SaveIdea()
{
    SaveEntry(*this, services_, windows_, services_.session.MutableWork().ideas, MainWindow::kIdeasTab,
              "The idea being edited is no longer in the list.", [this](IdeaRecord& idea) { StoreFields(idea); });
}

void IdeasEditor::StoreFields(IdeaRecord& idea) const
{
    // The name is stored as UTF-8 by toStdString, and the memo's lines go through MemoLines.
    idea.name = nameEdit_->text().toStdString();
    idea.description = MemoLines(*descriptionMemo_);
}

}  // namespace qn
