#include "ui/work/work_properties_window.h"

#include "model/settings.h"
#include "model/work_folder.h"
#include "model/entry_changes.h"
#include "model/genre_catalogue.h"
#include "model/starter_work.h"
#include "model/work_engine.h"
#include "model/work_names.h"
#include "model/work_session.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/memo_lines.h"
#include "ui/common/object_names.h"
#include "ui/common/readable_colours.h"
#include "ui/work/work_form_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace qn {

namespace {

// The old program's colours: light orange for the work name, light yellow for the names
// derived from it.
const QColor kNameColour(255, 202, 149);
const QColor kDerivedColour(255, 255, 128);

std::string Text(const QLineEdit* edit)
{
    return ToStdString(edit->text());
}

// Only while the box can be edited: a disabled box keeps the style's disabled look, so that
// fixed names do not look editable.
void Colour(QLineEdit* edit, const QColor& colour)
{
    // Only these colours are the box's own; the others follow the desktop's palette.
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, colour);
        palette.setColor(group, QPalette::Text, TextColourOn(colour));
    }
    edit->setPalette(palette);
}

// Selects the item at `index`, or none when the list has no such item.
void Select(QComboBox* list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// A list's selected position as stored: no selection (-1) is stored as 255, its 8-bit form.
std::uint8_t Position(const QComboBox* list)
{
    return static_cast<std::uint8_t>(list->currentIndex());
}

}  // namespace

WorkPropertiesWindow::WorkPropertiesWindow(AppServices& services, QWidget* parent)
    : BuiltOnFirstUse(parent), services_(services)
{
    setObjectName(object_names::work_properties::kWindow);
    setWindowTitle(tr("Work properties"));
    setFixedSize(732, 442);
}

