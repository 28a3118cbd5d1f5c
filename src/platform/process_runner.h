#pragma once

#include <string>
#include <vector>

namespace qn {

// Starts a program with an argument vector (no shell: arguments arrive exactly as given)
// and waits until it ends.
class ProcessRunner {
public:
    struct Result {
        bool started = false;  // false: the program could not be started at all
        int exitCode = 0;
        std::string error;     // why it could not be started
    };

    virtual ~ProcessRunner() = default;
    virtual Result RunAndWait(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

}  // namespace qn
