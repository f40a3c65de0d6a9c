// The refine road with the item module's real items: placing equipment, the
// stones found and greyed, the request built in the send phase, the results,
// and the costs and checks that read the equipment.
#include "ExtremeBoxes.h"
#include "RefineFixture.h"

namespace {

using RefineRoad = Refine;

TEST_F(RefineRoad, OneRefineFromTheDropToTheResult) {
    Give(4, SWORD, 1);
    Give(7, STONE_BOUND, 2);
    Give(9, STONE, 5);
    Module()->OpenDialog(0);
    EXPECT_EQ(RefineEvents(), (std::vector<std::string>{"62 1"}));

    size_t locks = host.calls().Count("IItemContainer::SetLock");
    EXPECT_EQ(Drop(CONTAINER_BAG, 4).result, 1);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}, {1, STONE_BOUND}, {2, STONE_BOUND}, {3, STONE}}));
    auto lockCalls = host.calls().Of("IItemContainer::SetLock");
    ASSERT_EQ(lockCalls.size() - locks, 2u);
    EXPECT_EQ(lockCalls[locks].values, (hostsim::Values{CONTAINER_BAG, 7, 2}));
    EXPECT_EQ(lockCalls[locks + 1].values, (hostsim::Values{CONTAINER_BAG, 9, 5}));
    EXPECT_EQ(RefineEvents(), (std::vector<std::string>{"231 3", "63 1, '0/8', '0/12', '0/16', 0"}));
    IHostItem* reference = host.items().Container(CONTAINER_OPERATION)->GetItem(0);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetCategory(), ITEM_CATEGORY_REFERENCE);

    StartRefine();
    EXPECT_EQ(host.calls().Of("IVaultkey::SendGuarded").back().values, (hostsim::Values{LOCK_TYPE_REFINE, 0, 0, 0, -1}));
    EXPECT_EQ(Busy(), 1);
    PaintToTheSend();
    EXPECT_TRUE(WorkshopRequests().empty());
    PaintSend();
    auto sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, MSG_EQUIP);
    EXPECT_EQ(sent[0].func, FUNC_EQUIP);
    std::string expected(equip_request::SIZE, '\0');
    const unsigned char head[] = {1, 0, 0, 1, 0xFF, 4, 1, 2, 0, 1, 0xFF, 7, 2, 1, 0xFF, 9, 1};
    expected.replace(0, sizeof head, reinterpret_cast<const char*>(head), sizeof head);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(expected));
    EXPECT_EQ(sent[0].bytes[refine_request::FAMILY], 0);

    MessageIds();
    EXPECT_EQ(Result(RefineResult(0, 4)), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20022}));
    EXPECT_EQ(static_cast<uint32_t>(host.facts().Sounds().back().p1), SOUND_WORKSHOP_SUCCESS);
    EXPECT_EQ(Busy(), 0);
    // The dialog shows the refined equipment again with its stones.
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}, {1, STONE_BOUND}, {2, STONE_BOUND}, {3, STONE}}));
}

