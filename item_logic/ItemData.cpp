/*
 * Answers questions about item records and instances from a category number or a host item. The
 * category picks a record's byte size and the place of its name and quality, so code reading raw
 * bytes knows how far it may go. The instance helpers all read through Instance, which turns a
 * null item into an empty view.
 */
#include "ItemData.h"

#include <cstring>
#include <map>
#include <string>

#include "host/IHostItem.h"

namespace item_data {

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

size_t RecordSize(int category) {
    // Category 15 and CLASS_J are not general categories, yet their records have the general
    // layout. A category listed nowhere here gets 0.
    if (IsGeneralCategory(category) || category == 15 || category == ITEM_CATEGORY_CLASS_J) return general_record::SIZE;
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

// The result points to a static constant, so it stays valid and is not freed; null means the
// category has no name layout here.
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

bytes::View Instance(IHostItem* item) {
    return item ? bytes::View(item->GetInstance(), item_instance::SIZE) : bytes::View();
}

int Count(IHostItem* item) { return item ? item->GetAttr(ITEM_ATTR_COUNT) : 0; }

bool IsBound(IHostItem* item) { return Instance(item).U8(item_instance::BOUND) != 0; }

// An item without instance data counts as not expired. Kind 0 means no limit, whatever the seconds
// say; with kind 1, 5 seconds left gives true, while 0 or -5 gives false.
bool IsNotExpired(IHostItem* item, int category) {
    bytes::View instance = Instance(item);
    if (!instance.Data()) return true;
    size_t kind = item_instance::general::TIME_LIMIT_KIND;
    size_t seconds = item_instance::general::SECONDS_LEFT;
    // Equipment keeps its time limit inside its own data block, so the offsets start at that
    // block.
    if (category == ITEM_CATEGORY_EQUIP) {
        kind = item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND;
        seconds = item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT;
    }
    return instance.U8(kind) == 0 || instance.I32(seconds) > 0;
}

const char* FieldText(const bytes::View& record, size_t offset, size_t width) {
    // This test must come first: an offset past the end would wrap the unsigned subtraction below.
    if (!record.Has(offset, 1)) return "";
    size_t room = record.Size() - offset;
    // With a 100-byte record, offset 90 and width 32, only 10 bytes are searched.
    if (width > room) width = room;
    const char* field = reinterpret_cast<const char*>(record.Data()) + offset;
    if (std::memchr(field, '\0', width)) return field;
    // No end inside the field: a copy cut to the field's width.
    static std::map<const char*, std::string> copies;
    // Keyed by the field's address: another call for the same field rewrites this copy, while
    // copies of other fields stay where they are, since map nodes do not move.
    std::string& copy = copies[field];
    copy.assign(field, width);
    return copy.c_str();
}

}  // namespace item_data
