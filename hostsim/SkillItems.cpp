/*
 * Keeps skill objects under two lifetimes, chosen by m_learned. A learned skill belongs to the
 * m_learned map of SkillItems and goes when it is replaced or forgotten; a skill item belongs to
 * its caller and deletes itself in Release. Both make their host item on demand in GetHostItem.
 */
#include "SkillItems.h"

#include "Bytes.h"
#include "ItemRecords.h"

namespace hostsim {

namespace {
int g_aliveSkillItems = 0;
}

HostSkill::HostSkill(CallLog& calls, Goodsbase& goods, int baseId, bool learned)
    : m_calls(calls), m_goods(goods), m_baseId(baseId), m_learned(learned) {
    if (!m_learned) ++g_aliveSkillItems;
}

HostSkill::~HostSkill() {
    if (!m_learned) --g_aliveSkillItems;
    // A learned skill's host item goes with the skill (a skill item is
    // released through its host item, which is then already gone).
    if (m_learned && m_host) {
        // Detaching comes first, so the host item no longer points at this half-destroyed skill
        // when it is released.
        m_host->AttachItem(nullptr);
        m_host->Release();
    }
}

int HostSkill::AliveItems() { return g_aliveSkillItems; }

void HostSkill::Release() {
    m_calls.Add("ISkillObject::Release", Args(m_baseId));
    // The map's unique_ptr owns a learned skill, so deleting it here would free it twice.
    if (!m_learned) delete this;
}

void HostSkill::SetState(int value) {
    m_calls.Add("ISkillObject::SetState", Args(m_baseId, value));
    state = value;
}

void HostSkill::SetLevel(int value) {
    m_calls.Add("ISkillObject::SetLevel", Args(m_baseId, value));
    level = value;
}

void HostSkill::SetLevelRecord(int newLevel, const void* newRecord) {
    m_calls.Add("ISkillObject::SetLevelRecord", Args(m_baseId, newLevel));
    level = newLevel;
    // The pointer is kept without a copy, so the bytes must outlive their use here.
    record = static_cast<const unsigned char*>(newRecord);
}

IHostItem* HostSkill::GetHostItem() {
    // The item is made once; a record set later does not change its id.
    if (m_host || hostless) return m_host;
    const int id = record ? bytes::I32(record, skill_record::SIZE, skill_record::SKILL_ID) : m_baseId;
    m_host = m_goods.MakeItem(ITEM_CATEGORY_SKILL, id);
    m_host->AttachItem(this);
    return m_host;
}

HostSkill& SkillItems::Learn(int baseId, int level, const unsigned char* record, int state) {
    auto skill = std::make_unique<HostSkill>(m_calls, m_goods, baseId, true);
    skill->level = level;
    skill->record = record;
    skill->state = state;
    HostSkill& learned = *skill;
    m_learned[baseId] = std::move(skill);
    return learned;
}

HostSkill& SkillItems::Learn(int baseId, int level, const std::string& record, int state) {
    HostSkill& skill = Learn(baseId, level, nullptr, state);
    skill.ownRecord = record;
    // The pointer is taken after the copy, since it must point into the skill's own string.
    if (!record.empty()) skill.record = reinterpret_cast<const unsigned char*>(skill.ownRecord.data());
    return skill;
}

ISkillObject* SkillItems::Learned(int baseId) {
    auto it = m_learned.find(baseId);
    return it == m_learned.end() ? nullptr : it->second.get();
}

ISkillObject* SkillItems::CreateSkillItem(int baseId) {
    if (refuse) return nullptr;
    auto* item = new HostSkill(m_calls, m_goods, baseId, false);
    item->hostless = hostless;
    return item;
}

void HostSkill::SetShortcutState(int value) { m_calls.Add("ISkillObject::SetShortcutState", Args(m_baseId, value)); }

int HostSkill::GetLevelSkillId(int level) {
    const int series = m_baseId / 100;
    // Base id 34901 is in series 349, so level 5 gives 34901005; base id 12301 at level 5 gives
    // 1230105.
    const bool threeDigits = series == 349 || series == 388 || series == 389;
    return m_baseId * (threeDigits ? 1000 : 100) + level;
}

}  // namespace hostsim