TEST_F(RefineRoad, WhatADropIsRefusedFor) {
    hostsim::Actor& player = host.actors().Add(1, 9, true);
    player.attrs[ACTOR_ATTR_LEVEL] = 55;
    Give(1, POTION, 1);
    Give(2, STAFF_NOT_REFINABLE, 1);
    Give(3, BLADE_LEVEL_60, 1);
    Give(5, SWORD, 1, EquipData({{equip_data::STRENGTHEN_LEVEL, 16}}));
    Give(6, SWORD, 1);
    host.Give(CONTAINER_EQUIPPED, 0, SWORD, 1);
    Module()->OpenDialog(0);

    struct Case {
        int container, index, targetIndex;
        int answer;
        std::vector<int> messages;
    } cases[] = {
        {CONTAINER_BAG, 1, 0, 1, {20014}},                 // not equipment
        {CONTAINER_BAG, 2, 0, 1, {20143}},                 // not refinable
        {CONTAINER_BAG, 5, 0, 1, {20019}},                 // at the top level
        {CONTAINER_EQUIPPED, 0, 0, 0, {20149}},            // worn equipment
        {CONTAINER_BAG, 6, 1, 0, {}},                      // onto a stone cell
        {CONTAINER_BAG, 3, 0, 1, {}},                      // level 55 is enough for a requirement of 60
        {CONTAINER_BAG, 1, 0, 1, {20142}},                 // not equipment, with the cell taken
    };
    for (const Case& c : cases) {
        MessageIds();
        EXPECT_EQ(Drop(c.container, c.index, CONTAINER_OPERATION, c.targetIndex).result, c.answer) << c.index;
        EXPECT_EQ(MessageIds(), c.messages) << c.index;
    }
    EXPECT_EQ(DialogCells()[0], BLADE_LEVEL_60);

    player.attrs[ACTOR_ATTR_LEVEL] = 54;
    Drop(CONTAINER_BAG, 3);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20161}));
}

TEST_F(RefineRoad, UnrepairableEquipmentIsPlacedOnlyOnOk) {
    Give(4, RING_UNREPAIRABLE, 1);
    Give(8, STONE, 5);
    Module()->OpenDialog(0);
    EXPECT_EQ(Drop(CONTAINER_BAG, 4).result, 1);
    ASSERT_EQ(host.ui().Boxes().size(), 1u);
    EXPECT_EQ(host.ui().Boxes()[0].boxId, 23);
    EXPECT_EQ(host.ui().Boxes()[0].text, "此装备为不可修理装备，要进行精炼请确认。");
    EXPECT_TRUE(DialogCells().empty());

    host.AnswerBox(0, 0);  // cancelled: nothing placed, and nothing waits any more
    EXPECT_TRUE(DialogCells().empty());
    host.AnswerBox(0, 1);
    EXPECT_TRUE(DialogCells().empty());

    Drop(CONTAINER_BAG, 4);
    // The cell changes while the box is open: what is there now is checked.
    host.items().Container(CONTAINER_BAG)->RemoveItem(4);
    host.AnswerBox(1, 1);
    EXPECT_TRUE(DialogCells().empty());

    Give(4, RING_UNREPAIRABLE, 1);
    Drop(CONTAINER_BAG, 4);
    host.AnswerBox(2, 1);
    EXPECT_EQ(DialogCells()[0], RING_UNREPAIRABLE);
}

TEST_F(RefineRoad, TheBoundStoneQuestion) {
    // Equipment that is not bound and would bind on refining asks first.
    Give(7, STONE_BOUND, 2);
    Give(9, STONE, 5);
    OpenWith(SWORD, EquipData({{equip_data::PENDING_BIND, 1}}));
    ASSERT_EQ(host.tidings().Choices().size(), 1u);
    EXPECT_EQ(host.tidings().Choices()[0].tag, 9);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}}));

    host.AnswerChoice(0, 2);
    host.Event(EVT_SERVICE, SERVICE_CHOICE_CONFIRM, 9, 2);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}, {1, STONE}, {2, STONE}, {3, STONE}}));
    host.Event(EVT_SERVICE, SERVICE_CHOICE_CONFIRM, 9, 1);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}, {1, STONE_BOUND}, {2, STONE_BOUND}, {3, STONE}}));
    host.Event(EVT_SERVICE, SERVICE_CHOICE_CANCEL, 8);  // another dialog's tag
    EXPECT_FALSE(DialogCells().empty());
    host.Event(EVT_SERVICE, SERVICE_CHOICE_CANCEL, 9);
    EXPECT_TRUE(DialogCells().empty());
}

// The stone locations a request carries, as "cell:count".
std::vector<std::string> StoneLocations(const hostsim::Request& request) {
    bytes::View body(request.bytes.data(), request.bytes.size());
    std::vector<std::string> out;
    for (int e = 0; e < body.I16(refine_request::STONE_COUNT); ++e) {
        size_t at = refine_request::STONES + item_location::SIZE * static_cast<size_t>(e);
        out.push_back(std::to_string(body.U8(at + item_location::CELL)) + ":" +
                      std::to_string(body.U8(at + item_location::COUNT)));
    }
    return out;
}

