// The tooltip hook and the values the tooltips read from records and
// instances. The tooltip texts answer nothing until they are built here.
#include "Wareloft.h"

#include "ItemData.h"
#include "host/IHostItem.h"

int CWareloft::OnCellTooltip(bytes::Writer) { return 0; }

// A value of an item's record or instance by category: 0 the subclass, 1 the
// lockable flag, 2 the lock-line flag, 3 the time-limit flag, 4 the seconds
// left of the time limit.
int CWareloft::GetItemProperty(IHostItem* item, int which) {
    if (!item) return 0;
    const int category = item->GetCategory();
    const bytes::View record = Define(item->GetId()).record;
    const bytes::View instance = item_data::Instance(item);
    switch (category) {
    case ITEM_CATEGORY_EQUIP:
        switch (which) {
        case 0: return record.I16(equip_record::SUBCLASS);
        case 1: return record.U8(equip_record::LOCKABLE);
        case 2: return record.U8(equip_record::SHOW_LOCK_LINE);
        case 3: return record.U8(equip_record::TIME_LIMIT_KIND);
        case 4: return instance.I32(item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT);
        default: return 0;
        }
    case ITEM_CATEGORY_PET:
        switch (which) {
        case 0: return record.I16(pet_record::SUBCLASS);
        case 1: return record.U8(pet_record::LOCKABLE);
        case 2: return record.U8(pet_record::SHOW_LOCK_LINE);
        default: return 0;
        }
    case ITEM_CATEGORY_CARD:
        switch (which) {
        case 0: return record.I16(card_record::SUBCLASS);
        case 1: return record.U8(card_record::LOCKABLE);
        case 2: return record.U8(card_record::SHOW_LOCK_LINE);
        default: return 0;
        }
    default:
        switch (which) {
        case 0: return record.I16(general_record::SUBCLASS);
        case 1: return record.U8(general_record::LOCKABLE);
        case 2: return record.U8(general_record::SHOW_LOCK_LINE);
        case 3: return record.U8(general_record::TIME_LIMIT_KIND);
        case 4: return instance.I32(item_instance::general::SECONDS_LEFT);
        default: return 0;
        }
    }
}
