// The xianli attributes: a list of up to six attribute entries in the
// equipment data of three embryo items. Two dialogs work on one embryo put
// into a cell of the xianli container (121): the wash (cell 0) and the
// stacking (cell 1, three stacking operations up to level 20); both take
// materials from the bag. Besides, an embryo picked in the bag can be
// applied to equipment of the same position, and the xianli tool to
// equipment that already has xianli attributes; and the module writes the
// xianli description of a piece of equipment for the UI scripts.
//
// Built on the workshop frame: EquipXianli.cpp (tables, events, the
// dialogs, the tool cursor, the answers), EquipXianli_Cells.cpp (the cell
// hooks, placing the embryo, the refresh of its attributes),
// EquipXianli_Requests.cpp (the Lua functions and the requests),
// EquipXianli_Description.cpp (the description text).
#pragma once

#include <lua.hpp>

#include <cstdint>
#include <span>

#include "EquipOps.h"
#include "IEquipXianli.h"
#include "WorkshopModule.h"
#include "WorkshopTargeting.h"

class ICellHighlight;
class IDataTable;
class ILedgerin;

inline constexpr int XIANLI_ASK_STATE = 38;     // the state the player must be able to enter
inline constexpr int XIANLI_DIALOG_STATE = 59;  // the state entered while a dialog is open

// The embryos (equipment with a xianli list), the tool applied to equipment
// with xianli attributes, and the materials the description table names.
inline constexpr int XIANLI_EMBRYO_A = 14940398;
inline constexpr int XIANLI_EMBRYO_B = 15340198;
inline constexpr int XIANLI_EMBRYO_C = 15440298;
inline constexpr int XIANLI_TOOL = 20747825;
inline constexpr int XIANLI_MATERIAL_FIRST = 20747818;  // to 20747823

inline constexpr int XIANLI_TOP_LEVEL = 20;     // the stacking level that stacks no further
inline constexpr int XIANLI_LIST_ROOM = 9;      // the attribute list the dialogs show
inline constexpr size_t XIANLI_TEXT_SIZE = 1280;

// Script events of the two dialogs.
inline constexpr int UI_EVENT_OPEN_XIANLI_WASH = 649;
inline constexpr int UI_EVENT_UPDATE_XIANLI_WASH = 650;
inline constexpr int UI_EVENT_OPEN_XIANLI_STACK = 651;
inline constexpr int UI_EVENT_UPDATE_XIANLI_STACK = 652;

// Numbered messages.
inline constexpr int TEXT_XIANLI_WASH_HAS_VALUES = 25091;
inline constexpr int TEXT_XIANLI_STACK_NO_ENTRIES = 25098;
inline constexpr int TEXT_XIANLI_TOP_STACK_1 = 25109;  // stacking operation 1 at the top level
inline constexpr int TEXT_XIANLI_TOP_STACK_3 = 25099;  // stacking operation 3 at the top level
inline constexpr int TEXT_XIANLI_NO_MATERIAL_STACK_3 = 25097;
inline constexpr int TEXT_XIANLI_TOOL_NOT_EQUIPMENT = 25108;
inline constexpr int TEXT_XIANLI_TOOL_ON_EMBRYO = 25106;
inline constexpr int TEXT_XIANLI_TOOL_NO_ENTRIES = 25107;

// Sub-operations of EQUIP_OP_XIANLI.
inline constexpr int XIANLI_SUB_WASH = 1;       // 2, 3, 4: stacking operations 1, 2, 3
inline constexpr int XIANLI_SUB_EMBRYO = 5;     // an embryo applied to equipment
inline constexpr int XIANLI_SUB_TOOL = 6;       // the tool applied to equipment
inline constexpr int XIANLI_SUB_LAST = 6;

// The request (EQUIP_OP_XIANLI under FUNC_XIANLI_WASH or FUNC_XIANLI_STACK).
namespace xianli_request {
inline constexpr size_t OPCODE = 0;
inline constexpr size_t SUB = 1;
inline constexpr size_t FIRST = 2;             // uint8: 1
inline constexpr size_t CONTAINER = 3;         // the embryo's (or tool's) container, as held
inline constexpr size_t INDEX = 4;
inline constexpr size_t UNITS = 5;             // uint8: 1
inline constexpr size_t SECOND = 6;            // uint8: 1 with a target
inline constexpr size_t TARGET_CONTAINER = 7;
inline constexpr size_t TARGET_INDEX = 8;
inline constexpr size_t TARGET_UNITS = 9;      // uint8: 1
}  // namespace xianli_request