TEST_F(RefineRoad, StonesAreChosenToFitTheSixLocationsOfTheRequest) {
    // Refine level 12: the next level needs seven stones; stacks from bag cell 10 on.
    struct Stack {
        int id, count;
    };
    struct Case {
        const char* what;
        std::vector<Stack> stacks;
        std::vector<std::string> locations;
    } cases[] = {
        {"six cells in bag order", {{STONE, 1}, {STONE, 1}, {STONE, 1}, {STONE, 1}, {STONE, 1}, {STONE, 2}},
         {"10:1", "11:1", "12:1", "13:1", "14:1", "15:2"}},
        {"seven single stones and a stack of seven: the stack",
         {{STONE, 1}, {STONE, 1}, {STONE, 1}, {STONE, 1}, {STONE, 1}, {STONE, 1}, {STONE, 1}, {STONE, 7}},
         {"17:7"}},
        {"bound stones first, as many as fit",
         {{STONE_BOUND, 1}, {STONE_BOUND, 1}, {STONE_BOUND, 1}, {STONE_BOUND, 1}, {STONE_BOUND, 1}, {STONE_BOUND, 1},
          {STONE, 1}, {STONE, 7}},
         {"10:1", "11:1", "12:1", "13:1", "14:1", "17:2"}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.stacks.size(); ++i) Give(10 + static_cast<int>(i), c.stacks[i].id, c.stacks[i].count);
        OpenWith(SWORD, EquipData({{equip_data::REFINE_LEVEL, 12}}));
        // The dialog shows the stones the request takes.
        std::map<int, int> expectedCells{{0, SWORD}};
        int stoneCell = 1;
        for (const std::string& location : c.locations) {
            int bagCell = std::stoi(location);
            for (int k = 0; k < std::stoi(location.substr(location.find(':') + 1)); ++k)
                expectedCells[stoneCell++] = c.stacks[static_cast<size_t>(bagCell - 10)].id;
        }
        EXPECT_EQ(DialogCells(), expectedCells) << c.what;
        StartRefine();
        PaintToTheSend();
        PaintSend();
        auto sent = WorkshopRequests();
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(StoneLocations(sent[0]), c.locations) << c.what;
        EXPECT_EQ(sent[0].bytes[refine_request::FAMILY], 0);
        Lua("lua_Refine_ResetAnimation() lua_Refine_SetOpen(0)");
        for (int cell = 4; cell < 20; ++cell) host.items().Container(CONTAINER_BAG)->RemoveItem(cell);
    }
}

TEST_F(RefineRoad, StonesThatCannotFitAreToldAndEndTheAutomaticRun) {
    // Seven single stones where seven are needed: no six locations hold them.
    for (int cell = 10; cell < 17; ++cell) Give(cell, STONE, 1);
    Items()->SetSilver1(100000);
    struct Case {
        bool automatic;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        OpenWith(SWORD, EquipData({{equip_data::REFINE_LEVEL, 12}}));
        if (c.automatic)
            Lua("lua_AutoRefine_SetParam(1, 100) lua_AutoRefine_SetParam(2, 100000) lua_AutoRefine_SetParam(3, -1) "
                "lua_AutoRefine_SetParam(6, 16) lua_AutoRefine_SetSwitch(1)");
        StartRefine();
        PaintToTheSend();
        host.facts().TakeMessages();
        host.facts().TakeScripts();
        PaintSend();
        EXPECT_TRUE(WorkshopRequests().empty()) << c.automatic;
        auto shown = host.facts().TakeMessages();
        ASSERT_EQ(shown.size(), 1u) << c.automatic;
        EXPECT_EQ(shown[0].kind, "notice");
        EXPECT_EQ(ScriptIds(), c.automatic ? std::vector<int>{293} : std::vector<int>{}) << c.automatic;
        EXPECT_TRUE(Idle());
        EXPECT_EQ(Busy(), 0);
        Lua("lua_Refine_SetOpen(0)");
        host.items().Container(CONTAINER_BAG)->RemoveItem(4);
    }
    // The run has ended: starting the next cycle by hand asks nothing more of it.
    OpenWith(SWORD, EquipData({{equip_data::REFINE_LEVEL, 12}}));
    StartRefine();
    PaintToTheSend();
    host.facts().TakeScripts();
    PaintSend();
    EXPECT_TRUE(ScriptIds().empty());
}

