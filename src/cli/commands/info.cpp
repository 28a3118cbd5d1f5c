#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "cli/support/work_info.h"
#include "model/work_folder.h"
#include "model/work_engine.h"
#include "model/work_file.h"
#include "words/chapter_documents.h"
#include "words/documents/document_words.h"

#include <ostream>

namespace qn {

namespace {

// The words of each chapter's latest snapshot, in the chapters' order, read from the
// work's data folder; unknown when its document cannot be read.
std::vector<WordCount> LatestChapterWords(const Run& run, const StoredWork& stored)
{
    _qnSettings settings;
    settings.worksPath = WorksFolderOf(run.arguments, run.arguments.operands[0]);
    _engine folders;  // the header is all a document's path needs
    static_cast<WorkHeader&>(folders) = stored.header;
    std::vector<WordCount> words;
    for (const ChapterRecord* chapter = stored.chapters.first(); chapter; chapter = chapter->next.get()) {
        // A chapter kept without chapter management has no text: no words, and nothing unknown.
        if (chapter->snapshotCount == 0) {
            words.push_back(WordCount::Known(0));
            continue;
        }
        const std::string path = SnapshotDocumentPath(folders, settings, chapter->id, chapter->snapshotCount);
        words.push_back(path.empty() ? WordCount::Unknown("the chapter has no document") : CountDocumentFileWords(path));
    }
    return words;
}

}  // namespace

int InfoCommand(const Run& run)
{
    // The work file and the chapters' documents are read as search reads them
    // (OpenWorkToRead), so that a restore or a snapshot change is never seen half-made.
    WorkToRead opened;
    OpenWorkToRead(run, opened);
    const StoredWork work = ReadStoredWork(run.arguments.operands[0]);
    run.out << (run.arguments.json ? WorkInfoJson(work, LatestChapterWords(run, work)) : WorkInfoText(work));
    return kExitSuccess;
}

}  // namespace qn
