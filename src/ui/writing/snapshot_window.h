#pragma once

#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"

#include <QDialog>

class QPlainTextEdit;

namespace qn {

// "Snapshot": the small modal window in which the writer describes a new snapshot of the
// actual chapter. Create adds it (the latest text, with this description and today's
// dates) and saves the work; Cancel adds nothing.
class SnapshotWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit SnapshotWindow(AppServices& services, QWidget* parent = nullptr);

public Q_SLOTS:
    // Shows the window with an empty description and waits until it is closed.
    void CreateNewSnapshot();

private:
    // The description box and the buttons: made when the window is first opened or
    // shown, as most runs never open it.
    void BuildControls() override;
    void onCreateClicked();

    AppServices& services_;
    QPlainTextEdit* descriptionMemo_ = nullptr;
};

}  // namespace qn
