/*
 * Shows a picture in a clickable frame with two buttons under it, one to choose a picture and one
 * to clear it, all parented to the editor and gathered in column_. Clicking the frame or the
 * choose button asks the graphics manager window for a picture name, which ShowPicture loads into
 * the frame; clear fills the frame white. pictureFile_ always holds the name shown, empty when
 * blank.
 */
#include "model/work_session.h"
#include "ui/picture_chooser.h"

#include "graphics/graphics_manager.h"
#include "graphics/picture_frame.h"
#include "graphics/picture_loader.h"
#include "platform/guard.h"
#include "ui/bundled_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qn {

PictureChooser::PictureChooser(AppServices& services, AppWindows& windows, QSize pictureSize, QWidget* editor)
    : QObject(editor), services_(services), windows_(windows)
{
    picture_ = new PictureFrame(pictureSize, editor);
    picture_->Image().setCursor(Qt::PointingHandCursor);
    chooseButton_ = new QToolButton(editor);
    chooseButton_->setObjectName("SpeedButton1");
    chooseButton_->setToolTip("Open graph manager");
    chooseButton_->setIcon(ThemedStyleIcon("folder-pictures", QStyle::SP_DirOpenIcon));
    clearButton_ = new QToolButton(editor);
    clearButton_->setObjectName("SpeedButton2");
    clearButton_->setToolTip("Clear image");
    clearButton_->setIcon(ThemedStyleIcon("edit-clear", QStyle::SP_DialogResetButton));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(chooseButton_);
    buttons->addWidget(clearButton_);
    buttons->addStretch(1);
    column_ = new QVBoxLayout;
    column_->addWidget(picture_);
    column_->addLayout(buttons);

    // Wraps a member handler as a slot that runs it through RunGuarded with the dialogs service,
    // so all three connections share one form.
    const auto guarded = [this](void (PictureChooser::*handler)()) {
        return [this, handler] { RunGuarded(services_.dialogs, [&] { (this->*handler)(); }); };
    };
    connect(picture_, &PictureFrame::clicked, this, guarded(&PictureChooser::PickPicture));
    connect(chooseButton_, &QToolButton::clicked, this, guarded(&PictureChooser::PickPicture));
    connect(clearButton_, &QToolButton::clicked, this, guarded(&PictureChooser::ClearPicture));

    // Starts blank, with the frame white and no file name.
    ClearPicture();
}

void PictureChooser::ClearPicture()
{
    picture_->FillWhite();
    pictureFile_.clear();
}

void PictureChooser::ShowPicture(const std::string& name)
{
    // An empty name means no picture, so the frame is cleared rather than loaded.
    if (name.empty()) {
        ClearPicture();
        return;
    }
    // The name is kept before loading, so pictureFile_ follows the request.
    pictureFile_ = name;
    LoadPicture(services_.session.MutableWork(), services_.settings, services_.dialogs, name, picture_->Image());
}

void PictureChooser::PickPicture()
{
    // Without a graphics manager window there is nothing to choose from.
    if (windows_.graphicsManager == nullptr) return;
    // ChoosePicture gives no value when nothing was chosen, and the current picture stays.
    if (const auto chosen = windows_.graphicsManager->ChoosePicture()) ShowPicture(*chosen);
}

}  // namespace qn
