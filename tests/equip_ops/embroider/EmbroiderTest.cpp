// The embroidery dialog through the real libraries in the stand-in host: the
// tabs and placing a fashion on each, the hooks that take drops, right
// clicks and answers, the material cells with their counts and animation,
// the tool cursor, the transfer tab's staging slots, and the Lua functions
// of the dialog's state.
#include <algorithm>
#include <cstdlib>

#include "EmbroiderFixture.h"
#include "ExtremeBoxes.h"
#include "host/IImage.h"

namespace {

TEST_F(EmbroiderTest, TheEmbroiderTabFromTheServiceToAnEmbroideredFashion) {
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_EQ(OpenService(FUNC_EMBROID), 1);
    EXPECT_EQ(ScriptEvents({UI_EVENT_OPEN_EMBROID}), (std::vector<std::string>{"535 2,1"}));
    EXPECT_TRUE(Module()->IsDialogOpen());
    GiveEmbroideredFashion(4);
    Give(7, MATERIAL, 3, Bound(true));
    Give(8, MATERIAL, 2);
    Give(9, CLEAR_TOOL, 1);
    hostsim::StandIn::Mark mark = host.Now();
    EXPECT_EQ(Drop(CONTAINER_BAG, 4).result, 1);
    EXPECT_EQ(FashionSource(), 4);
    EXPECT_EQ(Referenced(4), 1);
    bool locked = false;
    for (const auto& call : host.CallsSince(mark, "IItemContainer::SetLock"))
        if (call.values[0].Int() == CONTAINER_BAG && call.values[1].Int() == 4 && call.values[2].Int() == 1) locked = true;
    EXPECT_TRUE(locked);
    EXPECT_EQ(Locked(4), 1);
    // The items of the embroidered holes 0 and 2, the materials (3 + 2) and the clear tools.
    EXPECT_EQ(Shown(), (std::map<int, std::pair<int, int>>{{0, {FASHION, 1}},
                                                           {1, {20721010, 1}},
                                                           {3, {20721014, 1}},
                                                           {4, {MATERIAL, 5}},
                                                           {5, {CLEAR_TOOL, 1}}}));
    EXPECT_EQ(ScriptEvents({UI_EVENT_UPDATE_EMBROID}), (std::vector<std::string>{"539 1"}));
    EXPECT_EQ(Lua1("return lua_Embroid_HasFashion()"), "1");
    EXPECT_EQ(Lua1("return lua_Embroid_IsFashionBound()"), "0");
    EXPECT_EQ(Lua1("local t = lua_Embroid_GetHoleInfo(2) return t.nHoleStat .. ' ' .. t.nAttr .. ' ' .. t.nValue"),
              "2 5 12");
    EXPECT_EQ(Lua1("local t = lua_Embroid_GetHoleInfo(1) return t.nHoleStat .. ' ' .. t.nAttr"), "1 0");
    EXPECT_EQ(Lua("return lua_Embroid_GetHoleInfo(3), lua_Embroid_GetHoleInfo()"),
              (std::vector<std::string>{"nil", "nil"}));

    // The bag changes: the counts follow.
    host.items().Container(CONTAINER_BAG)->RemoveItem(8);
    host.Event(EVT_ITEM, ITEM_BAG_CHANGED);
    EXPECT_EQ(Shown().at(4), (std::pair<int, int>{MATERIAL, 3}));

    // Released, the bag cell is free again.
    Lua("lua_Embroid_ReleaseFashion()");
    EXPECT_EQ(Locked(4), 0);
    EXPECT_EQ(Lua1("return lua_Embroid_HasFashion()"), "0");
}

// Every tab checks the fashion with its own messages; the split tab also
// refuses a locked one and tells the grade, the state and the time left.
TEST_F(EmbroiderTest, PlacingPerTab) {
    Give(1, ROBE, 1);
    Give(2, TIMED_FASHION, 1, FashionBytes({}, false, -1));  // its time ran out
    Give(3, FASHION, 1);
    Give(5, TIMED_FASHION, 1, FashionBytes({}, false, 86401));
    struct Case {
        int service, cell;
        std::vector<int> messages;
        bool placed;
    } cases[] = {
        {FUNC_EMBROID_SPLIT, 1, {55175}, false},   {FUNC_EMBROID_SPLIT, 2, {55176}, false},
        {FUNC_EMBROID_OPEN, 1, {55177}, false},    {FUNC_EMBROID_OPEN, 2, {55178}, false},
        {FUNC_EMBROID, 1, {55180}, false},         {FUNC_EMBROID, 2, {55181}, false},
        {FUNC_EMBROID, 10, {}, false},  // an empty cell
        {FUNC_EMBROID_SPLIT, 3, {}, true},         {FUNC_EMBROID_OPEN, 3, {}, true},
        {FUNC_EMBROID, 5, {}, true},
    };
    for (const Case& c : cases) {
        Lua("lua_Embroid_ReleaseFashion() lua_Embroid_ClearCell(0)");
        OpenService(c.service);
        MessageIds();
        EXPECT_EQ(RightClick(CONTAINER_BAG, c.cell).result, 1) << c.service << " " << c.cell;
        EXPECT_EQ(MessageIds(), c.messages) << c.service << " " << c.cell;
        EXPECT_EQ(FashionSource(), c.placed ? c.cell : -1) << c.service << " " << c.cell;
    }

    // The split tab: the grade, the state and the time left (none for a
    // fashion without a time limit), and the result item by binding.
    OpenService(FUNC_EMBROID_SPLIT);
    host.facts().TakeScripts();
    RightClick(CONTAINER_BAG, 3);
    EXPECT_EQ(ScriptEvents({UI_EVENT_UPDATE_EMBROID_SPLIT}), (std::vector<std::string>{"537 4,3,''"}));
    EXPECT_EQ(Shown().at(EMBROID_CELL_SPLIT_RESULT).first, EMBROID_SPLIT_RESULT);
    struct Time {
        int seconds;
        const char* text;
    } times[] = {{2147483647, "24856天"}, {86401, "2天"}, {86400, "1天"}, {3601, "2小时"},
                 {3600, "1小时"},         {61, "2分钟"}, {60, "60秒"},  {1, "1秒"}};
    for (const Time& t : times) {
        host.items().Container(CONTAINER_BAG)->RemoveItem(5);
        Give(5, TIMED_FASHION, 1, FashionBytes({}, true, t.seconds));
        RightClick(CONTAINER_BAG, 5);
        EXPECT_EQ(ScriptEvents({UI_EVENT_UPDATE_EMBROID_SPLIT}),
                  (std::vector<std::string>{std::string("537 2,2,'") + t.text + "'"}))
            << t.seconds;
        EXPECT_EQ(Shown().at(EMBROID_CELL_SPLIT_RESULT).first, EMBROID_SPLIT_RESULT_BOUND);
    }
    // A locked fashion cannot be split.
    Give(6, FASHION, 1, {{item_instance::EQUIP_DATA + equip_data::LOCK_TIME, Int32(-1)}});
    MessageIds();
    RightClick(CONTAINER_BAG, 6);
    EXPECT_EQ(MessageIds(), (std::vector<int>{55186}));
    EXPECT_EQ(FashionSource(), 5);
}

// The dialog takes only drops from the bag onto its own containers, and on
// tabs 0 to 2 only its fashion cell places; right clicks only of bag cells.
TEST_F(EmbroiderTest, WhichDropsAndRightClicksAreTheDialogs) {
    Give(3, FASHION, 1);
    host.Give(CONTAINER_EQUIPPED, 2, FASHION, 1);
    EXPECT_EQ(Drop(CONTAINER_BAG, 3).result, 0);  // the dialog is closed
    OpenService(FUNC_EMBROID_OPEN);
    struct Case {
        int from, fromCell, to, toCell;
        int answer;
        bool placed;
    } cases[] = {
        {CONTAINER_EQUIPPED, 2, CONTAINER_OPERATION, 0, 0, false},
        {CONTAINER_BAG, 3, CONTAINER_BAG, 9, 0, false},
        {CONTAINER_BAG, 3, CONTAINER_OPERATION, 2, 1, false},  // consumed without effect
        {CONTAINER_BAG, 3, CONTAINER_OPERATION, 0, 1, true},
    };
    for (const Case& c : cases) {
        Lua("lua_Embroid_ReleaseFashion() lua_Embroid_ClearCell(0)");
        hostsim::StandIn::Mark mark = host.Now();
        Drop(c.from, c.fromCell, c.to, c.toCell);
        // The answer is the dialog's own unless another hook took the drop first.
        bool answered = false;
        for (const auto& call : host.CallsSince(mark, "IItemContainer::SetLock")) answered |= call.values[1].Int() == 3;
        EXPECT_EQ(answered, c.placed) << c.from << " " << c.to << " " << c.toCell;
        EXPECT_EQ(FashionSource(), c.placed ? 3 : -1) << c.from << " " << c.to << " " << c.toCell;
    }
    // A drop the dialog does not take reaches the item module: a move in the bag.
    Lua("lua_Embroid_ReleaseFashion() lua_Embroid_ClearCell(0)");
    host.facts().TakeRequests();
    Drop(CONTAINER_BAG, 3, CONTAINER_BAG, 12);
    EXPECT_EQ(host.facts().TakeRequests().size(), 1u);
    EXPECT_EQ(RightClick(CONTAINER_EQUIPPED, 2).result, 0);
    EXPECT_EQ(RightClick(CONTAINER_BAG, 3).result, 1);
    EXPECT_EQ(FashionSource(), 3);
    Lua("lua_Embroid_SetTab(3)");
    EXPECT_EQ(RightClick(CONTAINER_BAG, 3).result, 0);
}

TEST_F(EmbroiderTest, CellQueriesAndTheDialogAnswerHook) {
    std::string query = CellRecord(CONTAINER_OPERATION, 0, hook_query_cell::SIZE);
    EXPECT_EQ(host.Hook(UIHOOK_QUERY_CELL, query).result, 0);
    OpenService(FUNC_EMBROID);
    for (int container : {CONTAINER_OPERATION, CONTAINER_EMBROID_TRANSFER}) {
        hostsim::HookResult r = host.Hook(UIHOOK_QUERY_CELL, CellRecord(container, 0, hook_query_cell::SIZE));
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.record[25], 1);
        EXPECT_EQ(r.record[26], 0);
        EXPECT_EQ(r.record[28], 1);
    }
    // Another box's answer is not the dialog's.
    std::string answer(hook_answer::SIZE, '\0');
    bytes::Writer out(answer.data(), answer.size());
    out.I32(hook_answer::STYLE, 1);
    out.I32(hook_answer::ANSWER, 1);
    out.I32(hook_answer::BOX_ID, 24);
    EXPECT_EQ(host.Hook(UIHOOK_DIALOG_ANSWER, answer).result, 0);
    out.I32(hook_answer::BOX_ID, EMBROID_BOX_BOUND_SHUTTLES);
    EXPECT_EQ(host.Hook(UIHOOK_DIALOG_ANSWER, answer).result, 1);
}

