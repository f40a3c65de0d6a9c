// The exchange's tables (peers, Lua functions, hooks, results), its event
// rows, the recipes, the hooks that place and take out the source, and the
// Lua functions.
#include "EquipExchange.h"

#include "Events.h"
#include "IWareloft.h"
#include "ItemData.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "TableRows.h"
#include "WorkshopDialog.h"
#include "host/HostKeys.h"
#include "host/IAssetry.h"
#include "host/IGoodsbase.h"
#include "host/IHostItem.h"
#include "host/IShownDialogs.h"
#include "host/IVistapane.h"

EXPORT_MODULE_FACTORY(CreateEquipExchange, CEquipExchange)

BEGIN_EVENT_MAP(CEquipExchange)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
END_EVENT_MAP()

// Looked up in this order; the first one missing ends the start (PeersReady).
std::span<const CEquipExchange::PeerTable::Row> CEquipExchange::PeerRows() {
    using P = PeerTable;
    static constexpr P::Row kRows[] = {
        P::Peer<&CEquipExchange::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)),
        P::Peer<&CEquipExchange::m_tables>(STORED_NAME(HOSTKEY_ASSETRY)),
        P::Peer<&CEquipExchange::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)),
        P::Peer<&CEquipExchange::m_items>(STORED_NAME(KEY_WARELOFT)),
        P::Peer<&CEquipExchange::m_gate>(STORED_NAME(HOSTKEY_SHOWN_DIALOGS)),
    };
    return kRows;
}

std::span<const LuaRow> CEquipExchange::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {PLAIN_NAME("MarkItemChosen"), LuaToExactly<&CEquipExchange::MarkItemChosen>},
        {PLAIN_NAME("DoEquipUpdate"), LuaTo<&CEquipExchange::DoEquipUpdate>},
        {PLAIN_NAME("OnEndUpgrade"), LuaTo<&CEquipExchange::OnEndUpgrade>},
        {PLAIN_NAME("lua_GetEquipUpgradeCardNum"), LuaTo<&CEquipExchange::GetCardCount>},
    };
    return kRows;
}

std::span<const HookRow> CEquipExchange::HookRows() {
    static constexpr HookRow kRows[] = {
        NoOpHook(UIHOOK_CELL_DRAW, CONTAINER_EXCHANGE_DRAWN),
        Hook<UIHOOK_CELL_RCLICK, &CEquipExchange::OnCellRightClick>(0),
        Hook<UIHOOK_CELL_DROP, &CEquipExchange::OnCellDrop>(0),
    };
    return kRows;
}

std::span<const ResultRow<CEquipExchange>> CEquipExchange::ResultRows() {
    static constexpr ResultRow<CEquipExchange> kRows[] = {
        {EQUIP_OP_EXCHANGE_PREVIEW, &CEquipExchange::OnPreviewResult},
        {EQUIP_OP_EXCHANGE, &CEquipExchange::OnExchangeResult},
    };
    return kRows;
}

// Without any of its five peers the module has no hooks and no Lua
// functions; the first one missing is reported.
bool CEquipExchange::PeersReady() {
    // Same order as PeerRows, so the name reported is that of the peer whose lookup failed first.
    // A peer added there needs a row here too, or its absence goes unnoticed.
    const struct {
        bool found;
        const char* name;
    } peers[] = {
        {m_ui != nullptr, "m_ui"},       {m_tables != nullptr, "m_tables"}, {m_messages != nullptr, "m_messages"},
        {m_items != nullptr, "m_items"}, {m_gate != nullptr, "m_gate"},
    };
    for (const auto& peer : peers) {
        if (peer.found) continue;
        ReportAssert(peer.name, kSource, __LINE__);
        return false;
    }
    return true;
}

// m_tables is used unchecked because PeersReady has already ended the start if it is missing.
void CEquipExchange::OnStarted() { m_recipes = m_tables->GetTable(EXCHANGE_RECIPE_TABLE); }

bool CEquipExchange::GateOpen() { return m_gate && m_gate->IsShown(SHOWN_DIALOG_EXCHANGE); }

