/*
 * Addresses of the program's web page and its online manual.
 */
#pragma once

namespace qn {

inline constexpr const char* kWebPageAddress = "https://quillnest.org";
inline constexpr const char* kOnlineManualAddress = "https://quillnest.org/manual";

}  // namespace qn
