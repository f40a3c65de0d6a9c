// The equipment-skill upgrade's cells: cell queries, tooltips and drawing,
// placing the equipment by drag or right click, and the refresh of the
// material cells with the bag cells they grey.
#include <algorithm>
#include <vector>

#include "EquipUpdateSkill.h"
#include "IEquipItem.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "TableRows.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/IVistapane.h"

namespace {


// Turns input on the skill upgrade dialog into a placed piece of equipment and matches its
// material cells to the bag. A drop or a right click goes through PlaceChecked, which turns away
// equipment without a skill, to PlaceSkillEquip, which stores the bag cell and calls Refresh.
// Refresh finds the skill's row, rebuilds cells 1 to 5, greys the bag cells that hold the
// materials and sets m_ready for the upgrade request. Drawing relies on the row and on the
// shortfall mark Refresh leaves on an item.
bytes::View Read(const HookRecord& record) { return bytes::View(record.Data(), record.Size()); }

// The equipment skill a piece carries (0 or less: none).
int SkillOf(IEquipItem* equip) {
    // A null piece gives 0, the same as a piece without a skill, so callers need only test for
    // more than 0.
    return equip ? bytes::View(equip->GetEquipData(), equip_data::SIZE).I32(equip_data::SKILL_ID) : 0;
}

// The material records lie 38 bytes apart: for k = 2 the id is read at 46 + 2 * 38 = 122.
int MaterialId(const bytes::View& row, int k) {
    return row.I32(skill_upgrade_row::MATERIAL_ID + static_cast<size_t>(k) * skill_upgrade_row::MATERIAL_STRIDE);
}
// Each need lies 36 bytes after its id: for k = 2 at 82 + 2 * 38 = 158.
int MaterialNeed(const bytes::View& row, int k) {
    return row.I16(skill_upgrade_row::MATERIAL_NEED + static_cast<size_t>(k) * skill_upgrade_row::MATERIAL_STRIDE);
}

}  // namespace

int CEquipUpdateSkill::OnQueryCell(HookRecord record) {
    return SetQuerySwitchesFor(record, CONTAINER_SKILL_UPGRADE, true, true, true) ? 1 : 0;
}

int CEquipUpdateSkill::OnCellTooltip(HookRecord record) {
    // The dialog's own cells, while it is open.
    return IsDialogOpen() && PutDialogCellTooltip(record, DialogCellsOwn(), CONTAINER_SKILL_UPGRADE,
                                            "请将需要洗胚的胚子拖动到这里", CELL_TOOLTIP_CHARS)
               ? 1
               : 0;
}

int CEquipUpdateSkill::NeededOf(int itemId) const {
    for (int k = 0; k < UPDATE_SKILL_MATERIALS; ++k)
        if (MaterialId(m_row, k) == itemId) return MaterialNeed(m_row, k);
    return 0;
}

int CEquipUpdateSkill::OnCellDraw(HookRecord record) {
    const bytes::View cell = Read(record);
    if (!cell.Data() || cell.I32(hook_draw::CONTAINER) != CONTAINER_SKILL_UPGRADE) return 0;
    const int index = cell.I32(hook_draw::INDEX);
    IHostItem* item = ItemInCell(DialogCellsOwn(), index);
    DrawCellItem(record, item);
    // Cell 0 holds the equipment and gets no count; only general items in cells 1 to 5 do.
    if (item && index > UPDATE_SKILL_EQUIP_CELL && index < UPDATE_SKILL_CELLS &&
        item->GetCategory() == ITEM_CATEGORY_GENERAL && m_items) {
        const uint32_t colour = item->GetAttr(ITEM_ATTR_SHORTFALL) != 0 ? MATERIAL_SHORT_COLOUR : MATERIAL_COUNT_COLOUR;
        // The number drawn is the amount the upgrade needs, not the amount in the bag; the colour
        // alone tells whether the bag has enough.
        m_items->DrawStackCount(reinterpret_cast<const ItemCellArgs*>(record.Data()), NeededOf(item->GetId()), colour,
                                false);
    }
    return 1;
}

// Uses m_items without a test, so callers must check it first, as both do. Equipment without a
// skill still returns 1, since the message has already answered the input; 0 means the item is no
// equipment.
int CEquipUpdateSkill::PlaceChecked(int index) {
    IEquipItem* equip = EquipItemOf(m_items->GetItem(CONTAINER_BAG, index));
    if (!equip) return 0;
    if (SkillOf(equip) > 0)
        PlaceSkillEquip(CONTAINER_BAG, index);
    else
        ShowMessage(TEXT_UPDATE_SKILL_NO_SKILL);
    return 1;
}

