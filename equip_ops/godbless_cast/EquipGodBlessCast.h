// The blessing cast: the player puts one piece of equipment into the
// dialog's single cell (its own UI container 1652), the server rolls new
// values for the equipment's blessing attributes (the cast, paid with one
// casting charm from the bag and silver), the dialog shows the current and
// the rolled values side by side, and the player may then apply the rolled
// values (the apply). Which charm is taken follows the player's answer to
// whether bound charms may be used; a cast's success plays an effect over
// the cell for a second before the rolled values show.
//
// Built on the workshop frame with the shared member layout and split by
// concern: EquipGodBlessCast.cpp (tables, events, Lua functions),
// EquipGodBlessCast_Cell.cpp (the cell: its hooks, placing and clearing),
// EquipGodBlessCast_Cast.cpp (attribute and material texts, the charm,
// requests, results and the effect).
#pragma once

#include <cstdint>
#include <span>

#include "Bytes.h"
#include "EquipOps.h"
#include "IEquipGodBlessCast.h"
#include "ItemRecords.h"
#include "WorkshopCasting.h"
#include "WorkshopModule.h"
#include "WorkshopOwnCells.h"


// The dialog's own UI container (one cell).
inline constexpr int CONTAINER_GODBLESS = 1652;
// The tag of the bound-charm question.
inline constexpr int GODBLESS_CHOICE_TAG = -2;
// The buttons of the host's dialog.
inline constexpr int GODBLESS_BUTTON_CAST = 66300;
inline constexpr int GODBLESS_BUTTON_APPLY = 66302;
// Silver (both kinds together) a cast needs.
inline constexpr int GODBLESS_SILVER = 1000;
// The table of attribute ranges, and the entries of one of its rows.
inline constexpr int GODBLESS_RANGE_TABLE = 77;
namespace godbless_range_row {
inline constexpr size_t ENTRIES = 46;     // ENTRY_COUNT entries of ENTRY_SIZE bytes
inline constexpr size_t ENTRY_COUNT = 40;
inline constexpr size_t ENTRY_SIZE = 8;
inline constexpr size_t ENTRY_ATTR = 0;   // uint8: the attribute id
inline constexpr size_t ENTRY_BASE = 2;   // uint16: the base value of its range
}  // namespace godbless_range_row
// The rolled attributes of a cast's result: a count and two entries.
namespace godbless_result {
inline constexpr size_t ATTRS = 3;        // from the result's start
inline constexpr size_t ATTR_COUNT = 0;   // uint8, within the block
inline constexpr size_t ATTR_ENTRIES = 1;
inline constexpr size_t SIZE = 1 + equip_data::REFINE_ATTR_ROOM * attr_entry::SIZE;
}  // namespace godbless_result
// The apply request's last byte.
inline constexpr uint8_t GODBLESS_APPLY_MODE = 2;

// Script events of the dialog.
inline constexpr int UI_EVENT_OPEN_GODBLESS = 477;
inline constexpr int UI_EVENT_ENABLE_GODBLESS_BUTTON = 479;
inline constexpr int UI_EVENT_SHOW_CURRENT_GODBLESS = 480;
inline constexpr int UI_EVENT_SHOW_LATEST_GODBLESS = 481;
inline constexpr int UI_EVENT_SHOW_GODBLESS_BUTTON = 482;
inline constexpr int UI_EVENT_SHOW_CHOOSE_CHARM = 483;
// What the button shows (482): a cast, or the apply of rolled values.
inline constexpr int GODBLESS_BUTTON_STATE_CAST = 1;
inline constexpr int GODBLESS_BUTTON_STATE_APPLY = 2;

// Messages by number.
inline constexpr int TEXT_GODBLESS_NOT_EQUIPMENT = 54136;
inline constexpr int TEXT_GODBLESS_LOCKED = 20158;
inline constexpr int TEXT_GODBLESS_CANNOT_CAST = 55104;
inline constexpr int TEXT_GODBLESS_NO_CHARM = 20176;
inline constexpr int TEXT_GODBLESS_NO_MONEY = 20175;

// Which charms the cast may take: not chosen yet, bound ones first, or
// unbound ones only.
enum class CharmChoice : int { Unbound = 0, BoundFirst = 1, NotChosen = 2 };

class CEquipGodBlessCast : public TWorkshopModule<CEquipGodBlessCast, IEquipGodBlessCast, TModuleHelper> {
    DECLARE_EVENT_MAP()

public:
    // The frame's tables.
    static constexpr const char* kSource = ".\\EquipGodBlessCast";
    static constexpr UiOrder kUiOrder = UiOrder::HooksFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ResultRow<CEquipGodBlessCast>> ResultRows();
    void OnStopped();

    // IEquipGodBlessCast
    bool IsDialogOpen() override { return m_dialogOpen; }

    // Events.
    int OnServiceOpen(const Event* e);
    int OnItemBeforeDrop(const Event* e);
    int OnDialogButton(const Event* e);
    int OnChoiceSelect(const Event* e);
    int OnChoiceCancel(const Event* e);
    int OnChoiceConfirm(const Event* e);
    int OnCastResult(const EquipResult& result);
    int OnApplyResult(const EquipResult& result);

    // UI hooks (EquipGodBlessCast_Cell.cpp).
    int OnCellTooltip(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnCellQuery(HookRecord record);
    int OnCellRightClick(HookRecord record);

    // Lua functions.
    void OpenUi() { m_dialogOpen = true; }
    void CloseUi();

private:

    // The cell (EquipGodBlessCast_Cell.cpp).
    bool CanPlace(int bagCell);
    void Place(int bagCell);
    void PlaceChecked(int bagCell) {
        if (CanPlace(bagCell)) Place(bagCell);
    }
    void Clear();
    // The attribute text of the equipment in the cell as it is now, and the
    // colour tag of its blessing kind; false without equipment behind the cell.
    bool CurrentAttrText(const char** text);
    void ShowCurrentAttrs();

    // Texts, the charm, requests and the effect (EquipGodBlessCast_Cast.cpp).
    // The attribute lines of `count` entries (at most two are read) with the
    // ranges of the rows the equipment's record names.
    const char* BuildAttrText(int count, const bytes::View& entries, const bytes::View& record);
    void AskCharmChoice();
    void ShowMaterialText();
    uint32_t FindCharm();
    void SendCast();
    void SendApply();
    void ShowRolledAttrs();


    // The module's state.
    OwnedCell m_cell;                 // the equipment's reference
    CastEffect m_effect;              // played for the last successful cast
    unsigned char m_rolled[godbless_result::SIZE] = {};  // the last cast's rolled attributes
    CharmChoice m_charmChoice = CharmChoice::NotChosen;
    int m_blessingKind = 0;           // of the equipment in the cell; 0 none
    const char* m_colourTag = "";     // of that kind
};
