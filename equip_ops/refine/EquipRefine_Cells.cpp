// The refine dialog's cells: checking and placing the equipment, the bound
// stone question, filling the stone cells from the bag, greying the stones'
// bag cells, and refreshing the dialog.
#include <algorithm>
#include <cstdio>

#include "EquipRefine.h"
#include "IEquipItem.h"
#include "IRefItem.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "host/IActor.h"
#include "host/IActorMgr.h"
#include "host/IDataTable.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INudgery.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

namespace {

// The player may refine equipment up to this many levels above their own.
constexpr int REFINE_LEVEL_ALLOWANCE = 5;
// The caps shown after the three refine-progress values.
constexpr int kProgressCaps[REFINE_PROGRESS_VALUES] = {8, 12, 16};
// The stone cells a result empties before the stones are filled again.
constexpr int CELLS_EMPTIED_BY_RESULT = 3;
// The box of unrepairable equipment: OK and Cancel.
constexpr int BOX_STYLE_CONFIRM = 4;

}  // namespace

// No equipment counts as level 0, so the callers that add 1 then look up the row of level 1.
int CEquipRefine::RefineLevel(const CellEquipment& equipment) const {
    return equipment.equip ? equipment.equip->GetRefineLevel() : 0;
}

int CEquipRefine::Grade(const CellEquipment& equipment) const { return equipment.record.I16(equip_record::LEVEL_KEY); }

// Scans the table from the top and gives the first row that fits, or an empty view when there is
// no table or no match. ResolveStones and BaseMoneyCost test the view before use, while
// NextLevelValue and LevelValue read their field straight from it.
bytes::View CEquipRefine::FindRow(int level, int grade) const {
    if (!m_refineTable) return bytes::View();
    int rows = m_refineTable->GetRowCount();
    // A negative size is raised to 0 before the cast, since as size_t it would turn into a huge
    // length and the view would no longer bound anything.
    size_t rowSize = static_cast<size_t>(std::max(m_refineTable->GetRowSize(), 0));
    for (int i = 0; i < rows; ++i) {
        bytes::View row(m_refineTable->GetRow(i), rowSize);
        if (!row.Data() || row.I32(refine_row::LEVEL) != level) continue;
        int rowGrade = row.I16(refine_row::GRADE);
        // Two grades below REFINE_HIGH_GRADE match each other even when they differ, so all low
        // grades share the first low row of a level. From that limit on the grade must be equal.
        if (rowGrade == grade || (grade < REFINE_HIGH_GRADE && rowGrade < REFINE_HIGH_GRADE)) return row;
    }
    return bytes::View();
}

// Besides returning the plan this stores m_lowGrade and m_neededStones, which PushCost, CycleCheck
// and StartRunAccounting read later. Every call therefore changes what those methods see. Without
// a row the need is stored as 0.
StonePlan CEquipRefine::ResolveStones(int targetLevel, int grade, bool boundAllowed) {
    StonePlan plan;
    bool lowGrade = grade < REFINE_HIGH_GRADE;
    m_lowGrade = lowGrade;
    bytes::View row = FindRow(targetLevel, grade);
    if (row.Data()) {
        plan.needed = std::max<int>(0, row.I16(refine_row::STONES));
        plan.stoneId = lowGrade ? REFINE_STONE : REFINE_STONE_HIGH;
        // High grades have one stone item for both kinds, so here boundId equals stoneId. Code
        // that adds up both counts must test for that or it counts the same stones twice.
        if (boundAllowed) plan.boundId = lowGrade ? REFINE_STONE_BOUND : REFINE_STONE_HIGH;
    }
    m_neededStones = plan.needed;
    return plan;
}

// The table is keyed by the level to be reached: equipment at level 3 is looked up under 4.
StonePlan CEquipRefine::ResolveNext(bool boundAllowed) {
    CellEquipment equipment = Equipment();
    return ResolveStones(RefineLevel(equipment) + 1, Grade(equipment), boundAllowed);
}

// Stone cells are cells 1.. of the operation container.
int CEquipRefine::StoneCellRoom() const {
    IItemContainer* cells = Cells();
    // Cell 0 belongs to the equipment, hence the minus one. A capacity of 0 would give -1 and is
    // raised to 0.
    return cells ? std::clamp(cells->GetCapacity() - 1, 0, REFINE_STONE_CELLS) : 0;
}

