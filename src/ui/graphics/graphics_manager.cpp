/*
 * Runs the Graphics manager dialog. It shows a grid of the internal pictures followed by the
 * imported ones found in the work's folder, with a preview of the current row and tools to import,
 * erase and annotate pictures. ManagePictures and ChoosePicture both call PrepareGraphicsManager,
 * which builds the grid on first use, recounts the folder, fills the grid and shows its first row;
 * each then runs the dialog modally. Grid rows are counted from 1 throughout, so row 1 is the
 * table's row 0, and the source combo decides which rows hold imported pictures. ChoosePicture's
 * result is the text of the file name box, which reject clears.
 */
#include "ui/graphics/graphics_manager.h"

#include "model/settings.h"
#include "ui/graphics/edit_note_window.h"
#include "ui/graphics/picture_frame.h"
#include "ui/graphics/picture_loader.h"
#include "model/character_list.h"
#include "model/picture_operations.h"
#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/files.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/bundled_icons.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/guarded_slot.h"
#include "ui/common/list_grid.h"
#include "ui/common/object_names.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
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
#include <vector>

namespace qn {

namespace {

// A character's or location's picture field holds this many bytes.
constexpr std::size_t kPictureNameCapacity = decltype(CharacterRecord::picture)::kCapacity;

// Column indexes of the grid; FillPictureGrid sets all three in each row, and FileNameAt reads the
// file name column.
enum Column : int { kNumberColumn = 0, kFileNameColumn = 1, kNoteColumn = 2 };

// Translates in the GraphicsManager context; the group titles below are only marked with
// QT_TRANSLATE_NOOP and are translated here when the filter is built.
QString Tr(const char* text)
{
    return QCoreApplication::translate("qn::GraphicsManager", text);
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
        {QT_TRANSLATE_NOOP("qn::GraphicsManager", "Portable Network Graphic"), {"png"}},
        {QT_TRANSLATE_NOOP("qn::GraphicsManager", "Pixmap"), {"xpm"}},
        {QT_TRANSLATE_NOOP("qn::GraphicsManager", "Bitmap"), {"bmp"}},
        {QT_TRANSLATE_NOOP("qn::GraphicsManager", "Cursor"), {"cur"}},
        {QT_TRANSLATE_NOOP("qn::GraphicsManager", "Icon"), {"ico"}},
        {QT_TRANSLATE_NOOP("qn::GraphicsManager", "Mac OS X Icon"), {"icns"}},
        {QT_TRANSLATE_NOOP("qn::GraphicsManager", "Joint Picture Expert Group"), {"jpeg", "jpg", "jpe", "jfif"}},
        {QT_TRANSLATE_NOOP("qn::GraphicsManager", "Tagged Image File Format"), {"tif", "tiff"}},
        {QT_TRANSLATE_NOOP("qn::GraphicsManager", "Graphics Interchange Format"), {"gif"}},
        {QT_TRANSLATE_NOOP("qn::GraphicsManager", "Portable PixMap"), {"pbm", "pgm", "ppm"}},
    };
    // A group gets an entry when Qt can read at least one of its extensions; if only "jpg" of the
    // four JPEG names were readable, the entry still lists all four patterns.
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList all;
    QStringList entries;
    for (const Group& group : kGroups) {
        const bool read = std::any_of(group.extensions.begin(), group.extensions.end(),
                                      [&](const char* extension) { return readable.contains(extension); });
        if (!read) continue;
        QStringList patterns;
        for (const char* extension : group.extensions) patterns << QString("*.") + extension;
        // Every pattern of each readable group also goes into the combined entry.
        all << patterns;
        entries << QString("%1 (%2)").arg(Tr(group.title), patterns.join(' '));
    }
    // The combined entry goes in front and "All files" at the end; ";;" separates filters in the
    // form Qt file dialogs take.
    entries.prepend(QCoreApplication::translate("qn::GraphicsManager", "Graphic (%1)").arg(all.join(' ')));
    entries << QCoreApplication::translate("qn::GraphicsManager", "All files (*)");
    return entries.join(";;");
}

// Flat, icon-only buttons, so the hint serves as both the tooltip and the accessible name.
QToolButton* MakeToolButton(QWidget* parent, const char* objectName, const QString& hint, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(28, 28);
    button->setAutoRaise(true);
    return button;
}

// Puts the separator between non-empty text and the next part: {"a", "b"} with ", " gives "a, b",
// and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

// Asks before erasing a picture that characters or locations use, with one user on each line.
std::string EraseQuestion(const std::string& name, const std::vector<std::string>& users)
{
    return ToStdString(QCoreApplication::translate("qn::GraphicsManager",
                                         "The picture \"%1\" is used by:\n%2\n\nErase it all the same? They will "
                                         "show no picture.")
                 .arg(ToQString(name), ToQString(Joined(users, "\n"))));
}

// Lists one line per picture in use, in the form "name: user, user".
std::string EraseAllQuestion(const std::vector<PictureInUse>& inUse)
{
    std::vector<std::string> lines;
    for (const PictureInUse& picture : inUse) lines.push_back(picture.name + ": " + Joined(picture.users, ", "));
    return ToStdString(QCoreApplication::translate("qn::GraphicsManager",
                                         "These imported pictures are used:\n%1\n\nErase all imported pictures all "
                                         "the same? Those who use them will show no picture.")
                 .arg(ToQString(Joined(lines, "\n"))));
}

}  // namespace

