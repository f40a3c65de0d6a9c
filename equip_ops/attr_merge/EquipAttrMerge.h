// The attribute merge: the attributes of an old piece of equipment are
// carried over onto a new one, which the server returns with the old one's
// values (the old one is used up). The new piece goes into cell 0 and the
// old one into cell 1 of the dialog's own UI container 1650; cell 2 shows
// the new piece as it will be after the merge. Which pairs may be merged and
// how many quality scrolls a merge costs come from table 88, the grades of
// pieces whose instance gives none from table 40. The scrolls are chosen by
// the player's answer to whether bound ones may be used; a success plays the
// workshop's effect over the cells.
//
// Built on the workshop frame with the shared member layout and split by
// concern: EquipAttrMerge.cpp (tables, events, Lua functions),
// EquipAttrMerge_Cells.cpp (the cells: hooks, the pair and grade rules,
// placing), EquipAttrMerge_Request.cpp (scrolls, the start of a merge, the
// requests and their results).
#pragma once

#include <cstdint>
#include <span>

#include "Bytes.h"
#include "EquipOps.h"
#include "IEquipAttrMerge.h"
#include "WorkshopCasting.h"
#include "WorkshopModule.h"
#include "WorkshopOwnCells.h"
#include "WorkshopRequests.h"

class IDataTable;

// The dialog's own UI container and its cells.
inline constexpr int CONTAINER_ATTR_MERGE = 1650;
inline constexpr int MERGE_CELL_NEW = 0;
inline constexpr int MERGE_CELL_OLD = 1;
inline constexpr int MERGE_CELL_PREVIEW = 2;
inline constexpr int MERGE_CELLS = 3;
// The tag of the bound-scroll question, the button and the confirm box.
inline constexpr int MERGE_CHOICE_TAG = -1;
inline constexpr int MERGE_BUTTON_START = 66301;
inline constexpr int MERGE_BOX_CONFIRM = 55304;
// The tables: pairs with their scrolls, and grades.
inline constexpr int MERGE_PAIR_TABLE = 88;
inline constexpr int MERGE_GRADE_TABLE = 40;
namespace merge_pair_row {
inline constexpr size_t OLD_ID = 0;         // int32: the old piece
inline constexpr size_t NEW_ID = 4;         // int32: the new piece
inline constexpr size_t DEFAULT_GRADE = 8;  // int8: the old piece's grade when it has none
inline constexpr size_t SCROLLS = 9;        // uint8 per grade step 0 and 1
}  // namespace merge_pair_row
namespace merge_grade_row {
inline constexpr size_t ID = 0;      // int32
inline constexpr size_t GRADE = 133; // int8
}  // namespace merge_grade_row
// The grades a merge counts scrolls for (steps 0 and 1).
inline constexpr int MERGE_TOP_GRADE = 2;
// The quality scrolls a merge takes.
inline constexpr int MERGE_SCROLL = 20732010;
inline constexpr int MERGE_SCROLL_SUBCLASS = 244;
// The merge request: the old piece, the new one, then the scrolls.
namespace merge_request {
inline constexpr size_t OLD = 1;
inline constexpr size_t NEW = 5;
inline constexpr size_t SCROLL_COUNT = 9;  // uint8
inline constexpr size_t SCROLLS = 10;      // ItemLocation each
inline constexpr int SCROLL_ROOM = 32;
static_assert(SCROLLS + SCROLL_ROOM * 4 == EQUIP_REQUEST_SIZE, "the scroll locations fill the request");
}  // namespace merge_request

// Script events of the dialog.
inline constexpr int UI_EVENT_OPEN_EQUIP_MERGE = 478;
inline constexpr int UI_EVENT_ENABLE_EQUIP_MERGE_BUTTON = 484;
inline constexpr int UI_EVENT_UPDATE_NEED_CHARM = 488;

// Messages by number.
inline constexpr int TEXT_MERGE_NOT_EQUIPMENT = 54136;
inline constexpr int TEXT_MERGE_LOCKED = 20158;

class CEquipAttrMerge : public TWorkshopModule<CEquipAttrMerge, IEquipAttrMerge, TModuleHelper> {
    DECLARE_EVENT_MAP()

public:
    // The frame's tables.
    static constexpr const char* kSource = ".\\EquipAttrMerge";
    static constexpr UiOrder kUiOrder = UiOrder::HooksFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ResultRow<CEquipAttrMerge>> ResultRows();
    void OnStarted();
    void OnStopped();

    // IEquipAttrMerge
    bool IsDialogOpen() override { return m_dialogOpen; }

    // Events.
    int OnServiceOpen(const Event* e);
    int OnItemBeforeDrop(const Event* e);
    int OnDialogButton(const Event* e);
    int OnMessageBoxAnswer(const Event* e);
    int OnChoiceConfirm(const Event* e);
    int OnChoiceSelect(const Event* e);
    int OnMergeResult(const EquipResult& result);
    int OnPreviewResult(const EquipResult& result);

    // UI hooks (EquipAttrMerge_Cells.cpp).
    int OnCellTooltip(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnCellQuery(HookRecord record);
    int OnCellRightClick(HookRecord record);

    // Lua functions.
    void OpenUi();
    void CloseUi();

private:
    static bool IsDialogCell(int cell) { return cell >= 0 && cell < MERGE_CELLS; }

    // The cells (EquipAttrMerge_Cells.cpp).
    void ReleaseCell(int cell);
    bool Filled(int cell) const { return m_cells[cell].Item() != nullptr; }
    bool BothFilled() const { return Filled(MERGE_CELL_NEW) && Filled(MERGE_CELL_OLD); }
    // The bag item a cell's reference points at, and its definition's id (0 without).
    IHostItem* BagItemOf(int cell) const;
    int DefinitionIdOf(IHostItem* item) const;
    int Grade(int cell) const;
    int ChooseCell(int bagCell, int wanted);
    bool IsPairAllowed() const;
    void Place(int wanted, int bagCell);
    void UpdateButtons();

    // Scrolls and requests (EquipAttrMerge_Request.cpp).
    bytes::View PairRow(int oldId) const;
    int CountNeededScrolls() const;
    void ShowNeededScrolls();
    void StartMerge();
    // Builds the merge request anew (both cells needed) and picks its scrolls;
    // false when it cannot be sent (no pieces, or too few scrolls).
    bool BuildMergeRequest(bool* shortOfScrolls);
    void SendMergeRequest();
    void SendPreviewRequest();


    // The module's state.
    OwnedCell m_cells[MERGE_CELLS];       // new piece, old piece, preview
    int m_bagIndex[MERGE_CELLS] = {-1, -1, -1};
    bool m_boundFirst = false;            // bound scrolls may be taken, first
    EquipOpRequest m_request{EQUIP_OP_ATTR_MERGE};  // kept until the player confirms
    IDataTable* m_gradeTable = nullptr;
    CastEffect m_effect;
};
