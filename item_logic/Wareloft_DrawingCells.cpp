// The cell-draw hook: every item cell the host draws passes here. It draws
// what lies around and over the item: backgrounds, closed bag cells and the
// ones offered for purchase, the drag highlight on equipment positions, the
// item itself through its object with the right tint, the red tint and mark
// of unusable items, the grey mask of locked stacks, the item's own effect,
// the cooldown overlay, the hover frame and the shortcut bar's extras.
#include "Wareloft.h"
#include "WareloftCells.h"
#include "WareloftNumbers.h"

#include <cstdio>

#include "CellBox.h"
#include "ICoolDownMgr2.h"
#include "IEquipItem.h"
#include "IEquipSuitSystem.h"
#include "IItem.h"
#include "ItemData.h"
#include "Saturating.h"
#include "ItemObjectOf.h"
#include "ItemTables.h"
#include "Platform.h"
#include "SkillIds.h"
#include "host/IActor.h"
#include "host/IBarterhall.h"
#include "host/IDataTable.h"
#include "host/IEffect.h"
#include "host/IGlintry.h"
#include "host/IHostItem.h"
#include "host/IImage.h"
#include "host/IInputState.h"
#include "host/IItemContainer.h"
#include "host/IRenderer.h"
#include "host/ISkillData.h"
#include "host/ISkillHolder.h"
#include "host/ISkillObject.h"
#include "host/IStoragePanel.h"
#include "host/ITooltipSource.h"
#include "host/IVistapane.h"

namespace {

constexpr int CLOSED_CELLS_SHOWN_FROM = 60;
constexpr int CONTAINER_GRID_BACKGROUND = 58;
constexpr int DRAG_FRAME_MS = 50;
constexpr int GATHER_TOOL = 371012;
constexpr int GATHER_TOOL_SKILL = 37101201;
constexpr uint32_t TINT_RED = 0xFFFF0000u;
constexpr uint32_t COUNT_COLOUR = 0xFFFFFFFFu;
// Handle values below 0 are states kept on the item: -1 asks DrawItemEffect for a lookup, -2
// records that the lookup was made and nothing plays. Playing effects have 0 or more.
constexpr int EFFECT_NONE = -2;
constexpr int EFFECT_NOT_LOOKED_UP = -1;
// Ids from here to SKILL_BASE_LAST name a skill without its level; DrawCellCoolDown turns them
// into the id of a level.
constexpr int SKILL_BASE_FIRST = 10001;
constexpr int SKILL_BASE_LAST = 999999;
// Compared with the id divided by 10000000, so it covers 20000000 to 29999999.
constexpr int ITEM_SERIES = 2;
constexpr char CLASS_SKILL_SCROLL = '>';
constexpr int CONTAINER_TREASURE_ITEMS_B = 32;

// These two containers get the drag highlight, the tests for wearing an item and the equipment
// form of the unusable mark.
bool IsEquipmentView(int container) { return container == CONTAINER_EQUIPPED || container == CONTAINER_SUIT_PREVIEW; }

// Containers whose items the hook leaves to others.
bool DrawsNoItem(int container) {
    // A container listed here skips DrawItemOfCell altogether; the steps before and after it in
    // OnCellDraw still run.
    switch (container) {
    case CONTAINER_PETS:
    case CONTAINER_PET_ITEMS:
    case 45:
    case 46:
    case 51:
    case 52:
    case CONTAINER_NEW_ARRIVAL:
    case 82:
    case 83:
    case 110:
    case 111: return true;
    default: return false;
    }
}

// Both storage ranges include their last container.
bool IsHoverContainer(int container) {
    return container == CONTAINER_BAG ||
           (container >= CONTAINER_STORAGE1_FIRST && container <= CONTAINER_STORAGE1_LAST) ||
           (container >= CONTAINER_STORAGE2_FIRST && container <= CONTAINER_STORAGE2_LAST);
}

void DrawAt(IImage* image, int x, int y, int frame = 0) {
    if (image) image->Draw(x, y, frame);
}

// The draw of an item object in the hook's cell.
void DrawObject(IItem* object, const ItemCellArgs* cell, const CellBox& box, uint32_t tint) {
    // The tint passed in is 0 for a plain draw, 1 for the gather tool while it cannot gather, or
    // TINT_RED.
    object->Draw(cell, 0, box.state, box.container, 1, tint, 0, 0);
}

}  // namespace

