// The fields of a cell-draw record (ItemCellArgs, the hook_draw offsets) as
// the drawing code of the item library reads them: through the record's
// bounds, never past its size.
#pragma once

#include <cstdint>

#include "Bytes.h"
#include "Saturating.h"
#include "host/UiHooks.h"

struct CellBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int container = 0;
    int index = 0;
    int32_t state = 0;  // the cell state at +36: bit 0 and the sign are tested

    int CentreX() const { return sat::Middle(x, w); }
    int CentreY() const { return sat::Middle(y, h); }
    bool StateBit0() const { return (state & 1) != 0; }
};

inline CellBox ReadCellBox(const ItemCellArgs* cell) {
    const bytes::View record(cell, hook_draw::SIZE);
    CellBox box;
    box.x = record.I32(hook_draw::X);
    box.y = record.I32(hook_draw::Y);
    box.w = record.I32(hook_draw::W);
    box.h = record.I32(hook_draw::H);
    box.container = record.I32(hook_draw::CONTAINER);
    box.index = record.I32(hook_draw::INDEX);
    box.state = record.I32(hook_draw::FLAGS);
    return box;
}
