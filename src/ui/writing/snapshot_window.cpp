#include "ui/writing/snapshot_window.h"

#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/guard.h"
#include "ui/common/memo_lines.h"
#include "ui/common/object_names.h"
#include "ui/common/user_folder_waiting.h"
#include "writing/snapshot_store.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qn {

SnapshotWindow::SnapshotWindow(AppServices& services, QWidget* parent) : BuiltOnFirstUse(parent), services_(services)
{
    setObjectName(object_names::snapshot::kWindow);
    setWindowTitle(tr("Snapshot"));
    setFixedSize(310, 206);
}

void SnapshotWindow::BuildControls()
{
    auto* heading = new QLabel(tr("Description"), this);
    heading->setObjectName(object_names::snapshot::kHeadingLabel);
    heading->setGeometry(10, 8, 290, 20);

    descriptionMemo_ = new QPlainTextEdit(this);
    heading->setBuddy(descriptionMemo_);
    descriptionMemo_->setObjectName(object_names::snapshot::kDescriptionMemo);
    descriptionMemo_->setGeometry(10, 30, 290, 126);
    descriptionMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to the buttons; a description has no use for tab characters.
    descriptionMemo_->setTabChangesFocus(true);

    auto* create = new QPushButton(tr("Create"), this);
    create->setObjectName(object_names::snapshot::kCreateButton);
    create->setGeometry(118, 166, 86, 30);
    create->setDefault(true);
    connect(create, &QPushButton::clicked, this,
            [this] { RunGuarded(services_.dialogs, [this] { onCreateClicked(); }); });

    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(object_names::snapshot::kCancelButton);
    cancel->setGeometry(214, 166, 86, 30);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SnapshotWindow::CreateNewSnapshot()
{
    EnsureBuilt();
    descriptionMemo_->clear();
    descriptionMemo_->setFocus();
    exec();
}

void SnapshotWindow::onCreateClicked()
{
    // A snapshot that could not be made, or whose work could not be saved, is not there:
    // the window stays open with the description typed, for another try once the failure
    // shown is mended.
    std::optional<WholeWorkRun> held;
    if (!HoldForSnapshotChangeFromWindow(held, services_.settings, this)) return;
    CreateSnapshot(services_.session, services_.settings, services_.clock, MemoLines(*descriptionMemo_));
    accept();
}

}  // namespace qn