// Builds everything but the grid; EnsureGridBuilt adds that later through layout_.
GraphicsManager::GraphicsManager(AppServices& services, QWidget* parent) : QDialog(parent), services_(services)
{
    setObjectName(object_names::graphics_manager::kWindow);
    setWindowTitle(tr("Graphics manager"));
    resize(721, 363);

    auto* sourceLabel = new QLabel(tr("&Source"), this);
    sourceLabel->setObjectName(object_names::graphics_manager::kSourceLabel);
    sourceCombo_ = new QComboBox(this);
    sourceCombo_->setObjectName(object_names::graphics_manager::kSourceList);
    // SelectedSource turns the index into a Source by a plain cast, so the order of these items
    // must follow the Source values.
    sourceCombo_->addItems({tr("All"), tr("Internal"), tr("Imported")});
    sourceLabel->setBuddy(sourceCombo_);

    // Theme icons where the desktop has them; Qt's own pictures otherwise, so no button is blank.
    importButton_ = MakeToolButton(this, object_names::graphics_manager::kImportButton, tr("Import"),
                                   ThemedStyleIcon("document-import", QStyle::SP_FileDialogNewFolder));
    eraseButton_ = MakeToolButton(this, object_names::graphics_manager::kEraseButton, tr("Erase"),
                                  ThemedStyleIcon("edit-delete", QStyle::SP_DialogDiscardButton));
    eraseAllButton_ = MakeToolButton(this, object_names::graphics_manager::kEraseAllButton, tr("Erase all"),
                                     ThemedStyleIcon("edit-clear-all", QStyle::SP_BrowserStop));
    noteButton_ = MakeToolButton(this, object_names::graphics_manager::kAddNoteButton, tr("Add note"),
                                 ThemedIcon("document-edit", "edit", IconSize::Small));

    fileNameEdit_ = new QLineEdit(this);
    fileNameEdit_->setObjectName(object_names::graphics_manager::kFileNameEdit);
    // It shows the selected picture's name; a typed name would choose a picture nobody has.
    fileNameEdit_->setReadOnly(true);
    fileNameEdit_->setAccessibleName(tr("Picture file"));

    preview_ = new PictureFrame(QSize(240, 160), this);

    const DialogButtonRow buttons =
        MakeDialogButtons(*this, services_.dialogs,
                          {{object_names::graphics_manager::kCloseButton, tr("&Close"), [this] { reject(); }},
                           {object_names::graphics_manager::kUseButton, tr("&Use"), [this] { UseClicked(); }, true}});
    // Indexes follow the order of the list above: 0 is Close and 1 is Use.
    closeButton_ = buttons.buttons[0];
    useButton_ = buttons.buttons[1];

    auto* tools = new QHBoxLayout;
    tools->addWidget(sourceLabel);
    tools->addWidget(sourceCombo_);
    tools->addSpacing(12);
    for (QToolButton* button : {importButton_, eraseButton_, eraseAllButton_, noteButton_}) tools->addWidget(button);
    tools->addStretch(1);

    // Column 0 holds the tools and, once built, the grid across rows 1 to 3; column 1 holds the
    // name box, the preview and the buttons, and row 2 takes the spare height.
    auto* layout = new QGridLayout(this);
    layout_ = layout;
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(6);
    layout->addLayout(tools, 0, 0);
    layout->addWidget(fileNameEdit_, 0, 1);
    layout->addWidget(preview_, 1, 1);
    layout->setRowStretch(2, 1);
    layout->addWidget(buttons.box, 3, 1);
    layout->setColumnStretch(0, 1);

    setTabOrder(sourceCombo_, importButton_);
    setTabOrder(importButton_, eraseButton_);
    setTabOrder(eraseButton_, eraseAllButton_);
    setTabOrder(eraseAllButton_, noteButton_);
    setTabOrder(noteButton_, fileNameEdit_);
    setTabOrder(fileNameEdit_, closeButton_);
    setTabOrder(closeButton_, useButton_);

    // Made last: its "Edit1" and "Button2" come after this window's own in a search by
    // name.
    editNote_ = new EditNoteWindow(this);

    // Changing the source refills the grid and moves to its first row; PrepareGraphicsManager
    // blocks this signal while it resets the source, since it fills the grid itself afterwards.
    connect(sourceCombo_, &QComboBox::currentIndexChanged, this, [this] {
        RunGuarded(services_.dialogs, [this] {
            FillPictureGrid();
            ShowFirst();
        });
    });
    connect(importButton_, &QToolButton::clicked, this,
            GuardedSlot(services_.dialogs, this, &GraphicsManager::ImportPicture));
    connect(eraseButton_, &QToolButton::clicked, this,
            GuardedSlot(services_.dialogs, this, &GraphicsManager::ErasePicture));
    connect(eraseAllButton_, &QToolButton::clicked, this,
            GuardedSlot(services_.dialogs, this, &GraphicsManager::EraseAllPictures));
    connect(noteButton_, &QToolButton::clicked, this, GuardedSlot(services_.dialogs, this, &GraphicsManager::EditNote));
}

