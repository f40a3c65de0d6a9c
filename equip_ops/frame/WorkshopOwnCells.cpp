/*
 * Holds the host item a module shows in a cell of its own, and writes an item's tooltip into a
 * hook record. Reference and Take release the old item before they store a new one.
 */
#include "WorkshopOwnCells.h"

#include <cstring>

#include "IItem.h"
#include "IRefItem.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "WorkshopDialog.h"
#include "WorkshopUi.h"
#include "host/IHostItem.h"

void OwnedCell::Release() {
    IHostItem* item = m_item;
    // The cell is emptied first, so code reached from the item's release no longer finds it here.
    m_item = nullptr;
    if (item) item->Release();
}

IHostItem* OwnedCell::Reference(IWareloft* items, int container, int index) {
    Release();
    IHostItem* source = items ? items->GetItem(container, index) : nullptr;
    if (!source) return nullptr;
    m_item = items->CreateItem(ITEM_CATEGORY_REFERENCE, source->GetId());
    if (IRefItem* ref = RefItemOf(m_item)) ref->SetRef(container, index);
    return m_item;
}

void OwnedCell::Take(IHostItem* item) {
    // Without this test, taking the item already held would release it and then store it again.
    if (item == m_item) return;
    Release();
    m_item = item;
}

void PutCellTooltip(const HookRecord& record, IHostItem* item) {
    IItem* object = item ? item->GetItem() : nullptr;
    if (!object || !record.Data()) return;
    const char* text = object->GetTooltip(record.Data(), false, 0);
    if (!text) return;
    // A builder may have written its text into the record itself: it is
    // copied out first, since writing the tooltip clears the record's text.
    char copy[CELL_TOOLTIP_CHARS + 1];
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    if (at >= record.Data() && at < record.Data() + record.Size()) {
        size_t room = static_cast<size_t>(record.Data() + record.Size() - at);
        // The text need not end inside the record, so the length stops at the record's end or at
        // the copy's last byte, kept for the terminator.
        size_t length = strnlen(text, room < sizeof copy ? room : sizeof copy - 1);
        std::memcpy(copy, text, length);
        copy[length] = '\0';
        text = copy;
    }
    PutTooltip(record, text, CELL_TOOLTIP_CHARS);
}
