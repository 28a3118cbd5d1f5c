/*
 * Runs a three-step dialog that gathers what a new work needs and then creates it. The controls
 * are made by BuildControls, and InitWizard calls EnsureBuilt before touching any of them; after
 * that, every run starts over from empty fields and step 0. Next and Back move step_ through the
 * pages. At step 2, Next calls Finish, which reads every control into StarterChoices, confirms the
 * names, writes the new work, and only then replaces the session's open work. The import button
 * closes the wizard and hands over to importRequested instead.
 */
#include "ui/work/wizard.h"

#include "model/settings.h"
#include "model/starter_work.h"
#include "model/work_engine.h"
#include "model/work_names.h"
#include "model/work_session.h"
#include "platform/file_error.h"
#include "platform/guard.h"
#include "platform/qt_picture_file.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/memo_lines.h"
#include "ui/common/object_names.h"
#include "ui/common/readable_colours.h"
#include "ui/work/work_form_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qn {

namespace {

// Indexed by step_, which is 0 to 2. The texts are only marked here; UpdateStep translates them
// with tr() at display time, so the context "qn::Wizard" must stay the class's own.
const char* const kStepTexts[] = {
    QT_TRANSLATE_NOOP("qn::Wizard", "As a first, enter some basic information."),
    QT_TRANSLATE_NOOP("qn::Wizard", "Now, it is time to decide your direction..."),
    QT_TRANSLATE_NOOP("qn::Wizard", "And last choice - how do we start your work?"),
};

// Every check box needs an object name, so this helper makes the two go together.
QCheckBox* CheckBox(const char* objectName, const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    return box;
}

}  // namespace

// Only the window itself is set up here; the pages and buttons come later, from BuildControls.
Wizard::Wizard(AppServices& services, QWidget* parent)
    : BuiltOnFirstUse(parent), services_(services)
{
    setObjectName(object_names::wizard::kWindow);
    setWindowTitle(tr("Wizard"));
    setFixedSize(516, 351);
}

// The pages must be built before the connections at the end, because they create genreList_ and
// the check boxes. The button row sets nextButton_, which UpdateStep needs.
void Wizard::BuildControls()
{
    stepLabel_ = new QLabel(this);
    stepLabel_->setObjectName(object_names::wizard::kStepLabel);
    QFont bold = stepLabel_->font();
    bold.setBold(true);
    stepLabel_->setFont(bold);
    SetReadableTextColour(*stepLabel_, QColor(0, 128, 128));
    stepTextLabel_ = new QLabel(this);
    stepTextLabel_->setObjectName(object_names::wizard::kStepTextLabel);
    stepTextLabel_->setFont(bold);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(object_names::wizard::kPages);

    BuildBasicsPage();
    BuildDirectionPage();
    BuildStartPage();
    QHBoxLayout* buttons = BuildButtonRow();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stepLabel_);
    layout->addWidget(stepTextLabel_);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    // Any genre change refills the subgenre list, since which subgenres are offered depends on the
    // genre index.
    connect(genreList_, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded(services_.dialogs, [&] { FillSubgenres(); }); });
    // A scene needs a chapter, and "female" describes the first character.
    const auto dependent = [this](QCheckBox* box, QCheckBox* follower) {
        // Unchecking the leader clears and greys out its follower; checking it again only enables
        // the follower. For example, turning chapter off unchecks and disables scene, and turning
        // chapter back on leaves scene enabled but still unchecked.
        connect(box, &QCheckBox::toggled, this, [follower](bool on) {
            if (!on) follower->setChecked(false);
            follower->setEnabled(on);
        });
    };
    dependent(chapterCheck_, sceneCheck_);
    dependent(characterCheck_, femaleCheck_);
}

