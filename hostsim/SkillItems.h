// The skill objects of the host's skill data: the player's learned skills
// (ISkillData::GetSkill, kept here and set by a test) and the skill items
// made for cells (ISkillData::CreateSkillItem). Each is the behaviour object
// of its host item, which it makes on the first GetHostItem with the id of
// its record (its base id without one). Releasing a skill item's host item
// releases the skill item; a learned skill keeps its host item (the skill
// panel's) for as long as the player has the skill.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "CallLog.h"
#include "Items.h"
#include "host/ISkillObject.h"

namespace hostsim {

class HostSkill final : public ISkillObject {
public:
    HostSkill(CallLog& calls, Goodsbase& goods, int baseId, bool learned);
    ~HostSkill();

    // IItem: a learned skill stays with the skill data; a skill item is deleted.
    void Release() override;
    void Draw(const ItemCellArgs*, int, int, int, int, uint32_t, int, int) override {}
    void Update(int) override {}
    const char* GetTooltip(unsigned char*, bool, int) override { return nullptr; }
    IHostItem* GetHost() override { return m_host; }
    void Bind(IHostItem*, const void*, int) override {}
    IImage* CreateIcon(int) override { return nullptr; }
    bool NeedsBindWarning() override { return false; }
    void GetNameAndColour(char*, int, char*, int) override {}

    int GetState() override { return state; }
    void SetState(int value) override;
    int GetLevel() override { return level; }
    void SetLevel(int value) override;
    const unsigned char* GetRecord() override { return record; }
    IHostItem* GetHostItem() override;
    void SetLevelRecord(int level, const void* record) override;
    int GetValue(int) override { return value; }
    int GetItemId() override { return itemId; }
    int GetRequirementA(int) override { return requirementA; }
    int GetRequirementB(int) override { return requirementB; }
    // Skill ids carry their level in the last two digits (three for the
    // series 349, 388 and 389).
    int GetLevelSkillId(int level) override;
    void SetShortcutState(int value) override;

    int BaseId() const { return m_baseId; }
    // Skill items made and not released.
    static int AliveItems();

    int state = 0;
    int level = 0;
    int value = 0;
    int itemId = 0;  // what GetItemId answers
    int requirementA = 0;  // what GetRequirementA and GetRequirementB answer
    int requirementB = 0;
    const unsigned char* record = nullptr;
    bool hostless = false;  // GetHostItem answers null
    std::string ownRecord;  // the record's bytes when the skill keeps its own

private:
    CallLog& m_calls;
    Goodsbase& m_goods;
    int m_baseId;
    bool m_learned;
    IHostItem* m_host = nullptr;
};

class SkillItems {
public:
    SkillItems(CallLog& calls, Goodsbase& goods) : m_calls(calls), m_goods(goods) {}
    // The player learns the skill of a base id (replacing what was there).
    HostSkill& Learn(int baseId, int level, const unsigned char* record, int state);
    // The same with a record the skill keeps a copy of (none when empty).
    HostSkill& Learn(int baseId, int level, const std::string& record, int state);
    // The player no longer has the skill.
    void Forget(int baseId) { m_learned.erase(baseId); }
    // The learned skill of a base id, or null.
    ISkillObject* Learned(int baseId);
    // A new skill item, or null while `refuse` is set.
    ISkillObject* CreateSkillItem(int baseId);
    bool refuse = false;
    // With it, the skill items made from now on answer no host item.
    bool hostless = false;

private:
    CallLog& m_calls;
    Goodsbase& m_goods;
    std::map<int, std::unique_ptr<HostSkill>> m_learned;
};

}  // namespace hostsim
