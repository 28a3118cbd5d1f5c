#pragma once

#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace qn {

struct StarterChoices;

// "Wizard": creates a new work in three steps (basic information, direction, how to
// start), or, from its first step, hands over to the import of a manuscript. Finishing writes the new work, with the chosen first character, chapter and
// scene, under names derived from its name, and only then makes it the open work. Shown
// modally.
class Wizard : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    Wizard(AppServices& services, QWidget* parent = nullptr);

    // Resets every page to its starting values and shows the first step.
    void InitWizard();
    void FillSubgenres();
public Q_SLOTS:
    // InitWizard, then the wizard modally. Whoever asks for it has dealt with the open
    // work's unsaved changes.
    void RunWizard();

Q_SIGNALS:
    // The person chose to import a manuscript instead; the wizard has closed.
    void importRequested();

private:
    // The pages and buttons, made when the wizard is first prepared or shown: most runs
    // never open it.
    void BuildControls() override;
    void BuildBasicsPage();
    void BuildDirectionPage();
    void BuildStartPage();
    QHBoxLayout* BuildButtonRow();
    void ShowStep(std::uint8_t step);
    void UpdateStep();
    void onNextClicked();
    void onBackClicked();
    // Creates and writes the new work and opens it. False when the wizard must stay open
    // (the person has been told why); the open work is then as it was.
    bool Finish();
    StarterChoices Choices() const;

    AppServices& services_;
    std::uint8_t step_ = 0;  // the page shown, 0 … 2

    QLabel* stepLabel_ = nullptr;
    QLabel* stepTextLabel_;
    QStackedWidget* pages_;
    QLineEdit* authorEdit_;
    QLineEdit* workNameEdit_;
    QPlainTextEdit* descriptionEdit_;
    QLabel* bookImage_;
    QComboBox* formList_;
    QComboBox* genreList_;
    QComboBox* subgenreList_;
    QCheckBox* chapterCheck_;
    QCheckBox* sceneCheck_;
    QCheckBox* characterCheck_;
    QCheckBox* femaleCheck_;
    QCheckBox* managementCheck_;
    QPushButton* nextButton_;  // ">>", and "Finish" on the last step
};

}  // namespace qn
