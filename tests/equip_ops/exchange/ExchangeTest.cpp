// The equipment exchange through the real libraries in the stand-in host:
// the gate, the source placed and taken out, the recipes' checks, the
// preview request and its reply with the upgraded item and the materials
// still needed, the exchange request and clearing the cells.
#include "EquipExchange.h"
#include "IEquipExchange.h"
#include "WorkshopTest.h"
#include "host/HostKeys.h"
#include "host/IItemContainer.h"
#include "host/IShownDialogs.h"

namespace {

constexpr int IRON_SWORD = 10910101;  // the recipe's source
constexpr int RED_SWORD = 10910201;   // a target: takes the iron sword, 5 iron and 3 crystal
constexpr int BLUE_SWORD = 10910202;  // the other target: the iron sword and 1 crystal
constexpr int SHIELD = 10910301;      // equipment without a recipe
constexpr int IRON = 20800011;
constexpr int CRYSTAL = 20800012;
constexpr int STEP1_ITEM = 20725010;
constexpr int STEP2_ITEM = 20725011;
constexpr int POTION = 20100001;

class Exchange : public WorkshopTest {
protected:
    IEquipExchange* Module() { return static_cast<IEquipExchange*>(host.registry().FindModule(KEY_EQUIP_EXCHANGE)); }
    void Gate(bool shown) {
        if (shown)
            host.shownDialogs().shown.insert(SHOWN_DIALOG_EXCHANGE);
        else
            host.shownDialogs().shown.clear();
    }
    // The NPC's list holds the target in cell 5, chosen; the host shows it in cell 1.
    void ChooseTarget(int id) {
        ASSERT_NE(host.Give(CONTAINER_EXCHANGE_LIST, 5, id, 1), nullptr);
        Lua("MarkItemChosen(5)");
        ASSERT_NE(host.Give(CONTAINER_EXCHANGE, EXCHANGE_CELL_TARGET, id, 1), nullptr);
    }
    std::map<int, std::pair<int, int>> ExchangeCells() {
        std::map<int, std::pair<int, int>> cells;
        for (const auto& cell : host.Cells(CONTAINER_EXCHANGE)) cells[cell.index] = {cell.id, cell.count};
        return cells;
    }
    std::string PreviewReply(int result, int id) {
        std::string instance = EquipInstanceBlock(id);
        bytes::Writer(instance.data(), instance.size()).U8(item_instance::EQUIP_DATA + equip_data::QUALITY, 4);
        return ResultBody(result, EQUIP_OP_EXCHANGE_PREVIEW) + instance;
    }
    static std::string Request(uint8_t opcode, int target, int cell) {
        std::string bytes = RequestBytes({opcode, 0, 0, 0, 0, 1, SERVER_CONTAINER_BAG, cell, 1});
        bytes::Writer(bytes.data(), bytes.size()).I32(exchange_request::TARGET_ID, target);
        return bytes;
    }
    std::vector<std::string> Materials() {
        std::vector<std::string> out;
        for (const auto& s : host.facts().TakeScripts())
            if (s.id == UI_EVENT_EXCHANGE_MATERIALS) out.push_back(s.args);
        return out;
    }
};

TEST_F(Exchange, ASourceByRecipeToThePreviewAndItsMaterials) {
    Gate(true);
    ChooseTarget(RED_SWORD);
    EXPECT_EQ(Module()->GetChosenTargetId(), RED_SWORD);
    Give(3, IRON_SWORD, 1);
    EXPECT_EQ(RightClick(CONTAINER_BAG, 3).result, 0);
    auto sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_EQUIP);
    // 0C, the target's id, 01, the bag (01), cell 3, 01.
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(Request(EQUIP_OP_EXCHANGE_PREVIEW, RED_SWORD, 3)));
    EXPECT_EQ(Referenced(3), 1);  // cell 2's reference holds the source

    host.facts().TakeScripts();
    EXPECT_EQ(Result(PreviewReply(0, RED_SWORD)), 0);
    // The preview, then what the target takes less what the source brings:
    // the source itself is there (none), iron 5 - 2, crystal 3 - 1, and the
    // material of the source's step (the recipe's default, 1).
    EXPECT_EQ(ExchangeCells(), (std::map<int, std::pair<int, int>>{{EXCHANGE_CELL_TARGET, {RED_SWORD, 1}},
                                                                   {EXCHANGE_CELL_SOURCE, {IRON_SWORD, 1}},
                                                                   {EXCHANGE_CELL_PREVIEW, {RED_SWORD, 1}},
                                                                   {8, {IRON, 3}},
                                                                   {9, {CRYSTAL, 2}},
                                                                   {10, {STEP1_ITEM, 2}}}));
    const auto cells = host.Cells(CONTAINER_EXCHANGE);
    auto preview = std::find_if(cells.begin(), cells.end(), [](const auto& c) { return c.index == EXCHANGE_CELL_PREVIEW; });
    ASSERT_NE(preview, cells.end());
    const bytes::View made(preview->instance.data(), preview->instance.size());
    EXPECT_EQ(made.I8(item_instance::EQUIP_DATA + equip_data::QUALITY), 4);
    const auto texts = Materials();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "'/C00精铁/C00/C00×2', '/C02玄晶/C00/C00×1'");  // the names close their colour

    // The exchange itself, then the script ends it: every cell it filled is empty.
    Lua("DoEquipUpdate()");
    sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(Request(EQUIP_OP_EXCHANGE, RED_SWORD, 3)));
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_EXCHANGE)), 0);
    Lua("OnEndUpgrade()");
    EXPECT_EQ(ExchangeCells(), (std::map<int, std::pair<int, int>>{{EXCHANGE_CELL_TARGET, {RED_SWORD, 1}}}));
    EXPECT_EQ(Materials(), (std::vector<std::string>{"'', ''"}));
    EXPECT_EQ(Referenced(3), 0);
    Lua("DoEquipUpdate()");  // the source is forgotten: nothing to exchange
    EXPECT_TRUE(WorkshopRequests().empty());
}