// The tests run in a fixed order and the first that fails shows its own message, so the player
// sees one reason at a time. An item that is no equipment or has no record is refused without a
// message.
bool CEquipRefine::IsRefinable(IHostItem* item) {
    IEquipItem* equip = EquipItemOf(item);
    if (!equip) return false;
    const unsigned char* record = equip->GetEquipRecord();
    // Missing equip data is only reported here; it is the missing record that ends the check.
    if (!record || !equip->GetEquipData()) SoftAssert(Host(), kSource, __LINE__);
    if (!record) return false;
    bytes::View view(record, equip_record::SIZE);
    if (view.U8(equip_record::REFINABLE) == 0) {
        ShowMessage(TEXT_NOT_REFINABLE);
        return false;
    }
    IActor* player = m_actors ? m_actors->GetMainPlayer() : nullptr;
    int level = player ? player->GetAttr(ACTOR_ATTR_LEVEL, 0) : 0;
    // With a minimum level of 60 a player of level 55 passes and one of 54 is refused. Without a
    // player object the level counts as 0.
    if (level < view.I16(equip_record::MIN_LEVEL) - REFINE_LEVEL_ALLOWANCE) {
        ShowMessage(TEXT_LEVEL_TOO_LOW);
        return false;
    }
    if (equip->GetStrengthenLevel() >= REFINE_TOP_LEVEL) {
        ShowMessage(TEXT_TOP_LEVEL);
        return false;
    }
    return true;
}

// The checks of a drop or right click on bag cell (container, index) after
// the source checks; the hook's answer.
int CEquipRefine::PlaceChecked(int container, int index) {
    // m_items is used without a test, so callers must have checked it, as the drop and right click
    // hooks do.
    IHostItem* item = m_items->GetItem(container, index);
    IEquipItem* equip = EquipItemOf(item);
    if (!equip) {
        IItemContainer* cells = Cells();
        // An item that is no equipment gets a different message when cell 0 is already filled.
        ShowMessage(cells && cells->GetItem(0) ? TEXT_CELL_TAKEN : TEXT_NOT_EQUIPMENT);
        return 1;
    }
    if (!IsRefinable(item)) return 1;
    if (bytes::View(equip->GetEquipRecord(), equip_record::SIZE).U8(equip_record::REPAIRABLE) == 0) {
        ShowWorkshopBox(m_ui, "此装备为不可修理装备，要进行精炼请确认。", BOX_STYLE_CONFIRM, REFINE_BOX_UNREPAIRABLE);
        // Only the bag position is kept, not the item. OnDialogAnswer takes it up when the box is
        // answered, and the item is looked up again then.
        m_pending.Set(container, index);
        return 1;
    }
    PlaceUnlessLockedOrExpired(container, index);
    return 1;
}

// Looks the item up by its position again, because the call may come from the confirm box long
// after the first checks. An empty cell ends it silently, and a locked item is reported as locked
// even if it has expired too.
void CEquipRefine::PlaceUnlessLockedOrExpired(int container, int index) {
    IHostItem* item = m_items ? m_items->GetItem(container, index) : nullptr;
    if (!item) return;
    if (m_items->GetLockState(item) == 1) {
        ShowMessage(TEXT_ITEM_LOCKED);
    } else if (m_items->IsItemExpired(item, false)) {
        if (m_messages) m_messages->ShowMessageText(0, TEXT_FREE, "装备已过期，不可精炼");
    } else {
        Place(container, index);
    }
}

// Does nothing unless the refine is idle, so the equipment cannot be exchanged while a run is
// under way.
void CEquipRefine::Place(int container, int index) {
    IItemContainer* cells = Cells();
    IHostItem* item = m_items ? m_items->GetItem(container, index) : nullptr;
    if (!cells || !item || !IsIdle()) return;
    // The old equipment leaves cell 0 first, so that the new reference can take its place. If the
    // reference fails, cell 0 stays empty and no stones are filled.
    cells->RemoveItem(0);
    if (!Reference(cells, 0, container, index)) return;
    m_boundChoice = BoundChoice::NotAsked;

    // Bound stones may be used for equipment that is bound already or that
    // binds on refining anyway.
    bytes::View instance(item->GetInstance(), item_instance::SIZE);
    m_boundAllowed = instance.U8(item_instance::BOUND) != 0 ||
                     instance.U8(item_instance::EQUIP_DATA + equip_data::PENDING_BIND) == 0;
    int grade = Grade(Equipment());
    // The question is left out when bound stones are allowed anyway, when there is no dialog to
    // ask with, or for high grades, where the bound and the plain stone are the same item.
    if (m_boundAllowed || !m_tidings || grade >= REFINE_HIGH_GRADE) {
        // The release must come before FillStones, which greys the bag cells of the new stones;
        // afterwards it would undo that greying.
        ReleaseGreyedCells();
        FillStones(true);
        Refresh(true);
    } else if (m_boundChoice == BoundChoice::NotAsked) {
        // No stones are filled on this path, as the kind of stone depends on the player's answer.
        AskBoundQuestion();
    } else {
        FillStones(m_boundChoice == BoundChoice::Yes);
        Refresh(m_boundChoice == BoundChoice::Yes);
    }
}

