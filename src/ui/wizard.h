#pragma once

#include "ui/app_services.h"
#include "ui/app_windows.h"

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace qn {

struct WorkNames;

// "Wizard": creates a new work in three steps (basic information, direction, how to
// start). Finishing replaces the open work with the new one, saves it under names derived
// from its name and adds the chosen first character, chapter and scene. Shown modally.
class Wizard : public QDialog {
    Q_OBJECT
public:
    Wizard(AppServices& services, AppWindows& windows, QWidget* parent = nullptr);

    // Resets every page to its starting values and shows the first step.
    void InitWizard();
    void FillSubgenres();

private:
    struct StartingItems {
        bool chapter;
        bool scene;
        bool character;
        bool female;
    };

    void ShowStep(std::uint8_t step);
    void UpdateStep();
    void onNextClicked();
    void onBackClicked();
    // Creates, saves and shows the new work. False when the wizard must stay open (the
    // person has been told why).
    bool Finish();
    // Steps 2 to 5 of finishing: the work, its files and the starting items.
    bool CreateWork(const StartingItems& items, const WorkNames& names);
    void AddFirstCharacter(bool female);
    void AddFirstChapter(bool withScene);
    void RefreshMainWindow();

    AppServices& services_;
    AppWindows& windows_;
    std::uint8_t step_ = 0;  // the page shown, 0 … 2

    QLabel* stepLabel_;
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
};

}  // namespace qn
