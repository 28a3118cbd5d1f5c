#pragma once

#include "app/program_arguments.h"
#include "ui/common/app_services.h"

#include <ostream>

namespace qn {

// Acts on the command line once the main window is up: opens the work file it names
// with the checks and questions of Work > Open, or tells what was wrong with it. Every
// message goes both to a dialog and, after "quillnest: ", to `err`, since the person
// may be looking at either. Nothing is open yet at start-up that could need saving.
void OpenCommandLineWork(const ProgramArguments& arguments, AppServices& services, std::ostream& err);

}  // namespace qn
