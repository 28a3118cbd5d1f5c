/*
 * Builds and runs the work properties dialog against the session's work engine and the application
 * settings. The Fill methods copy the engine's values, or a new work's defaults, into the
 * controls, and while the engine's editExisting is false each edit of the work name derives the
 * folder and work file names again. Save reads the controls back into the engine; for a new work
 * it first confirms the names, then sets the file path, prepares the data folder, writes the
 * pictures' notes and the work file, and marks the work saved. Every fill and save ends by
 * applying the management rule, through the main window when there is one, which decides which
 * name and format controls stay enabled.
 */
#include "model/work_session.h"
#include "ui/work_properties_window.h"

#include "app/settings.h"
#include "model/data_folder.h"
#include "model/genre_catalogue.h"
#include "model/work_engine.h"
#include "model/work_names.h"
#include "platform/guard.h"
#include "ui/main_window.h"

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

// The edit's text in UTF-8, the form the engine's string fields take.
std::string Text(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

// Converts with an explicit length, so a view that does not end in a null character still converts
// only its own characters.
QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Sets the background through the palette's Base role and forces black text, so the text stays
// readable on the light colour under a dark theme too.
void Colour(QLineEdit* edit, const QColor& colour)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
}

// Selects the item at `index`, or none when the list has no such item.
void Select(QComboBox* list, int index)
{
    // With five forms, an index of 7 or -1 clears the selection instead of selecting the nearest
    // item.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// A list's selected position as stored: no selection (-1) is stored as 255, its 8-bit form.
std::uint8_t Position(const QComboBox* list)
{
    return static_cast<std::uint8_t>(list->currentIndex());
}

// The objectName names the label for lookups by object name; the buddy makes the caption's &
// letter move focus to the field.
QLabel* Caption(const char* objectName, const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// Builds every control at once, lays them out as fields on the left, description and management on
// the right and buttons below, and connects the handlers; nothing reads the engine until a Fill
// method runs.
WorkPropertiesWindow::WorkPropertiesWindow(AppServices& services, AppWindows& windows, QWidget* parent)
    : QDialog(parent), services_(services), windows_(windows)
{
    setObjectName("Form6");
    setWindowTitle("Work properties");
    setFixedSize(732, 442);

    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName("Edit1");
    Colour(nameEdit_, kNameColour);
    authorEdit_ = new QLineEdit(this);
    authorEdit_->setObjectName("Edit2");
    formList_ = new QComboBox(this);
    formList_->setObjectName("ComboBox1");
    // The list position is what engine.workForm stores, so these names must keep their order.
    formList_->addItems(WorkFormNames());
    genreList_ = new QComboBox(this);
    genreList_->setObjectName("ComboBox2");
    subgenreList_ = new QComboBox(this);
    subgenreList_->setObjectName("ComboBox3");
    shortDescriptionEdit_ = new QLineEdit(this);
    shortDescriptionEdit_->setObjectName("Edit3");
    workFileEdit_ = new QLineEdit(this);
    workFileEdit_->setObjectName("Edit5");
    Colour(workFileEdit_, kDerivedColour);
    descriptionEdit_ = new QPlainTextEdit(this);
    descriptionEdit_->setObjectName("Memo1");
    descriptionEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descriptionEdit_->setTabChangesFocus(true);

    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(8);
    // Each pair is a caption and its field; the array order is the grid's row order.
    const std::pair<QLabel*, QWidget*> rows[] = {
        {Caption("Label1", "Work &name", nameEdit_, this), nameEdit_},
        {Caption("Label2", "&Author's name", authorEdit_, this), authorEdit_},
        {Caption("Label3", "Work &form", formList_, this), formList_},
        {Caption("Label4", "&Genre", genreList_, this), genreList_},
        {Caption("Label5", "S&ubgenre", subgenreList_, this), subgenreList_},
        {Caption("Label6", "S&hort description", shortDescriptionEdit_, this), shortDescriptionEdit_},
        {Caption("Label10", "Work fi&le", workFileEdit_, this), workFileEdit_},
    };
    int row = 0;
    for (const auto& [label, field] : rows) {
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        ++row;
    }
    fields->setColumnStretch(1, 1);
    // Here row is 7, one past the last field; stretching that empty row keeps the fields at the
    // top when the dialog has spare height.
    fields->setRowStretch(row, 1);

    auto* management = new QGroupBox("Editing management", this);
    management->setObjectName("GroupBox1");
    managementCheck_ = new QCheckBox("&Enable editing management", management);
    managementCheck_->setObjectName("CheckBox1");
    folderEdit_ = new QLineEdit(management);
    folderEdit_->setObjectName("Edit4");
    Colour(folderEdit_, kDerivedColour);
    formatList_ = new QComboBox(management);
    formatList_->setObjectName("ComboBox4");
    // List position i is stored as documentFormat i + 1, so the four entries must keep this order.
    formatList_->addItems({"Plain text file [*.txt]", "Rich text format [*.rtf]",
                           "Microsoft word 2007 [*.docx]", "Open document text [*.odt]"});
    auto* managementLayout = new QGridLayout(management);
    managementLayout->addWidget(managementCheck_, 0, 0, 1, 2);
    managementLayout->addWidget(Caption("Label8", "F&older name", folderEdit_, management), 1, 0);
    managementLayout->addWidget(folderEdit_, 1, 1);
    managementLayout->addWidget(Caption("Label9", "File fo&rmat", formatList_, management), 2, 0);
    managementLayout->addWidget(formatList_, 2, 1);
    managementLayout->setColumnStretch(1, 1);

    auto* descriptionColumn = new QVBoxLayout;
    descriptionColumn->addWidget(Caption("Label7", "&Description", descriptionEdit_, this));
    descriptionColumn->addWidget(descriptionEdit_, 1);
    descriptionColumn->addSpacing(6);
    descriptionColumn->addWidget(management);

    auto* save = new QPushButton("&Save", this);
    save->setObjectName("Button1");
    // As the default button, Save is pressed by Enter in a line edit.
    save->setDefault(true);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("Button2");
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

    // The tab order follows the reading order: left column, then description and management, then
    // the buttons.
    QWidget* const order[] = {nameEdit_, authorEdit_, formList_, genreList_, subgenreList_,
                              shortDescriptionEdit_, workFileEdit_, descriptionEdit_,
                              managementCheck_, folderEdit_, formatList_, save, close};
    // Starting at 1 links each control to the one before it: 13 controls give 12 links.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(nameEdit_, &QLineEdit::textChanged, this, &WorkPropertiesWindow::onNameChanged);
    // A genre change refills the subgenres; FillGenres blocks this signal while it rebuilds the
    // list, which is why the Fill methods call FillSubgenres themselves.
    connect(genreList_, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded(services_.dialogs, [&] { FillSubgenres(); }); });
    // toggled runs for every change of the state, also one made by the filling operations.
    connect(managementCheck_, &QCheckBox::toggled, this, &WorkPropertiesWindow::onManagementToggled);
    connect(save, &QPushButton::clicked, this, &WorkPropertiesWindow::onSaveClicked);
    // Close rejects, which hides the dialog without storing anything in the engine.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList WorkPropertiesWindow::WorkFormNames()
{
    return {"Novel", "Poem", "Drama", "Short story", "Novella"};
}

void WorkPropertiesWindow::FillSubgenreList(const cGenres& genres, int genre, QComboBox& subgenres)
{
    // Enabled first so that a genre with subgenres undoes the disabling left by a previous genre
    // without any.
    subgenres.setEnabled(true);
    subgenres.clear();
    const auto index = static_cast<std::uint8_t>(genre);
    const std::uint8_t count = genre >= 0 ? genres.SubgenreCount(index) : 0;
    if (count == 0) {
        // "Adventure", "Western" and "Other" have no subgenres.
        subgenres.setEnabled(false);
        return;
    }
    for (std::uint8_t subgenre = 0; subgenre < count; ++subgenre)
        subgenres.addItem(Q(genres.SubgenreName(index, subgenre)));
    subgenres.setCurrentIndex(0);
}

std::vector<std::string> WorkPropertiesWindow::DescriptionLines(const QPlainTextEdit& box)
{
    const QString text = box.toPlainText();
    std::vector<std::string> lines;
    // An empty box gives no lines rather than one empty line.
    if (text.isEmpty()) return lines;
    // Splits on newlines only and keeps empty parts: "a\n" gives the two lines "a" and "".
    for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
    return lines;
}

void WorkPropertiesWindow::FillNewWorkProperties()
{
    // Only read here through a const reference; nothing reaches the engine until Save.
    const _engine& engine = services_.session.MutableWork();
    const _qnSettings& settings = services_.settings;
    // The work name first: for a new work its change derives the two names, which the
    // engine's current names then replace.
    nameEdit_->setText(Q(engine.workName));
    authorEdit_->clear();
    shortDescriptionEdit_->clear();
    folderEdit_->setText(Q(engine.dataFolder));
    workFileEdit_->setText(QString::fromStdString(engine.workFilePath));
    // setChecked fires toggled only when the state differs, and onManagementToggled then writes
    // the same value back to the preference.
    managementCheck_->setChecked(settings.enableManagement);
    FillGenres();
    formList_->setCurrentIndex(0);
    // After FillGenres the list is already at 0 with its signal blocked, so this selection emits
    // nothing and the explicit FillSubgenres below is needed.
    genreList_->setCurrentIndex(0);
    FillSubgenres();
    // defaultWorkFormat counts from 1 and the list from 0; a value of 0 gives -1 and leaves no
    // format selected.
    Select(formatList_, settings.defaultWorkFormat - 1);
    descriptionEdit_->clear();
    UpdateManagementControls();
    // The management rule leaves the format list enabled for a new work; this disables it again
    // when the preference has management off.
    if (!settings.enableManagement) formatList_->setEnabled(false);
}

void WorkPropertiesWindow::FillWorkProperties()
{
    const _engine& engine = services_.session.MutableWork();
    nameEdit_->setText(Q(engine.workName));
    authorEdit_->setText(Q(engine.author));
    shortDescriptionEdit_->setText(Q(engine.shortDescription));
    // Select clears the selection for a stored position outside the list, such as 255 for none.
    Select(formList_, engine.workForm);
    FillGenres();
    Select(genreList_, engine.genre);
    FillSubgenres();
    Select(subgenreList_, engine.subgenre);
    managementCheck_->setChecked(engine.editingManagement);
    folderEdit_->setText(Q(engine.dataFolder));
    // An existing work shows its file name, where a new work shows its full file path.
    workFileEdit_->setText(QString::fromStdString(engine.workFileName));
    Select(formatList_, engine.documentFormat - 1);
    QStringList lines;
    for (const std::string& line : engine.description) lines << QString::fromStdString(line);
    // Joining with '\n' reverses DescriptionLines, so unchanged text is saved as the same lines.
    descriptionEdit_->setPlainText(lines.join('\n'));
    UpdateManagementControls();
    if (!services_.settings.enableManagement) formatList_->setEnabled(false);
}

void WorkPropertiesWindow::DeriveWorkNames()
{
    // Uses the edit's current text and the configured folder prefix.
    const WorkNames names = qn::DeriveWorkNames(Text(nameEdit_), services_.settings.workFolderPrefix);
    folderEdit_->setText(QString::fromStdString(names.dataFolder));
    workFileEdit_->setText(QString::fromStdString(names.workFileName));
}

void WorkPropertiesWindow::FillGenres()
{
    // The subgenres are filled by whoever selects the genre.
    const QSignalBlocker blocker(genreList_);
    genreList_->clear();
    for (const std::string& name : services_.session.MutableWork().genres.genreNames())
        genreList_->addItem(QString::fromStdString(name));
}

void WorkPropertiesWindow::FillSubgenres()
{
    FillSubgenreList(services_.session.MutableWork().genres, genreList_->currentIndex(), *subgenreList_);
}

void WorkPropertiesWindow::ApplyManagementRule()
{
    const _engine& engine = services_.session.MutableWork();
    // These two follow editingManagement, but the loop below overrides them: for an existing work
    // all four end disabled, for a new work all four enabled.
    folderEdit_->setEnabled(engine.editingManagement);
    formatList_->setEnabled(engine.editingManagement);
    // The names, the management switch and the format of an existing work are fixed: its
    // files already carry them. This decides the final state of all four.
    for (QWidget* control : std::initializer_list<QWidget*>{workFileEdit_, folderEdit_, formatList_, managementCheck_})
        control->setEnabled(!engine.editExisting);
}

void WorkPropertiesWindow::UpdateManagementControls()
{
    // The main window may be absent; then only this window's half of the rule runs.
    if (windows_.main != nullptr) windows_.main->UpdateManagementControls();
    // The main window's rule applies this half as well; applying it here keeps this
    // window right on its own. The rule gives the same result however often it runs.
    ApplyManagementRule();
}

void WorkPropertiesWindow::onNameChanged()
{
    RunGuarded(services_.dialogs, [&] {
        // An existing work's names are fixed, so typing a work name renames the folder and file
        // only while the work has no file.
        if (!services_.session.MutableWork().editExisting) DeriveWorkNames();
    });
}

void WorkPropertiesWindow::onManagementToggled(bool on)
{
    RunGuarded(services_.dialogs, [&] {
        // In memory only: it reaches the configuration file if the preferences are saved.
        services_.settings.enableManagement = on;
        // The format list follows the switch at once, without waiting for the management rule.
        formatList_->setEnabled(on);
    });
}

void WorkPropertiesWindow::onSaveClicked()
{
    RunGuarded(services_.dialogs, [&] {
        // A false Save leaves the window open so the person can correct what they were told about.
        if (Save()) close();
    });
}

bool WorkPropertiesWindow::Save()
{
    _engine& engine = services_.session.MutableWork();
    const _qnSettings& settings = services_.settings;
    // Read once, so the name check and the writing below use the same mode.
    const bool newWork = !engine.editExisting;

    // A new work's names are checked, and an existing work's files confirmed, before
    // anything is stored or written, so that the person can still change the names.
    const WorkNames names {FixedString<64>(Text(folderEdit_)).str(), Text(workFileEdit_)};
    if (newWork && !ConfirmNewWorkNames(names, settings.worksPath, services_.dialogs)) return false;

    engine.workName = Text(nameEdit_);
    engine.author = Text(authorEdit_);
    engine.shortDescription = Text(shortDescriptionEdit_);
    engine.workForm = Position(formList_);
    engine.genre = Position(genreList_);
    engine.subgenre = Position(subgenreList_);
    engine.editingManagement = managementCheck_->isChecked();
    engine.dataFolder = names.dataFolder;
    // No selection (no default format set) keeps the work's format, so that a work never
    // gets documents without an extension.
    if (formatList_->currentIndex() >= 0)
        engine.documentFormat = static_cast<std::uint8_t>(formatList_->currentIndex() + 1);
    engine.description = DescriptionLines(*descriptionEdit_);

    if (newWork) {
        engine.workFileName = names.workFileName;
        // A works path W and file name F give the path W/F.
        engine.workFilePath = settings.worksPath + "/" + names.workFileName;
        // The data folder is prepared before the notes are written into its graph subfolder.
        PrepareDataFolder(engine, settings);
        // A failed notes write returns before the work file is written, so the work is not marked
        // as having a file name or saved.
        if (!engine.pictures.SaveToFile(DataFolderPath(engine, settings) + "/graph/notes.txt",
                                        services_.dialogs))
            return false;
        // hasFileName and saved are set only once SaveWork has returned.
        engine.SaveWork(engine.workFilePath);
        engine.hasFileName = true;
        engine.saved = true;
    }

    // Applies the management rule to the stored values, then asks the main window to fill its tree
    // again.
    UpdateManagementControls();
    if (windows_.main != nullptr) windows_.main->FillTree();
    return true;
}

}  // namespace qn
