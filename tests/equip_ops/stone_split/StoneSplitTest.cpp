// The gem removal through the real libraries in the stand-in host: the
// removal tool applied to equipment, the cards shown by their holes, the
// selection, the guarded request and its answer.
#include <cstring>

#include "EquipToolsFixture.h"
#include "ExtremeBoxes.h"
#include "IEquipBeset.h"
#include "IStoneSplit.h"
#include "StoneSplit.h"
#include "host/IItemContainer.h"

namespace {

class GemRemoval : public EquipToolsFixture {
protected:
    IStoneSplit* Module() { return static_cast<IStoneSplit*>(host.registry().FindModule(KEY_STONE_SPLIT)); }
    // The tool in bag cell 3, the blade with cards in holes 0 and 2 in cell 8.
    void PutTheRoad() {
        Give(3, REMOVAL_TOOL, 2);
        Give(8, BLADE, 1, Cards({{0, GEM_2}, {2, GEM_4}}));
    }
};

TEST_F(GemRemoval, ACardTakenOutFromTheToolToTheAnswer) {
    PutTheRoad();
    EXPECT_EQ(Pick(3), 1);
    EXPECT_EQ(host.ui().Cursor(), "StoneSplitTool");
    host.facts().TakeScripts();
    EXPECT_EQ(Apply(3, 8), 0);
    EXPECT_TRUE(Module()->IsDialogOpen());
    EXPECT_FALSE(Armed());
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, GEM_2}, {2, GEM_4}}));
    EXPECT_EQ(ScriptEvents({183, 184}), (std::vector<std::string>{"183 1", "184 0"}));

    Lua("lua_StoneSplit_SelectGem(1)");  // an empty cell changes nothing
    EXPECT_TRUE(ScriptEvents({184}).empty());
    Lua("lua_StoneSplit_SelectGem(2)");
    EXPECT_EQ(ScriptEvents({184}), (std::vector<std::string>{"184 1"}));
    EXPECT_EQ(Lua1("return tostring(IsDisappearStone())"), "true");
    EXPECT_EQ(Lua1("return lua_SplitGetCost()"), std::to_string(RemovalCost(4)));
    Lua("lua_StoneSplit_SelectGem(0)");
    EXPECT_EQ(Lua1("return tostring(IsDisappearStone())"), "false");
    EXPECT_EQ(Lua1("return lua_SplitGetCost()"), std::to_string(RemovalCost(2)));
    Lua("lua_StoneSplit_SelectGem(2)");

    std::memset(host.server().SendBuffer(), 0xAA, 32);
    hostsim::StandIn::Mark mark = host.Now();
    Lua("lua_StoneSplit_Confirm()");
    auto sent = Sent("guarded");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].lock, LOCK_TYPE_STONE_SPLIT);
    EXPECT_EQ(sent[0].msg, MSG_EQUIP);
    EXPECT_EQ(sent[0].value, stone_split_request::GUARD_VALUE);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), "06 01 ff 08 01 01 ff 03 01 02 00");
    auto guarded = host.CallsSince(mark, "IVaultkey::SendGuarded");
    ASSERT_EQ(guarded.size(), 1u);
    EXPECT_EQ(guarded[0].values[2].Int(), 1);
    EXPECT_EQ(guarded[0].values[4].Int(), -1);

    // Another module's result changes nothing; this one's closes the dialog.
    MessageIds();
    EXPECT_EQ(Result(ResultBody(0, 2)), 0);  // an opcode no module sends
    EXPECT_TRUE(Module()->IsDialogOpen());
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_STONE_SPLIT)), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_STONE_SPLIT_DONE}));
    EXPECT_TRUE(DialogCells().empty());
    EXPECT_FALSE(Module()->IsDialogOpen());
    Lua("lua_StoneSplit_Confirm()");
    EXPECT_TRUE(Sent("guarded").empty());
}

