#pragma once

class QTableWidget;

namespace qn {

// Sets up a grid that lists entries one per row, as the program's lists look: the title
// row only (no row numbers), rows chosen whole and one at a time, read-only, one line of
// text per row.
void SetUpListGrid(QTableWidget& grid);

}  // namespace qn
