// Keeping documents' text between searches: read once for each version of a file, in
// memory and on disk, never trusting a kept file that does not fit its document.

#include "words/document_text_cache.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
        cache.Text(first);
        cache.Text(second);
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

// A work's documents, each in a chapter folder of its own under `folder`/data.
std::vector<std::string> WorkDocuments(const TempFolder& folder, int count)
{
    std::vector<std::string> paths;
    for (int i = 1; i <= count; ++i) {
        const std::string chapter = folder / ("data/chpt" + std::to_string(i));
        std::filesystem::create_directories(chapter);
        paths.push_back(chapter + "/1.txt");
        WriteFile(paths.back(), "chapter " + std::to_string(i) + "\nthe end\n");
        SetModified(paths.back(), 1000);
    }
    return paths;
}

// The text of every document of `paths` as `cache` gives it, one line each.
std::string AllParagraphs(DocumentTextCache& cache, const std::vector<std::string>& paths)
{
    std::string shown;
    for (const std::string& path : paths) shown += Paragraphs(cache.Text(path)) + "\n";
    return shown;
}

// Reading many documents keeps their texts in one file, which the next run reads whole:
// a document changed since is read again and the file made anew with it, and a text the
// memory gave up is taken from the file again, not from its document.
TEST(DocumentTextCacheTest, TheTextsReadTogetherAreKeptInOneFile)
{
    TempFolder folder;
    const std::string kept = folder / "document-text";
    const std::vector<std::string> paths = WorkDocuments(folder, 30);
    std::string expected;
    for (int i = 1; i <= 30; ++i) expected += "chapter " + std::to_string(i) + "|the end|\n";
    {
        DocumentTextCache cache(kept);
        ASSERT_TRUE(cache.Read(paths));
        EXPECT_EQ(cache.documentsRead(), 30u);
    }
    ASSERT_EQ(KeptFiles(kept).size(), 1u);
    {
        DocumentTextCache cache(kept);
        ASSERT_TRUE(cache.Read(paths));
        EXPECT_EQ(cache.documentsRead(), 0u);
        // The texts taken from the file stay whole when it is removed.
        const std::string pack = KeptFiles(kept)[0];
        const std::string whole = test::ReadFile(pack);
        ::unlink(pack.c_str());
        EXPECT_EQ(AllParagraphs(cache, paths), expected);
        WriteFile(pack, whole);
        int hits = 0;
        cache.Text(paths[6]).text->Find(TextSearch("CHAPTER 7", {}), [&](std::size_t, const TextHit&) { ++hits; });
        EXPECT_EQ(hits, 1);
    }
    {
        DocumentTextCache cache(kept);
        ASSERT_TRUE(cache.Read({paths[3], paths[4]}));  // some of them
        EXPECT_EQ(cache.documentsRead(), 0u);
    }
    // A document that cannot be read is not kept, and does not have the file made anew;
    // nor does one named twice.
    const auto packInode = [&] {
        struct stat status {};
        ::stat(KeptFiles(kept)[0].c_str(), &status);
        return status.st_ino;
    };
    const ino_t packBefore = packInode();
    {
        DocumentTextCache cache(kept);
        std::vector<std::string> more = paths;
        more.push_back(folder / "data/chpt1/gone.txt");
        more.push_back(folder / "data/chpt1/broken.docx");
        WriteFile(more.back(), "not a zip");
        more.push_back(paths[5]);
        ASSERT_TRUE(cache.Read(more));
        EXPECT_EQ(cache.documentsRead(), 1u);  // the broken one, tried
    }
    EXPECT_EQ(packInode(), packBefore);

    WriteFile(paths[11], "chapter twelve, rewritten\n");
    SetModified(paths[11], 2000);
    expected.replace(expected.find("chapter 12|the end|"), 19, "chapter twelve, rewritten|");
    {
        DocumentTextCache cache(kept);
        ASSERT_TRUE(cache.Read(paths));
        EXPECT_EQ(cache.documentsRead(), 1u);
        EXPECT_EQ(AllParagraphs(cache, paths), expected);
    }
    EXPECT_EQ(KeptFiles(kept).size(), 1u);
    {
        DocumentTextCache cache(kept, {}, 100);  // room for one text at a time
        ASSERT_TRUE(cache.Read(paths));
        EXPECT_EQ(AllParagraphs(cache, paths), expected);
        EXPECT_EQ(cache.documentsRead(), 0u);
    }
}

