/*
 * Keeps one effect number and latest handle per item id, beside a list of started handles, because
 * several host items of one id can play at once and the index remembers just one.
 */
#include "ItemEffects.h"

#include <algorithm>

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

// The pointer leads into the index, so a handle stored through it is one StopAll will find.
ItemEffect* ItemEffectIndex::Find(int itemId) {
    auto it = m_effects.find(itemId);
    return it == m_effects.end() ? nullptr : &it->second;
}

void ItemEffectIndex::NoteStarted(intptr_t handle) {
    if (handle >= 0) m_started.push_back(handle);
}

void ItemEffectIndex::StopAll(IGlintry* effects) {
    if (!effects) return;
    std::vector<intptr_t> handles = m_started;
    for (auto& [id, effect] : m_effects) {
        if (effect.handle >= 0) handles.push_back(effect.handle);
        effect.handle = -1;
    }
    // The latest handle may stand in both sources, and unique drops only neighbours: 7, 4, 7
    // becomes 4, 7.
    std::sort(handles.begin(), handles.end());
    handles.erase(std::unique(handles.begin(), handles.end()), handles.end());
    for (intptr_t handle : handles) effects->StopEffect(handle);
    m_started.clear();
}
