#pragma once

#include "ui/common/built_on_first_use.h"

#include <QDialog>

class QLabel;
class QTreeWidget;

namespace qn {

struct AppServices;

// Work -> "Automatic backups…": the automatic backups of every work with their date, time
// and size, newest first, each under its work's name; Restore restores the chosen one
// through the program's restore. A line above the list says when backups are taken.
class AutomaticBackupsWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit AutomaticBackupsWindow(AppServices& services, QWidget* parent = nullptr);

public Q_SLOTS:
    void ShowAutomaticBackups();

private:
    // The list and the buttons, made when the window is first shown: a list view is one
    // of the dearest widgets to make, and most runs never open this window.
    void BuildControls() override;
    void FillList();
    void RestoreChosen();

    AppServices& services_;
    QLabel* status_ = nullptr;
    QTreeWidget* list_ = nullptr;
};

}  // namespace qn