TEST_F(Exchange, WhatPlacingTheSourceChecks) {
    Give(3, IRON_SWORD, 1);
    Give(4, SHIELD, 1);
    Give(5, POTION, 1);
    // Without the gate nothing is placed and nothing said.
    RightClick(CONTAINER_BAG, 3);
    EXPECT_TRUE(MessageIds().empty());
    EXPECT_EQ(ExchangeCells().count(EXCHANGE_CELL_SOURCE), 0u);
    Gate(true);
    struct Case {
        int cell;
        int target;  // in cell 1, 0 none
        std::vector<int> messages;
        bool placed;
    } cases[] = {
        {5, 0, {TEXT_EXCHANGE_NOT_EQUIPMENT}, false},
        {4, 0, {TEXT_EXCHANGE_NO_RECIPE}, false},
        {3, SHIELD, {TEXT_EXCHANGE_NO_RECIPE}, false},  // not a product of the source
        {3, BLUE_SWORD, {}, true},
        {3, 0, {}, true},  // without a target any source with a recipe goes in
    };
    for (const Case& c : cases) {
        IItemContainer* cells = host.items().Container(CONTAINER_EXCHANGE);
        cells->Clear();
        if (c.target) {
            ASSERT_NE(host.Give(CONTAINER_EXCHANGE, EXCHANGE_CELL_TARGET, c.target, 1), nullptr);
        }
        MessageIds();
        RightClick(CONTAINER_BAG, c.cell);
        EXPECT_EQ(MessageIds(), c.messages) << c.cell << " " << c.target;
        EXPECT_EQ(ExchangeCells().count(EXCHANGE_CELL_SOURCE), c.placed ? 1u : 0u) << c.cell << " " << c.target;
        // A preview is asked only with a target in cell 1.
        EXPECT_EQ(WorkshopRequests().size(), c.placed && c.target ? 1u : 0u) << c.cell << " " << c.target;
    }
    // A drop from the bag onto the exchange cells places as the right click does.
    host.items().Container(CONTAINER_EXCHANGE)->Clear();
    Drop(CONTAINER_BAG, 3, CONTAINER_EXCHANGE, 6);
    EXPECT_EQ(ExchangeCells().count(EXCHANGE_CELL_SOURCE), 1u);
}

