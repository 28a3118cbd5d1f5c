#include "ui/output/compile_window.h"

#include "model/work_engine.h"
#include "model/work_session.h"
#include "model/settings.h"
#include "output/language_tag.h"
#include "output/manuscript_files.h"
#include "output/manuscript_pdf.h"
#include "platform/atomic_file.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/output_over_input.h"
#include "platform/guard.h"
#include "platform/qt_text.h"
#include "platform/user_dialogs.h"
#include "ui/common/object_names.h"
#include "ui/common/progress_runner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace qn {

namespace {

namespace names = object_names::own::compile;

const char* const kTitle = QT_TRANSLATE_NOOP("qn::CompileWindow", "Compile manuscript");

// The format list's entries, in its order.
// `kind` names the files in the save dialog's filter, which adds their pattern.
constexpr struct {
    ManuscriptFormat format;
    const char* caption;
    const char* kind;
} kFormats[] = {{ManuscriptFormat::kOdt, QT_TRANSLATE_NOOP("qn::CompileWindow", "ODT (OpenDocument text)"),
                 QT_TRANSLATE_NOOP("qn::CompileWindow", "OpenDocument text")},
                {ManuscriptFormat::kDocx, QT_TRANSLATE_NOOP("qn::CompileWindow", "DOCX (Word document)"),
                 QT_TRANSLATE_NOOP("qn::CompileWindow", "Word document")},
                {ManuscriptFormat::kEpub, QT_TRANSLATE_NOOP("qn::CompileWindow", "EPUB (e-book)"),
                 QT_TRANSLATE_NOOP("qn::CompileWindow", "EPUB e-book")},
                {ManuscriptFormat::kMarkdown, "Markdown", "Markdown"},
                {ManuscriptFormat::kPdf, "PDF", "PDF"}};

// `file` with the extension of `format`: a manuscript extension it has is replaced, any
// other name gets one added.
QString WithExtension(QString file, ManuscriptFormat format)
{
    if (file.isEmpty()) return file;
    if (ManuscriptFormatOfName(ToStdString(file))) file.truncate(file.lastIndexOf('.'));
    return file + "." + ToQString(ManuscriptExtension(format));
}

// The file a work compiles into when none was chosen: beside the work file, with its name.
std::string DefaultFile(const _engine& work, const _qnSettings& settings, ManuscriptFormat format)
{
    std::string base = settings.worksPath + "/manuscript";
    if (!work.workFilePath.empty()) {
        base = work.workFilePath;
        const std::size_t slash = base.rfind('/');
        const std::size_t dot = base.rfind('.');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) base.erase(dot);
    }
    return base + "." + std::string(ManuscriptExtension(format));
}

// The languages the list offers, besides the locale's and one kept for the work: those
// most books are written in, each with its countries that differ in spelling.
constexpr const char* kLanguages[] = {
    "ar-SA", "ca-ES", "cs-CZ", "da-DK", "de-AT", "de-CH", "de-DE", "el-GR", "en-AU", "en-CA", "en-GB", "en-IE",
    "en-NZ", "en-US", "en-ZA", "es-AR", "es-ES", "es-MX", "es-US", "eu-ES", "fi-FI", "fr-BE", "fr-CA", "fr-CH",
    "fr-FR", "gl-ES", "he-IL", "hr-HR", "hu-HU", "is-IS", "it-IT", "ja-JP", "ko-KR", "nb-NO", "nl-BE", "nl-NL",
    "nn-NO", "pl-PL", "pt-BR", "pt-PT", "ro-RO", "ru-RU", "sk-SK", "sl-SI", "sr-RS", "sv-SE", "tr-TR", "uk-UA",
    "zh-CN", "zh-TW"};

