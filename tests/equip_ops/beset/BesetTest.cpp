// The card inlay workshop through the real libraries in the stand-in host:
// the tool cursor armed with a card, the checks of applying it to
// equipment, the confirm box, the pair in the dialog, the request and the
// result, the cells' tooltips and the Lua functions.
#include "CardFixture.h"
#include "EquipBeset.h"
#include "host/IItemContainer.h"

namespace {

class CardInlay : public CardFixture {
protected:
    // A level-5 card in bag cell 2, the sword with 3 holes (0 and 2 filled
    // with cards of another series) in bag cell 4, a grade-2 charm in cell 7.
    void PutTheRoad() {
        Give(2, CardId(5), 1);
        Give(4, SWORD, 1, Holes(3, {{0, OTHER_SERIES + 30}, {2, OTHER_SERIES + 41}}));
        Give(7, BESET_CHARM_2, 1);
        Give(8, BESET_CHARM_1, 1);
    }
    int Pick(int cell) { return host.PickForTarget(CONTAINER_BAG, cell); }
    int Apply(int cell, int targetCell, int targetContainer = CONTAINER_BAG) {
        return host.ApplyToTarget(CONTAINER_BAG, cell, targetContainer, targetCell);
    }
    // The cursor and the mode: a move far from the origin re-applies the tool cursor while armed.
    bool Armed() {
        host.Event(EVT_INPUT, INPUT_MOUSE_MOVE, 0, 0);
        return host.Event(EVT_INPUT, INPUT_MOUSE_MOVE, 0, 100 | 100 << 16) == 1;
    }
    std::string Tooltip(int cell) {
        std::string record(hook_tooltip::SIZE, '\0');
        bytes::Writer out(record.data(), record.size());
        out.I32(hook_tooltip::CONTAINER, CONTAINER_OPERATION);
        out.I32(hook_tooltip::INDEX, cell);
        hostsim::HookResult r = host.Hook(UIHOOK_CELL_TOOLTIP, record);
        EXPECT_EQ(r.result, 1);
        return std::string(r.record.c_str() + hook_tooltip::TEXT);
    }
};

TEST_F(CardInlay, ACardInlaidFromTheToolToTheResult) {
    PutTheRoad();
    Beset()->OpenDialog();
    EXPECT_EQ(Pick(2), 1);
    EXPECT_EQ(host.ui().Cursor(), "EquipBesetTool");
    host.facts().TakeScripts();
    EXPECT_EQ(Apply(2, 4), 1);
    EXPECT_EQ(host.calls().Of("IVistapane::ResetCursor").size(), 1u);
    EXPECT_TRUE(Beset()->IsDialogOpen());
    EXPECT_FALSE(Armed());
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}, {1, CardId(5)}}));
    // Ready, a charm found, no bind warning.
    EXPECT_EQ(ScriptEvents({64, 65}), (std::vector<std::string>{"64 1", "65 1, 1, 0"}));
    EXPECT_EQ(Lua1("return BesetGetCardLevel()"), "5");
    EXPECT_EQ(Lua1("return lua_EquipBeset_GetLevelValue()"), std::to_string(BesetValue(5)));

    Lua("lua_EquipBeset_Confirm(true, 0)");
    auto sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_BESET);
    // The sword, the card, the grade-2 charm of a level-5 card, hole 1, no option.
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(RequestBytes({4, 1, 0xFF, 4, 1, 1, 0xFF, 2, 1, 1, 0xFF, 7, 1, 1, 0})));

    // Without the charm; the option asked for.
    Lua("lua_EquipBeset_Confirm(false, 1)");
    EXPECT_EQ(hostsim::Hex(WorkshopRequests().at(0).bytes), hostsim::Hex(RequestBytes({4, 1, 0xFF, 4, 1, 1, 0xFF, 2, 1, 0, 0, 0, 0, 1, 0})));
    host.items().Container(CONTAINER_BAG)->RemoveItem(7);
    Lua("lua_EquipBeset_Confirm(true, 1)");  // no charm in the bag: the option flag
    EXPECT_EQ(hostsim::Hex(WorkshopRequests().at(0).bytes), hostsim::Hex(RequestBytes({4, 1, 0xFF, 4, 1, 1, 0xFF, 2, 1, 0, 0, 0, 0, 1, 1})));

    MessageIds();
    EXPECT_EQ(Result(ResultBody(20160, EQUIP_OP_BESET)), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20160}));
    EXPECT_EQ(DialogCells().size(), 2u);
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_BESET)), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20035}));
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}}));
    EXPECT_EQ(Referenced(2), 0);
    // The card's cell is forgotten: confirming again sends nothing.
    Notices();
    Lua("lua_EquipBeset_Confirm(true, 0)");
    EXPECT_TRUE(WorkshopRequests().empty());
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(CardInlay, ArmingTheTool) {
    PutTheRoad();
    Give(9, POTION, 1);
    host.Give(CONTAINER_EQUIPPED, 1, CardId(3), 1);
    EXPECT_EQ(Pick(9), 0);  // not a card
    EXPECT_EQ(host.PickForTarget(CONTAINER_EQUIPPED, 1), 0);  // not from the bag
    EXPECT_EQ(Pick(2), 1);
    EXPECT_EQ(Pick(2), 0);  // picking again disarms
    EXPECT_FALSE(Armed());
    EXPECT_EQ(Pick(2), 1);
    host.Event(EVT_ITEM, ITEM_PICK_CANCEL);
    EXPECT_FALSE(Armed());
    EXPECT_EQ(Pick(2), 1);
    Lua("lua_EquipBeset_CancelTool()");
    EXPECT_FALSE(Armed());

    // Not while the compose dialog is open.
    host.MainPlayer();
    Compose()->OpenDialog(0);
    ASSERT_TRUE(Compose()->IsDialogOpen());
    EXPECT_EQ(Pick(2), 0);
    EXPECT_FALSE(Armed());
}

