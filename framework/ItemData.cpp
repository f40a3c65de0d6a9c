/*
 * Puts a length on the raw records and instances of host items, then reads their fields and counts
 * through the resulting views. Row, Record and Instance make the views, EquipData cuts its block
 * out of the instance, and the equip functions read counts from that block and pass them through
 * ClampCount. A missing item, record or instance becomes an empty view whose reads give zero, so
 * the tests built on it need few null checks. Views borrow the host's memory and keep nothing
 * alive.
 */
#include "ItemData.h"

#include <cstring>
#include <map>
#include <string>

#include "host/IDataTable.h"
#include "host/IHostItem.h"

namespace item_data {

const unsigned char* FindRow(IDataTable* table, int key, int keySize) {
    return table ? table->FindRow(key, keySize) : nullptr;
}

bytes::View Row(IDataTable* table, int key, int keySize) {
    const unsigned char* row = FindRow(table, key, keySize);
    if (!row) return bytes::View();
    // A row size of 0 or less gives a view of length 0, so its reads answer zero although the row
    // was found.
    const int size = table->GetRowSize();
    return bytes::View(row, size > 0 ? static_cast<size_t>(size) : 0);
}

bool IsGeneralCategory(int category) {
    switch (category) {
    case ITEM_CATEGORY_GENERAL:
    case ITEM_CATEGORY_GROWTH:
    case ITEM_CATEGORY_CLASS_7:
    case ITEM_CATEGORY_SKILL_ITEM:
    case ITEM_CATEGORY_MOUNT:
    case ITEM_CATEGORY_CLASS_F:
    case ITEM_CATEGORY_SPIRIT: return true;
    default: return false;
    }
}

// ITEM_CATEGORY_GENERAL_UNSIZED has a record size here, but NamedRecordOf answers null for it, so
// a known size does not imply a known name field.
size_t RecordSize(int category) {
    if (IsGeneralCategory(category) || category == ITEM_CATEGORY_GENERAL_UNSIZED || category == ITEM_CATEGORY_CLASS_J)
        return general_record::SIZE;
    switch (category) {
    case ITEM_CATEGORY_EQUIP: return equip_record::SIZE;
    case ITEM_CATEGORY_PET: return pet_record::SIZE;
    case ITEM_CATEGORY_CARD: return card_record::SIZE;
    case ITEM_CATEGORY_SKILL_9:
    case ITEM_CATEGORY_SKILL_10:
    case ITEM_CATEGORY_SKILL_11:
    case ITEM_CATEGORY_SKILL_13:
    case ITEM_CATEGORY_SKILL:
    case ITEM_CATEGORY_TREASURE_SKILL: return skill_record::SIZE;
    case ITEM_CATEGORY_BATTLE_MOUNT: return battle_mount_record::SIZE;
    default: return 0;
    }
}

const NamedRecord* NamedRecordOf(int category) {
    static constexpr NamedRecord kGeneral = {general_record::NAME, general_record::NAME_SIZE, general_record::QUALITY};
    static constexpr NamedRecord kEquipment = {equip_record::NAME, equip_record::NAME_SIZE, equip_record::QUALITY};
    static constexpr NamedRecord kPet = {pet_record::NAME, pet_record::NAME_SIZE, pet_record::COLOUR};
    static constexpr NamedRecord kCard = {card_record::NAME, card_record::NAME_SIZE, card_record::QUALITY};
    if (IsGeneralCategory(category) || category == ITEM_CATEGORY_CLASS_J) return &kGeneral;
    switch (category) {
    case ITEM_CATEGORY_EQUIP: return &kEquipment;
    case ITEM_CATEGORY_PET: return &kPet;
    case ITEM_CATEGORY_CARD: return &kCard;
    default: return nullptr;
    }
}

// The size is taken on trust from the caller: it must fit the item's category, since a larger one
// would let reads run past the record.
bytes::View Record(IHostItem* item, size_t size) {
    return item ? bytes::View(item->GetRecord(), size) : bytes::View();
}

bytes::View EquipRecord(IHostItem* item) {
    return item && item->GetCategory() == ITEM_CATEGORY_EQUIP ? Record(item, equip_record::SIZE) : bytes::View();
}

bytes::View Instance(IHostItem* item) {
    return item ? bytes::View(item->GetInstance(), item_instance::SIZE) : bytes::View();
}

bytes::Writer InstanceWriter(IHostItem* item) {
    return item ? bytes::Writer(item->GetInstance(), item_instance::SIZE) : bytes::Writer(nullptr, 0);
}

// An empty view reads as zero and so counts as not live.
bool IsLive(const bytes::View& instance) {
    return instance.I8(item_instance::COUNT) != 0 && instance.U8(item_instance::LAYOUT) != 0 &&
           instance.I32(item_instance::ITEM_ID) != 0;
}

// The two 32-bit halves are joined with OR, so a GUID with a zero low half and a high half of 1
// still counts.
bool HasGuid(const bytes::View& instance) {
    return instance.Data() && (instance.U32(item_instance::GUID) | instance.U32(item_instance::GUID + 4)) != 0;
}

// The category is not tested here; callers must know that the item is equipment before they trust
// the fields.
bytes::View EquipData(IHostItem* item) {
    return Instance(item).Sub(item_instance::EQUIP_DATA, equip_data::SIZE);
}

// The sign is tested before the cast to unsigned, where -1 would turn into a huge number and come
// out as the full room. With room 3, a count of -1 gives 0, 2 gives 2 and 100 gives 3.
size_t ClampCount(long long count, size_t room) {
    if (count <= 0) return 0;
    return static_cast<unsigned long long>(count) < room ? static_cast<size_t>(count) : room;
}

namespace equip {
// These functions take the view made by EquipData, with offsets from the block's start. The count
// byte is signed, so 0xFF reads as -1 and gives 0 entries.
size_t ExtraAttrCount(const bytes::View& data) {
    return ClampCount(data.I8(equip_data::EXTRA_ATTR_COUNT), equip_data::EXTRA_ATTR_ROOM);
}
size_t RefineAttrCount(const bytes::View& data) {
    return ClampCount(data.I8(equip_data::REFINE_ATTR_COUNT), equip_data::REFINE_ATTR_ROOM);
}
size_t HoleCount(const bytes::View& data) { return ClampCount(data.I8(equip_data::HOLES), equip_data::INLAY_ROOM); }
size_t FilledHoleCount(const bytes::View& data) {
    return ClampCount(data.I8(equip_data::HOLES_FILLED), equip_data::INLAY_ROOM);
}
size_t HoleAttrCount(const bytes::View& data, size_t hole) {
    // The filled count is already cut to INLAY_ROOM, so this test also keeps the entry offset
    // inside the inlay array.
    if (hole >= FilledHoleCount(data)) return 0;
    const size_t entry = equip_data::INLAYS + hole * inlay_entry::SIZE;
    return ClampCount(data.I8(entry + inlay_entry::ATTR_COUNT), inlay_entry::ATTR_ROOM);
}
size_t HoleBlockAttrCount(const bytes::View& data, size_t block) {
    if (block >= equip_data::INLAY_ROOM) return 0;
    return ClampCount(data.I8(equip_data::HOLE_BLOCKS + block * equip_data::HOLE_BLOCK_SIZE), HOLE_BLOCK_ATTR_ROOM);
}
size_t RefineProgressCount(const bytes::View& data) {
    // Read unsigned, unlike the other byte counts: 0xFF means 255 here and is cut to the room, not
    // to 0.
    return ClampCount(data.U8(equip_data::REFINE_PROGRESS_COUNT), equip_data::REFINE_PROGRESS_ROOM);
}
size_t FashionCount(const bytes::View& data) {
    return ClampCount(data.I8(equip_data::FASHION_COUNT), equip_data::FASHION_ROOM);
}
size_t SpecialAttrCount(const bytes::View& data) {
    return ClampCount(data.I16(equip_data::SPECIAL_ATTR_COUNT), equip_data::SPECIAL_ATTR_ROOM);
}
size_t XianliCount(const bytes::View& data) {
    return ClampCount(data.U16(equip_data::XIANLI_COUNT), equip_data::SPECIAL_ATTR_ROOM);
}
}  // namespace equip

int Count(IHostItem* item) { return item ? item->GetAttr(ITEM_ATTR_COUNT) : 0; }

bool IsBound(IHostItem* item) { return Instance(item).U8(item_instance::BOUND) != 0; }

// The caller's category picks which pair of offsets is read; it is not compared with the item's
// own.
bool IsNotExpired(IHostItem* item, int category) {
    bytes::View instance = Instance(item);
    if (!instance.Data()) return true;
    size_t kind = item_instance::general::TIME_LIMIT_KIND;
    size_t seconds = item_instance::general::SECONDS_LEFT;
    if (category == ITEM_CATEGORY_EQUIP) {
        kind = item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND;
        seconds = item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT;
    }
    // With kind 0 the seconds are ignored, so an unlimited item passes even with 0 seconds left.
    return instance.U8(kind) == 0 || instance.I32(seconds) > 0;
}

const char* FieldText(const bytes::View& record, size_t offset, size_t width) {
    if (!record.Has(offset, 1)) return "";
    // Has made sure that the offset lies inside the record, so this cannot wrap and is at least 1.
    size_t room = record.Size() - offset;
    if (width > room) width = room;
    const char* field = reinterpret_cast<const char*>(record.Data()) + offset;
    if (std::memchr(field, '\0', width)) return field;
    // No end inside the field: a copy cut to the field's width.
    static std::map<const char*, std::string> copies;
    // Copies are keyed by the field's address, and map entries do not move when others are added.
    // Another call for the same address refills the same string, so text returned earlier for it
    // may change.
    std::string& copy = copies[field];
    copy.assign(field, width);
    return copy.c_str();
}

size_t GbkFit(const char* text, size_t length, size_t room) {
    if (!text) return 0;
    size_t fit = 0;
    while (fit < length) {
        const unsigned char lead = static_cast<unsigned char>(text[fit]);
        const size_t width = lead >= 0x81 && lead <= 0xFE && fit + 1 < length ? 2 : 1;
        // Stops before a character that does not fit whole: for the bytes 81 40 41, room 2 gives
        // 2, but room 1 gives 0.
        if (fit + width > room) break;
        fit += width;
    }
    return fit;
}

size_t CopyGbkText(char* field, size_t size, const char* text) {
    if (!field || size == 0) return 0;
    // Clearing comes first, so a null text still empties the field, and the text must not lie
    // inside the field itself.
    std::memset(field, 0, size);
    if (!text) return 0;
    // One byte is held back for the ending zero. In a field of 4 bytes, two double-byte characters
    // have room 3, so only the first is copied and two zeros follow.
    const size_t length = GbkFit(text, std::strlen(text), size - 1);
    std::memcpy(field, text, length);
    return length;
}

}  // namespace item_data
