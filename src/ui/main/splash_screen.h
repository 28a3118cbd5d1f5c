#pragma once

#include <QString>
#include <QWidget>

namespace qn {

// The borderless start-up picture, 504 x 376, centred on the screen. A missing or
// unreadable picture leaves it empty; start-up goes on.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(const QString& picturePath, QWidget* parent = nullptr);

    bool HasPicture() const;

    // Shows the window and paints it at once, before the event loop runs.
    void ShowNow();
};

// The start-up picture of the shared data folder `dataFolder`: its "splash.bmp" when it
// has one (as older versions shipped it, or put there in place of the shipped one), else
// the shipped "splash.png".
QString SplashPicturePath(const QString& dataFolder);

}  // namespace qn
