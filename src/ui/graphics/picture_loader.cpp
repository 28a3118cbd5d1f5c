/*
 * Draws a named picture onto a QLabel. The work folder finds the file, ReadPictureFile decodes it,
 * and PictureTargetRect places it on a white pixmap the size of the label. Each failure is
 * reported through UserDialogs and answered with false.
 */
#include "ui/graphics/picture_loader.h"

#include "model/picture_geometry.h"
#include "model/work_folder.h"
#include "platform/file_error.h"
#include "platform/qt_picture_file.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace qn {

namespace {

QPixmap WhiteSurface(const QLabel& surface)
{
    QPixmap pixmap(surface.size());
    pixmap.fill(Qt::white);
    return pixmap;
}

}  // namespace

bool LoadPicture(const _engine& engine, const _qnSettings& settings, UserDialogs& dialogs,
                 const std::string& name, QLabel& surface)
{
    // When the folder cannot resolve the name, the function returns before the surface is touched,
    // so the previous picture stays.
    const auto path = WorkFolder(engine, settings).FindPictureFile(name);
    if (!path) {
        dialogs.ShowError(ToStdString(QCoreApplication::translate("qn::PictureLoader", "Error opening picture!")));
        return false;
    }

    QString decodeError;
    QImage image;
    std::string refused;
    // A FileError is caught and kept rather than passed on, so a refused read ends like a failed
    // decode: a white surface and an error message.
    try {
        image = ReadPictureFile(*path, &decodeError);
    } catch (const FileError& error) {
        refused = error.what();
    }
    QPixmap pixmap = WhiteSurface(surface);
    if (image.isNull()) {
        surface.setPixmap(pixmap);
        // The FileError's own text comes first; only without one is the decoder's message shown
        // together with the path.
        dialogs.ShowError(!refused.empty()
                              ? refused
                              : ToStdString(QCoreApplication::translate(
                                      "qn::PictureLoader",
                                      "Cannot show the picture \"%1\": the file is damaged or not a picture (%2)")
                                      .arg(ToQString(*path), decodeError)));
        return false;
    }

    const PictureRect target =
        PictureTargetRect(image.width(), image.height(), pixmap.width(), pixmap.height());
    // A target with no width or height draws nothing and leaves the white surface.
    if (target.Width() > 0 && target.Height() > 0) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(target.left, target.top, target.Width(), target.Height()), image);
    }
    surface.setPixmap(pixmap);
    return true;
}

}  // namespace qn
