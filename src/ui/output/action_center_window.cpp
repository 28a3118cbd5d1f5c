#include "ui/output/action_center_window.h"

#include "model/work_folder.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "output/completize.h"
#include "output/export_work.h"
#include "output/library_print.h"
#include "output/work_backup.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/output_over_input.h"
#include "platform/qt_printer_canvas.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/object_names.h"
#include "ui/common/progress_runner.h"
#include "ui/common/user_folder_waiting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace qn {

namespace {

// Without a printer the pages go to a PDF file that the person names at every print,
// proposed under this name in the works folder.
const char* const kPdfFileName = "quillnest.pdf";
const char* const kPdfDialogTitle = QT_TRANSLATE_NOOP("qn::ActionCenterWindow", "Print to PDF file");

QString Tr(const char* text)
{
    return QCoreApplication::translate("qn::ActionCenterWindow", text);
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Waiting for another whole-work run says so in the progress window, and can be
// cancelled there.
LockWaiting CancellableWaiting(ProgressRunner::Progress& progress)
{
    return {true,
            [&progress] {
                progress.Step(QCoreApplication::translate("qn::UserFolderWaiting", kUserFolderWaitingText), 0, 0);
            },
            [&progress] { progress.CancellationPoint(); }};
}

// The restore's one question is not asked at all once the person has cancelled the
// restore.
class CancellableQuestions final : public UserDialogs {
public:
    CancellableQuestions(UserDialogs& dialogs, ProgressRunner::Progress& progress) : dialogs_(dialogs), progress_(progress)
    {
    }

    void ShowMessage(const std::string& text) override { dialogs_.ShowMessage(text); }
    void ShowError(const std::string& text) override { dialogs_.ShowError(text); }
    bool AskYesNo(const std::string& text) override
    {
        progress_.CancellationPoint();
        return dialogs_.AskYesNo(text);
    }
    bool AskYesNoTitled(const std::string& caption, const std::string& text) override
    {
        progress_.CancellationPoint();
        return dialogs_.AskYesNoTitled(caption, text);
    }
    Answer AskYesNoCancel(const std::string& text) override { return dialogs_.AskYesNoCancel(text); }
    std::optional<std::string> OpenFileName(const FileRequest& request) override
    {
        return dialogs_.OpenFileName(request);
    }
    std::optional<std::string> SaveFileName(const FileRequest& request) override
    {
        return dialogs_.SaveFileName(request);
    }
    std::optional<std::string> FolderName(const FileRequest& request) override { return dialogs_.FolderName(request); }
    std::optional<std::string> PictureFileName(const FileRequest& request) override
    {
        return dialogs_.PictureFileName(request);
    }

private:
    UserDialogs& dialogs_;
    ProgressRunner::Progress& progress_;
};

// What a backup does after `done` of `total` steps: the work file, one step per chapter,
// the pictures when there are any, and the backup file itself.
QString BackupStepText(std::size_t done, std::size_t total, std::size_t chapters)
{
    if (done == 0) return QCoreApplication::translate("qn::ActionCenterWindow", "Backing up: copying the work file");
    if (done <= chapters)
        return QCoreApplication::translate("qn::ActionCenterWindow", "Backing up: chapter %1 of %2")
            .arg(done)
            .arg(chapters);
    if (done + 1 < total) return QCoreApplication::translate("qn::ActionCenterWindow", "Backing up: the pictures");
    return QCoreApplication::translate("qn::ActionCenterWindow", "Backing up: writing the backup file");
}

// What a restore does after `done` of `total` steps: unpacking and checking the backup,
// one step per chapter folder and one for the pictures, and putting the work in place.
QString RestoreStepText(std::size_t done, std::size_t total)
{
    if (done == 0)
        return QCoreApplication::translate("qn::ActionCenterWindow", "Restoring: unpacking and checking the backup");
    if (done + 1 < total)
        return QCoreApplication::translate("qn::ActionCenterWindow", "Restoring: chapter and picture folder %1 of %2")
            .arg(done)
            .arg(total - 2);
    return QCoreApplication::translate("qn::ActionCenterWindow", "Restoring: putting the restored work in place");
}

// Tells which page of which job is being printed, around the real canvas.
class PrintProgressCanvas final : public PrinterCanvas {
public:
    PrintProgressCanvas(PrinterCanvas& canvas, const _engine& work, const PrintSections& sections,
                        ProgressRunner::Progress& progress)
        : canvas_(canvas), progress_(progress)
    {
        // One job per ticked section; the main information has one page, a list one per record.
        const auto add = [this](bool ticked, const char* pageText, std::size_t count) {
            if (!ticked) return;
            jobs_.push_back({pageText, count});
            pages_ += count == 0 ? 1 : count;
        };
        add(sections.mainInformation, nullptr, 1);
        add(sections.chapters, QT_TRANSLATE_NOOP("qn::ActionCenterWindow", "Printing: chapter %1 of %2"),
            work.chapters.count());
        add(sections.characters, QT_TRANSLATE_NOOP("qn::ActionCenterWindow", "Printing: character %1 of %2"),
            work.characters.count());
        add(sections.ideas, QT_TRANSLATE_NOOP("qn::ActionCenterWindow", "Printing: idea %1 of %2"),
            work.ideas.count());
        add(sections.locations, QT_TRANSLATE_NOOP("qn::ActionCenterWindow", "Printing: location %1 of %2"),
            work.locations.count());
    }

    void BeginDocument() override
    {
        ++job_;
        page_ = 1;
        Report();
        canvas_.BeginDocument();
    }
    void NewPage() override
    {
        ++page_;
        Report();
        canvas_.NewPage();
    }
    // The same record goes on: the same progress.
    void ContinuePage() override { canvas_.NewPage(); }
    void EndDocument() override { canvas_.EndDocument(); }
    void SetFont(const std::string& name, int pointSize) override { canvas_.SetFont(name, pointSize); }
    void SetColor(unsigned rgb) override { canvas_.SetColor(rgb); }
    void SetBold(bool bold) override { canvas_.SetBold(bold); }
    int PageWidth() override { return canvas_.PageWidth(); }
    int PageHeight() override { return canvas_.PageHeight(); }
    int TextHeight(const std::string& text) override { return canvas_.TextHeight(text); }
    int TextWidth(const std::string& text) override { return canvas_.TextWidth(text); }
    void TextOut(int x, int y, const std::string& text) override { canvas_.TextOut(x, y, text); }

private:
    struct Job {
        const char* pageText;  // "… %1 of %2" (page, pages); none for the main information
        std::size_t count;
    };

    void Report()
    {
        ++pagesBegun_;
        QString text = QCoreApplication::translate("qn::ActionCenterWindow", "Printing: the main information");
        if (job_ >= 1 && job_ <= jobs_.size() && jobs_[job_ - 1].pageText != nullptr)
            text = Tr(jobs_[job_ - 1].pageText).arg(page_).arg(jobs_[job_ - 1].count);
        progress_.Step(text, std::min(pagesBegun_ - 1, pages_), pages_);
    }

    PrinterCanvas& canvas_;
    ProgressRunner::Progress& progress_;
    std::vector<Job> jobs_;
    std::size_t pages_ = 0;
    std::size_t job_ = 0;
    std::size_t page_ = 0;
    std::size_t pagesBegun_ = 0;
};

}  // namespace

ActionCenterWindow::ActionCenterWindow(AppServices& services, QWidget* parent)
    : QDialog(parent), services_(services), runner_(new ProgressRunner(services.dialogs, *this))
{
    setObjectName(object_names::action_center::kWindow);
    setWindowTitle(tr("Action center"));
    BuildControls();
    UpdateScope();
    connect(runner_, &ProgressRunner::finished, this, &ActionCenterWindow::ActionEnded);
}

ActionCenterWindow::~ActionCenterWindow() = default;

QPrinter& ActionCenterWindow::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The printed layout is in device pixels, drawn for 300 dots per inch, as the
        // command line's PDF is.
        printer_->setResolution(300);
    }
    return *printer_;
}

