// Lua functions about the bag and other containers: first cells of a kind,
// free cells, drops and right clicks the scripts make, sorting, the bag
// window's state and page, the cells of an id, item data of a cell, items
// put into cells and a container's value.
#include "Wareloft.h"

#include <climits>
#include <vector>

#include "ItemData.h"
#include "Saturating.h"
#include "Trampolines.h"
#include "WareloftCells.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/ILuaTableHelper.h"
#include "host/IVistapane.h"

namespace {

constexpr int CONTAINER_58 = 58;
constexpr int BAG_PAGE_CELLS = 60;
constexpr int MAX_CELLS_OF_ID = 1024;  // the most cells lua's table of an id gets

// The first cell of a container whose item passes `matches`, or `none`.
template <class Matches>
int FirstCell(IItemContainer* cells, int none, Matches matches) {
    if (!cells) return none;
    for (int i = 0, n = cells->GetCapacity(); i < n; ++i)
        if (IHostItem* item = cells->GetItem(i); item && matches(item)) return i;
    return none;
}

bool ArgumentCount(lua_State* L, int count) { return lua_gettop(L) == count; }
int IntArg(lua_State* L, int index) { return trampoline::ReadInt(L, index); }

}  // namespace

// A match in cell 0 and no match both answer 0, as the scripts expect.
int CWareloft::LuaFirstPetInBag() {
    return FirstCell(GetContainer(CONTAINER_BAG), 0, [](IHostItem* item) { return item->GetCategory() == ITEM_CATEGORY_PET; });
}

int CWareloft::LuaFirstPetCell() {
    return FirstCell(GetContainer(CONTAINER_PETS), 0, [](IHostItem*) { return true; });
}

int CWareloft::LuaFirstEquipInBag() {
    return FirstCell(GetContainer(CONTAINER_BAG), 0,
                     [](IHostItem* item) { return item->GetCategory() == ITEM_CATEGORY_EQUIP; });
}

int CWareloft::LuaFindInBag(int id) {
    return FirstCell(GetContainer(CONTAINER_BAG), -1, [id](IHostItem* item) { return item->GetId() == id; });
}

int CWareloft::LuaFreeCells58() {
    IItemContainer* cells = GetContainer(CONTAINER_58);
    return cells ? cells->GetCapacity() - cells->GetUsedCount() : 0;
}

void CWareloft::LuaDropItem(int srcContainer, int srcIndex, int dstContainer, int dstIndex, int count) {
    unsigned char record[hook_drop::SIZE] = {};
    const bytes::Writer w(record, sizeof record);
    w.I32(hook_drop::SRC_CONTAINER, srcContainer);
    w.I32(hook_drop::SRC_INDEX, srcIndex);
    w.I32(hook_drop::DST_CONTAINER, dstContainer);
    w.I32(hook_drop::DST_INDEX, dstIndex);
    w.I32(hook_drop::COUNT, count);
    OnCellDrop(w);
}

void CWareloft::LuaRightClickCell(int container, int index) {
    CellRef cell = MakeCellRef(container, index);
    OnCellRightClick(bytes::Writer(cell.bytes, sizeof cell.bytes));
}

// One argument, whatever it is, sorts the whole bag; otherwise the 60 cells
// of the page shown.
int CWareloft::LuaSortBag(lua_State* L) {
    if (ArgumentCount(L, 1)) {
        SortContainer(CONTAINER_BAG, -1, -1);
        return 0;
    }
    const long long first = static_cast<long long>(g_wareloftPeers.bagPage) * BAG_PAGE_CELLS;
    SortContainer(CONTAINER_BAG, sat::Clamp(first), sat::Sum(first, BAG_PAGE_CELLS - 1));
    return 0;
}

void CWareloft::LuaSetBagWindowOpen(int flag) {
    WareloftPeers& peers = g_wareloftPeers;
    peers.bagWindowOpen = flag == 1;
    if (flag != 1) return;
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    if (bag && peers.ui)
        peers.ui->FireScriptEvent(SCRIPT_BAG_SLOT_COUNT, "%d,%d,%d", bag->GetCapacity(), m_bagSizeValue, BAG_CELL_LIMIT);
}

// nil, not an empty table, when the bag holds no such item.
int CWareloft::LuaCellsOfId(lua_State* L) {
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    if (!bag) return 0;
    std::vector<int> cells(MAX_CELLS_OF_ID, 0);
    const int found = bag->CollectById(IntArg(L, 1), IntArg(L, 2), cells.data(), MAX_CELLS_OF_ID);
    const int count = found < 0 ? 0 : found > MAX_CELLS_OF_ID ? MAX_CELLS_OF_ID : found;
    if (count == 0) {
        lua_pushnil(L);
        return 1;
    }
    lua_createtable(L, count, 0);
    for (int i = 0; i < count; ++i) {
        lua_pushinteger(L, cells[static_cast<size_t>(i)]);
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}

void CWareloft::LuaClearTeleportMark() {
    IItemContainer* bag = GetContainer(CONTAINER_BAG);
    const int index = m_teleportUse.index;
    if (!bag || index < 0 || index >= bag->GetCapacity()) return;
    if (IHostItem* item = bag->GetItem(index)) item->SetAttr(ITEM_ATTR_REFERENCED, 0);
}

int CWareloft::LuaItemData(lua_State* L) {
    ILuaTableHelper* fields = g_wareloftPeers.luaHelper;
    if (!ArgumentCount(L, 3) || !GetGoodsbase() || !fields) return 0;
    IHostItem* item = HostItemOnPage(IntArg(L, 1), IntArg(L, 2), IntArg(L, 3));
    if (!item) return 0;
    const int id = item->GetId();
    lua_newtable(L);
    fields->SetNumberField(L, STORED("id"), id, -1);
    fields->SetStringField(L, STORED("name"), GetItemName(id));
    fields->SetNumberField(L, STORED("num"), item->GetAttr(ITEM_ATTR_COUNT), -1);
    return 1;
}

int CWareloft::LuaPutNewItem(lua_State* L) {
    const bool put = ArgumentCount(L, 4) && PutNewItem(IntArg(L, 1), IntArg(L, 2), IntArg(L, 3), IntArg(L, 4));
    lua_pushboolean(L, put ? 1 : 0);
    return 1;
}

int CWareloft::LuaPutReferenceItem(lua_State* L) {
    const bool put = ArgumentCount(L, 6) && PutReferenceItem(IntArg(L, 1), IntArg(L, 2), IntArg(L, 3), IntArg(L, 4),
                                                             IntArg(L, 5), IntArg(L, 6));
    lua_pushboolean(L, put ? 1 : 0);
    return 1;
}

int CWareloft::LuaSetContainerValue(lua_State* L) {
    IGoodsbase* goods = GetGoodsbase();
    if (!ArgumentCount(L, 3) || !goods) return 0;
    if (IItemContainer* cells = goods->GetContainer(IntArg(L, 1), IntArg(L, 2))) cells->SetValue(IntArg(L, 3));
    return 0;
}

void CWareloft::LuaSetBagPage(int page) { g_wareloftPeers.bagPage = page; }