class EmbroiderDrawing : public EmbroiderTest {
protected:
    void SetUp() override {
        EmbroiderTest::SetUp();
        OpenService(FUNC_EMBROID);
        GiveEmbroideredFashion(4);
        Give(7, MATERIAL, 2);
        RightClick(CONTAINER_BAG, 4);
    }
    // The frame drawn over a material cell, -1 for none; the clock moves on first.
    int FrameOf(int cell, int elapsed = 0) {
        host.AdvanceClock(elapsed);
        hostsim::StandIn::Mark mark = host.Now();
        EXPECT_EQ(DrawCell(CONTAINER_OPERATION, cell).result, 1);
        for (const auto& draw : host.CallsSince(mark, "IImage::DrawPart"))
            if (FileName(draw.values[0].Text()) == "effectembroid.gsa") return static_cast<int>(draw.values[3].Int());
        return -1;
    }
};

TEST_F(EmbroiderDrawing, AfterAnEmbroiderCellFourStepsItsFramesEvery20Milliseconds) {
    EXPECT_EQ(FrameOf(4), -1);
    MessageIds();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_EMBROID)), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{55164}));
    // The image's 8 frames, one per 20 ms of the host's tick, then still.
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) frames.push_back(FrameOf(4, 20));
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, -1, -1}));
    EXPECT_EQ(FrameOf(5), -1);  // the clear tool's cell stays still

    // A step waits for 20 ms; after a re-roll both cells run.
    Result(ResultBody(0, EQUIP_OP_EMBROID_RUB, {7, 0, 40, 0}));
    EXPECT_EQ(FrameOf(4, 20), 0);
    EXPECT_EQ(FrameOf(5, 0), 1);
    EXPECT_EQ(FrameOf(5, 19), 1);
    EXPECT_EQ(FrameOf(4, 1), 1);
    EXPECT_EQ(FrameOf(5, 0), 2);
}