// "British English – en-GB", "Deutsch (Deutschland) – de-DE": the language in
// its own words, with its country where another country's form of it has the same name,
// then the tag; the tag alone for one Qt does not know.
QString LanguageCaption(const std::string& tag)
{
    const QLocale locale(ToQString(tag));
    QString name = locale.language() == QLocale::C ? QString() : locale.nativeLanguageName();
    if (name.isEmpty()) return ToQString(tag);
    const LanguageParts parts = LanguagePartsOf(tag);
    // A tag without a country names the language, not the form of one country Qt picks
    // for it ("en" is English, not "American English").
    if (parts.region.empty() && locale.language() == QLocale::English) name = QStringLiteral("English");
    const QList<QLocale> forms = QLocale::matchingLocales(locale.language(), QLocale::AnyScript, QLocale::AnyTerritory);
    const bool shared = std::any_of(forms.begin(), forms.end(), [&](const QLocale& other) {
        return other.territory() != locale.territory() && other.nativeLanguageName() == name;
    });
    if (!parts.region.empty() && shared && !locale.nativeTerritoryName().isEmpty())
        name += " (" + locale.nativeTerritoryName() + ")";
    name[0] = name[0].toUpper();
    return name + " \u2013 " + ToQString(tag);
}

// Adds `tag` to the language list in the order of the person's language ("Čeština"
// among the C's); its place.
int AddLanguage(QComboBox& box, const std::string& tag)
{
    const QString caption = LanguageCaption(tag);
    int at = 0;
    while (at < box.count() && QString::localeAwareCompare(box.itemText(at), caption) <= 0) ++at;
    box.insertItem(at, caption, ToQString(tag));
    return at;
}

std::uint16_t ChapterIdOf(const QListWidgetItem& item)
{
    return static_cast<std::uint16_t>(item.data(Qt::UserRole).toUInt());
}

std::string ChapterName(const _engine& work, std::uint16_t id)
{
    for (const ChapterRecord* chapter = work.chapters.first(); chapter != nullptr; chapter = chapter->next.get())
        if (chapter->id == id) return chapter->name.str();
    return ToStdString(QCoreApplication::translate("qn::CompileWindow", "Chapter %1").arg(id));
}

}  // namespace

CompileWindow::CompileWindow(AppServices& services, QWidget* parent)
    : BuiltOnFirstUse(parent), services_(services), runner_(new ProgressRunner(services.dialogs, *this))
{
    setObjectName(names::kWindow);
    setWindowTitle(tr(kTitle));
    // Nothing may change the work while the window holds its chapters.
    setWindowModality(Qt::ApplicationModal);
    connect(runner_, &ProgressRunner::finished, this, [this](bool ran) {
        RunGuarded(services_.dialogs, [&] { CompileEnded(ran); });
        Q_EMIT compileFinished(ran);
    });
    // Closing keeps what was chosen, compiled or not; of the files, only one written.
    connect(this, &QDialog::finished, this, [this] { RunGuarded(services_.dialogs, [this] { KeepChoices(); }); });
}

CompileWindow::~CompileWindow() = default;

