// Keeping documents' text between searches: read once for each version of a file, in
// memory and on disk, never trusting a kept file that does not fit its document.

#include "words/document_text_cache.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qn {
namespace {

using test::TempFolder;
using test::WriteFile;

// Gives a file a modification time of its own, so that a rewrite within one clock tick
// is still a change.
void SetModified(const std::string& path, long seconds)
{
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

std::string Paragraphs(const CachedText& kept)
{
    if (!kept.text) return "(" + kept.reason + ")";
    std::string shown;
    for (std::size_t i = 0; i < kept.text->paragraphCount(); ++i) shown += std::string(kept.text->Paragraph(i)) + "|";
    return shown;
}

std::vector<std::string> KeptFiles(const std::string& folder)
{
    std::vector<std::string> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    return files;
}

TEST(DocumentTextCacheTest, ADocumentIsReadOnceForEachVersion)
{
    TempFolder folder;
    const std::string document = folder / "1.txt";
    WriteFile(document, "one\ntwo\n");
    SetModified(document, 1000);
    DocumentTextCache cache;

    EXPECT_EQ(Paragraphs(cache.Text(document)), "one|two|");
    EXPECT_EQ(Paragraphs(cache.Text(document)), "one|two|");
    EXPECT_EQ(cache.documentsRead(), 1u);

    // Changed in place, keeping its size; and then another file renamed into its place
    // with the same size and time, as a snapshot change moves documents.
    WriteFile(document, "one\nTWO\n");
    SetModified(document, 2000);
    EXPECT_EQ(Paragraphs(cache.Text(document)), "one|TWO|");
    WriteFile(folder / "2.txt", "six\nTWO\n");
    SetModified(folder / "2.txt", 2000);
    ASSERT_EQ(::rename((folder / "2.txt").c_str(), document.c_str()), 0);
    EXPECT_EQ(Paragraphs(cache.Text(document)), "six|TWO|");
    EXPECT_EQ(cache.documentsRead(), 3u);

    // A document that is gone or cannot be read says why, and is read again when it came back.
    ::unlink(document.c_str());
    EXPECT_NE(Paragraphs(cache.Text(document)).find("1.txt"), std::string::npos);
    WriteFile(document, "back\n");
    EXPECT_EQ(Paragraphs(cache.Text(document)), "back|");
}

TEST(DocumentTextCacheTest, TheNextRunFindsTheTextsKeptOnDiskAndOnlyWholeOnesThatFit)
{
    TempFolder folder;
    const std::string kept = folder / "cache/quillnest/document-text";
    const std::string first = folder / "1.txt";
    const std::string second = folder / "2.txt";
    WriteFile(first, "first\n");
    WriteFile(second, "second\n");
    {
        DocumentTextCache cache(kept);
        ASSERT_TRUE(cache.Read({first, second}));
        EXPECT_EQ(cache.documentsRead(), 2u);
    }
    const std::vector<std::string> files = KeptFiles(kept);
    ASSERT_EQ(files.size(), 2u);
    // The texts of the person's documents are theirs alone.
    for (const std::string& made : {folder / "cache", folder / "cache/quillnest", kept}) {
        struct stat status {};
        ASSERT_EQ(::stat(made.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
    {
        DocumentTextCache cache(kept);
        EXPECT_EQ(Paragraphs(cache.Text(first)), "first|");
        EXPECT_EQ(Paragraphs(cache.Text(second)), "second|");
        EXPECT_EQ(cache.documentsRead(), 0u);
        // The text kept prepared for a search is searched as it is.
        int hits = 0;
        cache.Text(second).text->Find(TextSearch("SECOND", {}), [&](std::size_t, const TextHit&) { ++hits; });
        EXPECT_EQ(hits, 1);
    }

    // Each kept file damaged in another way: cut short, another document's file in its
    // place, a pipe that no one writes to. Each document is read from itself again.
    const auto keptFileOf = [&](const std::string& document) {
        for (const std::string& file : files)
            if (test::ReadFile(file).find(document) != std::string::npos) return file;
        return std::string();
    };
    const std::string firstKept = keptFileOf(first);
    const std::string secondKept = keptFileOf(second);
    const std::string whole = test::ReadFile(firstKept);
    struct Damage {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Damage> damages = {
        {"cut short", [&] { WriteFile(firstKept, whole.substr(0, whole.size() - 1)); }},
        {"a byte too many", [&] { WriteFile(firstKept, whole + "x"); }},
        {"another document's", [&] { WriteFile(firstKept, test::ReadFile(secondKept)); }},
        {"paragraphs past the text",
         [&] {
             std::string bad = whole;
             bad[bad.size() - 6 - 4] = 9;  // the last start, just before the text
             WriteFile(firstKept, bad);
         }},
        {"made with other Unicode data",
         [&] {
             std::string other = whole;
             other[8 + 8 * 8] ^= 1;  // the version of the data, the ninth number
             WriteFile(firstKept, other);
         }},
        {"a pipe", [&] {
             ::unlink(firstKept.c_str());
             ASSERT_EQ(::mkfifo(firstKept.c_str(), 0600), 0);
         }},
    };
    for (const Damage& damage : damages) {
        damage.make();
        DocumentTextCache cache(kept);
        EXPECT_EQ(Paragraphs(cache.Text(first)), "first|") << damage.name;
        EXPECT_EQ(cache.documentsRead(), 1u) << damage.name;
        ::unlink(firstKept.c_str());
        WriteFile(firstKept, whole);
    }

    // A folder removed while the program runs is made again.
    {
        DocumentTextCache cache(kept);
        EXPECT_EQ(Paragraphs(cache.Text(first)), "first|");
        std::filesystem::remove_all(kept);
        EXPECT_EQ(Paragraphs(cache.Text(second)), "second|");
        EXPECT_EQ(KeptFiles(kept).size(), 1u);
    }

    // A folder that cannot be written keeps the texts in memory only.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(kept.c_str(), 0500), 0);
        WriteFile(first, "changed\n");
        SetModified(first, 3000);
        DocumentTextCache cache(kept);
        EXPECT_EQ(Paragraphs(cache.Text(first)), "changed|");
        EXPECT_EQ(Paragraphs(cache.Text(first)), "changed|");
        EXPECT_EQ(cache.documentsRead(), 1u);
        ::chmod(kept.c_str(), 0700);
    }
}

// Keeps the text of `document` in the cache folder `kept` and gives the file it is kept in.
std::string KeptFileOf(const std::string& kept, const std::string& document)
{
    DocumentTextCache cache(kept);
    cache.Text(document);
    for (const std::string& file : KeptFiles(kept))
        if (test::ReadFile(file).find(document) != std::string::npos) return file;
    ADD_FAILURE() << "no kept text of " << document;
    return {};
}

// A kept text of "first": the same file, made to say "forge" instead, in the text and in
// the text prepared for a search, so that a search for "forge" would find it.
std::string Forged(std::string kept)
{
    for (int times = 0; times < 2; ++times) {
        const std::size_t at = kept.rfind("first");
        if (at == std::string::npos) break;
        kept.replace(at, 5, "forge");
    }
    return kept;
}

bool IsLink(const std::string& path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A kept text that is a symbolic link is neither read through nor written through: the
// file it names stays as it was, byte for byte, and the kept text is made anew in the
// cache folder itself.
TEST(DocumentTextCacheTest, AKeptTextThatIsALinkIsNeverFollowed)
{
    TempFolder folder;
    const std::string kept = folder / "document-text";
    const std::string first = folder / "1.txt";
    WriteFile(first, "first\n");
    const std::string keptFile = KeptFileOf(kept, first);
    const std::string genuine = test::ReadFile(keptFile);
    ASSERT_NE(Forged(genuine), genuine);

    const struct {
        const char* name;
        std::string target;
    } cases[] = {
        {"a file of the person's", "A letter\nnot to be lost.\n"},
        {"a kept text forged elsewhere", Forged(genuine)},
    };
    const std::string target = folder / "target";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(target, c.target);
        ::unlink(keptFile.c_str());
        ASSERT_EQ(::symlink(target.c_str(), keptFile.c_str()), 0);
        {
            DocumentTextCache cache(kept);
            EXPECT_EQ(Paragraphs(cache.Text(first)), "first|");
            EXPECT_EQ(cache.documentsRead(), 1u);
        }
        EXPECT_EQ(test::ReadFile(target), c.target);
        EXPECT_FALSE(IsLink(keptFile));
        // What took the link's place is a kept text the next run uses.
        DocumentTextCache next(kept);
        EXPECT_EQ(Paragraphs(next.Text(first)), "first|");
        EXPECT_EQ(next.documentsRead(), 0u);
    }
}

// A cache folder that others can write, or that is not the person's own, may hold texts
// that no document holds: none of them is ever taken. A folder of the person's own is
// made private again and its texts made anew; any other is not used at all, nothing
// written into it.
TEST(DocumentTextCacheTest, ACacheFolderThatIsNotThePersonsOwnAndPrivateIsNeverTrusted)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& kept, const std::string& elsewhere)> make;
        bool madePrivate;  // else left alone
    };
    const std::vector<Case> cases = {
        {"open to everyone", [](const std::string& kept, const std::string&) { ::chmod(kept.c_str(), 0777); }, true},
        {"open to its group", [](const std::string& kept, const std::string&) { ::chmod(kept.c_str(), 0770); }, true},
        {"open to everyone, sticky",
         [](const std::string& kept, const std::string&) { ::chmod(kept.c_str(), 01777); }, true},
        {"another user's",
         [](const std::string& kept, const std::string&) { ASSERT_EQ(::chown(kept.c_str(), 4242, 4242), 0); }, false},
        {"a link to a folder of the person's",
         [](const std::string& kept, const std::string& elsewhere) {
             ASSERT_EQ(::rename(kept.c_str(), elsewhere.c_str()), 0);
             ASSERT_EQ(::symlink(elsewhere.c_str(), kept.c_str()), 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "another user's" && ::geteuid() != 0) continue;  // only root gives files away
        TempFolder folder;
        const std::string kept = folder / "document-text";
        const std::string elsewhere = folder / "elsewhere";
        const std::string first = folder / "1.txt";
        WriteFile(first, "first\n");
        const std::string keptFile = KeptFileOf(kept, first);
        const std::string forged = Forged(test::ReadFile(keptFile));
        WriteFile(keptFile, forged);
        c.make(kept, elsewhere);
        {
            DocumentTextCache cache(kept);
            EXPECT_EQ(Paragraphs(cache.Text(first)), "first|");
            EXPECT_EQ(cache.documentsRead(), 1u);
        }
        DocumentTextCache next(kept);
        EXPECT_EQ(Paragraphs(next.Text(first)), "first|");
        struct stat status {};
        ASSERT_EQ(::lstat(kept.c_str(), &status), 0);
        if (c.madePrivate) {
            EXPECT_EQ(status.st_mode & 07777, 0700u);
            EXPECT_EQ(next.documentsRead(), 0u);  // kept anew, and trusted now
        } else {
            EXPECT_EQ(next.documentsRead(), 1u);
            const std::string real = S_ISLNK(status.st_mode) ? elsewhere + "/" + keptFile.substr(kept.size() + 1) : keptFile;
            EXPECT_EQ(test::ReadFile(real), forged);
            EXPECT_EQ(KeptFiles(S_ISLNK(status.st_mode) ? elsewhere : kept).size(), 1u);
        }
    }

    // A folder of the person's own that others can read but not write: its texts are
    // theirs, and kept; the folder is made theirs alone.
    TempFolder folder;
    const std::string kept = folder / "document-text";
    const std::string first = folder / "1.txt";
    WriteFile(first, "first\n");
    KeptFileOf(kept, first);
    ASSERT_EQ(::chmod(kept.c_str(), 0755), 0);
    DocumentTextCache cache(kept);
    EXPECT_EQ(Paragraphs(cache.Text(first)), "first|");
    EXPECT_EQ(cache.documentsRead(), 0u);
    struct stat status {};
    ASSERT_EQ(::stat(kept.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
}

TEST(DocumentTextCacheTest, ReadingReportsProgressAndStopsWhenAsked)
{
    TempFolder folder;
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i) {
        paths.push_back(folder / (std::to_string(i) + ".txt"));
        WriteFile(paths.back(), "text " + std::to_string(i) + "\n");
    }
    DocumentTextCache cache;
    std::vector<std::size_t> reported;
    EXPECT_FALSE(cache.Read(paths, [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, paths.size());
        reported.push_back(done);
        return false;
    }));
    EXPECT_EQ(reported, std::vector<std::size_t> {0});  // asked before the first document
    EXPECT_EQ(cache.documentsRead(), 0u);

    // Stopped on the way: the documents being read are finished, no more are begun.
    std::size_t calls = 0;
    EXPECT_FALSE(cache.Read(paths, [&](std::size_t, std::size_t) { return ++calls < 2; }));

    // Asked again, it finishes, reading only what it had not, and says so last.
    const std::uint64_t before = cache.documentsRead();
    reported.clear();
    EXPECT_TRUE(cache.Read(paths, [&](std::size_t done, std::size_t) { return reported.push_back(done), true; }));
    EXPECT_EQ(reported.back(), paths.size());
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    EXPECT_EQ(cache.documentsRead(), paths.size());
    EXPECT_TRUE(cache.Read(paths));
    EXPECT_EQ(cache.documentsRead(), paths.size());
    EXPECT_GE(cache.documentsRead(), before);
    EXPECT_TRUE(cache.Read({}));
}

TEST(DocumentTextCacheTest, MemoryBeyondItsBoundGivesUpTheLeastRecentlyUsed)
{
    TempFolder folder;
    const std::string a = folder / "a.txt";
    const std::string b = folder / "b.txt";
    WriteFile(a, std::string(3000, 'a') + "\n");
    WriteFile(b, std::string(3000, 'b') + "\n");
    DocumentTextCache cache({}, {}, 5000);
    cache.Text(a);
    cache.Text(b);  // a goes
    cache.Text(b);
    EXPECT_EQ(cache.documentsRead(), 2u);
    cache.Text(a);
    EXPECT_EQ(cache.documentsRead(), 3u);
}

TEST(DocumentTextCacheTest, TheFolderFollowsTheXdgCacheHome)
{
    {
        test::ScopedEnv cache("XDG_CACHE_HOME", "/somewhere/cache");
        EXPECT_EQ(DocumentTextCacheFolder(), "/somewhere/cache/quillnest/document-text");
    }
    test::ScopedEnv home("HOME", "/home/writer");
    for (const char* relative : {"relative/cache", "", static_cast<const char*>(nullptr)}) {
        test::ScopedEnv cache("XDG_CACHE_HOME", relative);
        EXPECT_EQ(DocumentTextCacheFolder(), "/home/writer/.cache/quillnest/document-text");
    }
}

}  // namespace
}  // namespace qn