// With both counters running, the material cells drawn with boxes at the
// ends of the int range: the item, its count and the animation's frame
// stay with the box, never wrapped around.
TEST_F(EmbroiderDrawing, RunningCountersDrawWithCellBoxesAtTheEndsOfTheIntRange) {
    Result(ResultBody(0, EQUIP_OP_EMBROID_RUB, {7, 0, 40, 0}));
    for (const ExtremeBox& box : kExtremeBoxes)
        for (int cell : {EMBROID_CELL_MATERIAL, EMBROID_CELL_CLEAR_TOOL}) {
            SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h << " cell "
                                              << cell);
            const hostsim::StandIn::Mark mark = host.Now();
            EXPECT_EQ(host.Hook(UIHOOK_CELL_DRAW, ExtremeCellRecord(box, CONTAINER_OPERATION, cell)).result, 1);
            EXPECT_FALSE(host.CallsSince(mark, "IImage::DrawPart").empty());
            // The frame is centred on the box's corner: half the box away.
            const int64_t half = std::max(std::llabs(box.w), std::llabs(box.h)) / 2;
            ExpectDrawnWithTheBox(box, host.DrawsSince(mark), half + 256);
        }
}

TEST_F(EmbroiderDrawing, CountsAndCountersSetByTheScript) {
    // The material count in white; none in red.
    hostsim::StandIn::Mark mark = host.Now();
    DrawCell(CONTAINER_OPERATION, 4);
    EXPECT_EQ(CountIn(host.DrawsSince(mark)), (CountDrawn{"2", 0xFFFFFFFFu}));
    mark = host.Now();
    DrawCell(CONTAINER_OPERATION, 5);
    EXPECT_EQ(CountIn(host.DrawsSince(mark)), (CountDrawn{"0", 0xFFFF0000u}));
    // Negative counters are stopped; one past the frames stops at the next
    // draw. The clock stands still, so no counter steps.
    struct Case {
        const char* call;
        int four, five;
    } cases[] = {
        {"lua_Embroid_SetAnimation(-5, 3)", -1, 3},
        {"lua_Embroid_SetAnimation(8, -1)", -1, -1},
        {"lua_Embroid_SetAnimation(7, 100000)", 7, -1},
        {"lua_Embroid_SetAnimation(2)", 7, -1},  // one argument changes nothing
    };
    for (const Case& c : cases) {
        Lua(c.call);
        EXPECT_EQ(FrameOf(4), c.four) << c.call;
        EXPECT_EQ(FrameOf(5), c.five) << c.call;
    }
    // Other cells and tabs are drawn by the host.
    EXPECT_EQ(DrawCell(CONTAINER_OPERATION, 0).result, 0);
    Lua("lua_Embroid_SetTab(1)");
    EXPECT_EQ(DrawCell(CONTAINER_OPERATION, 4).result, 0);
}

