#pragma once

#include "model/settings.h"
#include "model/work_engine.h"
#include "model/work_file.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace qn::test {

// The work as its file on disk holds it; anything but a current work file stops the test.
inline std::unique_ptr<_engine> ReadSavedWork(const std::string& file, const _qnSettings& settings)
{
    auto work = std::make_unique<_engine>();
    work->NewWork();
    if (LoadWork(*work, file, settings) != kWorkFileVersion) throw std::logic_error("not a work file: " + file);
    return work;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace qn::test