// Builds the grid on the first preparation only; later calls return at once.
void GraphicsManager::EnsureGridBuilt()
{
    if (grid_) return;
    grid_ = new QTableWidget(this);
    grid_->setObjectName(object_names::graphics_manager::kGrid);
    grid_->setAccessibleName(tr("Pictures"));
    grid_->setAccessibleDescription(
        tr("The work's pictures with their notes; the chosen one is shown beside the list"));
    grid_->setMinimumSize(456, 280);
    grid_->setColumnCount(3);
    SetUpListGrid(*grid_);
    grid_->horizontalHeader()->setStretchLastSection(true);

    layout_->addWidget(grid_, 1, 0, 3, 1);
    // The grid goes between noteButton_ and fileNameEdit_ in the tab order.
    setTabOrder(noteButton_, grid_);
    setTabOrder(grid_, fileNameEdit_);
    // Table rows count from 0 and this class counts from 1, hence row + 1; a row of -1 (no current
    // cell) and a move within the same row are ignored.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row != previousRow && row >= 0) RunGuarded(services_.dialogs, [&] { ShowRow(row + 1); });
    });
}

void GraphicsManager::ManagePictures()
{
    RunGuarded(services_.dialogs, [this] { PrepareGraphicsManager(); });
    // From here it only manages pictures; choosing one is for the editors.
    useButton_->setEnabled(false);
    exec();
    useButton_->setEnabled(true);
}

// Returns the name box's text after Use, or nothing when the dialog was closed another way or no
// picture was shown; UseClicked first checks that the name fits a picture field.
std::optional<std::string> GraphicsManager::ChoosePicture()
{
    RunGuarded(services_.dialogs, [this] { PrepareGraphicsManager(); });
    useButton_->setEnabled(true);
    if (exec() != QDialog::Accepted) return std::nullopt;
    std::string name = ToStdString(fileNameEdit_->text());
    if (name.empty()) return std::nullopt;
    return name;
}

// The source is reset with its signal blocked and the folder is recounted first, so the grid is
// filled once, from the listing the count came from.
void GraphicsManager::PrepareGraphicsManager()
{
    EnsureGridBuilt();
    {
        const QSignalBlocker blocker(sourceCombo_);
        sourceCombo_->setCurrentIndex(kAll);
    }
    // Headers and widths are set again on each preparation, which undoes any widths the person
    // dragged.
    grid_->setHorizontalHeaderLabels({tr("No"), tr("File name"), tr("Note")});
    grid_->setColumnWidth(kNumberColumn, 30);
    grid_->setColumnWidth(kFileNameColumn, 160);
    grid_->setColumnWidth(kNoteColumn, 200);
    // The folder is what counts: files may have been put in or taken out behind the
    // program's back since the work was opened.
    RecountImportedPictures(services_.session, services_.settings);
    FillPictureGrid();
    // Every preparation opens on row 1, whatever row was current last time.
    ShowFirst();
}

GraphicsManager::Source GraphicsManager::SelectedSource() const
{
    // An index outside 0..2 is clamped to a valid Source; -1, the index of a combo with no current
    // item, becomes 0.
    return static_cast<Source>(std::clamp(sourceCombo_->currentIndex(), 0, 2));
}