// The tool cursor: each tool arms its own cursor, a second pick arms the
// tool picked, and an application that is refused leaves it armed.
TEST_F(EmbroiderTest, TheToolCursor) {
    Give(1, CLEAR_TOOL, 1);
    Give(2, CUT_TOOL, 1);
    Give(3, RUB_TOOL, 1);
    Give(4, POTION, 1);
    Give(5, ROBE, 1);
    std::string cursor(hook_cursor::SIZE, '\0');
    auto queried = [&]() {
        hostsim::HookResult r = host.Hook(UIHOOK_QUERY_CURSOR, cursor);
        return r.result == 1 ? host.ui().QueryCursor() : std::string();
    };
    EXPECT_EQ(Pick(1), 1);
    EXPECT_EQ(host.ui().Cursor(), "EmbroidClearTool");
    EXPECT_EQ(Pick(2), 1);
    EXPECT_EQ(host.ui().Cursor(), "EmbroidCutTool");
    EXPECT_EQ(queried(), "EmbroidCutTool");
    EXPECT_EQ(Pick(4), 0);  // not a tool: the cursor ends
    EXPECT_EQ(queried(), "");
    EXPECT_EQ(Pick(3), 1);
    EXPECT_EQ(queried(), "EmbroidRubTool");
    host.Event(EVT_ITEM, ITEM_PICK_CANCEL);
    EXPECT_EQ(queried(), "");

    // Refused: no fashion, another tool than the one armed, the dialog open.
    EXPECT_EQ(Pick(2), 1);
    MessageIds();
    EXPECT_EQ(Apply(2, 5), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{55171}));
    EXPECT_EQ(Apply(1, 5), 0);  // the clear tool was not armed
    EXPECT_TRUE(MessageIds().empty());
    Give(6, FASHION, 1);
    OpenService(FUNC_EMBROID);
    EXPECT_EQ(Apply(2, 6), 0);
    EXPECT_EQ(queried(), "EmbroidCutTool");
    EXPECT_EQ(host.calls().Count("IVistapane::ResetCursor"), 0u);
}

