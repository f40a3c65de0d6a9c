// Wash and raise, two dialogs on one set of six cells: the wash feeds up to
// five copies of a piece of equipment into it (the server decides whether
// the wash takes), the raise uses one copy to raise the piece by one step.
// Cell 0 holds the piece worked on, cells 1 to 5 the copies. The wash dialog
// shows the cells in UI container 1659, the raise dialog in 1660; both
// address the same six cells. Money, wash stones and the wash's success
// rates come from row 48 of table 92. Copies with cards inlaid or an
// equipment skill are asked about before they are used up.
//
// Built on the workshop frame with the shared member layout and split by
// concern: EquipRaise.cpp (tables, events, Lua functions), EquipRaise_Cells.cpp
// (the cells: hooks, checks, placing and releasing, the button and the
// success rate), EquipRaise_Request.cpp (costs, requests and results).
#pragma once

#include <cstdint>
#include <span>

#include "Bytes.h"
#include "EquipOps.h"
#include "IEquipRaise.h"
#include "WorkshopModule.h"
#include "WorkshopOwnCells.h"
#include "WorkshopRequests.h"

struct lua_State;
class IDataTable;

// The dialogs' own UI containers, which show the same six cells.
inline constexpr int CONTAINER_EQUIP_WASH = 1659;
inline constexpr int CONTAINER_EQUIP_RAISE = 1660;
inline constexpr int RAISE_CELLS = 6;       // cell 0 the piece, 1 to 5 its copies
inline constexpr int RAISE_BAG_CELLS = 120; // the bag cells a piece may lie in
// The buttons and their confirm boxes.
inline constexpr int RAISE_BUTTON_WASH = 66303;
inline constexpr int RAISE_BUTTON_RAISE = 66304;
inline constexpr int RAISE_BOX_WASH = 55448;
inline constexpr int RAISE_BOX_RAISE = 55449;
// The wash stone.
inline constexpr int WASH_STONE = 20754000;
// Table 92 and its row of costs and rates (found by a two-byte key).
inline constexpr int RAISE_COST_TABLE = 92;
inline constexpr int RAISE_COST_KEY = 48;
namespace raise_cost_row {
inline constexpr size_t WASH_MONEY = 2;
inline constexpr size_t RAISE_MONEY = 6;
inline constexpr size_t WASH_ITEM_NUM = 10;
inline constexpr size_t RAISE_ITEM_NUM = 14;
inline constexpr size_t WASH_RATES = 18;  // int32 for steps 0, 1 and 2
inline constexpr size_t WASH_ADD_RATE = 30;
inline constexpr int RATED_STEPS = 3;
}  // namespace raise_cost_row
// The wash and raise requests.
namespace raise_request {
inline constexpr size_t PIECE = 1;
inline constexpr size_t COPY_COUNT = 5;  // uint8
inline constexpr size_t COPIES = 6;      // ItemLocation each
}  // namespace raise_request
// The wash's result: whether the wash took.
inline constexpr size_t WASH_RESULT_TOOK = 3;  // int8, above 0: it took

// Script events of the dialogs.
inline constexpr int UI_EVENT_OPEN_EQUIP_RAISE = 485;
inline constexpr int UI_EVENT_ENABLE_EQUIP_RAISE_BUTTON = 486;
inline constexpr int UI_EVENT_UPDATE_EQUIP_RAISE = 487;
// What 485 opens and what 486 says.
inline constexpr int RAISE_OPEN_WASH = 1;
inline constexpr int RAISE_OPEN_RAISE = 3;
inline constexpr int RAISE_BUTTON_STATE_WASH_OFF = 0;
inline constexpr int RAISE_BUTTON_STATE_WASH_ON = 1;
inline constexpr int RAISE_BUTTON_STATE_RAISE_OFF = 2;
inline constexpr int RAISE_BUTTON_STATE_RAISE_ON = 3;
// What 487 updates: the stone count or the success rate.
inline constexpr int RAISE_UPDATE_STONES = 0;
inline constexpr int RAISE_UPDATE_RATE = 1;

// Messages by number.
inline constexpr int TEXT_RAISE_NOT_EQUIPMENT = 54136;
inline constexpr int TEXT_RAISE_LOCKED = 20158;
inline constexpr int TEXT_RAISE_UNLOCKING = 20484;
inline constexpr int TEXT_WASH_NO_MONEY = 20188;
inline constexpr int TEXT_WASH_NO_STONES = 20187;
inline constexpr int TEXT_RAISE_NO_COPY = 20190;
inline constexpr int TEXT_RAISE_NO_MONEY = 20192;
inline constexpr int TEXT_RAISE_NO_STONES = 20191;

class CEquipRaise : public TWorkshopModule<CEquipRaise, IEquipRaise, TModuleHelper> {
    DECLARE_EVENT_MAP()

public:
    // The frame's tables.
    static constexpr const char* kSource = ".\\EquipRaise";
    static constexpr UiOrder kUiOrder = UiOrder::HooksFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ResultRow<CEquipRaise>> ResultRows();
    void OnStarted();
    void OnStopped();

    // IEquipRaise
    bool IsDialogOpen() override { return m_dialogOpen; }

    // Events.
    int OnServiceOpen(const Event* e);
    int OnItemBeforeDrop(const Event* e);
    int OnPackageMsg(const Event* e);
    int OnDialogButton(const Event* e);
    int OnMessageBoxAnswer(const Event* e);
    int OnWashResult(const EquipResult& result);
    int OnRaiseResult(const EquipResult& result);

    // UI hooks (EquipRaise_Cells.cpp).
    int OnCellTooltip(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnCellQuery(HookRecord record);
    int OnCellRightClick(HookRecord record);

    // Lua functions.
    void OpenWashUi(double open);
    void OpenRaiseUi(double open);
    int PushRaiseInfo(lua_State* L);

private:
    static bool IsDialogContainer(int container) {
        return container == CONTAINER_EQUIP_WASH || container == CONTAINER_EQUIP_RAISE;
    }
    static bool IsCell(int cell) { return cell >= 0 && cell < RAISE_CELLS; }
    void Opened(bool open);

    // The cells (EquipRaise_Cells.cpp).
    IHostItem* BagItemOf(int cell) const;
    bool Filled(int cell) const { return IsCell(cell) && m_cells[cell].Item() != nullptr; }
    int FilledCopies() const;
    bool CanPlace(int bagCell, int cell);
    void Place(int cell, int bagCell);
    void ReleaseCell(int cell);
    void ReleaseAll();
    // Empties cells first to last without updating the dialog.
    void EmptyCells(int first, int last);
    // Shows the bag item behind cell 0 afresh, as the server has it now.
    void RebindPiece();
    void UpdateButton();
    void ShowSuccessRate();
    void ShowStoneCount();

    // Costs, requests and results (EquipRaise_Request.cpp).
    bytes::View CostRow() const;
    long long Money() const;
    int Stones() const;
    bool CanWash();
    bool CanRaise();
    bool CopiesNeedConfirmation() const;
    void Press(int button);
    void SendWash();
    void SendRaise();


    // The module's state.
    OwnedCell m_cells[RAISE_CELLS];
    int m_bagIndex[RAISE_CELLS] = {-1, -1, -1, -1, -1, -1};
    bool m_washMode = false;
    bool m_raiseMode = false;
    EquipOpRequest m_request{EQUIP_OP_WASH};  // the last wash or raise
    IDataTable* m_costTable = nullptr;
};
