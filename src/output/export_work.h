#pragma once

#include "output/text_export.h"
#include "platform/output_over_input.h"

namespace qn {

class UserDialogs;

// Exports the chosen sections of the work to a text file that the person chooses in a save
// dialog; false when the dialog is cancelled. On success shows "Information exported to
// TXT file.". A file that cannot be written, or that is one of `inputs` (the work's files,
// WorkFolder::Inputs), throws FileError and keeps its old content.
bool ExportWork(const _engine& work, ExportSections sections, const CommandInputs& inputs, UserDialogs& dialogs);

}  // namespace qn
