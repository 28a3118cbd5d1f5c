/*
 * Shows the difference between two snapshots of the current chapter in a modal dialog. Compare
 * fills both snapshot lists, reads and diffs the two documents into diff_ and runs the dialog;
 * ReadAndCompare repeats the reading whenever a choice changes, or when the watcher reports a
 * change and the documents' file stamps differ from those taken at the last reading. ShowDiff
 * turns the diff into a summary sentence and HTML in which each changed paragraph carries a
 * numbered anchor, and GoToChange steps through those anchors in a cycle. The free functions build
 * the summary and the HTML from a TextDiff.
 */
#include "ui/writing/compare_window.h"

#include "model/work_folder.h"
#include "model/work_engine.h"
#include "model/work_operations.h"
#include "model/work_session.h"
#include "platform/file_error.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "ui/common/document_watcher.h"
#include "ui/common/object_names.h"
#include "ui/common/readable_colours.h"
#include "words/compare/compared_text.h"
#include "writing/chapter_writer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLocale>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace qn {

namespace {

// Deleted words struck through in red, inserted ones underlined in green, a moved
// paragraph's marker grey: each made light enough to read on a dark page, and told apart
// by the line as well as by the colour.
struct ChangeStyles {
    QString deleted;
    QString inserted;
    QString moved;

    // Each member is an inline CSS style for a span; ReadableOn adjusts its base colour against
    // the page colour passed in.
    explicit ChangeStyles(const QColor& page)
        : deleted(QString("color:%1; text-decoration:line-through;").arg(ReadableOn(QColor(0xb0, 0, 0), page).name())),
          inserted(QString("color:%1; text-decoration:underline;").arg(ReadableOn(QColor(0, 0x60, 0), page).name())),
          moved(QString("color:%1;").arg(ReadableOn(QColor(0x60, 0x60, 0x60), page).name()))
    {
    }
};

QString WordHtml(const ShownWord& word)
{
    // Escaped before wrapping, so markup characters in the text show literally.
    QString html = ToQString(word.text).toHtmlEscaped();
    // Italic nests innermost, then bold, then underline: a bold italic word gives
    // <b><i>word</i></b>.
    if (word.emphasis & DiffWord::kItalic) html = "<i>" + html + "</i>";
    if (word.emphasis & DiffWord::kBold) html = "<b>" + html + "</b>";
    if (word.emphasis & DiffWord::kUnderline) html = "<u>" + html + "</u>";
    return html;
}

// The paragraph's words, each run of deleted or inserted ones in its style.
QString ParagraphHtml(const TextDiff& diff, const ParagraphChange& paragraph, const ChangeStyles& styles)
{
    QString html;
    // The op of the run being written; only delete and insert runs get a span, so closing a run of
    // unchanged words writes no tag.
    std::optional<WordRun::Op> open;
    const auto close = [&] {
        if (open && *open != WordRun::Op::kSame) html += "</span>";
        open.reset();
    };
    diff.ForEachWord(paragraph, [&](const ShownWord& word) {
        // No space where the text has none, as before and after a dash in "word—word".
        const bool spaced = !html.isEmpty() && !word.joined;
        // A new run starts when the op changes; the space goes before the new span, so it is not
        // styled as deleted or inserted.
        if (open != word.op) {
            close();
            if (spaced) html += ' ';
            if (word.op == WordRun::Op::kDelete) html += QString("<span style=\"%1\">").arg(styles.deleted);
            if (word.op == WordRun::Op::kInsert) html += QString("<span style=\"%1\">").arg(styles.inserted);
            open = word.op;
        } else if (spaced) {
            html += ' ';
        }
        html += WordHtml(word);
    });
    // Closes the last run's span, if it has one.
    close();
    return html;
}

// What each document is on disk: its file, size and times to the nanosecond, or that it
// is missing. A save in place changes the times, one that replaces the file the file.
QStringList Stamps(const QStringList& documents)
{
    QStringList stamps;
    for (const QString& path : documents) {
        struct stat info {};
        // Any stat failure, not only a missing file, is recorded as missing.
        if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
            stamps << path + " missing";
            continue;
        }
        // Inode, size, modification and status-change times make one string per document;
        // comparing two lists finds any difference in any of them.
        stamps << QString("%1 %2 %3 %4.%5 %6.%7")
                      .arg(path)
                      .arg(static_cast<qulonglong>(info.st_ino))
                      .arg(static_cast<qlonglong>(info.st_size))
                      .arg(static_cast<qlonglong>(info.st_mtim.tv_sec))
                      .arg(static_cast<qlonglong>(info.st_mtim.tv_nsec))
                      .arg(static_cast<qlonglong>(info.st_ctim.tv_sec))
                      .arg(static_cast<qlonglong>(info.st_ctim.tv_nsec));
    }
    return stamps;
}

