/*
 * Runs the "Graphics manager" dialog, which lists the twelve default faces and the files in the
 * work's "graph" folder, previews one and imports, erases and annotates pictures. The constructor
 * builds the widgets and wires every button and the source box through Guarded.
 * PrepareGraphicsManager resets the source, fills the grid and shows the first row.
 * FillPictureGrid rereads the folder each time, stores the number found as the work's
 * importedPicturesCount, and takes notes from the work's picture list, where "-1" means no note.
 * Each handler that changes the folder or a note saves the notes file and refills the grid; grid
 * rows are counted from 1 here, while the QTableWidget counts them from 0.
 */
#include "model/work_session.h"
#include "graphics/graphics_manager.h"

#include "app/settings.h"
#include "graphics/edit_note_window.h"
#include "graphics/picture_frame.h"
#include "graphics/picture_loader.h"
#include "model/character_list.h"
#include "model/data_folder.h"
#include "model/work_engine.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/user_dialogs.h"
#include "ui/bundled_icons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

namespace qn {

namespace {

// Default faces are default1.bmp to default12.bmp; they fill rows 1 to 12 under "All" and
// "Internal".
constexpr int kInternalPictures = 12;
constexpr const char* kNotesFileName = "notes.txt";
constexpr const char* kImportedNote = "Imported by user.";
// A character's or location's picture field holds this many bytes.
constexpr std::size_t kPictureNameCapacity = decltype(CharacterRecord::picture)::kCapacity;

// Column indexes of the grid: number, file name, note.
enum Column : int { kNumberColumn = 0, kFileNameColumn = 1, kNoteColumn = 2 };

QString Q(const std::string& text) { return QString::fromStdString(text); }

// For example, 3 gives "default3.bmp".
std::string InternalPictureName(int number) { return "default" + std::to_string(number) + ".bmp"; }

std::string DefaultLabel(int number)
{
    // Faces 1 to 6 are men and faces 7 to 12 are women, counted again from 1: 8 gives "Default
    // woman face #2".
    return number <= 6 ? "Default man face #" + std::to_string(number)
                       : "Default woman face #" + std::to_string(number - 6);
}

// The imported pictures: every entry of the picture folder but the notes file, in the
// order the folder lists them. A missing folder has none.
std::vector<std::string> ImportedPictureNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // The loop stops at the first error, including a folder that cannot be opened; names read
    // before the error are kept.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name != kNotesFileName) names.push_back(std::move(name));
    }
    return names;
}

// Why a picture file cannot be imported under its own name; empty when it can. The name
// becomes a path in the work's folder and a line of the notes file, and characters and
// locations keep it in a 32-byte field.
std::string ImportRefusal(const std::string& name)
{
    if (!IsPlainName(name) || name.find_first_of("\n\r") != std::string::npos)
        return "\"" + name + "\" cannot be used as the file name of a picture.";
    if (name == kNotesFileName)
        return "A picture cannot be named \"notes.txt\": the work keeps the notes of its pictures in that file.";
    for (int number = 1; number <= kInternalPictures; ++number)
        if (name == InternalPictureName(number))
            return "\"" + name + "\" is the name of a default face. Rename the picture to import it.";
    // The name's length in bytes is what has to fit in the picture field.
    if (name.size() > kPictureNameCapacity)
        return "The file name \"" + name + "\" is longer than " + std::to_string(kPictureNameCapacity) +
               " characters. Rename the picture to import it.";
    return {};
}

