#pragma once

#include "ui/common/app_services.h"
#include "words/compare/word_diff.h"

#include <QColor>
#include <QDialog>
#include <QStringList>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;

namespace qn {

class DocumentWatcher;

// "Compare snapshots": what changed between two snapshots of the actual chapter. The
// newer text is shown paragraph by paragraph, deleted words struck through in red and
// inserted ones underlined in green, a paragraph moved from elsewhere marked as moved;
// above it a summary ("412 words inserted, 130 deleted, 3 paragraphs moved"). F8 and
// Shift+F8 go to the next and previous change; the writer may show only the paragraphs
// that changed, and open both snapshots in the editor (the older as a read-only copy). The
// window only reads the two snapshots: it changes nothing. When either document changes on
// disk while the window is open (an editor saved it), they are compared again.
class CompareWindow : public QDialog {
    Q_OBJECT
public:
    explicit CompareWindow(AppServices& services, QWidget* parent = nullptr);

    // Shows snapshots `older` and `newer` of the actual chapter and waits until the window
    // is closed.
    void Compare(int older, int newer);

private:
    void FillSnapshotBoxes(int older, int newer);
    void ReadAndCompare();
    void CompareAgainIfChanged();
    void ShowDiff();
    void GoToChange(int step);
    void OpenBothInEditor();

    AppServices& services_;
    QComboBox* olderBox_ = nullptr;
    QComboBox* newerBox_ = nullptr;
    QCheckBox* onlyChanged_ = nullptr;
    QLabel* summary_ = nullptr;
    QTextBrowser* text_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* openBoth_ = nullptr;
    DocumentWatcher* watcher_ = nullptr;
    QStringList documents_;            // the two compared, as last read
    QStringList stamps_;               // their sizes and times then
    std::optional<TextDiff> diff_;
    int changes_ = 0;         // the changed, inserted, deleted and moved paragraphs shown
    int currentChange_ = -1;  // the one gone to last; -1: none yet
};

// The summary line of a comparison: "412 words inserted, 130 deleted, 3 paragraphs
// moved", or that the texts are the same.
QString ComparisonSummary(const TextDiff& diff);

// A comparison as the window shows it: one HTML paragraph for each paragraph shown, every
// changed one starting with the anchor "change<K>", K from 0. The changes are coloured to
// read well on `page`, the view's background.
QString ComparisonHtml(const TextDiff& diff, bool onlyChanged, const QColor& page = QColor(Qt::white));

}  // namespace qn
