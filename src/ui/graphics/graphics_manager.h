#pragma once

#include "ui/common/app_services.h"

#include <QDialog>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QGridLayout;
class QTableWidget;
class QToolButton;

namespace qn {

class EditNoteWindow;
class PictureFrame;

// "Graphics manager": lists the open work's pictures — the twelve default faces and the
// pictures imported into the work's "graph" folder — with their notes, previews the
// selected one, imports, erases and annotates pictures. ChoosePicture runs it as the
// editors' picture chooser ("Use" leaves with the selected picture); ManagePictures runs
// it as a manager only, with "Use" disabled. Notes are edited in its own "Edit note"
// window.
class GraphicsManager : public QDialog {
    Q_OBJECT
public:
    GraphicsManager(AppServices& services, QWidget* parent);

    // Shows the window modally, prepared afresh. The file name of the picture chosen
    // with "Use", or none when the person left with "Close".
    std::optional<std::string> ChoosePicture();

public Q_SLOTS:
    // Shows the window modally, prepared afresh, with "Use" disabled.
    void ManagePictures();
    // Escape and "Close": leave choosing nothing.
    void reject() override;

private:
    // The "Source" entries: which pictures the grid lists.
    enum Source : int { kAll = 0, kInternal = 1, kImported = 2 };

    // The grid, made before the window is first prepared: a table view is one of the
    // dearest widgets to make, and most runs never open this window.
    void EnsureGridBuilt();
    // Called before every showing: "All", the grid filled, the first picture previewed.
    void PrepareGraphicsManager();
    // Fills the grid for the selected source: default faces, then imported pictures in
    // the order the folder lists them, each with its note.
    void FillPictureGrid();
    // Previews the picture of grid row `row` (1 = the first below the header) and puts
    // its name into the file-name box.
    void ShowRow(int row);
    // Makes the first row current and shows it; with no rows, a white preview.
    void ShowFirst();

    // The handlers of the four tool buttons and "Use".
    void ImportPicture();
    void ErasePicture();
    void EraseAllPictures();
    void EditNote();
    void UseClicked();

    Source SelectedSource() const;
    // The grid's current row, 1-based; 0 when there is none.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    std::string FileNameAt(int row) const;
    bool HoldsImportedPicture(int row) const;

    AppServices& services_;
    EditNoteWindow* editNote_;

    QComboBox* sourceCombo_;
    QToolButton* importButton_;
    QToolButton* eraseButton_;
    QToolButton* eraseAllButton_;
    QToolButton* noteButton_;
    QGridLayout* layout_;
    QTableWidget* grid_ = nullptr;
    QLineEdit* fileNameEdit_;
    PictureFrame* preview_;
    QPushButton* closeButton_;
    QPushButton* useButton_;
};

}  // namespace qn