// A note is one line of the notes file.
std::string OneLine(std::string text)
{
    // For example, "a\r\nb" becomes "a  b", so the note cannot split into extra lines of the notes
    // file.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

// The open-picture dialog's filter: every format Qt reads together, then each format or
// format group, then all files.
QString PictureFilter()
{
    struct Group {
        const char* title;
        std::vector<const char*> extensions;
    };
    static const Group kGroups[] = {
        {"Portable Network Graphic", {"png"}},
        {"Pixmap", {"xpm"}},
        {"Bitmap", {"bmp"}},
        {"Cursor", {"cur"}},
        {"Icon", {"ico"}},
        {"Mac OS X Icon", {"icns"}},
        {"Joint Picture Expert Group", {"jpeg", "jpg", "jpe", "jfif"}},
        {"Tagged Image File Format", {"tif", "tiff"}},
        {"Graphics Interchange Format", {"gif"}},
        {"Portable PixMap", {"pbm", "pgm", "ppm"}},
    };
    // A group is listed when Qt reads at least one of its extensions, and then it is listed with
    // all of its extensions.
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList all;
    QStringList entries;
    for (const Group& group : kGroups) {
        const bool read = std::any_of(group.extensions.begin(), group.extensions.end(),
                                      [&](const char* extension) { return readable.contains(extension); });
        if (!read) continue;
        QStringList patterns;
        for (const char* extension : group.extensions) patterns << QString("*.") + extension;
        all << patterns;
        entries << QString("%1 (%2)").arg(group.title, patterns.join(' '));
    }
    // With only png and bmp readable, the result is "Graphic (*.png *.bmp);;Portable Network
    // Graphic (*.png);;Bitmap (*.bmp);;All files (*)".
    entries.prepend(QString("Graphic (%1)").arg(all.join(' ')));
    entries << "All files (*)";
    return entries.join(";;");
}

QToolButton* MakeToolButton(QWidget* parent, const char* objectName, const QString& hint, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(28, 28);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// Every button handler runs through this wrapper, so a FileError thrown by ErasePicture, for
// example, is passed to RunGuarded together with the app's dialogs.
template <typename Body>
void GraphicsManager::Guarded(Body body)
{
    RunGuarded(services_.dialogs, body);
}

GraphicsManager::GraphicsManager(AppServices& services, AppWindows& windows, QWidget* parent)
    : QDialog(parent), services_(services), windows_(windows)
{
    setObjectName("Form4");
    setWindowTitle("Graphics manager");
    resize(721, 363);

    auto* sourceLabel = new QLabel("&Source", this);
    sourceLabel->setObjectName("Label1");
    sourceCombo_ = new QComboBox(this);
    sourceCombo_->setObjectName("ComboBox1");
    sourceCombo_->addItems({"All", "Internal", "Imported"});
    sourceLabel->setBuddy(sourceCombo_);

    // Theme icons where the desktop has them; Qt's own pictures otherwise, so no button is blank.
    const auto themed = [this](const char* name, QStyle::StandardPixmap fallback) {
        return ThemedStyleIcon(name, fallback);
    };
    importButton_ = MakeToolButton(this, "SpeedButton1", "Import", themed("document-import", QStyle::SP_FileDialogNewFolder));
    eraseButton_ = MakeToolButton(this, "SpeedButton2", "Erase", themed("edit-delete", QStyle::SP_DialogDiscardButton));
    eraseAllButton_ = MakeToolButton(this, "SpeedButton3", "Erase all", themed("edit-clear-all", QStyle::SP_BrowserStop));
    noteButton_ = MakeToolButton(this, "SpeedButton4", "Add note", ThemedIcon("document-edit", "edit", IconSize::Small));

    grid_ = new QTableWidget(this);
    grid_->setObjectName("StringGrid1");
    grid_->setMinimumSize(456, 280);
    grid_->setColumnCount(3);
    grid_->verticalHeader()->hide();
    // Rows are one text line high plus 8 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; notes change only through EditNote, which also saves the
    // notes file.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setStretchLastSection(true);

    fileNameEdit_ = new QLineEdit(this);
    fileNameEdit_->setObjectName("Edit1");
    // It shows the selected picture's name; a typed name would choose a picture nobody has.
    fileNameEdit_->setReadOnly(true);

    preview_ = new PictureFrame(QSize(240, 160), this);

    useButton_ = new QPushButton("&Use", this);
    useButton_->setObjectName("Button2");
    useButton_->setDefault(true);
    closeButton_ = new QPushButton("&Close", this);
    closeButton_->setObjectName("Button1");

    auto* tools = new QHBoxLayout;
    tools->addWidget(sourceLabel);
    tools->addWidget(sourceCombo_);
    tools->addSpacing(12);
    for (QToolButton* button : {importButton_, eraseButton_, eraseAllButton_, noteButton_}) tools->addWidget(button);
    tools->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(useButton_);
    buttons->addWidget(closeButton_);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(6);
    layout->addLayout(tools, 0, 0);
    layout->addWidget(fileNameEdit_, 0, 1);
    layout->addWidget(grid_, 1, 0, 3, 1);
    layout->addWidget(preview_, 1, 1);
    layout->setRowStretch(2, 1);
    layout->addLayout(buttons, 3, 1);
    layout->setColumnStretch(0, 1);

    setTabOrder(sourceCombo_, importButton_);
    setTabOrder(importButton_, eraseButton_);
    setTabOrder(eraseButton_, eraseAllButton_);
    setTabOrder(eraseAllButton_, noteButton_);
    setTabOrder(noteButton_, grid_);
    setTabOrder(grid_, fileNameEdit_);
    setTabOrder(fileNameEdit_, useButton_);
    setTabOrder(useButton_, closeButton_);

    // A new source refills the grid and previews its first row.
    connect(sourceCombo_, &QComboBox::currentIndexChanged, this, [this] {
        Guarded([this] {
            FillPictureGrid();
            ShowFirst();
        });
    });
    // Qt gives 0-based rows and ShowRow takes 1-based ones, hence row + 1; row is -1 when no cell
    // is current. FillPictureGrid and ShowFirst block grid signals, so their own row changes never
    // reach this handler.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row != previousRow && row >= 0) Guarded([&] { ShowRow(row + 1); });
    });
    connect(importButton_, &QToolButton::clicked, this, [this] { Guarded([this] { ImportPicture(); }); });
    connect(eraseButton_, &QToolButton::clicked, this, [this] { Guarded([this] { ErasePicture(); }); });
    connect(eraseAllButton_, &QToolButton::clicked, this, [this] { Guarded([this] { EraseAllPictures(); }); });
    connect(noteButton_, &QToolButton::clicked, this, [this] { Guarded([this] { EditNote(); }); });
    connect(useButton_, &QPushButton::clicked, this, [this] { Guarded([this] { UseClicked(); }); });
    // Close goes through the reject override, which empties the file-name box.
    connect(closeButton_, &QPushButton::clicked, this, &GraphicsManager::reject);
}

