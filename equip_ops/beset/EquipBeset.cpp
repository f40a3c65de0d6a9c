// The card inlay module's tables (peers, Lua functions, hooks, results), its
// event rows, its dialog and its Lua functions.
#include "EquipBeset.h"

#include "Events.h"
#include "IEquipCardDecompose.h"
#include "IWareloft.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "WorkshopTables.h"
#include "host/HostKeys.h"
#include "host/IActorMgr.h"
#include "host/IAssetry.h"
#include "host/IHostItem.h"
#include "host/IItemContainer.h"
#include "host/INetSender.h"
#include "host/INudgery.h"
#include "host/ITidings.h"
#include "host/IVistapane.h"

// Connects the card inlay dialog to the workshop frame and handles its opening, closing, cell
// resets and the server's answer. The tables bind host peers, script names, UI hooks and the inlay
// result to methods of CEquipBeset, so control comes in from events, hooks and the UI script.
// m_dialogOpen tells whether the operation container's cells belong to this dialog, and
// m_cardSource names the bag cell behind the card in cell 1. The two have to change together with
// the cells, because Confirm refuses to send while m_cardSource is empty.
EXPORT_MODULE_FACTORY(CreateEquipBeset, CEquipBeset)

BEGIN_EVENT_MAP(CEquipBeset)
EVENT_ROW(EVT_MODULE, MODULE_START, OnModuleStart)
EVENT_ROW(EVT_MODULE, MODULE_STOP, OnModuleStop)
EVENT_ROW(EVT_SERVER, MSG_EQUIP, OnEquipResult)
EVENT_ROW(EVT_INPUT, INPUT_MOUSE_MOVE, OnMouseMove)
EVENT_ROW(EVT_ITEM, ITEM_BAG_CHANGED, OnBagChanged)
EVENT_ROW(EVT_ITEM, ITEM_PICKED, OnPicked)
EVENT_ROW(EVT_ITEM, ITEM_APPLY, OnApply)
EVENT_ROW(EVT_ITEM, ITEM_PICK_CANCEL, OnPickCancel)
END_EVENT_MAP()

std::span<const CEquipBeset::PeerTable::Row> CEquipBeset::PeerRows() {
    using P = PeerTable;
    // One report for the peers the inlay needs (the network sender is the
    // one needed for requests); the notices are optional.
    static constexpr P::Row kRows[] = {
        P::Peer<&CEquipBeset::m_ui>(STORED_NAME(HOSTKEY_VISTAPANE)).InGroup(1),
        P::Peer<&CEquipBeset::m_net>(STORED_NAME(HOSTKEY_NET_SENDER)).InGroup(1),
        P::Peer<&CEquipBeset::m_items>(STORED_NAME(KEY_WARELOFT)).InGroup(1),
        P::Peer<&CEquipBeset::m_tidings>(STORED_NAME(HOSTKEY_TIDINGS)),
        P::Peer<&CEquipBeset::m_actors>(STORED_NAME(HOSTKEY_ACTOR_MGR))
            .Inside(STORED_NAME(HOSTKEY_GAME_REGISTRY))
            .Back4()
            .InGroup(1),
        P::Peer<&CEquipBeset::m_messages>(STORED_NAME(HOSTKEY_NUDGERY)).InGroup(1),
        P::Peer<&CEquipBeset::m_tables>(STORED_NAME(HOSTKEY_ASSETRY)).InGroup(1),
        P::GroupReport(1),
    };
    // The span points into kRows, so the array must stay static; a plain local array would be gone
    // once the function returns.
    return kRows;
}

// The UI script finds the functions by these strings, so a renamed entry needs the same change in
// the script.
std::span<const LuaRow> CEquipBeset::LuaRows() {
    static constexpr LuaRow kRows[] = {
        {STORED_NAME("lua_EquipBeset_SetOpen"), LuaTo<&CEquipBeset::SetOpen>},
        {STORED_NAME("lua_EquipBeset_ResetCell"), LuaTo<&CEquipBeset::ResetCell>},
        {STORED_NAME("lua_EquipBeset_Confirm"), LuaTo<&CEquipBeset::Confirm>},
        {STORED_NAME("lua_EquipBeset_GetLevelValue"), LuaTo<&CEquipBeset::LevelValue>},
        {STORED_NAME("lua_EquipBeset_CancelTool"), LuaTo<&CEquipBeset::CancelTool>},
        {PLAIN_NAME("BesetGetCardLevel"), LuaTo<&CEquipBeset::CardLevel>},
    };
    return kRows;
}