// The answer: opcode 30 with the sub-operation it answers.
namespace xianli_result {
inline constexpr size_t SUB = 3;  // int8
}

// Rows of the xianli data files.
namespace xianli_attr_row {   // "resbin\mfx\core_arm_xianli_attr.bin"
inline constexpr size_t KIND = 0;        // int32: the key
inline constexpr size_t DIVISOR = 8;     // int32
inline constexpr size_t MULTIPLIER = 12; // int32
}
namespace xianli_desc_row {   // "resbin\mfx\core_arm_xianli_desc.bin"
inline constexpr size_t EMBRYO = 0;           // int32: the key
inline constexpr size_t STACK_3_MATERIAL = 44;
inline constexpr size_t WASH_MATERIAL = 48;
inline constexpr size_t STACK_1_MATERIAL = 52;
}

// One entry of the attribute list the dialogs show.
struct XianliAttr {
    int kind = 0;
    int value1 = 0;
    int value2 = 0;
};

class CEquipXianli : public TWorkshopModule<CEquipXianli, IEquipXianli> {
    DECLARE_EVENT_MAP()

public:
    static constexpr const char* kSource = ".\\EquipXianli";
    static constexpr UiOrder kUiOrder = UiOrder::LuaFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ResultRow<CEquipXianli>> ResultRows();

    // IEquipXianli
    void OpenWashDialog() override;
    void OpenStackDialog() override;
    bool IsDialogOpen() override;

    void OnStarted();
    void OnStopped();

    // Events.
    int OnPackageMsg(const Event* e);
    int OnServiceOpen(const Event* e);
    int OnXianliResult(const EquipResult& result);
    int OnMouseMove(const Event* e);
    int OnItemPicked(const Event* e);
    int OnItemPickCancel(const Event* e);
    int OnItemApply(const Event* e);

    // UI hooks (EquipXianli_Cells.cpp).
    int OnQueryCell(HookRecord record);
    int OnCellTooltip(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnCellDrop(HookRecord record);
    int OnDragBegin(HookRecord record);
    int OnDragEnd(HookRecord record);
    int OnCellRightClick(HookRecord record);
    int OnQueryCursor(HookRecord record);

    // Lua functions (EquipXianli_Requests.cpp, EquipXianli_Description.cpp).
    void Request(int n);
    void ClearEquip(double ignored);
    int MaterialCost();
    int PushProperty(lua_State* L);
    int PushDescription(lua_State* L);
    void ClearUi();
    int PushProgress(lua_State* L);

private:
    void Open(int mode);
    void ShowMessage(int number) const;
    IItemContainer* XianliCells() const;
    int ModeCell() const { return m_mode == 1 ? 1 : 0; }
    // The embryo's checks before it is placed; false after the message.
    bool CheckEmbryo(IHostItem* item) const;
    void PlaceEmbryo(int container, int index);
    void Refresh(IHostItem* item);
    void RefreshPlaced();
    void Empty();
    // The material check of a Lua request; false (after its message) when
    // the bag lacks it.
    bool HasMaterial(int n) const;
    // The request of a sub-operation for the item at (container, index),
    // applied to `target` when there is one (the targeting requests).
    void Send(int sub, int container, int index, const ApplyTarget* target = nullptr);
    // value1 converted by the attribute table's multiplier and divisor.
    long long Converted(int kind, int value1) const;
    void WriteDescription(IHostItem* item, char* out, size_t size) const;

    ICellHighlight* m_highlight = nullptr;
    ILedgerin* m_ledger = nullptr;

    int m_progress = 0;
    int m_level = 0;  // the stacking level
    bytes::View m_recipe;  // the embryo's row of the description table
    IDataTable* m_attrTable = nullptr;
    IDataTable* m_mainTable = nullptr;
    IDataTable* m_descTable = nullptr;
    int m_cellContainer = 0;  // where the embryo in the dialog cell really lies
    int m_cellIndex = 0;
    int m_mode = -1;  // -1 no dialog, 0 wash, 1 stacking
    XianliAttr m_list[XIANLI_LIST_ROOM] = {};
    int m_listCount = 0;
    int m_dragState = -1;  // 0 while equipment is dragged
};

// One of the three embryos.
bool IsXianliEmbryo(int id);
