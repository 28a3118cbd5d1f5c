// The menu bar: its menus, their shortcuts, and the commands of the Work, Editor,
// Actions and Help menus.

#include "ui/main/main_window.h"

#include "model/recent_works.h"
#include "model/settings.h"
#include "model/work_lock.h"
#include "model/work_session.h"
#include "output/sample_work.h"
#include "output/work_backup.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/main/about_window.h"
#include "ui/common/guarded_slot.h"
#include "ui/common/object_names.h"
#include "ui/output/action_center_window.h"
#include "ui/common/web_addresses.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QUrl>

namespace qn {

// ---------------------------------------------------------------------------------------
// Building the menus

QMenu* MainWindow::BuildMenu(QMenu* menu, std::initializer_list<MenuEntry> entries)
{
    // An entry whose object name is null becomes a separator; only that field is tested. Every
    // other entry gets an action. The menu is returned so that the caller can chain setObjectName
    // on it.
    for (const MenuEntry& entry : entries) {
        if (entry.objectName == nullptr) {
            menu->addSeparator();
            continue;
        }
        // The caption was only marked by QT_TR_NOOP in the table; it is translated here, when the
        // menu is built.
        QAction* action = menu->addAction(tr(entry.caption));
        action->setObjectName(entry.objectName);
        // The new action is stored in the MainWindow member that the entry points to, so later
        // code can reach it by name. BuildShortcuts and the insertMenu call below depend on it, so
        // they must run after the menus are built.
        this->*entry.action = action;
        // The handler runs inside GuardedSlot, so an exception it throws is reported through the
        // dialogs service rather than escaping into Qt's event loop.
        if (entry.handler != nullptr)
            connect(action, &QAction::triggered, this, GuardedSlot(services_.dialogs, this, entry.handler));
    }
    return menu;
}

void MainWindow::BuildMenus()
{
    // Only the null object name matters to BuildMenu; the other null fields just fill the
    // aggregate.
    constexpr MenuEntry separator {nullptr, nullptr, nullptr, nullptr};
    QMenuBar* bar = menuBar();
    bar->setObjectName(object_names::main_window::kMenuBar);

    workMenu_ = BuildMenu(
        bar->addMenu(tr("&Work")),
        {
            {&MainWindow::newAction_, object_names::main_window::kNewItem, QT_TR_NOOP("New"), &MainWindow::NewWork},
            {&MainWindow::newWithWizardAction_, object_names::main_window::kNewWithWizardItem,
             QT_TR_NOOP("New with Wizard"), &MainWindow::NewWorkWithWizard},
            {&MainWindow::openAction_, object_names::main_window::kOpenItem, QT_TR_NOOP("Open"), &MainWindow::OpenWork},
            {&MainWindow::saveAction_, object_names::main_window::kSaveItem, QT_TR_NOOP("Save"),
             &MainWindow::SaveCommand},
            {&MainWindow::saveAsAction_, object_names::main_window::kSaveAsItem, QT_TR_NOOP("Save as"),
             &MainWindow::SaveAsCommand},
            {&MainWindow::closeAction_, object_names::main_window::kCloseItem, QT_TR_NOOP("Close"),
             &MainWindow::CloseWork},
            separator,
            {&MainWindow::printSetupAction_, object_names::main_window::kPrintSetupItem, QT_TR_NOOP("Print setup"),
             &MainWindow::PrintSetup},
            {&MainWindow::workPropertiesAction_, object_names::main_window::kWorkPropertiesItem,
             QT_TR_NOOP("Properties"), &MainWindow::OpenWorkProperties},
            {&MainWindow::automaticBackupsAction_, object_names::own::main_window::kAutomaticBackupsItem,
             QT_TR_NOOP("Automatic backups\u2026"), &MainWindow::OpenAutomaticBackups},
            {&MainWindow::goalsAction_, object_names::own::main_window::kGoalsItem, QT_TR_NOOP("Goals\u2026"),
             &MainWindow::OpenGoals},
            {&MainWindow::searchAction_, object_names::own::main_window::kSearchItem, QT_TR_NOOP("Search\u2026"),
             &MainWindow::OpenSearch},
            {&MainWindow::compileAction_, object_names::own::main_window::kCompileItem,
             QT_TR_NOOP("Compile manuscript\u2026"), &MainWindow::OpenCompile},
            {&MainWindow::importAction_, object_names::own::main_window::kImportItem,
             QT_TR_NOOP("Import manuscript\u2026"), &MainWindow::OpenImport},
            {&MainWindow::timelineAction_, object_names::own::main_window::kTimelineItem, QT_TR_NOOP("Timeline\u2026"),
             &MainWindow::OpenTimeline},
            {&MainWindow::appearancesAction_, object_names::own::main_window::kAppearancesItem,
             QT_TR_NOOP("Appearances\u2026"), &MainWindow::OpenAppearances},
            separator,
            {&MainWindow::quitAction_, object_names::main_window::kQuitItem, QT_TR_NOOP("Quit"), &MainWindow::Quit},
        });
    workMenu_->setObjectName(object_names::main_window::kWorkMenu);
    // Open recent follows Open; it is filled each time the Work menu opens, so that
    // works another run opened meanwhile show too.
    recentMenu_ = new QMenu(tr("Open &recent"), workMenu_);
    recentMenu_->setObjectName(object_names::own::main_window::kRecentMenu);
    recentMenu_->setToolTipsVisible(true);
    // Inserting before saveAction_ places the submenu straight after Open. This works only because
    // the BuildMenu call above has already set saveAction_.
    workMenu_->insertMenu(saveAction_, recentMenu_);
    // Entries are made once and refilled, never deleted: the one chosen may still be
    // delivering its signal when the list changes.
    for (std::size_t i = 0; i < RecentWorks::kMaxCount; ++i) {
        // There is a fixed pool of RecentWorks::kMaxCount hidden entries. FillRecentMenu shows,
        // relabels and hides them as the list requires.
        QAction* entry = recentMenu_->addAction(QString());
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this, [this, entry] {
            // The path is copied out of the entry before OpenRecentWork runs. That method can call
            // FillRecentMenu, which rewrites this same entry's data.
            const std::string work = ToStdString(entry->data().toString());
            RunGuarded(services_.dialogs, [this, &work] { OpenRecentWork(work); });
        });
    }
    // The refill hangs on the Work menu rather than the submenu because FillRecentMenu also
    // enables or disables the submenu, which must be settled before the Work menu is drawn.
    connect(workMenu_, &QMenu::aboutToShow, this, [this] { RunGuarded(services_.dialogs, [this] { FillRecentMenu(); }); });
    BuildMenu(bar->addMenu(tr("&Editor")),
              {
                  {&MainWindow::graphicsManagerAction_, object_names::main_window::kGraphicsManagerItem,
                   QT_TR_NOOP("Graphics manager"), &MainWindow::OpenGraphicsManager},
                  {&MainWindow::preferencesAction_, object_names::main_window::kPreferencesItem,
                   QT_TR_NOOP("Properties"), &MainWindow::OpenPreferences},
              })
        ->setObjectName(object_names::main_window::kEditorMenu);
    // Each Actions entry, and Completize, opens the same Action Center window, which is told by
    // the page value carried in the signal which page to show.
    BuildMenu(bar->addMenu(tr("&Actions")),
              {
                  {&MainWindow::exportAction_, object_names::main_window::kExportItem, QT_TR_NOOP("Export to TXT"),
                   &MainWindow::OpenActionCenter},
                  {&MainWindow::printLibraryAction_, object_names::main_window::kPrintLibraryItem,
                   QT_TR_NOOP("Print library"), &MainWindow::OpenPrintLibrary},
                  {&MainWindow::backupAction_, object_names::main_window::kBackupItem, QT_TR_NOOP("BackUp work"),
                   &MainWindow::OpenBackupWork},
                  {&MainWindow::restoreAction_, object_names::main_window::kRestoreItem, QT_TR_NOOP("Restore work"),
                   &MainWindow::OpenRestoreWork},
                  {&MainWindow::completizeAction_, object_names::main_window::kCompletizeItem,
                   QT_TR_NOOP("Completize work"), &MainWindow::OpenCompletizeWork},
              })
        ->setObjectName(object_names::main_window::kActionsMenu);
    BuildMenu(bar->addMenu(tr("&Help")),
              {
                  {&MainWindow::webPageAction_, object_names::main_window::kWebPageItem, QT_TR_NOOP("Web page"),
                   &MainWindow::OpenWebPage},
                  {&MainWindow::onlineManualAction_, object_names::main_window::kOnlineManualItem,
                   QT_TR_NOOP("Online manual"), &MainWindow::OpenOnlineManual},
                  {&MainWindow::sampleWorkAction_, object_names::main_window::kSampleWorkItem,
                   QT_TR_NOOP("Open the sample work"), &MainWindow::OpenSampleWork},
                  {&MainWindow::aboutAction_, object_names::main_window::kAboutItem, QT_TR_NOOP("About QN"),
                   &MainWindow::ShowAbout},
              })
        ->setObjectName(object_names::main_window::kHelpMenu);
}