TEST_F(RefineRoad, TheStoneCountShowsOnlyTheStonesThePieceCanUse) {
    Give(7, STONE_BOUND, 2);
    Give(9, STONE, 5);
    Give(10, STONE_HIGH, 3);
    Give(5, ARMOUR_HIGH, 1);
    OpenWith(SWORD);
    EXPECT_EQ(StoneCountDrawn(1), (StoneCount{"7", COUNT_WHITE}));  // bound and unbound stones of the low grades
    // The high-grade piece takes its place: only the high stones are its.
    ASSERT_EQ(Drop(CONTAINER_BAG, 5).result, 1);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, ARMOUR_HIGH}, {1, STONE_HIGH}}));
    EXPECT_EQ(StoneCountDrawn(1), (StoneCount{"3", COUNT_WHITE}));
}

TEST_F(RefineRoad, AResultCountsOnlyWhileARequestIsOutstanding) {
    Give(8, STONE, 5);
    OpenWith(SWORD);
    MessageIds();
    size_t sounds = host.facts().Sounds().size();
    // No refine request went out: an unsolicited result changes nothing.
    EXPECT_EQ(Result(RefineResult(0, 4)), 0);
    EXPECT_TRUE(MessageIds().empty());
    EXPECT_EQ(host.facts().Sounds().size(), sounds);
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(Paint(REFINE_CONTROL, 1)[0].empty());  // no result phase

    // The answer to a request counts once; a repeated one changes nothing.
    StartRefine();
    PaintToTheSend();
    PaintSend();
    ASSERT_EQ(WorkshopRequests().size(), 1u);
    MessageIds();
    EXPECT_EQ(Result(RefineResult(0, 4)), 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{20022}));
    sounds = host.facts().Sounds().size();
    EXPECT_EQ(Result(RefineResult(20001, 4)), 0);
    EXPECT_TRUE(MessageIds().empty());
    EXPECT_EQ(host.facts().Sounds().size(), sounds);
}

TEST_F(RefineRoad, StoneCellsEndWithTheOperationContainer) {
    // A table row asking for more stones than the dialog has cells.
    unsigned char* row = host.tables().FindNumbered(REFINE_TABLE_ID)->GetRow(0);
    bytes::Writer(row, 31).I16(8, 100);
    Give(8, STONE, 100);
    OpenWith(SWORD);
    std::map<int, int> cells = DialogCells();
    EXPECT_EQ(cells.size(), 64u);
    EXPECT_EQ(cells.rbegin()->first, 63);
    EXPECT_EQ(RefineEvents().back(), "231 100");  // still told how many are needed
}

TEST_F(RefineRoad, WithoutATableRowNothingIsNeededAndNothingSent) {
    OpenWith(CROWN_NO_ROWS);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, CROWN_NO_ROWS}}));
    EXPECT_EQ(RefineEvents(), (std::vector<std::string>{"62 1", "231 0", "63 1, '0/8', '0/12', '0/16', 0"}));
    StartRefine();
    PaintToTheSend();
    MessageIds();
    PaintSend();
    EXPECT_TRUE(WorkshopRequests().empty());
    EXPECT_TRUE(MessageIds().empty());
    EXPECT_EQ(Lua1("return lua_Refine_IsIdle()"), "1");
}