QString Tr(const char* text)
{
    // Uses the window's translation context, so the sentences marked with QT_TRANSLATE_NOOP below
    // find their translations.
    return QCoreApplication::translate("qn::CompareWindow", text);
}

QString Number(std::int64_t count)
{
    // Formats with the default locale's digit grouping, as 12345 becomes 12,345 in English.
    return QLocale().toString(static_cast<qlonglong>(count));
}

}  // namespace

QString ComparisonSummary(const TextDiff& diff)
{
    if (diff.Same()) return QCoreApplication::translate("qn::CompareWindow", "The two snapshots have the same text.");
    // One whole sentence for each case, so that a translation can put the words in its
    // own order: [words inserted one/many][paragraphs moved none/one/many].
    static const char* const kSummaries[2][3] = {
        {QT_TRANSLATE_NOOP("qn::CompareWindow", "%1 word inserted, %2 deleted"),
         QT_TRANSLATE_NOOP("qn::CompareWindow", "%1 word inserted, %2 deleted, %3 paragraph moved"),
         QT_TRANSLATE_NOOP("qn::CompareWindow", "%1 word inserted, %2 deleted, %3 paragraphs moved")},
        {QT_TRANSLATE_NOOP("qn::CompareWindow", "%1 words inserted, %2 deleted"),
         QT_TRANSLATE_NOOP("qn::CompareWindow", "%1 words inserted, %2 deleted, %3 paragraph moved"),
         QT_TRANSLATE_NOOP("qn::CompareWindow", "%1 words inserted, %2 deleted, %3 paragraphs moved")},
    };
    // Collapses the moved count into a column: zero or negative gives 0, one gives 1, two or more
    // gives 2.
    const int moved = diff.moved <= 0 ? 0 : diff.moved == 1 ? 1 : 2;
    // Row 0 is for exactly one inserted word; 3 inserted, 1 deleted and 2 moved pick row 1, column
    // 2: "3 words inserted, 1 deleted, 2 paragraphs moved".
    QString summary = Tr(kSummaries[diff.inserted == 1 ? 0 : 1][moved])
                          .arg(Number(diff.inserted), Number(diff.deleted));
    // Only the sentences with a moved count have a %3 to fill.
    if (moved > 0) summary = summary.arg(Number(diff.moved));
    return summary;
}

QString ComparisonHtml(const TextDiff& diff, bool onlyChanged, const QColor& page)
{
    const ChangeStyles styles(page);
    QString html;
    int change = 0;
    for (const ParagraphChange& paragraph : diff.paragraphs) {
        const bool changed = paragraph.op != ParagraphChange::Op::kSame;
        if (onlyChanged && !changed) continue;
        html += "<p>";
        // Anchors are numbered in order over the changed paragraphs only, so the numbering is the
        // same whether or not unchanged paragraphs are shown.
        if (changed) html += QString("<a name=\"change%1\"></a>").arg(change++);
        if (paragraph.op == ParagraphChange::Op::kMoved)
            html += QString("<span style=\"%1\">%2</span> ")
                        .arg(styles.moved,
                             QCoreApplication::translate("qn::CompareWindow", "[moved from paragraph %1]")
                                 .arg(paragraph.oldIndex + 1)
                                 .toHtmlEscaped());
        html += ParagraphHtml(diff, paragraph, styles) + "</p>";
    }
    return html;
}