// This uses the action members that BuildMenus stored, so it must be called after that.
void MainWindow::BuildShortcuts()
{
    // Ctrl+W opens the Work menu; the usual shortcuts of a Linux program work beside it.
    auto* workMenuShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    // Setting the menu's action active on the bar opens the Work menu as if its title had been
    // clicked.
    connect(workMenuShortcut, &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(workMenu_->menuAction()); });
    newAction_->setShortcut(QKeySequence::New);
    openAction_->setShortcut(QKeySequence::Open);
    saveAction_->setShortcut(QKeySequence::Save);
    saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // QuitRole lets Qt move Quit to the place the platform expects for it.
    quitAction_->setMenuRole(QAction::QuitRole);
    searchAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    // Plain Ctrl+F is a separate window shortcut, while the menu item carries Ctrl+Shift+F. Both
    // reach OpenSearch.
    searchShortcut_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(searchShortcut_, &QShortcut::activated, this, GuardedSlot(services_.dialogs, this, &MainWindow::OpenSearch));
    timelineAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));
    appearancesAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
}

// ---------------------------------------------------------------------------------------
// Work menu

bool MainWindow::SaveTo(const std::string& fileName)
{
    // An empty name saves to the session's current file; any other name saves under that name. A
    // FileError is shown and makes the result false. On success, the status bar reports it and the
    // file is added to the recent works.
    try {
        if (fileName.empty())
            services_.session.Save();
        else
            services_.session.SaveAs(fileName);
    } catch (const FileError& error) {
        services_.dialogs.ShowError(ToStdString(tr("The work was not saved. %1").arg(ToQString(error.what()))));
        return false;
    }
    ShowStatusMessage(tr("Work successfully saved."));
    // RememberRecentWork handles its own file errors, so a failure to update the recent list never
    // turns a successful save into false.
    RememberRecentWork();
    return true;
}

