#pragma once

#include "ui/app_services.h"
#include "ui/app_windows.h"

#include <QDialog>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace qn {

class PictureFrame;

// "Graphics manager": lists the open work's pictures — the twelve default faces and the
// pictures imported into the work's "graph" folder — with their notes, previews the
// selected one, imports, erases and annotates pictures. The editors open it as a chooser
// ("Use" leaves with the selected picture); the main window opens it as a manager only,
// with "Use" disabled.
class GraphicsManager : public QDialog {
    Q_OBJECT
public:
    // The "Source" entries: which pictures the grid lists.
    enum Source : int { kAll = 0, kInternal = 1, kImported = 2 };

    GraphicsManager(AppServices& services, AppWindows& windows, QWidget* parent = nullptr);

    // Called before every showing: "All", the grid filled, the first picture previewed.
    void PrepareGraphicsManager();
    // The main window disables "Use" while it shows the window as a manager only.
    void SetUseEnabled(bool enabled);
    // PrepareGraphicsManager, then shows the window modally. The file name of the picture
    // chosen with "Use", or none when the person left with "Close".
    std::optional<std::string> ChoosePicture();
    // The file-name box: the chosen picture after "Use", empty after "Close".
    std::string ChosenFileName() const;

    // Fills the grid for the selected source: default faces, then imported pictures in
    // the order the folder lists them, each with its note. The engine's
    // importedPicturesCount becomes the number of imported pictures found.
    void FillPictureGrid();
    // Previews the picture of grid row `row` (1 = the first below the header) and puts
    // its name into the file-name box.
    void ShowRow(int row);
    // Makes the first row current and shows it; with no rows, a white preview.
    void ShowFirst();

    // The handlers of the four tool buttons.
    void ImportPicture();
    void ErasePicture();
    void EraseAllPictures();
    void EditNote();

    // The grid's current row, 1-based; 0 when there is none.
    int CurrentRow() const;
    void SetCurrentRow(int row);

    void reject() override;

private:
    Source SelectedSource() const;
    std::string GraphFolder() const;
    std::string NotesFilePath() const;
    std::string FileNameAt(int row) const;
    bool HoldsImportedPicture(int row) const;
    void SaveNotes();
    void UseClicked();
    template <typename Body>
    void Guarded(Body body);

    AppServices& services_;
    AppWindows& windows_;

    QComboBox* sourceCombo_;
    QToolButton* importButton_;
    QToolButton* eraseButton_;
    QToolButton* eraseAllButton_;
    QToolButton* noteButton_;
    QTableWidget* grid_;
    QLineEdit* fileNameEdit_;
    PictureFrame* preview_;
    QPushButton* closeButton_;
    QPushButton* useButton_;
};

}  // namespace qn