bool ActionCenterWindow::IsRunning() const
{
    return runner_->IsRunning();
}

void ActionCenterWindow::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed-size border

    auto* label = new QLabel(tr("Choose action"), this);
    label->setObjectName(object_names::action_center::kActionLabel);
    layout->addWidget(label);
    actionList_ = new QComboBox(this);
    actionList_->setObjectName(object_names::action_center::kActionList);
    actionList_->addItems(
        {tr("Export to TXT file"), tr("Print [text]"), tr("BackUp work"), tr("Restore work"), tr("Completize work")});
    actionList_->setMinimumWidth(260);
    label->setBuddy(actionList_);
    layout->addWidget(actionList_);
    connect(actionList_, &QComboBox::currentIndexChanged, this, [this] { UpdateScope(); });

    scopeGroup_ = new QGroupBox(tr("Scope"), this);
    scopeGroup_->setObjectName(object_names::action_center::kScopeGroup);
    auto* scopeLayout = new QVBoxLayout(scopeGroup_);
    const QString scopes[] = {tr("Main work information"), tr("Chapters"), tr("Characters"), tr("Ideas"),
                              tr("Locations")};
    for (std::size_t i = 0; i < scopeBoxes_.size(); ++i) {
        scopeBoxes_[i] = new QCheckBox(scopes[i], scopeGroup_);
        scopeBoxes_[i]->setObjectName(QString(object_names::own::action_center::kScopeBoxPattern).arg(i));
        scopeLayout->addWidget(scopeBoxes_[i]);
    }
    layout->addWidget(scopeGroup_);

    auto* buttons = new QHBoxLayout;
    printerSetupButton_ = new QPushButton(tr("Printer setup"), this);
    printerSetupButton_->setObjectName(object_names::action_center::kPrinterSetupButton);
    closeButton_ = new QPushButton(tr("Close"), this);
    closeButton_->setObjectName(object_names::action_center::kCloseButton);
    runButton_ = new QPushButton(tr("Run"), this);
    runButton_->setObjectName(object_names::action_center::kRunButton);
    runButton_->setDefault(true);
    buttons->addWidget(printerSetupButton_);
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    buttons->addWidget(runButton_);
    layout->addLayout(buttons);

    connect(printerSetupButton_, &QPushButton::clicked, this, &ActionCenterWindow::PrinterSetup);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::hide);
    connect(runButton_, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [this] { RunClicked(); }); });
}