// Draws from back to front, so the order of the steps decides what covers what: background, drag
// highlight, item with its marks, then the shortcut extras. Closed bag cells, a drawn bag-bar cell
// and a drawn placeholder end the hook early, as does a result of 0 or more from DrawItemOfCell.
int CWareloft::OnCellDraw(bytes::Writer record) {
    const WareloftPeers& peers = g_wareloftPeers;
    if (!GetGoodsbase()) return 0;
    if (!record.Data()) return 1;
    // `cell` and `record` are the same bytes, while `box` is a copy. A change written through
    // `record` reaches routines that read the cell again, but `box` has to be updated with it.
    const ItemCellArgs* cell = reinterpret_cast<const ItemCellArgs*>(record.Data());
    CellBox box = ReadCellBox(cell);
    IVistapane* ui = peers.ui;
    int mouseContainer = 0;
    int mouseIndex = 0;
    const bool overCell = ui && ui->GetCellUnderMouse(&mouseContainer, &mouseIndex);
    const bool mouseOverThis = overCell && mouseContainer == box.container && mouseIndex == box.index;

    if (box.container == CONTAINER_BAG) {
        if (box.index >= BAG_CELL_LIMIT) return 1;
        IItemContainer* bag = GetContainer(CONTAINER_BAG);
        const int capacity = bag ? bag->GetCapacity() : 0;
        IImage* background = m_imageSet[IMAGE_CELL_BACKGROUND];
        // Without a bag the capacity is 0 and every bag cell counts as closed. Both images must be
        // loaded for this path; otherwise the cell is handled like any other, without a
        // background.
        if (box.index >= capacity && background && m_imageSet[IMAGE_CLOSED_CELL])
            return DrawClosedBagCell(cell, box.index, capacity);
        if (box.index < capacity && !box.StateBit0()) DrawAt(background, sat::Sum(box.x, -1), sat::Sum(box.y, -1));
    }
    if ((box.container == CONTAINER_PAGED_STORE && !box.StateBit0()) || box.container == CONTAINER_GRID_BACKGROUND)
        DrawAt(m_imageSet[IMAGE_CELL_BACKGROUND], sat::Sum(box.x, -1), sat::Sum(box.y, -1));
    // When nothing can be drawn for the replaced id, the hook goes on with the cell's ordinary
    // content.
    if (box.container == CONTAINER_BAG_BAR && box.index == 0 && box.StateBit0() && m_replacedShortcutId > 0) {
        if (DrawBagBarCell(cell)) return 0;
        if (overCell && ui) ui->ResetCursor();
    }
    // A position of -1 means there is nothing to highlight. The highlight is drawn before the
    // item, so it lies beneath it, and it is left out for the cell under the mouse.
    if (m_dragPosition != -1 && IsEquipmentView(box.container) && !mouseOverThis && box.index == m_dragPosition)
        if (IImage* highlight = m_imageSet[IMAGE_DRAG_HIGHLIGHT]) {
            const int frames = highlight->GetFrameCount();
            // The clock picks the frame, so no animation state is kept: with 8 frames, tick 1000
            // gives step 20 and frame 4. The test for frames above 0 prevents a division by zero.
            const int frame = frames > 0 ? static_cast<int>(GetTickCount() / DRAG_FRAME_MS % static_cast<unsigned>(frames)) : 0;
            highlight->Draw(sat::Sum(box.x, -3), sat::Sum(box.y, -3), frame);
        }
    // Has to stand before the lookups below, which use both numbers to find a container and its
    // cell.
    if (box.container < 0 || box.index < 0) return 0;
    if ((box.container == CONTAINER_PETS || box.container == CONTAINER_PET_ITEMS) && box.index == 10) {
        // Index 10 of the pet containers is drawn as index 1. The record is changed for the
        // routines that read the cell again, and `box` for the lookup of the item that follows.
        record.I32(hook_draw::INDEX, 1);
        box.index = 1;
    }
    IHostItem* item = GetItem(box.container, box.index);
    // Empty cells of a locked storage container get a frame. The panel counts these containers
    // from 0, hence the subtraction.
    if (!item && box.container >= CONTAINER_STORAGE1_FIRST && box.container <= CONTAINER_STORAGE1_LAST &&
        peers.storage && peers.storage->IsCellLocked(box.container - CONTAINER_STORAGE1_FIRST))
        DrawBagBarFrame(cell);

    if (GetContainer(box.container) && !DrawsNoItem(box.container)) {
        // -1 means that the hook goes on. DrawItemOfCell stores 0 where the hook has to end.
        int result = -1;
        DrawItemOfCell(cell, item, mouseOverThis, &result);
        if (result >= 0) return result;
    }
    DrawShortcutExtras(cell, item);
    if (box.container == CONTAINER_PLACEHOLDER && !item && peers.placeholderItem)
        if (IItem* placeholder = peers.placeholderItem->GetItem()) {
            DrawCellFrame(cell);
            DrawObject(placeholder, cell, ReadCellBox(cell), 0);
            return 0;
        }
    // There is one handle for the glow, so when several bag items are accepted it ends at the one
    // drawn last.
    if (box.container == CONTAINER_BAG && item && peers.tooltipSource && peers.currentGlow != -1 && peers.effects &&
        peers.tooltipSource->AcceptsItem(item->GetId(), GetItemName(item->GetId())))
        peers.effects->MoveEffect(peers.currentGlow, box.CentreX(), box.CentreY());
    return 0;
}

