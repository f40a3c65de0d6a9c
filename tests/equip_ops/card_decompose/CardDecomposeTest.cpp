// The card decompose workshop through the real libraries in the stand-in
// host: the NPC service opens it, a card placed shows the cards it gives and
// the charm of its level, the request, the result and the Lua functions.
#include "CardFixture.h"
#include "EquipCardDecompose.h"
#include "host/IItemContainer.h"

namespace {

class CardDecompose : public CardFixture {
protected:
    void Open() {
        host.MainPlayer();
        host.facts().TakeScripts();
        EXPECT_EQ(host.Event(EVT_SERVICE, SERVICE_OPEN, 0, FUNC_CARD_DECOMPOSE), 0);
        ASSERT_TRUE(Decompose()->IsDialogOpen());
    }
};

TEST_F(CardDecompose, TheServiceOpensTheDialog) {
    host.MainPlayer();
    host.Event(EVT_SERVICE, SERVICE_OPEN, 0, FUNC_CARD_COMPOSE);  // another service
    EXPECT_FALSE(Decompose()->IsDialogOpen());
    EXPECT_TRUE(ScriptEvents({532}).empty());
    Open();
    EXPECT_TRUE(host.MainPlayer().state().IsIn(CARD_DECOMPOSE_DIALOG_STATE));
    EXPECT_EQ(host.calls().Of("IBehaviorState::CanEnterSimple").back().values, (hostsim::Values{CARD_DECOMPOSE_DIALOG_STATE}));
    EXPECT_EQ(ScriptEvents({532}), (std::vector<std::string>{"532 1"}));

    // The script closes it: the cells empty and the state is left.
    Lua("DecomposeToggleStatus(0, 1)");  // two arguments: nothing
    EXPECT_TRUE(Decompose()->IsDialogOpen());
    Lua("DecomposeToggleStatus(0)");
    EXPECT_FALSE(Decompose()->IsDialogOpen());
    EXPECT_FALSE(host.MainPlayer().state().IsIn(CARD_DECOMPOSE_DIALOG_STATE));

    // Refused while the compose dialog is open, and in a blocked state.
    Compose()->OpenDialog(0);
    host.facts().TakeMessages();
    Decompose()->OpenDialog();
    EXPECT_FALSE(Decompose()->IsDialogOpen());
    EXPECT_EQ(Notices(), (std::vector<std::string>{"当前状态无法执行宝石分解操作"}));
    Lua("lua_EquipCardCompose_SetOpen(0)");
    host.MainPlayer().state().blocked[CARD_DECOMPOSE_DIALOG_STATE] = 47;
    Decompose()->OpenDialog();
    EXPECT_FALSE(Decompose()->IsDialogOpen());
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(CardDecompose, ALevelFourCardFromTheDropToTheEmptiedCells) {
    const int card = CardId(4);
    Give(3, card, 1);
    Give(6, DECOMPOSE_CHARM_3, 2);
    Open();
    EXPECT_EQ(Drop(CONTAINER_BAG, 3, CONTAINER_OPERATION, CARD_DECOMPOSE_CARD_CELL).result, 1);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, card - 10},
                                                 {1, card - 10},
                                                 {2, card - 10},
                                                 {3, card - 10},
                                                 {4, card},
                                                 {5, SHOWN_DECOMPOSE_CHARM_4}}));
    auto updates = host.facts().TakeScripts();
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.back().id, 533);
    EXPECT_EQ(updates.back().args.substr(0, 4), "0, '");
    EXPECT_NE(updates.back().args.find("test charm"), std::string::npos);
    EXPECT_EQ(Lua("return CountStoneDeComposeCharm()"), (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(Lua1("return DecomposeGetCost()"), std::to_string(DecomposeValue(4)));

    Lua("DecomposeCard()");
    auto sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_CARD_DECOMPOSE);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(RequestBytes({16, 1, 0xFF, 3, 1, 1, 0xFF, 6, 1})));

    MessageIds();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_CARD_DECOMPOSE)), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20109}));
    EXPECT_TRUE(DialogCells().empty());
    EXPECT_EQ(ScriptEvents({533}), (std::vector<std::string>{"533 1"}));
    EXPECT_EQ(Referenced(3), 0);
}

