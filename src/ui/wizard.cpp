/*
 * Runs a three-page dialog that collects a new work's author, name, description, form, genre,
 * subgenre and starting items, then replaces the session's open work with that new work. Next and
 * Back change step_, which picks both the page shown in pages_ and the caption text. Next on the
 * last page calls Finish. Finish confirms the derived folder and file names before it touches the
 * open work, then resets the engine. CreateWork then fills the engine from the controls, saves it,
 * adds the chosen character, chapter and scene, and saves again. The constructor leaves the genre
 * list empty; InitWizard fills it from the session's work and resets every control.
 */
#include "model/work_session.h"
#include "ui/wizard.h"

#include "app/settings.h"
#include "model/data_folder.h"
#include "model/work_engine.h"
#include "model/work_names.h"
#include "platform/guard.h"
#include "ui/main_window.h"
#include "ui/work_properties_window.h"

#include <QCheckBox>
#include <QComboBox>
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

#include <memory>
#include <stdexcept>

namespace qn {

namespace {

// One caption per page, indexed by step_ in UpdateStep, so there must be as many entries as pages
// added to pages_ (three).
const char* const kStepTexts[] = {
    "As a first, enter some basic information.",
    "Now, it is time to decide your direction...",
    "And last choice - how do we start your work?",
};

// The buddy makes the caption's & mnemonic move the focus to its field.
QLabel* Caption(const char* objectName, const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setBuddy(buddy);
    return label;
}

QCheckBox* CheckBox(const char* objectName, const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(objectName);
    return box;
}

// A list refuses a record only when it is full, which a new work's lists never are.
template <class List>
void Append(List& list, auto record, auto... newId)
{
    // Any result other than kAdded becomes a runtime_error carrying the list's refusal text. Extra
    // arguments such as the chapter list's true are passed on to Add unchanged.
    if (const AddResult result = list.Add(std::move(record), newId...); result != AddResult::kAdded)
        throw std::runtime_error(std::string(List::RefusalText(result)));
}

}  // namespace

Wizard::Wizard(AppServices& services, AppWindows& windows, QWidget* parent)
    : QDialog(parent), services_(services), windows_(windows)
{
    setObjectName("Form16");
    setWindowTitle("Wizard");
    // The dialog cannot be resized; the layouts below share this fixed 516 by 351 area.
    setFixedSize(516, 351);

    stepLabel_ = new QLabel(this);
    stepLabel_->setObjectName("Label1");
    QFont bold = stepLabel_->font();
    bold.setBold(true);
    stepLabel_->setFont(bold);
    // The step caption is bold and drawn in teal through its palette's WindowText role. The step
    // text below it is only bold.
    QPalette teal = stepLabel_->palette();
    teal.setColor(QPalette::WindowText, QColor(0, 128, 128));
    stepLabel_->setPalette(teal);
    stepTextLabel_ = new QLabel(this);
    stepTextLabel_->setObjectName("Label2");
    stepTextLabel_->setFont(bold);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName("PageControl1");

    // Step 0: basic information.
    auto* basics = new QWidget;
    basics->setObjectName("TabSheet1");
    authorEdit_ = new QLineEdit(basics);
    authorEdit_->setObjectName("Edit1");
    workNameEdit_ = new QLineEdit(basics);
    workNameEdit_->setObjectName("Edit2");
    descriptionEdit_ = new QPlainTextEdit(basics);
    descriptionEdit_->setObjectName("Memo1");
    // Tab moves on to the next control instead of typing a tab into the description.
    descriptionEdit_->setTabChangesFocus(true);
    auto* basicsLayout = new QGridLayout(basics);
    basicsLayout->addWidget(Caption("Label3", "&Author's name", authorEdit_, basics), 0, 0);
    basicsLayout->addWidget(authorEdit_, 0, 1);
    basicsLayout->addWidget(Caption("Label4", "&Work name", workNameEdit_, basics), 1, 0);
    basicsLayout->addWidget(workNameEdit_, 1, 1);
    // Top alignment keeps the caption beside the first line of the multi-line field, and the row
    // stretch below gives that field all spare height.
    basicsLayout->addWidget(Caption("Label5", "&Description", descriptionEdit_, basics), 2, 0,
                            Qt::AlignTop);
    basicsLayout->addWidget(descriptionEdit_, 2, 1);
    basicsLayout->setRowStretch(2, 1);
    pages_->addWidget(basics);

    // Step 1: direction.
    auto* direction = new QWidget;
    direction->setObjectName("TabSheet2");
    auto* bevel = new QFrame(direction);
    bevel->setObjectName("Bevel1");
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setFixedSize(142, 182);
    // One pixel in from the frame's top left corner.
    bookImage_ = new QLabel(bevel);
    bookImage_->setObjectName("Image1");
    bookImage_->setGeometry(1, 1, 140, 180);
    // The picture is stretched to the label's 140 by 180 area whatever its own size.
    bookImage_->setScaledContents(true);
    formList_ = new QComboBox(direction);
    formList_->setObjectName("ComboBox1");
    // The form names come from WorkPropertiesWindow, so the index stored as workForm means the
    // same entry there.
    formList_->addItems(WorkPropertiesWindow::WorkFormNames());
    genreList_ = new QComboBox(direction);
    genreList_->setObjectName("ComboBox2");
    subgenreList_ = new QComboBox(direction);
    subgenreList_->setObjectName("ComboBox3");
    auto* choices = new QGridLayout;
    choices->addWidget(Caption("Label6", "Work &form", formList_, direction), 0, 0);
    choices->addWidget(formList_, 0, 1);
    choices->addWidget(Caption("Label7", "&Genre", genreList_, direction), 1, 0);
    choices->addWidget(genreList_, 1, 1);
    choices->addWidget(Caption("Label8", "&Subgenre", subgenreList_, direction), 2, 0);
    choices->addWidget(subgenreList_, 2, 1);
    choices->setColumnStretch(1, 1);
    choices->setRowStretch(3, 1);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(bevel, 0, Qt::AlignTop);
    directionLayout->addSpacing(12);
    directionLayout->addLayout(choices, 1);
    pages_->addWidget(direction);

    // Step 2: how to start.
    auto* start = new QWidget;
    start->setObjectName("TabSheet3");
    chapterCheck_ = CheckBox("CheckBox2", "Create first &chapter", start);
    sceneCheck_ = CheckBox("CheckBox3", "Create first sc&ene", start);
    characterCheck_ = CheckBox("CheckBox4", "Create first c&haracter", start);
    femaleCheck_ = CheckBox("CheckBox5", "Default character is &female", start);
    managementCheck_ = CheckBox("CheckBox1", "Enable work &management", start);
    auto* startLayout = new QVBoxLayout(start);
    for (QCheckBox* box : {chapterCheck_, sceneCheck_, characterCheck_, femaleCheck_, managementCheck_})
        startLayout->addWidget(box);
    startLayout->addStretch(1);
    pages_->addWidget(start);

    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("Button1");
    // Only the Next button reacts to Enter; Cancel and Back must be clicked or reached by
    // mnemonic.
    cancel->setAutoDefault(false);
    auto* back = new QPushButton("<<", this);
    back->setObjectName("Button3");
    back->setAutoDefault(false);
    auto* next = new QPushButton(">>", this);
    next->setObjectName("Button2");
    next->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(back);
    buttons->addWidget(next);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stepLabel_);
    layout->addWidget(stepTextLabel_);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    connect(next, &QPushButton::clicked, this, &Wizard::onNextClicked);
    connect(back, &QPushButton::clicked, this, &Wizard::onBackClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Each genre change refills the subgenre list for the new genre, run through RunGuarded with
    // the dialogs service like the button handlers.
    connect(genreList_, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded(services_.dialogs, [&] { FillSubgenres(); }); });
    // A scene needs a chapter, and "female" describes the first character.
    const auto dependent = [this](QCheckBox* box, QCheckBox* follower) {
        // Unchecking the leader also unchecks and disables its follower. Checking it again
        // re-enables the follower but leaves it unchecked: unchecking chapter clears scene, and
        // rechecking chapter leaves scene empty until clicked.
        connect(box, &QCheckBox::toggled, this, [follower](bool on) {
            if (!on) follower->setChecked(false);
            follower->setEnabled(on);
        });
    };
    dependent(chapterCheck_, sceneCheck_);
    dependent(characterCheck_, femaleCheck_);
}

