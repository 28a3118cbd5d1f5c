#pragma once

#include "ui/app_services.h"
#include "ui/app_windows.h"

#include <QDialog>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qn {

class PictureChooser;
struct LocationRecord;

// "Location editor": adds a location or edits one in place. The main window empties it
// (ClearLocationEditor), loads the location when editing, sets the engine's editExisting
// and editIndex, and shows it modally.
class LocationEditor : public QDialog {
    Q_OBJECT
public:
    LocationEditor(AppServices& services, AppWindows& windows, QWidget* parent = nullptr);

    // Empty fields and no picture.
    void ClearLocationEditor();
    // Shows the location at `position`; a position without a location changes nothing.
    void LoadLocation(int position);
    // Stores the fields into the location at editIndex (editExisting) or a new one,
    // closes the window and refreshes the main window's grid.
    void SaveLocation();

    // A white picture area and no picture.
    void ClearPicture();
    // Lets the person choose the picture in the Graphics manager; "Close" there keeps
    // the current one.
    void PickPicture();

    // The bare file name of the picture shown; empty when none.
    const std::string& PictureFile() const;

private:
    void OkClicked();
    void StoreFields(LocationRecord& location) const;

    AppServices& services_;
    AppWindows& windows_;

    QLineEdit* nameEdit_;
    QPlainTextEdit* descriptionMemo_;
    PictureChooser* picture_;
    QPushButton* okButton_;
    QPushButton* closeButton_;
};

}  // namespace qn