TEST_F(GemRemoval, WhatTheDialogShowsOfTheEquipmentsCards) {
    Give(3, REMOVAL_TOOL, 5);
    struct Case {
        std::map<size_t, std::string> data;
        std::map<int, int> shown;
    } cases[] = {
        {{}, {}},                                                // no cards: the dialog opens empty
        {Cards({{1, GEM_2}, {3, GEM_4}}), {{1, GEM_2}}},          // hole 3 has no cell
        {Cards({{0, 0}, {2, GEM_4}}), {{2, GEM_4}}},              // an entry without a card
        {Cards({{0, GEM_2}, {1, GEM_2}, {2, GEM_4}, {0, GEM_4}}, 100), {{0, GEM_2}, {1, GEM_2}, {2, GEM_4}}},  // the count is cut to the block
        {Cards({{0, GEM_2}}, -3), {}},                           // a negative count
    };
    int cell = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(cell);
        Give(cell, BLADE, 1, c.data);
        // What another dialog left in the operation container goes.
        host.items().Container(CONTAINER_OPERATION)->PutItem(5, host.items().MakeItem(ITEM_CATEGORY_CARD, GEM_2), 1);
        ASSERT_EQ(Pick(3), 1);
        host.facts().TakeScripts();
        Apply(3, cell);
        EXPECT_EQ(ScriptEvents({183}), (std::vector<std::string>{"183 1"}));
        EXPECT_EQ(DialogCells(), c.shown);
        Lua("lua_StoneSplit_SetOpen(0)");
        ++cell;
    }
}

TEST_F(GemRemoval, AConfirmNeedsASelectedCardAndARemovalTool) {
    PutTheRoad();
    host.MainPlayer().state().current.insert(STONE_SPLIT_DIALOG_STATE);
    ASSERT_EQ(Pick(3), 1);
    Apply(3, 8);
    // Nothing selected: a soft assert, nothing sent.
    Lua("lua_StoneSplit_Confirm()");
    EXPECT_TRUE(Sent("guarded").empty());
    bool asserted = false;
    for (const std::string& line : host.facts().Logs()) asserted = asserted || line.find("StoneSplit") != std::string::npos;
    EXPECT_TRUE(asserted);
    // A selected cell that lost its card.
    Lua("lua_StoneSplit_SelectGem(0)");
    host.items().Container(CONTAINER_OPERATION)->RemoveItem(0);
    Notices();
    Lua("lua_StoneSplit_Confirm()");
    EXPECT_TRUE(Sent("guarded").empty());
    EXPECT_EQ(Notices().size(), 1u);
    // The tool moved: the first removal tool in the bag goes instead; without one nothing is sent.
    Lua("lua_StoneSplit_SelectGem(2)");
    host.items().Container(CONTAINER_BAG)->RemoveItem(3);
    Give(6, REMOVAL_TOOL, 1);
    Lua("lua_StoneSplit_Confirm()");
    EXPECT_EQ(hostsim::Hex(Sent("guarded").at(0).bytes), "06 01 ff 08 01 01 ff 06 01 02 00");
    host.items().Container(CONTAINER_BAG)->RemoveItem(6);
    Lua("lua_StoneSplit_Confirm()");
    EXPECT_TRUE(Sent("guarded").empty());
    EXPECT_EQ(Notices().size(), 1u);
    // A failure is shown by its number and closes the dialog; closing leaves state 5.
    MessageIds();
    EXPECT_EQ(Result(ResultBody(20160, EQUIP_OP_STONE_SPLIT)), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20160}));
    EXPECT_TRUE(DialogCells().empty());
    Lua("lua_StoneSplit_SetOpen(0)");
    EXPECT_FALSE(host.MainPlayer().state().IsIn(STONE_SPLIT_DIALOG_STATE));
}

TEST_F(GemRemoval, TargetsTheToolRefuses) {
    Give(3, REMOVAL_TOOL, 1);
    Give(4, HERB, 1);
    host.Give(CONTAINER_EQUIPPED, 3, BLADE, 1, Cards({{1, GEM_4}}));
    EXPECT_EQ(Pick(4), 0);  // not a removal tool
    ASSERT_EQ(Pick(3), 1);
    Notices();
    Apply(3, 4);
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_FALSE(Module()->IsDialogOpen());
    // Not while the card inlay is open.
    IEquipBeset* inlay = static_cast<IEquipBeset*>(host.registry().FindModule(KEY_EQUIP_BESET));
    Lua("lua_EquipBeset_SetOpen(1)");
    ASSERT_TRUE(inlay->IsDialogOpen());
    Apply(3, 3, CONTAINER_EQUIPPED);
    EXPECT_EQ(Notices().size(), 1u);
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_TRUE(Armed());
    // Worn equipment goes as the server's container.
    Lua("lua_EquipBeset_SetOpen(0)");
    Apply(3, 3, CONTAINER_EQUIPPED);
    Lua("lua_StoneSplit_SelectGem(1)");
    Lua("lua_StoneSplit_Confirm()");
    EXPECT_EQ(hostsim::Hex(Sent("guarded").at(0).bytes), "06 1e ff 03 01 01 ff 03 01 01 00");
}