// The one file kept for documents read together is trusted as a file of one text is:
// whole, fitting the documents, a regular file of the person's own, never read or
// written through a link; a file left by a writer that was killed is never read.
TEST(DocumentTextCacheTest, TheFileOfTextsReadTogetherIsUsedOnlyWhenItFits)
{
    TempFolder folder;
    const std::string kept = folder / "document-text";
    const std::vector<std::string> paths = WorkDocuments(folder, 3);
    const std::string expected = "chapter 1|the end|\nchapter 2|the end|\nchapter 3|the end|\n";
    {
        DocumentTextCache cache(kept);
        ASSERT_TRUE(cache.Read(paths));
    }
    ASSERT_EQ(KeptFiles(kept).size(), 1u);
    const std::string pack = KeptFiles(kept)[0];
    const std::string whole = test::ReadFile(pack);
    // The same file saying "chapter 9" where the documents say "chapter 1".
    std::string forged = whole;
    for (std::size_t at; (at = forged.find("chapter 1")) != std::string::npos;) forged[at + 8] = '9';
    ASSERT_NE(forged, whole);
    // Another folder's documents, kept under this file's name.
    TempFolder other;
    const std::vector<std::string> otherPaths = WorkDocuments(other, 3);
    {
        DocumentTextCache cache(folder / "other-texts");
        ASSERT_TRUE(cache.Read(otherPaths));
    }
    const std::string target = folder / "target";

    struct Damage {
        const char* name;
        std::function<void()> make;
        std::size_t read;  // documents read from themselves
    };
    const std::vector<Damage> damages = {
        {"none", [] {}, 0},
        {"cut short", [&] { WriteFile(pack, whole.substr(0, whole.size() - 1)); }, 3},
        {"a byte too many", [&] { WriteFile(pack, whole + "x"); }, 3},
        {"empty", [&] { WriteFile(pack, ""); }, 3},
        {"made with other Unicode data",
         [&] {
             std::string changed = whole;
             changed[8] ^= 1;  // the version of the data, the first number
             WriteFile(pack, changed);
         },
         3},
        {"another folder's", [&] { WriteFile(pack, test::ReadFile(KeptFiles(folder / "other-texts")[0])); }, 3},
        {"one document changed since",
         [&] {
             SetModified(paths[1], 3000);
             WriteFile(pack, whole);
         },
         1},
        {"in a folder open to everyone",
         [&] {
             WriteFile(pack, forged);
             ASSERT_EQ(::chmod(kept.c_str(), 0777), 0);
         },
         3},
        {"a pipe",
         [&] {
             ::unlink(pack.c_str());
             ASSERT_EQ(::mkfifo(pack.c_str(), 0600), 0);
         },
         3},
        {"a link to a forged one",
         [&] {
             WriteFile(target, forged);
             ::unlink(pack.c_str());
             ASSERT_EQ(::symlink(target.c_str(), pack.c_str()), 0);
         },
         3},
        {"a killed writer's leftover beside it",
         [&] {
             WriteFile(pack + ".qn-0123abcd.part", forged.substr(0, forged.size() / 2));
             SetModified(paths[2], 3000);  // so that the texts are kept anew
         },
         1},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        damage.make();
        {
            DocumentTextCache cache(kept);
            ASSERT_TRUE(cache.Read(paths));
            EXPECT_EQ(AllParagraphs(cache, paths), expected);
            EXPECT_EQ(cache.documentsRead(), damage.read);
        }
        EXPECT_FALSE(IsLink(pack));
        EXPECT_EQ(KeptFiles(kept), std::vector<std::string> {pack});  // a leftover is removed
        if (std::filesystem::exists(target)) {
            EXPECT_EQ(test::ReadFile(target), forged);
        }
        // Made anew, it is what the next run takes.
        DocumentTextCache next(kept);
        ASSERT_TRUE(next.Read(paths));
        EXPECT_EQ(next.documentsRead(), 0u);
        EXPECT_EQ(AllParagraphs(next, paths), expected);
    }
}

// Runs `body` in a child process; gives its pid.
pid_t Child(const std::function<bool()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body() ? 0 : 1);
    return pid;
}

bool ExitedWell(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Processes reading and keeping the same texts at once, and one killed while it keeps
// them: every run gets the documents' own texts, and what is kept stays usable.
TEST(DocumentTextCacheTest, ProcessesAtOnceAndAKilledOneNeverGiveAWrongText)
{
    TempFolder folder;
    const std::string kept = folder / "document-text";
    std::vector<std::string> paths = WorkDocuments(folder, 40);
    // Texts long enough that keeping them takes a while.
    std::string expected;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string line = "chapter " + std::to_string(i) + std::string(20000, 'x');
        WriteFile(paths[i], line + "\n");
        expected += line + "|\n";
    }
    const auto removeKept = [&] {
        for (const std::string& file : KeptFiles(kept)) ::unlink(file.c_str());
    };
    const auto readsRight = [&] {
        DocumentTextCache cache(kept);
        return cache.Read(paths) && AllParagraphs(cache, paths) == expected;
    };
    std::vector<pid_t> children;
    for (int i = 0; i < 3; ++i)
        children.push_back(Child([&] {
            for (int round = 0; round < 8; ++round) {
                if (round % 3 == i) removeKept();  // so that the texts are kept anew
                if (!readsRight()) return false;
            }
            return true;
        }));
    for (pid_t child : children) EXPECT_TRUE(ExitedWell(child));

    for (int delay : {0, 1, 2, 4, 8, 16, 32}) {
        SCOPED_TRACE(delay);
        const pid_t writer = Child([&] {
            for (;;) {
                removeKept();
                readsRight();
            }
            return true;
        });
        ::usleep(static_cast<useconds_t>(delay * 1000));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        EXPECT_TRUE(readsRight());
    }
    SetModified(paths[0], 3000);  // so that the texts are kept anew
    ASSERT_TRUE(readsRight());
    EXPECT_EQ(KeptFiles(kept).size(), 1u);  // what killed runs left is gone
    DocumentTextCache last(kept);
    ASSERT_TRUE(last.Read(paths));
    EXPECT_EQ(last.documentsRead(), 0u);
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
