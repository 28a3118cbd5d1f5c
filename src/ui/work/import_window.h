#pragma once

#include "import/manuscript_plan.h"
#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"

#include <QDialog>
#include <QTimer>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace qn {

// Work -> "Import manuscript…": makes a new work from the writer's manuscript, one file or
// several. The window shows the plan (the chapters found, each with its name, first words,
// words and scenes) again whenever the rule or the scene separators change; the writer can
// rename a chapter in the table and merge one with the next before anything is written.
// Import makes the work file in the works folder (ImportManuscript) and asks for it to be
// opened. Modal; whoever shows it has dealt with the open work's unsaved changes.
class ImportWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit ImportWindow(AppServices& services, QWidget* parent = nullptr);

    // Empties the window: no files, the automatic rule, the usual separators.
    void Reset();
    // The manuscript's files, in this order; the plan is read at once.
    void SetFiles(const std::vector<std::string>& files);
    const ManuscriptPlan& plan() const { return plan_; }

public Q_SLOTS:
    // Reset, then the window.
    void ShowImport();

Q_SIGNALS:
    // The work file `workFile` was made; it is to be opened.
    void workImported(const QString& workFile);

private:
    void BuildControls() override;
    void ChooseFiles();
    // Reads the plan of the files with the chosen rule and separators, and shows it.
    void Replan();
    void FillTable();
    void UpdateControls();
    void ChapterRenamed(int row);
    void MergeSelected();
    // Makes the work; false when none was made (the person has been told why).
    bool Import();
    ManuscriptPlanOptions Options() const;
    std::string WorkFilePath() const;

    AppServices& services_;
    std::vector<std::string> files_;
    ManuscriptPlan plan_;
    QString planError_;  // why the files gave no plan; empty when they did
    bool filling_ = false;
    QTimer replanTimer_;  // the separators are read again once the typing pauses

    QListWidget* fileList_ = nullptr;
    QComboBox* ruleBox_ = nullptr;
    QLineEdit* separatorsEdit_ = nullptr;
    QTableWidget* chapterTable_ = nullptr;
    QPushButton* mergeButton_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QLineEdit* workFileEdit_ = nullptr;
    QLabel* reasonLabel_ = nullptr;
    QPushButton* importButton_ = nullptr;
};

}  // namespace qn
