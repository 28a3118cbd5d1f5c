#pragma once

#include "platform/unique_fd.h"
#include "words/background_word_counter.h"
#include "words/documents/document_words.h"
#include "words/search/searchable_text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qn {

// The text of a document as the cache has it: its text, or why it could not be read.
struct CachedText {
    std::shared_ptr<const SearchableText> text;  // none when the document could not be read
    std::string reason;
};

// The text of documents, read once for each version of each file and kept, so that a
// search reads a chapter's document only after it changed. Safe to use from any number
// of threads.
//
// A file's version is its stamp (device, inode, size, modification time), as the word
// counts keep theirs. The texts are kept in memory, the least recently used given up
// beyond `memoryBytes`; and, with a `diskFolder`, also on disk, one file for each
// document, so that the next run of the program or of the command line finds them read.
// A kept file is used only when it names the same document and the same stamp and is
// whole; any other is read past and written anew. Keeping a text on disk may fail (a
// full disk, a folder that cannot be made): the text is then kept in memory only.
//
// What is kept on disk is trusted only in a folder that is the person's own alone: the
// folder itself, not a symbolic link to one, owned by the effective user, which no one
// else can write. A folder of theirs that others can read is made theirs alone; one that
// others could write is made so too, and every text it kept is removed unread, as anyone
// may have put it there. Any other folder is not used for the run: the texts are kept in
// memory only. In the folder, only regular files of the person's own are read, never
// through a symbolic link, and a text is written to a new file of the folder and then
// renamed over its name, so that a link there is replaced, not followed.
//
// The documents of one Read are kept together, in one file for the folder they share,
// so that the next Read of them opens and reads that one file: a search of a work's
// kept texts is mostly this reading. It is trusted as a file of one text is, and used
// for each document whose stamp it names; when any document of the Read was not in it,
// it is written anew, whole, with all of them.
class DocumentTextCache {
public:
    using Progress = std::function<bool(std::size_t done, std::size_t total)>;

    explicit DocumentTextCache(std::string diskFolder = {}, DocumentLimits limits = {},
                               std::size_t memoryBytes = std::size_t {512} << 20);
    DocumentTextCache(const DocumentTextCache&) = delete;
    DocumentTextCache& operator=(const DocumentTextCache&) = delete;

    // The text of the document at `path`, read now unless its version is kept.
    CachedText Text(const std::string& path);

    // Makes sure the text of every document of `paths` is kept, reading those that are
    // not on a few threads. progress(done, total) is called on the calling thread before
    // the first document, every 50 ms while the reading goes on and after the last; when
    // it returns false the reading stops, the documents already being read are
    // finished, and Read returns false. True when all were looked at.
    bool Read(const std::vector<std::string>& paths, const Progress& progress = {});

    // The stamp of the version of `path` whose text is kept in memory; none when none is.
    std::optional<FileStamp> KeptStamp(const std::string& path) const;

    // How many documents were read from their own files, not found kept.
    std::uint64_t documentsRead() const;

private:
    struct Kept {
        FileStamp stamp;
        CachedText text;
        std::uint64_t lastUse = 0;
    };

    // A text read for Read, with the stamp it is the text of (none when it is not to be kept).
    struct ReadText {
        std::optional<FileStamp> stamp;
        std::shared_ptr<const SearchableText> text;
        bool fresh = false;  // not found kept in memory or in a pack
    };
    struct Pack;

    CachedText TextOf(const std::string& path, bool ownFile, ReadText* found);
    std::optional<CachedText> FromMemory(const std::string& path, const FileStamp& stamp);
    void Keep(const std::string& path, const FileStamp& stamp, const CachedText& text);
    int DiskFolder(bool create) const;
    std::shared_ptr<const SearchableText> FromDisk(const std::string& path, const FileStamp& stamp) const;
    void ToDisk(const std::string& path, const FileStamp& stamp, const SearchableText& text) const;
    // Takes the texts of `paths` whose stamps `stamps` gives from the pack `packName`
    // into `texts` (those not there left alone); false when it could not be read at all.
    bool FromPack(const std::string& packName, const std::string& shared, const std::vector<std::string>& paths,
                  const std::vector<std::optional<FileStamp>>& stamps,
                  std::vector<std::shared_ptr<const SearchableText>>& texts) const;
    bool ToPack(const std::string& packName, const std::string& shared, const std::vector<std::string>& paths,
                const std::vector<ReadText>& texts) const;

    const std::string diskFolder_;
    const DocumentLimits limits_;
    const std::size_t memoryBytes_;

    // The disk folder, opened the first time it is there and found fit to keep texts in;
    // refused for good once found unfit.
    mutable std::mutex folderMutex_;
    mutable UniqueFd folder_;
    mutable bool folderRefused_ = false;

    mutable std::mutex mutex_;
    std::map<std::string, Kept> kept_;
    std::size_t keptBytes_ = 0;
    std::uint64_t uses_ = 0;
    std::uint64_t documentsRead_ = 0;
    // For each document a Read found in a pack or put there: the pack and the folder it
    // is for, so that a text the memory gave up is taken from there again.
    std::map<std::string, std::pair<std::string, std::string>> packOf_;
};

// Where the program keeps document texts between runs: "quillnest/document-text" in the
// user's cache folder ($XDG_CACHE_HOME when it is an absolute path, else ~/.cache).
// Empty when neither can be told.
std::string DocumentTextCacheFolder();

}  // namespace qn
