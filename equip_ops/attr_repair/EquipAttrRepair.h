// Attribute repair: the player puts one piece of equipment from the bag into
// cell 0 of the operation container and confirms; the module sends the
// repair request directly as a client message, at most one every three
// seconds. While the piece is in the dialog its bag cell shows as locked;
// while the dialog is open the main player is in behaviour state 2.
//
// Built on the workshop frame with the shared member layout, in one source:
// its tables, events, hooks, Lua functions and the request.
#pragma once

#include <cstdint>
#include <span>

#include "EquipOps.h"
#include "IEquipAttrRepair.h"
#include "WorkshopModule.h"

struct lua_State;
class ITickClock;

// The main player's behaviour state while the dialog is open.
inline constexpr int REPAIR_DIALOG_STATE = 2;
// The least time between two repair requests.
inline constexpr uint32_t REPAIR_INTERVAL_MS = 3000;
inline constexpr int UI_EVENT_OPEN_EQUIP_REPAIR = 471;

// Messages by number.
inline constexpr int TEXT_REPAIR_NOT_EQUIPMENT = 54159;
inline constexpr int TEXT_REPAIR_WORN = 54160;
inline constexpr int TEXT_REPAIR_TOO_SOON = 54162;
inline constexpr int TEXT_REPAIR_NOTHING = 54163;
inline constexpr int TEXT_REPAIR_DONE = 54164;

class CEquipAttrRepair : public TWorkshopModule<CEquipAttrRepair, IEquipAttrRepair, TModuleHelper> {
    DECLARE_EVENT_MAP()

public:
    // The frame's tables.
    static constexpr const char* kSource = ".\\EquipAttrRepair";
    static constexpr UiOrder kUiOrder = UiOrder::HooksFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ResultRow<CEquipAttrRepair>> ResultRows();

    // IEquipAttrRepair
    bool IsDialogOpen() override { return m_dialogOpen; }

    // Events.
    int OnServiceOpen(const Event* e);
    int OnRepairResult(const EquipResult& result);

    // UI hooks.
    int OnCellDrop(HookRecord record);
    int OnCellRightClick(HookRecord record);
    int OnCellClick(HookRecord record);

    // Lua functions (each takes exactly the arguments named).
    int SetOpen(lua_State* L);  // (flag)
    int Clear(lua_State* L);    // (any value)
    void Confirm();

private:
    bool IsEquipment(IHostItem* item) const;
    // A bag item onto cell 0: equipment is placed, anything else refused.
    void PlaceOrRefuse(int bagCell);
    void Place(int bagCell);
    void ReleaseBagCell();
    void RemovePiece();

    // Peers besides the frame's (UI module, network sender, item module,
    // messages, actor manager).
    ITickClock* m_clock = nullptr;

    // The module's state.
    int m_bagCell = -1;          // the placed piece's bag cell, locked while placed
    bool m_sentBefore = false;   // a request went out since the module was made
    uint32_t m_lastRequestMs = 0;
};