// Cells beyond the bag's capacity: nothing below cell 60; from there the
// closed image, over the offer's highlight for the cells the last offer named.
int CWareloft::DrawClosedBagCell(const ItemCellArgs* cell, int index, int capacity) {
    if (index < CLOSED_CELLS_SHOWN_FROM) return 0;
    const CellBox box = ReadCellBox(cell);
    const int x = sat::Sum(box.x, -1), y = sat::Sum(box.y, -1);
    // The left side is the number of cells to open before this one is usable: with capacity 60,
    // cell 62 needs 3, so it is lit when the offer covers at least 3. The highlight goes first to
    // lie beneath the closed image.
    if (index - capacity + 1 <= m_bagPurchaseCount) DrawAt(m_imageSet[IMAGE_OVERLAY_LARGE], x, y);
    DrawAt(m_imageSet[IMAGE_CLOSED_CELL], x, y);
    return 0;
}

// The bag-bar cell shows what a skill item on the shortcut bar replaced.
bool CWareloft::DrawBagBarCell(const ItemCellArgs* cell) {
    ISkillData* skills = g_wareloftPeers.skillData;
    const CellBox box = ReadCellBox(cell);
    // The replaced id may be that of a skill or of an item, and the skill is tried first. An id
    // that is no known skill is looked up in the bag below.
    if (ISkillObject* skill = skills ? skills->GetSkill(m_replacedShortcutId, 1, 0) : nullptr) {
        DrawCellFrame(cell);
        DrawObject(skill, cell, box, 0);
        return true;
    }
    IHostItem* first = nullptr;
    int found = -1;
    // A bag item with the id counts only while its category is skill item; otherwise the answer is
    // false and OnCellDraw goes on.
    if (FindFirstInBag(m_replacedShortcutId, &first, &found) && first &&
        first->GetCategory() == ITEM_CATEGORY_SKILL_ITEM)
        if (IItem* object = first->GetItem()) {
            DrawCellFrame(cell);
            DrawObject(object, cell, box, 0);
            return true;
        }
    return false;
}