TEST_F(CardInlay, WhatApplyingRefuses) {
    Give(2, CardId(5), 1);
    Give(10, POTION, 1);
    Give(11, SWORD, 1, Holes(3, {{0, CardId(1)}, {1, CardId(2)}, {2, CardId(3)}}));     // every hole used
    Give(12, HELM_NO_HOLES, 1, Holes(0, {}));
    Give(13, SWORD, 1, Holes(2, {{1, CardId(2)}}));                                   // a card of the series in hole 1
    Give(14, ARMOUR, 1, Holes(2, {}));                                                  // no fitting position
    Give(15, SWORD, 1, Holes(2, {}));
    bytes::Writer(host.items().Container(CONTAINER_BAG)->GetItem(15)->GetInstance(), item_instance::SIZE)
        .U8(item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND, 1);               // its time ran out
    host.Give(CONTAINER_EQUIPPED, 3, SWORD, 1, Holes(2, {}));
    ASSERT_EQ(Pick(2), 1);
    struct Case {
        int container, cell;
        std::vector<int> messages;
        size_t notices = 0;
    } cases[] = {
        {CONTAINER_BAG, 10, {20031}},
        {CONTAINER_BAG, 11, {20147}},
        {CONTAINER_BAG, 12, {20129}},
        {CONTAINER_BAG, 13, {}, 1},
        {CONTAINER_BAG, 14, {20128}},
        {CONTAINER_BAG, 15, {53000}},
        {CONTAINER_EQUIPPED, 3, {20148}},
    };
    for (const Case& c : cases) {
        host.facts().TakeMessages();
        EXPECT_EQ(Apply(2, c.cell, c.container), 1) << c.cell;
        std::vector<int> messages;
        size_t notices = 0;
        for (const auto& m : host.facts().TakeMessages()) {
            if (m.kind == "notice") ++notices;
            else messages.push_back(m.id);
        }
        EXPECT_EQ(messages, c.messages) << c.cell;
        EXPECT_EQ(notices, c.notices) << c.cell;
        EXPECT_TRUE(DialogCells().empty()) << c.cell;
    }
    // After every refusal the tool stays armed.
    EXPECT_TRUE(Armed());
    // With the compose dialog open, a target that is no equipment says so.
    host.MainPlayer();
    Compose()->OpenDialog(0);
    MessageIds();
    Apply(2, 10);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20155}));
}

TEST_F(CardInlay, EquipmentThatCannotBeRepairedWaitsForTheBox) {
    Give(2, CardId(5), 1);
    Give(4, SWORD_UNREPAIRABLE, 1, Holes(1, {}));
    Give(5, SWORD_UNREPAIRABLE, 1, Holes(1, {}));
    ASSERT_EQ(Pick(2), 1);
    EXPECT_EQ(Apply(2, 4), 1);
    ASSERT_EQ(host.ui().Boxes().size(), 1u);
    EXPECT_EQ(host.ui().Boxes()[0].boxId, BESET_BOX_UNREPAIRABLE);
    EXPECT_TRUE(DialogCells().empty());
    host.AnswerBox(0, 0);  // cancelled
    EXPECT_TRUE(DialogCells().empty());
    host.AnswerBox(0, 1);  // nothing waits any more
    EXPECT_TRUE(DialogCells().empty());

    // The cell is checked again on OK: what lies there now must still pass.
    Apply(2, 4);
    host.items().Container(CONTAINER_BAG)->RemoveItem(4);
    Give(4, POTION, 1);
    MessageIds();
    host.AnswerBox(1, 1);
    EXPECT_TRUE(DialogCells().empty());
    EXPECT_EQ(MessageIds(), (std::vector<int>{20031}));

    Apply(2, 5);
    host.AnswerBox(2, 1);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD_UNREPAIRABLE}, {1, CardId(5)}}));
}

