#include "words/background_word_counter.h"

#include <sys/stat.h>

#include <chrono>
#include <optional>

namespace qn {

namespace {

// Answers from memory are handed over in large batches; after a document was read the
// batch goes at once, so a slow document never holds back what is known already.
constexpr std::size_t kBatchSize = 256;

}  // namespace

std::optional<FileStamp> FileStampOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileStamp {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                      static_cast<std::uint64_t>(status.st_size),
                      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

BackgroundWordCounter::BackgroundWordCounter(ResultHandler handler, DocumentLimits limits)
    : handler_(std::move(handler)), limits_(limits), thread_([this] { Run(); })
{
}

BackgroundWordCounter::~BackgroundWordCounter()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundWordCounter::Count(std::vector<std::string> paths)
{
    {
        const std::lock_guard lock(mutex_);
        queued_ = std::move(paths);
    }
    wake_.notify_all();
}

void BackgroundWordCounter::WaitUntilIdle()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queued_.empty() && !working_; });
}

std::uint64_t BackgroundWordCounter::documentsRead() const
{
    const std::lock_guard lock(mutex_);
    return documentsRead_;
}

WordCount BackgroundWordCounter::CountOne(const std::string& path)
{
    const std::optional<FileStamp> stamp = FileStampOf(path);
    if (stamp) {
        const auto known = remembered_.find(path);
        if (known != remembered_.end() && known->second.stamp == *stamp) return known->second.count;
    }
    WordCount count = CountDocumentFileWords(path, limits_);
    {
        const std::lock_guard lock(mutex_);
        ++documentsRead_;
    }
    // A file that changed while it was read is stamped with its state from before, so
    // the next request reads it again.
    if (stamp && FileStampOf(path) == stamp) remembered_[path] = {*stamp, count};
    else remembered_.erase(path);
    return count;
}

void BackgroundWordCounter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        std::vector<std::string> paths = std::move(queued_);
        queued_.clear();
        working_ = true;
        lock.unlock();

        std::vector<CountedDocument> batch;
        for (const std::string& path : paths) {
            const std::uint64_t readBefore = documentsRead();
            batch.push_back({path, CountOne(path)});
            if (batch.size() >= kBatchSize || documentsRead() != readBefore) {
                handler_(std::move(batch));
                batch.clear();
            }
            // A newer request replaces the rest of this one.
            const std::lock_guard check(mutex_);
            if (stopping_ || !queued_.empty()) break;
        }
        if (!batch.empty()) handler_(std::move(batch));

        lock.lock();
        working_ = false;
        if (queued_.empty()) idle_.notify_all();
    }
}

}  // namespace qn
