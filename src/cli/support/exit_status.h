#pragma once

namespace qn {

// Exit statuses of quillnest-cli.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the operation failed; the reason is on standard error
inline constexpr int kExitUsage = 2;    // the command line was wrong
// diff's, as diff(1)'s: 0 the same text, 1 texts that differ, 2 trouble.
inline constexpr int kExitDiffers = 1;
inline constexpr int kExitDiffTrouble = 2;
// search, as grep: 0 found, 1 not found, 2 trouble (even when something was found).
inline constexpr int kExitNotFound = 1;
inline constexpr int kExitSearchTrouble = 2;

}  // namespace qn
