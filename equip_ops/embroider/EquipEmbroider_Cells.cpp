// The embroidery's fashions and cells: what a fashion is, placing it per
// tab (and staging it on the transfer tab), the items of its embroidered
// holes and the material counts in the dialog's cells, and the cell hooks
// (drop, right click, query, tooltip).
#include "EquipEmbroider.h"

#include <cstdio>

#include "IWareloft.h"
#include "IRefItem.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "WorkshopDialog.h"
#include "WorkshopUi.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/IVistapane.h"

namespace {

// The item a dialog cell shows for an embroidered hole, by the hole's
// attribute; the attributes a rubbing tool may carry are these.
constexpr struct {
    // Compared with FashionHole::attr as HolesOf reads it. Each attribute has one row, so the
    // order of the rows does not matter.
    int attr;
    int item;
} kHoleMaterials[] = {
    {21, 20721010}, {18, 20721011}, {26, 20721012}, {25, 20721013}, {5, 20721014},
    {6, 20721015},  {14, 20721016}, {62, 20721017}, {63, 20721018},
};

constexpr int SECONDS_PER_DAY = 86400;
constexpr int SECONDS_PER_HOUR = 3600;
constexpr int SECONDS_PER_MINUTE = 60;
constexpr size_t TIME_TEXT_SIZE = 128;
constexpr size_t QUOTED_TIME_SIZE = 2 * TIME_TEXT_SIZE;

}  // namespace

// A linear search; attribute 26 gives item 20721012, attribute 7 has no row and gives 0. The
// attribute 0 of a reset FashionHole has no row either, so a hole without an entry gets no item.
int HoleMaterialOf(int attr) {
    for (const auto& row : kHoleMaterials)
        if (row.attr == attr) return row.item;
    return 0;
}

// The category is tested before the record is read, because the bytes are then taken in the
// general record's layout. The -1 matches no subclass constant, so CollectBagMaterials passes over
// empty cells and foreign items with one comparison.
int MaterialSubclass(IHostItem* item) {
    if (!item || (item->GetCategory() != ITEM_CATEGORY_GENERAL && item->GetCategory() != ITEM_CATEGORY_CLASS_F)) return -1;
    const bytes::View record = item_data::Record(item, general_record::SIZE);
    if (!record.Data() || record.U8(general_record::CLASS) != EMBROID_CLASS) return -1;
    return record.I16(general_record::SUBCLASS);
}

bool IsFashion(IHostItem* item) {
    return item && item->GetCategory() == ITEM_CATEGORY_EQUIP &&
           item_data::EquipRecord(item).I8(equip_record::CLASS) == FASHION_CLASS;
}

// A record without a time limit is Permanent whatever the instance's seconds say. With a limit, 1
// second left is still TimeLeft, while 0 or less is Expired. The numeric value also goes to the
// script in the split event.
FashionState StateOf(IHostItem* item) {
    const bytes::View record = item_data::EquipRecord(item);
    const bytes::View data = item_data::EquipData(item);
    if (!record.Data() || !data.Data()) return FashionState::Unreadable;
    if (record.U8(equip_record::TIME_LIMIT_KIND) == 0) return FashionState::Permanent;
    return data.I32(equip_data::SECONDS_LEFT) > 0 ? FashionState::TimeLeft : FashionState::Expired;
}

// At most the three entries the block has room for; an entry naming no
// hole of the three ends the list.
void HolesOf(IHostItem* item, FashionHole (&holes)[EMBROID_HOLES]) {
    // All holes are reset first, since the fashion may have fewer entries than holes and the
    // caller's array may hold older values.
    for (FashionHole& hole : holes) hole = FashionHole();
    const bytes::View data = item_data::EquipData(item);
    for (size_t i = 0, n = item_data::equip::FashionCount(data); i < n; ++i) {
        const bytes::View entry = data.Sub(equip_data::FASHIONS + i * fashion_entry::SIZE, fashion_entry::SIZE);
        // The hole comes from the entry, not from its position in the list: a first entry naming
        // slot 2 fills holes[2]. If two entries name the same hole, the later one wins.
        const int index = entry.I8(fashion_entry::SLOT);
        if (index < 0 || index >= EMBROID_HOLES) break;
        holes[index].state = entry.I8(fashion_entry::STATE);
        holes[index].attr = entry.I8(fashion_entry::ATTR_ID);
        holes[index].value = entry.U16(fashion_entry::VALUE);
    }
}

