// The item factory: a host item with its item object attached, by category,
// and the prefetch of its icon. Skills come from the host's skill data;
// categories without a class of their own get a CBaseItem of their category.
#include "Wareloft.h"

#include <new>

#include "BaseItem.h"
#include "BatRideItem.h"
#include "CardItem.h"
#include "EquipItem.h"
#include "ExpendItem.h"
#include "PetItem.h"
#include "RefItem.h"
#include "RideItem.h"
#include "SkillItem.h"
#include "ItemData.h"
#include "host/IFetchwright.h"
#include "host/IHostItem.h"
#include "host/ISkillData.h"
#include "host/ISkillObject.h"

namespace {

constexpr int PREFETCH_PRIORITY = 25;
constexpr int NO_ICON = -1;
constexpr int SKILL_ITEM_KIND = 2;  // the state of a skill item the player has not learned

// Skill ids carry their level in the last two digits, three for the series
// 349, 388 and 389; ids of other forms name a skill base themselves or none.
unsigned SkillBaseOf(unsigned id) {
    if (id / 10000000u == 3u) {
        const unsigned series = id / 100000u;
        return series == 349u || series == 388u || series == 389u ? id / 1000u : id / 100u;
    }
    if (id / 1000000u != 0u) return 0u;
    return id > 10000u ? id : 0u;
}

// Where the icon number lies in a category's records.
size_t IconFieldOf(int category) {
    switch (category) {
    case ITEM_CATEGORY_EQUIP: return equip_record::ICON;
    case ITEM_CATEGORY_PET: return pet_record::ICON;
    case ITEM_CATEGORY_SKILL: return skill_record::ICON;
    default: return general_record::ICON;
    }
}

}  // namespace

IHostItem* CWareloft::CreateItem(int category, int id) {
    IHostItem* host = nullptr;
    if (category == ITEM_CATEGORY_SKILL) {
        host = CreateSkillEntry(id);
    } else {
        IItem* object = nullptr;
        switch (category) {
        case ITEM_CATEGORY_REFERENCE: object = new (std::nothrow) CRefItem(id); break;
        case ITEM_CATEGORY_GENERAL: object = new (std::nothrow) CExpendItem(id); break;
        case ITEM_CATEGORY_EQUIP: object = new (std::nothrow) CEquipItem(id); break;
        case ITEM_CATEGORY_PET: object = new (std::nothrow) CPetItem(id); break;
        case ITEM_CATEGORY_CARD: object = new (std::nothrow) CCardItem(id); break;
        case ITEM_CATEGORY_SKILL_ITEM: {
            // A skill item is made only for an id with a record (its linked skill).
            const bytes::View record = item_data::Row(GetCategoryTable(ITEM_CATEGORY_SKILL_ITEM), id);
            if (!record.Data()) return nullptr;
            object = new (std::nothrow) CSkillItem(record.I32(general_record::LINKED_SKILL), id);
            break;
        }
        case ITEM_CATEGORY_MOUNT: object = new (std::nothrow) CRideItem(id); break;
        case ITEM_CATEGORY_BATTLE_MOUNT: object = new (std::nothrow) CBatRideItem(id); break;
        default: object = new (std::nothrow) CBaseItem(category, id); break;
        }
        if (!object) return nullptr;
        host = object->GetHost();
        if (!host) {
            object->Release();
            return nullptr;
        }
        // Records the host keeps again, with the size these categories need.
        if (category == ITEM_CATEGORY_GROWTH || category == ITEM_CATEGORY_MOUNT ||
            category == ITEM_CATEGORY_BATTLE_MOUNT) {
            if (const unsigned char* record = GetItemRecord(id))
                host->SetRecord(record, category == ITEM_CATEGORY_GROWTH ? static_cast<int>(general_record::SIZE) : 0);
        }
    }
    if (!host) return nullptr;

    if (m_fetchwright && m_fetchwright->IsActive()) {
        // A reference keeps the record of the category it refers to.
        const int recordCategory = category == ITEM_CATEGORY_REFERENCE ? GetItemCategory(id) : category;
        const bytes::View record = item_data::Record(host, item_data::RecordSize(recordCategory));
        PrefetchIcon(record.Data() ? record.I32(IconFieldOf(category)) : NO_ICON);
    }
    return host;
}

IHostItem* CWareloft::CreateItemById(int id) { return MakeItemOf(id); }

IHostItem* CWareloft::MakeItemOf(int id) {
    FoundRow found;
    const int category = CategoryOf(id, &found);
    const FoundRow outer = m_making;
    m_making = found;
    IHostItem* host = CreateItem(category, id);
    m_making = outer;
    return host;
}

void CWareloft::PrefetchIcon(int iconId) {
    if (m_fetchwright && m_fetchwright->IsActive())
        m_fetchwright->RequestResource(ICON_PICTURE_NORMAL | (iconId & 0xFFFF), PREFETCH_PRIORITY);
}

// A skill entry: a skill item of the host's skill data for the skill's base,
// at the player's level of it when the player has the skill.
IHostItem* CWareloft::CreateSkillEntry(int id) {
    ISkillData* skills = g_wareloftPeers.skillData;
    if (!skills) return nullptr;
    const unsigned uid = static_cast<unsigned>(id);
    const int base = static_cast<int>(SkillBaseOf(uid));
    ISkillObject* skill = skills->GetSkill(base, 1, 0);
    int level = static_cast<int>(uid % 100u);
    if (level < 1) level = 1;
    const unsigned char* record = GetItemRecord(id);
    int kind = SKILL_ITEM_KIND;
    if (skill) {
        level = skill->GetLevel();
        record = skill->GetRecord();
        if (!record) return nullptr;
        kind = skill->GetState();
    }
    ISkillObject* item = skills->CreateSkillItem(base);
    if (!item) return nullptr;
    if (!record) {
        item->Release();
        return nullptr;
    }
    item->SetLevelRecord(level, record);
    item->SetLevel(level);
    item->SetState(kind);
    IHostItem* host = item->GetHostItem();
    if (!host) {
        item->Release();
        return nullptr;
    }
    host->SetRecord(record, 0);
    return host;
}