void GraphicsManager::PrepareGraphicsManager()
{
    {
        // The blocker keeps this index change from running the source handler; without it the grid
        // would be filled and shown twice.
        const QSignalBlocker blocker(sourceCombo_);
        sourceCombo_->setCurrentIndex(kAll);
    }
    grid_->setHorizontalHeaderLabels({"No", "File name", "Note"});
    grid_->setColumnWidth(kNumberColumn, 30);
    grid_->setColumnWidth(kFileNameColumn, 160);
    grid_->setColumnWidth(kNoteColumn, 200);
    FillPictureGrid();
    ShowFirst();
}

void GraphicsManager::SetUseEnabled(bool enabled)
{
    useButton_->setEnabled(enabled);
}

std::optional<std::string> GraphicsManager::ChoosePicture()
{
    PrepareGraphicsManager();
    SetUseEnabled(true);
    // In the shown code only UseClicked accepts, so any other way out returns none; an accepted
    // but empty box also returns none.
    if (exec() != QDialog::Accepted) return std::nullopt;
    std::string name = ChosenFileName();
    if (name.empty()) return std::nullopt;
    return name;
}

std::string GraphicsManager::ChosenFileName() const
{
    return fileNameEdit_->text().toStdString();
}

GraphicsManager::Source GraphicsManager::SelectedSource() const
{
    // The clamp maps -1, an empty combo, to kAll and keeps the cast inside the enum.
    return static_cast<Source>(std::clamp(sourceCombo_->currentIndex(), 0, 2));
}

std::string GraphicsManager::GraphFolder() const
{
    return DataFolderPath(services_.session.MutableWork(), services_.settings) + "/graph";
}

std::string GraphicsManager::NotesFilePath() const
{
    return GraphFolder() + "/" + kNotesFileName;
}

void GraphicsManager::FillPictureGrid()
{
    // Without the blocker, clearing the grid and setting the current cell would run ShowRow and
    // load previews along the way.
    const QSignalBlocker blocker(grid_);
    const cGLData& pictures = services_.session.MutableWork().pictures;
    const Source source = SelectedSource();

    // The folder is what counts: files may have been put in or taken out behind the
    // program's back, and a grid sized by a stale count would show empty rows or hide files.
    std::vector<std::string> imported = ImportedPictureNames(GraphFolder());
    // The count has to fit in 16 bits: with 70000 files, only the first 65535 are listed and
    // counted.
    const std::size_t counted = std::min<std::size_t>(imported.size(), std::numeric_limits<std::uint16_t>::max());
    imported.resize(counted);
    // The count is stored even under "Internal", before the imported names are dropped from the
    // grid.
    services_.session.MutableWork().importedPicturesCount = static_cast<std::uint16_t>(counted);
    if (source == kInternal) imported.clear();
    const int internalRows = source == kImported ? 0 : kInternalPictures;

    // The old row is read before the grid is cleared; it is 0 when there was none, and the clamp
    // below then makes it row 1.
    const int oldRow = CurrentRow();
    grid_->clearContents();
    grid_->setRowCount(internalRows + static_cast<int>(imported.size()));
    const auto setRow = [&](int row, const std::string& name, const std::string& note) {
        grid_->setItem(row - 1, kNumberColumn, new QTableWidgetItem(QString::number(row)));
        grid_->setItem(row - 1, kFileNameColumn, new QTableWidgetItem(Q(name)));
        grid_->setItem(row - 1, kNoteColumn, new QTableWidgetItem(Q(note)));
    };
    for (int number = 1; number <= internalRows; ++number) {
        const std::string name = InternalPictureName(number);
        const std::string note = pictures.GetNote(name);
        // A note of "-1" means none: a default face then shows its label, and an imported picture
        // shows an empty note.
        setRow(number, name, note != "-1" ? note : DefaultLabel(number));
    }
    for (std::size_t k = 0; k < imported.size(); ++k) {
        const std::string note = pictures.GetNote(imported[k]);
        setRow(internalRows + static_cast<int>(k) + 1, imported[k], note != "-1" ? note : std::string());
    }
    // The current row stays where it was, as far as the grid still reaches.
    if (grid_->rowCount() > 0) SetCurrentRow(std::clamp(oldRow, 1, grid_->rowCount()));
}

