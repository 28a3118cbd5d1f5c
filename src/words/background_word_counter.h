#pragma once

#include "words/documents/document_words.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qn {

// What identifies one version of a file: a document is counted again only when one of
// these changed, so an unchanged chapter is never read twice.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at `path` (following links), or none when it cannot be looked at.
std::optional<FileStamp> FileStampOf(const std::string& path);

struct CountedDocument {
    std::string path;
    WordCount count;
};

// Counts documents on a thread of its own, so that whoever asks never waits.
//
// Count(paths) replaces whatever was asked before and not yet done; the document being
// read when it comes is finished first. Each count is kept in memory with the file's
// stamp (device, inode, size and modification time), so asking again for an unchanged
// file answers from memory. Results are handed, in batches and on the counting thread,
// to the handler given at construction; the handler must not call back into the counter.
class BackgroundWordCounter {
public:
    using ResultHandler = std::function<void(std::vector<CountedDocument>)>;

    explicit BackgroundWordCounter(ResultHandler handler, DocumentLimits limits = {});
    ~BackgroundWordCounter();
    BackgroundWordCounter(const BackgroundWordCounter&) = delete;
    BackgroundWordCounter& operator=(const BackgroundWordCounter&) = delete;

    void Count(std::vector<std::string> paths);
    // Waits until every path asked for has been answered (for tests and the command line).
    void WaitUntilIdle();
    // How many documents were actually read, not answered from memory.
    std::uint64_t documentsRead() const;

private:
    struct Remembered {
        FileStamp stamp;
        WordCount count;
    };

    void Run();
    WordCount CountOne(const std::string& path);

    const ResultHandler handler_;
    const DocumentLimits limits_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<std::string> queued_;
    bool working_ = false;
    bool stopping_ = false;
    std::uint64_t documentsRead_ = 0;

    std::map<std::string, Remembered> remembered_;  // only the counting thread uses it
    std::thread thread_;                            // last: starts once the rest exists
};

}  // namespace qn
