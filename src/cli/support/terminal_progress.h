#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace qn {

// Shows "<label>: <done> of <total> steps" on standard error, rewriting one line, once an
// operation has run for a second, and only when standard error is a terminal: quick runs
// and scripts see nothing.
class TerminalProgress {
public:
    explicit TerminalProgress(std::string label);
    ~TerminalProgress();  // ends a progress line that the last step did not end
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void operator()(std::size_t done, std::size_t total);

private:
    std::string label_;
    bool terminal_;
    bool shown_ = false;
    bool ended_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace qn
