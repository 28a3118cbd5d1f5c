#pragma once

namespace qn {

class _engine;

// Fills `work` with the largest work the program holds: 255 records in every list, names
// at their full 64 bytes, 20-line descriptions, and one scene in each chapter.
void FillMaximumWork(_engine& work);

}  // namespace qn
