// The refine workshop: the player puts one piece of equipment from the bag
// into the refine dialog, the module fills the dialog with the refine stones
// the next level needs, asks the account lock, plays the refine animation and
// sends the refine request from inside it; the server's result decides
// success or failure. Family refining (skill-based cost changes) and the
// automatic mode (refines repeated within budgets) run through the same road.
//
// The module is built on the workshop frame (TWorkshopModule) and split by
// concern: EquipRefine.cpp (its tables, events and the dialog),
// EquipRefine_Hooks.cpp (UI hooks), EquipRefine_Cells.cpp (placing, the
// stone cells, refresh), EquipRefine_Stones.cpp (which bag stones a refine
// takes), EquipRefine_Request.cpp (request and results), EquipRefine_Costs.cpp
// (costs, family skills, automatic mode), EquipRefine_Animation.cpp (the
// animation painted into controls 57 and 58).
#pragma once

#include <cstdint>
#include <span>

#include "Bytes.h"
#include "EquipOps.h"
#include "IEquipRefine.h"
#include "WorkshopAnimation.h"
#include "WorkshopModule.h"
#include "host/INudgery.h"

struct lua_State;
class IDataTable;
class IEquipItem;
class IFamilyResource;
class IFamilySkill;
class ILuaTableHelper;
class ISkillData;
class ISkillRecords;
class ITickClock;

// Item ids of the refine stones.
inline constexpr int REFINE_STONE = 20346030;
inline constexpr int REFINE_STONE_BOUND = 20346031;
inline constexpr int REFINE_STONE_HIGH = 20346040;  // both kinds from grade REFINE_HIGH_GRADE on
inline constexpr int REFINE_HIGH_GRADE = 13;
inline constexpr int REFINE_TOP_LEVEL = 16;
inline constexpr int REFINE_TABLE = 25;              // the numbered refine table
inline constexpr int REFINE_DIALOG_STATE = 3;        // the player's behaviour state while the dialog is open
inline constexpr int REFINE_CHOICE_TAG = 9;          // the bound-stone question
inline constexpr int REFINE_BOX_UNREPAIRABLE = 23;   // confirm box of unrepairable equipment
inline constexpr int REFINE_CONTROL_MAIN = 57;       // the controls the animation is painted into
inline constexpr int REFINE_CONTROL_SPARK = 58;
inline constexpr int REFINE_BAG_CELLS = 120;
inline constexpr int REFINE_STONE_CELLS = 63;        // the operation container's cells after the equipment's
inline constexpr int REFINE_SKILL_VALUE_COUNT = 11;
inline constexpr int REFINE_PROGRESS_VALUES = 3;     // the refine-progress values the dialog shows
inline constexpr int REFINE_BAND_COUNT = 3;          // bands of the refine levels 8 to 14

// Script events of the refine dialog.
inline constexpr int UI_EVENT_OPEN_EQUIP_REFINE = 62;
inline constexpr int UI_EVENT_UPDATE_EQUIP_REFINE = 63;
inline constexpr int UI_EVENT_SET_REFINE_STONE_NUMBER = 231;
inline constexpr int UI_EVENT_AUTO_REFINE_START_NEXT = 292;
inline constexpr int UI_EVENT_AUTO_REFINE_STOP = 293;
inline constexpr int UI_EVENT_AUTO_REFINE_UPDATE_UI = 294;

// Numbered messages the refine shows.
inline constexpr int TEXT_NOT_EQUIPMENT = 20014;
inline constexpr int TEXT_TOP_LEVEL = 20019;
inline constexpr int TEXT_REFINE_SUCCESS = 20022;
inline constexpr int TEXT_CELL_TAKEN = 20142;
inline constexpr int TEXT_NOT_REFINABLE = 20143;
inline constexpr int TEXT_FROM_WORN_EQUIPMENT = 20149;
inline constexpr int TEXT_ITEM_LOCKED = 20158;
inline constexpr int TEXT_LEVEL_TOO_LOW = 20161;
inline constexpr int TEXT_FREE = MESSAGE_FREE_TEXT;  // shows its text alone
inline constexpr int TEXT_AUTO_REFINE_CANNOT_GO_ON = 54157;

// A row of the refine table (one per target level and grade class).
namespace refine_row {
inline constexpr size_t LEVEL = 0;             // int32: the target refine level
inline constexpr size_t LEVEL_VALUE = 6;       // int16, read by the UI script
inline constexpr size_t STONES = 8;            // int16: refine stones needed
inline constexpr size_t NEXT_LEVEL_VALUE = 10; // int32, read by the UI script
inline constexpr size_t MONEY_PERCENT = 27;    // int16: money cost in percent of the equipment's value
inline constexpr size_t GRADE = 29;            // int16: the equipment grade the row is for
inline constexpr size_t SIZE = 31;
}  // namespace refine_row

