// The card compose dialog's cells as the UI asks about them: cell queries,
// tooltips and cell drawing, the result cell showing what the four cards
// compose into.
#include <cstdio>

#include "EquipCardCompose.h"
#include "IItem.h"
#include "ItemRecords.h"
#include "Saturating.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IItemContainer.h"

namespace {

// The longest tooltips of the dialog's cells.
constexpr size_t ITEM_TOOLTIP_LIMIT = 1280;
// One less than the buffer it sizes: the text array has 1280 bytes, the last one for the
// terminating zero.
constexpr size_t FORMATTED_TOOLTIP_LIMIT = 1279;
constexpr size_t TEXT_TOOLTIP_LIMIT = 4095;

bytes::View Read(const HookRecord& record) { return bytes::View(record.Data(), record.Size()); }

// Points into the record's own bytes, not a copy, so the result must not be kept beyond the hook
// call.
const ItemCellArgs* CellArgs(const HookRecord& record) { return reinterpret_cast<const ItemCellArgs*>(record.Data()); }

// A null item, or one without an IItem, draws nothing. OnCellDraw relies on this when the state is
// Preview but no preview item could be made.
void DrawItem(IHostItem* item, const HookRecord& record) {
    IItem* object = item ? item->GetItem() : nullptr;
    if (object) object->Draw(CellArgs(record), 0, Read(record).I32(hook_draw::FLAGS), CONTAINER_OPERATION, 0, 0, 0, 0);
}

// An image centred in the cell, at frame 0.
void DrawMark(IImage* image, const HookRecord& record) {
    if (!image) return;
    bytes::View cell = Read(record);
    // A 20 wide image in a cell at x 100 that is 40 wide is drawn at x 110.
    image->Draw(sat::Centred(cell.I32(hook_draw::X), cell.I32(hook_draw::W), image->GetWidth()),
                sat::Centred(cell.I32(hook_draw::Y), cell.I32(hook_draw::H), image->GetHeight()), 0);
}

}  // namespace

int CEquipCardCompose::OnQueryCell(HookRecord record) {
    if (!m_dialogOpen || !record.Data() || Read(record).I32(hook_query_cell::CONTAINER) != CONTAINER_OPERATION) return 0;
    // The index is not read: every cell of the operation container gets the same switches, whether
    // filled or empty.
    SetQuerySwitches(record, true, false, true);
    return 1;
}

// Returns 0 for cells that are not this dialog's, and 1 once the cell is its own, even when there
// is no text to show.
int CEquipCardCompose::OnCellTooltip(HookRecord record) {
    if (!m_dialogOpen || !record.Data() || Read(record).I32(hook_tooltip::CONTAINER) != CONTAINER_OPERATION) return 0;
    IItemContainer* cells = CellsNoted();
    if (!cells) return 0;
    const int index = Read(record).I32(hook_tooltip::INDEX);
    if (IHostItem* item = ItemInCell(cells, index)) {
        IItem* object = item->GetItem();
        PutTooltip(record, object ? object->GetTooltip(record.Data(), false, 0) : nullptr, ITEM_TOOLTIP_LIMIT);
        return 1;
    }
    Card first = CardAt(0);
    // The result cell has no text until cell 0 holds a card, whose level the NotFixed text also
    // needs.
    if (index != CARD_COMPOSE_RESULT_CELL || !first) return 1;
    switch (m_state) {
    case ComposeState::Preview:
        // Preview does not promise an item: the preview table may lack the id or its creation may
        // fail, and then a general text stands in.
        if (m_preview && m_preview->GetItem())
            PutTooltip(record, m_preview->GetItem()->GetTooltip(nullptr, false, 0), ITEM_TOOLTIP_LIMIT);
        else
            PutTooltip(record, STORED("合成后将获得下一级的宝石"), TEXT_TOOLTIP_LIMIT);
        break;
    case ComposeState::NotFixed: {
        char text[FORMATTED_TOOLTIP_LIMIT + 1];
        // Cell 0 can speak for all four cards, since NotFixed is only reached when their levels
        // agree. Cards of level 3 give a text naming level 4.
        std::snprintf(text, sizeof text, STORED("宝石属性不同，合成后将随机获得一颗%d级宝石"), first.Level() + 1);
        PutTooltip(record, text, FORMATTED_TOOLTIP_LIMIT);
        break;
    }
    case ComposeState::Incomplete: PutTooltip(record, STORED("请放入四颗同等级的宝石"), TEXT_TOOLTIP_LIMIT); break;
    default: break;
    }
    return 1;
}

int CEquipCardCompose::OnCellDraw(HookRecord record) {
    if (!m_dialogOpen || !record.Data() || Read(record).I32(hook_draw::CONTAINER) != CONTAINER_OPERATION) return 0;
    IItemContainer* cells = Cells();
    if (!cells) return 0;
    const int index = Read(record).I32(hook_draw::INDEX);
    if (IHostItem* item = ItemInCell(cells, index)) {
        // The success shine shows the cards no more.
        if (m_phase != ComposePhase::Shine) DrawItem(item, record);
        return 0;
    }
    if (index != CARD_COMPOSE_RESULT_CELL) return 0;
    // Tested before m_state, which still describes the cards put in. PaintShine empties the cells
    // only when the shine ends, so until then cell 0 can be drawn here as the result.
    if (m_phase == ComposePhase::Shine && m_success) {
        DrawItem(cells->GetItem(0), record);
        return 0;
    }
    // Uses the state of the last Evaluate; drawing never works it out again, so a change to the
    // cells must be followed by Refresh.
    switch (m_state) {
    case ComposeState::Preview: DrawItem(m_preview, record); break;
    case ComposeState::NotFixed: DrawMark(ImageAt(COMPOSE_IMAGE_NOT_FIXED), record); break;
    case ComposeState::Incomplete: DrawMark(ImageAt(COMPOSE_IMAGE_INCOMPLETE), record); break;
    default: break;
    }
    return 1;
}
