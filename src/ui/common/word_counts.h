#pragma once

#include "words/background_word_counter.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qn {

class WorkSession;
class _qnSettings;
struct ChapterRecord;

// The word counts of the open work's chapter documents, for every window that shows one.
//
// Counting happens on a thread of its own (BackgroundWordCounter), so no window waits:
// a document not yet counted simply has no count, and countsChanged() follows once it
// has. The work's latest documents are asked for again whenever the work changes (a
// Write chapter, a snapshot command) and whenever the program becomes active again,
// since the writer's editor may have changed a document meanwhile; only a document
// whose file changed is read again.
class WordCounts : public QObject {
    Q_OBJECT
public:
    WordCounts(const WorkSession& session, const _qnSettings& settings, QObject* parent = nullptr);

    // The count of a document, or none while it is still being counted.
    std::optional<WordCount> Find(const std::string& path) const;
    // Whether the chapter has a document to count: one made while chapter management
    // was off has none.
    bool HasDocument(const ChapterRecord& chapter) const;
    // The count of the chapter's latest snapshot, as Find; none without a document.
    std::optional<WordCount> ChapterCount(const ChapterRecord& chapter) const;

    struct Total {
        std::int64_t words = 0;  // of the chapters counted so far
        int counting = 0;        // chapters whose count is not there yet
        int unknown = 0;         // chapters whose document could not be counted
        int documents = 0;       // chapters with a document
        int chapters = 0;
        // Every chapter has a document and each was counted.
        bool complete() const { return counting == 0 && unknown == 0 && documents == chapters; }
    };
    Total WorkTotal() const;

    // Documents besides the latest ones that a window shows (a chapter's snapshots);
    // replaces the ones asked for before.
    void CountAlso(std::vector<std::string> paths);
    // Waits until everything asked for is counted and handed over (tests, benchmarks).
    void WaitUntilCounted();

public Q_SLOTS:
    // The open work changed or was replaced: its latest documents are counted again.
    void WorkChanged();

Q_SIGNALS:
    void countsChanged();
    // The work's total once every chapter is counted; it is emitted only when it changed.
    void completeTotalChanged(std::int64_t words);

private:
    void AskAgain();
    void Receive(const std::vector<CountedDocument>& batch);
    void Announce();
    void AnnounceNow();

    const WorkSession& session_;
    const _qnSettings& settings_;
    std::vector<std::string> latestPaths_;
    std::vector<std::string> otherPaths_;
    std::set<std::string> wanted_;  // both, as last asked for
    std::map<std::string, WordCount> known_;
    std::optional<std::int64_t> announcedTotal_;
    std::uint64_t announcedGeneration_ = 0;
    bool announcePending_ = false;
    BackgroundWordCounter counter_;  // last: its thread stops before anything it reports to goes
};

// A number of words as the person's locale writes numbers ("12,345").
QString WordsNumber(std::int64_t words);
// How a count reads in a list: the number, "…" while counting, "?" when unknown.
QString WordCountCell(const std::optional<WordCount>& count);
// The reason an unknown count is unknown, for a tool tip; empty otherwise.
QString WordCountReason(const std::optional<WordCount>& count);

}  // namespace qn
