#include "cli/support/terminal_progress.h"

#include <cstdio>
#include <unistd.h>

namespace qn {

TerminalProgress::TerminalProgress(std::string label)
    : label_(std::move(label)), terminal_(::isatty(STDERR_FILENO) == 1)
{
}

TerminalProgress::~TerminalProgress()
{
    if (shown_ && !ended_) std::fputc('\n', stderr);
}

void TerminalProgress::operator()(std::size_t done, std::size_t total)
{
    if (!terminal_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
    std::fprintf(stderr, "\r%s: %zu of %zu steps", label_.c_str(), done, total);
    shown_ = true;
    // The line ends with the last step, before the operation's own message follows.
    if (done == total) {
        std::fputc('\n', stderr);
        ended_ = true;
    }
    std::fflush(stderr);
}

}  // namespace qn