// The item of a cell with its tint and marks, its effect, its cooldown and
// the hover frame. `result` is set when the hook ends here.
void CWareloft::DrawItemOfCell(const ItemCellArgs* cell, IHostItem* item, bool mouseOverThis, int* result) {
    const WareloftPeers& peers = g_wareloftPeers;
    CellBox box = ReadCellBox(cell);
    // A skill on the shortcut bar is drawn through the host item of the skill object, not the one
    // in the cell, so all later steps use that one. If the skill is not known, nothing is drawn.
    if (box.container == CONTAINER_SHORTCUT_BAR && item && item->GetCategory() == ITEM_CATEGORY_SKILL) {
        ISkillObject* skill = peers.skillData ? peers.skillData->GetSkill(item->GetId(), 1, 0) : nullptr;
        item = skill ? skill->GetHostItem() : nullptr;
    }
    IItem* object = item ? item->GetItem() : nullptr;
    // `result` stays -1, so an empty cell still reaches the extras and the placeholder in
    // OnCellDraw.
    if (!object) return;
    if (box.StateBit0() && peers.input && peers.input->GetButtons() != 0) {
        // The pressed look.
        const bytes::Writer record(const_cast<ItemCellArgs*>(cell), hook_draw::SIZE);
        // The shift of 1 right and 2 down is written into the cell record itself, because the
        // drawing routines read their position from it. `box` is read again afterwards to match.
        record.I32(hook_draw::X, sat::Sum(box.x, 1));
        record.I32(hook_draw::Y, sat::Sum(box.y, 2));
        box = ReadCellBox(cell);
    }
    const int id = item->GetId();
    const int category = item->GetCategory();
    // Other items never get this tint; for the gather tool it depends on whether gathering is
    // possible at the moment.
    const uint32_t grey = id == GATHER_TOOL && !CanGather(GATHER_TOOL_SKILL, false, nullptr, 0) ? 1u : 0u;
    IActor* player = peers.MainPlayer();
    // The tests for equipment need a main player. Without one the hook ends before anything of the
    // item is drawn.
    if (category == ITEM_CATEGORY_EQUIP && !player) {
        *result = 0;
        return;
    }
    // A negative state asks for the bare item: no usability tests, no effect, no cooldown and no
    // hover frame.
    if (box.state < 0) {
        DrawCellFrame(cell);
        DrawObject(object, cell, box, grey);
        return;
    }

    const bytes::View record = Define(id).record;
    IEquipItem* equipment = ItemObjectOf<IEquipItem>(item);
    bool unusable = false;
    // Being carried, wearable and free of a pending bind matters in the equipment views alone;
    // elsewhere `unusable` stays false.
    if (IsEquipmentView(box.container) && equipment) {
        const uint64_t guid = item->GetGuid();
        // Without the outfit system the item counts as carried. The GUID is passed as two halves,
        // the low 32 bits first.
        const bool carried = !peers.outfits || peers.outfits->IsItemCarried(static_cast<uint32_t>(guid),
                                                                            static_cast<uint32_t>(guid >> 32));
        unusable = !carried || !equipment->CanEquip(EquipCheck::Full, false) || !equipment->HasNoPendingBind();
    }
    bool professionAllowed = true;
    if (item_data::IsGeneralCategory(category) && category != ITEM_CATEGORY_CLASS_F && category != ITEM_CATEGORY_SPIRIT) {
        // A general item has its profession from the skill it is linked to. Without a skill row,
        // or with profession 0 in it, the item stays allowed.
        const bytes::View skill(item_data::FindRow(GetCategoryTable(ITEM_CATEGORY_SKILL), record.I32(general_record::LINKED_SKILL)),
                                skill_record::SIZE);
        const int profession = skill.U8(skill_record::PROFESSION);
        if (skill.Data() && profession > 0) professionAllowed = IsProfessionAllowed(profession);
    } else if (category == ITEM_CATEGORY_EQUIP) {
        // Worn-out equipment is treated like that of a wrong profession: an item that has
        // durability and is down to 0 turns red. A missing equipment object skips this part of the
        // test.
        professionAllowed = IsProfessionAllowed(record.U8(equip_record::PROFESSION)) &&
                            (!equipment || !equipment->HasDurability() || equipment->GetDurability() > 0);
    }
    bool levelInside = true;
    // Level limits colour equipment in these two containers only; elsewhere a level that does not
    // fit leaves the item as it is here.
    if ((box.container == CONTAINER_TRADE_BAG || box.container == 21) && category == ITEM_CATEGORY_EQUIP && player) {
        const int level = player->GetAttr(ACTOR_ATTR_LEVEL, 0);
        const int minimum = record.I16(equip_record::MIN_LEVEL);
        const int maximum = record.I16(equip_record::MAX_LEVEL);
        // Both limits are inclusive and 0 means none: with minimum 30 and maximum 0, level 29
        // fails and level 30 passes.
        levelInside = !(minimum > 0 && minimum > level) && !(maximum > 0 && maximum < level);
    }
    const bool lockShown = GetLockTime(item) == -2;

    // The lock is tested before usability, so a locked item of the wrong profession gets the grey
    // mask and not the red tint.
    if (item->GetAttr(ITEM_ATTR_LOCKED) > 0) {
        DrawCellFrame(cell);
        DrawObject(object, cell, box, grey);
        if (!box.StateBit0()) DrawCellGreyMask(cell);
    } else if (!unusable && professionAllowed && levelInside &&
               !(box.container == CONTAINER_TRADE_BAG && !(peers.npcTrade && peers.npcTrade->IsMarked(item, 0)))) {
        // An item in the trade bag reaches this branch only if the trade object exists and has it
        // marked; otherwise it is drawn red.
        DrawCellFrame(cell);
        DrawObject(object, cell, box, grey);
        if (lockShown) {
            if (!box.StateBit0()) DrawCellGreyMask(cell);
        } else {
            // The effect is started and moved in this branch alone, so masked and red items do not
            // touch it.
            DrawItemEffect(item, cell);
        }
    } else {
        DrawCellFrame(cell);
        // Red takes the place of the gather tool's tint, since the object accepts one tint value.
        DrawObject(object, cell, box, TINT_RED);
        DrawUnusableMark(cell, IsEquipmentView(box.container) || box.container == CONTAINER_PET_ITEMS);
    }

    // Comes after the item is drawn, so the overlay lies on top of it. A false answer also drops
    // the hover frame and the extras.
    if (!DrawCellCoolDown(cell, item)) {
        *result = 0;
        return;
    }
    // Covers the case in which the cursor is inside the cell's rectangle although the interface
    // does not name this cell as the one under the mouse.
    if (IsHoverContainer(box.container) && !mouseOverThis && peers.input) {
        int x = 0;
        int y = 0;
        peers.input->GetCursorPos(&x, &y);
        // Both edges count: a cell at 100 that is 32 wide reacts from 100 to 132.
        if (x >= box.x && x <= sat::Sum(box.x, box.w) && y >= box.y && y <= sat::Sum(box.y, box.h))
            DrawAt(m_imageSet[box.w > NARROW_CELL ? IMAGE_OVERLAY_LARGE : IMAGE_OVERLAY_SMALL], sat::Sum(box.x, -1), box.y);
    }
}

