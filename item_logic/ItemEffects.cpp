#include "ItemEffects.h"

#include "Bytes.h"
#include "ItemRecords.h"
#include "host/IDataTable.h"
#include "host/IGlintry.h"

void ItemEffectIndex::Load(IDataTable* file) {
    if (!file) return;
    for (int i = 0, rows = file->GetRowCount(); i < rows; ++i) {
        const unsigned char* row = file->GetRow(i);
        if (!row) continue;
        const bytes::View effect(row, item_effect_row::SIZE);
        m_effects[effect.I32(item_effect_row::ITEM_ID)] = ItemEffect{effect.I32(item_effect_row::EFFECT_ID), -1};
    }
}

ItemEffect* ItemEffectIndex::Find(int itemId) {
    auto it = m_effects.find(itemId);
    return it == m_effects.end() ? nullptr : &it->second;
}

void ItemEffectIndex::StopAll(IGlintry* effects) {
    if (!effects) return;
    for (auto& [id, effect] : m_effects) {
        if (effect.handle < 0) continue;
        effects->StopEffect(effect.handle);
        effect.handle = -1;
    }
}