// The module's images by slot: 0 to 10 the animation's, by role, and the
// drag highlight of the dialog's cells.
enum RefineImage : int {
    IMAGE_SPARK = 0,         // build-up, control 58
    IMAGE_START = 1,         // start
    IMAGE_SHINE_LAYER = 2,   // success, second layer
    IMAGE_RESULT = 3,        // result, after it began
    IMAGE_FORGE = 4,         // build-up, send, wait, and the result before IMAGE_RESULT
    IMAGE_SUCCESS = 5,
    IMAGE_FAIL = 6,
    IMAGE_SHINE = 7,         // success, first layer
    IMAGE_BLESS_CIRCLE = 8,  // bless effect, at the band slot
    IMAGE_BLESS_TEXT = 9,    // bless effect, centred
    IMAGE_BLESS_SHOW = 10,   // result, at the band slot
    IMAGE_HIGHLIGHT = 11,    // a dialog cell while equipment is dragged
};

// The animation's frame counters, by the phase part they time.
enum RefineCounter : int {
    COUNTER_START,
    COUNTER_BUILD_UP,  // also the spark of control 58
    COUNTER_RESULT,    // the result picture and the success or failure image
    COUNTER_SHINE,
    COUNTER_BLESS_CIRCLE,
    COUNTER_BLESS_TEXT,
    COUNTER_BAND,
};

// The animation's phases; it is advanced only by painting.
enum class RefinePhase : int {
    Idle = 0,
    Start = 1,
    BuildUp = 2,
    Send = 3,
    Wait = 4,
    Result = 5,
    Shine = 6,
    Bless = 7,
    End = 8,
};

// The band effect of a refine at refine level 8, 10 or 12.
enum class BandEffect : int {
    None = 0,
    Armed = 1,  // the build-up began at such a level
    Show = 2,   // that refine failed: the result phase shows it
};

// The player's answer to the bound-stone question.
enum class BoundChoice : int {
    NotAsked = -1,
    No = 0,
    Yes = 1,
};

// What lua_AutoRefine_SetParam sets, by its first argument.
enum class AutoParam : int {
    StoneBudget = 1,
    MoneyBudget = 2,
    ResourceBudget = 3,
    BuyWithGold = 5,
    TargetLevel = 6,
};

// The stones one refine needs: resolved together from the row of the target
// level. No row: no stone ids and nothing needed.
struct StonePlan {
    int stoneId = 0;
    int boundId = 0;  // 0 when bound stones are not allowed
    int needed = 0;
    // The bound kind, when it is another item than the stone (low grades).
    bool SeparateBound() const { return boundId != 0 && boundId != stoneId; }
};

// The stone units a refine takes from the bag: one bag cell per unit.
struct StoneUnits {
    int cells[REFINE_STONE_CELLS] = {};
    int count = 0;     // units taken
    int found = 0;     // units the bag holds, up to the need
};

// The eleven skill values of family refining (all 0 outside family mode).
struct SkillValues {
    int v[REFINE_SKILL_VALUE_COUNT] = {};
    bool firstRecord = false;   // the first skill's record was found
    bool secondRecord = false;  // the second skill's record was found
};

class CEquipRefine : public TWorkshopModule<CEquipRefine, IEquipRefine> {
    DECLARE_EVENT_MAP()

public:
    CEquipRefine() : TWorkshopModule(LOCK_TYPE_REFINE) {}

    // The frame's tables.
    static constexpr const char* kSource = ".\\EquipRefine";
    static constexpr UiOrder kUiOrder = UiOrder::LuaFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ImageRow> ImageRows();
    static std::span<const ResultRow<CEquipRefine>> ResultRows();
    void OnStarted();

    // IEquipRefine
    void OpenDialog(int mode) override;
    bool IsDialogOpen() override { return m_dialogOpen; }

    // Events.
    int OnPackage(const Event* e);
    int OnBagChanged(const Event* e);
    int OnChoiceSelect(const Event* e);
    int OnChoiceConfirm(const Event* e);
    int OnChoiceCancel(const Event* e);
    int OnLockGranted(const Event* e);
    int OnServiceRefresh(const Event* e);
    // MSG_EQUIP results of the refine's opcodes (EquipRefine_Request.cpp).
    int OnRefineResult(const EquipResult& result);
    int OnRefineState(const EquipResult& result);

