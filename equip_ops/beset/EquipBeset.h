// The card inlay workshop: the player picks a card in the bag, which arms
// the module's tool cursor, and applies it to equipment in the bag; the
// module checks the pair and opens its dialog with the equipment in cell 0
// and the card in cell 1. The UI script then confirms, with a charm of the
// card's tier when the bag has one, and the module sends the inlay request
// for the equipment's first free hole.
//
// Built on the workshop frame: EquipBeset.cpp (tables, events, the dialog,
// Lua functions), EquipBeset_Targeting.cpp (the tool cursor, the checks of
// a pair and placing it), EquipBeset_Cells.cpp (the cell hooks, refresh and
// the request).
#pragma once

#include <span>

#include "EquipOps.h"
#include "IEquipBeset.h"
#include "WorkshopCards.h"
#include "WorkshopModule.h"

inline constexpr int BESET_DIALOG_STATE = 5;        // the player's behaviour state while the dialog is open
inline constexpr int BESET_EQUIP_CELL = 0;
inline constexpr int BESET_CARD_CELL = 1;
inline constexpr int BESET_BOX_UNREPAIRABLE = 24;   // confirm box of equipment that cannot be repaired
inline constexpr int BESET_CHARM_SUBCLASS = 110;    // inlay charms: class 0, subclass 110, grade = the card's tier
inline constexpr size_t CARD_LEVEL_BESET_VALUE = 12;// int32 of a table-22 row read by the inlay dialog
inline constexpr int CARD_SERIES_DIVISOR = 100;     // a card's series: its id / 100
inline constexpr int EQUIP_POSITION_LAST = 18;      // position codes a card can name: 0 to 18

// Script events of the card inlay dialog.
inline constexpr int UI_EVENT_OPEN_EQUIP_BESET = 64;
inline constexpr int UI_EVENT_UPDATE_EQUIP_BESET = 65;

// Numbered messages of the card inlay.
inline constexpr int TEXT_BESET_NOT_EQUIPMENT = 20031;
inline constexpr int TEXT_BESET_DONE = 20035;
inline constexpr int TEXT_BESET_WRONG_POSITION = 20128;
inline constexpr int TEXT_BESET_TAKES_NO_CARDS = 20129;
inline constexpr int TEXT_BESET_NO_FREE_HOLE = 20147;
inline constexpr int TEXT_BESET_WORN = 20148;
inline constexpr int TEXT_BESET_NOT_EQUIPMENT_COMPOSING = 20155;
inline constexpr int TEXT_BESET_LOCKED = 20158;

// The inlay request (EQUIP_OP_BESET under FUNC_BESET).
namespace beset_request {
inline constexpr size_t OPCODE = 0;
inline constexpr size_t EQUIPMENT = 1;  // ItemLocation of the equipment
inline constexpr size_t CARD = 5;       // ItemLocation of the card
inline constexpr size_t CHARM = 9;      // ItemLocation of the charm, zero bytes without one
inline constexpr size_t HOLE = 13;      // uint8: the first free hole, NO_HOLE when there is none
inline constexpr size_t OPTION = 14;    // uint8: 1 when no charm was found and the UI script asked for the option
inline constexpr uint8_t NO_HOLE = 0xFF;
}  // namespace beset_request

// The charm tier of a card level: 1 to 3 tier 1, 4 to 6 tier 2, 7 to 9
// tier 3, other levels none (0).
constexpr int CardTier(int level) { return level >= 1 && level <= 9 ? (level + 2) / 3 : 0; }

class CEquipBeset : public TWorkshopModule<CEquipBeset, IEquipBeset> {
    DECLARE_EVENT_MAP()

public:
    static constexpr const char* kSource = ".\\EquipBeset";
    static constexpr UiOrder kUiOrder = UiOrder::HooksFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ResultRow<CEquipBeset>> ResultRows();

    // IEquipBeset
    void OpenDialog() override;
    bool IsDialogOpen() override { return m_dialogOpen; }

    // Events (the targeting ones in EquipBeset_Targeting.cpp).
    int OnBagChanged(const Event* e);
    int OnMouseMove(const Event* e);
    int OnPicked(const Event* e);
    int OnApply(const Event* e);
    int OnPickCancel(const Event* e);
    int OnBesetResult(const EquipResult& result);

    // UI hooks (EquipBeset_Cells.cpp, the targeting ones in EquipBeset_Targeting.cpp).
    int OnQueryCell(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnCellTooltip(HookRecord record);
    int OnQueryCursor(HookRecord record);
    int OnCellPress(HookRecord record);
    int OnDragBegin(HookRecord record);
    int OnDialogAnswer(HookRecord record);

    // Lua functions.
    void SetOpen(double open);
    void ResetCell(double cell);
    void Confirm(bool useCharm, double option);
    int LevelValue();
    void CancelTool();
    // The level of the card in cell 1, -1 when it holds none.
    int CardLevel() const;

private:
    // How a checked pair is placed: from the tool, an equipment that cannot
    // be repaired asks the confirm box first; from the box's OK it is placed.
    enum class PairStep { Apply, Confirmed };

    bool ComposeDialogOpen() const;
    // The checks of a card applied to the equipment at (container, index) of
    // the bag, each refusal with its message; places the pair when they pass.
    void CheckAndPlace(IHostItem* target, int container, int index, IHostItem* card, PairStep step);
    void PlacePair(int container, int index);
    void Refresh();
    // The composed tooltip of a card already inlaid in the equipment.
    void PutInlaidTooltip(const HookRecord& record, const Card& card);

    // Module state.
    PendingCell m_pending;     // equipment waiting for the answer of confirm box 24
    PendingCell m_cardSource;  // the bag cell of the card the tool was armed with
};