std::string GraphicsManager::FileNameAt(int row) const
{
    // A row outside the grid has no item and gives an empty name, as row 0 does when there is no
    // current row.
    const QTableWidgetItem* item = grid_->item(row - 1, kFileNameColumn);
    return item != nullptr ? item->text().toStdString() : std::string();
}

int GraphicsManager::CurrentRow() const
{
    // Qt's -1 for no current row becomes 0.
    return grid_->currentRow() + 1;
}

void GraphicsManager::SetCurrentRow(int row)
{
    grid_->setCurrentCell(row - 1, kFileNameColumn);
}

void GraphicsManager::ShowRow(int row)
{
    // The preview is whitened first, so an empty name or a picture that fails to load leaves a
    // white frame, not the previous picture.
    preview_->FillWhite();
    const std::string name = FileNameAt(row);
    fileNameEdit_->setText(Q(name));
    if (!name.empty()) LoadPicture(services_.session.MutableWork(), services_.settings, services_.dialogs, name, preview_->Image());
}

void GraphicsManager::ShowFirst()
{
    if (grid_->rowCount() == 0) {
        preview_->FillWhite();
        fileNameEdit_->clear();
        return;
    }
    // The first row becomes the current one too, so that Erase and Add note act on the
    // picture the preview shows.
    {
        // Blocked so that SetCurrentRow does not call ShowRow too; ShowRow runs once, just below.
        const QSignalBlocker blocker(grid_);
        SetCurrentRow(1);
    }
    ShowRow(1);
}

bool GraphicsManager::HoldsImportedPicture(int row) const
{
    if (row < 1 || row > grid_->rowCount()) return false;
    switch (SelectedSource()) {
    // Under "All", rows 13 and beyond are imported; under "Internal", no row is, so default faces
    // are never erased.
    case kAll: return row > kInternalPictures;
    case kImported: return true;
    case kInternal: return false;
    }
    // Reached only for a Source value outside the three entries.
    return false;
}

void GraphicsManager::SaveNotes()
{
    services_.session.MutableWork().pictures.SaveToFile(NotesFilePath(), services_.dialogs);
}

void GraphicsManager::ImportPicture()
{
    UserDialogs::FileRequest request;
    request.title = "Import picture";
    request.folder = _qnSettings::HomeFolder();
    request.filter = PictureFilter().toStdString();
    const std::optional<std::string> chosen = services_.dialogs.PictureFileName(request);
    if (!chosen) return;

    // Only the last part of the chosen path becomes the picture's name in the work.
    const std::string name = LastPathComponent(*chosen);
    if (const std::string refusal = ImportRefusal(name); !refusal.empty()) {
        services_.dialogs.ShowMessage(refusal);
        return;
    }
    const std::string target = GraphFolder() + "/" + name;
    std::error_code error;
    // symlink_status makes a broken link count as an existing file; if the status cannot be read,
    // the name counts as free.
    const bool replacing = std::filesystem::exists(std::filesystem::symlink_status(target, error));
    if (replacing && !services_.dialogs.AskYesNo("The work already has a picture named \"" + name +
                                                  "\". Replace it?"))
        return;

    // The copy comes first: when it fails the person is told and the notes stay as they were.
    CopyFileReplacing(*chosen, target);
    cGLData& pictures = services_.session.MutableWork().pictures;
    // A new picture gets the "Imported by user." note. A replaced one keeps its old note and gets
    // that note only if it had none.
    if (!replacing) {
        if (!pictures.SetNote(name, kImportedNote)) pictures.Add(name, kImportedNote);
        SaveNotes();
    } else if (pictures.GetNote(name) == "-1") {
        pictures.Add(name, kImportedNote);
        SaveNotes();
    }
    FillPictureGrid();
    // When the first imported picture arrives under "Imported", FillPictureGrid makes row 1
    // current with signals blocked, so ShowFirst is needed to update the preview and the box.
    if (SelectedSource() == kImported && services_.session.MutableWork().importedPicturesCount == 1) ShowFirst();
}

