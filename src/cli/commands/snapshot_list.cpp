/*
 * Lists the snapshots of a chapter opened for reading, numbered from 1 to its snapshot count. The
 * list is either a JSON array of each snapshot's dates, description and document, or plain lines
 * with the number right-aligned, two ISO dates and the first description line. ListSnapshots does
 * the work, and its status is the command's exit status.
 */
#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "cli/support/json_text.h"
#include "platform/clock.h"
#include "model/snapshot_description.h"
#include "platform/files.h"

#include <ostream>
#include <utility>
#include <vector>

namespace qn {

namespace {

int ListSnapshots(const Run& run, const SnapshotWork& opened)
{
    // Every description is read before anything is printed: a damaged one fails the
    // command without a half list. A missing one is named, its snapshot listed without
    // dates or description, as the chapter window shows it, and the status is then 1.
    std::vector<_snap_data> snapshots(opened.chapter->snapshotCount);
    std::vector<bool> missing(snapshots.size(), false);
    const WorkFolder folder = opened.DataFolder();
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        // Slot i holds snapshot i + 1, because snapshot numbers start at 1.
        if (auto read = folder.ReadSnapshotDescription(opened.chapter->id, static_cast<int>(i) + 1, true))
            snapshots[i] = std::move(*read);
        else
            missing[i] = true;
    }
    int status = kExitSuccess;
    for (std::size_t i = 0; i < snapshots.size(); ++i)
        if (missing[i]) {
            run.err << kProgram << ": the description file of snapshot " << i + 1
                    << " is missing: " << opened.DescriptionFile(static_cast<int>(i) + 1) << '\n';
            status = kExitFailure;
        }

    if (run.arguments.json) {
        Json list = Json::array();
        for (std::size_t i = 0; i < snapshots.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            // A missing snapshot is still listed, with the default-constructed dates and
            // description of its slot.
            list.push_back({{"number", number},
                            {"creationDate", snapshots[i].creationDate},
                            {"lastModifiedDate", snapshots[i].lastModifiedDate},
                            {"description", snapshots[i].description},
                            {"document", opened.Document(number)}});
        }
        run.out << JsonText(list) << '\n';
        return status;
    }
    // Numbers are right-aligned to the width of the largest: with 12 snapshots the width is 2, so
    // snapshot 3 is printed as " 3".
    const std::size_t width = std::to_string(snapshots.size()).size();
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        run.out << std::string(width - number.size(), ' ') << number << "  ";
        // A missing description gets dashes in both date columns and an empty description, which
        // keeps the columns aligned.
        if (missing[i])
            run.out << "-           -           \n";
        else
            run.out << IsoDate(snapshots[i].creationDate) << "  " << IsoDate(snapshots[i].lastModifiedDate) << "  "
                    << snapshots[i].DescriptionLine(0) << '\n';
    }
    return status;
}

}  // namespace

int SnapshotListCommand(const Run& run)
{
    return ListSnapshots(run, *OpenSnapshotWorkToRead(run));
}

}  // namespace qn
