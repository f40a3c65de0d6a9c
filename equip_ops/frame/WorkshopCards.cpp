/*
 * Turns host items and equipment data into card values for the card workshops. A dialog cell is
 * resolved to its card first, and the attribute readers then work on that card's data view. The
 * hole functions read the inlay entries of an equipment's data instead, and FirstFreeHole combines
 * them.
 */
#include "WorkshopCards.h"

#include <algorithm>

#include "IWareloft.h"
#include "ItemData.h"
#include "WorkshopDialog.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"

namespace {
// The class character of charms (0: not tested).
constexpr int CHARM_CLASS = 0;
}  // namespace

Card CardOf(IHostItem* item) {
    Card card;
    if (!item || item->GetCategory() != ITEM_CATEGORY_CARD) return card;
    card.record = item_data::Record(item, card_record::SIZE);
    // The item is set only once the record is there, so a Card that tests true has a record to
    // read.
    if (!card.record.Data()) return card;
    card.item = item;
    card.instance = item_data::Instance(item);
    card.data = card.instance.Sub(item_instance::CATEGORY_PART, item_instance::CATEGORY_PART_SIZE);
    return card;
}

Card CardInCell(IWareloft* items, IItemContainer* cells, int cell) {
    IHostItem* item = cells ? cells->GetItem(cell) : nullptr;
    // A reference must be followed to the item it stands for before the category is tested.
    if (RefItemOf(item)) return CardOf(RefSource(items, item));
    return CardOf(item);
}

size_t CardAttrCount(const bytes::View& data) {
    return item_data::ClampCount(data.U8(card_data::ATTR_COUNT), CARD_ATTR_ROOM);
}

CardAttr CardAttrAt(const bytes::View& data, size_t i) {
    const size_t entry = card_data::ATTRS + i * attr_entry::SIZE;
    return CardAttr{data.U8(entry + attr_entry::ID), data.U8(entry + attr_entry::KIND), data.U16(entry + attr_entry::VALUE)};
}

int FindCharm(IWareloft* items, int subclass, int grade) {
    if (!items || grade < 1) return -1;
    // The whole bag is searched for a bound charm before an unbound one is considered.
    int cell = items->FindItemIndex(CONTAINER_BAG, CHARM_CLASS, subclass, BindMode::Bound, grade);
    if (cell < 0) cell = items->FindItemIndex(CONTAINER_BAG, CHARM_CLASS, subclass, BindMode::Unbound, grade);
    return cell < 0 ? -1 : cell;
}

size_t InlayCount(const bytes::View& equipData) {
    // With 3 filled holes counted but only 2 holes, 2 entries are used.
    return std::min(item_data::equip::FilledHoleCount(equipData), item_data::equip::HoleCount(equipData));
}

size_t CardEntryCount(const bytes::View& equipData) { return item_data::equip::FilledHoleCount(equipData); }

int InlayHole(const bytes::View& equipData, size_t i) {
    return equipData.U8(equip_data::INLAYS + i * inlay_entry::SIZE + inlay_entry::HOLE_INDEX);
}

int InlayCardId(const bytes::View& equipData, size_t i) {
    return equipData.I32(equip_data::INLAYS + i * inlay_entry::SIZE + inlay_entry::CARD_ID);
}

int FirstFreeHole(const bytes::View& equipData) {
    if (!equipData.Data()) return -1;
    const size_t entries = InlayCount(equipData);
    if (entries == 0) return 0;
    const int holes = static_cast<int>(item_data::equip::HoleCount(equipData));
    for (int hole = 0; hole < holes; ++hole) {
        bool used = false;
        // Entries needn't be in hole order, so all are searched for each hole. With 3 holes and
        // cards in 0 and 2, the answer is 1; an entry with card id 0 leaves its hole free.
        for (size_t i = 0; i < entries && !used; ++i) used = InlayHole(equipData, i) == hole && InlayCardId(equipData, i) != 0;
        if (!used) return hole;
    }
    return -1;
}