void Wizard::InitWizard()
{
    ShowStep(0);
    authorEdit_->clear();
    workNameEdit_->clear();
    descriptionEdit_->clear();

    formList_->setCurrentIndex(0);
    {
        // The blocker stops clear and addItem from firing currentIndexChanged for each item.
        // FillSubgenres runs once after the block instead.
        const QSignalBlocker blocker(genreList_);
        genreList_->clear();
        // Genres are read from the session's current work, which Finish later resets.
        for (const std::string& name : services_.session.MutableWork().genres.genreNames())
            genreList_->addItem(QString::fromStdString(name));
        genreList_->setCurrentIndex(0);
    }
    FillSubgenres();

    // A missing picture leaves the frame empty; the wizard works without it.
    bookImage_->setPixmap(QPixmap(QString::fromStdString(services_.settings.dataPath + "/book.png")));

    // Leaders come before their followers here, so a leader's toggled handler re-enables its
    // follower before the follower itself is checked; every box ends checked and enabled.
    for (QCheckBox* box : {chapterCheck_, sceneCheck_, characterCheck_, femaleCheck_, managementCheck_})
        box->setChecked(true);
    authorEdit_->setFocus();
}

void Wizard::FillSubgenres()
{
    // The subgenre list is refilled by WorkPropertiesWindow from the chosen genre's index.
    WorkPropertiesWindow::FillSubgenreList(services_.session.MutableWork().genres, genreList_->currentIndex(),
                                           *subgenreList_);
}

