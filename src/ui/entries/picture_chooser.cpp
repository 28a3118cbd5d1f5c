/*
 * Shows an entry's picture with buttons to choose or clear it, and keeps the chosen picture's name
 * in pictureFile_ for the editor to read. The frame and buttons are parented to the editor window,
 * and their layout column is handed to the editor to place. A click on the frame or on the choose
 * button runs the chooser function the editor set. The clear button empties both the frame and the
 * name.
 */
#include "ui/entries/picture_chooser.h"

#include "ui/graphics/picture_frame.h"
#include "ui/graphics/picture_loader.h"
#include "model/work_folder.h"
#include "model/work_session.h"
#include "platform/qt_text.h"
#include "ui/common/bundled_icons.h"
#include "ui/common/guarded_slot.h"
#include "ui/common/object_names.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qn {

PictureChooser::PictureChooser(AppServices& services, QSize pictureSize, QWidget* editor)
    : QObject(editor), services_(services)
{
    picture_ = new PictureFrame(pictureSize, editor);
    picture_->Image().setCursor(Qt::PointingHandCursor);
    chooseButton_ = new QToolButton(editor);
    chooseButton_->setObjectName(object_names::picture_chooser::kChooseButton);
    chooseButton_->setToolTip(tr("Open graph manager"));
    chooseButton_->setAccessibleName(tr("Open graph manager"));
    chooseButton_->setIcon(ThemedStyleIcon("folder-pictures", QStyle::SP_DirOpenIcon));
    clearButton_ = new QToolButton(editor);
    clearButton_->setObjectName(object_names::picture_chooser::kClearButton);
    clearButton_->setToolTip(tr("Clear image"));
    clearButton_->setAccessibleName(tr("Clear image"));
    clearButton_->setIcon(ThemedStyleIcon("edit-clear", QStyle::SP_DialogResetButton));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(chooseButton_);
    buttons->addWidget(clearButton_);
    buttons->addStretch(1);
    column_ = new QVBoxLayout;
    column_->addWidget(picture_);
    column_->addLayout(buttons);

    connect(picture_, &PictureFrame::clicked, this, GuardedSlot(services_.dialogs, this, &PictureChooser::PickPicture));
    connect(chooseButton_, &QToolButton::clicked, this,
            GuardedSlot(services_.dialogs, this, &PictureChooser::PickPicture));
    connect(clearButton_, &QToolButton::clicked, this,
            GuardedSlot(services_.dialogs, this, &PictureChooser::ClearPicture));

    // Starts blank with no name, so a new entry looks the same as one whose picture was cleared.
    ClearPicture();
}

void PictureChooser::ClearPicture()
{
    picture_->FillWhite();
    pictureFile_.clear();
}

void PictureChooser::ShowPicture(const std::string& name)
{
    // An empty name means no picture and is never looked up.
    if (name.empty()) {
        ClearPicture();
        return;
    }
    // Stored before the checks below, so the name survives both a missing file and a failed draw
    // and is saved again unchanged.
    pictureFile_ = name;
    // A picture erased from the work since the entry chose it: the area says so, without
    // an error box each time the entry opens; the name stays until another is chosen.
    if (!WorkFolder(services_.session.work(), services_.settings).FindPictureFile(name)) {
        picture_->ShowNote(tr("The picture \"%1\" is no longer among the work's pictures.").arg(ToQString(name)));
        return;
    }
    // Drawing fails without touching the area: what was shown before must not pass for
    // this entry's picture.
    picture_->FillWhite();
    LoadPicture(services_.session.work(), services_.settings, services_.dialogs, name, picture_->Image());
    // The image's accessible description names the picture, since the image itself has no text.
    picture_->Image().setAccessibleDescription(ToQString(name));
}

void PictureChooser::PickPicture()
{
    // Until the editor sets a chooser, the frame and the choose button do nothing.
    if (!chooser_) return;
    // A cancelled choice (no value) and an empty name both keep the current picture; only the
    // clear button removes it.
    if (const std::optional<std::string> chosen = chooser_(); chosen && !chosen->empty()) ShowPicture(*chosen);
}

}  // namespace qn