TEST_F(Exchange, TakingTheSourceOutClearsThePreviewAndANewPreviewReplacesTheOld) {
    Gate(true);
    ChooseTarget(RED_SWORD);
    Give(3, IRON_SWORD, 1, {{item_instance::EQUIP_DATA + equip_data::STEP, std::string(1, '\2')}});
    RightClick(CONTAINER_BAG, 3);
    Result(PreviewReply(0, RED_SWORD));
    EXPECT_EQ(ExchangeCells().at(10), (std::pair<int, int>{STEP2_ITEM, 1}));  // the source's own step 2
    // The target changes and a new preview comes: the old materials go first.
    host.items().Container(CONTAINER_EXCHANGE)->RemoveItem(EXCHANGE_CELL_TARGET);
    ASSERT_NE(host.Give(CONTAINER_EXCHANGE, EXCHANGE_CELL_TARGET, BLUE_SWORD, 1), nullptr);
    Result(PreviewReply(0, BLUE_SWORD));
    EXPECT_EQ(ExchangeCells(), (std::map<int, std::pair<int, int>>{{EXCHANGE_CELL_TARGET, {BLUE_SWORD, 1}},
                                                                   {EXCHANGE_CELL_SOURCE, {IRON_SWORD, 1}},
                                                                   {EXCHANGE_CELL_PREVIEW, {BLUE_SWORD, 1}},
                                                                   {8, {STEP2_ITEM, 1}}}));
    Materials();
    // A failed preview says why and changes nothing.
    EXPECT_EQ(Result(PreviewReply(20001, RED_SWORD)), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20001}));
    EXPECT_EQ(ExchangeCells().size(), 4u);

    // The source dragged out of its cell: preview, materials and texts go.
    WorkshopRequests();
    Drop(CONTAINER_EXCHANGE, EXCHANGE_CELL_SOURCE, CONTAINER_BAG, 3);
    EXPECT_EQ(ExchangeCells(), (std::map<int, std::pair<int, int>>{{EXCHANGE_CELL_TARGET, {BLUE_SWORD, 1}}}));
    EXPECT_EQ(Materials(), (std::vector<std::string>{"'', ''"}));
    EXPECT_EQ(Referenced(3), 0);
    Lua("DoEquipUpdate()");
    EXPECT_TRUE(WorkshopRequests().empty());

    // Put back and taken out by a right click on its cell.
    RightClick(CONTAINER_BAG, 3);
    ASSERT_EQ(ExchangeCells().count(EXCHANGE_CELL_SOURCE), 1u);
    RightClick(CONTAINER_EXCHANGE, EXCHANGE_CELL_SOURCE);
    EXPECT_EQ(ExchangeCells().count(EXCHANGE_CELL_SOURCE), 0u);
}

TEST_F(Exchange, OnlyItsOwnOpcodesAndBoundedReads) {
    Gate(true);
    ChooseTarget(RED_SWORD);
    Give(3, IRON_SWORD, 1);
    RightClick(CONTAINER_BAG, 3);
    // Another module's opcode, even a failed one, is not the exchange's.
    for (uint8_t opcode : {EQUIP_OP_EMBROID, EQUIP_OP_REFINE, EQUIP_OP_ATTR_MERGE_PREVIEW}) {
        Result(ResultBody(0, opcode));
        Result(ResultBody(20001, opcode));
    }
    EXPECT_EQ(ExchangeCells().count(EXCHANGE_CELL_PREVIEW), 0u);
    EXPECT_TRUE(Materials().empty());
    MessageIds();
    EXPECT_EQ(Result(ResultBody(20002, EQUIP_OP_EXCHANGE)), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20002}));
    // A reply of three bytes: the instance reads as zeros from the receive buffer.
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_EXCHANGE_PREVIEW)), 0);
    EXPECT_EQ(ExchangeCells().count(EXCHANGE_CELL_PREVIEW), 1u);
}

TEST_F(Exchange, InterfaceAndLuaQueries) {
    IEquipExchange* exchange = Module();
    ASSERT_NE(exchange, nullptr);
    const void* recipe = exchange->FindRecipe(IRON_SWORD);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(exchange->FindRecipeByItem(BLUE_SWORD), recipe);
    EXPECT_EQ(exchange->FindRecipe(RED_SWORD), nullptr);
    EXPECT_EQ(exchange->FindRecipeByItem(SHIELD), nullptr);
    EXPECT_EQ(exchange->FindRecipeByItem(0), nullptr);  // empty target entries (the grade rows') find nothing
    EXPECT_EQ(exchange->FindRecipe(0), nullptr);

    EXPECT_EQ(Lua1("return lua_GetEquipUpgradeCardNum()"), "-1");
    Gate(true);
    Give(3, IRON_SWORD, 1, {{item_instance::EQUIP_DATA + equip_data::HOLES_FILLED, std::string(1, '\2')}});
    RightClick(CONTAINER_BAG, 3);
    EXPECT_EQ(Lua1("return lua_GetEquipUpgradeCardNum()"), "2");
    // A list cell outside the list, or an empty one, chooses nothing.
    ChooseTarget(RED_SWORD);
    for (const char* call : {"MarkItemChosen(50)", "MarkItemChosen(-1)", "MarkItemChosen(7)"}) {
        Lua("MarkItemChosen(5)");
        Lua(call);
        EXPECT_EQ(exchange->GetChosenTargetId(), 0) << call;
    }
    Lua("MarkItemChosen(5)");
    Lua("MarkItemChosen()");
    EXPECT_EQ(exchange->GetChosenTargetId(), RED_SWORD);
}