void Wizard::ShowStep(std::uint8_t step)
{
    // step_ must be set first: UpdateStep reads it for the caption.
    step_ = step;
    UpdateStep();
    pages_->setCurrentIndex(step_);
}

void Wizard::UpdateStep()
{
    // Shown one-based: step_ 2 gives "Step 3/3".
    stepLabel_->setText(QString("Step %1/3").arg(step_ + 1));
    stepTextLabel_->setText(kStepTexts[step_]);
}

void Wizard::onNextClicked()
{
    RunGuarded(services_.dialogs, [&] {
        // Steps 0 and 1 only advance. On step 2 the dialog is accepted only when Finish returns
        // true, so a refusal or an exception leaves it open.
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
        // Back does nothing on the first page.
        if (step_ > 0) ShowStep(step_ - 1);
    });
}

bool Wizard::Finish()
{
    _engine& engine = services_.session.MutableWork();
    // Captured before anything changes, because the engine reset that follows does not touch the
    // controls but CreateWork relies on these values.
    const StartingItems items {chapterCheck_->isChecked(), sceneCheck_->isChecked(),
                               characterCheck_->isChecked(), femaleCheck_->isChecked()};

    // Checked before the open work is replaced, so that "No" leaves everything as it was
    // and the person can change the name or cancel.
    const FixedString<96> workName(workNameEdit_->text().toStdString());
    const WorkNames derived = DeriveWorkNames(workName, services_.settings.workFolderPrefix);
    // The data folder name passes through a FixedString<64> and back to text before confirmation,
    // so the names confirmed are exactly those CreateWork stores.
    const WorkNames names {FixedString<64>(derived.dataFolder).str(), derived.workFileName};
    // On refusal the person is sent back to the name field on the first page, and false keeps the
    // wizard open with the old work untouched.
    if (!ConfirmNewWorkNames(names, services_.settings.worksPath, services_.dialogs)) {
        ShowStep(0);
        workNameEdit_->setFocus();
        return false;
    }

    // The main window may be absent; every use of it here and in RefreshMainWindow is checked.
    if (windows_.main != nullptr) windows_.main->EnableWorkControls();
    engine.editExisting = false;
    engine.ResetWork();
    if (windows_.main != nullptr) {
        windows_.main->ShowChaptersTab();
        windows_.main->UpdateEditButtons();
        windows_.main->ClearTree();
    }
    // Marked unsaved until CreateWork writes the file.
    engine.saved = false;

    bool created = false;
    // Whatever CreateWork throws is passed on after the main window is refreshed, so the window
    // shows the reset work. The exception then reaches the RunGuarded call in onNextClicked.
    try {
        created = CreateWork(items, names);
    } catch (...) {
        // The file on disk, if any, does not hold the whole work.
        engine.saved = false;
        RefreshMainWindow();
        throw;
    }
    // Refreshed both when the work was created and when saving the notes failed.
    RefreshMainWindow();
    return created;
}

