/*
 * Prints the work in the first operand as a PDF to the second operand, with the sections chosen as
 * for an export and copied field by field into the print's own set.
 */
#include "cli/support/exit_status.h"
#include "cli/support/command_support.h"
#include "cli/commands/commands.h"
#include "cli/support/pdf_printing.h"
#include "output/library_print.h"
#include "model/work_folder.h"
#include "model/settings.h"
#include "model/work_engine.h"
#include "platform/output_over_input.h"

namespace qn {

int PrintCommand(const Run& run)
{
    const ExportSections chosen = ChosenSections(run.arguments);
    _engine work;
    OpenWork(run.arguments.operands[0], work);
    const PrintSections sections {chosen.main, chosen.chapters, chosen.characters, chosen.ideas, chosen.locations};
    const std::string& out = run.arguments.operands[1];
    // Standard output cannot overwrite a file of the work, so only a named output is checked with
    // RefuseOutputOverInput against the work folder's inputs.
    if (out != "-") {
        _qnSettings settings;
        settings.worksPath = WorksFolderOf(run.arguments, run.arguments.operands[0]);
        RefuseOutputOverInput(out, WorkFolder(work, settings).Inputs());
    }
    PrintWorkToPdf(work, sections, out);
    // A PDF on standard output is the command's output, not a change.
    run.changed = out != "-";
    return kExitSuccess;
}

}  // namespace qn
