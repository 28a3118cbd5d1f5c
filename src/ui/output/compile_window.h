#pragma once

#include "output/compile_choices.h"
#include "output/manuscript.h"
#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qn {

class ProgressRunner;

// Work -> "Compile manuscript…": the open work's chapters, those ticked and in the work's
// order, compiled into one ODT, DOCX, EPUB, Markdown or PDF file, with a layout, an
// optional title page, optionally numbered chapter headings and the surname of a standard
// manuscript's running header (empty: guessed from the author), in the work's language
// (the locale's until one is chosen). The compile runs off the
// GUI thread with a progress window and replaces the file only when it is whole. The
// window is modal and only reads the work; the choices made in it are kept per work in a
// side file of the work's data folder and come back the next time.
class CompileWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit CompileWindow(AppServices& services, QWidget* parent = nullptr);
    ~CompileWindow() override;

public Q_SLOTS:
    // Fills the window for the open work, with the choices last kept for it, and shows it.
    void ShowCompile();

Q_SIGNALS:
    // A compile has ended; `compiled` when the file was written.
    void compileFinished(bool compiled);

private:
    void BuildControls() override;
    void Fill();
    void SetAllChecked(bool checked);
    void FormatChanged();
    // Only a standard manuscript has a running header, in a format with pages.
    void EnableSurname();
    // Shows `tag` in the language list, adding it when the list lacks it.
    void ShowLanguage(const std::string& tag);
    // The save dialog; true when a file was chosen.
    bool ChooseFile();
    // Starts the compile; false when none started.
    bool Compile();
    void CompileEnded(bool ran);
    CompileChoices ShownChoices() const;
    // Keeps the shown choices for the work, when they differ from those kept.
    void KeepChoices();

    AppServices& services_;
    ProgressRunner* runner_;
    std::optional<CompileChoices> kept_;  // as the file holds them
    std::string confirmedFile_;  // chosen through the save dialog, or compiled into: not asked about again
    std::string writtenFile_;  // the file last written, or kept as written; empty: none

    struct Compiled {
        std::string file;
        std::vector<ManuscriptTrouble> troubles;
    };
    std::shared_ptr<Compiled> compiling_;

    QComboBox* formatBox_ = nullptr;
    QComboBox* layoutBox_ = nullptr;
    QLineEdit* surnameEdit_ = nullptr;  // empty: the guess, shown as its placeholder
    QComboBox* languageBox_ = nullptr;
    QListWidget* chapterList_ = nullptr;
    QCheckBox* numberCheck_ = nullptr;
    QCheckBox* titlePageCheck_ = nullptr;
    QLineEdit* fileEdit_ = nullptr;
};

}  // namespace qn
