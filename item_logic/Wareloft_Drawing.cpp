// Drawing into item cells: stack counts, marks and frames. Nothing is drawn
// until the cell drawing is built here.
#include "Wareloft.h"

void CWareloft::DrawStackCount(const ItemCellArgs*, int, uint32_t, bool) {}
void CWareloft::DrawCellMarkB(const int*) {}
void CWareloft::DrawCellMarkC(const int*, int) {}
void CWareloft::DrawCellFrame(const ItemCellArgs*) {}
void CWareloft::DrawBagBarFrame(const ItemCellArgs*) {}