// Signals are blocked while the rows are rebuilt, so currentCellChanged loads no preview; callers
// that need one call ShowFirst afterwards.
void GraphicsManager::FillPictureGrid()
{
    const QSignalBlocker blocker(grid_);
    const _engine& work = services_.session.work();
    const Source source = SelectedSource();

    // The rows follow the folder listing, which the count was taken from.
    std::vector<std::string> imported;
    if (source != kInternal) imported = ImportedPictureNames(work, services_.settings);
    // Internal pictures take rows 1 to kInternalPictures unless only imported ones are listed;
    // with All, the first imported name is row kInternalPictures + 1.
    const int internalRows = source == kImported ? 0 : kInternalPictures;

    // Read before clearContents so the position can be restored at the end, clamped into
    // 1..rowCount: row 12 of a grid now 10 rows long becomes 10, and no current row (0) becomes 1.
    const int oldRow = CurrentRow();
    grid_->clearContents();
    grid_->setRowCount(internalRows + static_cast<int>(imported.size()));
    const auto setRow = [&](int row, const std::string& name, const std::string& note) {
        grid_->setItem(row - 1, kNumberColumn, new QTableWidgetItem(QString::number(row)));
        grid_->setItem(row - 1, kFileNameColumn, new QTableWidgetItem(ToQString(name)));
        grid_->setItem(row - 1, kNoteColumn, new QTableWidgetItem(ToQString(note)));
    };
    for (int number = 1; number <= internalRows; ++number) {
        const std::string name = InternalPictureName(number);
        const std::string note = work.pictures.GetNote(name);
        // A note of "-1" from GetNote is taken as no note; an internal picture then shows its
        // default label, and an imported one shows an empty note.
        setRow(number, name, note != "-1" ? note : DefaultPictureLabel(number));
    }
    for (std::size_t k = 0; k < imported.size(); ++k) {
        const std::string note = work.pictures.GetNote(imported[k]);
        setRow(internalRows + static_cast<int>(k) + 1, imported[k], note != "-1" ? note : std::string());
    }
    // The current row stays where it was, as far as the grid still reaches.
    if (grid_->rowCount() > 0) SetCurrentRow(std::clamp(oldRow, 1, grid_->rowCount()));
}

// Empty for a row outside the grid or a missing cell, which callers take as no picture.
std::string GraphicsManager::FileNameAt(int row) const
{
    const QTableWidgetItem* item = grid_->item(row - 1, kFileNameColumn);
    return item != nullptr ? ToStdString(item->text()) : std::string();
}

// Qt gives -1 for no current row, so this gives 0.
int GraphicsManager::CurrentRow() const
{
    return grid_->currentRow() + 1;
}

void GraphicsManager::SetCurrentRow(int row)
{
    grid_->setCurrentCell(row - 1, kFileNameColumn);
}

// The preview is whitened first, so an empty name or a failed load leaves it white.
void GraphicsManager::ShowRow(int row)
{
    preview_->FillWhite();
    const std::string name = FileNameAt(row);
    fileNameEdit_->setText(ToQString(name));
    if (!name.empty()) {
        // The preview's accessible description is the picture's file name.
        LoadPicture(services_.session.work(), services_.settings, services_.dialogs, name, preview_->Image());
        preview_->Image().setAccessibleDescription(ToQString(name));
    }
}

void GraphicsManager::ShowFirst()
{
    // With an empty grid, the preview and the name box are cleared, so Use gives no name.
    if (grid_->rowCount() == 0) {
        preview_->FillWhite();
        fileNameEdit_->clear();
        return;
    }
    // The first row becomes the current one too, so that Erase and Add note act on the
    // picture the preview shows.
    {
        const QSignalBlocker blocker(grid_);
        SetCurrentRow(1);
    }
    ShowRow(1);
}

// Decides from the source and the position alone: with All, the rows after the internal ones; with
// Imported, every row; with Internal, none. Rows outside 1..rowCount, such as 0 for no current
// row, hold none.
bool GraphicsManager::HoldsImportedPicture(int row) const
{
    if (row < 1 || row > grid_->rowCount()) return false;
    switch (SelectedSource()) {
    case kAll: return row > kInternalPictures;
    case kImported: return true;
    case kInternal: return false;
    }
    return false;
}