// Saves to the work's own file; only a work that has never been saved asks for a name.
bool MainWindow::SaveWork()
{
    if (!services_.session.hasFileName()) return SaveWorkAs();
    return SaveTo({});
}

bool MainWindow::SaveWorkAs()
{
    const WorkSession& session = services_.session;
    // The dialog starts in the works folder, suggests the work's current file path and adds the
    // qnd suffix when none is typed. A cancel returns no value.
    const auto chosen =
        services_.dialogs.SaveFileName({ToStdString(tr("Save work to file")), services_.settings.worksPath + "/",
                                        session.workFilePath(), ToStdString(tr("Quillnest (*.qnd);;All files (*)")), "qnd"});
    if (!chosen) return false;
    // The comparison is made before saving, against the path the work had when the dialog opened.
    const bool differs = *chosen != session.workFilePath();
    if (!SaveTo(*chosen)) return false;
    // Only the file is renamed, so the person is told which data folder the work still uses.
    if (differs)
        services_.dialogs.ShowMessage(ToStdString(tr("Work was saved with new name, but data folder remains \"%1\" !")
                                            .arg(ToQString(session.work().dataFolder.view()))));
    return true;
}

// The menu table needs a void handler, so the result of SaveWork is dropped here.
void MainWindow::SaveCommand()
{
    SaveWork();
}

void MainWindow::SaveAsCommand()
{
    SaveWorkAs();
}

void MainWindow::NewWork()
{
    // Confirmation comes first and the unsaved-changes offer second. Refusing either leaves the
    // open work untouched.
    if (!services_.dialogs.AskYesNo(ToStdString(tr("Start new work?")))) return;
    if (!OfferToSave()) return;
    services_.session.NewWork();
    // The new work receives its name, folder and file there.
    Q_EMIT workPropertiesRequested();
}

void MainWindow::NewWorkWithWizard()
{
    // Unlike New, there is no "start new work?" question; OfferToSave alone guards the open work.
    if (!OfferToSave()) return;
    Q_EMIT wizardRequested();
}

