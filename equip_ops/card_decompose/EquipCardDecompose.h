// The card decompose workshop: one card of level 4 or more splits back into
// four cards of the level below. The NPC service opens the dialog; the
// player puts the card into the card cell (by drag or right click), the
// dialog shows the four cards it gives and the decompose charm of its level,
// and the UI script sends the request.
//
// Built on the workshop frame: EquipCardDecompose.cpp (tables, events, the
// dialog, Lua functions), EquipCardDecompose_Cells.cpp (placing the card,
// the cell hooks, the request).
#pragma once

#include <span>

#include "EquipOps.h"
#include "IEquipCardDecompose.h"
#include "WorkshopCards.h"
#include "WorkshopModule.h"

struct lua_State;
class IFamilySkill;
class ILuaTableHelper;
class ISkillData;
class ISkillRecords;

inline constexpr int CARD_DECOMPOSE_DIALOG_STATE = 48;   // the player's behaviour state while the dialog is open
inline constexpr int CARD_DECOMPOSE_CARD_CELL = 4;
inline constexpr int CARD_DECOMPOSE_CHARM_CELL = 5;
inline constexpr int CARD_DECOMPOSE_RESULTS = 4;         // cells 0 to 3 show the cards it gives
inline constexpr int CARD_DECOMPOSE_LOWEST_LEVEL = 4;    // cards below this level do not decompose
inline constexpr int CARD_DECOMPOSE_LEVEL_STEP = 10;     // the card of the level below: id - 10
inline constexpr int DECOMPOSE_CHARM_SUBCLASS = 204;     // charms in the bag: class 0, subclass 204, grade level - 1
inline constexpr int DECOMPOSE_CHARM_BASE = 21331990;    // the charm shown for level L: DECOMPOSE_CHARM_BASE + L x 10
inline constexpr size_t CARD_LEVEL_DECOMPOSE_VALUE = 8;  // int32 of a table-22 row read by the decompose dialog
inline constexpr int CARD_DECOMPOSE_CLEAR_CELL = 4;      // "DecomposeClearEquip" clears the card cell

// Script events of the card decompose dialog.
inline constexpr int UI_EVENT_OPEN_STONE_DECOMPOSE = 532;
inline constexpr int UI_EVENT_CHECK_DECOMPOSE = 533;

// Numbered messages of placing a card.
inline constexpr int TEXT_DECOMPOSE_NOT_A_CARD = 24664;
inline constexpr int TEXT_DECOMPOSE_NOT_DECOMPOSABLE = 24665;
inline constexpr int TEXT_DECOMPOSE_LEVEL_TOO_LOW = 24668;

// The request of a decomposition (EQUIP_OP_CARD_DECOMPOSE under FUNC_CARD_DECOMPOSE).
namespace card_decompose_request {
inline constexpr size_t OPCODE = 0;
inline constexpr size_t CARD = 1;   // ItemLocation of the card
inline constexpr size_t CHARM = 5;  // ItemLocation of the charm, zero bytes without one
}  // namespace card_decompose_request

class CEquipCardDecompose : public TWorkshopModule<CEquipCardDecompose, IEquipCardDecompose> {
    DECLARE_EVENT_MAP()

public:
    static constexpr const char* kSource = ".\\EquipCardDecompose";
    static constexpr UiOrder kUiOrder = UiOrder::LuaFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ResultRow<CEquipCardDecompose>> ResultRows();

    // IEquipCardDecompose
    void OpenDialog() override;
    bool IsDialogOpen() override { return m_dialogOpen; }

    // Events.
    int OnBagChanged(const Event* e);
    int OnServiceOpen(const Event* e);
    int OnCardLockQuery(const Event* e);
    int OnDecomposeResult(const EquipResult& result);

    // UI hooks (EquipCardDecompose_Cells.cpp).
    int OnCellDrop(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnQueryCell(HookRecord record);
    int OnCellRightClick(HookRecord record);

    // Lua functions.
    void ClearCard(double cell);
    int ToggleStatus(lua_State* L);  // exactly one number, else nothing
    int Cost();
    void SendDecompose();
    int PushCharmCount(lua_State* L);  // the charms of the card's level - 1 and the card's level

private:
    // The card in the card cell, when it is of a level that decomposes.
    Card DecomposableCard() const;
    // Placing the card of (container, index): 1 when placed.
    int Place(int container, int index);
    void FireCharmName(int level);

    // Peers besides the frame's, each reported on its own when missing.
    ISkillRecords* m_skillRecords = nullptr;
    ISkillData* m_skills = nullptr;
    ILuaTableHelper* m_luaHelper = nullptr;
    IFamilySkill* m_family = nullptr;

    // Module state.
    bool m_success = false;
};
