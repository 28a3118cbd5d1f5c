#pragma once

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

}  // namespace qn