// Needs m_tidings, which Place has tested before it comes here. The answer is matched to this
// question by REFINE_CHOICE_TAG.
void CEquipRefine::AskBoundQuestion() {
    const char* stoneName = STORED("精炼石");
    char question[512];
    char use[256];
    char keep[256];
    std::snprintf(question, sizeof question,
                  STORED("\\n\\n    使用已绑定的%s进行装备精炼，\t\t\t\t\t\t\t\t\t\t精炼无论成功与否，装备都将会与您绑定，"
                         "\t\t\t\t\t\t\t\t\t\t绑定后的装备无法交易，您确定要进行该操作吗？"),
                  stoneName);
    std::snprintf(use, sizeof use, STORED("使用绑定的%s"), stoneName);
    std::snprintf(keep, sizeof keep, STORED("不使用绑定的%s"), stoneName);
    m_tidings->ShowChoiceDialog(question, use, keep, REFINE_CHOICE_TAG);
}

void CEquipRefine::RemoveCells(int first, int last) {
    IItemContainer* cells = Cells();
    if (!cells) return;
    // The range is inclusive and cut to the container, so a caller may name cells beyond its end.
    // With capacity 0 the last cell becomes -1 and the loop does not run.
    last = std::min(last, cells->GetCapacity() - 1);
    for (int i = first; i <= last; ++i)
        if (cells->GetItem(i)) cells->RemoveItem(i);
}

void CEquipRefine::RefillStoneCells() {
    // FillStones empties the stone cells itself, but returns at once when cell 0 is empty.
    // Emptying them here makes sure the used stones also go in that case.
    RemoveCells(1, CELLS_EMPTIED_BY_RESULT);
    FillStones(m_boundAllowed);
    Refresh(m_boundAllowed);
}

// Rebuilds all stone cells from the bag for the equipment in cell 0: it empties them, resolves the
// need for the next level, then places one reference per collected bag cell, or a picture if there
// is none.
void CEquipRefine::FillStones(bool boundAllowed) {
    IItemContainer* cells = Cells();
    if (!cells || !cells->GetItem(0)) return;
    CellEquipment equipment = Equipment();
    int level = RefineLevel(equipment);
    if (level >= REFINE_TOP_LEVEL) {
        // At the top level the whole container is emptied, the equipment in cell 0 included.
        cells->Clear();
        ShowMessage(TEXT_TOP_LEVEL);
        return;
    }
    RemoveCells(1, cells->GetCapacity() - 1);
    StonePlan plan = ResolveStones(level + 1, Grade(equipment), boundAllowed);
    StoneUnits units = CollectUnits(plan, boundAllowed);
    if (units.count > 0) {
        m_greyed.Grey(m_items->GetContainer(CONTAINER_BAG), units.cells, units.count);
        m_stonesPlaced = true;
        // Unit k goes to cell k + 1, because cell 0 holds the equipment: the first unit lands in
        // cell 1.
        for (int k = 0; k < units.count; ++k) {
            IHostItem* reference = Reference(cells, k + 1, CONTAINER_BAG, units.cells[k]);
            // The counts and the shortfall mark are needed once, on the first stone cell; later
            // units only get their reference.
            if (k != 0) continue;
            // The stones on hand are the ones this equipment can use: the
            // bound kind counts only where it is another item than the stone.
            m_boundStoneCount = plan.SeparateBound() ? m_items->CountInBag(plan.boundId) : 0;
            m_stoneCount = m_items->CountInBag(plan.stoneId);
            // With 3 stones needed and 2 units found, the reference in cell 1 carries the mark,
            // and OnCellDraw then draws its count in red.
            if (units.count < plan.needed && reference) reference->SetAttr(ITEM_ATTR_SHORTFALL, 1);
        }
    } else {
        m_stonesPlaced = false;
        if (plan.stoneId != 0) {
            // The bag holds no stone at all: cell 1 shows a picture of the stone.
            IHostItem* picture = m_items->CreateItem(ITEM_CATEGORY_GENERAL, plan.stoneId);
            // A negative result means the container did not take the picture, so it is still held
            // here and must be released.
            if (picture && cells->PutItem(1, picture, 1) < 0) picture->Release();
        }
    }
    if (m_ui) m_ui->FireScriptEvent(UI_EVENT_SET_REFINE_STONE_NUMBER, STORED("%d"), plan.needed);
}