IHostItem* BagMaterials::First() const {
    if (!bound.empty()) return bound.front();
    return unbound.empty() ? nullptr : unbound.front();
}

// The cell is read from the stack's own instance. CollectBagMaterials takes only stacks that have
// one, so -1 here means that nothing was found.
int BagMaterials::FirstCell() const {
    IHostItem* first = First();
    return first ? item_data::Instance(first).I8(item_instance::CELL) : -1;
}

IItemContainer* CEquipEmbroider::Bag() const { return m_items ? m_items->GetContainer(CONTAINER_BAG) : nullptr; }

IHostItem* CEquipEmbroider::BagItem(int cell) const { return ItemInCell(Bag(), cell); }

// The cell in the instance is only a claim, so it is checked against the bag by pointer. If the
// instance says 12 but cell 12 holds another item, the caller gets its fallback.
int CEquipEmbroider::CellOfBagItem(IHostItem* item, int otherwise) const {
    const int cell = item_data::Instance(item).I8(item_instance::CELL);
    return BagItem(cell) == item ? cell : otherwise;
}

// Takes the address of m_fashionCell or m_toolCell and leaves it at -1 even when the bag or the
// item is gone, so a second call does nothing.
void CEquipEmbroider::Unlock(int* bagCell) {
    if (*bagCell == -1) return;
    if (IItemContainer* bag = Bag(); bag && ItemInCell(bag, *bagCell)) bag->SetLock(*bagCell, 0);
    *bagCell = -1;
}

void CEquipEmbroider::PutFashion(IHostItem* fashion, int bagCell) {
    Unlock(&m_fashionCell);
    IItemContainer* cells = Cells();
    if (ItemInCell(cells, EMBROID_CELL_FASHION)) cells->RemoveItem(EMBROID_CELL_FASHION);
    // The old fashion is already released here, so a mismatch leaves cell 0 empty and
    // m_fashionCell at -1. For a fashion that is not null, a match also proves that the bag exists
    // for the calls below.
    if (BagItem(bagCell) != fashion) return;
    Reference(cells, EMBROID_CELL_FASHION, CONTAINER_BAG, bagCell);
    // The lock takes the item's whole count; Unlock lifts it by setting 0.
    Bag()->SetLock(bagCell, fashion->GetAttr(ITEM_ATTR_COUNT));
    m_fashionCell = bagCell;
}

// A tool placed earlier is given back first: its cell would stay locked.
void CEquipEmbroider::LockTool(IHostItem* tool, int bagCell) {
    Unlock(&m_toolCell);
    // On a mismatch m_toolCell stays -1: the clear and the cut then search the bag for a tool, and
    // SendToolRequest sends nothing.
    if (BagItem(bagCell) != tool) return;
    Bag()->SetLock(bagCell, tool->GetAttr(ITEM_ATTR_COUNT));
    m_toolCell = bagCell;
}

// The item is created from its id, not taken from the bag, so a cell can show something the player
// does not own.
void CEquipEmbroider::ShowItem(int cell, int id, int count) {
    IItemContainer* cells = Cells();
    if (!cells || !m_items || cell < 0 || cell >= cells->GetCapacity()) return;
    PutNewItem(cells, cell, m_items->CreateItemById(id), count);
}

