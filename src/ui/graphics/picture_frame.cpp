/*
 * Builds a fixed-size framed picture area: a QLabel sits one pixel inside a plain one-pixel box
 * and shows either a white pixmap or a note drawn on white. A left-button release on the label is
 * turned into clicked().
 */
#include "ui/graphics/picture_frame.h"

#include "ui/common/object_names.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace qn {

PictureFrame::PictureFrame(QSize pictureSize, QWidget* parent) : QFrame(parent)
{
    setObjectName(object_names::picture_frame::kFrame);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The two extra pixels leave room for the one-pixel line on each side; for example, a 300x200
    // picture gives a 302x202 frame.
    setFixedSize(pictureSize + QSize(2, 2));

    image_ = new QLabel(this);
    image_->setObjectName(object_names::picture_frame::kImage);
    image_->setAccessibleName(tr("Picture"));
    image_->setGeometry(1, 1, pictureSize.width(), pictureSize.height());
    // The frame watches its own label's mouse events, so the label needs no subclass of its own.
    image_->installEventFilter(this);
    FillWhite();
}

void PictureFrame::FillWhite()
{
    QPixmap white(image_->size());
    white.fill(Qt::white);
    image_->setPixmap(white);
    image_->setAccessibleDescription(tr("No picture"));
}

void PictureFrame::ShowNote(const QString& note)
{
    QPixmap white(image_->size());
    white.fill(Qt::white);
    QPainter painter(&white);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    // The note is wrapped and centred inside an 8-pixel margin on every side.
    painter.drawText(white.rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, note);
    painter.end();
    image_->setPixmap(white);
    image_->setAccessibleDescription(note);
}

bool PictureFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left release still inside the label counts, so a press dragged off the picture and
    // released outside emits nothing.
    if (watched == image_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        image_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Q_EMIT clicked();
        // Returning true consumes the release, so the label never sees it.
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace qn