    // UI hooks (EquipRefine_Hooks.cpp, the animation's in EquipRefine_Animation.cpp).
    int OnQueryCell(HookRecord record);
    int OnCellTooltip(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnCellDrop(HookRecord record);
    int OnDragBegin(HookRecord record);
    int OnDragEnd(HookRecord record);
    int OnCellRightClick(HookRecord record);
    int OnControlDraw(HookRecord record, IUiControl* control);
    int OnDialogAnswer(HookRecord record);

    // Lua functions.
    void StartRefine();
    void SetOpen(double open);
    void ClearIfIdle();
    int IdleFlag() const { return IsIdle() ? 1 : 0; }
    int PushCost(lua_State* L);  // the base money cost and the low-grade flag
    int NextLevelValue();
    int BaseLevel();
    int LevelValue(int level);
    void ReleaseGreyedCells();
    void ResetAnimation() { m_phase = RefinePhase::Idle; }
    int PushSkillDiscountInfo(lua_State* L);  // the table in family mode, else nil
    int FamilyModeValue() const { return m_familyMode; }
    void UpdateUiStatus() { Refresh(true); }
    void SetAutoParam(int type, int value);
    void ClearAutoParams();
    void SetAutoSwitch(double number);
    void OpenOneCycle();
    int CanDoFlag() { return CycleCheck() ? 1 : 0; }

private:
    bool IsIdle() const { return m_phase == RefinePhase::Idle; }

    // Cells (EquipRefine_Cells.cpp).
    CellEquipment Equipment() const { return EquipmentInCell(m_items, 0); }
    int RefineLevel(const CellEquipment& equipment) const;
    int Grade(const CellEquipment& equipment) const;
    // The row for (level, grade), bounded by the table's row size; empty when none.
    bytes::View FindRow(int level, int grade) const;
    StonePlan ResolveStones(int targetLevel, int grade, bool boundAllowed);
    StonePlan ResolveNext(bool boundAllowed);
    int StoneCellRoom() const;
    bool IsRefinable(IHostItem* item);
    int PlaceChecked(int container, int index);
    void PlaceUnlessLockedOrExpired(int container, int index);
    void Place(int container, int index);
    void AskBoundQuestion();
    void RemoveCells(int first, int last);
    void FillStones(bool boundAllowed);
    // After a result: cells 1 to 3 go, the stones are filled again and the
    // dialog refreshed, with the current bound-allowed value.
    void RefillStoneCells();
    void ReadAttrValues(const CellEquipment& equipment);
    void FireUpdate(int complete, bool withValues, int refineLevel);
    void Refresh(bool boundAllowed);
    void Clear();

    // Stones (EquipRefine_Stones.cpp).
    StoneUnits CollectUnits(const StonePlan& plan, bool boundAllowed) const;

    // Request and results (EquipRefine_Request.cpp).
    bool SendRequest();
    void SetBusy(bool busy);

    // Costs, family skills, automatic mode (EquipRefine_Costs.cpp).
    int BaseMoneyCost();
    SkillValues ComputeSkillValues();
    bool CycleCheck();
    void ReportBudgets();
    void FireRemainingBudgets();
    void StartRunAccounting();
    void AddRunToTotals();
    void FireStartNext();
    void EndAutomaticRun();

    // Animation (EquipRefine_Animation.cpp).
    void PaintMain(const Canvas& canvas);
    void PaintSpark(const Canvas& canvas);
    void PaintResult(const Canvas& canvas);
    void PaintShine(const Canvas& canvas);
    void PaintBless(const Canvas& canvas);
    void EnterBuildUp();
    void EndAnimation();

    // Peers of the refine besides the frame's.
    ITickClock* m_clock = nullptr;
    ISkillRecords* m_skillRecords = nullptr;
    ISkillData* m_skills = nullptr;
    ILuaTableHelper* m_luaHelper = nullptr;
    IFamilySkill* m_family = nullptr;
    IFamilyResource* m_resource = nullptr;

    // Module state, in the order the module keeps it.
    bool m_boundAllowed = false;
    int m_boundStoneCount = 0;
    int m_stoneCount = 0;
    PendingCell m_pending;
    uint8_t m_familyMode = 0;
    IDataTable* m_refineTable = nullptr;
    FrameCounters m_frames;
    GreyedCells m_greyed;  // the bag cells of the stones in the dialog
    RefinePhase m_phase = RefinePhase::Idle;
    bool m_success = false;
    bool m_stonesPlaced = false;
    BoundChoice m_boundChoice = BoundChoice::NotAsked;
    int m_band = 0;
    bool m_blessPending = false;
    int m_attrValues[REFINE_PROGRESS_VALUES] = {};
    BandEffect m_bandEffect = BandEffect::None;
    int m_dragHighlight = -1;  // the dialog cell highlighted while equipment is dragged
    bool m_requestOutstanding = false;  // a refine request went out and its result has not come

    // Automatic mode and costs.
    bool m_automatic = false;
    bool m_stopRequested = false;
    int m_targetLevel = 0;
    int m_stoneBudget = 0;
    int m_moneyBudget = 0;
    int m_resourceBudget = 0;
    bool m_buyWithGold = false;
    bool m_lowGrade = false;
    int m_neededStones = 0;
    int m_runStones = 0;
    int m_runMoney = 0;
    int m_runResource = 0;
    int m_moneyCost = 0;
    int m_resourceCost = 0;
    int m_usedStones = 0;
    int m_usedMoney = 0;
    int m_usedResource = 0;
};
