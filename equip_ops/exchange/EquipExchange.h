// The equipment exchange at an NPC: the player picks a target in the NPC's
// list (host container 19; the host shows it in cell 1 of the exchange
// cells, container 95), puts a source equipment from the bag into cell 2,
// and the module asks the server for a preview of the upgraded item (cell
// 3) and shows the materials still needed (cells from 8). The UI script
// then asks for the exchange itself. Which source turns into which target
// comes from the recipes (table 40), the materials from table 28 and the
// recipe's step material. The module has no dialog of its own: it acts
// while the host's gate says the exchange dialog is shown.
//
// Built on the workshop frame: EquipExchange.cpp (tables, events, the
// recipes, the hooks and the Lua functions), EquipExchange_Preview.cpp (the
// source, the requests, the preview and the materials).
#pragma once

#include <cstddef>
#include <span>

#include "Bytes.h"
#include "EquipOps.h"
#include "IEquipExchange.h"
#include "WorkshopModule.h"

class IDataTable;
class IShownDialogs;

// The exchange cells and the NPC's list.
inline constexpr int CONTAINER_EXCHANGE = 95;
inline constexpr int CONTAINER_EXCHANGE_LIST = 19;
inline constexpr int CONTAINER_EXCHANGE_DRAWN = 94;  // drawn by the host; the module's hook does nothing
inline constexpr int EXCHANGE_CELL_TARGET = 1;
inline constexpr int EXCHANGE_CELL_SOURCE = 2;
inline constexpr int EXCHANGE_CELL_PREVIEW = 3;
inline constexpr int EXCHANGE_CELL_MATERIALS = 8;       // the first material cell
inline constexpr int EXCHANGE_CELL_MATERIALS_LAST = 12;  // four materials and the step material

// The recipes (table 40): a source, four targets, the default step and the
// step materials.
inline constexpr int EXCHANGE_RECIPE_TABLE = 40;
namespace exchange_recipe {
inline constexpr size_t SOURCE_ID = 0;        // int32
inline constexpr size_t TARGETS = 4;          // TARGET_COUNT entries of TARGET_SIZE bytes, int32 id first
inline constexpr size_t TARGET_COUNT = 4;
inline constexpr size_t TARGET_SIZE = 32;
inline constexpr size_t DEFAULT_STEP = 133;   // uint8
inline constexpr size_t STEP1_ITEM = 134;     // int32
inline constexpr size_t STEP1_COUNT = 138;    // int16
inline constexpr size_t STEP2_ITEM = 140;     // int32
inline constexpr size_t STEP2_COUNT = 144;    // int16
inline constexpr size_t SIZE = 146;
}  // namespace exchange_recipe

// The materials of an item (table 28, by item id).
inline constexpr int EXCHANGE_MATERIAL_TABLE = 28;
namespace exchange_materials {
inline constexpr size_t ENTRIES = 4;      // ENTRY_COUNT entries of ENTRY_SIZE bytes
inline constexpr size_t ENTRY_COUNT = 4;
inline constexpr size_t ENTRY_SIZE = 12;
inline constexpr size_t ENTRY_ITEM = 0;   // int32
inline constexpr size_t ENTRY_AMOUNT = 8; // int32
}  // namespace exchange_materials

// The table whose record a target needs for a preview (the equipment's names).
inline constexpr int EXCHANGE_TARGET_TABLE = 9;

// The preview and the exchange request (EQUIP_OP_EXCHANGE_PREVIEW and
// EQUIP_OP_EXCHANGE under FUNC_EQUIP).
namespace exchange_request {
inline constexpr size_t OPCODE = 0;
inline constexpr size_t TARGET_ID = 1;         // int32: the chosen target
inline constexpr size_t ONE = 5;               // uint8: 1
inline constexpr size_t SOURCE_CONTAINER = 6;  // uint8: the server's container
inline constexpr size_t SOURCE_CELL = 7;       // uint8
inline constexpr size_t COUNT = 8;             // uint8: 1
}  // namespace exchange_request

// The preview's reply: the upgraded item's instance.
namespace exchange_result {
inline constexpr size_t INSTANCE = 3;  // an ItemInstance block
}

// Script events and messages.
inline constexpr int UI_EVENT_EXCHANGE_MATERIALS = 112;
inline constexpr int TEXT_EXCHANGE_NOT_EQUIPMENT = 54136;
inline constexpr int TEXT_EXCHANGE_NO_RECIPE = 54137;

class CEquipExchange : public TWorkshopModule<CEquipExchange, IEquipExchange> {
    DECLARE_EVENT_MAP()

public:
    static constexpr const char* kSource = ".\\EquipExchange";
    static constexpr UiOrder kUiOrder = UiOrder::HooksFirst;
    static std::span<const PeerTable::Row> PeerRows();
    static std::span<const LuaRow> LuaRows();
    static std::span<const HookRow> HookRows();
    static std::span<const ResultRow<CEquipExchange>> ResultRows();
    bool PeersReady();
    void OnStarted();
    void OnStopped() { m_recipes = nullptr; }

    // IEquipExchange
    const void* FindRecipe(int itemId) override;
    const void* FindRecipeByItem(int itemId) override;
    int GetChosenTargetId() override;

    // UI hooks.
    int OnCellRightClick(HookRecord record);
    int OnCellDrop(HookRecord record);

    // Lua functions.
    void MarkItemChosen(int cell);
    void DoEquipUpdate();
    void OnEndUpgrade() { ClearExchange(); }
    int GetCardCount();

    // Results (EquipExchange_Preview.cpp).
    int OnPreviewResult(const EquipResult& result);
    int OnExchangeResult(const EquipResult& result);

private:
    // The exchange dialog is shown (the gate peer's answer).
    bool GateOpen();
    // The recipe of a source as a view bounded by the table's rows.
    bytes::View RecipeOf(int sourceId);

    // EquipExchange_Preview.cpp.
    IItemContainer* ExchangeCells();
    void PlaceSource(int container, int index);
    void RemoveSource();
    void SendPreviewRequest();
    void SendRequest(uint8_t opcode);
    // Empties the preview, the materials and their texts (112 with two
    // empty texts); the source stays.
    void ClearPreview();
    void ClearPreviewCells();  // the cells only
    // Also takes the source out and forgets it.
    void ClearExchange();
    void ShowMaterials(int sourceId, int targetId, int step);

    IShownDialogs* m_gate = nullptr;
    IDataTable* m_recipes = nullptr;
    int m_chosenTarget = 0;
    int m_sourceContainer = -1;
    int m_sourceCell = -1;
};
