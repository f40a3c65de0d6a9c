// Items given to the player: made by the item module's factory and put into a
// host container as the item module puts the items a server message names.
#include "Bytes.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "StandIn.h"

namespace hostsim {

namespace {

// Categories without a case of their own get the general layout, so a new category with its own
// record form needs a case here.
uint8_t LayoutOf(int category) {
    switch (category) {
    case ITEM_CATEGORY_EQUIP: return item_instance::LAYOUT_EQUIP;
    case ITEM_CATEGORY_CARD: return item_instance::LAYOUT_CARD;
    case ITEM_CATEGORY_PET: return item_instance::LAYOUT_PET;
    case ITEM_CATEGORY_BATTLE_MOUNT: return item_instance::LAYOUT_BATTLE_MOUNT;
    default: return item_instance::LAYOUT_GENERAL;
    }
}

}  // namespace

// Returns null, with nothing made or placed, when the module, container or cell is missing. A
// capacity of 20 admits cells 0 to 19.
IHostItem* StandIn::Give(int container, int cell, int id, int count, const std::map<size_t, std::string>& patches) {
    IWareloft* items = static_cast<IWareloft*>(registry().Lookup(KEY_WARELOFT));
    ItemContainer* cells = m_items.Container(container, 0);
    if (!items || !cells || cell < 0 || cell >= cells->GetCapacity()) return nullptr;
    IHostItem* item = items->CreateItemById(id);
    if (!item) return nullptr;
    unsigned char instance[item_instance::SIZE] = {};
    bytes::Writer out(instance, sizeof instance);
    // The number is drawn only once the item exists, so a failed call uses none up.
    uint64_t guid = ++m_lastGuid;
    out.Bytes(item_instance::GUID, &guid, sizeof guid);
    out.I8(item_instance::CELL, static_cast<int8_t>(cell));
    out.U8(item_instance::LAYOUT, LayoutOf(item->GetCategory()));
    out.I32(item_instance::ITEM_ID, id);
    out.I8(item_instance::COUNT, static_cast<int8_t>(count));
    // Patches go in after the standard fields, so one at the same offset replaces what was written
    // above.
    for (const auto& [offset, bytes] : patches) out.Bytes(offset, bytes.data(), bytes.size());
    item->SetInstance(instance, static_cast<int>(sizeof instance));
    // The id is passed as low and high halves: 0x100000002 becomes 2 and 1. It is the fresh
    // number, even if a patch changed the record's GUID bytes.
    item->SetGuid(static_cast<uint32_t>(guid), static_cast<uint32_t>(guid >> 32));
    cells->Place(cell, item, count);
    return item;
}

}  // namespace hostsim