void CEquipRefine::ReleaseGreyedCells() { m_greyed.Release(m_items ? m_items->GetContainer(CONTAINER_BAG) : nullptr); }

void CEquipRefine::ReadAttrValues(const CellEquipment& equipment) {
    bytes::View data(equipment.data, equip_data::SIZE);
    int count = data.U8(equip_data::REFINE_PROGRESS_COUNT);
    // Values past the stored count are set to 0, so nothing is left from the previous equipment: a
    // count of 2 fills the first two and clears the third.
    for (int k = 0; k < REFINE_PROGRESS_VALUES; ++k)
        m_attrValues[k] = k < count ? data.I32(equip_data::REFINE_PROGRESS + 4 * static_cast<size_t>(k)) : 0;
}

// Sends the progress as texts such as 5/8 for a first value of 5, or three empty texts when there
// is no equipment to show.
void CEquipRefine::FireUpdate(int complete, bool withValues, int refineLevel) {
    char texts[REFINE_PROGRESS_VALUES][260] = {"", "", ""};
    if (withValues)
        for (int k = 0; k < REFINE_PROGRESS_VALUES; ++k) std::snprintf(texts[k], sizeof texts[k], "%d/%d", m_attrValues[k], kProgressCaps[k]);
    if (m_ui)
        m_ui->FireScriptEvent(UI_EVENT_UPDATE_EQUIP_REFINE, STORED("%d, '%s', '%s', '%s', %d"), complete,
                                     texts[0], texts[1], texts[2], refineLevel);
}

// Reports the state of the cells to the dialog. With cell 0 empty it resets the values, releases
// the greyed bag cells and sends a stone number of 0, which is how Clear gets its clean-up done.
void CEquipRefine::Refresh(bool boundAllowed) {
    IItemContainer* cells = Cells();
    if (!cells || !cells->GetItem(0)) {
        for (int& value : m_attrValues) value = 0;
        FireUpdate(0, false, 0);
        ReleaseGreyedCells();
        if (m_ui) m_ui->FireScriptEvent(UI_EVENT_SET_REFINE_STONE_NUMBER, STORED("%d"), 0);
        return;
    }
    StonePlan plan = ResolveNext(boundAllowed);
    // A need of 0 is complete at once, and a need larger than the stone cells can never be.
    bool complete = plan.needed == 0 || plan.needed <= StoneCellRoom();
    // Every cell from 1 to the need must hold a reference, so a picture of a stone does not count.
    // With 3 needed and two references the test fails at cell 3.
    for (int k = 1; complete && k <= plan.needed; ++k) complete = RefItemOf(cells->GetItem(k)) != nullptr;
    CellEquipment equipment = Equipment();
    ReadAttrValues(equipment);
    FireUpdate(complete ? 1 : 0, true, RefineLevel(equipment));
    if (!complete && m_ui) m_ui->FireScriptEvent(UI_EVENT_SET_REFINE_STONE_NUMBER, STORED("%d"), plan.needed);
}

void CEquipRefine::Clear() {
    IItemContainer* cells = Cells();
    if (cells && cells->GetItem(0)) {
        // The cells are emptied before Refresh, which must find cell 0 empty to take its resetting
        // branch.
        cells->Clear();
        m_dragHighlight = -1;
        Refresh(true);
    }
    // The answer is forgotten even when there was no equipment to clear.
    m_boundChoice = BoundChoice::NotAsked;
}

int CEquipRefine::NextLevelValue() {
    CellEquipment equipment = Equipment();
    if (!equipment.equip) return 0;
    return FindRow(RefineLevel(equipment) + 1, Grade(equipment)).I32(refine_row::NEXT_LEVEL_VALUE);
}

int CEquipRefine::BaseLevel() {
    CellEquipment equipment = Equipment();
    return bytes::View(equipment.data, equip_data::SIZE).U8(equip_data::STRENGTHEN_LEVEL);
}

int CEquipRefine::LevelValue(int level) {
    // Grade 0 falls among the low grades, so this reads the first low row of the level.
    return FindRow(level, 0).I16(refine_row::LEVEL_VALUE);
}