// Step 0: basic information.
void Wizard::BuildBasicsPage()
{
    auto* basics = new QWidget;
    basics->setObjectName(object_names::wizard::kBasicsPage);
    // The first page is shown as it goes in, which polishes what it holds: added while
    // still empty, its controls are polished only when the wizard is first shown.
    pages_->addWidget(basics);
    authorEdit_ = new QLineEdit(basics);
    authorEdit_->setObjectName(object_names::wizard::kAuthorEdit);
    workNameEdit_ = new QLineEdit(basics);
    workNameEdit_->setObjectName(object_names::wizard::kWorkNameEdit);
    descriptionEdit_ = new QPlainTextEdit(basics);
    descriptionEdit_->setObjectName(object_names::wizard::kDescriptionMemo);
    // Without this, Tab would insert a tab into the description instead of moving on.
    descriptionEdit_->setTabChangesFocus(true);
    auto* basicsLayout = new QGridLayout(basics);
    basicsLayout->addWidget(
        Caption(object_names::wizard::kAuthorLabel, tr("&Author's name"), authorEdit_, basics), 0, 0);
    basicsLayout->addWidget(authorEdit_, 0, 1);
    basicsLayout->addWidget(
        Caption(object_names::wizard::kWorkNameLabel, tr("&Work name"), workNameEdit_, basics), 1, 0);
    basicsLayout->addWidget(workNameEdit_, 1, 1);
    basicsLayout->addWidget(
        Caption(object_names::wizard::kDescriptionLabel, tr("&Description"), descriptionEdit_, basics), 2, 0,
        Qt::AlignTop);
    basicsLayout->addWidget(descriptionEdit_, 2, 1);
    // Row 2 takes all the spare height, so the description grows and the captions stay at the top.
    basicsLayout->setRowStretch(2, 1);

    // A writer with the work already written starts from the manuscript instead.
    auto* importButton = new QPushButton(tr("&Import a manuscript\u2026"), basics);
    importButton->setObjectName(object_names::wizard::kImportButton);
    // Only Next is the default button, so Enter never starts an import by accident.
    importButton->setAutoDefault(false);
    importButton->setToolTip(tr("Makes the new work from chapters cut out of your own documents"));
    basicsLayout->addWidget(importButton, 3, 1, Qt::AlignRight);
    connect(importButton, &QPushButton::clicked, this, [this] {
        // The wizard is rejected first and only then signals. Whoever opens the import window
        // therefore does so with the wizard already closed, and no work is created.
        reject();
        Q_EMIT importRequested();
    });
}

// Step 1: direction.
void Wizard::BuildDirectionPage()
{
    auto* direction = new QWidget;
    direction->setObjectName(object_names::wizard::kDirectionPage);
    auto* bevel = new QFrame(direction);
    bevel->setObjectName(object_names::wizard::kBookBevel);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // 142 by 182 leaves exactly one pixel on every side of the 140 by 180 picture: 1 + 140 + 1 =
    // 142, and 1 + 180 + 1 = 182.
    bevel->setFixedSize(142, 182);
    // One pixel in from the frame's top left corner.
    bookImage_ = new QLabel(bevel);
    bookImage_->setObjectName(object_names::wizard::kBookImage);
    bookImage_->setGeometry(1, 1, 140, 180);
    // Any picture is stretched to fill 140 by 180, whatever its own size.
    bookImage_->setScaledContents(true);
    formList_ = new QComboBox(direction);
    formList_->setObjectName(object_names::wizard::kFormList);
    // The index chosen here is stored as the work form in Choices, so the order of WorkFormNames
    // matters.
    formList_->addItems(WorkFormNames());
    genreList_ = new QComboBox(direction);
    genreList_->setObjectName(object_names::wizard::kGenreList);
    subgenreList_ = new QComboBox(direction);
    subgenreList_->setObjectName(object_names::wizard::kSubgenreList);
    auto* choices = new QGridLayout;
    choices->addWidget(Caption(object_names::wizard::kFormLabel, tr("Work &form"), formList_, direction), 0, 0);
    choices->addWidget(formList_, 0, 1);
    choices->addWidget(Caption(object_names::wizard::kGenreLabel, tr("&Genre"), genreList_, direction), 1, 0);
    choices->addWidget(genreList_, 1, 1);
    choices->addWidget(Caption(object_names::wizard::kSubgenreLabel, tr("&Subgenre"), subgenreList_, direction), 2, 0);
    choices->addWidget(subgenreList_, 2, 1);
    choices->setColumnStretch(1, 1);
    // The empty fourth row takes the spare height, which keeps the three choices at the top.
    choices->setRowStretch(3, 1);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(bevel, 0, Qt::AlignTop);
    directionLayout->addSpacing(12);
    directionLayout->addLayout(choices, 1);
    pages_->addWidget(direction);
}