// An item's own effect plays once it was looked up; later frames only move it.
void CWareloft::DrawItemEffect(IHostItem* item, const ItemCellArgs* cell) {
    WareloftPeers& peers = g_wareloftPeers;
    intptr_t handle = item->GetEffectHandle();
    if (handle == EFFECT_NOT_LOOKED_UP) {
        // Set before the attempt, so that any failure below is stored on the item as a finished
        // lookup and is not repeated in each frame.
        handle = EFFECT_NONE;
        ItemEffect* entry = peers.itemEffects.Find(item->GetId());
        if (entry && peers.effects) {
            char file[260];
            // The effect id is split into the number above its last five digits and those five
            // digits: 300045 gives VZ03_00045.eff.
            std::snprintf(file, sizeof file, STORED("VZ%02d_%05d.eff"), entry->effectId / 100000, entry->effectId % 100000);
            if (IEffect* effect = peers.effects->CreateEffect(file, 0, 1, 0.0f, 0, EFFECT_LAYER)) {
                IRenderer* renderer = peers.renderer;
                const int w = renderer ? renderer->GetScreenWidth() : 0;
                const int h = renderer ? renderer->GetScreenHeight() : 0;
                // The start position is the middle of the screen, or 0, 0 without a renderer. It
                // does not last, because the move at the end of this call puts the effect on the
                // cell.
                handle = peers.effects->PlayEffect(effect, w / 2, h / 2, 0);
                // Each play makes its own effect, so each is given back.
                effect->Release();
                // The entry belongs to the item id, so a second item of the same id replaces this
                // handle, while each item keeps its own through SetEffectHandle.
                entry->handle = handle;
                peers.itemEffects.NoteStarted(handle);
            }
        }
        item->SetEffectHandle(handle);
    }
    if (handle >= 0 && peers.effects) {
        const CellBox box = ReadCellBox(cell);
        peers.effects->MoveEffect(handle, box.CentreX(), box.CentreY());
    }
}

