/*
 * Asks for a TXT file in a save dialog, refuses a file that is one of the work's inputs, writes
 * the chosen sections there and confirms with a message.
 */
#include "output/export_work.h"

#include "platform/user_dialogs.h"
#include "platform/core_text.h"

namespace qn {

bool ExportWork(const _engine& work, ExportSections sections, const CommandInputs& inputs, UserDialogs& dialogs)
{
    const auto file = dialogs.SaveFileName({CoreText("qn::Export", "Export to TXT file"), "", "",
                                            CoreText("qn::Export", "Text file [*.txt] (*.txt);;All files [*.*] (*)"),
                                            "txt"});
    if (!file) return false;
    // This runs before the write, so if it throws, nothing has been written yet.
    RefuseOutputOverInput(*file, inputs);
    ExportWork(work, sections, *file);
    dialogs.ShowMessage(CoreText("qn::Export", "Information exported to TXT file."));
    return true;
}

}  // namespace qn
