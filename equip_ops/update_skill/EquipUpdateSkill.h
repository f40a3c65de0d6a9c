// The equipment-skill upgrade: the player puts a piece of equipment that
// carries a skill into the dialog's first cell; the skill table names what
// the upgrade needs, shown in the five material cells with the bag cells
// that hold those materials greyed; the UI script checks the money and the
// materials and sends the upgrade. The dialog keeps its cells in a UI
// container of its own (122).
//
// Built on the workshop frame: EquipUpdateSkill.cpp (tables, events, the
// dialog, the Lua functions and the request), EquipUpdateSkill_Cells.cpp
// (the cell hooks, placing the equipment, the refresh of the materials).
#pragma once

#include <span>

#include "EquipOps.h"
#include "IEquipUpdateSkill.h"
#include "WorkshopModule.h"

class IDataTable;
class ILedgerin;
class ISkillData;

inline constexpr int UPDATE_SKILL_ASK_STATE = 38;     // the state the player must be able to enter
inline constexpr int UPDATE_SKILL_DIALOG_STATE = 60;  // the state entered while the dialog is open
inline constexpr int UPDATE_SKILL_EQUIP_CELL = 0;     // the equipment; cells 1 to 5 show the materials
inline constexpr int UPDATE_SKILL_MATERIALS = 5;
inline constexpr int UPDATE_SKILL_CELLS = 1 + UPDATE_SKILL_MATERIALS;

// Script events of the dialog.
inline constexpr int UI_EVENT_OPEN_UPDATE_SKILL = 653;
inline constexpr int UI_EVENT_UPDATE_UPDATE_SKILL = 654;
// What 654 shows without a row of the skill table.
inline constexpr int UPDATE_SKILL_NO_ROW_SHOWN = 7;

// Numbered messages of the dialog.
inline constexpr int TEXT_UPDATE_SKILL_NO_SKILL = 20781;
inline constexpr int TEXT_UPDATE_SKILL_MONEY = 20926;
inline constexpr int TEXT_UPDATE_SKILL_MATERIALS = 22815;
inline constexpr int TEXT_UPDATE_SKILL_TOP = 22816;

// Colours of the material counts: enough in the bag, or short.
inline constexpr uint32_t MATERIAL_COUNT_COLOUR = 0xFFFFFFFF;
inline constexpr uint32_t MATERIAL_SHORT_COLOUR = 0xFFFF0000;

// A row of the skill table "resbin\mfx\core_godskilldesc.bin".
namespace skill_upgrade_row {
inline constexpr size_t SKILL_ID = 0;       // int32: the key
inline constexpr size_t NEXT_SKILL_ID = 4;  // int32: the skill after the upgrade (its row must exist)
inline constexpr size_t SHOWN = 40;         // int16: the first number script event 654 shows
inline constexpr size_t MONEY = 42;         // int32
inline constexpr size_t MATERIAL_ID = 46;   // int32 per material, 0 or less: none
inline constexpr size_t MATERIAL_NEED = 82; // int16 per material
inline constexpr size_t MATERIAL_STRIDE = 38;
}  // namespace skill_upgrade_row

// The upgrade (EQUIP_OP_UPDATE_SKILL under FUNC_UPDATE_SKILL).
namespace update_skill_request {
inline constexpr size_t OPCODE = 0;
inline constexpr size_t COUNT = 1;      // uint8: 1 piece
inline constexpr size_t FIRST = 2;      // uint8: 1
inline constexpr size_t CONTAINER = 3;  // uint8: where the equipment lies
inline constexpr size_t INDEX = 4;
inline constexpr size_t UNITS = 5;      // uint8: 1
}  // namespace update_skill_request

// The answer that refreshes the dialog: opcode 31 with these.
namespace update_skill_result {
inline constexpr size_t DONE = 3;   // int8: 1
inline constexpr size_t CODE = 4;   // int32: 0
}  // namespace update_skill_result

class CEquipUpdateSkill : public TWorkshopModule<CEquipUpdateSkill, IEquipUpdateSkill> {
    DECLARE_EVENT_MAP()

public:
    static constexpr const char* kSource = ".\\EquipUpdateSkill";
    static constexpr UiOrder kUiOrder = UiOrder::LuaFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ResultRow<CEquipUpdateSkill>> ResultRows();

    // IEquipUpdateSkill
    void OpenDialog() override;
    bool IsDialogOpen() override;

    void OnStarted();
    void OnStopped();

    // Events.
    int OnServiceOpen(const Event* e);
    int OnPackageMsg(const Event* e);
    int OnUpgradeResult(const EquipResult& result);

    // UI hooks (EquipUpdateSkill_Cells.cpp).
    int OnQueryCell(HookRecord record);
    int OnCellTooltip(HookRecord record);
    int OnCellDraw(HookRecord record);
    int OnCellDrop(HookRecord record);
    int OnCellRightClick(HookRecord record);

    // Lua functions.
    void Request(int n);
    void ClearEquip(double ignored);
    void ClearUi();

private:
    void ShowMessage(int number) const;
    IItemContainer* DialogCellsOwn() const;
    // The equipment at (container, index) checked and placed; 1 when the
    // hook takes the input.
    int PlaceChecked(int index);
    void PlaceSkillEquip(int container, int index);
    // The materials of the equipment's skill: the row, the material cells,
    // the bag cells greyed for them.
    void Refresh(IHostItem* item);
    void RefreshPlaced();
    // The money, the materials and the next skill; false with the message.
    bool CheckUpgrade() const;
    void Empty();
    // The material count drawn in a material cell: that of the first
    // material with the cell item's id, 0 when none.
    int NeededOf(int itemId) const;

    ISkillData* m_craftmind = nullptr;
    ILedgerin* m_ledger = nullptr;

    bytes::View m_row;  // the skill table's row of the placed equipment's skill
    bool m_ready = false;
    IDataTable* m_skillTable = nullptr;
    int m_cellContainer = 0;  // where the equipment in the dialog cell really lies
    int m_cellIndex = 0;
    int m_state = -1;  // -1 closed, 0 open
    GreyedCells m_reserved;
};
