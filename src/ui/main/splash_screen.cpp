/*
 * Builds the start-up window as a frameless, always-on-top widget of fixed size with one child
 * label. The label shows the picture when it can be read. HasPicture finds that label by its
 * object name. ShowNow centres the window and paints it before the event loop starts.
 * SplashPicturePath chooses which picture file to show.
 */
#include "ui/main/splash_screen.h"

#include "platform/qt_picture_file.h"
#include "platform/qt_text.h"
#include "ui/common/object_names.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace qn {

SplashScreen::SplashScreen(const QString& picturePath, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(object_names::splash_screen::kWindow);
    setFixedSize(504, 376);
    auto* picture = new QLabel(this);
    picture->setObjectName(object_names::splash_screen::kImage);
    picture->move(0, 0);
    // A null image from the reader leaves the label without a pixmap, so the window stays plain
    // rather than stopping start-up.
    const QPixmap pixmap = QPixmap::fromImage(ReadPictureFileOrNull(ToStdString(picturePath), PictureOrigin::kProgram));
    if (!pixmap.isNull()) {
        picture->setPixmap(pixmap);
        picture->resize(pixmap.size());
    }
}

bool SplashScreen::HasPicture() const
{
    const auto* picture = findChild<QLabel*>(object_names::splash_screen::kImage);
    return picture && !picture->pixmap().isNull();
}

void SplashScreen::ShowNow()
{
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Subtracting the widget's own centre puts the window's middle, not its top-left corner,
        // on the middle of the available area.
        move(area.center() - rect().center());
    }
    show();
    repaint();
    // No event loop runs yet, so the pending show and paint events are handled here.
    QApplication::processEvents();
}

QString SplashPicturePath(const QString& dataFolder)
{
    const QString bmp = dataFolder + "/splash.bmp";
    return QFileInfo::exists(bmp) ? bmp : dataFolder + "/splash.png";
}

}  // namespace qn
