#pragma once

#include "ui/common/app_services.h"
#include "ui/common/built_on_first_use.h"
#include "words/background_word_counter.h"
#include "words/work_search.h"

#include <QDialog>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace qn {

class DocumentTextCache;
class DocumentWatcher;
class ProgressRunner;

// "Search": finds a text in the open work, in its chapters' documents and in every text
// field of its entries, and lists the hits grouped by chapter and by entry, each with the
// words around it (the hit in bold). Enter or a double-click on a hit goes there: a hit in
// a chapter's text makes that chapter actual (the session's operation) and offers "Write
// chapter"; a hit in a field asks for the editor of that entry. The window itself only
// reads the work and its documents.
//
// Shown modeless, one at a time; its controls are made when it is first shown. The
// documents' texts are kept between searches: a search reads those that changed and then
// searches the kept texts, on a worker thread behind a progress window whose Cancel stops
// the reading. Its results follow the work: once something they were found in changes,
// they are marked out of date until the next search; another work clears them. The
// documents searched are watched on disk as well, so that one an editor saves while the
// results are shown marks them out of date too.
class SearchWindow : public BuiltOnFirstUse<QDialog> {
    Q_OBJECT
public:
    // `cache` keeps the documents' texts, shared with the other windows that read them;
    // none: a cache of the window's own.
    SearchWindow(AppServices& services, QWidget* parent, std::shared_ptr<DocumentTextCache> cache = nullptr);
    ~SearchWindow() override;

    // What a hit in the list stands for, kept for going there.
    struct Target {
        WorkSearchHit hit;
        // The entry's name when it was searched: a hit whose entry is no longer at its
        // place (the work changed since) is not followed to whatever is there now.
        std::string entryName;
    };

public Q_SLOTS:
    // Shows the window, raised, with its query selected.
    void ShowSearch();
    // Shows the window and searches for `query` as whole words, in its case, in the
    // chapters' latest texts; once found, the first hit in the chapter with ID `chapterId`
    // is the current one.
    void SearchFor(const QString& query, std::uint16_t chapterId);
    // Searches the open work for the query with the options checked, on a worker thread:
    // the results come later, and searched() tells when.
    void Search();
    // Another work, or none, is open now: the results are cleared.
    void WorkReplaced();
    // The open work changed: results it no longer matches are marked out of date.
    void WorkChanged();

Q_SIGNALS:
    // The windows a hit asks for; positions are 1-based, as the main window gives them.
    void chapterEditorRequested(int position);
    void sceneEditorRequested(int scenePosition);
    void characterEditorRequested(int position);
    void ideasEditorRequested(int position);
    void locationEditorRequested(int position);
    void workPropertiesRequested();
    void graphicsManagerRequested();
    // "Write chapter" for the actual chapter, as the main window writes it.
    void writeChapterRequested();
    // A search has ended: its results, or that it was cancelled, are shown.
    void searched();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void BuildControls() override;

private:
    void BuildQuery(QVBoxLayout* layout);
    void BuildResults(QVBoxLayout* layout);
    QPushButton* BuildBottomRow(QVBoxLayout* layout);
    // The documents a search now would read are those searched, each as it was read.
    bool SearchedDocumentsAsRead() const;
    // The search found what it found (`ran`), or was cancelled or failed.
    void SearchEnded(bool ran);
    void ShowResult(const WorkSearchResult& result);
    // Makes the first hit in the chapter asked for by SearchFor the current one.
    void FocusChapter();
    void ClearResults();
    void SetOutOfDate(bool outOfDate);
    void Watch(const std::vector<std::string>& documents);
    void HitChosen(QTreeWidgetItem* item);
    void GoTo(const Target& target);
    void WriteChapter();
    void UpdateSearchButton();

    AppServices& services_;
    QLineEdit* queryEdit_ = nullptr;
    QCheckBox* matchCaseCheck_ = nullptr;
    QCheckBox* wholeWordsCheck_ = nullptr;
    QCheckBox* ignoreAccentsCheck_ = nullptr;
    QCheckBox* allSnapshotsCheck_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QLabel* outOfDateLabel_ = nullptr;
    QTreeWidget* results_ = nullptr;
    QLabel* writeLabel_ = nullptr;
    QPushButton* writeButton_ = nullptr;

    std::shared_ptr<DocumentTextCache> cache_;
    ProgressRunner* runner_ = nullptr;
    // The search whose documents are being read.
    std::string pendingQuery_;
    SearchOptions pendingOptions_;
    std::uint64_t pendingChangeCount_ = 0;
    std::vector<std::string> pendingDocuments_;
    std::unique_ptr<WorkSearchResult> found_;  // the job's result, for the GUI thread
    std::atomic<bool> cancelled_ = false;

    std::vector<Target> targets_;
    // What the results were found in: the session's change count when the search began
    // (none: no results), and the version of each searched document that was read.
    std::optional<std::uint64_t> searchedChangeCount_;
    bool searchedAllSnapshots_ = false;
    std::vector<std::string> searchedDocuments_;  // watched, with their folders
    std::vector<std::optional<FileStamp>> searchedStamps_;  // one for each of searchedDocuments_
    DocumentWatcher* watcher_ = nullptr;
    std::uint16_t writeChapterId_ = 0;  // the chapter "Write chapter" writes; 0: none chosen
    std::uint16_t focusChapterId_ = 0;  // the chapter whose first hit the search now running makes current
};

// The summary line of a search: "12 hits in 3 chapters and 2 entries", or "No hits".
QString SearchSummary(const WorkSearchResult& result);

}  // namespace qn