// The last path component of the chosen file becomes the picture's name; ImportRefusal's text
// stops the import, and replacing an existing name needs a yes.
void GraphicsManager::ImportPicture()
{
    UserDialogs::FileRequest request;
    request.title = ToStdString(tr("Import picture"));
    request.folder = _qnSettings::HomeFolder();
    request.filter = ToStdString(PictureFilter());
    const std::optional<std::string> chosen = services_.dialogs.PictureFileName(request);
    if (!chosen) return;

    const std::string name = LastPathComponent(*chosen);
    if (const std::string refusal = ImportRefusal(name); !refusal.empty()) {
        services_.dialogs.ShowMessage(refusal);
        return;
    }
    if (HasImportedPicture(services_.session.work(), services_.settings, name) &&
        !services_.dialogs.AskYesNo(ToStdString(tr("The work already has a picture named \"%1\". Replace it?").arg(ToQString(name)))))
        return;

    // The notes file is written at once: a change on disk, not one for Save.
    qn::ImportPicture(services_.session, services_.settings, services_.dialogs, *chosen);
    FillPictureGrid();
    // For the first imported picture under the Imported source, the grid was empty before;
    // FillPictureGrid selects row 1 with signals blocked, so ShowFirst is what loads its preview.
    if (SelectedSource() == kImported && services_.session.work().importedPicturesCount == 1) ShowFirst();
}

// Only an imported row can be erased; an internal row or no row gives an empty name, and the first
// row is simply shown again.
void GraphicsManager::ErasePicture()
{
    const int row = CurrentRow();
    const std::string name = HoldsImportedPicture(row) ? FileNameAt(row) : std::string();
    if (!name.empty() && services_.session.work().importedPicturesCount != 0) {
        // Characters and locations keep the name of a picture that is gone, and show none.
        const std::vector<std::string> users = PictureUsers(services_.session.work(), name);
        if (!users.empty() && !services_.dialogs.AskYesNo(EraseQuestion(name, users))) return;
        // A file that stays is reported; the grid shows what the folder holds either way.
        RunGuarded(services_.dialogs, [&] {
            qn::ErasePicture(services_.session, services_.settings, services_.dialogs, name);
        });
        FillPictureGrid();
    }
    // The erase always ends on the first row, so the preview never keeps showing an erased
    // picture.
    ShowFirst();
}

// Asks only when some imported picture is in use; the two checks report pictures still counted
// after the erase and a removed count that differs from the count before.
void GraphicsManager::EraseAllPictures()
{
    if (services_.session.work().importedPicturesCount == 0) return;
    const std::vector<PictureInUse> inUse = ImportedPicturesInUse(services_.session.work(), services_.settings);
    if (!inUse.empty() && !services_.dialogs.AskYesNo(EraseAllQuestion(inUse))) return;

    const EraseAllResult result =
        qn::EraseAllPictures(services_.session, services_.settings, services_.dialogs);
    if (result.remaining > 0)
        services_.dialogs.ShowError(ToStdString(tr("Error: Not all files were removed! (importedPicturesCount>0)")));
    if (result.removed != result.oldCount)
        services_.dialogs.ShowError(ToStdString(tr("Error: Not all files were removed! (oldCount<>count)")));
    FillPictureGrid();
    ShowFirst();
}

// Works on any row, internal or imported; the note dialog has no Cancel, so an unchanged text
// means no edit, and only a changed note is stored and the grid refilled.
void GraphicsManager::EditNote()
{
    const std::string name = FileNameAt(CurrentRow());
    if (name.empty()) return;

    const std::string old = services_.session.work().pictures.GetNote(name);
    // A stored "-1" shows as an empty box, as it does in the grid.
    const std::string shown = old == "-1" ? std::string() : old;
    editNote_->SetNoteText(ToQString(shown));
    editNote_->exec();
    const std::string note = ToStdString(editNote_->NoteText());
    if (note == shown) return;

    SetPictureNote(services_.session, services_.settings, services_.dialogs, name, note);
    FillPictureGrid();
}

// A name longer than kPictureNameCapacity bytes, the size of CharacterRecord's picture field, is
// refused and the dialog stays open; otherwise accept ends exec, and ChoosePicture reads the name
// box.
void GraphicsManager::UseClicked()
{
    const std::string name = ToStdString(fileNameEdit_->text());
    if (name.size() > kPictureNameCapacity) {
        services_.dialogs.ShowMessage(ToStdString(tr("The file name \"%1\" is longer than %2 characters, so a character or "
                                           "location cannot keep it. Rename the picture and import it again.")
                                            .arg(ToQString(name), QString::number(kPictureNameCapacity))));
        return;
    }
    accept();
}

// Every way of closing without Use, the Close button included, ends here and clears the name box,
// so ChoosePicture returns nothing.
void GraphicsManager::reject()
{
    fileNameEdit_->clear();
    QDialog::reject();
}

}  // namespace qn
