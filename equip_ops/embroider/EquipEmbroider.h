// The embroidery workshop for fashions (equipment of class 6). A fashion has
// up to three holes: a hole is opened with shuttles, embroidered with a
// material (which rolls an attribute), re-rolled and the new roll kept or
// dropped, cleared or cut with a tool, or given the attribute a rubbing
// tool carries; a fashion can also be split, and the attributes of one
// bound fashion transferred onto another. One dialog with seven tabs shows
// the fashion, the items of its embroidered holes and the materials in the
// operation container's cells; the transfer tab stages its two fashions in
// the item module's staging slots (panel container 48). Three bag tools
// (the clear, cut and rubbing tools) are picked and applied to a fashion
// with the module's own tool cursor, which opens their tabs.
//
// Built on the workshop frame with the shared member layout and split by
// concern: EquipEmbroider.cpp (tables, events, the tab and the Lua
// functions of state), EquipEmbroider_Cells.cpp (fashion facts, placing per
// tab, the cell hooks), EquipEmbroider_Drawing.cpp (the material cells and
// their animation), EquipEmbroider_Tools.cpp (the tool cursor),
// EquipEmbroider_Requests.cpp (the material search and the nine requests),
// EquipEmbroider_Results.cpp (the results).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Bytes.h"
#include "EquipOps.h"
#include "IEquipEmbroider.h"
#include "ItemRecords.h"
#include "WorkshopModule.h"
#include "WorkshopRequests.h"

class IHostItem;
class IItemContainer;
class ITickClock;

// The tabs (-1: the dialog is closed).
inline constexpr int EMBROID_TAB_CLOSED = -1;
inline constexpr int EMBROID_TAB_SPLIT = 0;
inline constexpr int EMBROID_TAB_OPEN_HOLE = 1;
inline constexpr int EMBROID_TAB_EMBROID = 2;
inline constexpr int EMBROID_TAB_CLEAR = 3;
inline constexpr int EMBROID_TAB_CUT = 4;
inline constexpr int EMBROID_TAB_RUB_TOOL = 5;
inline constexpr int EMBROID_TAB_TRANSFER = 6;

// The dialog's cells in the operation container.
inline constexpr int EMBROID_CELL_FASHION = 0;
inline constexpr int EMBROID_CELL_HOLES = 1;          // 1 to 3: the items of embroidered holes 0 to 2
inline constexpr int EMBROID_CELL_MATERIAL = 4;       // the embroidery material, or the rubbing tool
inline constexpr int EMBROID_CELL_CLEAR_TOOL = 5;
inline constexpr int EMBROID_CELL_SPLIT_RESULT = 6;
inline constexpr int EMBROID_HOLES = 3;
// The shuttles that open hole 0, 1 and 2.
inline constexpr int EMBROID_SHUTTLE_COST[EMBROID_HOLES] = {1, 2, 6};
constexpr bool IsEmbroidHole(int hole) { return hole >= 0 && hole < EMBROID_HOLES; }

// The transfer tab's panel: two staging slots and the result item.
inline constexpr int CONTAINER_EMBROID_TRANSFER = 48;
inline constexpr int EMBROID_TRANSFER_SLOTS = 2;
inline constexpr int EMBROID_TRANSFER_RECEIVER = 0;  // the fashion that receives the attributes
inline constexpr int EMBROID_TRANSFER_GIVER = 1;     // the fashion that gives them
inline constexpr int EMBROID_RESULT_CELL = 99;

// Materials and tools: bag items of class ':' by subclass.
inline constexpr int EMBROID_CLASS = 58;
inline constexpr int EMBROID_SUBCLASS_SHUTTLE = 210;
inline constexpr int EMBROID_SUBCLASS_MATERIAL = 211;
inline constexpr int EMBROID_SUBCLASS_RUB_TOOL = 212;
inline constexpr int EMBROID_SUBCLASS_CLEAR_TOOL = 213;
inline constexpr int EMBROID_SUBCLASS_CUT_TOOL = 214;
// The kinds of the material search, by subclass.
enum class EmbroidMaterial : int { Shuttle = 0, ClearTool = 1, Material = 2, CutTool = 3, RubTool = 4 };