// The cooldown of what the cell uses; false when the hook ends here.
bool CWareloft::DrawCellCoolDown(const ItemCellArgs* cell, IHostItem* item) {
    const WareloftPeers& peers = g_wareloftPeers;
    const CellBox box = ReadCellBox(cell);
    const int id = item->GetId();
    int skill = 0;
    // In the bag an item without a record, or one linked to something that is no skill id, ends
    // the hook.
    if (box.container == CONTAINER_BAG) {
        const bytes::View record = Define(id).record;
        if (!record.Data()) return false;
        const int linked = GetLinkedSkillId(id);
        const char cls = item_data::IsGeneralCategory(item->GetCategory()) ? static_cast<char>(record.I8(general_record::CLASS)) : '\0';
        // Books and scrolls are linked to a skill too, but `skill` stays 0 for them, so they get
        // no overlay and the hook goes on.
        if (linked != 0 && cls != CLASS_SKILL_BOOK && cls != CLASS_SKILL_SCROLL) {
            if (!IsSkillId(linked)) return false;
            skill = linked;
        }
    } else if (box.container == CONTAINER_SHORTCUT_BAR || box.container == CONTAINER_TREASURES ||
               box.container == CONTAINER_TREASURE_ITEMS_B) {
        // Items of this series have their cooldown from the linked skill, for example id 20000123,
        // which gives 2 when divided.
        if (id / 10000000 == ITEM_SERIES) {
            skill = GetLinkedSkillId(id);
        } else if (id >= SKILL_BASE_FIRST && id <= SKILL_BASE_LAST) {
            ISkillObject* own = peers.skillData ? peers.skillData->GetSkill(id, 1, 0) : nullptr;
            // A known skill answers with the id of its present level. Otherwise the id of level 1
            // is made from the base: the six-digit 371012 becomes 37101201, and the five-digit
            // 10001 becomes 10001001.
            skill = own ? own->GetLevelSkillId(own->GetLevel()) : (id / 100000 > 0 ? id * 100 : id * 1000) + 1;
            // A skill base shown by an item of its own: the cell gets a skill entry.
            if (item->GetCategory() != ITEM_CATEGORY_SKILL)
                if (IHostItem* entry = CreateItem(ITEM_CATEGORY_SKILL, id)) {
                    if (ISkillObject* object = ItemObjectOf<ISkillObject>(entry)) {
                        object->SetState(0);
                        object->SetShortcutState(0);
                    }
                    // The new entry goes into the container in place of the old item. Without a
                    // container it is released, as nothing else would hold it.
                    if (IItemContainer* cells = GetContainer(box.container)) {
                        cells->RemoveItem(box.index);
                        cells->SetItem(box.index, entry, 1);
                    } else {
                        entry->Release();
                    }
                }
        } else {
            // Any other id is taken as the id of a skill level already; IsSkillId below sorts out
            // those that are not.
            skill = id;
        }
    }
    ICoolDownMgr2* cooldowns = GetCoolDownMgr();
    // A skill of 0 or an id that is no skill draws no overlay but still answers true, so the hover
    // frame can follow.
    if (skill != 0 && IsSkillId(skill) && cooldowns) {
        // The value is one 64-bit number that DrawOverlay takes as two halves, the low one first.
        // Without skill data it is 0.
        const uint64_t owner = peers.skillData ? peers.skillData->GetCoolDown(skill) : 0;
        cooldowns->DrawOverlay(cell, skill, static_cast<int>(static_cast<uint32_t>(owner)),
                               static_cast<int>(static_cast<uint32_t>(owner >> 32)), 0);
    }
    return true;
}