TEST_F(CardInlay, TheCellsAsTheUiSeesThem) {
    // The sword holds a card of the main series in hole 0.
    Give(2, CardId(5), 1);
    Give(4, SWORD, 1, Holes(2, {{0, CardId(4)}}));
    ASSERT_EQ(Pick(2), 1);
    Apply(2, 4);
    ASSERT_TRUE(DialogCells().empty());  // same series: refused
    Give(3, OTHER_SERIES + 50, 1);
    Lua("lua_EquipBeset_CancelTool()");
    ASSERT_EQ(Pick(3), 1);
    Apply(3, 4);
    ASSERT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}, {1, OTHER_SERIES + 50}}));

    std::string query(hook_query_cell::SIZE, '\0');
    bytes::Writer(query.data(), query.size()).I32(hook_query_cell::CONTAINER, CONTAINER_OPERATION);
    bytes::Writer(query.data(), query.size()).I32(hook_query_cell::INDEX, 1);
    hostsim::HookResult answer = host.Hook(UIHOOK_QUERY_CELL, query);
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(hostsim::Hex(answer.record.substr(hook_query_cell::SWITCHES, 5)), "00 01 00 00 01");

    // The card inlaid in hole 0 comes into cell 1, with a composed tooltip
    // read no further than its record's fields.
    hostsim::DataTable* cards = host.tables().FindNamed(TABLE_CARDS);
    cards->Patch(CardId(4), card_record::NAME, std::string(card_record::NAME_SIZE, 'N'));
    cards->Patch(CardId(4), card_record::DESCRIPTION, std::string(card_record::DESCRIPTION_SIZE, 'D'));
    std::string attr(4, '\0');
    bytes::Writer(attr.data(), attr.size()).U8(attr_entry::KIND, attr_entry::KIND_PERCENT);
    bytes::Writer(attr.data(), attr.size()).U16(attr_entry::VALUE, 7);
    cards->Patch(CardId(4), card_record::ATTRS, attr);
    Lua("lua_EquipBeset_ResetCell(1)");
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}, {1, CardId(4)}}));
    EXPECT_EQ(Referenced(3), 0);
    const std::string text = Tooltip(1);
    EXPECT_NE(text.find(std::string(card_record::NAME_SIZE, 'N') + "/C00"), std::string::npos) << text;
    EXPECT_EQ(text.find(std::string(card_record::NAME_SIZE + 1, 'N')), std::string::npos);
    EXPECT_NE(text.find("+7%"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(card_record::DESCRIPTION_SIZE, 'D') + "/C00"), std::string::npos);
    // Without a card source cell nothing is sent.
    Lua("lua_EquipBeset_Confirm(true, 0)");
    EXPECT_TRUE(WorkshopRequests().empty());

    Lua("lua_EquipBeset_ResetCell(0)");
    EXPECT_TRUE(DialogCells().empty());
    EXPECT_EQ(Tooltip(0), "请将需要镶嵌宝石的装备放入此处");
    EXPECT_EQ(Lua1("return BesetGetCardLevel()"), "-1");
    EXPECT_EQ(Lua1("return lua_EquipBeset_GetLevelValue()"), "0");
}

TEST_F(CardInlay, TheCharmOfTheCardsTier) {
    // Tier 2 for a level-5 card: the grade-1 charm is not it.
    Give(2, CardId(5), 1);
    Give(4, SWORD, 1, Holes(3, {}));
    Give(8, BESET_CHARM_1, 1);
    ASSERT_EQ(Pick(2), 1);
    host.facts().TakeScripts();
    Apply(2, 4);
    EXPECT_EQ(ScriptEvents({65}), (std::vector<std::string>{"65 1, 0, 0"}));
    // A level-10 card has no tier, and so no charm.
    Lua("lua_EquipBeset_SetOpen(0)");
    PutCard(CARD + 100, 10, {3});
    Give(3, CARD + 100, 1, Bound());
    ASSERT_EQ(Pick(3), 1);
    Apply(3, 4);
    EXPECT_EQ(DialogCells()[1], CARD + 100);
    EXPECT_EQ(ScriptEvents({65}), (std::vector<std::string>{"65 1, 0, 1"}));  // a bound card into unbound equipment
    Lua("lua_EquipBeset_Confirm(true, 0)");
    EXPECT_EQ(WorkshopRequests().at(0).bytes[beset_request::CHARM], 0);
}

TEST_F(CardInlay, TheDialogsCellsAreItsOnlyWhileOpen) {
    PutTheRoad();
    ASSERT_EQ(Pick(2), 1);
    Apply(2, 4);
    ASSERT_EQ(DialogCells().size(), 2u);
    Lua("lua_EquipBeset_SetOpen(0)");
    EXPECT_TRUE(DialogCells().empty());
    // Another dialog's cells in the operation container are left alone by a
    // late result.
    host.MainPlayer();
    Compose()->OpenDialog(0);
    Give(5, CardId(3), 1);
    Drop(CONTAINER_BAG, 5, CONTAINER_OPERATION, 1);
    ASSERT_EQ(DialogCells()[1], CardId(3));
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_BESET)), 1);
    EXPECT_EQ(DialogCells()[1], CardId(3));
}

}  // namespace
