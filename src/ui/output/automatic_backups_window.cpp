/*
 * Lists the automatic backups kept under the user's path and restores the one chosen. The controls
 * are built on first show. Each show then refills the list and the status line before the dialog
 * runs modally, and a failure while filling keeps it from opening. Restore hands the chosen
 * backup's path to the program's restore through answering dialogs. The window closes only when
 * the work was restored.
 */
#include "ui/output/automatic_backups_window.h"

#include "model/settings.h"
#include "model/work_session.h"
#include "output/answering_dialogs.h"
#include "output/automatic_backups.h"
#include "output/work_backup.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "ui/common/app_services.h"
#include "ui/common/object_names.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>
#include <set>

namespace qn {

AutomaticBackupsWindow::AutomaticBackupsWindow(AppServices& services, QWidget* parent)
    : BuiltOnFirstUse(parent), services_(services)
{
    setObjectName(object_names::own::automatic_backups::kWindow);
    setWindowTitle(tr("Automatic backups"));
    resize(560, 380);
}

void AutomaticBackupsWindow::BuildControls()
{
    status_ = new QLabel(this);
    status_->setObjectName(object_names::own::automatic_backups::kStatusLabel);
    status_->setWordWrap(true);
    list_ = new QTreeWidget(this);
    list_->setObjectName(object_names::own::automatic_backups::kBackupList);
    list_->setAccessibleName(tr("Automatic backups"));
    list_->setHeaderLabels({tr("Work"), tr("Date"), tr("Time"), tr("Size")});
    list_->setRootIsDecorated(false);
    // Only the work column takes the spare width, so long work names get the room.
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* buttons = new QDialogButtonBox(this);
    auto* restore = buttons->addButton(tr("Restore"), QDialogButtonBox::ActionRole);
    restore->setObjectName(object_names::own::automatic_backups::kRestoreButton);
    buttons->addButton(QDialogButtonBox::Close)->setObjectName(object_names::own::automatic_backups::kCloseButton);
    // The restore runs through RunGuarded with the program's dialogs, as the filling does when the
    // window is shown.
    connect(restore, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [this] { RestoreChosen(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

void AutomaticBackupsWindow::ShowAutomaticBackups()
{
    EnsureBuilt();
    // RunGuarded returns false when filling failed; the window is then not shown at all.
    if (!RunGuarded(services_.dialogs, [this] { FillList(); })) return;
    // Blocks until the window is closed, or until a restore accepts it.
    exec();
}

void AutomaticBackupsWindow::FillList()
{
    // Cleared first, since each show refills the same list.
    list_->clear();
    const std::vector<AutomaticBackup> backups = ListAutomaticBackups(services_.settings.userPath);
    // Each backup under the name of the work it holds; the data folder's name where that
    // cannot be read, and beside it where two works' backups bear the same name.
    std::map<std::string, std::string> names;  // by data folder, from its newest backup
    // Only the first backup seen for a data folder is read for the name, so each folder's file is
    // opened once.
    for (const AutomaticBackup& backup : backups)
        if (!names.count(backup.work)) names[backup.work] = AutomaticBackupWorkName(backup.path);
    // Groups folders by name to find a name that more than one folder bears. For example, two
    // folders whose works are both named Novel show as "Novel (first folder)" and "Novel (second
    // folder)". A folder whose name came back empty shows as the folder alone.
    std::map<std::string, std::set<std::string>> foldersOfName;
    for (const auto& [folder, name] : names) foldersOfName[name].insert(folder);
    const auto shownName = [&](const std::string& folder) {
        // Every folder of the backups is in names, so this lookup never adds an entry.
        const std::string& name = names[folder];
        if (name.empty()) return QString::fromStdString(folder);
        if (foldersOfName[name].size() > 1)
            return QStringLiteral("%1 (%2)").arg(QString::fromStdString(name), QString::fromStdString(folder));
        return QString::fromStdString(name);
    };

    const QLocale locale;
    for (const AutomaticBackup& backup : backups) {
        auto* item = new QTreeWidgetItem(list_, {shownName(backup.work), QString::fromStdString(backup.date),
                                                 QString::fromStdString(backup.time),
                                                 locale.formattedDataSize(static_cast<qint64>(backup.size))});
        // The path kept in the user role is what RestoreChosen hands to the restore; the tooltip
        // shows the same path.
        item->setData(0, Qt::UserRole, QString::fromStdString(backup.path));
        item->setToolTip(0, QString::fromStdString(backup.path));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The top row is made current, so Restore acts without a click first.
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));

    // Only a FileError is caught, and it leaves backups counted as on, so the list and the rule
    // still show; any other error ends the filling.
    bool enabled = true;
    try {
        enabled = ReadAutomaticBackupSettings(services_.settings.userPath).enabled;
    } catch (const FileError&) {
        // The Properties window tells what is wrong with the file; here the rule is enough.
    }
    const QString rule = tr("A backup is taken when you save a changed work, at most once every ten minutes for "
                            "each work.");
    // Off is told before an empty list, so the person learns where to switch backups on.
    if (!enabled)
        status_->setText(tr("Automatic backups are off; switch them on in Editor \u2192 Properties \u2192 "
                            "Automatic backups."));
    else if (backups.empty())
        status_->setText(tr("No automatic backups yet. %1").arg(rule));
    else
        status_->setText(rule);
}

void AutomaticBackupsWindow::RestoreChosen()
{
    const QTreeWidgetItem* chosen = list_->currentItem();
    // Without a current row nothing is restored and the person is asked to choose.
    if (!chosen) {
        services_.dialogs.ShowMessage(ToStdString(tr("Choose a backup to restore.")));
        return;
    }
    // The program's restore asks for its file: it gets the chosen one, and asks and tells
    // the person everything else as it always does. It never waits here: the window would
    // stop answering while another whole-work run goes on.
    AnsweringDialogs dialogs(chosen->data(0, Qt::UserRole).toString().toStdString(), &services_.dialogs);
    // With no work open, the restore is given no open work.
    const _engine* openWork = services_.session.HasWork() ? &services_.session.work() : nullptr;
    // Only a restored work closes the window; any other outcome leaves it open on the same list
    // for another choice.
    if (RestoreWork(openWork, services_.settings, dialogs, {}, LockWaiting {false, {}, {}}) == RestoreOutcome::kRestored)
        accept();
}

}  // namespace qn
