// The refine workshop: the player puts one piece of equipment from the bag
// into the refine dialog, the module fills the dialog with the refine stones
// the next level needs, asks the account lock, plays the refine animation and
// sends the refine request from inside it; the server's result decides
// success or failure. Family refining (skill-based cost changes) and the
// automatic mode (refines repeated within budgets) run through the same road.
//
// The class is split by concern: EquipRefine.cpp (lifecycle, events, the
// dialog), EquipRefine_Hooks.cpp (UI hooks), EquipRefine_Lua.cpp (Lua
// functions), EquipRefine_Cells.cpp (placing, stones, refresh),
// EquipRefine_Request.cpp (request and results), EquipRefine_Costs.cpp
// (costs, family skills, automatic mode), EquipRefine_Animation.cpp (the
// animation painted into controls 57 and 58).
#pragma once

#include <cstdint>

#include "Bytes.h"
#include "EquipOps.h"
#include "IEquipRefine.h"
#include "WorkshopDialog.h"
#include "WorkshopLock.h"
#include "WorkshopResults.h"
#include "kernel.h"
#include "host/INudgery.h"

struct lua_State;
class IActorMgr;
class IAssetry;
class IDataTable;
class IEquipItem;
class IFamilyResource;
class IFamilySkill;
class IHostItem;
class IImage;
class IItemContainer;
class ILuaTableHelper;
class INetSender;
class INudgery;
class IRenderer;
class ISkillData;
class ISkillRecords;
class ITickClock;
class ITidings;
class IUiControl;
class IVaultkey;
class IVistapane;
class IWareloft;

// The module's peers and small shared state, at file scope of the module: the
// plain hook and Lua callbacks reach them as the member functions do.
struct RefineShared {
    IVistapane* ui = nullptr;
    IWareloft* items = nullptr;
    INetSender* net = nullptr;  // must be present for requests
    IRenderer* renderer = nullptr;
    ITickClock* clock = nullptr;
    ITidings* tidings = nullptr;
    IActorMgr* actors = nullptr;
    INudgery* messages = nullptr;
    IAssetry* tables = nullptr;
    ISkillRecords* skillRecords = nullptr;
    ISkillData* skills = nullptr;
    ILuaTableHelper* lua = nullptr;
    IFamilySkill* family = nullptr;
    IFamilyResource* resource = nullptr;
    IVaultkey* lock = nullptr;

    bool dialogOpen = false;
    int dragHighlight = -1;  // the dialog cell highlighted while equipment is dragged
    IImage* highlight = nullptr;
};
extern RefineShared g_refine;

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
inline constexpr int REFINE_GREYED_ROOM = 120;
inline constexpr int REFINE_BAG_CELLS = 120;
inline constexpr int REFINE_IMAGE_COUNT = 11;
inline constexpr int REFINE_SKILL_VALUE_COUNT = 11;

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

// The animation's images, by role.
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
};

// The animation's phases; it is advanced only by painting.
enum RefinePhase : int {
    PHASE_IDLE = 0,
    PHASE_START = 1,
    PHASE_BUILD_UP = 2,
    PHASE_SEND = 3,
    PHASE_WAIT = 4,
    PHASE_RESULT = 5,
    PHASE_SHINE = 6,
    PHASE_BLESS = 7,
    PHASE_END = 8,
};

// The stones one refine needs: resolved together from the row of the target
// level. No row: no stone ids and nothing needed.
struct StonePlan {
    int stoneId = 0;
    int boundId = 0;  // 0 when bound stones are not allowed
    int needed = 0;
};

// The equipment a dialog cell's reference reaches.
struct CellEquipment {
    IHostItem* cell = nullptr;   // the reference in the cell
    IHostItem* item = nullptr;   // the real item in the bag
    IEquipItem* equip = nullptr;
    bytes::View record;          // EquipRecord
    unsigned char* data = nullptr;  // EquipData, null without an instance
    bool lost = false;           // the cell holds a reference that reaches no item
};

// The eleven skill values of family refining (all 0 outside family mode).
struct SkillValues {
    int v[REFINE_SKILL_VALUE_COUNT] = {};
    bool firstRecord = false;   // the first skill's record was found
    bool secondRecord = false;  // the second skill's record was found
};

class CEquipRefine : public TModuleHelperOwnMembers<IEquipRefine>, public CSingleton<CEquipRefine> {
    DECLARE_EVENT_MAP()

public:
    CEquipRefine() = default;

    // IEquipRefine
    void OpenDialog(int mode) override;
    bool IsDialogOpen() override;