// A recipe whose preview fills every material cell: the shield becomes the
// red sword, whose row (given a fourth material here) the shield brings
// nothing of, then the step material; the exchange cells have room for all.
class ExchangeOfFiveMaterials : public Exchange {
protected:
    void BeforeStart() override {
        hostsim::DataTable* recipes = host.tables().FindNumbered(EXCHANGE_RECIPE_TABLE);
        ASSERT_NE(recipes, nullptr);
        const bytes::Writer recipe(recipes->AddRow(std::string()), recipes->RowSize());
        recipe.I32(exchange_recipe::SOURCE_ID, SHIELD);
        recipe.I32(exchange_recipe::TARGETS, RED_SWORD);
        recipe.U8(exchange_recipe::DEFAULT_STEP, 1);
        recipe.I32(exchange_recipe::STEP1_ITEM, STEP1_ITEM);
        recipe.I16(exchange_recipe::STEP1_COUNT, 2);
        hostsim::DataTable* materials = host.tables().FindNumbered(EXCHANGE_MATERIAL_TABLE);
        ASSERT_NE(materials, nullptr);
        for (int i = 0; i < materials->GetRowCount(); ++i) {
            const bytes::Writer row(materials->GetRow(i), materials->RowSize());
            if (bytes::View(row.Data(), row.Size()).I32(0) != RED_SWORD) continue;
            const size_t fourth = exchange_materials::ENTRIES + 3 * exchange_materials::ENTRY_SIZE;
            row.I32(fourth + exchange_materials::ENTRY_ITEM, STEP2_ITEM);
            row.I32(fourth + exchange_materials::ENTRY_AMOUNT, 4);
        }
    }
};

TEST_F(ExchangeOfFiveMaterials, ClearingReachesEveryCellTheMaterialsFilled) {
    host.items().Container(CONTAINER_EXCHANGE)->SetCapacity(EXCHANGE_CELL_MATERIALS_LAST + 1);
    Gate(true);
    ChooseTarget(RED_SWORD);
    Give(3, SHIELD, 1);
    RightClick(CONTAINER_BAG, 3);
    Result(PreviewReply(0, RED_SWORD));
    EXPECT_EQ(ExchangeCells(), (std::map<int, std::pair<int, int>>{{EXCHANGE_CELL_TARGET, {RED_SWORD, 1}},
                                                                   {EXCHANGE_CELL_SOURCE, {SHIELD, 1}},
                                                                   {EXCHANGE_CELL_PREVIEW, {RED_SWORD, 1}},
                                                                   {8, {IRON_SWORD, 1}},
                                                                   {9, {IRON, 5}},
                                                                   {10, {CRYSTAL, 3}},
                                                                   {11, {STEP2_ITEM, 4}},
                                                                   {12, {STEP1_ITEM, 2}}}));
    Lua("OnEndUpgrade()");
    EXPECT_EQ(ExchangeCells(), (std::map<int, std::pair<int, int>>{{EXCHANGE_CELL_TARGET, {RED_SWORD, 1}}}));
}

// Without the gate the module has neither hooks nor Lua functions.
class ExchangeWithoutGate : public Exchange {
protected:
    void BeforeStart() override { host.RemovePeer(HOSTKEY_SHOWN_DIALOGS); }
};

TEST_F(ExchangeWithoutGate, RegistersNothing) {
    EXPECT_EQ(host.ui().LuaFunctions().count("MarkItemChosen"), 0u);
    EXPECT_EQ(host.ui().LuaFunctions().count("lua_GetEquipUpgradeCardNum"), 0u);
    Give(3, IRON_SWORD, 1);
    RightClick(CONTAINER_BAG, 3);
    EXPECT_TRUE(WorkshopRequests().empty());
}

}  // namespace