void GraphicsManager::ErasePicture()
{
    const int row = CurrentRow();
    // A default face, or a row past the grid, gives an empty name, and the check below then
    // decides whether anything is deleted.
    const std::string name = HoldsImportedPicture(row) ? FileNameAt(row) : std::string();
    // The count is the one stored by the last FillPictureGrid.
    if (services_.session.MutableWork().importedPicturesCount != 0 && IsPlainName(name)) {
        const std::string path = GraphFolder() + "/" + name;
        std::error_code error;
        std::filesystem::remove(path, error);
        if (error) {
            // The grid and preview are brought back to the first row before the error leaves this
            // method.
            ShowFirst();
            throw FileError::FromErrno("Cannot delete", path, error.value());
        }
        // Every note of the name goes, so that a later picture of that name starts without one.
        bool removed = false;
        while (services_.session.MutableWork().pictures.Remove(name)) removed = true;
        if (removed) SaveNotes();
        FillPictureGrid();
    }
    // Whether or not a file was erased, the first row ends up current and shown.
    ShowFirst();
}

void GraphicsManager::EraseAllPictures()
{
    // The count from the last fill; at 0 the folder is not touched and no message appears.
    const int oldCount = services_.session.MutableWork().importedPicturesCount;
    if (oldCount == 0) return;

    const std::string folder = GraphFolder();
    int removed = 0;
    int remaining = 0;
    // Names are read from the folder again, not from the grid, so files hidden by the source
    // filter or the 16-bit cap are included.
    for (const std::string& name : ImportedPictureNames(folder)) {
        std::error_code error;
        // remove returns true only when a file was there and has been deleted.
        if (std::filesystem::remove(folder + "/" + name, error) && !error) {
            ++removed;
            while (services_.session.MutableWork().pictures.Remove(name)) {
            }
        } else {
            // A picture that is still there keeps its note.
            ++remaining;
        }
    }
    if (remaining > 0) services_.dialogs.ShowError("Error: Not all files were removed! (importedPicturesCount>0)");
    // For example, with a stored count of 3 and 4 files in the folder, all of them deleted, only
    // this second message appears.
    if (removed != oldCount) services_.dialogs.ShowError("Error: Not all files were removed! (oldCount<>count)");

    // The notes file is written even when no file could be removed.
    SaveNotes();
    FillPictureGrid();
    ShowFirst();
}

void GraphicsManager::EditNote()
{
    const std::string name = FileNameAt(CurrentRow());
    // With no current row, FileNameAt(0) gives an empty name and nothing opens; nothing opens
    // either without an editNote window.
    if (name.empty() || windows_.editNote == nullptr) return;

    cGLData& pictures = services_.session.MutableWork().pictures;
    const std::string old = pictures.GetNote(name);
    // The "-1" marker is shown as an empty box and, if left unchanged, is never written back.
    const std::string shown = old == "-1" ? std::string() : old;
    windows_.editNote->SetNoteText(Q(shown));
    windows_.editNote->exec();
    const std::string note = OneLine(windows_.editNote->NoteText().toStdString());
    // The comparison uses the text after OneLine, so an unchanged note does not rewrite the notes
    // file.
    if (note == shown) return;

    // Default faces can get notes too; such a note then replaces their label in the grid.
    if (!pictures.SetNote(name, note)) pictures.Add(name, note);
    SaveNotes();
    FillPictureGrid();
}

void GraphicsManager::UseClicked()
{
    const std::string name = ChosenFileName();
    // Names that did not come through ImportRefusal, such as files put into the folder from
    // outside, can be longer than a character or location can keep.
    if (name.size() > kPictureNameCapacity) {
        services_.dialogs.ShowMessage("The file name \"" + name + "\" is longer than " +
                                      std::to_string(kPictureNameCapacity) +
                                      " characters, so a character or location cannot keep it. "
                                      "Rename the picture and import it again.");
        return;
    }
    accept();
}

// Clearing the box makes ChosenFileName empty after Close, Escape or the window's close button,
// since each of these ends up in reject.
void GraphicsManager::reject()
{
    fileNameEdit_->clear();
    QDialog::reject();
}

}  // namespace qn