// The tool armed on the cursor (3: none).
inline constexpr int EMBROID_TOOL_CLEAR = 0;
inline constexpr int EMBROID_TOOL_CUT = 1;
inline constexpr int EMBROID_TOOL_RUB = 2;
inline constexpr int EMBROID_TOOL_NONE = 3;

// Items the dialog shows.
inline constexpr int EMBROID_SHOWN_MATERIAL = 20720010;    // cell 4: the materials in the bag
inline constexpr int EMBROID_SHOWN_CLEAR_TOOL = 20722010;  // cell 5: the clear tools in the bag
inline constexpr int EMBROID_SPLIT_RESULT = 20719010;      // cell 6 for an unbound fashion
inline constexpr int EMBROID_SPLIT_RESULT_BOUND = 20719011;

// A fashion: its class in the record, its grade, and its hole entries in
// the instance.
inline constexpr int FASHION_CLASS = 6;
inline constexpr size_t FASHION_GRADE = 1936;          // uint8 of the EquipRecord
inline constexpr int8_t FASHION_HOLE_EMBROIDERED = 2;  // the state of an embroidered hole
// What a rubbing tool carries (general instance bytes).
inline constexpr size_t RUB_TOOL_ATTR = item_instance::general::ATTR_KEY;  // uint8
inline constexpr size_t RUB_TOOL_VALUE = item_instance::general::USES;     // int32

// The behaviour state of the main player while the dialog is busy.
inline constexpr int EMBROID_BUSY_STATE = 49;
// The confirmation of bound shuttles on an unbound fashion.
inline constexpr int EMBROID_BOX_BOUND_SHUTTLES = 33;
inline constexpr int EMBROID_BOX_STYLE = 1;
// The animation steps once every this many milliseconds.
inline constexpr uint32_t EMBROID_ANIMATION_STEP_MS = 20;

// Script events.
inline constexpr int UI_EVENT_OPEN_EMBROID = 535;
inline constexpr int UI_EVENT_UPDATE_EMBROID_SPLIT = 537;
inline constexpr int UI_EVENT_UPDATE_EMBROID_OPEN = 538;
inline constexpr int UI_EVENT_UPDATE_EMBROID = 539;
inline constexpr int UI_EVENT_UPDATE_EMBROID_CLEAR = 540;
inline constexpr int UI_EVENT_UPDATE_EMBROID_CUT = 541;
inline constexpr int UI_EVENT_UPDATE_EMBROID_RUBBING = 542;

// Messages by number.
inline constexpr int TEXT_EMBROID_DONE = 22817;
inline constexpr int TEXT_EMBROID_SPLIT_DONE = 55162;
inline constexpr int TEXT_EMBROID_OPEN_DONE = 55163;
inline constexpr int TEXT_EMBROID_EMBROID_DONE = 55164;
inline constexpr int TEXT_EMBROID_CLEAR_DONE = 55165;
inline constexpr int TEXT_EMBROID_CUT_DONE = 55166;
inline constexpr int TEXT_EMBROID_TOOL_DONE = 55167;
inline constexpr int TEXT_EMBROID_RUB_KEPT = 55168;
inline constexpr int TEXT_EMBROID_CLEAR_EXPIRED = 55169;
inline constexpr int TEXT_EMBROID_CLEAR_NOT_FASHION = 55170;
inline constexpr int TEXT_EMBROID_CUT_NOT_FASHION = 55171;
inline constexpr int TEXT_EMBROID_RUB_NOT_FASHION = 55172;
inline constexpr int TEXT_EMBROID_RUB_EXPIRED = 55173;
inline constexpr int TEXT_EMBROID_RUB_ATTR_THERE = 55174;
inline constexpr int TEXT_EMBROID_SPLIT_NOT_FASHION = 55175;
inline constexpr int TEXT_EMBROID_SPLIT_EXPIRED = 55176;
inline constexpr int TEXT_EMBROID_OPEN_NOT_FASHION = 55177;
inline constexpr int TEXT_EMBROID_OPEN_EXPIRED = 55178;
inline constexpr int TEXT_EMBROID_NO_SHUTTLES = 55179;
inline constexpr int TEXT_EMBROID_NOT_FASHION = 55180;
inline constexpr int TEXT_EMBROID_EXPIRED = 55181;
inline constexpr int TEXT_EMBROID_NO_MATERIAL = 55182;
inline constexpr int TEXT_EMBROID_NO_CLEAR_TOOL = 55183;
inline constexpr int TEXT_EMBROID_NO_CUT_TOOL = 55184;
inline constexpr int TEXT_EMBROID_NO_FASHION = 55185;
inline constexpr int TEXT_EMBROID_LOCKED = 55186;

