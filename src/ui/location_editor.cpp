/*
 * Builds the fixed-size location dialog, with name and description on the left, a PictureChooser's
 * column on the right and Ok and Close across the bottom. It moves a LocationRecord between these
 * controls and the open work's location list. The picture methods pass straight through to the
 * chooser, which holds the file name that StoreFields saves. Saving goes through SaveEntry with
 * the Locations tab.
 */
#include "model/work_session.h"
#include "ui/location_editor.h"

#include "model/location_list.h"
#include "model/work_engine.h"
#include "platform/guard.h"
#include "platform/user_dialogs.h"
#include "ui/main_window.h"
#include "ui/memo_lines.h"
#include "ui/picture_chooser.h"
#include "ui/save_entry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qn {

LocationEditor::LocationEditor(AppServices& services, AppWindows& windows, QWidget* parent)
    : QDialog(parent), services_(services), windows_(windows)
{
    setObjectName("Form14");
    setWindowTitle("Location editor");
    setFixedSize(767, 371);

    auto* nameLabel = new QLabel("&Location", this);
    nameLabel->setObjectName("Label1");
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName("Edit1");
    nameLabel->setBuddy(nameEdit_);

    auto* descriptionLabel = new QLabel("&Description", this);
    descriptionLabel->setObjectName("Label2");
    descriptionMemo_ = new QPlainTextEdit(this);
    descriptionMemo_->setObjectName("Memo1");
    descriptionMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionLabel->setBuddy(descriptionMemo_);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(3);
    fields->addWidget(nameLabel);
    fields->addWidget(nameEdit_);
    fields->addSpacing(8);
    fields->addWidget(descriptionLabel);
    fields->addWidget(descriptionMemo_, 1);

    // The chooser gets a 300x200 picture area, and its Column() layout is placed in the grid
    // below.
    picture_ = new PictureChooser(services_, windows_, QSize(300, 200), this);
    // This spacing equals the label's height plus the 3-pixel field spacing, so the picture's top
    // lines up with the name box rather than with the Location label.
    picture_->Column()->insertSpacing(0, nameLabel->sizeHint().height() + 3);
    // The stretch keeps the picture at the top of its column when the dialog is taller than the
    // picture.
    picture_->Column()->addStretch(1);

    okButton_ = new QPushButton("&Ok", this);
    okButton_->setObjectName("Button1");
    okButton_->setDefault(true);
    closeButton_ = new QPushButton("&Close", this);
    closeButton_->setObjectName("Button2");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(closeButton_);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(16);
    layout->addLayout(fields, 0, 0);
    layout->addLayout(picture_->Column(), 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);
    // Row 0 and column 0 take all spare room, so the fields grow while the button row and the
    // picture column keep their size.
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);

    // The tab order is set explicitly so the chooser's two buttons come between the memo and Ok
    // instead of following creation order.
    setTabOrder(nameEdit_, descriptionMemo_);
    setTabOrder(descriptionMemo_, picture_->ChooseButton());
    setTabOrder(picture_->ChooseButton(), picture_->ClearButton());
    setTabOrder(picture_->ClearButton(), okButton_);
    setTabOrder(okButton_, closeButton_);

    connect(okButton_, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [this] { OkClicked(); }); });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void LocationEditor::ClearPicture()
{
    picture_->ClearPicture();
}

void LocationEditor::PickPicture()
{
    picture_->PickPicture();
}

const std::string& LocationEditor::PictureFile() const
{
    return picture_->PictureFile();
}

void LocationEditor::ClearLocationEditor()
{
    nameEdit_->clear();
    descriptionMemo_->clear();
    // The picture is emptied too, so a new location does not inherit the last one's picture.
    ClearPicture();
    nameEdit_->setFocus();
}

void LocationEditor::LoadLocation(int position)
{
    const LocationRecord* location = services_.session.MutableWork().locations.Item(position);
    if (location == nullptr) return;
    nameEdit_->setText(QString::fromStdString(location->name.str()));
    ShowLines(*descriptionMemo_, location->description);
    picture_->ShowPicture(location->picture.str());
}

void LocationEditor::OkClicked()
{
    if (nameEdit_->text().isEmpty()) {
        services_.dialogs.ShowMessage("Please, enter any name for this location!");
        return;
    }
    SaveLocation();
}

void LocationEditor::SaveLocation()
{
    SaveEntry(*this, services_, windows_, services_.session.MutableWork().locations, MainWindow::kLocationsTab,
              "The location being edited is no longer in the list.",
              [this](LocationRecord& location) { StoreFields(location); });
}

void LocationEditor::StoreFields(LocationRecord& location) const
{
    location.name = nameEdit_->text().toStdString();
    // The file name is taken from the chooser as it stands now, so a picture picked or cleared
    // during the edit is the one stored.
    location.picture = PictureFile();
    location.description = MemoLines(*descriptionMemo_);
}

}  // namespace qn