void CEquipEmbroider::RefreshHoles() {
    IHostItem* fashion = PlacedFashion();
    IItemContainer* cells = Cells();
    // The fashion is found through m_fashionCell, so PutFashion has to run before this; without a
    // placed fashion the hole cells stay as they are.
    if (!fashion || !fashion->GetInstance() || !cells) return;
    // All three cells are emptied before any is filled, because a hole that is no longer
    // embroidered puts nothing over its old item.
    for (int hole = 0; hole < EMBROID_HOLES; ++hole)
        if (ItemInCell(cells, EMBROID_CELL_HOLES + hole)) cells->RemoveItem(EMBROID_CELL_HOLES + hole);
    FashionHole holes[EMBROID_HOLES];
    HolesOf(fashion, holes);
    for (int hole = 0; hole < EMBROID_HOLES; ++hole) {
        const int item = HoleMaterialOf(holes[hole].attr);
        // Both conditions are needed: an attribute alone does not make a hole embroidered, and an
        // attribute without a row has no item to show. Hole 1 in state 2 with attribute 14 puts
        // item 20721016 into cell 2.
        if (holes[hole].state == FASHION_HOLE_EMBROIDERED && item != 0) ShowItem(EMBROID_CELL_HOLES + hole, item, 1);
    }
}

// Expired stacks count; a count of 0 still shows the item (with 1).
void CEquipEmbroider::RecountMaterials() {
    BagMaterials found;
    // The members keep the true totals, such as 3 bound and 4 unbound giving 7, and OnCellDraw
    // draws these, not the count given to the shown item. The search clears its output first, so
    // one variable serves both calls.
    m_materialCount = CollectBagMaterials(EmbroidMaterial::Material, true, &found) ? found.Total() : 0;
    m_clearToolCount = CollectBagMaterials(EmbroidMaterial::ClearTool, true, &found) ? found.Total() : 0;
    ShowItem(EMBROID_CELL_MATERIAL, EMBROID_SHOWN_MATERIAL, m_materialCount > 0 ? m_materialCount : 1);
    ShowItem(EMBROID_CELL_CLEAR_TOOL, EMBROID_SHOWN_CLEAR_TOOL, m_clearToolCount > 0 ? m_clearToolCount : 1);
}

// Reads m_fashionCell, so a caller whose fashion has moved must update that member first.
void CEquipEmbroider::RebindFashion() {
    IRefItem* reference = RefItemOf(ItemInCell(Cells(), EMBROID_CELL_FASHION));
    if (reference && m_fashionCell != -1) reference->SetRef(CONTAINER_BAG, m_fashionCell);
}

// Whole days, hours or minutes rounded up, or seconds.
const char* CEquipEmbroider::TimeText(IHostItem* fashion, char* out, size_t size) const {
    // Rounded up in 64 bits, so the largest count of seconds does not wrap.
    const long long seconds = item_data::EquipData(fashion).I32(equip_data::SECONDS_LEFT);
    // Adding unit - 1 before dividing rounds up: 90000 seconds in days is 176399 / 86400, so 2. An
    // exact 3600 seconds stays 1 hour, and 61 seconds become 2 minutes, but exactly 60 are still
    // written as seconds.
    auto up = [seconds](long long unit) { return static_cast<int>((seconds + unit - 1) / unit); };
    BoundedText text(out, size);
    if (seconds >= SECONDS_PER_DAY)
        text.Format(STORED("%d天"), up(SECONDS_PER_DAY));
    else if (seconds >= SECONDS_PER_HOUR)
        text.Format(STORED("%d小时"), up(SECONDS_PER_HOUR));
    else if (seconds > SECONDS_PER_MINUTE)
        text.Format(STORED("%d分钟"), up(SECONDS_PER_MINUTE));
    else
        text.Format(STORED("%d秒"), static_cast<int>(seconds));
    return out;
}