// The requests' bytes (after the opcode, the fashion's location at 1).
namespace embroid_request {
inline constexpr size_t OPCODE = 0;
inline constexpr size_t FASHION = 1;         // ItemLocation
inline constexpr size_t HOLE = 5;            // uint8
inline constexpr size_t TOOL = 6;            // ItemLocation: material, clear, cut or rubbing tool
inline constexpr size_t CLEAR_TOOL = 10;     // ItemLocation: the re-roll's clear tool
inline constexpr size_t KEEP = 6;            // uint8: the keep-or-drop choice
inline constexpr size_t SHUTTLE_COUNT = 6;   // uint16
inline constexpr size_t SHUTTLES = 8;        // ItemLocation each
inline constexpr size_t SHUTTLE_ROOM = 10;
inline constexpr size_t TOOL_REQUEST_SIZE = 10;  // the clear, cut and rubbing-tool requests
inline constexpr size_t TRANSFER_GIVER = 1;      // ItemLocation of staging slot 1
inline constexpr size_t TRANSFER_RECEIVER = 5;   // ItemLocation of staging slot 0
inline constexpr uint8_t KEEP_NEW = 2;
inline constexpr uint8_t DROP_NEW = 1;
}  // namespace embroid_request

// The results' bytes.
namespace embroid_result {
inline constexpr size_t ROLLED_ATTR = 3;   // int8: the re-roll's attribute
inline constexpr size_t ROLLED_VALUE = 5;  // uint16
inline constexpr size_t INSTANCE = 3;      // the transfer's result: an ItemInstance
}  // namespace embroid_result

// One hole of a fashion.
struct FashionHole {
    int state = 0;
    int attr = 0;
    int value = 0;
};

// What a fashion is: not one, or one without an instance or record (0), one
// whose time ran out (1), one with time left (2) or without a time limit (3).
enum class FashionState : int { Unreadable = 0, Expired = 1, TimeLeft = 2, Permanent = 3 };

// The bag stacks of one material or tool the search found.
struct BagMaterials {
    std::vector<IHostItem*> bound;
    std::vector<IHostItem*> unbound;
    int boundCount = 0;
    int unboundCount = 0;
    bool Empty() const { return bound.empty() && unbound.empty(); }
    // The first stack (a bound one when there is one) and its bag cell; -1 for none.
    IHostItem* First() const;
    int FirstCell() const;
    int Total() const { return boundCount + unboundCount; }
};

class CEquipEmbroider : public TWorkshopModule<CEquipEmbroider, IEquipEmbroider, TModuleHelper> {
    DECLARE_EVENT_MAP()

public:
    static constexpr const char* kSource = ".\\EquipEmbroider";
    static constexpr UiOrder kUiOrder = UiOrder::HooksFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ImageRow> ImageRows();
    static std::span<const ResultRow<CEquipEmbroider>> ResultRows();
    void OnStarted() { m_frameCount = -1; }

    CEquipEmbroider();

    // IEquipEmbroider
    bool IsDialogOpen() override;

    // Events.
    int OnServiceOpen(const Event* e);
    int OnBagChanged(const Event* e);
    int OnItemPicked(const Event* e);      // EquipEmbroider_Tools.cpp
    int OnItemApply(const Event* e);
    int OnItemPickCancel(const Event* e);