void MainWindow::OpenWork()
{
    // Unsaved changes are settled before the file dialog appears. A cancelled dialog then changes
    // nothing more.
    if (!OfferToSave()) return;
    const auto chosen =
        services_.dialogs.OpenFileName({ToStdString(tr("Open work from file")), services_.settings.worksPath + "/", "",
                                        ToStdString(tr("Quillnest (*.qnd);;All files (*)")), "qnd"});
    if (!chosen) return;
    OpenWorkFile(*chosen);
}

void MainWindow::OpenWorkFile(const std::string& fileName)
{
    // Asked before anything of the open work changes; No, the default, leaves it open.
    const auto openAnyway = [&](const WorkLockHolder& holder) {
        // The question names the file and the current holder of its lock. The answer decides
        // whether the open goes ahead despite the lock.
        return services_.dialogs.AskYesNo(OpenAnywayQuestion(fileName, holder));
    };
    try {
        // A restore of this work killed in the middle of its swap is finished or undone
        // before it is read, as at start-up.
        RecoverRestoresBeforeOpening(services_.settings, fileName);
        // Another kind of file would open as an empty work bound to its name, and the
        // next Save would overwrite it: it is refused instead.
        switch (services_.session.OpenWork(fileName, services_.settings, services_.dialogs, openAnyway)) {
        // Only a work that really opened joins the recent list. A refusal, whether from the lock
        // question or another declined step, ends silently.
        case WorkSession::OpenResult::kOpened: RememberRecentWork(); break;
        case WorkSession::OpenResult::kNotAWorkFile:
            services_.dialogs.ShowError(
                ToStdString(tr("\"%1\" is not a Quillnest work file of a version this program reads.").arg(ToQString(fileName))));
            break;
        case WorkSession::OpenResult::kDeclined: break;
        }
    } catch (const FileError& error) {
        // Errors from the restore recovery and from the open itself both arrive here and are shown
        // as they are.
        services_.dialogs.ShowError(error.what());
    }
}

void MainWindow::FillRecentMenu()
{
    // The list is read from the user folder on each call, so works added by another run are
    // included.
    const std::vector<std::string> works = RecentWorks::InUserFolder(services_.settings.userPath).List();
    const QList<QAction*> entries = recentMenu_->actions();
    // The first works.size() entries are shown and the rest hidden. For example, with 2 works and
    // a pool of 5, entries 0 and 1 are filled and entries 2 to 4 are hidden. If the list were
    // longer than the pool, the extra works would not appear.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QAction* entry = entries[i];
        const bool listed = i < static_cast<qsizetype>(works.size());
        entry->setVisible(listed);
        if (!listed) continue;
        // An & in a file name is shown, not taken for a shortcut letter.
        entry->setText(ToQString(LastPathComponent(works[i])).replace('&', "&&"));
        entry->setToolTip(ToQString(works[i]));
        entry->setData(ToQString(works[i]));
    }
    // With no recent works, the submenu is disabled rather than opening empty.
    recentMenu_->setEnabled(!works.empty());
}

void MainWindow::OpenRecentWork(const std::string& fileName)
{
    // A missing file is dropped from the list and the menu is refilled before OfferToSave. The
    // open work is therefore left alone in this case.
    if (!FileExists(fileName)) {
        RecentWorks::InUserFolder(services_.settings.userPath).Remove(fileName);
        FillRecentMenu();
        services_.dialogs.ShowMessage(
            ToStdString(tr("\"%1\" no longer exists. It was removed from the recent works.").arg(ToQString(fileName))));
        return;
    }
    if (!OfferToSave()) return;
    OpenWorkFile(fileName);
}

void MainWindow::RememberRecentWork()
{
    try {
        // The path is taken from the session after the save or open, so a Save As records its new
        // name.
        RecentWorks::InUserFolder(services_.settings.userPath).Add(services_.session.workFilePath());
        FillRecentMenu();
    } catch (const FileError& error) {
        // A failure here only appears in the status bar, because the save or open that called this
        // has already succeeded.
        ShowStatusMessage(tr("The recent works were not updated: %1").arg(ToQString(error.what())));
    }
}

void MainWindow::CloseWork()
{
    // The work is closed only after any unsaved changes are saved or discarded.
    if (!OfferToSave()) return;
    services_.session.CloseWork();
}