// Builds and connects the controls; the snapshot lists are filled only by Compare.
CompareWindow::CompareWindow(AppServices& services, QWidget* parent) : QDialog(parent), services_(services)
{
    setObjectName(object_names::own::compare::kWindow);
    setWindowTitle(tr("Compare snapshots"));
    resize(760, 560);
    setMinimumSize(520, 300);

    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    // Makes a captioned combo box in the choices row; the label's buddy gives its & shortcut's
    // focus to the box.
    const auto box = [&](const QString& caption, const char* name) {
        auto* label = new QLabel(caption, this);
        auto* combo = new QComboBox(this);
        combo->setObjectName(name);
        label->setBuddy(combo);
        choices->addWidget(label);
        choices->addWidget(combo);
        return combo;
    };
    olderBox_ = box(tr("&Older:"), object_names::own::compare::kOlderBox);
    newerBox_ = box(tr("&Newer:"), object_names::own::compare::kNewerBox);
    choices->addSpacing(12);
    onlyChanged_ = new QCheckBox(tr("Only &changed paragraphs"), this);
    onlyChanged_->setObjectName(object_names::own::compare::kOnlyChangedCheck);
    choices->addWidget(onlyChanged_);
    choices->addStretch();
    layout->addLayout(choices);

    summary_ = new QLabel(this);
    summary_->setObjectName(object_names::own::compare::kSummaryLabel);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);

    text_ = new QTextBrowser(this);
    text_->setObjectName(object_names::own::compare::kTextView);
    text_->setOpenLinks(false);
    text_->setAccessibleName(tr("Changes"));
    text_->setAccessibleDescription(
        tr("The newer snapshot's text with the words deleted and inserted since the older one"));
    layout->addWidget(text_, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& caption, const char* name) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(name);
        // No button becomes the default when focused, so Enter does not press any of them.
        made->setAutoDefault(false);
        buttons->addWidget(made);
        return made;
    };
    previous_ = button(tr("&Previous change"), object_names::own::compare::kPreviousButton);
    previous_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    previous_->setToolTip(previous_->shortcut().toString(QKeySequence::NativeText));
    next_ = button(tr("N&ext change"), object_names::own::compare::kNextButton);
    next_->setShortcut(QKeySequence(Qt::Key_F8));
    next_->setToolTip(next_->shortcut().toString(QKeySequence::NativeText));
    openBoth_ = button(tr("Open &both in the editor"), object_names::own::compare::kOpenBothButton);
    buttons->addStretch();
    QPushButton* close = button(tr("Close"), object_names::own::compare::kCloseButton);
    layout->addLayout(buttons);

    // Wraps a member handler so that it runs inside RunGuarded with the window's dialog service.
    const auto guarded = [this](void (CompareWindow::*handler)()) {
        return [this, handler] { RunGuarded(services_.dialogs, [&] { (this->*handler)(); }); };
    };
    // activated fires only for a choice made by the person, not for setCurrentIndex in
    // FillSnapshotBoxes, so filling the lists does not compare twice.
    connect(olderBox_, &QComboBox::activated, this, guarded(&CompareWindow::ReadAndCompare));
    connect(newerBox_, &QComboBox::activated, this, guarded(&CompareWindow::ReadAndCompare));
    connect(onlyChanged_, &QCheckBox::toggled, this, guarded(&CompareWindow::ShowDiff));
    // Stepping is not wrapped: it only moves the view.
    connect(previous_, &QPushButton::clicked, this, [this] { GoToChange(-1); });
    connect(next_, &QPushButton::clicked, this, [this] { GoToChange(1); });
    connect(openBoth_, &QPushButton::clicked, this, guarded(&CompareWindow::OpenBothInEditor));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    watcher_ = new DocumentWatcher(this);
    connect(watcher_, &DocumentWatcher::changed, this, guarded(&CompareWindow::CompareAgainIfChanged));
}

