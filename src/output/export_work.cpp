#include "output/export_work.h"

#include "platform/user_dialogs.h"

namespace qn {

bool ExportWork(const _engine& work, ExportSections sections, UserDialogs& dialogs)
{
    const auto file =
        dialogs.SaveFileName({"Export to TXT file", "", "", "Text file [*.txt] (*.txt);;All files [*.*] (*)", "txt"});
    if (!file) return false;
    ExportWork(work, sections, *file);
    dialogs.ShowMessage("Information exported to TXT file.");
    return true;
}

}  // namespace qn
