#pragma once

#include <string>

namespace qn {

// The sample work that ships with the program: a short story plan with three chapters of
// text (ODT), scenes with story times, characters, places and an idea, for a writer to
// try the program on. It is made by WriteSampleWork (share/tools/make_sample_work runs
// it) and installed under the shared data folder as kSampleFolderName.

inline constexpr const char* kSampleFolderName = "sample";
inline constexpr const char* kSampleWorkFileName = "salt_and_lantern.qnd";
inline constexpr const char* kSampleDataFolderName = "data_salt_and_lantern";

// Writes the sample's work file and data folder into the existing folder `folder`. The
// same bytes every time. Throws FileError when a file cannot be written.
void WriteSampleWork(const std::string& folder);

// The work file to open for the sample: the installed sample in `sampleFolder` copied into
// the works folder, since the installed one is shared and read-only. A copy made before
// (its work file and data folder both there) is opened again, with whatever the writer
// did to it. When only one of the two names is taken (by something else), the copy takes
// fresh names with "-2", "-3" …, its work file naming its own data folder; nothing that
// is there is ever written over. Throws FileError when the sample is not installed or
// cannot be copied; a half-made copy is removed again.
struct SampleCopy {
    std::string workFile;  // the path to open
    bool copied = false;   // false: a copy made before
};
SampleCopy CopySampleWork(const std::string& sampleFolder, const std::string& worksPath);

}  // namespace qn