// OnCellTooltip is registered with 0, not with the operation container, so it has to check the
// container in its record itself.
std::span<const HookRow> CEquipBeset::HookRows() {
    static constexpr HookRow kRows[] = {
        Hook<UIHOOK_QUERY_CELL, &CEquipBeset::OnQueryCell>(CONTAINER_OPERATION),
        Hook<UIHOOK_CELL_DRAW, &CEquipBeset::OnCellDraw>(CONTAINER_OPERATION),
        Hook<UIHOOK_CELL_TOOLTIP, &CEquipBeset::OnCellTooltip>(0),
        Hook<UIHOOK_QUERY_CURSOR, &CEquipBeset::OnQueryCursor>(0),
        Hook<UIHOOK_CELL_PRESS, &CEquipBeset::OnCellPress>(0),
        Hook<UIHOOK_DRAG_BEGIN, &CEquipBeset::OnDragBegin>(0),
        Hook<UIHOOK_DIALOG_ANSWER, &CEquipBeset::OnDialogAnswer>(0),
    };
    return kRows;
}

std::span<const ResultRow<CEquipBeset>> CEquipBeset::ResultRows() {
    static constexpr ResultRow<CEquipBeset> kRows[] = {
        {EQUIP_OP_BESET, &CEquipBeset::OnBesetResult},
    };
    return kRows;
}

// Both refusals come before anything is cleared, so a refused call leaves the cells and
// m_cardSource as they were.
void CEquipBeset::OpenDialog() {
    if (DialogOpenUnder<IEquipCardDecompose>(Host(), STORED(KEY_EQUIP_CARD_DECOMPOSE))) {
        if (m_tidings) m_tidings->ShowNotice(STORED("请先关闭宝石分解界面"));
        return;
    }
    if (!EnterDialog(BESET_DIALOG_STATE)) {
        if (m_tidings) m_tidings->ShowNotice(STORED("当前状态无法进行宝石镶嵌"));
        return;
    }
    if (IItemContainer* cells = Cells()) cells->Clear();
    m_cardSource.Clear();
}

int CEquipBeset::OnBagChanged(const Event*) {
    if (m_dialogOpen) Refresh();
    return 0;
}

// A nonzero result is itself the number of the message to show; the pair then stays in the cells
// and m_cardSource is kept.
int CEquipBeset::OnBesetResult(const EquipResult& result) {
    if (result.result != 0) {
        ShowMessage(result.result);
        return 1;
    }
    m_cardSource.Clear();
    // The cells are the dialog's only while it is open; another dialog may
    // hold the operation container now.
    if (m_dialogOpen) {
        // Refresh runs while the card is still in cell 1, so the flags it sends to the script
        // describe the pair before the card is removed.
        Refresh();
        if (IItemContainer* cells = Cells()) cells->RemoveItem(BESET_CARD_CELL);
    }
    ShowMessage(TEXT_BESET_DONE);
    return 1;
}

// Opening clears the cells but keeps m_cardSource, which PlacePair still needs: it fires the open
// event first and puts its references in afterwards, so a clear made by the script during that
// event does not remove them. Closing also forgets the card and leaves the behaviour state.
void CEquipBeset::SetOpen(double open) {
    m_dialogOpen = open != 0;
    if (IItemContainer* cells = Cells()) cells->Clear();
    if (m_dialogOpen) return;
    m_cardSource.Clear();
    LeaveDialog(BESET_DIALOG_STATE);
}

// Cell 0 takes the card out along with the equipment; cell 1 goes back to what the equipment
// already holds; other numbers return before the cursor is reset.
void CEquipBeset::ResetCell(double cell) {
    IItemContainer* cells = Cells();
    if (cell == BESET_EQUIP_CELL) {
        if (cells) cells->Clear();
        m_cardSource.Clear();
        Refresh();
    } else if (cell == BESET_CARD_CELL) {
        CellEquipment equipment = EquipmentInCell(m_items, BESET_EQUIP_CELL);
        if (equipment.equip && cells) {
            // The card inlaid in the equipment's first hole, if any, shows in cell 1.
            const bytes::View data(equipment.data, equip_data::SIZE);
            int inlaid = 0;
            for (size_t i = 0, n = InlayCount(data); i < n && inlaid == 0; ++i)
                if (InlayHole(data, i) == 0) inlaid = InlayCardId(data, i);
            IHostItem* current = cells->GetItem(BESET_CARD_CELL);
            // An empty cell 1, or one already showing the inlaid card, is left alone. With card
            // 1203 placed and 1105 in the first hole, 1203 is replaced by a new item of 1105; with
            // nothing in that hole the cell is just emptied.
            if (current && current->GetId() != inlaid) {
                cells->RemoveItem(BESET_CARD_CELL);
                m_cardSource.Clear();
                if (inlaid != 0) PutNewItem(cells, BESET_CARD_CELL, m_items->CreateItem(ITEM_CATEGORY_CARD, inlaid));
                Refresh();
            }
        }
    } else {
        return;
    }
    if (m_ui) m_ui->ResetCursor();
}

int CEquipBeset::CardLevel() const {
    const Card card = CardInCell(m_items, Cells(), BESET_CARD_CELL);
    return card ? card.Level() : -1;
}

// Without a card in cell 1 the lookup key is -1, as CardLevel returns it.
int CEquipBeset::LevelValue() {
    return FindTableRecord(m_tables, CARD_LEVEL_TABLE, CardLevel()).I32(CARD_LEVEL_BESET_VALUE);
}