    // Events.
    int OnModuleStart(const Event* e);
    int OnModuleStop(const Event* e);
    int OnEquipResult(const Event* e);
    int OnPackage(const Event* e);
    int OnBagChanged(const Event* e);
    int OnChoiceSelect(const Event* e);
    int OnChoiceConfirm(const Event* e);
    int OnChoiceCancel(const Event* e);
    int OnLockQuery(const Event* e);
    int OnLockGranted(const Event* e);
    int OnServiceRefresh(const Event* e);
    // MSG_EQUIP results of the refine's opcodes (EquipRefine_Request.cpp).
    int OnRefineResult(const EquipResult& result);
    int OnRefineState(const EquipResult& result);

    // UI hooks (EquipRefine_Hooks.cpp).
    int OnQueryCell(unsigned char* record);
    int OnCellTooltip(unsigned char* record);
    int OnCellDraw(unsigned char* record);
    int OnCellDrop(unsigned char* record);
    int OnDragBegin(unsigned char* record);
    int OnDragEnd(unsigned char* record);
    int OnCellRightClick(unsigned char* record);
    int OnControlDraw(unsigned char* record, IUiControl* control);
    int OnDialogAnswer(unsigned char* record);

    // What the Lua functions do (EquipRefine_Lua.cpp calls these).
    void StartRefine();
    void SetOpen(bool open);
    void ClearIfIdle();
    bool IsIdle() const { return m_phase == PHASE_IDLE; }
    int BaseMoneyCost();
    bool LowGrade() const { return m_lowGrade; }
    int NextLevelValue();
    int BaseLevel();
    int LevelValue(int level);
    void ReleaseGreyedCells();
    void ResetAnimation() { m_phase = PHASE_IDLE; }
    bool FamilyMode() const { return m_familyMode != 0; }
    int FamilyModeValue() const { return m_familyMode; }
    void UpdateUiStatus() { Refresh(true); }
    // Pushes the skill-discount table (family mode) or nil.
    void PushSkillDiscountInfo(lua_State* L);
    void SetAutoParam(int type, int value);
    void ClearAutoParams();
    void SetAutoSwitch(bool on);
    void OpenOneCycle();
    bool CanDoCycle() { return CycleCheck(); }

private:
    // Cells and stones (EquipRefine_Cells.cpp).
    IItemContainer* Cells() const;
    CellEquipment EquipmentAt(int cell) const;
    CellEquipment Equipment() const { return EquipmentAt(0); }
    int RefineLevel(const CellEquipment& equipment) const;
    int Grade(const CellEquipment& equipment) const;
    const unsigned char* FindRow(int level, int grade) const;
    StonePlan ResolveStones(int targetLevel, int grade, bool boundAllowed);
    StonePlan ResolveNext(bool boundAllowed);
    int CollectUnits(const StonePlan& plan, bool boundAllowed, int* units, int room) const;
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
    void GreyCells(const int* units, int count);
    void ReadAttrValues(const CellEquipment& equipment);
    void FireUpdate(int complete, bool withValues, int refineLevel);
    void Refresh(bool boundAllowed);
    void Clear();

    // Request and results (EquipRefine_Request.cpp).
    bool SendRequest();
    void SetBusy(bool busy);

    // Costs, family skills, automatic mode (EquipRefine_Costs.cpp).
    SkillValues ComputeSkillValues();
    bool CycleCheck();
    void ReportBudgets();
    void FireRemainingBudgets();
    void StartRunAccounting();
    void AddRunToTotals();
    void FireStartNext();

    void ReleaseImages();

    // Animation (EquipRefine_Animation.cpp).
    void PaintMain(IUiControl* control);
    void PaintSpark(IUiControl* control);
    void PaintResult(IUiControl* control);
    void PaintShine(IUiControl* control);
    void PaintBless(IUiControl* control);
    void StepFrame(int image);
    void EnterBuildUp();
    void EndAnimation();

    // Module state, in the order the module keeps it.
    bool m_boundAllowed = false;
    int m_boundStoneCount = 0;
    int m_stoneCount = 0;
    PendingCell m_pending;
    uint8_t m_familyMode = 0;
    IDataTable* m_refineTable = nullptr;
    IImage* m_images[REFINE_IMAGE_COUNT] = {};
    int m_frames[REFINE_IMAGE_COUNT] = {};
    struct GreyedCell {
        int container = -1;
        int index = -1;
    } m_greyed[REFINE_GREYED_ROOM];
    int m_greyedCount = 0;
    int m_phase = PHASE_IDLE;
    bool m_success = false;
    bool m_stonesPlaced = false;
    int m_boundChoice = -1;
    int m_band = 0;
    bool m_blessPending = false;
    int m_attrValues[3] = {};
    int m_bandEffect = 0;  // 0 none, 1 armed, 2 show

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

    LockPermission m_lock{LOCK_TYPE_REFINE};
};

// Registration of the module's UI hooks and Lua functions.
void RegisterRefineLuaFunctions(IVistapane* ui, int moduleId);
void RegisterRefineHooks(IVistapane* ui, int moduleId);