TEST_F(GemRemoval, TheCellsAsTheUiSeesThem) {
    PutTheRoad();
    // Closed: the hooks leave the operation container to others.
    EXPECT_EQ(QueryCell(CONTAINER_OPERATION, 0).result, 0);
    ASSERT_EQ(Pick(3), 1);
    Apply(3, 8);
    hostsim::HookResult query = QueryCell(CONTAINER_OPERATION, 0);
    EXPECT_EQ(query.result, 1);
    EXPECT_EQ(hostsim::Hex(query.record.substr(hook_query_cell::SWITCHES, 5)), "00 01 00 00 01");
    Lua("lua_StoneSplit_SelectGem(2)");
    hostsim::StandIn::Mark mark = host.Now();
    EXPECT_EQ(DrawCell(CONTAINER_OPERATION, 2).result, 1);
    bool selection = false;
    for (const auto& draw : host.DrawsSince(mark))
        selection = selection || (draw.op == "IImage::Draw" && draw.values[0].Text().find("stonesplitselect") != std::string::npos);
    EXPECT_TRUE(selection);
    hostsim::HookResult tip = Tooltip(CONTAINER_OPERATION, 2);
    EXPECT_EQ(tip.result, 1);
}

// The selected gem's cell drawn with boxes at the ends of the int range:
// its item and the selection stay with the box, clamped, never wrapped.
TEST_F(GemRemoval, TheSelectionOfABoxAtTheEndsOfTheIntRangeStaysWithTheBox) {
    PutTheRoad();
    ASSERT_EQ(Pick(3), 1);
    Apply(3, 8);
    Lua("lua_StoneSplit_SelectGem(2)");
    for (const ExtremeBox& box : kExtremeBoxes) {
        SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h);
        hostsim::StandIn::Mark mark = host.Now();
        host.Hook(UIHOOK_CELL_DRAW, ExtremeCellRecord(box, CONTAINER_OPERATION, 2));
        EXPECT_FALSE(host.DrawsSince(mark).empty());
        ExpectDrawnWithTheBox(box, host.DrawsSince(mark));
    }
}

// The tool is picked and applied anew while the dialog is open: the dialog
// then shows the second piece's cards. While it is armed, a drag from a cell
// that holds an item brings the normal cursor back and is consumed; one from
// an empty cell is left to the host.
TEST_F(GemRemoval, TheToolIsUsedAgainWhileTheDialogIsOpen) {
    PutTheRoad();
    Give(9, BLADE, 1, Cards({{1, GEM_4}}));
    ASSERT_EQ(Pick(3), 1);
    Apply(3, 8);
    ASSERT_TRUE(Module()->IsDialogOpen());
    EXPECT_EQ(Pick(3), 1);
    EXPECT_EQ(host.Hook(UIHOOK_DRAG_BEGIN, CellRecord(CONTAINER_BAG, 20)).result, 0);
    EXPECT_EQ(host.ui().Cursor(), "StoneSplitTool");
    EXPECT_EQ(host.Hook(UIHOOK_DRAG_BEGIN, CellRecord(CONTAINER_BAG, 9)).result, 1);
    EXPECT_EQ(host.ui().Cursor(), "");
    Apply(3, 9);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{1, GEM_4}}));
    Lua("lua_StoneSplit_SelectGem(1)");
    Lua("lua_StoneSplit_Confirm()");
    EXPECT_EQ(hostsim::Hex(Sent("guarded").at(0).bytes), "06 01 ff 09 01 01 ff 03 01 01 00");
}

}  // namespace
