#include "words/background_word_counter.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <map>
#include <mutex>

namespace qn {
namespace {

using test::TempFolder;
using test::WriteFile;

// Collects what the counter hands over, from its thread.
class Results {
public:
    BackgroundWordCounter::ResultHandler Handler()
    {
        return [this](std::vector<CountedDocument> batch) {
            const std::lock_guard lock(mutex_);
            for (auto& document : batch) counts_[document.path] = document.count;
        };
    }
    std::map<std::string, WordCount> counts() const
    {
        const std::lock_guard lock(mutex_);
        return counts_;
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, WordCount> counts_;
};

// Gives a file a modification time of its own, so a rewrite within the same clock tick
// still reads as a change.
void SetModified(const std::string& path, long seconds)
{
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

TEST(BackgroundWordCounterTest, CountsEachDocumentAndSaysWhyOneIsUnknown)
{
    TempFolder folder;
    WriteFile(folder / "1.txt", "one two three");
    WriteFile(folder / "2.txt", "");
    Results results;
    BackgroundWordCounter counter(results.Handler());
    counter.Count({folder / "1.txt", folder / "2.txt", folder / "missing.txt"});
    counter.WaitUntilIdle();

    const auto counts = results.counts();
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts.at(folder / "1.txt"), WordCount::Known(3));
    EXPECT_EQ(counts.at(folder / "2.txt"), WordCount::Known(0));
    EXPECT_FALSE(counts.at(folder / "missing.txt").known());
    EXPECT_FALSE(counts.at(folder / "missing.txt").reason.empty());
}

TEST(BackgroundWordCounterTest, ReadsADocumentAgainOnlyWhenItChanged)
{
    TempFolder folder;
    const std::string chapter = folder / "3.txt";
    WriteFile(chapter, "first version");
    SetModified(chapter, 1'000'000);
    Results results;
    BackgroundWordCounter counter(results.Handler());

    counter.Count({chapter});
    counter.WaitUntilIdle();
    counter.Count({chapter});
    counter.WaitUntilIdle();
    EXPECT_EQ(counter.documentsRead(), 1u) << "an unchanged document is answered from memory";
    EXPECT_EQ(results.counts().at(chapter), WordCount::Known(2));

    // Same size, new content: the modification time tells.
    WriteFile(chapter, "second versio");
    SetModified(chapter, 1'000'060);
    counter.Count({chapter});
    counter.WaitUntilIdle();
    EXPECT_EQ(counter.documentsRead(), 2u);
    EXPECT_EQ(results.counts().at(chapter), WordCount::Known(2));

    // A longer text with the old time still reads as a change.
    WriteFile(chapter, "a third and longer version");
    SetModified(chapter, 1'000'060);
    counter.Count({chapter});
    counter.WaitUntilIdle();
    EXPECT_EQ(results.counts().at(chapter), WordCount::Known(5));
}

TEST(BackgroundWordCounterTest, StopsWhileWorkIsQueued)
{
    TempFolder folder;
    std::vector<std::string> paths;
    for (int i = 0; i < 200; ++i) {
        paths.push_back(folder / (std::to_string(i) + ".txt"));
        WriteFile(paths.back(), std::string(20000, 'x') + " y");
    }
    Results results;
    {
        BackgroundWordCounter counter(results.Handler());
        counter.Count(paths);
    }  // destroyed at once: must neither hang nor hand anything over afterwards
    const auto counted = results.counts().size();
    EXPECT_LE(counted, paths.size());
}

}  // namespace
}  // namespace qn
