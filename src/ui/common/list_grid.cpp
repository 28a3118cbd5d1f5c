/*
 * Applies the program's common list look to a QTableWidget; callers run it once on each grid they
 * create.
 */
#include "ui/common/list_grid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace qn {

void SetUpListGrid(QTableWidget& grid)
{
    grid.verticalHeader()->hide();
    // Rows are the font's line height plus 8 pixels, so a 16-pixel font gives 24-pixel rows.
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 8);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setWordWrap(false);
    grid.horizontalHeader()->setHighlightSections(false);
}

}  // namespace qn