TEST_F(RefineRoad, TheServersRefineStateAddsTheBlessEffect) {
    Give(8, STONE, 20);
    struct Case {
        int refineLevel;
        bool closedMeanwhile;  // the dialog is closed while the state arrives
        int circleX;           // where the circle is drawn at the band slot, -1: not drawn
        bool blessShown;
    } cases[] = {
        {12, false, 300 - 34, true},  // band (12 - 9) / 2 = 1
        {3, false, -1, true},         // band -3 lies outside the three slots
        {12, true, -1, false},        // results of a closed dialog leave its cells and state alone
    };
    for (const Case& c : cases) {
        RefineUpToTheRequest(c.refineLevel);
        if (c.closedMeanwhile) Lua("lua_Refine_SetOpen(0)");
        Result(ResultBody(0, EQUIP_OP_REFINE_STATE));
        if (c.closedMeanwhile) Lua("lua_Refine_SetOpen(1)");
        Result(RefineResult(0, 4));
        // The result's 77 paints and the success layers' 37, then what follows.
        Paint(REFINE_CONTROL, 77 + 37);
        std::vector<DrawCall> drawn;
        for (const auto& one : Paint(REFINE_CONTROL, 50)) drawn.insert(drawn.end(), one.begin(), one.end());
        int circleX = -1;
        bool text = false;
        for (const DrawCall& d : drawn) {
            if (d.image == "effectblesscircle.gsa") circleX = d.x;
            if (d.image == "effectblesstext.gsa") text = true;
        }
        EXPECT_EQ(circleX, c.circleX) << c.refineLevel << c.closedMeanwhile;
        EXPECT_EQ(text, c.blessShown) << c.refineLevel << c.closedMeanwhile;
        EXPECT_EQ(Lua1("return lua_Refine_IsIdle()"), "1");
        Lua("lua_Refine_SetOpen(0)");
        host.items().Container(CONTAINER_BAG)->RemoveItem(4);
    }
}

TEST_F(RefineRoad, ResultsOfAClosedDialogLeaveItsCells) {
    Give(8, STONE, 5);
    OpenWith(SWORD);
    StartRefine();
    PaintToTheSend();
    PaintSend();
    Lua("lua_Refine_SetOpen(0)");
    ASSERT_TRUE(DialogCells().empty());
    MessageIds();
    Result(RefineResult(0, 4));
    EXPECT_TRUE(DialogCells().empty());
    EXPECT_EQ(MessageIds(), (std::vector<int>{20022}));  // the result is still shown
    EXPECT_EQ(Busy(), 0);
}

TEST_F(RefineRoad, FamilyCostsAndTheAutomaticCheck) {
    host.familyResource().amount = 500;
    PutFamilySkills(3);
    Give(8, STONE, 5);
    Give(4, SWORD, 1);
    Module()->OpenDialog(1);  // family refine
    Drop(CONTAINER_BAG, 4);
    Items()->SetGold(0);

    EXPECT_EQ(Lua("local t = lua_Refine_GetSkillDiscountInfo() return t.FamilyResource, t.SkillTier, "
                  "t.FirstResourceCost, t.FirstFlatBonus, t.FirstPermilleBonus, t.FirstSkillValue, "
                  "t.SecondResourceCost, t.SecondFlatBonus, t.SecondPermilleBonus, t.FamilyValue1, t.FamilyValue2"),
              (std::vector<std::string>{"500", "1", "50", "3", "0", "7", "30", "5", "-100", "2", "3"}));
    Lua("lua_AutoRefine_SetParam(1, 10) lua_AutoRefine_SetParam(2, 100000) lua_AutoRefine_SetParam(3, -1) "
        "lua_AutoRefine_SetParam(6, 5)");

    // Equipment value 10000 at 10 percent for level 1: 1000, reduced by the
    // family's second skill by 100 per mille and, at family level 3, by 5 more.
    struct Case {
        int familyLevel;  // the second family value, which numbers the skill's record
        int silver;
        bool canDo;
    } cases[] = {
        {3, 905, true}, {3, 904, false}, {4, 900, true}, {4, 899, false},
    };
    for (const Case& c : cases) {
        bytes::Writer(host.tables().FindNamed("family_skills")->Row(38941), 20).I32(16, c.familyLevel);
        Items()->SetSilver1(c.silver);
        Items()->SetSilver2(0);
        EXPECT_EQ(Lua("return lua_Refine_GetCost()"), (std::vector<std::string>{"1000", "1"}));
        host.facts().TakeScripts();
        EXPECT_EQ(Lua1("return lua_AutoRefine_CanDo()"), c.canDo ? "1" : "0") << c.familyLevel << " " << c.silver;
        std::vector<int> ids = ScriptIds();
        EXPECT_EQ(ids.front(), 294);
        EXPECT_EQ(ids.back() == 293, !c.canDo);
    }
}

