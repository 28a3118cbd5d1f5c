/*
 * Shows the application preferences as a modal dialog with three pages: general options, the
 * editor command for each of four file formats, and automatic backups. The controls are built on
 * first use, and EnsureBuilt is called before they are touched. ShowPreferences fills them from
 * the settings and from the separately stored backup settings, then runs the dialog. Save writes
 * the settings back, writes the backup settings only when they changed or could not be read, then
 * accepts the dialog and emits preferencesSaved.
 */
#include "ui/main/preferences_window.h"

#include "model/settings.h"
#include "platform/file_error.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/object_names.h"
#include "ui/work/work_form_controls.h"
#include "ui/writing/detected_editors_window.h"
#include "writing/editor_detection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qn {

namespace {

QPushButton* Button(const char* objectName, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    // Without auto-default, Browse and Detect do not become the dialog's default button when
    // focused, so Enter keeps triggering Save.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

std::string PreferencesWindow::EditorFileFilter()
{
#ifdef Q_OS_WIN
    // On Windows, the first filter entry narrows the list to .exe files.
    return ToStdString(tr("Executable files [*.exe] (*.exe);;All files [*.*] (*)"));
#else
    // Programs here carry no suffix, so a name pattern cannot single them out: the first
    // entry shows every file, like the second, under the name the person looks for.
    return ToStdString(tr("Executable files (*);;All files (*)"));
#endif
}

PreferencesWindow::PreferencesWindow(AppServices& services, QWidget* parent)
    : BuiltOnFirstUse(parent), services_(services), detectedEditors_(new DetectedEditorsWindow(this))
{
    setObjectName(object_names::preferences::kWindow);
    setWindowTitle(tr("Application preferences"));
    // The dialog has a fixed size, so the page layouts must fit 505 x 282.
    setFixedSize(505, 282);
}

void PreferencesWindow::BuildControls()
{
    auto* pages = new QTabWidget(this);
    pages->setObjectName(object_names::preferences::kPages);
    pages->setAccessibleName(tr("Preferences"));
    BuildGeneralPage(pages);
    BuildEditorsPage(pages);
    BuildBackupsPage(pages);

    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(object_names::preferences::kCloseButton);
    auto* save = new QPushButton(tr("&Save"), this);
    save->setObjectName(object_names::preferences::kSaveButton);
    // Save is the default button, so Enter in any field saves.
    save->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);
    setTabOrder(save, close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &PreferencesWindow::onSaveClicked);
    // Close rejects the dialog without writing anything. Edits made so far are overwritten by
    // FillPreferences the next time the dialog is shown.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void PreferencesWindow::BuildGeneralPage(QTabWidget* pages)
{
    auto* general = new QWidget;
    general->setObjectName(object_names::preferences::kGeneralPage);
    // The first page is shown as it goes in, which polishes what it holds: added while
    // still empty, its controls are polished only when the window is first shown.
    pages->addTab(general, tr("&General"));
    managementCheck_ = new QCheckBox(tr("Enable &project management for new work"), general);
    managementCheck_->setObjectName(object_names::preferences::kManagementCheck);
    formatList_ = new QComboBox(general);
    formatList_->setObjectName(object_names::preferences::kFormatList);
    // The item order follows the format numbering minus one. For example, Rich text at index 1
    // stands for defaultWorkFormat 2; FillPreferences and onSaveClicked convert between the two.
    formatList_->addItems({tr("Plain text [*.txt]"), tr("Rich text format [*.rtf]"), tr("Microsoft word 2007 [*.docx]"),
                           tr("Open document [*.odt]")});
    prefixEdit_ = new QLineEdit(general);
    prefixEdit_->setObjectName(object_names::preferences::kPrefixEdit);
    askCheck_ = new QCheckBox(tr("&Ask, when file is not saved"), general);
    askCheck_->setObjectName(object_names::preferences::kAskCheck);
    labelsCheck_ = new QCheckBox(tr("Show &labels in main treeview"), general);
    labelsCheck_->setObjectName(object_names::preferences::kLabelsCheck);
    auto* generalLayout = new QGridLayout(general);
    generalLayout->addWidget(managementCheck_, 0, 0, 1, 2);
    generalLayout->addWidget(
        Caption(object_names::preferences::kFormatLabel, tr("Dafault work file &format"), formatList_, general), 1, 0);
    generalLayout->addWidget(formatList_, 1, 1);
    generalLayout->addWidget(
        Caption(object_names::preferences::kPrefixLabel, tr("Work folder p&refix"), prefixEdit_, general), 2, 0);
    generalLayout->addWidget(prefixEdit_, 2, 1);
    generalLayout->addWidget(askCheck_, 3, 0, 1, 2);
    generalLayout->addWidget(labelsCheck_, 4, 0, 1, 2);
    generalLayout->setColumnStretch(1, 1);
    generalLayout->setRowStretch(5, 1);
}

// A row for each format's editor: its command, Browse and Detect.
void PreferencesWindow::BuildEditorsPage(QTabWidget* pages)
{
    auto* editors = new QWidget;
    editors->setObjectName(object_names::preferences::kEditorsPage);
    auto* editorsLayout = new QGridLayout(editors);
    struct EditorRow {
        const char* label;
        QString caption;
        const char* edit;
        const char* browse;
        const char* detect;
    };
    // The rows are listed in format order, TXT, RTF, DOCX and ODT, and are indexed by format - 1
    // below.
    const EditorRow rows[] = {
        {object_names::preferences::kTxtEditorLabel, tr("&TXT editor"), object_names::preferences::kTxtEditorEdit,
         object_names::preferences::kTxtBrowseButton, object_names::preferences::kTxtDetectButton},
        {object_names::preferences::kRtfEditorLabel, tr("&RTF editor"), object_names::preferences::kRtfEditorEdit,
         object_names::preferences::kRtfBrowseButton, object_names::preferences::kRtfDetectButton},
        {object_names::preferences::kDocxEditorLabel, tr("D&OCX editor"), object_names::preferences::kDocxEditorEdit,
         object_names::preferences::kDocxBrowseButton, object_names::preferences::kDocxDetectButton},
        {object_names::preferences::kOdtEditorLabel, tr("OD&T editor"), object_names::preferences::kOdtEditorEdit,
         object_names::preferences::kOdtBrowseButton, object_names::preferences::kOdtDetectButton},
    };
    // Formats run from 1 to 4, the same numbers DetectEditor and onBrowseClicked take. Each lambda
    // captures its own format by value, so each button acts on its own row.
    for (int format = 1; format <= 4; ++format) {
        const EditorRow& row = rows[format - 1];
        auto* edit = new QLineEdit(editors);
        edit->setObjectName(row.edit);
        editorEdits_[format - 1] = edit;
        auto* browse = Button(row.browse, tr("Browse"), editors);
        auto* detect = Button(row.detect, tr("Detect"), editors);
        editorsLayout->addWidget(Caption(row.label, row.caption, edit, editors), format - 1, 0);
        editorsLayout->addWidget(edit, format - 1, 1);
        editorsLayout->addWidget(browse, format - 1, 2);
        editorsLayout->addWidget(detect, format - 1, 3);
        connect(browse, &QPushButton::clicked, this, [this, format] { onBrowseClicked(format); });
        connect(detect, &QPushButton::clicked, this,
                [this, format] { RunGuarded(services_.dialogs, [&] { DetectEditor(format); }); });
    }
    editorsLayout->setColumnStretch(1, 1);
    // The empty stretching row below the four editor rows keeps them at the top of the page.
    editorsLayout->setRowStretch(4, 1);
    pages->addTab(editors, tr("Te&xt processor"));
}

void PreferencesWindow::BuildBackupsPage(QTabWidget* pages)
{
    auto* backups = new QWidget;
    backups->setObjectName(object_names::own::preferences::kBackupsPage);
    backupsCheck_ = new QCheckBox(tr("&Keep a backup of the work after each save"), backups);
    backupsCheck_->setObjectName(object_names::own::preferences::kBackupsCheck);
    backupsKeptSpin_ = new QSpinBox(backups);
    backupsKeptSpin_->setObjectName(object_names::own::preferences::kKeptSpin);
    // The spin boxes cannot go below 1, so at least one backup and one megabyte are always stored.
    backupsKeptSpin_->setRange(1, static_cast<int>(kMostAutomaticBackupsKept));
    backupsBudgetSpin_ = new QSpinBox(backups);
    backupsBudgetSpin_->setObjectName(object_names::own::preferences::kBudgetSpin);
    backupsBudgetSpin_->setRange(1, static_cast<int>(kMostAutomaticBackupBudget));
    backupsBudgetSpin_->setSuffix(tr(" MB"));
    backupsNote_ = new QLabel(backups);
    backupsNote_->setObjectName(object_names::own::preferences::kBackupsNote);
    backupsNote_->setWordWrap(true);
    backupsNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* backupsLayout = new QGridLayout(backups);
    backupsLayout->addWidget(backupsCheck_, 0, 0, 1, 2);
    backupsLayout->addWidget(
        Caption(object_names::own::preferences::kKeptLabel, tr("&Number kept of each work"), backupsKeptSpin_, backups),
        1, 0);
    backupsLayout->addWidget(backupsKeptSpin_, 1, 1);
    backupsLayout->addWidget(Caption(object_names::own::preferences::kBudgetLabel, tr("Si&ze budget of each work"),
                                     backupsBudgetSpin_, backups),
                             2, 0);
    backupsLayout->addWidget(backupsBudgetSpin_, 2, 1);
    backupsLayout->addWidget(backupsNote_, 3, 0, 1, 2);
    backupsLayout->setColumnStretch(1, 1);
    backupsLayout->setRowStretch(4, 1);
    // The spins follow the check box while the person edits. FillPreferences also sets them
    // directly, because setChecked emits toggled only when the state actually changes.
    connect(backupsCheck_, &QCheckBox::toggled, backupsKeptSpin_, &QWidget::setEnabled);
    connect(backupsCheck_, &QCheckBox::toggled, backupsBudgetSpin_, &QWidget::setEnabled);
    pages->addTab(backups, tr("Automatic &backups"));
}

void PreferencesWindow::ShowPreferences()
{
    RunGuarded(services_.dialogs, [&] {
        FillPreferences();
        exec();
    });
}

void PreferencesWindow::FillPreferences()
{
    EnsureBuilt();
    const _qnSettings& settings = services_.settings;
    // The pointer array follows the same TXT, RTF, DOC, ODT order as editorEdits_, so index i
    // pairs each field with its setting.
    const std::string* commands[] = {&settings.editorTXT, &settings.editorRTF, &settings.editorDOC,
                                     &settings.editorODT};
    for (std::size_t i = 0; i < editorEdits_.size(); ++i)
        editorEdits_[i]->setText(ToQString(*commands[i]));
    managementCheck_->setChecked(settings.enableManagement);
    askCheck_->setChecked(settings.askWhenNotSaved);
    labelsCheck_->setChecked(settings.showLabelsInTreeview);
    // The stored value is 1-based, and anything outside the list clears the selection. For
    // example, 3 selects DOCX at index 2, while 0 or 5 gives index -1.
    const int format = settings.defaultWorkFormat - 1;
    formatList_->setCurrentIndex(format >= 0 && format < formatList_->count() ? format : -1);
    prefixEdit_->setText(ToQString(settings.workFolderPrefix));

    // This is cleared first so that a failed read leaves it empty, which makes the next Save write
    // the backup settings.
    backupsRead_.reset();
    AutomaticBackupSettings backups;
    try {
        backups = ReadAutomaticBackupSettings(settings.userPath);
        backupsRead_ = backups;
    } catch (const FileError& error) {
        // Shown with the defaults, which Save writes over the damaged file.
        services_.dialogs.ShowMessage(
            ToStdString(tr("%1\n\nThe automatic backups are shown with their defaults; Save writes them.").arg(ToQString(error.what()))));
    }
    // After a failed read, these are the default values of AutomaticBackupSettings.
    backupsCheck_->setChecked(backups.enabled);
    backupsKeptSpin_->setValue(static_cast<int>(backups.keep));
    backupsBudgetSpin_->setValue(static_cast<int>(backups.budgetMegabytes));
    backupsKeptSpin_->setEnabled(backups.enabled);
    backupsBudgetSpin_->setEnabled(backups.enabled);
    backupsNote_->setText(tr("Taken after a save at most every ten minutes, into %1. The oldest go first when a "
                             "work's backups together would take more than its budget; a work larger than the "
                             "budget is not copied, and the status bar says so once. Work \u2192 Automatic "
                             "backups\u2026 lists them and restores one.")
                              .arg(ToQString(settings.userPath + "/" + kAutomaticBackupsFolderName)));
}

void PreferencesWindow::DetectEditor(int format)
{
    if (format < 1 || format > 4) return;
    EnsureBuilt();
    // Custom search folders are passed to detection only when there are some; otherwise the
    // default search is used.
    _detection detection = editorFolders_.empty() ? _detection() : _detection(editorFolders_);
    std::vector<std::string> names;
    detection.Detect(format, names);
    const std::optional<int> choice = detectedEditors_->ChooseEditor(format, names, detection.paths());
    // The chosen index is checked against the detected paths before use, so a cancel or an
    // out-of-range index leaves the edit unchanged.
    if (choice && *choice >= 0 && static_cast<std::size_t>(*choice) < detection.paths().size())
        editorEdits_[format - 1]->setText(ToQString(detection.PathAt(*choice)));
}

void PreferencesWindow::onBrowseClicked(int format)
{
    RunGuarded(services_.dialogs, [&] {
        QLineEdit* edit = editorEdits_[format - 1];
        UserDialogs::FileRequest request;
        request.title = ToStdString(tr("Choose you editor"));
        // Start beside the editor set now, if any.
        if (const QFileInfo current(edit->text()); current.isAbsolute())
            request.folder = ToStdString(current.path());
        request.filter = EditorFileFilter();
        // No default suffix: Linux programs have none, and a dialog would add one to them.
        if (const auto chosen = services_.dialogs.OpenFileName(request))
            edit->setText(ToQString(*chosen));
    });
}

void PreferencesWindow::onSaveClicked()
{
    RunGuarded(services_.dialogs, [&] {
        _qnSettings& settings = services_.settings;
        std::string* commands[] = {&settings.editorTXT, &settings.editorRTF, &settings.editorDOC,
                                   &settings.editorODT};
        // The edits are written back through the same pointer table that FillPreferences read
        // from.
        for (std::size_t i = 0; i < editorEdits_.size(); ++i) *commands[i] = ToStdString(editorEdits_[i]->text());
        settings.enableManagement = managementCheck_->isChecked();
        settings.askWhenNotSaved = askCheck_->isChecked();
        settings.showLabelsInTreeview = labelsCheck_->isChecked();
        // No selection stores 0, "not set", as it was read.
        settings.defaultWorkFormat = static_cast<std::uint8_t>(formatList_->currentIndex() + 1);
        settings.workFolderPrefix = ToStdString(prefixEdit_->text());
        // A failed write is shown by the guard and keeps the window open.
        settings.WriteConfig();
        AutomaticBackupSettings backups;
        backups.enabled = backupsCheck_->isChecked();
        backups.keep = static_cast<std::size_t>(backupsKeptSpin_->value());
        backups.budgetMegabytes = static_cast<std::uintmax_t>(backupsBudgetSpin_->value());
        // The backup settings are written when they were never read successfully, or when any of
        // the three values differs. Unchanged settings leave their file alone.
        if (!backupsRead_ || backups.enabled != backupsRead_->enabled || backups.keep != backupsRead_->keep ||
            backups.budgetMegabytes != backupsRead_->budgetMegabytes) {
            WriteAutomaticBackupSettings(settings.userPath, backups);
            backupsRead_ = backups;
        }
        // The dialog is accepted only after both writes. If either write throws, the rest is
        // skipped and no preferencesSaved signal is sent.
        accept();
        Q_EMIT preferencesSaved();
    });
}

}  // namespace qn
