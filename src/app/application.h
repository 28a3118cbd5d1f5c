#pragma once

namespace qn {

// The program from start to end: settings and folders, splash, windows, event loop.
// Returns the process's exit status.
int RunApplication(int argc, char** argv);

}  // namespace qn