void CompareWindow::Compare(int older, int newer)
{
    // Without an actual chapter the dialog is not opened.
    const ChapterRecord* chapter = ActualChapterRecord(services_.session.work());
    if (chapter == nullptr) return;
    setWindowTitle(tr("Compare snapshots \u2014 %1").arg(ToQString(chapter->name.str())));
    FillSnapshotBoxes(older, newer);
    ReadAndCompare();
    // exec blocks until the dialog is closed.
    exec();
}

void CompareWindow::FillSnapshotBoxes(int older, int newer)
{
    const int count = ActualChapterRecord(services_.session.work())->snapshotCount;
    for (QComboBox* box : {olderBox_, newerBox_}) {
        box->clear();
        // Item data is the snapshot number and the item index that number minus 1, so older = 2
        // selects index 1.
        for (int number = 1; number <= count; ++number) box->addItem(tr("Snapshot %1").arg(number), number);
    }
    olderBox_->setCurrentIndex(older - 1);
    newerBox_->setCurrentIndex(newer - 1);
}

void CompareWindow::ReadAndCompare()
{
    // Cleared first, so that after a failed read ShowDiff and the only-changed toggle find no old
    // diff to show.
    diff_.reset();
    const _engine& work = services_.session.work();
    const ChapterRecord* chapter = ActualChapterRecord(work);
    if (chapter == nullptr) return;
    const WorkFolder folder(work, services_.settings);
    const auto document = [&](const QComboBox* box) {
        return folder.SnapshotDocument(chapter->id, box->currentData().toInt());
    };
    // Watched before they are read, so that no change after the reading goes unseen.
    documents_ = {ToQString(document(olderBox_)), ToQString(document(newerBox_))};
    watcher_->Watch({documents_[0], documents_[1]});
    // Taken right after the watch starts, so CompareAgainIfChanged compares against the files as
    // they were read.
    stamps_ = Stamps(documents_);
    try {
        diff_ = DiffTexts(ReadComparedText(document(olderBox_)), ReadComparedText(document(newerBox_)));
    } catch (const FileError& error) {
        // Said in the window, where the comparison would be.
        summary_->setText(ToQString(error.what()));
        text_->clear();
        // With no changes GoToChange does nothing, and both step buttons are off.
        changes_ = 0;
        currentChange_ = -1;
        previous_->setEnabled(false);
        next_->setEnabled(false);
        return;
    }
    ShowDiff();
}

void CompareWindow::CompareAgainIfChanged()
{
    // The folder also changes when an editor puts its lock file beside a document.
    if (Stamps(documents_) != stamps_) ReadAndCompare();
}

void CompareWindow::ShowDiff()
{
    // Nothing to show after a failed read.
    if (!diff_) return;
    summary_->setText(ComparisonSummary(*diff_));
    text_->setHtml(ComparisonHtml(*diff_, onlyChanged_->isChecked(), text_->palette().color(QPalette::Base)));
    changes_ = 0;
    // Counts every changed paragraph, which matches the anchors, since changed paragraphs are
    // shown whether or not only changed ones are.
    for (const ParagraphChange& paragraph : diff_->paragraphs)
        if (paragraph.op != ParagraphChange::Op::kSame) ++changes_;
    // The next step starts from the first change forwards or the last change backwards.
    currentChange_ = -1;
    previous_->setEnabled(changes_ > 0);
    next_->setEnabled(changes_ > 0);
}

void CompareWindow::GoToChange(int step)
{
    if (changes_ == 0) return;
    // With 4 changes: F8 first goes to 0 and Shift+F8 first to 3; from 3 a forward step wraps to
    // 0, and from 0 a backward step gives (0 - 1 + 4) % 4 = 3.
    currentChange_ = currentChange_ < 0 ? (step > 0 ? 0 : changes_ - 1) : (currentChange_ + step + changes_) % changes_;
    text_->scrollToAnchor(QString("change%1").arg(currentChange_));
}

void CompareWindow::OpenBothInEditor()
{
    // Opens the two chosen snapshot numbers, taken from the lists' item data.
    OpenSnapshotsInEditor(services_.session.work(), services_.settings,
                          {olderBox_->currentData().toInt(), newerBox_->currentData().toInt()}, services_.dialogs,
                          services_.processes);
}

}  // namespace qn
