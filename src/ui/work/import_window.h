#pragma once

#include "import/manuscript_import.h"
#include "import/manuscript_plan.h"
#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"
#include "ui/common/progress_runner.h"

#include <QDialog>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace qn {

// Work -> "Import manuscript…": makes a new work from the writer's manuscript, one file or
// several. The window shows the plan (the chapters found, each with its name, first words,
// words and scenes) again whenever the rule or the scene separators change; the writer can
// rename a chapter in the table, merge one with the next and split one at a paragraph
// before anything is written. Import makes the work file in the works folder
// (ImportManuscript) and asks for it to be opened. The files are read and cut on a worker
// thread (ProgressRunner), with a progress window that can cancel until the work is
// written; meanwhile the window takes no input and cannot be closed. Modal; whoever shows
// it has dealt with the open work's unsaved changes.
class ImportWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    explicit ImportWindow(AppServices& services, QWidget* parent = nullptr);

    // Empties the window: no files, the automatic rule, the usual separators, the files'
    // own document format.
    void Reset();
    // The manuscript's files, in this order; the plan is read at once (on the worker).
    void SetFiles(const std::vector<std::string>& files);
    const ManuscriptPlan& plan() const { return plan_; }
    // Whether files are being read or cut.
    bool IsBusy() const;

public Q_SLOTS:
    // Reset, then the window.
    void ShowImport();

Q_SIGNALS:
    // The work file `workFile` was made; it is to be opened.
    void workImported(const QString& workFile);

private:
    void BuildControls() override;
    void ChooseFiles();
    // Reads the plan of the files with the chosen rule and separators, and shows it;
    // `then` runs once it is shown (not when the reading was cancelled).
    void Replan(std::function<void()> then = {});
    // Starts `job` on the worker; `ended` runs on the GUI thread when it has ended.
    bool StartJob(const QString& title, ProgressRunner::Job job, std::function<void(bool ran)> ended);
    void FillTable();
    void UpdateControls();
    void ChapterRenamed(int row);
    void MergeSelected();
    // Reads the selected chapter's file again and offers its paragraphs to split it at.
    void SplitSelected();
    void ChooseSplit(std::size_t chapter, const SplitSource& split);
    // Makes the work on the worker, once any separators still being typed are read.
    void Import();
    void ImportPlan();
    ManuscriptPlanOptions Options() const;
    std::string WorkFilePath() const;

    AppServices& services_;
    std::vector<std::string> files_;
    ManuscriptPlan plan_;
    QString planError_;  // why the files gave no plan; empty when they did
    bool filling_ = false;
    QTimer replanTimer_;  // the separators are read again once the typing pauses
    ProgressRunner* runner_ = nullptr;
    std::function<void(bool ran)> jobEnded_;

    QListWidget* fileList_ = nullptr;
    QComboBox* ruleBox_ = nullptr;
    QLineEdit* separatorsEdit_ = nullptr;
    QTableWidget* chapterTable_ = nullptr;
    QPushButton* mergeButton_ = nullptr;
    QPushButton* splitButton_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QLineEdit* workFileEdit_ = nullptr;
    QLabel* reasonLabel_ = nullptr;
    QScrollArea* reasonArea_ = nullptr;
    QPushButton* importButton_ = nullptr;
};

}  // namespace qn