void CompileWindow::BuildControls()
{
    auto* form = new QFormLayout;
    const auto labelled = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        form->addRow(label, field);
    };

    formatBox_ = new QComboBox(this);
    formatBox_->setObjectName(names::kFormatBox);
    for (const auto& entry : kFormats) formatBox_->addItem(tr(entry.caption), static_cast<int>(entry.format));
    labelled(tr("&Format:"), formatBox_);

    layoutBox_ = new QComboBox(this);
    layoutBox_->setObjectName(names::kLayoutBox);
    layoutBox_->addItem(tr("Book"), static_cast<int>(ManuscriptLayout::kBook));
    layoutBox_->addItem(tr("Standard manuscript"), static_cast<int>(ManuscriptLayout::kStandard));
    labelled(tr("&Layout:"), layoutBox_);

    surnameEdit_ = new QLineEdit(this);
    surnameEdit_->setObjectName(names::kSurnameEdit);
    surnameEdit_->setToolTip(tr("The surname in a standard manuscript's running header, "
                                "\u201cSurname / TITLE / 2\u201d. Left empty, it is guessed from the author."));
    labelled(tr("&Surname:"), surnameEdit_);
    languageBox_ = new QComboBox(this);
    languageBox_->setObjectName(names::kLanguageBox);
    for (const char* tag : kLanguages) AddLanguage(*languageBox_, tag);
    languageBox_->setToolTip(tr("The work's language, for every format: spelling, hyphenation and e-readers"));
    labelled(tr("Lan&guage:"), languageBox_);

    chapterList_ = new QListWidget(this);
    chapterList_->setObjectName(names::kChapterList);
    chapterList_->setMinimumHeight(140);
    auto* all = new QPushButton(tr("&All"), this);
    all->setObjectName(names::kAllButton);
    auto* none = new QPushButton(tr("N&one"), this);
    none->setObjectName(names::kNoneButton);
    auto* chapterButtons = new QHBoxLayout;
    chapterButtons->addWidget(all);
    chapterButtons->addWidget(none);
    chapterButtons->addStretch();
    auto* chapters = new QVBoxLayout;
    chapters->addWidget(chapterList_, 1);
    chapters->addLayout(chapterButtons);
    auto* chaptersLabel = new QLabel(tr("&Chapters:"), this);
    chaptersLabel->setBuddy(chapterList_);
    // A list takes no name from its label: it is named here.
    chapterList_->setAccessibleName(tr("Chapters"));
    form->addRow(chaptersLabel, chapters);

    numberCheck_ = new QCheckBox(tr("&Number chapters"), this);
    numberCheck_->setObjectName(names::kNumberCheck);
    // Split after the quotation mark: lupdate would read the "C" after it as a hex digit.
    numberCheck_->setToolTip(tr("Chapter headings as \u201c" "Chapter 1: name\u201d"));
    form->addRow(QString(), numberCheck_);
    titlePageCheck_ = new QCheckBox(tr("&Title page"), this);
    titlePageCheck_->setObjectName(names::kTitlePageCheck);
    form->addRow(QString(), titlePageCheck_);

    fileEdit_ = new QLineEdit(this);
    fileEdit_->setObjectName(names::kFileEdit);
    fileEdit_->setMinimumWidth(320);
    auto* choose = new QPushButton(tr("C&hoose\u2026"), this);
    choose->setObjectName(names::kChooseButton);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileEdit_, 1);
    fileRow->addWidget(choose);
    auto* fileLabel = new QLabel(tr("F&ile:"), this);
    fileLabel->setBuddy(fileEdit_);
    form->addRow(fileLabel, fileRow);

    auto* buttons = new QDialogButtonBox(this);
    auto* compile = buttons->addButton(tr("Co&mpile"), QDialogButtonBox::AcceptRole);
    compile->setObjectName(names::kCompileButton);
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(names::kCloseButton);
    // Enter compiles from any control; no other button takes it.
    for (QPushButton* button : {all, none, choose, close}) button->setAutoDefault(false);
    compile->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(buttons);
    resize(520, 480);

    connect(formatBox_, &QComboBox::currentIndexChanged, this, [this] { FormatChanged(); });
    connect(layoutBox_, &QComboBox::currentIndexChanged, this, [this] { EnableSurname(); });
    connect(all, &QPushButton::clicked, this, [this] { SetAllChecked(true); });
    connect(none, &QPushButton::clicked, this, [this] { SetAllChecked(false); });
    connect(choose, &QPushButton::clicked, this, [this] { RunGuarded(services_.dialogs, [this] { ChooseFile(); }); });
    connect(compile, &QPushButton::clicked, this, [this] {
        bool started = false;  // running on: it tells its end itself
        RunGuarded(services_.dialogs, [&] { started = Compile(); });
        if (!started) Q_EMIT compileFinished(false);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CompileWindow::ShowCompile()
{
    if (!services_.session.HasWork()) return;
    EnsureBuilt();
    if (!RunGuarded(services_.dialogs, [this] { Fill(); })) return;
    show();
    activateWindow();
    formatBox_->setFocus();
}

void CompileWindow::Fill()
{
    const _engine& work = services_.session.work();
    kept_.reset();
    confirmedFile_.clear();
    writtenFile_.clear();
    // A work not yet named keeps no choices: it compiles all the same, from the defaults.
    kept_ = CompileChoicesOfWork(services_.session, services_.settings);
    const CompileChoices choices = kept_.value_or(CompileChoices {});
    writtenFile_ = choices.file;

    for (int i = 0; i < formatBox_->count(); ++i)
        if (formatBox_->itemData(i).toInt() == static_cast<int>(choices.format)) {
            const QSignalBlocker quiet(formatBox_);
            formatBox_->setCurrentIndex(i);
        }
    layoutBox_->setCurrentIndex(choices.layout == ManuscriptLayout::kStandard ? 1 : 0);
    layoutBox_->setEnabled(choices.format != ManuscriptFormat::kMarkdown);
    surnameEdit_->setText(ToQString(choices.surname));
    surnameEdit_->setPlaceholderText(ToQString(Surname(work.author)));
    EnableSurname();
    ShowLanguage(choices.language.empty() ? LocaleLanguage() : choices.language);
    numberCheck_->setChecked(choices.numberChapters);
    titlePageCheck_->setChecked(choices.titlePage);
    fileEdit_->setText(ToQString(choices.file.empty() ? DefaultFile(work, services_.settings, choices.format) : choices.file));

    chapterList_->clear();
    const auto& unchecked = choices.uncheckedChapterIds;
    for (const ChapterRecord* chapter = work.chapters.first(); chapter != nullptr; chapter = chapter->next.get()) {
        auto* item = new QListWidgetItem(ToQString(chapter->name.str()), chapterList_);
        item->setData(Qt::UserRole, chapter->id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool left = std::find(unchecked.begin(), unchecked.end(), chapter->id) != unchecked.end();
        item->setCheckState(left ? Qt::Unchecked : Qt::Checked);
    }
    if (chapterList_->count() > 0) chapterList_->setCurrentRow(0);
}

void CompileWindow::SetAllChecked(bool checked)
{
    for (int i = 0; i < chapterList_->count(); ++i)
        chapterList_->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CompileWindow::ShowLanguage(const std::string& tag)
{
    const int index = languageBox_->findData(ToQString(tag));
    languageBox_->setCurrentIndex(index >= 0 ? index : AddLanguage(*languageBox_, tag));
}

void CompileWindow::FormatChanged()
{
    const auto format = static_cast<ManuscriptFormat>(formatBox_->currentData().toInt());
    layoutBox_->setEnabled(format != ManuscriptFormat::kMarkdown);
    fileEdit_->setText(WithExtension(fileEdit_->text(), format));
    EnableSurname();
}

void CompileWindow::EnableSurname()
{
    const auto format = static_cast<ManuscriptFormat>(formatBox_->currentData().toInt());
    const auto layout = static_cast<ManuscriptLayout>(layoutBox_->currentData().toInt());
    surnameEdit_->setEnabled(layout == ManuscriptLayout::kStandard &&
                             (format == ManuscriptFormat::kOdt || format == ManuscriptFormat::kDocx ||
                              format == ManuscriptFormat::kPdf));
}

bool CompileWindow::ChooseFile()
{
    const auto format = static_cast<ManuscriptFormat>(formatBox_->currentData().toInt());
    const std::string extension(ManuscriptExtension(format));
    const char* kind = "";
    for (const auto& entry : kFormats)
        if (entry.format == format) kind = entry.kind;
    const std::string filter = ToStdString(tr("%1 (*.%2);;All files (*)").arg(tr(kind), ToQString(extension)));
    std::string proposed = ToStdString(fileEdit_->text());
    for (;;) {
        const auto file = services_.dialogs.SaveFileName(
            {ToStdString(tr("Compile manuscript to file")), services_.settings.worksPath, proposed, filter, extension});
        if (!file) return false;
        // The save dialog asks before it replaces a file of another kind, never one of
        // its own: a file with the format's extension may be anything the person wrote.
        const bool asked = !file->ends_with("." + extension);
        if (asked || !FileExists(*file) ||
            services_.dialogs.AskYesNoTitled(
                ToStdString(tr(kTitle)),
                ToStdString(tr("%1 already exists.\nDo you want to replace it?").arg(ToQString(LastPathComponent(*file)))))) {
            fileEdit_->setText(ToQString(*file));
            confirmedFile_ = *file;
            return true;
        }
        proposed = *file;
    }
}

CompileChoices CompileWindow::ShownChoices() const
{
    CompileChoices choices;
    choices.format = static_cast<ManuscriptFormat>(formatBox_->currentData().toInt());
    choices.layout = static_cast<ManuscriptLayout>(layoutBox_->currentData().toInt());
    choices.numberChapters = numberCheck_->isChecked();
    choices.titlePage = titlePageCheck_->isChecked();
    choices.surname = ToStdString(surnameEdit_->text().simplified());
    // The locale's language, shown for a work without one, is no choice until another is
    // made: the work follows the locale until then.
    choices.language = ToStdString(languageBox_->currentData().toString());
    if ((!kept_ || kept_->language.empty()) && choices.language == LocaleLanguage()) choices.language.clear();
    choices.file = ToStdString(fileEdit_->text());
    for (int i = 0; i < chapterList_->count(); ++i)
        if (chapterList_->item(i)->checkState() != Qt::Checked)
            choices.uncheckedChapterIds.push_back(ChapterIdOf(*chapterList_->item(i)));
    return choices;
}

void CompileWindow::KeepChoices()
{
    if (!services_.session.HasWork()) return;
    CompileChoices choices = ShownChoices();
    // Of the files, only one that was written comes back: a name that could not be written,
    // or was never compiled into, would be offered again as if it had worked. It follows
    // the format kept, as the file shown does.
    choices.file = writtenFile_.empty() ? std::string() : ToStdString(WithExtension(ToQString(writtenFile_), choices.format));
    // The default file is the work's own and need not be kept.
    if (choices.file == DefaultFile(services_.session.work(), services_.settings, choices.format)) choices.file.clear();
    // The identifier is no choice shown; WriteCompileChoices keeps the file's.
    if (kept_) choices.epubIdentifier = kept_->epubIdentifier;
    // Nothing chosen differs from what the file holds, or from the defaults when there is none.
    if (choices == kept_.value_or(CompileChoices {})) return;
    if (SetCompileChoices(services_.session, services_.settings, choices)) kept_ = std::move(choices);
}

bool CompileWindow::Compile()
{
    if (runner_->IsRunning() || !services_.session.HasWork()) return false;
    const CompileChoices choices = ShownChoices();
    ManuscriptOptions options;
    options.layout = choices.format == ManuscriptFormat::kMarkdown ? ManuscriptLayout::kBook : choices.layout;
    options.titlePage = choices.titlePage;
    options.numberChapters = choices.numberChapters;
    options.surname = choices.surname;
    options.language = choices.language;
    for (int i = 0; i < chapterList_->count(); ++i)
        if (chapterList_->item(i)->checkState() == Qt::Checked)
            options.chapterIds.push_back(ChapterIdOf(*chapterList_->item(i)));
    // No chapter ticked is no manuscript: the options would read it as every chapter.
    if (options.chapterIds.empty()) {
        services_.dialogs.ShowMessage(ToStdString(tr("Choose at least one chapter to compile.")));
        chapterList_->setFocus();
        return false;
    }

    std::string file = choices.file;
    if (file.empty()) {
        if (!ChooseFile()) return false;
        file = ToStdString(fileEdit_->text());
    }
    // A name typed without a folder is taken in the works folder, where the dialog starts.
    if (!file.starts_with('/')) file = services_.settings.worksPath + "/" + file;
    try {
        RefuseOutputOverInput(file, ManuscriptInputs(services_.session.work(), services_.settings, options));
    } catch (const FileError& error) {
        services_.dialogs.ShowError(error.what());
        return false;
    }
    if (file != confirmedFile_ && FileExists(file) &&
        !services_.dialogs.AskYesNoTitled(
            ToStdString(tr(kTitle)), ToStdString(tr("%1 already exists.\nDo you want to replace it?").arg(ToQString(LastPathComponent(file))))))
        return false;
    // The choices are a convenience: one that cannot be kept stops no compile (closing
    // the window tries again, and tells).
    try {
        KeepChoices();
    } catch (const FileError&) {
    }

    // Every EPUB of the work carries the one identifier kept in its data folder; a work
    // without one (not yet named, its folder gone or not writable) gets a new one each time.
    std::string epubIdentifier;
    if (choices.format == ManuscriptFormat::kEpub) {
        try {
            epubIdentifier = KeptEpubIdentifier(services_.session, services_.settings);
        } catch (const FileError&) {
        }
    }

    const _engine& work = services_.session.work();
    const _qnSettings& settings = services_.settings;
    const ManuscriptFormat format = choices.format;
    auto compiled = std::make_shared<Compiled>();
    compiled->file = file;
    compiling_ = compiled;
    return runner_->Start(tr(kTitle), true,
                   [&work, &settings, options, format, epubIdentifier, compiled](UserDialogs&,
                                                                                  ProgressRunner::Progress& progress) {
                       progress.Step(tr("Reading the chapters"), 0, 0);
                       Manuscript manuscript =
                           GatherManuscript(work, settings, options, [&progress](int done, int total) {
                               progress.Step(tr("Chapter %1 of %2").arg(done).arg(total),
                                             static_cast<std::size_t>(done), static_cast<std::size_t>(total));
                               progress.CancellationPoint();
                           });
                       progress.Step(tr("Making the file"), 0, 0);
                       ManuscriptFileNeeds needs;
                       needs.epubIdentifier = epubIdentifier;
                       needs.pdf = ManuscriptPdf;
                       const std::string bytes = ManuscriptBytes(manuscript, format, needs);
                       // Up to here nothing was written; from here the file is replaced.
                       progress.CancellationPoint();
                       progress.NoLongerCancellable();
                       progress.Step(tr("Writing %1").arg(ToQString(LastPathComponent(compiled->file))), 0, 0);
                       WriteFileAtomically(compiled->file, bytes);
                       compiled->troubles = std::move(manuscript.troubles);
                       return true;
                   });
}

void CompileWindow::CompileEnded(bool ran)
{
    const std::shared_ptr<Compiled> compiled = std::move(compiling_);
    if (!ran || !compiled) return;
    confirmedFile_ = compiled->file;
    writtenFile_ = compiled->file;
    // As at the start of a compile, a choice that cannot be kept stops nothing.
    try {
        KeepChoices();
    } catch (const FileError&) {
    }
    if (compiled->troubles.empty()) {
        services_.dialogs.ShowMessage(ToStdString(tr("Manuscript compiled: %1").arg(ToQString(compiled->file))));
        return;
    }
    // A manuscript short of a chapter is no success: the trouble is all that is said, with
    // where the file went.
    std::string warning = ToStdString(compiled->troubles.size() == 1
                                ? tr("A chapter could not be read; the manuscript holds only its heading:\n")
                                : tr("Some chapters could not be read; the manuscript holds only their headings:\n"));
    for (const ManuscriptTrouble& trouble : compiled->troubles)
        warning += "\n\u2022 " + ChapterName(services_.session.work(), trouble.chapterId) + ": " + trouble.reason;
    warning += "\n\n" + ToStdString(tr("The manuscript was written to %1 all the same.").arg(ToQString(compiled->file)));
    services_.dialogs.ShowError(warning);
}

}  // namespace qn
