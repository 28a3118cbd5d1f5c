#pragma once

#include "ui/common/app_services.h"

#include <QObject>
#include <QSize>

#include <functional>
#include <optional>
#include <string>

class QToolButton;
class QVBoxLayout;
class QWidget;

namespace qn {

class PictureFrame;

// The picture area of the character and location editors: the framed picture and, under
// it, "Open graph manager" (SpeedButton1) and "Clear image" (SpeedButton2). A click on the
// picture or on SpeedButton1 lets the person choose the picture with the chooser the
// editor was given. The widgets are the editor's children, so the editor lays them out
// (Column()) and puts the buttons in its tab order.
class PictureChooser : public QObject {
    Q_OBJECT
public:
    // Asks the person for a picture: its bare file name, or none when they chose none.
    using Chooser = std::function<std::optional<std::string>()>;

    PictureChooser(AppServices& services, QSize pictureSize, QWidget* editor);

    void SetChooser(Chooser chooser) { chooser_ = std::move(chooser); }

    // A white picture area and no picture.
    void ClearPicture();
    // Shows picture `name`; an empty name clears the area instead. A picture found in
    // neither picture folder is named in the area; one that cannot be read leaves it
    // white. The name is kept all the same.
    void ShowPicture(const std::string& name);
    // Lets the person choose the picture; choosing none keeps the current one.
    void PickPicture();

    // The bare file name of the picture shown; empty when none.
    const std::string& PictureFile() const { return pictureFile_; }

    // The picture above its buttons, not yet in any layout.
    QVBoxLayout* Column() const { return column_; }
    QToolButton* ChooseButton() const { return chooseButton_; }
    QToolButton* ClearButton() const { return clearButton_; }

private:
    AppServices& services_;
    Chooser chooser_;
    std::string pictureFile_;

    PictureFrame* picture_;
    QToolButton* chooseButton_;
    QToolButton* clearButton_;
    QVBoxLayout* column_;
};

}  // namespace qn
