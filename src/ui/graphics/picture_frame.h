#pragma once

#include <QFrame>

class QLabel;

namespace qn {

// A picture area inside a one-pixel frame: the frame is "Bevel1", the picture inside it
// "Image1", one pixel in from each side. LoadPicture draws on Image(). A click on the
// picture emits clicked(), with which the editors let the person choose another picture.
class PictureFrame : public QFrame {
    Q_OBJECT
public:
    PictureFrame(QSize pictureSize, QWidget* parent = nullptr);

    QLabel& Image() { return *image_; }
    const QLabel& Image() const { return *image_; }
    // Fills the whole picture area with white.
    void FillWhite();
    // A white area that says `note` in its middle, in place of a picture.
    void ShowNote(const QString& note);

Q_SIGNALS:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* image_;
};

}  // namespace qn
