#pragma once

#include "platform/process_runner.h"

namespace qn {

// Runs a program with QProcess and waits for it without freezing the screen: while it runs,
// every window of the application is disabled (input is refused) but keeps repainting.
class QtProcessRunner final : public ProcessRunner {
public:
    Result RunAndWait(const std::string& program, const std::vector<std::string>& arguments) override;
    Result Start(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace qn
