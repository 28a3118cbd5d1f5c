#include "cli/cli_commands.h"
#include "cli/command_support.h"
#include "cli/commands/commands.h"
#include "cli/commands/snapshot_work.h"
#include "cli/json_text.h"
#include "platform/clock.h"
#include "model/snapshot_description.h"

#include <ostream>
#include <vector>

namespace qn {

namespace {

int ListSnapshots(const Run& run, const SnapshotWork& opened)
{
    // Every description is read before anything is printed: a damaged one fails the
    // command without a half list.
    std::vector<_snap_data> snapshots(opened.chapter->snapshotCount);
    for (std::size_t i = 0; i < snapshots.size(); ++i)
        snapshots[i].LoadCompleteFile(opened.DescriptionFile(static_cast<int>(i) + 1));

    if (run.arguments.json) {
        Json list = Json::array();
        for (std::size_t i = 0; i < snapshots.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            list.push_back({{"number", number},
                            {"creationDate", snapshots[i].creationDate},
                            {"lastModifiedDate", snapshots[i].lastModifiedDate},
                            {"description", snapshots[i].description},
                            {"document", opened.Document(number)}});
        }
        run.out << JsonText(list) << '\n';
        return kExitSuccess;
    }
    const std::size_t width = std::to_string(snapshots.size()).size();
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        run.out << std::string(width - number.size(), ' ') << number << "  " << IsoDate(snapshots[i].creationDate)
                << "  " << IsoDate(snapshots[i].lastModifiedDate) << "  " << snapshots[i].DescriptionLine(0) << '\n';
    }
    return kExitSuccess;
}

}  // namespace

int SnapshotListCommand(const Run& run)
{
    return ListSnapshots(run, *OpenSnapshotWorkToRead(run));
}

}  // namespace qn