TEST_F(RefineRoad, TheAutomaticCheckCountsTheStonesOfTheEquipmentsGrade) {
    Give(8, STONE_HIGH, 3);
    struct Case {
        int equipment;
        bool canDo;
    } cases[] = {
        {ARMOUR_HIGH, true},   // high grade: high stones
        {SWORD, false},  // low grade: the high stones do not count
    };
    for (const Case& c : cases) {
        OpenWith(c.equipment);
        Lua("lua_AutoRefine_SetParam(1, 10) lua_AutoRefine_SetParam(2, 100000) lua_AutoRefine_SetParam(3, -1) "
            "lua_AutoRefine_SetParam(6, 5) lua_Refine_GetCost()");
        Items()->SetSilver1(100000);
        EXPECT_EQ(Lua1("return lua_AutoRefine_CanDo()"), c.canDo ? "1" : "0") << c.equipment;
        Lua("lua_Refine_SetOpen(0)");
        host.items().Container(CONTAINER_BAG)->RemoveItem(4);
    }
}

TEST_F(RefineRoad, CellDrawingShowsTheDragHighlightAndTheStoneCounts) {
    Give(7, STONE, 2);  // three needed
    Give(5, SWORD, 1);
    OpenWith(SWORD);
    // Two stones on hand where three are needed: the first stone cell in red.
    EXPECT_EQ(StoneCountDrawn(1), (StoneCount{"2", COUNT_RED}));
    EXPECT_EQ(StoneCountDrawn(2), (StoneCount{"2", COUNT_WHITE}));
    EXPECT_EQ(StoneCountDrawn(0), std::nullopt);  // the equipment cell shows no stone count

    // While equipment is dragged, cell 0 is highlighted with the clock's frame.
    std::string cell(hook_cell::SIZE, '\0');
    bytes::Writer(cell.data(), cell.size()).I32(hook_cell::CONTAINER, CONTAINER_BAG);
    bytes::Writer(cell.data(), cell.size()).I32(hook_cell::INDEX, 5);
    host.Hook(UIHOOK_DRAG_BEGIN, cell);
    host.SetTickCount(1075);  // frame 21 of the highlight's 4: 1
    EXPECT_EQ(HighlightDrawn(0), (hostsim::Values{96, 46, 1}));
    host.Hook(UIHOOK_DRAG_END, cell);
    EXPECT_TRUE(HighlightDrawn(0).empty());

    // No stone at all: the picture of the stone with a red 0.
    Lua("lua_Refine_SetOpen(0)");
    host.items().Container(CONTAINER_BAG)->RemoveItem(7);
    Module()->OpenDialog(0);
    Drop(CONTAINER_BAG, 4);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}, {1, STONE}}));
    EXPECT_EQ(host.items().Container(CONTAINER_OPERATION)->GetItem(1)->GetCategory(), ITEM_CATEGORY_GENERAL);
    EXPECT_EQ(StoneCountDrawn(1), (StoneCount{"0", COUNT_RED}));
}