// Scans the recipe table for the row whose source is this item. Returning true from the callback
// stops the scan, so the first match wins if two rows share a source; with no match the view stays
// empty.
bytes::View CEquipExchange::RecipeOf(int sourceId) {
    bytes::View found;
    // Id 0 stands for no item and must not match a row whose source field is 0.
    if (sourceId == 0) return found;
    table_rows::Any(m_recipes, [&](const bytes::View& row) {
        if (row.I32(exchange_recipe::SOURCE_ID) != sourceId) return false;
        found = row;
        return true;
    });
    return found;
}

int CEquipExchange::GetChosenTargetId() { return m_chosenTarget; }

// Hands out the bare start of the row without its size, so a caller has to read it by the
// exchange_recipe offsets.
const void* CEquipExchange::FindRecipe(int itemId) { return RecipeOf(itemId).Data(); }

// An empty target entry is no product: 0 finds no recipe.
const void* CEquipExchange::FindRecipeByItem(int itemId) {
    // The reverse of RecipeOf: it looks for the item among the products. Each row holds
    // TARGET_COUNT entries spaced TARGET_SIZE bytes apart, with the item id at the start of each.
    // If several recipes yield the same item, the first row in the table is returned.
    bytes::View found;
    if (itemId == 0) return nullptr;
    table_rows::Any(m_recipes, [&](const bytes::View& row) {
        for (size_t i = 0; i < exchange_recipe::TARGET_COUNT; ++i)
            if (row.I32(exchange_recipe::TARGETS + i * exchange_recipe::TARGET_SIZE) == itemId) {
                found = row;
                return true;
            }
        return false;
    });
    return found.Data();
}

// A right click moves the source both ways: on a bag cell it places that item, on the source cell
// it takes it out. Both need the exchange dialog to be shown. The result is 0 in every case, acted
// on or not.
int CEquipExchange::OnCellRightClick(HookRecord record) {
    const bytes::View cell = ReadHook(record);
    const int container = cell.I32(hook_cell::CONTAINER);
    const int index = cell.I32(hook_cell::INDEX);
    if (!cell.Data() || container < 0 || index < 0 || !GateOpen()) return 0;
    if (container == CONTAINER_BAG)
        PlaceSource(container, index);
    else if (container == CONTAINER_EXCHANGE && index == EXCHANGE_CELL_SOURCE)
        RemoveSource();
    return 0;
}

int CEquipExchange::OnCellDrop(HookRecord record) {
    const bytes::View drop = ReadHook(record);
    if (!drop.Data()) return 0;
    const int from = drop.I32(hook_drop::SRC_CONTAINER);
    const int index = drop.I32(hook_drop::SRC_INDEX);
    // Only placing asks for the open dialog. Taking out depends on the origin alone: a drag that
    // starts at the source cell removes the source wherever it is dropped, and also when the
    // dialog is no longer shown.
    if (from == CONTAINER_BAG && drop.I32(hook_drop::DST_CONTAINER) == CONTAINER_EXCHANGE && GateOpen())
        PlaceSource(from, index);
    else if (from == CONTAINER_EXCHANGE && index == EXCHANGE_CELL_SOURCE)
        RemoveSource();
    return 0;
}

// The argument is a cell of the list container, but what is kept is the item's id, so the choice
// does not depend on the list staying as it is. An empty cell, or no item module, resets the
// choice to 0.
void CEquipExchange::MarkItemChosen(int cell) {
    IHostItem* item = ItemInCell(m_items ? m_items->GetContainer(CONTAINER_EXCHANGE_LIST) : nullptr, cell);
    m_chosenTarget = item ? item->GetId() : 0;
}

void CEquipExchange::DoEquipUpdate() {
    // Without a source there is nothing to exchange.
    if (m_sourceContainer < 0 || m_sourceCell < 0) return;
    // The host's answer to this operation is handled by OnExchangeResult, as listed in ResultRows.
    SendRequest(EQUIP_OP_EXCHANGE);
}

// Reads the item shown in the exchange's source cell, not the bag cell it came from. -1 tells the
// script there is no source, which differs from 0, a source with no filled holes.
int CEquipExchange::GetCardCount() {
    IGoodsbase* goods = m_items ? m_items->GetGoodsbase() : nullptr;
    IHostItem* source = goods ? goods->GetHostItemAt(CONTAINER_EXCHANGE, 0, EXCHANGE_CELL_SOURCE) : nullptr;
    if (!source) return -1;
    return item_data::EquipData(source).I8(equip_data::HOLES_FILLED);
}
