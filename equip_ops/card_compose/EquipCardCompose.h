// The card compose workshop: the player puts four cards of one level from
// the bag into the dialog's four card cells; the module shows what they
// compose into (the next card, or a mark when the result is not fixed),
// finds a compose charm of their level in the bag, and when the player
// starts, plays an animation that sends the compose request from inside it.
// Opened in family mode, the request carries the family byte and the UI
// script can read the family skill's values.
//
// Built on the workshop frame and split by concern: EquipCardCompose.cpp
// (tables, events, the dialog, Lua functions), EquipCardCompose_Cells.cpp
// (placing cards, what they compose into, the charm, refresh),
// EquipCardCompose_Hooks.cpp (cell queries, tooltips, cell drawing),
// EquipCardCompose_Request.cpp (the requests, results, family skill values),
// EquipCardCompose_Animation.cpp (the animation painted into controls 57 and
// 58).
#pragma once

#include <cstdint>
#include <span>

#include "EquipOps.h"
#include "IEquipCardCompose.h"
#include "WorkshopAnimation.h"
#include "WorkshopCards.h"
#include "WorkshopModule.h"

struct lua_State;
class IFamilyResource;
class IFamilySkill;
class ILuaTableHelper;
class ISkillRecords;

inline constexpr int CARD_COMPOSE_DIALOG_STATE = 5;   // the player's behaviour state while the dialog is open
inline constexpr int CARD_COMPOSE_CARD_CELLS = 4;     // cells 0 to 3 hold the four cards
inline constexpr int CARD_COMPOSE_RESULT_CELL = 4;    // drawn by the module, never filled
inline constexpr int CARD_COMPOSE_CHARM_CELL = 5;
inline constexpr int CARD_COMPOSE_TOP_LEVEL = 9;      // cards of this level and above do not compose
inline constexpr int CARD_KIND_NO_COMPOSE = 51;       // a card kind that does not compose
inline constexpr int COMPOSE_CHARM_SUBCLASS = 112;    // compose charms: class 0, subclass 112, grade = card level
inline constexpr int COMPOSE_CHARM_BASE = 21331000;   // the charm of level L is COMPOSE_CHARM_BASE + L x 10
inline constexpr int CARD_COMPOSE_CONTROL_MAIN = 57;  // the controls the animation is painted into
inline constexpr int CARD_COMPOSE_CONTROL_SPARK = 58;
inline constexpr int PREVIEW_TABLE = 10;              // numbered table: the cards a composition can give
inline constexpr size_t CARD_LEVEL_COMPOSE_VALUE = 4; // int32 of a table-22 row read by the compose dialog
inline constexpr int FAMILY_COMPOSE_SKILL = 38947;    // the family skill of card composing
inline constexpr int FAMILY_COMPOSE_ATTR = 5125;      // the attribute its bonuses are for

// Script events of the card compose dialog.
inline constexpr int UI_EVENT_OPEN_EQUIP_COMPOSE = 68;
inline constexpr int UI_EVENT_UPDATE_EQUIP_COMPOSE = 69;
inline constexpr int UI_EVENT_DO_CARD_COMPOSE = 265;

// Numbered messages of the card workshops.
inline constexpr int TEXT_CARD_NO_COMPOSE_KIND = 20036;
inline constexpr int TEXT_NOT_A_CARD = 20116;
inline constexpr int TEXT_CARD_NOT_COMPOSABLE = 20118;
inline constexpr int TEXT_CARD_LEVEL_TOP = 20157;

// The request of a composition (EQUIP_OP_CARD_COMPOSE under FUNC_CARD_COMPOSE).
namespace card_compose_request {
inline constexpr size_t OPCODE = 0;
inline constexpr size_t VERSION = 1;      // uint8: 1
inline constexpr size_t COUNT = 2;        // int16: locations that follow
inline constexpr size_t LOCATIONS = 4;    // ItemLocation each: the cards' bag cells, then the charm
inline constexpr size_t FAMILY = 28;      // uint8: FAMILY_COMPOSE in family mode, else 0
inline constexpr uint8_t VERSION_VALUE = 1;
inline constexpr uint8_t FAMILY_COMPOSE = 2;
inline constexpr size_t ROOM = CARD_COMPOSE_CARD_CELLS + 1;  // four card cells and the charm at most
static_assert(LOCATIONS + ROOM * 4 <= FAMILY, "the locations end before the family byte");
}  // namespace card_compose_request

// The check request (EQUIP_OP_CARD_COMPOSE_CHECK under FUNC_EQUIP).
namespace card_compose_check {
inline constexpr size_t OPCODE = 0;
inline constexpr size_t LEVEL = 1;        // uint8: the cards' level, NO_LEVEL when they are not four of one
inline constexpr uint8_t NO_LEVEL = 0xFF;
}  // namespace card_compose_check

