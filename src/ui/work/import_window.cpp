/*
 * Turns manuscript files into a new work. The person picks files, a chapter rule, scene separators
 * and a document format. Each change reads the files again into a ManuscriptPlan in a background
 * job. The chapter table shows that plan, and chapters can be renamed, merged and split there
 * before importing. All reading and importing goes through the one ProgressRunner: StartJob
 * refuses a job while another runs and keeps a single completion callback in jobEnded_, which the
 * runner's finished signal takes and calls. filling_ marks changes made by the code itself so
 * their signals neither replan nor rename. UpdateControls derives the Import button's state and
 * the notes from files_, planError_, plan_ and the work file field, and ImportPlan relies on that
 * button state.
 */
#include "ui/work/import_window.h"

#include "import/imported_work.h"
#include "import/manuscript_import.h"
#include "model/settings.h"
#include "model/starter_work.h"
#include "platform/file_error.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/object_names.h"
#include "ui/common/user_folder_waiting.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

namespace qn {

namespace {

namespace names = object_names::own::import_window;

// Column indices of the chapter table; kColumns is their count, 4.
enum Column { kNameColumn, kFirstWordsColumn, kWordsColumn, kScenesColumn, kColumns };

struct RuleEntry {
    ChapterRule rule;
    const char* caption;
};
// In the order shown in the rule box. Reset chooses entry 0 (kAuto), and the rule itself is stored
// as item data, which Options reads.
constexpr RuleEntry kRules[] = {
    {ChapterRule::kAuto, QT_TRANSLATE_NOOP("qn::ImportWindow", "Automatic")},
    {ChapterRule::kHeadings, QT_TRANSLATE_NOOP("qn::ImportWindow", "Headings")},
    {ChapterRule::kLines, QT_TRANSLATE_NOOP("qn::ImportWindow", "Chapter lines (“Chapter 3”, “Prologue”)")},
    {ChapterRule::kPages, QT_TRANSLATE_NOOP("qn::ImportWindow", "Page breaks")},
    {ChapterRule::kFiles, QT_TRANSLATE_NOOP("qn::ImportWindow", "One chapter per file")},
};

// The separators between commas, white space around each dropped; empty parts are none.
std::vector<std::string> SeparatorList(const QString& text)
{
    // Example: " ***, ,#" gives {"***", "#"}, and an empty field gives an empty list.
    std::vector<std::string> separators;
    for (const QString& part : text.split(',')) {
        const QString separator = part.trimmed();
        if (!separator.isEmpty()) separators.push_back(ToStdString(separator));
    }
    return separators;
}

std::string FileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

QTableWidgetItem* ShownItem(const QString& text, bool editable, bool number)
{
    auto* item = new QTableWidgetItem(text);
    // Only cells built with editable set accept editing; FillTable sets it for the name column
    // alone.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

ImportWindow::ImportWindow(AppServices& services, QWidget* parent)
    : BuiltOnFirstUse<QDialog>(parent), services_(services), runner_(new ProgressRunner(services.dialogs, *this))
{
    setObjectName(names::kWindow);
    setWindowTitle(tr("Import manuscript"));
    setModal(true);
    // A single-shot 400 ms timer, restarted on each keystroke in the separators field, so
    // replanning waits until typing pauses.
    replanTimer_.setSingleShot(true);
    replanTimer_.setInterval(400);
    connect(&replanTimer_, &QTimer::timeout, this, [this] { RunGuarded(services_.dialogs, [this] { Replan(); }); });
    // The callback is moved out and jobEnded_ cleared before it runs. A callback that starts the
    // next job then installs that job's callback without losing its own.
    connect(runner_, &ProgressRunner::finished, this, [this](bool ran) {
        const std::function<void(bool)> ended = std::move(jobEnded_);
        jobEnded_ = nullptr;
        if (ended) RunGuarded(services_.dialogs, [&] { ended(ran); });
    });
}

bool ImportWindow::IsBusy() const
{
    // Busy exactly while the runner's job runs.
    return runner_->IsRunning();
}

bool ImportWindow::StartJob(const QString& title, ProgressRunner::Job job, std::function<void(bool ran)> ended)
{
    // A refused job leaves the callback of the running job in place.
    if (runner_->IsRunning()) return false;
    jobEnded_ = std::move(ended);
    return runner_->Start(title, true, std::move(job));
}

void ImportWindow::BuildControls()
{
    auto* form = new QFormLayout;
    std::vector<QLabel*> formLabels;  // of both forms, whose fields line up
    // Adds a labelled row holding either the field or a row layout that contains it, and records
    // the label for the width alignment below.
    const auto labelled = [&](const QString& caption, QWidget* field, QLayout* row = nullptr) {
        auto* label = new QLabel(caption, this);
        formLabels.push_back(label);
        label->setBuddy(field);
        if (row != nullptr)
            form->addRow(label, row);
        else
            form->addRow(label, field);
    };

    fileList_ = new QListWidget(this);
    fileList_->setObjectName(names::kFileList);
    // About four lines of text tall, plus 8 pixels.
    fileList_->setMaximumHeight(fontMetrics().height() * 4 + 8);
    // A list takes no name from its label: it is named here.
    fileList_->setAccessibleName(tr("Files"));
    auto* choose = new QPushButton(tr("C&hoose\u2026"), this);
    choose->setObjectName(names::kChooseButton);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileList_, 1);
    fileRow->addWidget(choose, 0, Qt::AlignTop);
    labelled(tr("Fi&les:"), fileList_, fileRow);

    ruleBox_ = new QComboBox(this);
    ruleBox_->setObjectName(names::kRuleBox);
    // Each caption is translated when shown, and the rule is kept as the item's data.
    for (const RuleEntry& entry : kRules) ruleBox_->addItem(tr(entry.caption), static_cast<int>(entry.rule));
    labelled(tr("Chapters &by:"), ruleBox_);

    separatorsEdit_ = new QLineEdit(this);
    separatorsEdit_->setObjectName(names::kSeparatorsEdit);
    separatorsEdit_->setPlaceholderText(tr("***, #, ---  (empty: the usual ones)"));
    separatorsEdit_->setToolTip(tr("The paragraphs that separate scenes, between commas"));
    labelled(tr("Scene &separators:"), separatorsEdit_);

    // The chapters' documents: the files' own format (text and Markdown make txt), or one
    // chosen, into which the files of another are converted.
    auto* formatBox = new QComboBox(this);
    formatBox->setObjectName(names::kFormatBox);
    // Data -1 means the files' own format; ImportPlan turns any negative value into no format.
    formatBox->addItem(tr("The files\u2019 own (txt for text and Markdown)"), -1);
    formatBox->addItem(tr("Text (.txt)"), static_cast<int>(DocumentFormat::kTxt));
    formatBox->addItem(tr("Rich Text (.rtf)"), static_cast<int>(DocumentFormat::kRtf));
    formatBox->addItem(tr("Word (.docx)"), static_cast<int>(DocumentFormat::kDocx));
    formatBox->addItem(tr("OpenDocument (.odt)"), static_cast<int>(DocumentFormat::kOdt));
    formatBox->setToolTip(tr("Files of another format are converted: their words, headings, emphasis and notes are "
                             "kept, their styles and pictures are not"));
    labelled(tr("&Documents:"), formatBox);

    chapterTable_ = new QTableWidget(0, kColumns, this);
    chapterTable_->setObjectName(names::kChapterTable);
    chapterTable_->setAccessibleName(tr("Chapters"));
    chapterTable_->setHorizontalHeaderLabels({tr("Name"), tr("First words"), tr("Words"), tr("Scenes")});
    chapterTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    chapterTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the name column's cells are editable, through these triggers.
    chapterTable_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::SelectedClicked);
    chapterTable_->setToolTip(tr("Double-click or F2 renames a chapter"));
    chapterTable_->verticalHeader()->setVisible(true);
    QHeaderView* header = chapterTable_->horizontalHeader();
    header->setSectionResizeMode(kNameColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(kFirstWordsColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(kWordsColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kScenesColumn, QHeaderView::ResizeToContents);
    // Names start 200 pixels wide, the first words take the remaining width, and numbers fit their
    // contents.
    chapterTable_->setColumnWidth(kNameColumn, 200);
    auto* chaptersLabel = new QLabel(tr("Chapte&rs:"), this);
    chaptersLabel->setBuddy(chapterTable_);

    mergeButton_ = new QPushButton(tr("&Merge with next"), this);
    mergeButton_->setObjectName(names::kMergeButton);
    mergeButton_->setToolTip(tr("Makes the chosen chapter and the one after it one chapter, under the first one's name"));
    splitButton_ = new QPushButton(tr("S&plit\u2026"), this);
    splitButton_->setObjectName(names::kSplitButton);
    splitButton_->setToolTip(tr("Makes the chosen chapter two, the second beginning at a paragraph you choose"));
    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName(names::kSummaryLabel);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(mergeButton_);
    tableRow->addWidget(splitButton_);
    tableRow->addWidget(summaryLabel_, 1);

    workFileEdit_ = new QLineEdit(this);
    workFileEdit_->setObjectName(names::kWorkFileEdit);
    workFileEdit_->setToolTip(tr("The new work's file, in the works folder"));
    auto* workForm = new QFormLayout;
    auto* workLabel = new QLabel(tr("&Work file:"), this);
    workLabel->setBuddy(workFileEdit_);
    workForm->addRow(workLabel, workFileEdit_);
    // The work file's field below the table starts where the fields above it do.
    formLabels.push_back(workLabel);
    // Every label, of both forms, gets the widest label's width, so the fields of both forms begin
    // at the same place.
    int labelWidth = 0;
    for (const QLabel* label : formLabels) labelWidth = std::max(labelWidth, label->sizeHint().width());
    for (QLabel* label : formLabels) label->setMinimumWidth(labelWidth);

    reasonLabel_ = new QLabel(this);
    reasonLabel_->setObjectName(names::kReasonLabel);
    reasonLabel_->setWordWrap(true);
    // Notes may quote text from the files; plain text keeps it from being read as markup.
    reasonLabel_->setTextFormat(Qt::PlainText);
    // A long manuscript's notes (a scene past the limit for each chapter) scroll rather
    // than push the chapters out of the window.
    reasonArea_ = new QScrollArea(this);
    reasonArea_->setAccessibleName(tr("Notes"));
    reasonArea_->setWidget(reasonLabel_);
    reasonArea_->setWidgetResizable(true);
    reasonArea_->setFrameShape(QFrame::NoFrame);
    reasonArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area grows no taller than its content; UpdateControls sets its maximum height.
    reasonArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    reasonLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* buttons = new QDialogButtonBox(this);
    importButton_ = buttons->addButton(tr("&Import"), QDialogButtonBox::AcceptRole);
    importButton_->setObjectName(names::kImportButton);
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(names::kCloseButton);
    // Enter imports from any control; no other button takes it.
    for (QPushButton* button : {choose, mergeButton_, splitButton_, close}) button->setAutoDefault(false);
    importButton_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(chaptersLabel);
    layout->addWidget(chapterTable_, 1);
    layout->addLayout(tableRow);
    layout->addLayout(workForm);
    layout->addWidget(reasonArea_);
    layout->addWidget(buttons);
    resize(680, 560);

    connect(choose, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [this] { ChooseFiles(); }); });
    connect(ruleBox_, &QComboBox::currentIndexChanged, this, [this] {
        // Reset's own choice of the first rule is guarded by filling_ and does not replan.
        if (!filling_) RunGuarded(services_.dialogs, [this] { Replan(); });
    });
    // textEdited fires only for typing, not for clear or setText, so Reset starts no timer.
    connect(separatorsEdit_, &QLineEdit::textEdited, this, [this] { replanTimer_.start(); });
    connect(separatorsEdit_, &QLineEdit::editingFinished, this, [this] {
        // Leaving the field replans at once, but only if typing is still waiting on the timer.
        if (!replanTimer_.isActive()) return;
        replanTimer_.stop();
        RunGuarded(services_.dialogs, [this] { Replan(); });
    });
    connect(chapterTable_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Edits the code makes while filling the table, and edits of other columns, are ignored.
        if (!filling_ && item->column() == kNameColumn) ChapterRenamed(item->row());
    });
    // Selection changes enable or disable Merge and Split.
    connect(chapterTable_, &QTableWidget::itemSelectionChanged, this, [this] { UpdateControls(); });
    connect(mergeButton_, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [this] { MergeSelected(); }); });
    connect(splitButton_, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [this] { SplitSelected(); }); });
    connect(workFileEdit_, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    connect(importButton_, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [this] { Import(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void ImportWindow::Reset()
{
    // Controls are built before anything below touches them.
    EnsureBuilt();
    // Stopped first, so a pending replan does not run against the files cleared here.
    replanTimer_.stop();
    files_.clear();
    plan_ = {};
    planError_.clear();
    // filling_ keeps the rule box's index change from replanning while the controls are cleared.
    filling_ = true;
    fileList_->clear();
    ruleBox_->setCurrentIndex(0);
    // The format box has no member and is found by its object name, here and in ImportPlan.
    findChild<QComboBox*>(names::kFormatBox)->setCurrentIndex(0);  // the files' own
    separatorsEdit_->clear();
    workFileEdit_->clear();
    filling_ = false;
    // With the plan empty, the table is emptied and UpdateControls asks for files.
    FillTable();
}

void ImportWindow::ShowImport()
{
    Reset();
    show();
    activateWindow();
    fileList_->setFocus();
}

void ImportWindow::ChooseFiles()
{
    const std::vector<std::string> chosen = services_.dialogs.OpenFileNames(
        {ToStdString(tr("Choose the manuscript")), services_.settings.worksPath + "/", "",
         ToStdString(tr("Manuscripts (*.docx *.odt *.rtf *.txt *.md *.markdown);;All files (*)")), ""});
    // A cancelled choice keeps the files and plan already shown.
    if (chosen.empty()) return;
    SetFiles(chosen);
}

void ImportWindow::SetFiles(const std::vector<std::string>& files)
{
    EnsureBuilt();
    files_ = files;
    fileList_->clear();
    for (const std::string& file : files_) {
        auto* item = new QListWidgetItem(ToQString(std::filesystem::path(file).filename().string()), fileList_);
        item->setToolTip(ToQString(file));
    }
    // The work is named after the first file, in the works folder.
    workFileEdit_->setText(files_.empty() ? QString()
                                          : ToQString(std::filesystem::path(files_.front()).stem().string() + ".qnd"));
    // Shown where the import would be refused, and told now, as the files were chosen.
    Replan([this] {
        // Runs only after a reading that finished; a refused or cancelled reading puts its message
        // in the notes instead.
        if (!planError_.isEmpty()) services_.dialogs.ShowError(ToStdString(planError_));
    });
}

ManuscriptPlanOptions ImportWindow::Options() const
{
    ManuscriptPlanOptions options;
    // The rule comes from the box's item data, not from its index.
    options.rule = static_cast<ChapterRule>(ruleBox_->currentData().toInt());
    options.sceneSeparators = SeparatorList(separatorsEdit_->text());
    return options;
}

void ImportWindow::Replan(std::function<void()> then)
{
    // The separators' timer may run out while the window's other work runs: it waits.
    if (runner_->IsRunning() && !then) {
        replanTimer_.start();
        return;
    }
    replanTimer_.stop();
    // No files: the plan is cleared and the continuation runs at once, without a job.
    if (files_.empty()) {
        plan_ = {};
        planError_.clear();
        FillTable();
        if (then) then();
        return;
    }
    struct Read {
        ManuscriptPlan plan;
        QString error;
    };
    // Shared between the job and its completion callback, both of which outlive this call.
    auto read = std::make_shared<Read>();
    // The files and options are copied into the job, which then reads nothing from the window.
    const std::vector<std::string> files = files_;
    const ManuscriptPlanOptions options = Options();
    // The window takes no input until the reading ends; a reading cancelled leaves it with
    // no plan, as nothing can be imported from files not read.
    const bool started = StartJob(
        tr("Reading the manuscript"),
        [read, files, options](UserDialogs&, ProgressRunner::Progress& progress) {
            try {
                // Called for each file with its index and the file count: a cancellation point,
                // then a progress step naming the file.
                read->plan = PlanManuscript(files, options, [&](std::size_t file, std::size_t count) {
                    progress.CancellationPoint();
                    progress.Step(tr("Reading %1").arg(ToQString(FileNameOf(files[file]))), file, count);
                });
            } catch (const FileError& error) {
                // A FileError becomes the plan's error, and the job still reports that it ran, so
                // the message reaches the notes.
                read->error = ToQString(error.what());
            }
            return true;
        },
        [this, read, then = std::move(then)](bool ran) {
            // A cancelled reading leaves no plan and asks for the files again; a finished one
            // takes the plan and any error.
            planError_ = ran ? read->error : tr("Reading the files was cancelled: choose them again.");
            plan_ = ran ? std::move(read->plan) : ManuscriptPlan {};
            FillTable();
            // The continuation runs only after a finished reading.
            if (ran && then) then();
        });
    // Not started, for example while another job runs: the plan is cleared, the notes say why, and
    // the continuation is dropped.
    if (!started) {
        plan_ = {};
        planError_ = tr("The files could not be read now: choose them again.");
        FillTable();
    }
}

void ImportWindow::FillTable()
{
    filling_ = true;
    // Remembered before the row count changes, as the selection may be lost.
    const int selected = chapterTable_->currentRow();
    chapterTable_->setRowCount(static_cast<int>(plan_.chapters.size()));
    for (std::size_t i = 0; i < plan_.chapters.size(); ++i) {
        const PlannedChapter& chapter = plan_.chapters[i];
        const int row = static_cast<int>(i);
        chapterTable_->setItem(row, kNameColumn, ShownItem(ToQString(chapter.name), true, false));
        chapterTable_->setItem(row, kFirstWordsColumn, ShownItem(ToQString(chapter.firstWords), false, false));
        chapterTable_->setItem(row, kWordsColumn, ShownItem(QString::number(chapter.words), false, true));
        chapterTable_->setItem(row, kScenesColumn,
                               ShownItem(QString::number(static_cast<qulonglong>(chapter.scenes.size())), false, true));
        // With several files each chapter's name shows its source file's path.
        if (plan_.sources.size() > 1)
            chapterTable_->item(row, kNameColumn)->setToolTip(ToQString(plan_.sources[chapter.source].path));
    }
    // The chapter chosen stays chosen; a new plan starts at its first chapter, so that
    // Merge and Split are at hand from the keyboard.
    if (chapterTable_->rowCount() > 0) chapterTable_->selectRow(std::clamp(selected, 0, chapterTable_->rowCount() - 1));
    // Cleared before UpdateControls, which does nothing while filling_ is set.
    filling_ = false;
    UpdateControls();
}

void ImportWindow::UpdateControls()
{
    if (filling_) return;
    const std::size_t chapters = plan_.chapters.size();
    if (chapters == 0)
        summaryLabel_->clear();
    else if (chapters == 1)
        summaryLabel_->setText(tr("1 chapter, %1 words").arg(plan_.words));
    else
        summaryLabel_->setText(tr("%1 chapters, %2 words").arg(chapters).arg(plan_.words));

    // What would stop the import, first things first.
    QString reason;
    // The first reason found wins: chosen files with no chapters and an empty file name show only
    // the chapter reason.
    if (files_.empty())
        reason = tr("Choose the manuscript's files.");
    else if (!planError_.isEmpty())
        reason = planError_;
    else if (chapters == 0)
        reason = tr("The files hold no chapters to import.");
    else if (chapters > kMostImportedChapters)
        reason = tr("A work holds at most %1 chapters: merge chapters or choose another rule.").arg(kMostImportedChapters);
    else if (workFileEdit_->text().trimmed().isEmpty())
        reason = tr("Name the new work's file.");
    // The button is enabled only when no reason was found; ImportPlan checks this state again.
    importButton_->setEnabled(reason.isEmpty());

    // What the work will not keep as entries is said beforehand; it does not stop the import.
    if (reason.isEmpty()) {
        // The preview carries only chapter titles and scene names, which is all the limit notes
        // are built from here.
        ImportedWork preview;
        for (const PlannedChapter& chapter : plan_.chapters) {
            ImportedChapter shown;
            shown.title = chapter.name;
            for (const PlannedScene& scene : chapter.scenes) shown.scenes.push_back(scene.name);
            preview.chapters.push_back(std::move(shown));
        }
        QStringList notes;
        for (const std::string& note : ImportLimitNotes(preview)) notes << ToQString(note);
        reason = notes.join('\n');
    }
    reasonLabel_->setText(reason);
    reasonArea_->setVisible(!reason.isEmpty());
    // As tall as the text, up to six lines.
    const int width = std::max(reasonArea_->viewport()->width(), 300);
    const int height = std::max(reasonLabel_->heightForWidth(width), fontMetrics().lineSpacing());
    reasonArea_->setMaximumHeight(std::min(height, fontMetrics().lineSpacing() * 6) + 2);

    const int row = chapterTable_->currentRow();
    // A current row alone is not enough; the row must also be selected.
    const bool selected = row >= 0 && !chapterTable_->selectedItems().isEmpty();
    mergeButton_->setEnabled(selected && CanMergeWithNext(plan_, static_cast<std::size_t>(row)));
    splitButton_->setEnabled(selected && static_cast<std::size_t>(row) < chapters);
}

void ImportWindow::ChapterRenamed(int row)
{
    // Rows beyond the plan are ignored.
    if (row < 0 || static_cast<std::size_t>(row) >= plan_.chapters.size()) return;
    QTableWidgetItem* item = chapterTable_->item(row, kNameColumn);
    const QString name = item->text().trimmed();
    // A chapter keeps a name: an emptied cell shows the one it had.
    if (name.isEmpty()) {
        // filling_ keeps the restored text from firing this handler again.
        filling_ = true;
        item->setText(ToQString(plan_.chapters[static_cast<std::size_t>(row)].name));
        filling_ = false;
        return;
    }
    // The plan takes the trimmed name, which is what gets imported.
    plan_.chapters[static_cast<std::size_t>(row)].name = ToStdString(name);
    UpdateControls();
}

void ImportWindow::MergeSelected()
{
    const int row = chapterTable_->currentRow();
    // CanMergeWithNext decides, as it did for the button.
    if (row < 0 || !CanMergeWithNext(plan_, static_cast<std::size_t>(row))) return;
    MergeWithNext(plan_, static_cast<std::size_t>(row));
    FillTable();
    // The merged chapter stays selected at its row.
    chapterTable_->selectRow(row);
}

void ImportWindow::SplitSelected()
{
    // Separators still being typed are read first: the chapter split is the one shown.
    if (replanTimer_.isActive()) {
        // After the new reading, SplitSelected runs again and finds the timer stopped.
        Replan([this] { SplitSelected(); });
        return;
    }
    const int row = chapterTable_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= plan_.chapters.size()) return;
    const std::size_t chapter = static_cast<std::size_t>(row);
    struct Read {
        SplitSource split;
        QString error;
    };
    auto read = std::make_shared<Read>();
    // The job reads from a copy, so later changes to plan_ do not reach it.
    const ManuscriptPlan plan = plan_;
    const std::size_t source = plan_.chapters[chapter].source;
    StartJob(
        tr("Reading the chapter's paragraphs"),
        [read, plan, source](UserDialogs&, ProgressRunner::Progress& progress) {
            // A single step with no count, as one file is read.
            progress.Step(tr("Reading %1").arg(ToQString(FileNameOf(plan.sources[source].path))), 0, 0);
            try {
                read->split = ReadSplitSource(plan, source);
            } catch (const FileError& error) {
                read->error = ToQString(error.what());
            }
            return true;
        },
        [this, read, chapter](bool ran) {
            // A cancelled reading splits nothing and says nothing.
            if (!ran) return;
            if (!read->error.isEmpty()) {
                services_.dialogs.ShowError(ToStdString(read->error));
                return;
            }
            ChooseSplit(chapter, read->split);
        });
}

void ImportWindow::ChooseSplit(std::size_t chapter, const SplitSource& split)
{
    // The plan may have changed since the reading began.
    if (chapter >= plan_.chapters.size()) return;
    const std::vector<SplitPlace> places = SplitPlaces(plan_, chapter, split);
    const QString name = ToQString(plan_.chapters[chapter].name);
    if (places.empty()) {
        services_.dialogs.ShowMessage(
            ToStdString(tr("The chapter \u201c%1\u201d has no paragraph after its first one to begin a new chapter at.")
                            .arg(name)));
        return;
    }

    // Window-modal over this window, which takes no input meanwhile: the plan stays the one
    // the paragraphs were read for.
    auto* chooser = new QDialog(this);
    chooser->setObjectName(names::kSplitWindow);
    // The chooser deletes itself when closed.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setWindowTitle(tr("Split chapter"));
    auto* list = new QListWidget(chooser);
    list->setObjectName(names::kSplitList);
    list->setAccessibleName(tr("Paragraphs"));
    bool refused = false;
    for (const SplitPlace& place : places) {
        auto* item = new QListWidgetItem(ToQString(place.firstWords), list);
        // Each entry keeps its paragraph index for the accepted handler.
        item->setData(Qt::UserRole, static_cast<qulonglong>(place.paragraph));
        if (!place.refusal.empty()) {
            // Refused places stay listed but cannot be chosen, with the refusal as their tooltip.
            item->setFlags(Qt::NoItemFlags);
            item->setToolTip(ToQString(place.refusal));
            refused = true;
        }
    }
    auto* label = new QLabel(tr("The new chapter begins at the &paragraph chosen in \u201c%1\u201d:").arg(name), chooser);
    label->setBuddy(list);
    label->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(chooser);
    QPushButton* splitButton = buttons->addButton(tr("&Split"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    splitButton->setDefault(true);
    auto* layout = new QVBoxLayout(chooser);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    if (refused) {
        auto* note = new QLabel(tr("Greyed paragraphs lie inside a table or a list: a chapter cannot begin there."),
                                chooser);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    layout->addWidget(buttons);
    chooser->resize(460, 380);

    // The first enabled paragraph is made current; if every paragraph is refused none is, and
    // Split stays disabled.
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->flags() & Qt::ItemIsEnabled) {
            list->setCurrentRow(i);
            break;
        }
    }
    // A paragraph counts as chosen only when the current item is also selected.
    const auto chosen = [list] { return list->currentItem() != nullptr && list->currentItem()->isSelected(); };
    splitButton->setEnabled(chosen());
    connect(list, &QListWidget::itemSelectionChanged, splitButton, [splitButton, chosen] { splitButton->setEnabled(chosen()); });
    connect(list, &QListWidget::itemActivated, chooser, [chooser, chosen] {
        if (chosen()) chooser->accept();
    });
    connect(buttons, &QDialogButtonBox::accepted, chooser, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, chooser, &QDialog::reject);
    // The paragraphs read are kept for the accepted handler, which runs after this call returns.
    auto kept = std::make_shared<SplitSource>(split);
    connect(chooser, &QDialog::accepted, this, [this, list, chapter, kept, chosen] {
        if (!chosen()) return;
        const auto paragraph = static_cast<std::size_t>(list->currentItem()->data(Qt::UserRole).toULongLong());
        RunGuarded(services_.dialogs, [&] {
            SplitChapter(plan_, chapter, paragraph, *kept);
            FillTable();
            // The new second chapter, right after the split one, is selected.
            chapterTable_->selectRow(static_cast<int>(chapter) + 1);
        });
    });
    // open() returns at once; the split happens in the accepted handler.
    chooser->open();
    list->setFocus();
}

std::string ImportWindow::WorkFilePath() const
{
    std::string name = ToStdString(workFileEdit_->text().trimmed());
    // Example: "Novel" becomes "Novel.qnd", while "Novel.qnd" is kept; the comparison is
    // case-sensitive.
    if (!name.ends_with(".qnd")) name += ".qnd";
    return services_.settings.worksPath + "/" + name;
}

void ImportWindow::Import()
{
    // Separators still being typed are read first: the plan imported is the one shown.
    if (replanTimer_.isActive()) {
        // The pending reading runs first, then ImportPlan checks the button again against the new
        // plan.
        Replan([this] { ImportPlan(); });
        return;
    }
    ImportPlan();
}

void ImportWindow::ImportPlan()
{
    // Import is only possible when UpdateControls left the button enabled, including after a
    // pending replan.
    if (!importButton_->isEnabled()) return;
    const std::string workFile = WorkFilePath();
    struct Made {
        ManuscriptImport made;
        QString error;
    };
    auto made = std::make_shared<Made>();
    const ManuscriptPlan plan = plan_;
    const _qnSettings& settings = services_.settings;
    const Clock& clock = services_.clock;
    // The format box's data: -1 for the files' own format, otherwise a DocumentFormat.
    const int format = findChild<QComboBox*>(names::kFormatBox)->currentData().toInt();
    const std::optional<DocumentFormat> documentFormat =
        format < 0 ? std::nullopt : std::optional(static_cast<DocumentFormat>(format));
    StartJob(
        tr("Importing the manuscript"),
        [made, plan, workFile, documentFormat, &settings, &clock](UserDialogs& dialogs, ProgressRunner::Progress& progress) {
            ImportProgress steps;
            // Each chapter cut is a cancellation point and a counted progress step.
            steps.cut = [&progress](std::size_t done, std::size_t total) {
                progress.CancellationPoint();
                progress.Step(tr("Cutting the chapters: %1 of %2").arg(done).arg(total), done, total);
            };
            // Until here only the run's own folder was written, and goes with the run.
            steps.publishing = [&progress] {
                progress.CancellationPoint();
                // Once writing starts, the job can no longer be cancelled.
                progress.NoLongerCancellable();
                progress.Step(tr("Writing the work"), 0, 0);
            };
            try {
                // Another run holding the user's folder (a backup) is waited for, and the
                // wait can be cancelled as the rest.
                const LockWaiting waiting {
                    true,
                    [&progress] {
                        // The waiting text is translated in the UserFolderWaiting context.
                        progress.Step(QCoreApplication::translate("qn::UserFolderWaiting", kUserFolderWaitingText), 0, 0);
                    },
                    [&progress] { progress.CancellationPoint(); }};
                made->made = ImportManuscript(plan, workFile, settings, waiting, clock, dialogs, documentFormat, steps);
            } catch (const FileError& error) {
                made->error = ToQString(error.what());
            }
            return true;
        },
        [this, made, workFile](bool ran) {
            // Cancelled: nothing was written, and the window stays with its plan.
            if (!ran) return;
            // A failed import leaves the window open with its plan.
            if (!made->error.isEmpty()) {
                services_.dialogs.ShowError(ToStdString(tr("The manuscript was not imported. %1").arg(made->error)));
                return;
            }
            QStringList told;
            for (const std::string& note : made->made.notes) told << ToQString(note);
            // The notes and the message about a moved-aside data folder are shown together in one
            // message.
            if (!made->made.folders.movedAsideTo.empty())
                told << ToQString(MovedAsideMessage(services_.settings.worksPath + "/" + made->made.folders.dataFolder,
                                                    made->made.folders.movedAsideTo));
            if (!told.isEmpty()) services_.dialogs.ShowMessage(ToStdString(told.join('\n')));
            // The window is accepted before workImported announces the new work's file path.
            accept();
            Q_EMIT workImported(ToQString(workFile));
        });
}

}  // namespace qn
