// The gem removal: the player picks a removal tool in the bag, which arms the
// module's tool cursor, and applies it to equipment in the bag or worn; the
// dialog opens with the equipment's cards in the first three cells of the
// operation container, the UI script selects one, learns its cost and
// confirms, and the module sends the removal through the account lock. The
// answer closes the dialog with a message.
//
// Built on the workshop frame: StoneSplit.cpp (tables, events, the tool
// cursor, opening the dialog, the Lua functions), StoneSplit_Cells.cpp (the
// cell hooks, the selection, the request and its answer).
#pragma once

#include <span>

#include "EquipOps.h"
#include "IStoneSplit.h"
#include "WorkshopCards.h"
#include "WorkshopModule.h"

inline constexpr int STONE_SPLIT_DIALOG_STATE = 5;   // left when the dialog closes
inline constexpr int STONE_SPLIT_TOOL_SUBCLASS = 111;// the removal tool: a general item of subclass 111
inline constexpr int STONE_SPLIT_CELLS = 3;          // cells 0 to 2 show the cards by the hole they fill
inline constexpr size_t CARD_LEVEL_SPLIT_COST = 16;  // int32 of a table-22 row: the removal's cost

// Script events of the gem removal dialog.
inline constexpr int UI_EVENT_OPEN_STONE_SPLIT = 183;
inline constexpr int UI_EVENT_UPDATE_STONE_SPLIT = 184;

inline constexpr int TEXT_STONE_SPLIT_DONE = 20146;

// The removal (EQUIP_OP_STONE_SPLIT through the account lock, in the host's
// send buffer).
namespace stone_split_request {
inline constexpr size_t OPCODE = 0;
inline constexpr size_t EQUIPMENT = 1;  // ItemLocation of the equipment
inline constexpr size_t TOOL = 5;       // ItemLocation of the removal tool
inline constexpr size_t SLOT = 9;       // uint8: the cell of the card taken out
inline constexpr size_t ZERO = 10;
inline constexpr size_t SIZE = 11;
inline constexpr int GUARD_VALUE = 13;  // the fifth value of its guarded send
}  // namespace stone_split_request

class CStoneSplit : public TWorkshopModule<CStoneSplit, IStoneSplit> {
    DECLARE_EVENT_MAP()

public:
    static constexpr const char* kSource = ".\\StoneSplit";
    static constexpr UiOrder kUiOrder = UiOrder::HooksFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ImageRow> ImageRows();
    static std::span<const ResultRow<CStoneSplit>> ResultRows();

    // IStoneSplit
    bool IsDialogOpen() override { return m_dialogOpen; }

    // Events.
    int OnMouseMove(const Event* e);
    int OnPicked(const Event* e);
    int OnApply(const Event* e);
    int OnPickCancel(const Event* e);
    int OnSplitResult(const EquipResult& result);

    // UI hooks (StoneSplit_Cells.cpp, the tool cursor's here).
    int OnQueryCell(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnCellTooltip(HookRecord record);
    int OnQueryCursor(HookRecord record);
    int OnCellPress(HookRecord record);
    int OnDragBegin(HookRecord record);

    // Lua functions (the selection and the request in StoneSplit_Cells.cpp).
    void SetOpen(double open);
    void SelectGem(int slot);
    void Confirm();
    void Cancel();
    bool IsDisappearStone();
    int SplitCost();

private:
    void OpenFor(IHostItem* equipment, int container, int index);
    void OpenDialogView();
    void RefreshSelection();
    // The card shown in the selected cell, empty without one.
    Card SelectedCard() const;
    // The removal tool the request names: where it was picked, else the
    // first one in the bag; false when the bag has none.
    bool FindTool();
    void ResetDialog();
    void Notice(const char* text) const;

    int m_equipmentContainer = -1;
    int m_equipmentIndex = -1;
    int m_gemSlot = -1;
    int m_toolContainer = -1;
    int m_toolIndex = -1;
};

// A removal tool: a general item of the tool's subclass.
inline bool IsRemovalTool(IHostItem* item) { return GeneralSubclass(item) == STONE_SPLIT_TOOL_SUBCLASS; }