// The fashion of a bag cell placed on tabs 0 to 2, each with its own checks
// and messages.
void CEquipEmbroider::PlaceForTab(int bagCell) {
    // Every check comes before the first change, so a refused item leaves the earlier fashion
    // placed and locked.
    IHostItem* fashion = BagItem(bagCell);
    if (!m_items || !m_ui || !m_messages || !fashion) return;
    struct TabTexts {
        int notFashion;
        int expired;
    };
    static constexpr TabTexts kTexts[] = {
        {TEXT_EMBROID_SPLIT_NOT_FASHION, TEXT_EMBROID_SPLIT_EXPIRED},
        {TEXT_EMBROID_OPEN_NOT_FASHION, TEXT_EMBROID_OPEN_EXPIRED},
        {TEXT_EMBROID_NOT_FASHION, TEXT_EMBROID_EXPIRED},
    };
    // The tab is the index into the table, so only tabs 0 to 2 may get here. The drop and
    // right-click hooks ensure this with their switches; another tab sent here would need its own
    // row.
    const TabTexts& texts = kTexts[m_tab];
    if (!IsFashion(fashion)) {
        ShowMessage(texts.notFashion);
        return;
    }
    const FashionState state = StateOf(fashion);
    if (state == FashionState::Unreadable) return;
    if (state == FashionState::Expired) {
        ShowMessage(texts.expired);
        return;
    }
    if (m_tab == EMBROID_TAB_SPLIT) {
        if (m_items->GetLockState(fashion) != 0) {
            ShowMessage(TEXT_EMBROID_LOCKED);
            return;
        }
        Unlock(&m_fashionCell);
        // PutFashion clears only cell 0, so the result shown for the previous fashion is removed
        // here.
        if (IItemContainer* cells = Cells(); ItemInCell(cells, EMBROID_CELL_SPLIT_RESULT))
            cells->RemoveItem(EMBROID_CELL_SPLIT_RESULT);
        PutFashion(fashion, bagCell);
        const int result = item_data::IsBound(fashion) ? EMBROID_SPLIT_RESULT_BOUND : EMBROID_SPLIT_RESULT;
        ShowItem(EMBROID_CELL_SPLIT_RESULT, result, 1);
        const bytes::View record = item_data::EquipRecord(fashion);
        char time[TIME_TEXT_SIZE] = "";
        if (state == FashionState::TimeLeft) TimeText(fashion, time, sizeof time);
        char quoted[QUOTED_TIME_SIZE];
        // The script gets the grade (-1 when the record is too short to hold it), the state as a
        // number and the time text, which stays empty for a fashion without a limit.
        m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID_SPLIT, STORED("%d,%d,'%s'"),
                              record.Has(FASHION_GRADE, 1) ? record.U8(FASHION_GRADE) : -1, static_cast<int>(state),
                              QuotedArg(time, TIME_TEXT_SIZE, quoted, sizeof quoted));
        return;
    }
    // The order matters: RefreshHoles reads the fashion that PutFashion has just recorded.
    PutFashion(fashion, bagCell);
    RefreshHoles();
    if (m_tab == EMBROID_TAB_OPEN_HOLE) {
        m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID_OPEN, STORED("%d"), 1);
        return;
    }
    // Only the embroider tab gets this far; the material and clear tool cells are filled for it
    // alone.
    RecountMaterials();
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID, STORED("%d"), 1);
}

// A bound fashion staged into a slot of the transfer panel (-1: the first
// free one; the result's cell takes none).
void CEquipEmbroider::StageForTransfer(int bagCell, int slot) {
    IHostItem* fashion = BagItem(bagCell);
    if (!m_items || !m_ui || !m_messages || !fashion || slot == EMBROID_RESULT_CELL) return;
    if (!IsFashion(fashion)) {
        ShowMessage(TEXT_EMBROID_NOT_FASHION);
        return;
    }
    if (!item_data::IsBound(fashion)) {
        ShowFreeText(STORED("只有绑定的时装才能进行属性转移"));
        return;
    }
    const FashionState state = StateOf(fashion);
    if (state == FashionState::Unreadable) return;
    if (state == FashionState::Expired) {
        ShowMessage(TEXT_EMBROID_EXPIRED);
        return;
    }
    // The result of an earlier transfer is dropped, so the panel does not show it beside newly
    // staged fashions.
    m_items->SetPutResultItem(nullptr);
    // Staging leaves m_fashionCell and the dialog's own lock alone. SendTransferRequest later
    // reads the bag cells back from the item module's slots.
    m_items->PutItem(bagCell, slot);
    m_ui->FireScriptEvent(UI_EVENT_UPDATE_EMBROID, STORED("%d"), 1);
}

