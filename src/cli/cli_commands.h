#pragma once

#include "cli/support/exit_status.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace qn {

// Runs quillnest-cli with the arguments that follow the program's name. Results and
// messages go to `out`, errors and usage help for a wrong command line to `err`.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace qn