TEST_F(EmbroiderTest, ACutToolAppliedToABagFashionOpensTheCutTab) {
    Give(2, CUT_TOOL, 1);
    GiveEmbroideredFashion(6);
    ASSERT_EQ(Pick(2), 1);
    host.facts().TakeScripts();
    hostsim::StandIn::Mark mark = host.Now();
    EXPECT_EQ(Apply(2, 6), 1);
    EXPECT_TRUE(Module()->IsDialogOpen());
    EXPECT_EQ(ScriptEvents({UI_EVENT_OPEN_EMBROID, UI_EVENT_UPDATE_EMBROID_CUT}),
              (std::vector<std::string>{"535 4,1", "541 "}));
    EXPECT_EQ(FashionSource(), 6);
    EXPECT_EQ(Locked(6), 1);
    EXPECT_EQ(Locked(2), 1);
    EXPECT_EQ(Shown(), (std::map<int, std::pair<int, int>>{{0, {FASHION, 1}}, {1, {20721010, 1}}, {3, {20721014, 1}}}));
    EXPECT_EQ(host.CallsSince(mark, "IWareloft::CancelTargetUse").size() +
                  host.RaisedSince(mark, EVT_ITEM, ITEM_PICK_CANCEL).size(),
              1u);
    std::string cursor(hook_cursor::SIZE, '\0');
    EXPECT_EQ(host.Hook(UIHOOK_QUERY_CURSOR, cursor).result, 0);  // the cursor is done
    EXPECT_EQ(Lua1("return lua_Embroid_IsToolBound()"), "0");
    Lua("lua_Embroid_ReleaseTool()");
    EXPECT_EQ(Locked(2), 0);
}

TEST_F(EmbroiderTest, TheClearAndRubbingTools) {
    Give(1, CLEAR_TOOL, 1, Bound(true));
    Give(3, RUB_TOOL, 1, {{item_instance::general::ATTR_KEY, Byte(5)}, {item_instance::general::USES, Int32(77)}});
    Give(8, RUB_TOOL, 1, {{item_instance::general::ATTR_KEY, Byte(18)}, {item_instance::general::USES, Int32(40)}});
    Give(9, RUB_TOOL, 1, {{item_instance::general::ATTR_KEY, Byte(99)}, {item_instance::general::USES, Int32(40)}});
    GiveEmbroideredFashion(6);
    Give(7, TIMED_FASHION, 1, FashionBytes({}, false, -1));
    ASSERT_EQ(Pick(1), 1);
    MessageIds();
    EXPECT_EQ(Apply(1, 7), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{55169}));
    host.facts().TakeScripts();
    EXPECT_EQ(Apply(1, 6), 1);
    EXPECT_EQ(ScriptEvents({UI_EVENT_OPEN_EMBROID, UI_EVENT_UPDATE_EMBROID_CLEAR}),
              (std::vector<std::string>{"535 3,1", "540 "}));
    EXPECT_EQ(Lua1("return lua_Embroid_IsToolBound()"), "1");
    Lua("lua_Embroid_SetTab(-1) lua_Embroid_ReleaseFashion() lua_Embroid_ReleaseTool()");

    // The rubbing tool: an attribute the fashion has embroidered already is refused.
    ASSERT_EQ(Pick(3), 1);
    EXPECT_EQ(Apply(3, 7), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{55173}));
    EXPECT_EQ(Apply(3, 6), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{55174}));
    ASSERT_EQ(Pick(8), 1);
    EXPECT_EQ(Apply(8, 6), 1);
    EXPECT_EQ(ScriptEvents({UI_EVENT_OPEN_EMBROID, UI_EVENT_UPDATE_EMBROID_RUBBING}),
              (std::vector<std::string>{"535 5,1", "542 18,40"}));
    EXPECT_EQ(Shown().at(EMBROID_CELL_MATERIAL).first, RUB_TOOL);
    EXPECT_EQ(Referenced(8), 1);
    // An attribute without a hole item is carried as none.
    Lua("lua_Embroid_SetTab(-1) lua_Embroid_ReleaseFashion() lua_Embroid_ReleaseTool()");
    EXPECT_EQ(Locked(8), 0);
    ASSERT_EQ(Pick(9), 1);
    EXPECT_EQ(Apply(9, 6), 1);
    EXPECT_EQ(ScriptEvents({UI_EVENT_UPDATE_EMBROID_RUBBING}), (std::vector<std::string>{"542 -1,-1"}));
}

