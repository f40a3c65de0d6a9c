// The skills that equipment brings: the equipment skill of a piece and the
// skills of its suit's levels, announced as the piece is put on, taken off,
// broken or repaired; the announcement of a learned skill with its hand-over
// to the new-arrival bar; and the use of the first bag item of an item group.
#include "Wareloft.h"

#include <vector>

#include "Events.h"
#include "ItemData.h"
#include "ItemLibraryLinks.h"
#include "SkillIds.h"
#include "TooltipRecords.h"
#include "host/IAssetry.h"
#include "host/IDataTable.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/ISkillData.h"
#include "host/ISkillObject.h"

namespace {

constexpr int SKILL_NOTICE_LEARNED = 8;  // EVT_SKILL_NOTICE: a skill gained or lost (param1 1, the skill, learned)
constexpr int FIND_BY_ITEM_ID = 16;      // the search kind of IItemContainer::FindIndex for skills
constexpr int SUIT_DURABLE_MEMBERS = 1;  // GetSuitInfo: only members that are not broken count
constexpr int MESSAGE_GROUP_ITEM_MISSING = 53000;
constexpr int SKILL_GROUP_IDS_FROM = 10000000;  // a group id above this is a skill

}  // namespace

void CWareloft::UpdateEquipSkills(IHostItem* item, int kind, bool quiet, int flag) {
    const bytes::View data = item_data::EquipData(item);
    if (!item || !item->GetItem() || !data.Data()) return;
    const bool on = kind == EQUIP_SKILLS_ON || kind == EQUIP_SKILLS_REPAIRED;

    // The equipment skill; another worn piece with the same skill keeps it.
    const int skill = data.I32(equip_data::SKILL_ID);
    if (skill > 0) {
        bool shared = false;
        if (IItemContainer* worn = GetContainer(CONTAINER_EQUIPPED))
            for (int i = 0, n = worn->GetCapacity(); i < n && !shared; ++i) {
                IHostItem* other = worn->GetItem(i);
                const bytes::View otherData = item_data::EquipData(other);
                shared = other && other != item && otherData.Data() && otherData.I32(equip_data::SKILL_ID) == skill;
            }
        if (on)
            NotifySkillLearned(skill, true, quiet, flag);
        else if (!shared)
            NotifySkillLearned(skill, false, quiet, flag);
    }

    // The suit's skills of the level the worn members reach.
    const int suit = data.I32(equip_data::SUIT_ID);
    IAssetry* assetry = g_wareloftPeers.assetry;
    if (suit <= 0 || !assetry || !assetry->FindRecord(TABLE_SUITS, suit, 4)) return;
    std::vector<int> members;
    std::vector<int> worn;
    std::vector<int> bonuses;
    std::vector<int> bonusSkills;
    std::vector<int> activeSkills;
    GetSuitInfo(suit, &members, &worn, &bonuses, &bonuses, &bonusSkills, &activeSkills, SUIT_DURABLE_MEMBERS);
    const size_t g = worn.size();
    auto announceLevel = [&](const std::vector<int>& pairs, bool learned) {
        const int a = pairs[2 * g - 2];
        const int b = pairs[2 * g - 1];
        if (a > 0) NotifySkillLearned(a, learned, quiet, flag);
        if (b > 0) NotifySkillLearned(b, learned, quiet, flag);
    };
    // Both skills of a level are read from the active skills, which hold two
    // a level reached: the level must be there before either is read.
    const bool levelThere = g >= 1 && 2 * g <= activeSkills.size();
    switch (kind) {
    case EQUIP_SKILLS_ON:
        if (levelThere) announceLevel(activeSkills, true);
        break;
    case EQUIP_SKILLS_OFF:
    case EQUIP_SKILLS_BROKEN:
        if (g >= 1 && g <= bonusSkills.size() && levelThere) announceLevel(activeSkills, false);
        break;
    case EQUIP_SKILLS_REPAIRED:
        if (g < bonusSkills.size()) NotifySkillLearned(bonusSkills[g], true, quiet, flag);
        break;
    default: break;
    }
}

void CWareloft::NotifySkillLearned(int skillId, bool learned, bool quiet, int flag) {
    if (!learned || flag == 0) {
        SendEvent4(EVT_SKILL_NOTICE, SKILL_NOTICE_LEARNED, 1, skillId, 0, 0);
        return;
    }
    SendEvent4(EVT_SKILL_NOTICE, SKILL_NOTICE_LEARNED, 1, skillId, 1, 0);
    ISkillData* skills = g_wareloftPeers.skillData;
    if (quiet || !skills) return;
    const bytes::View record(skills->GetSkillRecord(skillId), skill_record::SIZE);
    if (!record.Data() || record.I16(skill_record::FLAGS) == 0) return;

    // A skill whose family the shortcut bar holds is in reach already.
    const int family = SkillFamily(skillId);
    IItemContainer* bar = GetContainer(CONTAINER_SHORTCUT_BAR);
    if (bar && bar->FindIndex(FIND_BY_ITEM_ID, family, 0) != -1) return;
    ISkillObject* object = skills->GetSkill(family, 1, 0);
    IHostItem* entry = object ? object->GetHostItem() : nullptr;
    if (!entry) return;
    IItemContainer* arrivals = GetContainer(CONTAINER_NEW_ARRIVAL);
    if (arrivals && arrivals->FindIndex(FIND_BY_ITEM_ID, entry->GetId(), 0) == -1 && g_itemLinks.addToNewArrivalBar)
        g_itemLinks.addToNewArrivalBar(entry);
}

bool CWareloft::UseFirstOfGroup(int groupId) {
    std::vector<int> ids;
    if (GetGroupItems(groupId, &ids) == 0)
        return groupId > SKILL_GROUP_IDS_FROM - 1 && UseItemAsSkill(groupId, 0, 0, 0, 0, 0, 0) != 0;
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    if (!bag) return false;
    IDataTable* general = m_tables[TABLE_SLOT_GENERAL];
    for (int id : ids)
        for (int cell = 0, n = bag->GetCapacity(); cell < n; ++cell) {
            if (bag->GetIdAt(cell) != id) continue;
            const bytes::View record(general ? general->FindRow(id, 4) : nullptr, general_record::SIZE);
            if (!record.Data()) continue;
            return UseItemAsSkill(record.I32(general_record::LINKED_SKILL), id, CONTAINER_BAG, cell, 0, 0, 0) != 0;
        }
    if (INudgery* messages = g_wareloftPeers.nudgery)
        messages->ShowMessageText(0, MESSAGE_GROUP_ITEM_MISSING, "%s", STORED("背包中缺少对应道具"));
    return false;
}
