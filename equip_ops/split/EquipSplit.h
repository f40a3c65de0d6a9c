// The equipment split, a dialog of two tabs. The refine split (tab 0) breaks
// a refined piece of equipment down into refine material by its refine
// level; the material split (tab 1) breaks a piece down into up to four
// kinds of material. Each tab shows the piece in one cell and what will come
// out in four result cells, from the piece's row of table 64. Each tab's
// cells are a UI container of their own: the refine tab's piece 1513 and its
// results 1514, the material tab's piece 1515 and its results 1516. The tabs
// and their confirm buttons are properties of named UI controls.
//
// Built on the workshop frame with the shared member layout and split by
// concern: EquipSplit.cpp (tables, events, Lua functions, the tabs and their
// requests), EquipSplit_Cells.cpp (the cells: hooks, what may be split,
// placing, the preview).
#pragma once

#include <cstdint>
#include <span>

#include "Bytes.h"
#include "EquipOps.h"
#include "IEquipSplit.h"
#include "WorkshopModule.h"
#include "WorkshopOwnCells.h"


// The tabs, and the groups of cells each container shows.
inline constexpr int SPLIT_TAB_REFINE = 0;
inline constexpr int SPLIT_TAB_MATERIAL = 1;
inline constexpr int SPLIT_TABS = 2;
inline constexpr int CONTAINER_SPLIT_REFINE = 1513;           // group 0: the refine tab's piece
inline constexpr int CONTAINER_SPLIT_REFINE_RESULTS = 1514;   // group 2
inline constexpr int CONTAINER_SPLIT_MATERIAL = 1515;         // group 1: the material tab's piece
inline constexpr int CONTAINER_SPLIT_MATERIAL_RESULTS = 1516; // group 3
inline constexpr int SPLIT_GROUPS = 4;
inline constexpr int SPLIT_GROUP_CELLS = 4;
// The buttons of the host's dialog: the two splits, and the range the module answers.
inline constexpr int SPLIT_BUTTON_REFINE = 66201;
inline constexpr int SPLIT_BUTTON_MATERIAL = 66202;
inline constexpr int SPLIT_BUTTONS_FIRST = 66200;
inline constexpr int SPLIT_BUTTONS_LAST = 66298;
// Table 64: what a split returns, rows by the piece record's split key.
inline constexpr int SPLIT_TABLE = 64;
namespace split_row {
inline constexpr size_t MATERIALS = 1;       // MATERIAL_COUNT entries of MATERIAL_SIZE bytes
inline constexpr size_t MATERIAL_SIZE = 6;
inline constexpr size_t MATERIAL_ID = 0;     // int32; 0 or less: none
inline constexpr size_t MATERIAL_AMOUNT = 4; // int16
inline constexpr int MATERIAL_COUNT = 4;
inline constexpr size_t REFINE_ITEM = 25;    // int32: what the refine split returns
inline constexpr size_t REFINE_AMOUNTS = 29; // int16 per refine level 1 to TOP_LEVEL
inline constexpr int TOP_LEVEL = 16;
}  // namespace split_row

inline constexpr int UI_EVENT_EQUIP_SPLIT_UPDATE = 445;

// Messages by number.
inline constexpr int TEXT_SPLIT_NO_MATERIAL = 54100;
inline constexpr int TEXT_SPLIT_NOT_EQUIPMENT = 54101;
inline constexpr int TEXT_SPLIT_REFINE_LEVEL = 54102;
inline constexpr int TEXT_SPLIT_NOT_DISMANTLABLE = 54103;
inline constexpr int TEXT_SPLIT_NO_REFINE_ROW = 54104;
inline constexpr int TEXT_SPLIT_NO_MATERIAL_ROW = 54105;
inline constexpr int TEXT_SPLIT_LOCKED = 20158;

class CEquipSplit : public TWorkshopModule<CEquipSplit, IEquipSplit, TModuleHelper> {
    DECLARE_EVENT_MAP()

public:
    // The frame's tables.
    static constexpr const char* kSource = ".\\EquipSplit";
    static constexpr UiOrder kUiOrder = UiOrder::HooksFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ResultRow<CEquipSplit>> ResultRows();
    void OnStarted();
    void OnStopped();

    // IEquipSplit
    bool IsDialogOpen() override { return m_dialogOpen; }

    // Events.
    int OnServiceOpen(const Event* e);
    int OnItemBeforeDrop(const Event* e);
    int OnDialogButton(const Event* e);
    int OnRefineSplitResult(const EquipResult& result) { return OnSplitResult(SPLIT_TAB_REFINE, result); }
    int OnMaterialSplitResult(const EquipResult& result) { return OnSplitResult(SPLIT_TAB_MATERIAL, result); }

    // UI hooks (EquipSplit_Cells.cpp).
    int OnCellTooltip(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnCellQuery(HookRecord record);
    int OnCellRightClick(HookRecord record);

    // Lua functions (the tab, 0 or 1; other values do nothing).
    void OpenUi(double tab);
    void CloseUi(double tab);
    int CardCount(double tab);

private:
    static bool IsTab(int tab) { return tab == SPLIT_TAB_REFINE || tab == SPLIT_TAB_MATERIAL; }
    // The tab a Lua argument names, -1 for any other value.
    static int TabOf(double number) {
        return number == SPLIT_TAB_REFINE || number == SPLIT_TAB_MATERIAL ? static_cast<int>(number) : -1;
    }
    // The group of cells a container shows, -1 for a container of no group.
    static int GroupOf(int container);
    static bool IsPieceGroup(int group) { return group == SPLIT_TAB_REFINE || group == SPLIT_TAB_MATERIAL; }
    void ShowTab(int tab);
    void EnableConfirm(int tab, bool enabled);
    void SendSplit(int tab);
    int OnSplitResult(int tab, const EquipResult& result);

    // The cells (EquipSplit_Cells.cpp).
    OwnedCell* CellAt(int container, int cell);
    void ReleaseGroup(int group);
    void ReleaseAll();
    // A cell of a piece's group emptied: the preview follows, the button goes off.
    void TakeOutPiece(int tab, int cell);
    bytes::View RowOf(IHostItem* item) const;
    bool CanSplit(int tab, int container, int cell);
    void Place(int tab, int bagCell);
    void ShowPreview(int tab);


    // The module's state.
    int m_tab = SPLIT_TAB_REFINE;  // where right-clicked bag items go
    OwnedCell m_cells[SPLIT_GROUPS][SPLIT_GROUP_CELLS];
};