// What the four card cells compose into.
enum class ComposeState : int {
    NotEvaluated = 0,
    Preview = 1,     // a fixed result, shown by a preview item when its record exists
    NotFixed = 2,    // the cards' attributes differ: the result is not fixed
    Incomplete = 3,  // not four cards of one level
};

// The module's images by slot: the animation's 0 to 7 by role, and the
// marks the result cell shows.
enum CardComposeImage : int {
    COMPOSE_IMAGE_SPARK = 0,       // build-up, control 58
    COMPOSE_IMAGE_START = 1,
    COMPOSE_IMAGE_SHINE_LAYER = 2, // success, second layer
    COMPOSE_IMAGE_RESULT = 3,      // result, after it began
    COMPOSE_IMAGE_FORGE = 4,       // build-up, send, wait, and the result before COMPOSE_IMAGE_RESULT
    COMPOSE_IMAGE_SUCCESS = 5,
    COMPOSE_IMAGE_FAIL = 6,
    COMPOSE_IMAGE_SHINE = 7,       // success, first layer
    COMPOSE_IMAGE_NOT_FIXED = 8,   // the result cell when the result is not fixed
    COMPOSE_IMAGE_INCOMPLETE = 9,  // the result cell without four cards of one level
};

// The animation's phases; it is advanced only by painting.
enum class ComposePhase : int {
    Idle = 0,
    Start = 1,
    BuildUp = 2,
    Send = 3,
    Wait = 4,
    Result = 5,
    Shine = 6,
};

class CEquipCardCompose : public TWorkshopModule<CEquipCardCompose, IEquipCardCompose> {
    DECLARE_EVENT_MAP()

public:
    static constexpr const char* kSource = ".\\EquipCardCompose";
    static constexpr UiOrder kUiOrder = UiOrder::LuaFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ImageRow> ImageRows();
    static std::span<const ResultRow<CEquipCardCompose>> ResultRows();
    void OnStopped();

    // IEquipCardCompose
    void OpenDialog(int mode) override;
    bool IsDialogOpen() override { return m_dialogOpen; }

    // Events.
    int OnBagChanged(const Event* e);
    int OnCardLockQuery(const Event* e);
    // MSG_EQUIP results (EquipCardCompose_Request.cpp).
    int OnComposeResult(const EquipResult& result);
    int OnCheckResult(const EquipResult& result);

    // UI hooks (EquipCardCompose_Cells.cpp, _Hooks.cpp, _Animation.cpp).
    int OnCellDrop(HookRecord record);
    int OnCellRightClick(HookRecord record);
    int OnQueryCell(HookRecord record);
    int OnCellTooltip(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnControlDraw(HookRecord record, IUiControl* control);

    // Lua functions.
    void SetOpen(double open);
    void Start(bool unused, double unusedNumber);
    void RemoveCard(int cell);
    int LevelValue();
    int IdleFlag() const { return m_phase == ComposePhase::Idle ? 1 : 0; }
    void SendCheck();
    void ResetAnimation() { m_phase = ComposePhase::Idle; }
    int PushSkillInfo(lua_State* L);  // the family skill's values in family mode, else nil

private:

    // Cells (EquipCardCompose_Cells.cpp).
    Card CardAt(int cell) const { return CardInCell(m_items, Cells(), cell); }
    // The level of the four cards when cells 0 to 3 hold four cards of one level, else -1.
    int FourCardsLevel() const;
    // The checks of placing a card from bag cell `index`: 0 when it may be
    // placed, else the message that refuses it (the no-compose byte too).
    int RefusalOf(const Card& card) const;
    void PlaceCard(int cell, int bagIndex);
    ComposeState Evaluate();
    void SetPreview(IHostItem* preview);
    void Refresh(bool reset);

    // Request (EquipCardCompose_Request.cpp): true when it went out.
    bool SendCompose();

    // Animation (EquipCardCompose_Animation.cpp).
    void PaintMain(const Canvas& canvas);
    void PaintSpark(const Canvas& canvas);
    void PaintResult(const Canvas& canvas);
    void PaintShine(const Canvas& canvas);

    // Peers of the card compose besides the frame's.
    ISkillRecords* m_skillRecords = nullptr;
    IFamilySkill* m_family = nullptr;
    IFamilyResource* m_resource = nullptr;
    ILuaTableHelper* m_luaHelper = nullptr;

    // Module state, in the order the module keeps it.
    ComposeState m_state = ComposeState::NotEvaluated;
    IHostItem* m_preview = nullptr;  // what the composition would give (state Preview)
    FrameCounters m_frames;
    ComposePhase m_phase = ComposePhase::Idle;
    bool m_success = false;
    uint8_t m_familyMode = 0;
};