void WorkPropertiesWindow::BuildControls()
{
    QGridLayout* fields = BuildFields();
    QGroupBox* management = BuildManagement();

    auto* descriptionColumn = new QVBoxLayout;
    descriptionColumn->addWidget(
        Caption(object_names::work_properties::kDescriptionLabel, tr("&Description"), descriptionEdit_, this));
    descriptionColumn->addWidget(descriptionEdit_, 1);
    descriptionColumn->addSpacing(6);
    descriptionColumn->addWidget(management);

    auto* save = new QPushButton(tr("&Save"), this);
    save->setObjectName(object_names::work_properties::kSaveButton);
    save->setDefault(true);
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(object_names::work_properties::kCloseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(close);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    columns->addLayout(fields, 1);
    columns->addLayout(descriptionColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->addLayout(columns, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    QWidget* const order[] = {nameEdit_, authorEdit_, formList_, genreList_, subgenreList_,
                              shortDescriptionEdit_, workFileEdit_, descriptionEdit_,
                              managementCheck_, folderEdit_, formatList_, save, close};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(nameEdit_, &QLineEdit::textChanged, this, &WorkPropertiesWindow::onNameChanged);
    connect(genreList_, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded(services_.dialogs, [&] { FillSubgenres(); }); });
    // toggled runs for every change of the state, also one made by the filling operations.
    connect(managementCheck_, &QCheckBox::toggled, this, &WorkPropertiesWindow::onManagementToggled);
    connect(save, &QPushButton::clicked, this, &WorkPropertiesWindow::onSaveClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// The work's fields with their captions, in a grid; the description's field is made
// here too, for the column beside them.
QGridLayout* WorkPropertiesWindow::BuildFields()
{
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(object_names::work_properties::kNameEdit);
    Colour(nameEdit_, kNameColour);
    authorEdit_ = new QLineEdit(this);
    authorEdit_->setObjectName(object_names::work_properties::kAuthorEdit);
    formList_ = new QComboBox(this);
    formList_->setObjectName(object_names::work_properties::kFormList);
    formList_->addItems(WorkFormNames());
    genreList_ = new QComboBox(this);
    genreList_->setObjectName(object_names::work_properties::kGenreList);
    subgenreList_ = new QComboBox(this);
    subgenreList_->setObjectName(object_names::work_properties::kSubgenreList);
    shortDescriptionEdit_ = new QLineEdit(this);
    shortDescriptionEdit_->setObjectName(object_names::work_properties::kShortDescriptionEdit);
    workFileEdit_ = new QLineEdit(this);
    workFileEdit_->setObjectName(object_names::work_properties::kWorkFileEdit);
    Colour(workFileEdit_, kDerivedColour);
    descriptionEdit_ = new QPlainTextEdit(this);
    descriptionEdit_->setObjectName(object_names::work_properties::kDescriptionMemo);
    descriptionEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionEdit_->setTabChangesFocus(true);

    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(8);
    const std::pair<QLabel*, QWidget*> rows[] = {
        {Caption(object_names::work_properties::kNameLabel, tr("Work &name"), nameEdit_, this), nameEdit_},
        {Caption(object_names::work_properties::kAuthorLabel, tr("&Author's name"), authorEdit_, this), authorEdit_},
        {Caption(object_names::work_properties::kFormLabel, tr("Work &form"), formList_, this), formList_},
        {Caption(object_names::work_properties::kGenreLabel, tr("&Genre"), genreList_, this), genreList_},
        {Caption(object_names::work_properties::kSubgenreLabel, tr("S&ubgenre"), subgenreList_, this), subgenreList_},
        {Caption(object_names::work_properties::kShortDescriptionLabel, tr("S&hort description"), shortDescriptionEdit_,
                 this),
         shortDescriptionEdit_},
        {Caption(object_names::work_properties::kWorkFileLabel, tr("Work fi&le"), workFileEdit_, this), workFileEdit_},
    };
    int row = 0;
    for (const auto& [label, field] : rows) {
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        ++row;
    }
    fields->setColumnStretch(1, 1);
    fields->setRowStretch(row, 1);
    return fields;
}

// Whether the work's chapters are managed, where and in which format.
QGroupBox* WorkPropertiesWindow::BuildManagement()
{
    auto* management = new QGroupBox(tr("Editing management"), this);
    management->setObjectName(object_names::work_properties::kManagementGroup);
    managementCheck_ = new QCheckBox(tr("&Enable editing management"), management);
    managementCheck_->setObjectName(object_names::work_properties::kManagementCheck);
    folderEdit_ = new QLineEdit(management);
    folderEdit_->setObjectName(object_names::work_properties::kFolderEdit);
    Colour(folderEdit_, kDerivedColour);
    formatList_ = new QComboBox(management);
    formatList_->setObjectName(object_names::work_properties::kFormatList);
    formatList_->addItems({tr("Plain text file [*.txt]"), tr("Rich text format [*.rtf]"),
                           tr("Microsoft word 2007 [*.docx]"), tr("Open document text [*.odt]")});
    auto* managementLayout = new QGridLayout(management);
    managementLayout->addWidget(managementCheck_, 0, 0, 1, 2);
    managementLayout->addWidget(
        Caption(object_names::work_properties::kFolderLabel, tr("F&older name"), folderEdit_, management), 1, 0);
    managementLayout->addWidget(folderEdit_, 1, 1);
    managementLayout->addWidget(
        Caption(object_names::work_properties::kFormatLabel, tr("File fo&rmat"), formatList_, management), 2, 0);
    managementLayout->addWidget(formatList_, 2, 1);
    managementLayout->setColumnStretch(1, 1);
    return management;
}

void WorkPropertiesWindow::ShowWorkProperties()
{
    EnsureBuilt();
    RunGuarded(services_.dialogs, [&] {
        const WorkSession& session = services_.session;
        if (!session.HasWork()) return;
        filledGeneration_ = session.generation();
        editExisting_ = session.hasFileName();
        FillNewWorkProperties();
        if (editExisting_) FillWorkProperties();
        ApplyManagementRule();
        show();
        raise();
        activateWindow();
    });
}

void WorkPropertiesWindow::WorkReplaced()
{
    if (isVisible()) reject();
}

void WorkPropertiesWindow::WorkChanged()
{
    RunGuarded(services_.dialogs, [&] {
        if (!isVisible()) return;
        if (services_.session.generation() != filledGeneration_) {
            reject();
            return;
        }
        if (!editExisting_ && services_.session.hasFileName()) {
            // Named through "Save as" while this window was open: saving it as a new work
            // would give it a second file and data folder.
            editExisting_ = true;
            ShowNamesOfOpenWork();
        }
        ApplyManagementRule();
    });
}

void WorkPropertiesWindow::FillNewWorkProperties()
{
    const _engine& work = services_.session.work();
    const _qnSettings& settings = services_.settings;
    // The work name first: for a new work its change derives the two names, which the
    // work's current names then replace.
    nameEdit_->setText(ToQString(work.workName.view()));
    authorEdit_->clear();
    shortDescriptionEdit_->clear();
    folderEdit_->setText(ToQString(work.dataFolder.view()));
    workFileEdit_->setText(ToQString(work.workFilePath));
    managementCheck_->setChecked(settings.enableManagement);
    FillGenres();
    formList_->setCurrentIndex(0);
    genreList_->setCurrentIndex(0);
    FillSubgenres();
    Select(formatList_, settings.defaultWorkFormat - 1);
    descriptionEdit_->clear();
    ApplyManagementRule();
}

void WorkPropertiesWindow::FillWorkProperties()
{
    const _engine& work = services_.session.work();
    nameEdit_->setText(ToQString(work.workName.view()));
    authorEdit_->setText(ToQString(work.author.view()));
    shortDescriptionEdit_->setText(ToQString(work.shortDescription.view()));
    Select(formList_, work.workForm);
    FillGenres();
    Select(genreList_, work.genre);
    FillSubgenres();
    Select(subgenreList_, work.subgenre);
    ShowNamesOfOpenWork();
    ShowLines(*descriptionEdit_, work.description);
    ApplyManagementRule();
}

// The controls an existing work's files fix. Setting the box runs its change handler, so
// the in-memory preference enableManagement follows the work.
void WorkPropertiesWindow::ShowNamesOfOpenWork()
{
    const _engine& work = services_.session.work();
    managementCheck_->setChecked(work.editingManagement);
    folderEdit_->setText(ToQString(work.dataFolder.view()));
    workFileEdit_->setText(ToQString(work.workFileName));
    Select(formatList_, work.documentFormat - 1);
}

void WorkPropertiesWindow::DeriveWorkNames()
{
    const WorkNames names = NewWorkNames(Text(nameEdit_), services_.settings);
    folderEdit_->setText(ToQString(names.dataFolder));
    workFileEdit_->setText(ToQString(names.workFileName));
}

void WorkPropertiesWindow::FillGenres()
{
    // The subgenres are filled by whoever selects the genre.
    const QSignalBlocker blocker(genreList_);
    genreList_->clear();
    for (const std::string& name : services_.session.work().genres.genreNames()) genreList_->addItem(GenreText(name));
}

void WorkPropertiesWindow::FillSubgenres()
{
    FillSubgenreList(services_.session.work().genres, genreList_->currentIndex(), *subgenreList_);
}

void WorkPropertiesWindow::ApplyManagementRule()
{
    const bool editable = !editExisting_;
    for (QWidget* control : std::initializer_list<QWidget*> {workFileEdit_, folderEdit_, managementCheck_})
        control->setEnabled(editable);
    formatList_->setEnabled(editable && managementCheck_->isChecked());
}

void WorkPropertiesWindow::onNameChanged()
{
    RunGuarded(services_.dialogs, [&] {
        if (!editExisting_) DeriveWorkNames();
    });
}

void WorkPropertiesWindow::onManagementToggled(bool on)
{
    RunGuarded(services_.dialogs, [&] {
        // In memory only: it reaches the configuration file if the preferences are saved.
        services_.settings.enableManagement = on;
        ApplyManagementRule();
    });
}

void WorkPropertiesWindow::onSaveClicked()
{
    RunGuarded(services_.dialogs, [&] {
        if (Save()) accept();
    });
}

bool WorkPropertiesWindow::Save()
{
    WorkSession& session = services_.session;
    // Filled for a work that is no longer open: nothing here belongs to the open one.
    if (!session.HasWork() || session.generation() != filledGeneration_) return true;

    const bool newWork = !editExisting_;
    // A new work's names are checked, and another work's files confirmed, before anything
    // is stored or written, so that the person can still change the names.
    const WorkNames names {FixedString<64>(Text(folderEdit_)).str(), Text(workFileEdit_)};
    if (newWork && !ConfirmNewWorkNames(names, services_.settings.worksPath, services_.dialogs)) return false;

    WorkHeader header = session.work();
    header.workName = Text(nameEdit_);
    header.author = Text(authorEdit_);
    header.shortDescription = Text(shortDescriptionEdit_);
    header.workForm = Position(formList_);
    header.genre = Position(genreList_);
    header.subgenre = Position(subgenreList_);
    header.description = MemoLines(*descriptionEdit_);
    if (!newWork) {
        // An existing work's files carry the rest: its controls for them are off.
        SetWorkHeader(session, header);
        return true;
    }
    header.editingManagement = managementCheck_->isChecked();
    header.dataFolder = names.dataFolder;
    // No selection (no default format set) keeps the work's format, so that a work never
    // gets documents without an extension.
    if (formatList_->currentIndex() >= 0)
        header.documentFormat = static_cast<std::uint8_t>(formatList_->currentIndex() + 1);
    // A failed save leaves nothing of it: the work is as it was before Save.
    const std::string movedAside =
        qn::SaveNewWork(session, services_.settings, services_.clock, header, names.workFileName);
    if (!movedAside.empty()) services_.dialogs.ShowMessage(MovedAsideMessage(header.dataFolder.str(), movedAside));
    return true;
}

}  // namespace qn