void ActionCenterWindow::UpdateScope()
{
    const int action = actionList_->currentIndex();
    scopeGroup_->setEnabled(action == kExport || action == kPrint);
}

void ActionCenterWindow::OpenOnAction(int action)
{
    actionList_->setCurrentIndex(action);
    UpdateScope();
    show();
    raise();
    activateWindow();
}

void ActionCenterWindow::showEvent(QShowEvent* event)
{
    // With no work open only the restore can run, and the list stays where it was put.
    actionList_->setEnabled(services_.session.HasWork());
    actionList_->setFocus();
    QDialog::showEvent(event);
}

void ActionCenterWindow::WorkReplaced()
{
    // The list must not offer an action on a work that is gone.
    if (!services_.session.HasWork()) {
        actionList_->setCurrentIndex(kRestore);
        UpdateScope();
    }
    actionList_->setEnabled(services_.session.HasWork());
}

bool ActionCenterWindow::ScopeTicked() const
{
    for (const QCheckBox* box : scopeBoxes_)
        if (box->isChecked()) return true;
    return false;
}

// ---------------------------------------------------------------------------------------
// Run

void ActionCenterWindow::RunClicked()
{
    if (IsRunning()) return;
    const int action = actionList_->currentIndex();
    bool started = false;  // running on: it tells its end itself
    if (action < kBackup && !ScopeTicked()) {
        services_.dialogs.ShowMessage(ToStdString(tr("At least one object from scope section must be selected!")));
    } else {
        switch (action) {
        case kExport: ActionEnded(ExportWork()); return;
        case kPrint: started = StartPrintWork(); break;
        case kBackup: started = StartBackupWork(); break;
        case kRestore: started = StartRestoreWork(); break;
        case kCompletize: started = StartCompletizeWork(); break;
        default: break;  // nothing chosen
        }
    }
    if (!started) Q_EMIT runFinished(false);
}