// The transfer tab stages bound fashions into the item module's slots.
class EmbroiderTransfer : public EmbroiderTest {
protected:
    IHostItem* ResultItem() { return Items()->GetPutResultItem(); }
    std::string TransferReply(int id) {
        std::string instance = EquipInstanceBlock(id);
        bytes::Writer(instance.data(), instance.size()).U8(item_instance::BOUND, 1);
        return ResultBody(0, EQUIP_OP_EMBROID_TRANSFER) + instance;
    }
    std::string Tooltip(int cell) {
        const std::string record = CellRecord(CONTAINER_EMBROID_TRANSFER, cell, hook_tooltip::SIZE);
        hostsim::HookResult r = host.Hook(UIHOOK_CELL_TOOLTIP, record);
        EXPECT_EQ(r.result, 1);
        return std::string(r.record.c_str() + hook_tooltip::TEXT);
    }
};

TEST_F(EmbroiderTransfer, StagingTheTwoFashionsTheRequestAndItsResult) {
    Give(3, FASHION, 1, FashionBytes({{0, 2, 21, 30}}, true));
    Give(4, TIMED_FASHION, 1, FashionBytes({}, true, 500));
    Give(5, FASHION, 1);  // not bound
    host.MainPlayer();  // for the items' tooltips
    EXPECT_EQ(OpenService(FUNC_EMBROID_TRANSFER), 1);
    EXPECT_EQ(ScriptEvents({UI_EVENT_OPEN_EMBROID}), (std::vector<std::string>{"535 6,1"}));
    EXPECT_EQ(host.Capacity(CONTAINER_EMBROID_TRANSFER), 10);
    EXPECT_EQ(Tooltip(0), "放入要集成的时装");
    EXPECT_EQ(Tooltip(1), "放入要需要转移的时装");
    EXPECT_EQ(Tooltip(2), "");

    host.facts().TakeMessages();
    EXPECT_EQ(RightClick(CONTAINER_BAG, 5).result, 1);
    auto messages = host.facts().TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, MESSAGE_FREE_TEXT);
    EXPECT_EQ(messages[0].text, "只有绑定的时装才能进行属性转移");
    Lua("lua_SendAttrChangeReqToSvr()");
    EXPECT_TRUE(WorkshopRequests().empty());  // nothing staged

    EXPECT_EQ(Drop(CONTAINER_BAG, 4, CONTAINER_EMBROID_TRANSFER, EMBROID_RESULT_CELL).result, 1);
    EXPECT_EQ(Items()->GetPutItem(0), -1);  // the result's cell takes nothing
    EXPECT_EQ(Drop(CONTAINER_BAG, 4, CONTAINER_EMBROID_TRANSFER, EMBROID_TRANSFER_GIVER).result, 1);
    Lua("lua_SendAttrChangeReqToSvr()");
    EXPECT_TRUE(WorkshopRequests().empty());  // one slot only
    EXPECT_EQ(RightClick(CONTAINER_BAG, 3).result, 1);  // the first free slot
    EXPECT_EQ(Items()->GetPutItem(EMBROID_TRANSFER_RECEIVER), 3);
    EXPECT_EQ(Locked(3), 1);
    EXPECT_NE(Tooltip(0), "放入要集成的时装");

    Lua("lua_SendAttrChangeReqToSvr()");
    auto sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_EMBROID_TRANSFER);
    // The giving fashion (slot 1) first, then the receiving one.
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(RequestBytes({32, 1, 0xFF, 4, 1, 1, 0xFF, 3, 1})));

    MessageIds();
    EXPECT_EQ(Result(ResultBody(20001, EQUIP_OP_EMBROID_TRANSFER)), 0);
    EXPECT_TRUE(MessageIds().empty());  // a failed transfer shows nothing
    EXPECT_EQ(Result(TransferReply(FASHION)), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{22817}));
    EXPECT_EQ(Locked(3), 0);
    EXPECT_EQ(Items()->GetPutItem(0), -1);
    ASSERT_NE(ResultItem(), nullptr);
    EXPECT_EQ(ResultItem()->GetId(), FASHION);
    EXPECT_EQ(bytes::View(ResultItem()->GetInstance(), item_instance::SIZE).U8(item_instance::BOUND), 1);
    EXPECT_NE(Tooltip(EMBROID_RESULT_CELL), "");
    // The result's cell is drawn by the dialog, the panel's other cells by the host.
    hostsim::StandIn::Mark mark = host.Now();
    EXPECT_EQ(DrawCell(CONTAINER_EMBROID_TRANSFER, EMBROID_RESULT_CELL).result, 1);
    EXPECT_FALSE(host.DrawsSince(mark).empty());
    EXPECT_EQ(DrawCell(CONTAINER_EMBROID_TRANSFER, 0).result, 0);

    // A second result takes the place of the first; staging anew drops it.
    Result(TransferReply(TIMED_FASHION));
    EXPECT_EQ(ResultItem()->GetId(), TIMED_FASHION);
    RightClick(CONTAINER_BAG, 3);
    EXPECT_EQ(ResultItem(), nullptr);
}