// Step 2: how to start.
void Wizard::BuildStartPage()
{
    auto* start = new QWidget;
    start->setObjectName(object_names::wizard::kStartPage);
    chapterCheck_ = CheckBox(object_names::wizard::kChapterCheck, tr("Create first cha&pter"), start);
    sceneCheck_ = CheckBox(object_names::wizard::kSceneCheck, tr("Create first sc&ene"), start);
    characterCheck_ = CheckBox(object_names::wizard::kCharacterCheck, tr("Create first c&haracter"), start);
    femaleCheck_ = CheckBox(object_names::wizard::kFemaleCheck, tr("Default character is &female"), start);
    managementCheck_ = CheckBox(object_names::wizard::kManagementCheck, tr("Enable work &management"), start);
    auto* startLayout = new QVBoxLayout(start);
    // The check boxes are laid out in this order, each leader just above its follower.
    for (QCheckBox* box : {chapterCheck_, sceneCheck_, characterCheck_, femaleCheck_, managementCheck_})
        startLayout->addWidget(box);
    startLayout->addStretch(1);
    pages_->addWidget(start);
}

// Cancel, back and next.
QHBoxLayout* Wizard::BuildButtonRow()
{
    auto* cancel = new QPushButton(tr("&Cancel"), this);
    cancel->setObjectName(object_names::wizard::kCancelButton);
    cancel->setAutoDefault(false);
    auto* back = new QPushButton("<<", this);
    back->setObjectName(object_names::wizard::kBackButton);
    back->setAutoDefault(false);
    // The arrows say nothing to a screen reader.
    back->setAccessibleName(tr("Back"));
    auto* next = new QPushButton(">>", this);
    next->setObjectName(object_names::wizard::kNextButton);
    next->setAccessibleName(tr("Next"));
    // Enter on any page acts like clicking Next (or Finish on the last step).
    next->setDefault(true);
    nextButton_ = next;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(back);
    buttons->addWidget(next);

    connect(next, &QPushButton::clicked, this, &Wizard::onNextClicked);
    connect(back, &QPushButton::clicked, this, &Wizard::onBackClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

void Wizard::RunWizard()
{
    // Any failure in setting up or running the dialog goes through RunGuarded with the app's
    // dialogs.
    RunGuarded(services_.dialogs, [&] {
        InitWizard();
        exec();
    });
}

void Wizard::InitWizard()
{
    // This must come first: the clears below need the controls to exist.
    EnsureBuilt();
    ShowStep(0);
    authorEdit_->clear();
    workNameEdit_->clear();
    descriptionEdit_->clear();

    formList_->setCurrentIndex(0);
    {
        // While the genres are being refilled, the blocker stops FillSubgenres from running once
        // per added item. It is then called once, after the block ends.
        const QSignalBlocker blocker(genreList_);
        genreList_->clear();
        for (const std::string& name : services_.session.work().genres.genreNames())
            genreList_->addItem(GenreText(name));
        genreList_->setCurrentIndex(0);
    }
    FillSubgenres();

    // A missing picture leaves the frame empty; the wizard works without it.
    const std::string book = services_.settings.dataPath + "/book.png";
    // The picture is read from the settings' data path, joined with "/book.png".
    bookImage_->setPixmap(QPixmap::fromImage(ReadPictureFileOrNull(book, PictureOrigin::kProgram)));

    // The leaders come before their followers in this list. If a previous run left chapter
    // unchecked, scene was disabled. Checking chapter re-enables scene, and then scene is checked
    // too.
    for (QCheckBox* box : {chapterCheck_, sceneCheck_, characterCheck_, femaleCheck_, managementCheck_})
        box->setChecked(true);
    authorEdit_->setFocus();
}

void Wizard::FillSubgenres()
{
    FillSubgenreList(services_.session.work().genres, genreList_->currentIndex(), *subgenreList_);
}

void Wizard::ShowStep(std::uint8_t step)
{
    // step_ must be set before UpdateStep, which reads it for the labels.
    step_ = step;
    UpdateStep();
    pages_->setCurrentIndex(step_);
}

void Wizard::UpdateStep()
{
    // step_ counts from 0, so the label reads 1/3 to 3/3.
    stepLabel_->setText(tr("Step %1/3").arg(step_ + 1));
    stepTextLabel_->setText(tr(kStepTexts[step_]));
    // The last step's button creates the work, and says so.
    nextButton_->setText(step_ == 2 ? tr("Finish") : QStringLiteral(">>"));
    nextButton_->setAccessibleName(step_ == 2 ? tr("Finish") : tr("Next"));
}

void Wizard::onNextClicked()
{
    RunGuarded(services_.dialogs, [&] {
        // Steps 0 and 1 just advance. At step 2 the dialog stays open unless Finish succeeds.
        if (step_ < 2) {
            ShowStep(step_ + 1);
        } else if (Finish()) {
            accept();
        }
    });
}

void Wizard::onBackClicked()
{
    RunGuarded(services_.dialogs, [&] {
        // Back does nothing at step 0.
        if (step_ > 0) ShowStep(step_ - 1);
    });
}

StarterChoices Wizard::Choices() const
{
    const _qnSettings& settings = services_.settings;
    StarterChoices choices;
    // The names follow the name as it is stored.
    choices.workName = FixedString<96>(ToStdString(workNameEdit_->text())).str();
    choices.author = ToStdString(authorEdit_->text());
    // No selection (a genre without subgenres) is stored as 255, its 8-bit form.
    choices.workForm = static_cast<std::uint8_t>(formList_->currentIndex());
    choices.genre = static_cast<std::uint8_t>(genreList_->currentIndex());
    choices.subgenre = static_cast<std::uint8_t>(subgenreList_->currentIndex());
    choices.management = managementCheck_->isChecked();
    choices.description = MemoLines(*descriptionEdit_);
    // The document format does not come from any control; it is the default from the settings.
    choices.documentFormat = settings.defaultWorkFormat;
    // The names are made from choices.workName after its pass through FixedString<96>, so they
    // match the stored name rather than the raw text.
    choices.names = NewWorkNames(choices.workName, settings);
    choices.chapter = chapterCheck_->isChecked();
    choices.scene = sceneCheck_->isChecked();
    choices.character = characterCheck_->isChecked();
    choices.female = femaleCheck_->isChecked();
    return choices;
}

bool Wizard::Finish()
{
    // The controls are read once; that one snapshot is used for the confirmation, the build and
    // the message.
    const StarterChoices choices = Choices();
    // Checked before anything is written, so that "No" leaves everything as it was and
    // the person can change the name or cancel.
    if (!ConfirmNewWorkNames(choices.names, services_.settings.worksPath, services_.dialogs)) {
        // The name is on step 0, so the person is taken back there with the cursor in it.
        ShowStep(0);
        workNameEdit_->setFocus();
        return false;
    }

    // The new work is written whole before it replaces the open one: a failure leaves
    // the open work, and nothing of the new one, behind.
    auto work = BuildStarterWork(choices);
    // WriteNewWork returns a path; a non-empty one produces the message below, and an empty one
    // shows nothing.
    std::string movedAside;
    try {
        movedAside = WriteNewWork(*work, services_.settings, services_.clock);
    } catch (const FileError& error) {
        services_.dialogs.ShowError(
            ToStdString(tr("The new work could not be written, so the open work stays open. %1").arg(ToQString(error.what()))));
        return false;
    }
    services_.session.Replace(std::move(work), true);
    // The message comes after the replacement, once the new work is already open.
    if (!movedAside.empty()) services_.dialogs.ShowMessage(MovedAsideMessage(choices.names.dataFolder, movedAside));
    return true;
}

}  // namespace qn
