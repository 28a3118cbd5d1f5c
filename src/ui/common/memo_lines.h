#pragma once

#include "model/description.h"

class QPlainTextEdit;

namespace qn {

// A description shown in a multi-line text box and read back from it, one line of the
// box per line of the description. An empty box is a description without lines.
void ShowLines(QPlainTextEdit& memo, const Description& lines);
Description MemoLines(const QPlainTextEdit& memo);

}  // namespace qn
