#include "ItemData.h"

#include <cstring>
#include <map>
#include <string>

#include "IEquipItem.h"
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

IEquipItem* EquipObject(IHostItem* item) { return item ? dynamic_cast<IEquipItem*>(item->GetItem()) : nullptr; }

int Count(IHostItem* item) { return item ? item->GetAttr(ITEM_ATTR_COUNT) : 0; }

bool IsBound(IHostItem* item) { return Instance(item).U8(item_instance::BOUND) != 0; }

bool IsNotExpired(IHostItem* item, int category) {
    bytes::View instance = Instance(item);
    if (!instance.Data()) return true;
    size_t kind = item_instance::general::TIME_LIMIT_KIND;
    size_t seconds = item_instance::general::SECONDS_LEFT;
    if (category == ITEM_CATEGORY_EQUIP) {
        kind = item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND;
        seconds = item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT;
    }
    return instance.U8(kind) == 0 || instance.I32(seconds) > 0;
}

const char* FieldText(const bytes::View& record, size_t offset, size_t width) {
    if (!record.Has(offset, 1)) return "";
    size_t room = record.Size() - offset;
    if (width > room) width = room;
    const char* field = reinterpret_cast<const char*>(record.Data()) + offset;
    if (std::memchr(field, '\0', width)) return field;
    // No end inside the field: a copy cut to the field's width.
    static std::map<const char*, std::string> copies;
    std::string& copy = copies[field];
    copy.assign(field, width);
    return copy.c_str();
}

size_t CopyGbkText(char* field, size_t size, const char* text) {
    if (!field || size == 0) return 0;
    std::memset(field, 0, size);
    if (!text) return 0;
    size_t length = 0;
    while (text[length] != '\0') {
        const unsigned char lead = static_cast<unsigned char>(text[length]);
        // A lead byte and the byte after it are one character.
        const size_t width = lead >= 0x81 && lead <= 0xFE && text[length + 1] != '\0' ? 2 : 1;
        if (length + width > size - 1) break;
        length += width;
    }
    std::memcpy(field, text, length);
    return length;
}

}  // namespace item_data
