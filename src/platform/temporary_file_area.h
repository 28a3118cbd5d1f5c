#pragma once

#include "platform/unique_fd.h"

#include <functional>
#include <string_view>

namespace qn {

// Marks an open folder, for as long as it lives, as one this run writes temporary files
// in, so that no other run takes them for leftovers: it holds a shared flock on the
// folder. On creation, when no other run holds the folder, it first removes the regular
// files there whose names `isLeftover` recognises, which can then only be what killed
// runs left behind. Removing them is a courtesy: a folder that cannot be locked or listed
// is written all the same, and nothing is reported.
class TemporaryFileArea {
public:
    TemporaryFileArea(int folderFd, const std::function<bool(std::string_view)>& isLeftover);

private:
    UniqueFd lock_;
};

}  // namespace qn