void MainWindow::OpenWorkProperties()
{
    Q_EMIT workPropertiesRequested();
}

// ---------------------------------------------------------------------------------------
// Editor and Help menus

void MainWindow::OpenGraphicsManager()
{
    Q_EMIT graphicsManagerRequested();
}

void MainWindow::OpenPreferences()
{
    Q_EMIT preferencesRequested();
}

void MainWindow::OpenWebPage()
{
    // The address opens in the desktop's default browser; the result of openUrl is not checked.
    QDesktopServices::openUrl(QUrl(kWebPageAddress));
}

void MainWindow::OpenOnlineManual()
{
    QDesktopServices::openUrl(QUrl(kOnlineManualAddress));
}

void MainWindow::OpenSampleWork()
{
    if (!OfferToSave()) return;
    // CopySampleWork puts the sample into the works folder, so the person edits a copy. Its copied
    // flag says whether the copy was made now or already existed.
    SampleCopy copy;
    try {
        copy = CopySampleWork(services_.settings.dataPath + "/" + kSampleFolderName, services_.settings.worksPath);
    } catch (const FileError& error) {
        services_.dialogs.ShowError(error.what());
        return;
    }
    OpenWorkFile(copy.workFile);
    // OpenWorkFile reports its own failures and returns nothing. The session is checked so that
    // the message appears only when the sample copy is really the open work.
    if (!services_.session.HasWork() || services_.session.workFilePath() != copy.workFile) return;
    ShowStatusMessage(copy.copied ? tr("The sample work was copied to %1: it is yours to change.").arg(ToQString(copy.workFile))
                                  : tr("This is your copy of the sample work, %1.").arg(ToQString(copy.workFile)));
}

void MainWindow::ShowAbout()
{
    // The readme is read again at each showing, limited to a small file, so the text follows the
    // file on disk.
    const std::string text = ReadWholeFile(services_.settings.docsPath + "/readme.txt", read_limits::kSmallFile);
    aboutWindow_->SetReadmeText(ToQString(text));
    aboutWindow_->show();
    aboutWindow_->raise();
}

// ---------------------------------------------------------------------------------------
// Actions menu and printer set-up

void MainWindow::OpenActionCenter()
{
    // This and the other Action Center entries emit one signal, which differs only in the page
    // value it carries.
    Q_EMIT actionCenterRequested(ActionCenterWindow::kExport);
}

void MainWindow::OpenPrintLibrary()
{
    Q_EMIT actionCenterRequested(ActionCenterWindow::kPrint);
}

void MainWindow::OpenBackupWork()
{
    Q_EMIT actionCenterRequested(ActionCenterWindow::kBackup);
}

void MainWindow::OpenRestoreWork()
{
    Q_EMIT actionCenterRequested(ActionCenterWindow::kRestore);
}

void MainWindow::OpenAutomaticBackups()
{
    Q_EMIT automaticBackupsRequested();
}

void MainWindow::OpenGoals()
{
    Q_EMIT goalsRequested();
}

void MainWindow::OpenSearch()
{
    // With no open work, neither the menu item nor the Ctrl+F shortcut does anything.
    if (noWork) return;
    Q_EMIT searchRequested();
}

void MainWindow::OpenCompile()
{
    if (noWork) return;
    Q_EMIT compileRequested();
}

// Open with or without a work: the import makes a new work, which then replaces the open
// one, so its unsaved changes are dealt with first.
void MainWindow::OpenImport()
{
    if (!OfferToSave()) return;
    Q_EMIT importRequested();
}

// No offer to save is made here because OpenImport already made it before the import began.
void MainWindow::OpenImportedWork(const QString& workFile)
{
    OpenWorkFile(ToStdString(workFile));
}

void MainWindow::OpenTimeline()
{
    if (noWork) return;
    Q_EMIT timelineRequested();
}

void MainWindow::OpenAppearances()
{
    if (noWork) return;
    Q_EMIT appearancesRequested();
}

void MainWindow::OpenCompletizeWork()
{
    // Completize sits in the Actions menu and uses the same Action Center signal.
    Q_EMIT actionCenterRequested(ActionCenterWindow::kCompletize);
}

void MainWindow::PrintSetup()
{
    // The printer set-up is handled wherever this signal is connected; nothing else happens here.
    Q_EMIT printSetupRequested();
}

}  // namespace qn
