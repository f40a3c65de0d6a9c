// Presets of the shortcut bar: built from the preset table, applied over the
// player's bar (remembered once, at the first application), and the player's
// bar restored. Applying sets the preset's skill levels and selects its
// first selectable skill; restoring selects the player's saved default skill.
#include "ShortcutMgr.h"

#include "Bytes.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemLibraryLinks.h"
#include "ItemRecords.h"
#include "SkillIds.h"
#include "TableRows.h"
#include "ValueKeys.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/ISkillData.h"
#include "host/ISkillObject.h"
#include "host/ISkillSelector.h"
#include "host/IValueStore.h"

namespace {

// The key text of the saved default skill has room for this many bytes.
constexpr size_t DEFAULT_SKILL_KEY_SIZE = 1280;
// The shortcut attribute of an item whose count comes from the bag.
constexpr int EXTRA_BAG = 1;

bool IsItemId(int id) { return id / 10000000 == 2; }

// The skill object of a skill entry: the player's skill of the id's family.
ISkillObject* SkillOf(ISkillData* skills, int id) {
    if (!skills) return nullptr;
    return skills->GetSkill(IsSkillId(id) ? SkillFamily(id) : id, 1, 0);
}

// Puts an item into a cell; the container takes it, or it is given back.
void PutInto(IItemContainer* bar, int cell, IHostItem* item, int count) {
    if (!item) return;
    if (bar->SetItem(cell, item, count) < 0) item->Release();
}

}  // namespace

IWareloft* CShortcutMgr::Items() { return g_itemLinks.itemModule; }

IItemContainer* CShortcutMgr::Bar() {
    IWareloft* items = Items();
    IGoodsbase* goods = items ? items->GetGoodsbase() : nullptr;
    return goods ? goods->GetContainer(CONTAINER_SHORTCUT_BAR, 0) : nullptr;
}

ShortcutPreset CShortcutMgr::PresetFromTable(int presetId) {
    ShortcutPreset preset;
    if (presetId == -1) return preset;
    // The row is the host's: it is read no further than its table's rows.
    const bytes::View row =
        table_rows::Record(m_tables, shortcut_preset_row::TABLE, presetId, shortcut_preset_row::KEY_SIZE);
    if (!row.Data()) return preset;
    for (size_t i = 0; i < shortcut_preset_row::ID_COUNT; ++i) {
        const int id = row.I32(shortcut_preset_row::IDS + 4 * i);
        ShortcutEntry entry;
        if (IsSkillId(id)) {
            entry.kind = SHORTCUT_ENTRY_SKILL;
            entry.id = id;
        } else if (IsItemId(id)) {
            entry.kind = SHORTCUT_ENTRY_ITEM;
            entry.id = id;
        }
        preset.entries.push_back(entry);
    }
    return preset;
}

int CShortcutMgr::AddPreset(int presetId) {
    m_presets.push_back(PresetFromTable(presetId));
    return static_cast<int>(m_presets.size()) - 1;
}

ShortcutPreset* CShortcutMgr::GetPreset(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_presets.size()) return nullptr;
    return &m_presets[static_cast<size_t>(index)];
}

void CShortcutMgr::Snapshot(IItemContainer* bar) {
    m_saved.entries.clear();
    const int cells = bar->GetCapacity();
    for (int cell = 0; cell < cells; ++cell) {
        ShortcutEntry entry;
        if (IHostItem* item = bar->GetItem(cell)) {
            entry.id = item->GetId();
            if (item->GetCategory() == ITEM_CATEGORY_SKILL) {
                entry.kind = SHORTCUT_ENTRY_SKILL;
            } else {
                entry.kind = SHORTCUT_ENTRY_ITEM;
                entry.extra = item->GetAttr(ITEM_ATTR_SHORTCUT_EXTRA);
            }
        }
        m_saved.entries.push_back(entry);
    }
}

void CShortcutMgr::Fill(IItemContainer* bar, const ShortcutPreset& preset) {
    IWareloft* items = Items();
    if (!items) return;
    bar->Clear();
    for (size_t i = 0; i < preset.entries.size(); ++i) {
        const ShortcutEntry& entry = preset.entries[i];
        const int cell = static_cast<int>(i);
        if (entry.kind == SHORTCUT_ENTRY_SKILL) {
            PutInto(bar, cell, items->CreateItem(ITEM_CATEGORY_SKILL, entry.id), 1);
        } else if (entry.kind == SHORTCUT_ENTRY_ITEM) {
            IHostItem* item = items->CreateItemById(entry.id);
            if (!item) continue;
            int total = 0;
            if (entry.extra == CONTAINER_PAGED_STORE) {
                item->SetAttr(ITEM_ATTR_SHORTCUT_EXTRA, CONTAINER_PAGED_STORE);
                items->FindInContainer(entry.id, CONTAINER_PAGED_STORE, 0, nullptr, nullptr, &total);
            } else {
                item->SetAttr(ITEM_ATTR_SHORTCUT_EXTRA, EXTRA_BAG);
                items->FindInBag(entry.id, 0, nullptr, nullptr, &total);
            }
            PutInto(bar, cell, item, total);
        }
    }
}

void CShortcutMgr::SetSkillLevels(const ShortcutPreset& preset) {
    for (const ShortcutEntry& entry : preset.entries) {
        if (entry.kind != SHORTCUT_ENTRY_SKILL) continue;
        // A preset names the level in the id's last digits; an exact
        // multiple sets level 0.
        if (ISkillObject* skill = SkillOf(m_skills, entry.id)) skill->SetLevel(SkillLevel(entry.id));
    }
}

int CShortcutMgr::SelectableSkill(const ShortcutPreset& preset) {
    for (const ShortcutEntry& entry : preset.entries) {
        if (entry.kind != SHORTCUT_ENTRY_SKILL) continue;
        ISkillObject* skill = SkillOf(m_skills, entry.id);
        // The shortcut kind is the record's byte at TYPE.
        const bytes::View record(skill ? skill->GetRecord() : nullptr, skill_record::SIZE);
        if (record.Data() && record.I8(skill_record::TYPE) == skill_record::TYPE_SELECTABLE) return entry.id;
    }
    return 0;
}

int CShortcutMgr::Select(int skillId) {
    ISkillSelector* selector = m_skills ? m_skills->GetSkillSelector() : nullptr;
    return selector ? selector->Select(skillId, 0) : 0;
}

int CShortcutMgr::ApplyPreset(int index) {
    IItemContainer* bar = Bar();
    if (!bar) return 0;
    // Only the first application remembers the player's bar; applying
    // another preset over one keeps it.
    if (!m_applied) Snapshot(bar);
    const ShortcutPreset* preset = GetPreset(index);
    if (!preset) return 0;
    Fill(bar, *preset);
    SetSkillLevels(*preset);
    const int answer = Select(SelectableSkill(*preset));
    m_applied = true;
    return answer;
}

void CShortcutMgr::RestoreDefaultSkill() {
    if (!m_actors || !m_store) return;
    IActor* player = m_actors->GetMainPlayer();
    char key[DEFAULT_SKILL_KEY_SIZE];
    if (!FormatDefaultSkillKey(player, key, sizeof key)) return;
    const int skillId = m_store->GetValue(key);
    Select(skillId);
}

void CShortcutMgr::RestoreBar() {
    if (!m_applied) return;
    if (IItemContainer* bar = Bar()) Fill(bar, m_saved);
    RestoreDefaultSkill();
    m_applied = false;
}
