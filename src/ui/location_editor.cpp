#include "ui/location_editor.h"

#include "graphics/graphics_manager.h"
#include "graphics/picture_frame.h"
#include "graphics/picture_loader.h"
#include "model/location_list.h"
#include "model/work_engine.h"
#include "platform/guard.h"
#include "platform/user_dialogs.h"
#include "ui/main_window.h"
#include "ui/memo_lines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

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

    picture_ = new PictureFrame(QSize(300, 200), this);
    picture_->Image().setCursor(Qt::PointingHandCursor);
    choosePictureButton_ = new QToolButton(this);
    choosePictureButton_->setObjectName("SpeedButton1");
    choosePictureButton_->setToolTip("Open graph manager");
    choosePictureButton_->setIcon(QIcon::fromTheme("folder-pictures", style()->standardIcon(QStyle::SP_DirOpenIcon)));
    clearPictureButton_ = new QToolButton(this);
    clearPictureButton_->setObjectName("SpeedButton2");
    clearPictureButton_->setToolTip("Clear image");
    clearPictureButton_->setIcon(QIcon::fromTheme("edit-clear", style()->standardIcon(QStyle::SP_DialogResetButton)));
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addStretch(1);
    pictureButtons->addWidget(choosePictureButton_);
    pictureButtons->addWidget(clearPictureButton_);
    pictureButtons->addStretch(1);
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addSpacing(nameLabel->sizeHint().height() + 3);
    pictureColumn->addWidget(picture_);
    pictureColumn->addLayout(pictureButtons);
    pictureColumn->addStretch(1);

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
    layout->addLayout(pictureColumn, 0, 1);
    layout->addLayout(buttons, 1, 0, 1, 2);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);

    setTabOrder(nameEdit_, descriptionMemo_);
    setTabOrder(descriptionMemo_, choosePictureButton_);
    setTabOrder(choosePictureButton_, clearPictureButton_);
    setTabOrder(clearPictureButton_, okButton_);
    setTabOrder(okButton_, closeButton_);

    const auto guarded = [this](void (LocationEditor::*handler)()) {
        return [this, handler] { RunGuarded(services_.dialogs, [&] { (this->*handler)(); }); };
    };
    connect(picture_, &PictureFrame::clicked, this, guarded(&LocationEditor::PickPicture));
    connect(choosePictureButton_, &QToolButton::clicked, this, guarded(&LocationEditor::PickPicture));
    connect(clearPictureButton_, &QToolButton::clicked, this, guarded(&LocationEditor::ClearPicture));
    connect(okButton_, &QPushButton::clicked, this, guarded(&LocationEditor::OkClicked));
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    ClearPicture();
}

void LocationEditor::ClearPicture()
{
    picture_->FillWhite();
    pictureFile_.clear();
}

void LocationEditor::ShowPicture(const std::string& name)
{
    pictureFile_ = name;
    LoadPicture(services_.engine, services_.settings, services_.dialogs, name, picture_->Image());
}

void LocationEditor::PickPicture()
{
    if (windows_.graphicsManager == nullptr) return;
    if (const auto chosen = windows_.graphicsManager->ChoosePicture()) ShowPicture(*chosen);
}

void LocationEditor::ClearLocationEditor()
{
    nameEdit_->clear();
    descriptionMemo_->clear();
    ClearPicture();
    nameEdit_->setFocus();
}

void LocationEditor::LoadLocation(int position)
{
    const LocationRecord* location = services_.engine.locations.Item(position);
    if (location == nullptr) return;
    nameEdit_->setText(QString::fromStdString(location->name.str()));
    ShowLines(*descriptionMemo_, location->description);
    if (!location->picture.empty()) {
        ShowPicture(location->picture.str());
    } else {
        ClearPicture();
    }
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
    _engine& engine = services_.engine;
    if (engine.editExisting) {
        LocationRecord* location = engine.locations.Item(engine.editIndex);
        if (location == nullptr) {
            services_.dialogs.ShowError("The location being edited is no longer in the list.");
            return;
        }
        StoreFields(*location);
    } else {
        auto location = std::make_unique<LocationRecord>();
        StoreFields(*location);
        if (const AddResult result = engine.locations.Add(std::move(location)); result != AddResult::kAdded) {
            services_.dialogs.ShowMessage(std::string(cLocation::RefusalText(result)));
            return;
        }
    }
    accept();
    if (windows_.main != nullptr) windows_.main->FillGrid(MainWindow::kLocationsTab);
}

void LocationEditor::StoreFields(LocationRecord& location) const
{
    location.name = nameEdit_->text().toStdString();
    location.picture = pictureFile_;
    location.description = MemoLines(*descriptionMemo_);
}

}  // namespace qn