TEST_F(CardDecompose, WhatPlacingRefuses) {
    Give(1, POTION, 1);
    Give(2, CardId(3), 1);
    Give(3, CARD_NOT_DECOMPOSABLE, 1);
    Give(4, CardId(5), 1);
    host.Give(CONTAINER_EQUIPPED, 0, CardId(5), 1);
    Open();
    struct Case {
        int container, cell, answer;
        std::vector<int> messages;
    } cases[] = {
        {CONTAINER_BAG, 1, 0, {24664}},    // not a card
        {CONTAINER_BAG, 2, 0, {24668}},    // level 3
        {CONTAINER_BAG, 3, 0, {24665, 20701}},  // does not decompose; the item module will not use a card
        {CONTAINER_EQUIPPED, 0, 0, {}},    // not from the bag
        {CONTAINER_BAG, 4, 1, {}},
        {CONTAINER_BAG, 4, 0, {20701}},    // its one unit lies in the dialog already
    };
    for (const Case& c : cases) {
        MessageIds();
        EXPECT_EQ(RightClick(c.container, c.cell).result, c.answer) << c.cell;
        EXPECT_EQ(MessageIds(), c.messages) << c.cell;
    }
    EXPECT_EQ(DialogCells()[CARD_DECOMPOSE_CARD_CELL], CardId(5));
    // A drop elsewhere than the card cell is not the dialog's.
    EXPECT_EQ(Drop(CONTAINER_BAG, 2, CONTAINER_OPERATION, 0).result, 0);

    // The card cell cleared by the script: the card and the charm go.
    Lua("DecomposeClearEquip(3)");
    EXPECT_EQ(DialogCells().count(CARD_DECOMPOSE_CARD_CELL), 1u);
    Lua("DecomposeClearEquip(4)");
    EXPECT_EQ(DialogCells().count(CARD_DECOMPOSE_CARD_CELL), 0u);
    EXPECT_EQ(DialogCells().count(CARD_DECOMPOSE_CHARM_CELL), 0u);
    EXPECT_EQ(Referenced(4), 0);
}

TEST_F(CardDecompose, NothingIsSentWithoutACard) {
    Give(6, DECOMPOSE_CHARM_3, 1);
    Lua("DecomposeCard()");  // closed
    Open();
    Lua("DecomposeCard()");
    EXPECT_TRUE(WorkshopRequests().empty());
    EXPECT_EQ(Lua("return CountStoneDeComposeCharm()"), (std::vector<std::string>{"0", "-1"}));
    EXPECT_EQ(Lua1("return DecomposeGetCost()"), "0");
    // A card, and no charm of its level - 1: the charm's location stays zero.
    Give(3, CardId(6), 1);
    RightClick(CONTAINER_BAG, 3);
    Lua("DecomposeCard()");
    auto sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(RequestBytes({16, 1, 0xFF, 3, 1})));
}

TEST_F(CardDecompose, ResultsAndTheLock) {
    Give(3, CardId(4), 1);
    Open();
    RightClick(CONTAINER_BAG, 3);
    MessageIds();
    EXPECT_EQ(Result(ResultBody(20301, EQUIP_OP_CARD_DECOMPOSE)), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20301}));
    EXPECT_EQ(DialogCells().size(), 6u);  // the cells stay
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_CARD_COMPOSE)), 1);  // the compose module's
    EXPECT_EQ(DialogCells().size(), 6u);

    // The bag changing names the charm again.
    host.facts().TakeScripts();
    host.Event(EVT_ITEM, ITEM_BAG_CHANGED);
    auto fired = ScriptEvents({533});
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].substr(0, 8), "533 0, '");

    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_QUERY, 6, 3), 0);
    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_QUERY, 6, 2), 1);
    EXPECT_FALSE(Decompose()->IsDialogOpen());
    EXPECT_EQ(ScriptEvents({532}), (std::vector<std::string>{"532 0"}));
    MessageIds();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_CARD_DECOMPOSE)), 1);  // closed: answered, nothing done
    EXPECT_TRUE(MessageIds().empty());
}

}  // namespace
