#pragma once

#include "platform/process_runner.h"

namespace qn {

// Runs a program as a child process (fork and execv, no shell) and blocks until it ends.
// A program named without "/" is looked for in the folders of PATH. For the core and the
// command-line tool; the windows use QtProcessRunner, which keeps them repainted.
class PosixProcessRunner final : public ProcessRunner {
public:
    // `exitCode` is the program's exit status, or -1 when a signal ended it. A program
    // that cannot be found or executed gives started = false and the system's reason.
    Result RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace qn