bool Wizard::CreateWork(const StartingItems& items, const WorkNames& names)
{
    _engine& engine = services_.session.MutableWork();
    const _qnSettings& settings = services_.settings;

    // The engine takes the field's text itself, not the FixedString used to derive the names.
    engine.workName = workNameEdit_->text().toStdString();
    engine.author = authorEdit_->text().toStdString();
    // No selection (a genre without subgenres) is stored as 255, its 8-bit form.
    engine.workForm = static_cast<std::uint8_t>(formList_->currentIndex());
    engine.genre = static_cast<std::uint8_t>(genreList_->currentIndex());
    engine.subgenre = static_cast<std::uint8_t>(subgenreList_->currentIndex());
    engine.editingManagement = managementCheck_->isChecked();
    engine.dataFolder = names.dataFolder;
    engine.workFileName = names.workFileName;
    // Without a default format (0, not set) the work keeps txt: its chapter documents
    // need an extension.
    if (settings.defaultWorkFormat >= 1 && settings.defaultWorkFormat <= 4)
        engine.documentFormat = settings.defaultWorkFormat;
    engine.description = WorkPropertiesWindow::DescriptionLines(*descriptionEdit_);
    // The work file lies directly in the works folder, under the name confirmed in Finish.
    engine.workFilePath = settings.worksPath + "/" + engine.workFileName;
    // The data folder is prepared before the notes file is written into its graph subfolder.
    PrepareDataFolder(engine, settings);
    // If the notes cannot be saved, nothing has been saved yet: saved stays false and Finish
    // returns false, so the wizard stays open.
    if (!engine.pictures.SaveToFile(DataFolderPath(engine, settings) + "/graph/notes.txt", services_.dialogs))
        return false;
    engine.SaveWork(engine.workFilePath);
    engine.hasFileName = true;
    engine.saved = true;

    // Character first, so that the scene's point of view is the wizard's character.
    if (items.character) AddFirstCharacter(items.female);
    // The chapter, and its scene, are added after the character.
    if (items.chapter) AddFirstChapter(items.scene);

    // Once more, so that the file holds everything the wizard created.
    engine.SaveWork(engine.workFilePath);
    return true;
}

void Wizard::AddFirstCharacter(bool female)
{
    // Every text and picture default depends only on female; the description is the same for both.
    auto character = std::make_unique<CharacterRecord>();
    character->name = female ? "Eva" : "Adam";
    character->nickname = female ? "Heroine" : "Hero";
    character->profession = female ? "Type heroine profession here" : "Type hero profession here";
    character->picture = female ? "default7.bmp" : "default1.bmp";
    character->shortDescription = "Main character";
    character->characterType = 0;
    character->female = female;
    character->description = {"This is your main character, please describe it here."};
    Append(services_.session.MutableWork().characters, std::move(character));
}

void Wizard::AddFirstChapter(bool withScene)
{
    _engine& engine = services_.session.MutableWork();
    engine.editExisting = false;
    // On a freshly reset list with no chapters, actualChapter becomes 1 and actualChapterId
    // becomes LastId() + 1. That id is what PrepareChapterFolder receives below.
    engine.actualChapter = static_cast<std::uint16_t>(engine.chapters.count() + 1);
    engine.actualChapterId = static_cast<std::uint16_t>(engine.chapters.LastId() + 1);

    auto chapter = std::make_unique<ChapterRecord>();
    chapter->name = "First chapter";
    chapter->shortDescription = "Introduction chapter.";
    chapter->description = {"This is your starting chapter. Please, describe", "it with few sentences."};
    chapter->sceneCount = withScene ? 1 : 0;
    // With work management the chapter starts with one snapshot, matching the chapter folder
    // prepared below.
    chapter->snapshotCount = engine.editingManagement ? 1 : 0;
    // The trailing true is passed to the chapter list's Add as its newId argument.
    Append(engine.chapters, std::move(chapter), true);

    // Only with management does the chapter get a folder, followed by an immediate save of the
    // work.
    if (engine.editingManagement) {
        PrepareChapterFolder(engine, services_.settings, services_.clock, engine.actualChapterId);
        engine.SaveWork(engine.workFilePath);
    }
    // Afterwards the current chapter is the first by position, with its id read back from the list
    // through IdAt(1).
    engine.actualChapter = 1;
    engine.actualChapterId = engine.chapters.IdAt(1);

    if (!withScene) return;
    auto scene = std::make_unique<SceneRecord>();
    scene->name = "Introduction";
    scene->description = {
        "This is your introduction scene. Describe here, what will happen in the first part of your "
        "chapter. This is maybe most important part of your work!"};
    // Point of view 1 when a character exists, which is the case whenever the wizard's character
    // was added first; otherwise 0.
    scene->povCharacter = engine.characters.count() > 0 ? 1 : 0;
    scene->importance = 0;
    scene->location = 0;
    // The scene is tied to the chapter through its id, as that chapter's first scene.
    scene->chapterId = engine.actualChapterId;
    scene->order = 1;
    Append(engine.scenes, std::move(scene));
}

void Wizard::RefreshMainWindow()
{
    // Without a main window nothing is refreshed.
    if (windows_.main == nullptr) return;
    windows_.main->UpdateManagementControls();
    windows_.main->FillTree();
    // The grid is refilled for the chapters tab, the tab Finish switched to.
    windows_.main->FillGrid(MainWindow::kChaptersTab);
}

}  // namespace qn