void ActionCenterWindow::ActionEnded(bool ran)
{
    if (ran) hide();
    Q_EMIT runFinished(ran);
}

bool ActionCenterWindow::ExportWork()
{
    ExportSections sections;
    sections.main = scopeBoxes_[0]->isChecked();
    sections.chapters = scopeBoxes_[1]->isChecked();
    sections.characters = scopeBoxes_[2]->isChecked();
    sections.ideas = scopeBoxes_[3]->isChecked();
    sections.locations = scopeBoxes_[4]->isChecked();
    bool exported = false;
    // A failure is shown and leaves the window open, like a cancelled dialog.
    RunGuarded(services_.dialogs,
               [&] {
                   const _engine& work = services_.session.work();
                   exported = qn::ExportWork(work, sections, WorkFolder(work, services_.settings).Inputs(), services_.dialogs);
               });
    return exported;
}

bool ActionCenterWindow::StartPrintWork()
{
    if (!ChoosePdfFile()) return false;
    PrintSections sections;
    sections.mainInformation = scopeBoxes_[0]->isChecked();
    sections.chapters = scopeBoxes_[1]->isChecked();
    sections.characters = scopeBoxes_[2]->isChecked();
    sections.ideas = scopeBoxes_[3]->isChecked();
    sections.locations = scopeBoxes_[4]->isChecked();
    const _engine& work = services_.session.work();
    QPrinter& printer = this->printer();
    return runner_->Start(tr("Printing"), false, [&work, &printer, sections](UserDialogs&, ProgressRunner::Progress& progress) {
        QtPrinterCanvas canvas(printer);
        PrintProgressCanvas counted(canvas, work, sections, progress);
        PrintWork(work, counted, sections);
        // A PDF is completed here, so that a file that cannot be written is reported.
        canvas.Finish();
        return true;
    });
}

bool ActionCenterWindow::StartBackupWork()
{
    const _engine& work = services_.session.work();
    const _qnSettings& settings = services_.settings;
    return runner_->Start(tr("BackUp work"), true, [&work, &settings](UserDialogs& dialogs, ProgressRunner::Progress& progress) {
        const std::size_t chapters = work.chapters.count();
        // Until the backup file is complete a cancel leaves no part of it.
        const auto report = [&](std::size_t done, std::size_t total) {
            progress.Step(BackupStepText(done, total, chapters), done, total);
            if (done < total) progress.CancellationPoint();
            else progress.NoLongerCancellable();
        };
        const LockWaiting waiting = CancellableWaiting(progress);
        progress.Step(BackupStepText(0, 0, chapters), 0, 0);
        return BackupWork(work, settings, dialogs, report, waiting);
    });
}

bool ActionCenterWindow::StartRestoreWork()
{
    // The open work itself is never restored over (RestoreWork refuses it), so the session
    // stays as it is whatever the restore does.
    const _engine* openWork = services_.session.HasWork() ? &services_.session.work() : nullptr;
    const _qnSettings& settings = services_.settings;
    return runner_->Start(tr("Restore work"), true, [openWork, &settings](UserDialogs& dialogs, ProgressRunner::Progress& progress) {
        CancellableQuestions asked(dialogs, progress);
        // Every step before the swap may be the last: after it, the old work is replaced.
        const auto report = [&](std::size_t done, std::size_t total) {
            progress.Step(RestoreStepText(done, total), done, total);
            if (done < total) progress.CancellationPoint();
            if (done + 1 >= total) progress.NoLongerCancellable();
        };
        const LockWaiting waiting = CancellableWaiting(progress);
        progress.Step(RestoreStepText(0, 0), 0, 0);
        return RestoreWork(openWork, settings, asked, report, waiting) != RestoreOutcome::kCancelled;
    });
}