int CEquipUpdateSkill::OnCellDrop(HookRecord record) {
    const bytes::View drop = Read(record);
    if (!drop.Data() || !m_items || !m_messages) return 0;
    // Only a drag from the bag onto cell 0 is taken; a drop onto a material cell returns 0.
    if (drop.I32(hook_drop::SRC_CONTAINER) != CONTAINER_BAG || drop.I32(hook_drop::DST_CONTAINER) != CONTAINER_SKILL_UPGRADE ||
        drop.I32(hook_drop::DST_INDEX) != UPDATE_SKILL_EQUIP_CELL)
        return 0;
    // Whatever is dropped onto the equipment cell stays out of other hands.
    PlaceChecked(drop.I32(hook_drop::SRC_INDEX));
    return 1;
}

int CEquipUpdateSkill::OnCellRightClick(HookRecord record) {
    const bytes::View cell = Read(record);
    if (!cell.Data() || !IsDialogOpen() || !m_items || !m_messages || !DialogCellsOwn()) return 0;
    if (cell.I32(hook_cell::CONTAINER) != CONTAINER_BAG) return 0;
    // Unlike the drop, a right click on something that is no equipment returns 0.
    return PlaceChecked(cell.I32(hook_cell::INDEX));
}

// The bag location is stored because RefreshPlaced and the request find the piece through it
// later. The dialog cell gets a reference to the bag's piece, whereas the material cells hold
// newly created items.
void CEquipUpdateSkill::PlaceSkillEquip(int container, int index) {
    if (container == -1 || index == -1) return;
    m_cellContainer = container;
    m_cellIndex = index;
    IHostItem* item = m_items ? m_items->GetItem(container, index) : nullptr;
    IItemContainer* cells = DialogCellsOwn();
    if (!item || !cells) return;
    PutReference(m_items, cells, UPDATE_SKILL_EQUIP_CELL, container, index);
    Refresh(item);
}

void CEquipUpdateSkill::RefreshPlaced() { Refresh(m_items ? m_items->GetItem(m_cellContainer, m_cellIndex) : nullptr); }

// Looks up the row and tells the script, gives back the old greying, empties the material cells,
// then fills them and greys anew. This order lets a piece without a row still clear what the
// previous one left behind.
void CEquipUpdateSkill::Refresh(IHostItem* item) {
    const int skill = SkillOf(EquipItemOf(item));
    m_row = skill > 0 ? table_rows::FirstKeyed(m_skillTable, skill) : bytes::View();
    if (m_ui) {
        if (m_row.Data())
            m_ui->FireScriptEvent(UI_EVENT_UPDATE_UPDATE_SKILL, STORED("%d, %d"), m_row.I16(skill_upgrade_row::SHOWN),
                                  m_row.I32(skill_upgrade_row::MONEY));
        else
            m_ui->FireScriptEvent(UI_EVENT_UPDATE_UPDATE_SKILL, STORED("%d, %d"), UPDATE_SKILL_NO_ROW_SHOWN, 0);
    }
    // Stays true until a material falls short.
    m_ready = true;
    IItemContainer* bag = m_items ? m_items->GetContainer(CONTAINER_BAG) : nullptr;
    // What an earlier refresh greyed is given back first, whatever this one finds.
    m_reserved.Release(bag);
    IItemContainer* cells = DialogCellsOwn();
    if (!cells) return;
    // Starts at cell 1, so the equipment stays in place while its materials are rebuilt.
    for (int cell = UPDATE_SKILL_EQUIP_CELL + 1; cell < UPDATE_SKILL_CELLS; ++cell) cells->RemoveItem(cell);
    if (!m_row.Data()) return;
    // Collects the bag cells of all materials, so that they are greyed in one call after the loop.
    std::vector<int> gathered;
    for (int k = 0; k < UPDATE_SKILL_MATERIALS; ++k) {
        const int id = MaterialId(m_row, k);
        // A skipped material leaves its cell empty and the others do not move up: ids at k = 0 and
        // k = 2 fill cells 1 and 3.
        if (id <= 0) continue;
        IHostItem* material = PutNewItem(cells, UPDATE_SKILL_EQUIP_CELL + 1 + k, m_items->CreateItem(ITEM_CATEGORY_GENERAL, id));
        const int need = MaterialNeed(m_row, k);
        // Must come before the vector: a negative need turned into size_t would ask for an
        // enormous size.
        if (need <= 0 || !bag) continue;
        std::vector<int> found(static_cast<size_t>(need));
        // The clamp keeps the copy below inside the vector. With a need of 5 and 3 bag cells
        // found, got is 3: the material is marked short, m_ready becomes false and those 3 cells
        // are still greyed.
        const int got = std::clamp(bag->CollectById(1, id, found.data(), need), 0, need);
        if (got < need) {
            m_ready = false;
            if (material) material->SetAttr(ITEM_ATTR_SHORTFALL, 1);
        }
        gathered.insert(gathered.end(), found.begin(), found.begin() + got);
    }
    m_reserved.Grey(bag, gathered.data(), static_cast<int>(gathered.size()));
}
