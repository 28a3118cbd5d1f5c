#pragma once

#include "output/whole_work_run.h"

#include <QtGlobal>

#include <optional>

class QWidget;

namespace qn {

class _qnSettings;

// What a window waiting for the user's folder says; shown through
// QCoreApplication::translate("qn::UserFolderWaiting", kUserFolderWaitingText).
inline constexpr const char* kUserFolderWaitingText =
    QT_TRANSLATE_NOOP("qn::UserFolderWaiting",
                      "Waiting for another backup, restore, completize or snapshot change of these works to end\u2026");

// Holds the user's folder for a snapshot change made from `parent` (HoldForSnapshotChange).
// While another run holds it, an automatic backup taken a moment ago or a backup from the
// command line, a small window over `parent` says what the change waits for, with Cancel,
// and the program's windows stay drawn but take no input. Returns false when the person cancelled; nothing
// is held then. Throws FileError when the lock cannot be taken at all.
bool HoldForSnapshotChangeFromWindow(std::optional<WholeWorkRun>& held, const _qnSettings& settings, QWidget* parent);

}  // namespace qn