// Only drops from the bag onto the dialog's containers are the dialog's.
int CEquipEmbroider::OnCellDrop(HookRecord record) {
    const bytes::View drop = ReadHook(record);
    const int target = drop.I32(hook_drop::DST_CONTAINER);
    if (!drop.Data() || drop.I32(hook_drop::SRC_CONTAINER) != CONTAINER_BAG ||
        (target != CONTAINER_OPERATION && target != CONTAINER_EMBROID_TRANSFER))
        return 0;
    const int bagCell = drop.I32(hook_drop::SRC_INDEX);
    const int targetCell = drop.I32(hook_drop::DST_INDEX);
    switch (m_tab) {
    case EMBROID_TAB_SPLIT:
    case EMBROID_TAB_OPEN_HOLE:
    case EMBROID_TAB_EMBROID:
        // A drop on any other cell places nothing but is still answered with 1, as the dialog's
        // own.
        if (targetCell == EMBROID_CELL_FASHION) PlaceForTab(bagCell);
        return 1;
    case EMBROID_TAB_TRANSFER: StageForTransfer(bagCell, targetCell); return 1;
    default: return 0;
    }
}

int CEquipEmbroider::OnCellRightClick(HookRecord record) {
    const bytes::View cell = ReadHook(record);
    if (!cell.Data() || cell.I32(hook_cell::CONTAINER) != CONTAINER_BAG) return 0;
    const int bagCell = cell.I32(hook_cell::INDEX);
    switch (m_tab) {
    case EMBROID_TAB_SPLIT:
    case EMBROID_TAB_OPEN_HOLE:
    case EMBROID_TAB_EMBROID: PlaceForTab(bagCell); return 1;
    // A click names no target cell, so -1 asks for the first free slot, where a drop passes the
    // slot it landed on.
    case EMBROID_TAB_TRANSFER: StageForTransfer(bagCell, -1); return 1;
    default: return 0;
    }
}

int CEquipEmbroider::OnCellQuery(HookRecord record) {
    if (!IsDialogOpen()) return 0;
    // The transfer panel is tried only when the operation container did not match; both get the
    // same switches.
    if (!SetQuerySwitchesFor(record, CONTAINER_OPERATION, true, false, true) &&
        !SetQuerySwitchesFor(record, CONTAINER_EMBROID_TRANSFER, true, false, true))
        return 0;
    return 1;
}

// The transfer panel's cells: the result, a staged fashion, or what an
// empty slot is for.
int CEquipEmbroider::OnCellTooltip(HookRecord record) {
    const bytes::View cell = ReadHook(record);
    if (!cell.Data() || cell.I32(hook_tooltip::CONTAINER) != CONTAINER_EMBROID_TRANSFER) return 0;
    const int index = cell.I32(hook_tooltip::INDEX);
    IHostItem* item = nullptr;
    // The result is held apart from the staged items, so it is fetched by its own call and not
    // looked up in the container.
    if (index == EMBROID_RESULT_CELL)
        item = m_items ? m_items->GetPutResultItem() : nullptr;
    else
        item = ItemInCell(m_items ? m_items->GetContainer(CONTAINER_EMBROID_TRANSFER) : nullptr, index);
    // The hints appear only when there was no item to describe. An empty result cell gets no text,
    // yet the hook still returns 1.
    if (!PutItemTooltip(record, item, CELL_TOOLTIP_CHARS)) {
        if (index == EMBROID_TRANSFER_RECEIVER) PutTooltip(record, STORED("放入要集成的时装"), CELL_TOOLTIP_CHARS);
        if (index == EMBROID_TRANSFER_GIVER) PutTooltip(record, STORED("放入要需要转移的时装"), CELL_TOOLTIP_CHARS);
    }
    return 1;
}
