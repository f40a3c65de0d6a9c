// The equipment tools, the functions without a dialog of their own:
//
// - the use mode of the dismantling skill: a cursor with which the player
//   clicks equipment in the bag; a piece that may be dismantled opens the UI
//   script's dismantling dialog, whose confirmation has the host use the
//   skill on that cell;
// - the equipment-skill cursor (CEquipSkill): scissors or rubbings picked in
//   the bag and applied to equipment; after the host's confirm box the use
//   of the tool on the equipment goes through the account lock;
// - extra tooltip lines of the item ids its table lists;
// - the binding question the outfit module asks before it places a piece;
// - opening the sibling workshop dialogs by number;
// - a message when the main player has used the dismantling skill, and the
//   lowest strengthen level of the first six worn items.
//
// Built on the workshop frame: EquipOther.cpp (tables, events, start and
// stop, the binding question), EquipOther_UseMode.cpp (the use mode, its
// cost and the strengthen floor), EquipOther_SkillCursor.cpp (the skill
// cursor and its requests), EquipOther_Siblings.cpp (the sibling dialogs),
// EquipOther_Tooltips.cpp (the extra tooltip lines).
#pragma once

#include <lua.hpp>

#include <memory>
#include <span>

#include "EquipOps.h"
#include "EquipSkill.h"
#include "IEquipOther.h"
#include "ItemRecords.h"
#include "WorkshopModule.h"
#include "WorkshopRequests.h"

class IDataTable;
class IEquipItem;
class IItemAttrPeer;
class ILedgerin;
class ISkillUse;

inline constexpr int DISMANTLE_SKILL = 37100501;  // the skill of the use mode
inline constexpr int SKILL_RECORD_TABLE = 3;      // numbered table of the skill records

// The tools of the skill cursor: general items by their subclass.
inline constexpr int SUBCLASS_SCISSORS = 47;
inline constexpr int SUBCLASS_SCISSORS_OTHER = 49;
inline constexpr int SUBCLASS_RUBBINGS = 48;

// Script events of the use mode.
inline constexpr int UI_EVENT_OPEN_WARE = 78;
inline constexpr int UI_EVENT_OPEN_EQUIP_SPLIT = 70;

// The workshop's sibling dialogs open by service for this tag (param1 of
// SERVICE_OPEN_SUB).
inline constexpr int SERVICE_TAG_WORKSHOP = 7;

// The first line id of the extra tooltip lines.
inline constexpr int TOOLTIP_LINE_FIRST_ID = 4000;

// Numbered messages of the equipment tools.
inline constexpr int TEXT_TOOLS_BOUND_COST = 20013;
inline constexpr int TEXT_TOOLS_NOT_EQUIPMENT = 20023;
inline constexpr int TEXT_TOOLS_NOT_DISMANTLABLE = 20024;
inline constexpr int TEXT_TOOLS_EMPTY_BAG = 20025;
inline constexpr int TEXT_TOOLS_SKILL_USED = 20110;
inline constexpr int TEXT_TOOLS_WOULD_BIND = 20150;
inline constexpr int TEXT_SCISSORS_EMPTY_BAG = 20829;
inline constexpr int TEXT_SCISSORS_NO_SKILL = 51003;
inline constexpr int TEXT_SCISSORS_NOT_EQUIPMENT = 51004;
inline constexpr int TEXT_RUBBINGS_REPLACE = 51005;  // confirm box: the equipment has a skill, or no data
inline constexpr int TEXT_RUBBINGS_CONFIRM = 51006;  // confirm box
inline constexpr int TEXT_RUBBINGS_NOT_EQUIPMENT = 51007;
inline constexpr int TEXT_SKILL_TOOL_WORN = 51008;
inline constexpr int TEXT_SCISSORS_CONFIRM = 51009;  // confirm box
inline constexpr int TEXT_SKILL_TOOL_UNDER_ATTACK = 51025;

// The channels of INudgery::ShowMessageText the tools write on.
inline constexpr int CHANNEL_BINDING = 1;
inline constexpr int CHANNEL_SKILL_TOOL = 6;

class CEquipOther : public TWorkshopModule<CEquipOther, IEquipOther> {
    DECLARE_EVENT_MAP()

public:
    static constexpr const char* kSource = ".\\EquipOther";
    static constexpr UiOrder kUiOrder = UiOrder::HooksFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();

    // IEquipOther
    bool CheckItemBound(int unused, int container, int index) override;
    bool IsModeOn() override;
    bool SetMode(bool on) override;
    bool IsSkillArmed() override;
    void AddTooltipLines(TooltipLineList* lines, int itemId, bool flag, int kind) override;

    // Steps of the start and stop after the frame's.
    void OnStarted();
    void OnStopped();

    // Events.
    int OnMouseMove(const Event* e);
    int OnServiceOpenSub(const Event* e);
    int OnActorUsedItem(const Event* e);
    int OnItemPicked(const Event* e);
    int OnItemApply(const Event* e);
    int OnItemPickCancel(const Event* e);
    int OnMessageBoxAnswer(const Event* e);

    // UI hooks.
    int OnDialogAnswer(HookRecord record);
    int OnCellClick(HookRecord record);
    int OnQueryCursor(HookRecord record);
    int OnToolHook(HookRecord record);
    int OnCellRightClick(HookRecord record);
    int OnCancel(HookRecord record);

    // Lua functions.
    int SetModeFromLua(double on);
    void UseOnTarget();
    void CheckCost(int n);
    void OpenSubDialog(int n);
    int PushStrengthenFloor(lua_State* L);
    void SetCursorHold(double hold);

private:
    void ShowMessage(int number) const;
    // The bag holds no item (or there is no bag).
    bool BagIsEmpty() const;
    // The host item whose object the item system answers at (container,
    // page 0, index).
    IHostItem* ItemAt(int container, int index) const;
    // The cursor of the use mode: the dismantling skill's own, or a stored one.
    const char* UseModeCursor() const;
    // The dismantling cost of a piece of equipment (64-bit, never negative
    // for sane records).
    long long DismantleCost(IHostItem* item) const;
    // The equipment a skill tool is applied to: null (after its message) for
    // worn equipment, a missing target and anything but equipment.
    IEquipItem* SkillToolTarget(IHostItem* target, int container, int notEquipmentText) const;
    // The skill cursor applied to the target at (container, index); true when
    // a confirm box now waits.
    bool ApplyScissors(IHostItem* target, int container, int index);
    bool ApplyRubbings(IHostItem* target, int container, int index);
    // Sends a pair's request when it is set, and unsets it.
    void SendPair(UseOnTargetPair& pair);
    bool UnderAttack() const;

    // Peers beyond the frame's.
    ILedgerin* m_ledger = nullptr;
    ISkillUse* m_skillUse = nullptr;
    IItemAttrPeer* m_attrs = nullptr;

    IDataTable* m_tooltipTable = nullptr;
    std::unique_ptr<CEquipSkill> m_skill;
    bool m_useMode = false;
    bool m_cursorHold = false;
    int m_useContainer = -1;  // the cell the use mode's piece lies in
    int m_useIndex = -1;
    UseOnTargetPair m_scissors;  // the requests that wait for their confirm box
    UseOnTargetPair m_rubbings;
    char m_skillCursor[skill_record::USE_CURSOR_SIZE + 1] = {};  // the skill record's use cursor
};