    // UI hooks (EquipEmbroider_Cells.cpp; the cursor in _Tools, drawing in _Drawing).
    int OnCellDrop(HookRecord record);
    int OnCellRightClick(HookRecord record);
    int OnCellQuery(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnCursorQuery(HookRecord record);
    int OnConfirmOpenHole(HookRecord record);
    int OnCellTooltip(HookRecord record);

    // Lua functions.
    void SetBusyState(int on);
    void ClearCell(int cell);
    void ReleaseFashion();
    int GetHoleInfo(lua_State* L);
    void SetTab(int tab);
    void SendSplitRequest();
    int GetShuttleCost(lua_State* L);
    void SendOpenHoleRequest(int hole);
    void SendEmbroidRequest(int hole);
    void ReleaseTool();
    void SendClearRequest(int hole);
    void SendCutRequest(int hole);
    void SendToolRequest(int hole);
    int HasFashion() { return m_fashionCell != -1 ? 1 : 0; }
    void SendRubRequest(int hole);
    void ClearRubResult();
    int GetRubResult(lua_State* L);
    void SendRubApplyRequest(int choice);
    void SetAnimation(int first, int second);
    int IsToolBound();
    int IsFashionBound();
    void SendTransferRequest();

    // Results (EquipEmbroider_Results.cpp).
    int OnSplitResult(const EquipResult& result);
    int OnOpenHoleResult(const EquipResult& result);
    int OnEmbroidResult(const EquipResult& result);
    int OnClearResult(const EquipResult& result);
    int OnCutResult(const EquipResult& result);
    int OnToolResult(const EquipResult& result);
    int OnRubResult(const EquipResult& result);
    int OnRubApplyResult(const EquipResult& result);
    int OnTransferResult(const EquipResult& result);

private:
    // Fashion facts and cells (EquipEmbroider_Cells.cpp).
    IItemContainer* Bag() const;
    IHostItem* BagItem(int cell) const;
    IHostItem* PlacedFashion() const { return m_fashionCell != -1 ? BagItem(m_fashionCell) : nullptr; }
    // The bag cell an item's instance names, or `otherwise` when that cell
    // holds another item.
    int CellOfBagItem(IHostItem* item, int otherwise) const;
    void PlaceForTab(int bagCell);
    void StageForTransfer(int bagCell, int slot);
    // The previous fashion released and the fashion of `bagCell` placed in
    // cell 0 and locked.
    void PutFashion(IHostItem* fashion, int bagCell);
    void LockTool(IHostItem* tool, int bagCell);
    void Unlock(int* bagCell);
    void RefreshHoles();
    void RecountMaterials();
    void ShowItem(int cell, int id, int count);
    // The reference in cell 0 pointed at the fashion's bag cell again.
    void RebindFashion();
    // The text of a fashion's time left.
    const char* TimeText(IHostItem* fashion, char* out, size_t size) const;

    // Requests (EquipEmbroider_Requests.cpp).
    bool CollectBagMaterials(EmbroidMaterial kind, bool includeExpired, BagMaterials* out) const;
    // Fills the request's opcode, fashion and hole fields.
    void WriteHead(const bytes::Writer& out, uint8_t opcode, int hole) const;
    void SendToolThroughLock(uint8_t opcode, int hole, EmbroidMaterial kind, int missingText, int lockType);
    bool SameFashionPlaced() const;

    // Results.
    // Nothing happens unless the messages and UI peers are there; a failed
    // result is shown when `showFailure`. True for a success to act on.
    bool Succeeded(const EquipResult& result, bool showFailure) const;
    void AfterHoleChange();

    // Module state.
    ITickClock* m_clock = nullptr;  // only its presence is asked for
    int m_tab = EMBROID_TAB_CLOSED;
    int m_fashionCell = -1;
    int m_toolCell = -1;
    int m_materialCount = 0;
    int m_clearToolCount = 0;
    int m_rolledAttr = -1;
    int m_rolledValue = -1;
    int m_rolledHole = -1;
    int m_animation[2] = {-1, -1};
    int m_frameCount = -1;         // the animation image's, read once
    uint32_t m_lastStep = 0;       // the tick of the last animation step
    EquipOpRequest m_openHole;     // the open-hole request waiting for its confirmation
    bool m_openHolePending = false;
    int m_openHoleCell = -1;       // the fashion it was built for
    uint64_t m_openHoleGuid = 0;
};

// Fashion facts of a host item (EquipEmbroider_Cells.cpp).
bool IsFashion(IHostItem* item);
FashionState StateOf(IHostItem* item);
// The fashion's holes by index (state 0 for a hole without an entry).
void HolesOf(IHostItem* item, FashionHole (&holes)[EMBROID_HOLES]);
// The subclass of an embroidery material or tool (a bag item of category 1
// or 17 and class ':'), -1 for any other item.
int MaterialSubclass(IHostItem* item);
// The item shown for an embroidered hole of an attribute; 0 for an
// attribute without one (a rubbing tool carries only these attributes).
int HoleMaterialOf(int attr);