// Cell boxes at the ends of the int range: the drag highlight, the sword's
// icon and the stone counts are drawn with their box, clamped where the box
// lies at the range's end, never wrapped around to the far side (a sum that
// overflowed would also stop the sanitizer flavour here).
TEST_F(RefineRoad, CellBoxesAtTheEndsOfTheIntRangeDrawWithTheirBox) {
    Give(7, STONE, 2);
    Give(5, SWORD, 1);
    OpenWith(SWORD);
    std::string dragged(hook_cell::SIZE, '\0');
    bytes::Writer(dragged.data(), dragged.size()).I32(hook_cell::CONTAINER, CONTAINER_BAG);
    bytes::Writer(dragged.data(), dragged.size()).I32(hook_cell::INDEX, 5);
    host.Hook(UIHOOK_DRAG_BEGIN, dragged);
    for (const ExtremeBox& box : kExtremeBoxes) {
        for (int index : {0, 1, 2}) {
            SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h << " cell " << index);
            hostsim::StandIn::Mark mark = host.Now();
            EXPECT_EQ(host.Hook(UIHOOK_CELL_DRAW, ExtremeCellRecord(box, CONTAINER_OPERATION, index)).result, 1);
            std::vector<hostsim::CallRecord> draws = host.DrawsSince(mark);
            EXPECT_FALSE(draws.empty());
            ExpectDrawnWithTheBox(box, draws);
        }
    }
    // The highlight 4 pixels up and left of a box at the upper left end stays at the end.
    hostsim::StandIn::Mark mark = host.Now();
    host.Hook(UIHOOK_CELL_DRAW, ExtremeCellRecord(kExtremeBoxes[0], CONTAINER_OPERATION, 0));
    std::vector<hostsim::CallRecord> highlight;
    for (const hostsim::CallRecord& draw : host.CallsSince(mark, "IImage::Draw"))
        if (FileName(draw.values[0].Text()) == "cellhighlight.gsa") highlight.push_back(draw);
    ASSERT_EQ(highlight.size(), 1u);
    EXPECT_EQ(highlight[0].values[1].Int(), INT_MIN);
    EXPECT_EQ(highlight[0].values[2].Int(), INT_MIN);
}

TEST_F(RefineRoad, CellQueriesAndTooltipsWhileTheDialogIsOpen) {
    auto record = [](int kind, int index) {
        std::string r(HookRecordSize(kind), '\0');
        bytes::Writer(r.data(), r.size()).I32(0, CONTAINER_OPERATION);
        bytes::Writer(r.data(), r.size()).I32(4, index);
        return r;
    };
    auto tooltip = [&](int index) {
        hostsim::HookResult r = host.Hook(UIHOOK_CELL_TOOLTIP, record(UIHOOK_CELL_TOOLTIP, index));
        return std::to_string(r.result) + " " + std::string(r.record.c_str() + hook_tooltip::TEXT);
    };
    EXPECT_EQ(host.Hook(UIHOOK_QUERY_CELL, record(UIHOOK_QUERY_CELL, 0)).result, 0);  // closed
    EXPECT_EQ(tooltip(0), "0 ");

    Give(8, STONE, 5);
    OpenWith(SWORD);
    hostsim::HookResult query = host.Hook(UIHOOK_QUERY_CELL, record(UIHOOK_QUERY_CELL, 0));
    EXPECT_EQ(query.result, 1);
    EXPECT_EQ(query.record.substr(hook_query_cell::SWITCHES, 5), std::string("\0\1\1\0\1", 5));
    EXPECT_EQ(tooltip(0).substr(0, 1), "1");  // the sword's own tooltip
    EXPECT_EQ(tooltip(40), "1 ");  // an empty stone cell: answered, no text
    Lua("lua_Refine_ClearIfIdle(0)");
    EXPECT_EQ(tooltip(0), "1 请将需要精炼的装备放入此处");
}

