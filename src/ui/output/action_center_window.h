#pragma once

#include "ui/common/app_services.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPrinter;
class QPushButton;

namespace qn {

class ProgressRunner;

// "Action center": runs one of the five whole-work actions on the open work (export to a
// text file, printing, backup, restore, completize), export and printing for the sections
// ticked under "Scope".
//
// Made once and kept: closing only hides it, so the chosen action and the ticks stay for
// the run. Modeless beside the main window and a view of the work session; the printer
// chosen in its set-up dialog is kept for the run, and made only when first needed.
// Backup, restore, completize and printing run off the GUI thread with a progress window
// (ProgressRunner).
class ActionCenterWindow : public QDialog {
    Q_OBJECT
public:
    // The entries of the action list, in its order.
    enum Action : int { kExport = 0, kPrint = 1, kBackup = 2, kRestore = 3, kCompletize = 4 };

    explicit ActionCenterWindow(AppServices& services, QWidget* parent = nullptr);
    ~ActionCenterWindow() override;

    // The scope group is on for export and printing only; the ticks stay either way.
    void UpdateScope();
    // The printer that printing uses, as the set-up dialog left it. Made at its first
    // use: making one asks the printing system for its printers, which start-up need not
    // wait for.
    QPrinter& printer();
    bool HasPrinter() const { return printer_ != nullptr; }
    bool IsRunning() const;

public Q_SLOTS:
    // Shows the window, not modal, on `action` (the Actions menu and the Action center button).
    void OpenOnAction(int action);
    // The printer set-up dialog, modal: the standard print dialog on the kept printer.
    void PrinterSetup();
    // Another work, or none, is open now.
    void WorkReplaced();

Q_SIGNALS:
    // A run has ended; `closed` when the action ran and the window closed.
    void runFinished(bool closed);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void RunClicked();
    // An action that is over: the window closes when it ran.
    void ActionEnded(bool ran);
    bool ExportWork();
    // Each starts its action off the GUI thread; false when it did not start.
    bool StartPrintWork();
    bool StartBackupWork();
    bool StartRestoreWork();
    bool StartCompletizeWork();
    bool ScopeTicked() const;
    // With no printer to print on, or PDF output chosen in Printer setup: asks for the
    // PDF file's name (asking again before an existing file is replaced) and sets the
    // printer to it. False when the person cancelled.
    bool ChoosePdfFile();

    AppServices& services_;
    std::unique_ptr<QPrinter> printer_;  // see printer()
    bool toldNoPrinter_ = false;
    ProgressRunner* runner_;

    QComboBox* actionList_;
    QGroupBox* scopeGroup_;
    std::array<QCheckBox*, 5> scopeBoxes_ {};
    QPushButton* printerSetupButton_;
    QPushButton* closeButton_;
    QPushButton* runButton_;
};

}  // namespace qn
