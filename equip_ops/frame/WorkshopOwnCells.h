// Dialog cells a workshop module keeps itself rather than in the operation
// container: the dialogs of their own UI container (blessing cast, attribute
// merge, wash and raise, split) hold the host items their cells show in the
// module, own them and release them. A cell shows a reference to a bag item,
// or an item the module made (a preview).
//
// The UI hooks of such a container are answered from these cells: the
// tooltip of a cell's item, its drawing, and the switches of a cell query.
#pragma once

#include <array>
#include <cstddef>

#include "ItemRecords.h"
#include "Trampolines.h"
#include "WorkshopUi.h"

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
// record) in the record's text, at most CELL_TOOLTIP_CHARS characters.
// Nothing without an item or a text. (The cells' drawing is DrawCellItem.)
void PutCellTooltip(const HookRecord& record, IHostItem* item);

// How the hook rows of a module's own cells are ordered: all four hooks of
// one container before the next, or one kind for every container before
// the next kind.
enum class CellHookOrder { ByContainer, ByKind };

// The UI hooks of a module's own cells: for each of its containers the
// tooltip, drawing, query and right click (the module's OnCellTooltip,
// OnCellDraw, OnCellQuery and OnCellRightClick), then the right click on a
// bag cell, which places the item.
template <class Module, size_t N>
constexpr std::array<HookRow, 4 * N + 1> OwnCellHookRows(const std::array<int, N>& containers, CellHookOrder order) {
    std::array<HookRow, 4 * N + 1> rows{};
    size_t at = 0;
    auto put = [&](int kind, int container) {
        switch (kind) {
        case 0: rows[at++] = Hook<UIHOOK_CELL_TOOLTIP, &Module::OnCellTooltip>(container); break;
        case 1: rows[at++] = Hook<UIHOOK_CELL_DRAW, &Module::OnCellDraw>(container); break;
        case 2: rows[at++] = Hook<UIHOOK_QUERY_CELL, &Module::OnCellQuery>(container); break;
        default: rows[at++] = Hook<UIHOOK_CELL_RCLICK, &Module::OnCellRightClick>(container); break;
        }
    };
    if (order == CellHookOrder::ByContainer) {
        for (int container : containers)
            for (int kind = 0; kind < 4; ++kind) put(kind, container);
    } else {
        for (int kind = 0; kind < 4; ++kind)
            for (int container : containers) put(kind, container);
    }
    rows[at] = Hook<UIHOOK_CELL_RCLICK, &Module::OnCellRightClick>(CONTAINER_BAG);
    return rows;
}