bool ActionCenterWindow::StartCompletizeWork()
{
    const _engine& work = services_.session.work();
    const _qnSettings& settings = services_.settings;
    return runner_->Start(tr("Completize work"), true,
                   [&work, &settings](UserDialogs& dialogs, ProgressRunner::Progress& progress) {
                       // The texts get their names in the chosen folder only after the
                       // last chapter: until then a cancel changes nothing there.
                       const auto report = [&](std::size_t done, std::size_t total) {
                           progress.Step(tr("Completizing: chapter %1 of %2").arg(done).arg(total), done,
                                         total);
                           if (done < total) progress.CancellationPoint();
                           else progress.NoLongerCancellable();
                       };
                       progress.Step(tr("Completizing: collecting the text of %1 chapters")
                                         .arg(work.chapters.count()),
                                     0, 0);
                       return CompletizeWork(work, settings, dialogs, CancellableWaiting(progress), report);
                   });
}

// ---------------------------------------------------------------------------------------
// Printer

bool ActionCenterWindow::ChoosePdfFile()
{
    if (printer().outputFormat() != QPrinter::PdfFormat && printer_->isValid()) return true;
    std::string proposed = ToStdString(printer_->outputFileName());
    if (proposed.empty()) proposed = services_.settings.worksPath + "/" + kPdfFileName;
    for (;;) {
        const auto file =
            services_.dialogs.SaveFileName({ToStdString(tr(kPdfDialogTitle)), services_.settings.worksPath, proposed,
                                            ToStdString(tr("PDF file [*.pdf] (*.pdf);;All files [*.*] (*)")), "pdf"});
        if (!file) return false;
        // The pages are drawn straight into the file: one the work is read from is refused
        // before anything is drawn.
        try {
            RefuseOutputOverInput(*file, WorkFolder(services_.session.work(), services_.settings).Inputs());
        } catch (const FileError& error) {
            services_.dialogs.ShowError(error.what());
            return false;
        }
        // The save dialog asks before it replaces any other kind of file, but replaces a
        // file of its own kind at once; a PDF file may well be something else's.
        const bool asked = !file->ends_with(".pdf");
        if (asked || !FileExists(*file) ||
            services_.dialogs.AskYesNoTitled(
                ToStdString(tr(kPdfDialogTitle)),
                ToStdString(tr("%1 already exists.\nDo you want to replace it?").arg(ToQString(FileNameOf(*file)))))) {
            printer_->setOutputFormat(QPrinter::PdfFormat);
            printer_->setOutputFileName(ToQString(*file));
            return true;
        }
        proposed = *file;  // back to the dialog, on the name that was refused
    }
}

void ActionCenterWindow::PrinterSetup()
{
    RunGuarded(services_.dialogs, [this] {
        QPrinter& printer = this->printer();
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            if (!toldNoPrinter_)
                services_.dialogs.ShowMessage(
                    ToStdString(tr("No printer is installed. You can still print to a PDF file: choose \"Print to File (PDF)\" "
                         "and the file's name.")));
            toldNoPrinter_ = true;
            printer.setOutputFormat(QPrinter::PdfFormat);
            if (printer.outputFileName().isEmpty())
                printer.setOutputFileName(ToQString(services_.settings.worksPath + "/" + kPdfFileName));
        }
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(object_names::action_center::kPrinterSetupDialog);
        dialog.setWindowTitle(tr("Printer setup"));
        // Only the printer and its settings are chosen here; what to print is the Scope.
        dialog.setOption(QAbstractPrintDialog::PrintToFile);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        // The dialog prints nothing here: its accepting button only keeps the choice.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok)) accept->setText(tr("OK"));
        dialog.exec();
    });
}

}  // namespace qn
