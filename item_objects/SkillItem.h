// CSkillItem: the item object of general items that carry a linked skill
// (category 8). It keeps the skill's cooldown value and draws the skill's
// cooldown over its cell; its tooltip is the module's description.
#pragma once

#include "IItem.h"
#include "TItemObject.h"

class CSkillItem final : public TItemObject<ISkillItem> {
public:
    // A host item of category 8 with the id's general record; the linked
    // skill's record (skill table) gives the cooldown value, also when the
    // object gets no host item.
    CSkillItem(int linkedSkillId, int id);

    // No large icon; the count capped above 99; the cooldown over the cell.
    void Draw(const ItemCellArgs* cell, int flags, int cellState, int containerId, int plain, uint32_t tint,
              int unused1, int unused2) override;
    const char* GetTooltip(unsigned char* cellRecord, bool singleLine, int viewMode) override;
    IImage* CreateIcon(int size) override;

    int GetSkillId() override { return m_skillId; }
    void SetCoolDownValue(int value) override { m_coolDownValue = value; }
    int GetCoolDownValue() override { return m_coolDownValue; }
    bool IsNotExpired() override;
    bool IsBound() override { return IsBoundItem(); }

private:
    int m_coolDownValue = 0;
    int m_skillId = 0;
    const unsigned char* m_skillRecord = nullptr;
};