// Opening the tab again gives back what the last panel staged and made
// before the slots start anew.
TEST_F(EmbroiderTransfer, OpeningTheTabAgainGivesTheStagedFashionsBack) {
    Give(3, FASHION, 1, Bound(true));
    Give(4, FASHION, 1, Bound(true));
    OpenService(FUNC_EMBROID_TRANSFER);
    RightClick(CONTAINER_BAG, 3);
    Result(TransferReply(FASHION));
    RightClick(CONTAINER_BAG, 4);
    Result(TransferReply(FASHION));  // the result stays, the slots are given back
    RightClick(CONTAINER_BAG, 3);
    ASSERT_EQ(Locked(3), 1);
    ASSERT_NE(Shown(CONTAINER_EMBROID_TRANSFER).count(0), 0u);
    OpenService(FUNC_EMBROID_TRANSFER);
    EXPECT_EQ(Locked(3), 0);
    EXPECT_EQ(Items()->GetPutItem(0), -1);
    EXPECT_TRUE(Shown(CONTAINER_EMBROID_TRANSFER).empty());
    EXPECT_EQ(ResultItem(), nullptr);
    EXPECT_EQ(Referenced(3), 0);
}

TEST_F(EmbroiderTest, LuaFunctionsOfTheDialogsState) {
    EXPECT_EQ(Lua("return lua_Embroid_GetShuttleCost(0), lua_Embroid_GetShuttleCost(1), lua_Embroid_GetShuttleCost(2), "
                  "lua_Embroid_GetShuttleCost(3), lua_Embroid_GetShuttleCost(-1)"),
              (std::vector<std::string>{"1", "2", "6", "nil", "nil"}));
    for (const char* call : {"lua_Embroid_SetTab(7)", "lua_Embroid_SetTab(-2)", "lua_Embroid_SetTab()"}) {
        Lua(call);
        EXPECT_FALSE(Module()->IsDialogOpen()) << call;
    }
    Lua("lua_Embroid_SetTab(5)");
    EXPECT_TRUE(Module()->IsDialogOpen());
    Lua("lua_Embroid_SetTab(-1)");
    EXPECT_FALSE(Module()->IsDialogOpen());

    // A cell outside the dialog's names no cell of the container.
    for (const char* call : {"lua_Embroid_ClearCell(64)", "lua_Embroid_ClearCell(-1)", "lua_Embroid_ClearCell(1e10)"})
        Lua(call);
    EXPECT_EQ(host.items().RefusedCells(), 0);

    // The busy state while the dialog works.
    hostsim::Actor& player = host.MainPlayer();
    Lua("lua_Embroid_SetBusyState(1)");
    EXPECT_TRUE(player.state().current.count(EMBROID_BUSY_STATE));
    Lua("lua_Embroid_SetBusyState(0)");
    EXPECT_FALSE(player.state().current.count(EMBROID_BUSY_STATE));

    // Another service leaves the dialog closed.
    EXPECT_EQ(OpenService(FUNC_EQUIP), 0);
    EXPECT_FALSE(Module()->IsDialogOpen());
}

}  // namespace
