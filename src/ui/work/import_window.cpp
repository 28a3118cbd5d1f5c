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

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace qn {

namespace {

namespace names = object_names::own::import_window;

enum Column { kNameColumn, kFirstWordsColumn, kWordsColumn, kScenesColumn, kColumns };

struct RuleEntry {
    ChapterRule rule;
    const char* caption;
};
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
    std::vector<std::string> separators;
    for (const QString& part : text.split(',')) {
        const QString separator = part.trimmed();
        if (!separator.isEmpty()) separators.push_back(ToStdString(separator));
    }
    return separators;
}

// The wait cursor while the files are read or cut.
class Busy {
public:
    Busy() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Busy() { QGuiApplication::restoreOverrideCursor(); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

QTableWidgetItem* ShownItem(const QString& text, bool editable, bool number)
{
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

ImportWindow::ImportWindow(AppServices& services, QWidget* parent)
    : BuiltOnFirstUse<QDialog>(parent), services_(services)
{
    setObjectName(names::kWindow);
    setWindowTitle(tr("Import manuscript"));
    setModal(true);
    replanTimer_.setSingleShot(true);
    replanTimer_.setInterval(400);
    connect(&replanTimer_, &QTimer::timeout, this, [this] { RunGuarded(services_.dialogs, [this] { Replan(); }); });
}

void ImportWindow::BuildControls()
{
    auto* form = new QFormLayout;
    const auto labelled = [&](const QString& caption, QWidget* field, QLayout* row = nullptr) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        if (row != nullptr)
            form->addRow(label, row);
        else
            form->addRow(label, field);
    };

    fileList_ = new QListWidget(this);
    fileList_->setObjectName(names::kFileList);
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
    chapterTable_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::SelectedClicked);
    chapterTable_->setToolTip(tr("Double-click or F2 renames a chapter"));
    chapterTable_->verticalHeader()->setVisible(true);
    QHeaderView* header = chapterTable_->horizontalHeader();
    header->setSectionResizeMode(kNameColumn, QHeaderView::Interactive);
    header->setSectionResizeMode(kFirstWordsColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(kWordsColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kScenesColumn, QHeaderView::ResizeToContents);
    chapterTable_->setColumnWidth(kNameColumn, 200);
    auto* chaptersLabel = new QLabel(tr("Chapte&rs:"), this);
    chaptersLabel->setBuddy(chapterTable_);

    mergeButton_ = new QPushButton(tr("&Merge with next"), this);
    mergeButton_->setObjectName(names::kMergeButton);
    mergeButton_->setToolTip(tr("Makes the chosen chapter and the one after it one chapter, under the first one's name"));
    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName(names::kSummaryLabel);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(mergeButton_);
    tableRow->addWidget(summaryLabel_, 1);

    workFileEdit_ = new QLineEdit(this);
    workFileEdit_->setObjectName(names::kWorkFileEdit);
    workFileEdit_->setToolTip(tr("The new work's file, in the works folder"));
    auto* workForm = new QFormLayout;
    auto* workLabel = new QLabel(tr("&Work file:"), this);
    workLabel->setBuddy(workFileEdit_);
    workForm->addRow(workLabel, workFileEdit_);

    reasonLabel_ = new QLabel(this);
    reasonLabel_->setObjectName(names::kReasonLabel);
    reasonLabel_->setWordWrap(true);
    reasonLabel_->setTextFormat(Qt::PlainText);

    auto* buttons = new QDialogButtonBox(this);
    importButton_ = buttons->addButton(tr("&Import"), QDialogButtonBox::AcceptRole);
    importButton_->setObjectName(names::kImportButton);
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(names::kCloseButton);
    // Enter imports from any control; no other button takes it.
    for (QPushButton* button : {choose, mergeButton_, close}) button->setAutoDefault(false);
    importButton_->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(chaptersLabel);
    layout->addWidget(chapterTable_, 1);
    layout->addLayout(tableRow);
    layout->addLayout(workForm);
    layout->addWidget(reasonLabel_);
    layout->addWidget(buttons);
    resize(680, 560);

    connect(choose, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [this] { ChooseFiles(); }); });
    connect(ruleBox_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) RunGuarded(services_.dialogs, [this] { Replan(); });
    });
    connect(separatorsEdit_, &QLineEdit::textEdited, this, [this] { replanTimer_.start(); });
    connect(separatorsEdit_, &QLineEdit::editingFinished, this, [this] {
        if (!replanTimer_.isActive()) return;
        replanTimer_.stop();
        RunGuarded(services_.dialogs, [this] { Replan(); });
    });
    connect(chapterTable_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item->column() == kNameColumn) ChapterRenamed(item->row());
    });
    connect(chapterTable_, &QTableWidget::itemSelectionChanged, this, [this] { UpdateControls(); });
    connect(mergeButton_, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [this] { MergeSelected(); }); });
    connect(workFileEdit_, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    connect(importButton_, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [this] { Import(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void ImportWindow::Reset()
{
    EnsureBuilt();
    replanTimer_.stop();
    files_.clear();
    plan_ = {};
    planError_.clear();
    filling_ = true;
    fileList_->clear();
    ruleBox_->setCurrentIndex(0);
    separatorsEdit_->clear();
    workFileEdit_->clear();
    filling_ = false;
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
    Replan();
    // Shown where the import would be refused, and told now, as the files were chosen.
    if (!planError_.isEmpty()) services_.dialogs.ShowError(ToStdString(planError_));
}

ManuscriptPlanOptions ImportWindow::Options() const
{
    ManuscriptPlanOptions options;
    options.rule = static_cast<ChapterRule>(ruleBox_->currentData().toInt());
    options.sceneSeparators = SeparatorList(separatorsEdit_->text());
    return options;
}

void ImportWindow::Replan()
{
    plan_ = {};
    planError_.clear();
    if (!files_.empty()) {
        const Busy busy;
        try {
            plan_ = PlanManuscript(files_, Options());
        } catch (const FileError& error) {
            planError_ = ToQString(error.what());
        }
    }
    FillTable();
}

void ImportWindow::FillTable()
{
    filling_ = true;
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
        if (plan_.sources.size() > 1)
            chapterTable_->item(row, kNameColumn)->setToolTip(ToQString(plan_.sources[chapter.source].path));
    }
    if (selected >= 0 && selected < chapterTable_->rowCount()) chapterTable_->selectRow(selected);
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
    importButton_->setEnabled(reason.isEmpty());

    // What the work will not keep as entries is said beforehand; it does not stop the import.
    if (reason.isEmpty()) {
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
    reasonLabel_->setVisible(!reason.isEmpty());

    const int row = chapterTable_->currentRow();
    mergeButton_->setEnabled(row >= 0 && !chapterTable_->selectedItems().isEmpty() &&
                             CanMergeWithNext(plan_, static_cast<std::size_t>(row)));
}

void ImportWindow::ChapterRenamed(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= plan_.chapters.size()) return;
    QTableWidgetItem* item = chapterTable_->item(row, kNameColumn);
    const QString name = item->text().trimmed();
    // A chapter keeps a name: an emptied cell shows the one it had.
    if (name.isEmpty()) {
        filling_ = true;
        item->setText(ToQString(plan_.chapters[static_cast<std::size_t>(row)].name));
        filling_ = false;
        return;
    }
    plan_.chapters[static_cast<std::size_t>(row)].name = ToStdString(name);
    UpdateControls();
}

void ImportWindow::MergeSelected()
{
    const int row = chapterTable_->currentRow();
    if (row < 0 || !CanMergeWithNext(plan_, static_cast<std::size_t>(row))) return;
    MergeWithNext(plan_, static_cast<std::size_t>(row));
    FillTable();
    chapterTable_->selectRow(row);
}

std::string ImportWindow::WorkFilePath() const
{
    std::string name = ToStdString(workFileEdit_->text().trimmed());
    if (!name.ends_with(".qnd")) name += ".qnd";
    return services_.settings.worksPath + "/" + name;
}

bool ImportWindow::Import()
{
    // Separators still being typed are read first: the plan imported is the one shown.
    if (replanTimer_.isActive()) {
        replanTimer_.stop();
        Replan();
    }
    if (!importButton_->isEnabled()) return false;
    const std::string workFile = WorkFilePath();
    ManuscriptImport made;
    try {
        const Busy busy;
        const int format = findChild<QComboBox*>(names::kFormatBox)->currentData().toInt();
        made = ImportManuscript(plan_, workFile, services_.settings, LockWaiting {false, {}, {}}, services_.clock,
                                services_.dialogs,
                                format < 0 ? std::nullopt : std::optional(static_cast<DocumentFormat>(format)));
    } catch (const FileError& error) {
        services_.dialogs.ShowError(
            ToStdString(tr("The manuscript was not imported. %1").arg(ToQString(error.what()))));
        return false;
    }
    QStringList told;
    for (const std::string& note : made.notes) told << ToQString(note);
    if (!made.folders.movedAsideTo.empty())
        told << ToQString(MovedAsideMessage(services_.settings.worksPath + "/" + made.folders.dataFolder,
                                            made.folders.movedAsideTo));
    if (!told.isEmpty()) services_.dialogs.ShowMessage(ToStdString(told.join('\n')));
    accept();
    Q_EMIT workImported(ToQString(workFile));
    return true;
}

}  // namespace qn