TEST_F(RefineRoad, StoneCellsShowTheStonesOnHand) {
    Give(7, STONE, 2);  // three needed
    OpenWith(SWORD);
    IHostItem* first = host.items().Container(CONTAINER_OPERATION)->GetItem(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAttr(ITEM_ATTR_SHORTFALL), 1);
    EXPECT_EQ(host.items().Container(CONTAINER_OPERATION)->GetItem(2)->GetAttr(ITEM_ATTR_SHORTFALL), 0);
    EXPECT_EQ(RefineEvents().back(), "231 3");  // not complete

    MessageIds();
    StartRefine();
    PaintToTheSend();
    PaintSend();
    EXPECT_TRUE(WorkshopRequests().empty());
    auto shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "notice");
}

}  // namespace

TEST_F(RefineRoad, AFailedRefineAtTheBandLevelsShowsTheBandEffect) {
    Give(8, STONE, 20);
    struct Case {
        int refineLevel;
        int result;
        int showX;  // where the band effect is drawn, -1: not drawn
    } cases[] = {
        {10, 20001, 300 - 34 - 4},  // band (10 - 8) / 2 = 1
        {10, 0, -1},                // a success shows no band effect
        {9, 20001, -1},             // only levels 8, 10 and 12 arm it
    };
    for (const Case& c : cases) {
        RefineUpToTheRequest(c.refineLevel);
        Result(RefineResult(c.result, 4));
        int showX = -1, showY = -1;
        for (const auto& one : Paint(REFINE_CONTROL, 77))
            for (const DrawCall& d : one)
                if (d.image == "effectblessshow.gsa" && showX < 0) showX = d.x, showY = d.y;
        EXPECT_EQ(showX, c.showX) << c.refineLevel << " " << c.result;
        if (c.showX >= 0) {
            EXPECT_EQ(showY, 200 + 124);
        }
        for (int more = 0; more < 200 && !Idle(); ++more) Paint(REFINE_CONTROL, 1);
        Lua("lua_Refine_SetOpen(0)");
        host.items().Container(CONTAINER_BAG)->RemoveItem(4);
    }
}

TEST_F(RefineRoad, StonesBoughtWithGoldAndTheResourceBudgetInTheAutomaticCheck) {
    // No stones in the bag: three are needed; a family refine costs 50 of a
    // family resource of which the player has 20.
    host.familyResource().amount = 20;
    PutFamilySkills(3);
    Give(4, SWORD, 1);
    Items()->SetSilver1(100000);
    struct Case {
        bool family;
        int buyWithGold;
        int gold;
        int resourceBudget;
        bool canDo;
    } cases[] = {
        {false, 1, 60, -1, true},   // 3 stones x 20 gold
        {false, 1, 59, -1, false},
        {false, 0, 60, -1, false},  // without buying, missing stones fail
        {false, 1, 60, 0, true},    // no family refine: a budget of 0 covers its cost of 0
        {true, 1, 60, -1, true},    // no limit: the resource is not looked at
        {true, 1, 60, 100, false},  // the cost is more than the player has
        {true, 1, 60, 0, false},
    };
    for (const Case& c : cases) {
        Module()->OpenDialog(c.family ? 1 : 0);
        ASSERT_EQ(Drop(CONTAINER_BAG, 4).result, 1);
        Items()->SetGold(c.gold);
        Lua("lua_AutoRefine_SetParam(1, 10) lua_AutoRefine_SetParam(2, 100000) lua_AutoRefine_SetParam(6, 5) "
            "lua_AutoRefine_SetParam(3, " + std::to_string(c.resourceBudget) + ") lua_AutoRefine_SetParam(5, " +
            std::to_string(c.buyWithGold) + ") lua_Refine_GetSkillDiscountInfo() lua_Refine_GetCost()");
        EXPECT_EQ(Lua1("return lua_AutoRefine_CanDo()"), c.canDo ? "1" : "0")
            << c.family << " " << c.buyWithGold << " " << c.gold << " " << c.resourceBudget;
        Lua("lua_Refine_SetOpen(0)");
    }
}
