// Dialog cells a workshop module keeps itself rather than in the operation
// container: the dialogs of their own UI container (blessing cast, attribute
// merge, wash and raise, split) hold the host items their cells show in the
// module, own them and release them. A cell shows a reference to a bag item,
// or an item the module made (a preview).
//
// The UI hooks of such a container are answered from these cells: the
// tooltip of a cell's item, its drawing, and the switches of a cell query.
#pragma once

#include <cstddef>

#include "Trampolines.h"

class IHostItem;
class IWareloft;

class OwnedCell {
public:
    OwnedCell() = default;
    OwnedCell(const OwnedCell&) = delete;
    OwnedCell& operator=(const OwnedCell&) = delete;

    IHostItem* Item() const { return m_item; }
    explicit operator bool() const { return m_item != nullptr; }
    // Releases the cell's item; the cell is empty afterwards.
    void Release();
    // Shows the item at (container, index): a new reference item of its id,
    // bound to that cell, in place of what the cell showed (released first).
    // Null, with the cell empty, when there is no such item or no reference
    // could be made.
    IHostItem* Reference(IWareloft* items, int container, int index);
    // Takes an item the module made (null empties the cell).
    void Take(IHostItem* item);

private:
    IHostItem* m_item = nullptr;
};

// UIHOOK_CELL_TOOLTIP for a cell's item: the item's tooltip (built with the
// record) in the record's text, at most 4095 characters. Nothing without an
// item or a text.
void PutCellTooltip(const HookRecord& record, IHostItem* item);
// UIHOOK_CELL_DRAW for a cell's item: the item draws itself into the cell
// the record describes. Nothing without an item.
void DrawCellItem(const HookRecord& record, IHostItem* item);

// The longest tooltip a dialog cell hands the host.
inline constexpr size_t CELL_TOOLTIP_CHARS = 4095;
