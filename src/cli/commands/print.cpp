#include "cli/cli_commands.h"
#include "cli/command_support.h"
#include "cli/commands/commands.h"
#include "cli/pdf_printing.h"
#include "output/library_print.h"
#include "model/work_engine.h"

namespace qn {

int PrintCommand(const Run& run)
{
    const ExportSections chosen = ChosenSections(run.arguments);
    _engine work;
    OpenWork(run.arguments.operands[0], work);
    const PrintSections sections {chosen.main, chosen.chapters, chosen.characters, chosen.ideas, chosen.locations};
    PrintWorkToPdf(work, sections, run.arguments.operands[1]);
    // A PDF on standard output is the command's output, not a change.
    run.changed = run.arguments.operands[1] != "-";
    return kExitSuccess;
}

}  // namespace qn
