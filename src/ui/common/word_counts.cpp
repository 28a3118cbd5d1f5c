#include "ui/common/word_counts.h"

#include "model/chapter_list.h"
#include "model/work_engine.h"
#include "model/work_session.h"
#include "platform/qt_text.h"
#include "words/chapter_documents.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QMetaObject>
#include <QTimer>


namespace qn {

WordCounts::WordCounts(const WorkSession& session, const _qnSettings& settings, QObject* parent)
    : QObject(parent),
      session_(session),
      settings_(settings),
      counter_([this](std::vector<CountedDocument> batch) {
          // From the counting thread into the GUI thread's event loop.
          QMetaObject::invokeMethod(
              this, [this, batch = std::move(batch)] { Receive(batch); }, Qt::QueuedConnection);
      })
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) AskAgain();
    });
}

std::optional<WordCount> WordCounts::Find(const std::string& path) const
{
    const auto found = known_.find(path);
    if (found == known_.end()) return std::nullopt;
    return found->second;
}

bool WordCounts::HasDocument(const ChapterRecord& chapter) const
{
    return !LatestDocumentPath(session_.work(), settings_, chapter).empty();
}

std::optional<WordCount> WordCounts::ChapterCount(const ChapterRecord& chapter) const
{
    const std::string path = LatestDocumentPath(session_.work(), settings_, chapter);
    if (path.empty()) return std::nullopt;
    return Find(path);
}

WordCounts::Total WordCounts::WorkTotal() const
{
    Total total;
    if (!session_.HasWork()) return total;
    for (const ChapterRecord* chapter = session_.work().chapters.first(); chapter; chapter = chapter->next.get()) {
        ++total.chapters;
        const std::string path = LatestDocumentPath(session_.work(), settings_, *chapter);
        if (path.empty()) continue;
        ++total.documents;
        const std::optional<WordCount> count = Find(path);
        if (!count) ++total.counting;
        else if (!count->known()) ++total.unknown;
        else total.words += *count->words;
    }
    return total;
}

void WordCounts::CountAlso(std::vector<std::string> paths)
{
    otherPaths_ = std::move(paths);
    AskAgain();
}

void WordCounts::WorkChanged()
{
    latestPaths_.clear();
    if (session_.HasWork()) latestPaths_ = LatestDocumentPaths(session_.work(), settings_);
    if (session_.generation() != announcedGeneration_) {
        // Another work: its total is news even when it equals the last work's.
        announcedGeneration_ = session_.generation();
        announcedTotal_.reset();
    }
    AskAgain();
}

void WordCounts::AskAgain()
{
    wanted_ = std::set<std::string>(latestPaths_.begin(), latestPaths_.end());
    wanted_.insert(otherPaths_.begin(), otherPaths_.end());
    wanted_.erase(std::string());
    // Counts of documents nobody shows any more are forgotten here; the counter still
    // remembers them, so they come back at once when they are shown again.
    const auto forgotten =
        std::erase_if(known_, [this](const auto& entry) { return wanted_.count(entry.first) == 0; });
    counter_.Count(std::vector<std::string>(wanted_.begin(), wanted_.end()));
    // The windows redraw their counts with every change of the work themselves; they are
    // told only when counts went, or when another work's total is still to be told.
    if (forgotten > 0 || !announcedTotal_) Announce();
}

void WordCounts::WaitUntilCounted()
{
    counter_.WaitUntilIdle();
    QCoreApplication::sendPostedEvents(this);
    if (announcePending_) AnnounceNow();
}

void WordCounts::Receive(const std::vector<CountedDocument>& batch)
{
    bool changed = false;
    for (const CountedDocument& document : batch) {
        // A count for a document nobody shows any more is dropped.
        if (wanted_.count(document.path) == 0) continue;
        auto [entry, added] = known_.try_emplace(document.path, document.count);
        if (!added && entry->second == document.count) continue;
        entry->second = document.count;
        changed = true;
    }
    if (changed) Announce();
}

// Many batches may arrive at once; the windows redraw once for all of them.
void WordCounts::Announce()
{
    if (announcePending_) return;
    announcePending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (announcePending_) AnnounceNow();
    });
}

void WordCounts::AnnounceNow()
{
    announcePending_ = false;
    Q_EMIT countsChanged();
    const Total total = WorkTotal();
    if (session_.HasWork() && total.complete() && announcedTotal_ != total.words) {
        announcedTotal_ = total.words;
        Q_EMIT completeTotalChanged(total.words);
    }
}

QString WordsNumber(std::int64_t words)
{
    return QLocale().toString(static_cast<qlonglong>(words));
}

QString WordCountCell(const std::optional<WordCount>& count)
{
    if (!count) return QStringLiteral("\u2026");
    if (!count->known()) return QStringLiteral("?");
    return WordsNumber(*count->words);
}

QString WordCountReason(const std::optional<WordCount>& count)
{
    if (!count || count->known()) return {};
    return QCoreApplication::translate("qn::WordCounts", "The words cannot be counted: %1").arg(ToQString(count->reason));
}

}  // namespace qn
