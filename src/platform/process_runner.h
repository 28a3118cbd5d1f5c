#pragma once

#include <string>
#include <vector>

namespace qn {

// Starts a program with an argument vector (no shell: arguments arrive exactly as given)
// and waits until it ends, or lets it run on its own.
class ProcessRunner {
public:
    struct Result {
        bool started = false;  // false: the program could not be started at all
        int exitCode = 0;
        std::string error;     // why it could not be started
    };

    virtual ~ProcessRunner() = default;
    virtual Result RunAndWait(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // Starts the program and does not wait for it; it outlives this program. Result's
    // exitCode is 0. A runner that cannot do this says so in the result.
    virtual Result Start(const std::string& program, const std::vector<std::string>& arguments)
    {
        (void)program;
        (void)arguments;
        return {false, 0, "this program cannot start another one without waiting for it"};
    }
};

}  // namespace qn
