/*
 * Waits for the user's folder through HoldForSnapshotChange, with a window. The show step builds
 * an application-modal busy dialog. keepDrawing, called while waiting, handles events for up to 50
 * ms, then throws WaitCancelled once Cancel was pressed. That exception leaves the hold and
 * becomes false here, and the dialog owned by waiting goes when the function returns.
 */
#include "ui/common/user_folder_waiting.h"

#include "platform/qt_text.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <exception>
#include <memory>

namespace qn {

namespace {

// Thrown only by keepDrawing, to leave the wait.
class WaitCancelled : public std::exception {};

}  // namespace

bool HoldForSnapshotChangeFromWindow(std::optional<WholeWorkRun>& held, const _qnSettings& settings, QWidget* parent)
{
    std::unique_ptr<QProgressDialog> waiting;
    const auto show = [&] {
        waiting = std::make_unique<QProgressDialog>(
            QCoreApplication::translate("qn::UserFolderWaiting", kUserFolderWaitingText),
            QCoreApplication::translate("qn::UserFolderWaiting", "Cancel"), 0, 0, parent);
        waiting->setWindowTitle(QStringLiteral("Quillnest"));
        waiting->setWindowModality(Qt::ApplicationModal);  // nothing else changes the work meanwhile
        waiting->setMinimumDuration(0);
        waiting->setFixedSize(waiting->sizeHint());
        waiting->show();
    };
    const auto keepDrawing = [&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (waiting->wasCanceled()) throw WaitCancelled();
    };
    try {
        HoldForSnapshotChange(held, settings, LockWaiting {true, show, keepDrawing});
    } catch (const WaitCancelled&) {
        return false;
    }
    return true;
}

}  // namespace qn
