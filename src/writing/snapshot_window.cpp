/*
 * A fixed-size dialog in which the person types a description for a new snapshot of the actual
 * chapter. CreateNewSnapshot empties and focuses the text box, then runs the dialog modally.
 * Create runs onCreateClicked through RunGuarded, which passes the description lines to
 * CreateSnapshot inside the session's edit.
 */
#include "writing/snapshot_window.h"

#include "model/work_session.h"
#include "platform/guard.h"
#include "ui/memo_lines.h"
#include "writing/snapshot_store.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qn {

SnapshotWindow::SnapshotWindow(AppServices& services, QWidget* parent) : QDialog(parent), services_(services)
{
    setObjectName("Form10");
    setWindowTitle("Snapshot");
    setFixedSize(310, 206);

    auto* heading = new QLabel("Description", this);
    heading->setObjectName("Label1");
    heading->setGeometry(10, 8, 290, 20);

    descriptionMemo_ = new QPlainTextEdit(this);
    descriptionMemo_->setObjectName("Memo1");
    descriptionMemo_->setGeometry(10, 30, 290, 126);
    descriptionMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* create = new QPushButton("Create", this);
    create->setObjectName("Button1");
    create->setGeometry(118, 166, 86, 30);
    connect(create, &QPushButton::clicked, this,
            [this] { RunGuarded(services_.dialogs, [this] { onCreateClicked(); }); });

    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Button2");
    cancel->setGeometry(214, 166, 86, 30);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SnapshotWindow::CreateNewSnapshot()
{
    descriptionMemo_->clear();
    descriptionMemo_->setFocus();
    // exec blocks until the dialog is accepted or rejected: Cancel rejects it, and onCreateClicked
    // always accepts it.
    exec();
}

void SnapshotWindow::onCreateClicked()
{
    // The window closes whatever happens: a failure is shown, and typing Create again
    // must not add a second snapshot.
    struct CloseWindow {
        QDialog* window;
        // Because accept is called from a destructor, it runs on a normal return and also when the
        // edit or the save throws, before the exception leaves onCreateClicked.
        ~CloseWindow() { window->accept(); }
    } close {this};

    WorkSession& session = services_.session;
    // The description is read before the edit starts, as one entry for each line of the text box.
    const Description description = MemoLines(*descriptionMemo_);
    const bool created = session.EditIfChanged([&](_engine& work) {
        return CreateSnapshot(work, services_.settings, services_.clock, description, SnapshotSave::kCallerSaves);
    });
    // The new count belongs in the work file at once; nothing added, nothing to save.
    if (created) session.SaveIfNamed();
}

}  // namespace qn