// The shortcut bar's extras: the selection glow, the current skill's mark
// and the count of what a skill needs.
void CWareloft::DrawShortcutExtras(const ItemCellArgs* cell, IHostItem* item) {
    const WareloftPeers& peers = g_wareloftPeers;
    const CellBox box = ReadCellBox(cell);
    // The extras need an item and a skill holder, and they are left out while state bit 0 is set.
    if (box.container != CONTAINER_SHORTCUT_BAR || !m_skillHolder || box.StateBit0() || !item) return;
    const int current = m_skillHolder->GetCurrentSkill();
    if (item->GetCategory() == ITEM_CATEGORY_SKILL) {
        ISkillObject* skill = peers.skillData ? peers.skillData->GetSkill(item->GetId(), 1, 0) : nullptr;
        // The holder's current and selected skills are compared with the id of the skill's present
        // level, not with the id in the cell. An unknown skill gives 0, which the tests below
        // exclude so that it cannot match an empty selection.
        const int levelSkill = skill ? skill->GetLevelSkillId(skill->GetLevel()) : 0;
        // The glow moves here only if the selected skill is in both sets, seenSkills and
        // glowSkills, and a glow is playing.
        const int selected = m_skillHolder->GetSelectedSkill();
        if (levelSkill != 0 && levelSkill == selected && peers.seenSkills.count(selected) &&
            peers.glowSkills.count(selected) && peers.currentGlow != -1 && peers.effects)
            peers.effects->MoveEffect(peers.currentGlow, box.CentreX(), box.CentreY());
        if (levelSkill != 0 && levelSkill == current) DrawAt(m_imageSet[IMAGE_CURRENT_SKILL], box.x, box.y);
        const bytes::View record(skill ? skill->GetRecord() : nullptr, skill_record::SIZE);
        // The number shown is what the bag holds, not what the skill uses up. It is drawn at 0 as
        // well, and from 100 on it reads 99+.
        if (const int needed = record.I32(skill_record::REQUIRED_ITEM))
            DrawStackCount(cell, CountInBag(needed), COUNT_COLOUR, true);
    } else if (item->GetCategory() == ITEM_CATEGORY_SKILL_ITEM) {
        // A skill item is marked through its linked skill, so it lights up when that skill is the
        // current one. Nothing is counted for it here.
        const bytes::View row = NumberedRow(TABLE_GENERAL_BY_NUMBER, item->GetId());
        const int linked = row.I32(general_record::LINKED_SKILL);
        if (linked != 0 && linked == current) DrawAt(m_imageSet[IMAGE_CURRENT_SKILL], box.x, box.y);
    }
}
