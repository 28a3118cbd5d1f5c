#include "ui/splash_screen.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace qn {

SplashScreen::SplashScreen(const QString& picturePath, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("splashScreen");
    setFixedSize(504, 376);
    auto* picture = new QLabel(this);
    picture->setObjectName("Image1");
    picture->move(0, 0);
    const QPixmap pixmap(picturePath);
    if (!pixmap.isNull()) {
        picture->setPixmap(pixmap);
        picture->resize(pixmap.size());
    }
}

bool SplashScreen::HasPicture() const
{
    const auto* picture = findChild<QLabel*>("Image1");
    return picture && !picture->pixmap().isNull();
}

void SplashScreen::ShowNow()
{
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
    repaint();
    QApplication::processEvents();
}

}  // namespace qn
