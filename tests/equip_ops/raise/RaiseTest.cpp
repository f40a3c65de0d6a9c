// Wash and raise through the real libraries in the stand-in host: the six
// cells and what they take, the success rate, the costs, the confirmation
// of copies that would lose something, the requests and their results. The
// sword and the costs (row 48 of table 92: wash 5000 silver and 2 stones,
// raise 8000 and 3, rates 30, 20, 10 and 18 a copy) are the demo world's.
#include "AttrWorkshopTest.h"
#include "EquipRaise.h"
#include "IEquipRaise.h"

namespace {

constexpr int SWORD = 10140001;       // quality 2
constexpr int OTHER_SWORD = 10100001; // another name
constexpr int SAME_NAME_BETTER = 10149001;  // the sword's name, quality 3
constexpr int POTION = 20100001;

class Raise : public AttrWorkshopTest {
protected:
    void BeforeStart() override {
        PutPiece({SAME_NAME_BETTER, {}, {}, {{equip_record::QUALITY, 3}}, "青云剑"});
    }
    IEquipRaise* Module() { return static_cast<IEquipRaise*>(host.registry().FindModule(KEY_EQUIP_RAISE)); }
    void OpenWash() { Lua("lua_OpenEquipWashUI(1)"); }
    void OpenRaise() { Lua("lua_OpenEquipRaiseUI(1)"); }
    int DropInto(int bagCell, int cell, int container = CONTAINER_EQUIP_WASH) {
        return BeforeDrop(CONTAINER_BAG, bagCell, container, cell);
    }
    static std::map<size_t, std::string> Step(int step) { return EquipBytes({{equip_data::STEP, Byte(step)}}); }
    void Money(int silver) {
        Items()->SetSilver1(silver);
        Items()->SetSilver2(0);
    }
    // The sword at step 1 in bag cell 2 and `copies` copies in cells 3 on, in
    // the open wash dialog's cells.
    void WashWith(int copies) {
        Give(2, SWORD, 1, Step(1));
        OpenWash();
        DropInto(2, 0);
        for (int k = 0; k < copies; ++k) {
            Give(3 + k, SWORD, 1, Step(k % 3));
            DropInto(3 + k, 1 + k);
        }
    }
    void Stones(int count) { Give(20, WASH_STONE, count); }
    std::string LastRate(const hostsim::StandIn::Mark& mark) {
        std::string rate = "none";
        for (const hostsim::ScriptEvent& s : host.ScriptsSince(mark))
            if (s.id == UI_EVENT_UPDATE_EQUIP_RAISE && s.args.rfind("1, ", 0) == 0) rate = s.args.substr(3);
        return rate;
    }
    std::vector<int> Referenced(std::initializer_list<int> cells) {
        std::vector<int> out;
        for (int cell : cells) out.push_back(WorkshopTest::Referenced(cell));
        return out;
    }
};

TEST_F(Raise, AWashFromTheCopiesToTheResult) {
    hostsim::StandIn::Mark mark = MarkNow();
    OpenWash();
    EXPECT_TRUE(Module()->IsDialogOpen());
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"486 0", "487 1, 0"}));

    // The sword at step 1: rate 20; five copies add 18 each, up to 100.
    Give(2, SWORD, 1, Step(1));
    mark = MarkNow();
    EXPECT_EQ(DropInto(2, 0), 1);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"486 1", "487 1, 20"}));
    std::vector<std::string> rates;
    for (int k = 0; k < 5; ++k) {
        std::map<size_t, std::string> patches = Step(0);
        if (k == 2) patches[item_instance::EQUIP_DATA + equip_data::HOLES_FILLED] = Byte(1);  // a card inlaid
        Give(3 + k, SWORD, 1, patches);
        mark = MarkNow();
        EXPECT_EQ(DropInto(3 + k, 1 + k, k % 2 ? CONTAINER_EQUIP_RAISE : CONTAINER_EQUIP_WASH), 1);
        rates.push_back(LastRate(mark));
    }
    EXPECT_EQ(rates, (std::vector<std::string>{"38", "56", "74", "92", "100"}));
    EXPECT_EQ(Referenced({2, 3, 4, 5, 6, 7}), (std::vector<int>{1, 1, 1, 1, 1, 1}));

    // A copy with a card inlaid asks first; OK sends the wash.
    Money(5000);
    Stones(2);
    mark = MarkNow();
    Numbers();
    EXPECT_EQ(Button(RAISE_BUTTON_WASH), 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{RAISE_BOX_WASH}));
    EXPECT_TRUE(RequestsSince(mark).empty());
    EXPECT_EQ(BoxAnswer(RAISE_BOX_WASH, 1), 1);
    std::vector<hostsim::Request> sent = RequestsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_EQUIP_WASH);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(RequestBytes({28, 1, 0xFF, 2, 1, 5, 1, 0xFF, 3, 1, 1, 0xFF, 4, 1, 1, 0xFF, 5, 1,
                                                    1, 0xFF, 6, 1, 1, 0xFF, 7, 1})));

    // The wash took: the copies are used up, the sword is shown afresh from
    // its bag cell (no other container is touched).
    mark = MarkNow();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_WASH, {1})), 1);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"text 53000 /C34洗练成功！", "486 1", "487 1, 20"}));
    EXPECT_EQ(Referenced({2, 3, 4, 5, 6, 7}), (std::vector<int>{1, 0, 0, 0, 0, 0}));
    for (const hostsim::CallRecord& call : host.CallsSince(mark, "IGoodsbase::GetContainer"))
        EXPECT_NE(call.values[0], hostsim::Value(CONTAINER_EQUIP_WASH));
}

TEST_F(Raise, AWashThatDidNotTakeStillUsesTheCopies) {
    WashWith(2);
    Money(5000);
    Stones(2);
    hostsim::StandIn::Mark mark = MarkNow();
    Button(RAISE_BUTTON_WASH);
    ASSERT_EQ(RequestsSince(mark).size(), 1u);
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_WASH, {0})), 1);
    EXPECT_EQ(FreeTexts(), (std::vector<std::string>{"洗练失败！"}));
    EXPECT_EQ(Referenced({2, 3, 4}), (std::vector<int>{1, 0, 0}));
    // A refused wash shows its number and keeps the copies.
    WashWith(0);
    for (int k = 0; k < 2; ++k) DropInto(3 + k, 1 + k);
    Numbers();
    EXPECT_EQ(Result(ResultBody(20001, EQUIP_OP_WASH)), 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{20001}));
    EXPECT_EQ(Referenced({3, 4}), (std::vector<int>{1, 1}));
}

// The request is built anew for every wash: a wash with fewer copies than
// the last carries none of the last one's.
TEST_F(Raise, EveryWashIsBuiltAnew) {
    WashWith(5);
    Money(10000);
    Stones(4);
    Button(RAISE_BUTTON_WASH);
    Result(ResultBody(0, EQUIP_OP_WASH, {0}));
    for (int k = 0; k < 2; ++k) DropInto(3 + k, 1 + k);
    hostsim::StandIn::Mark mark = MarkNow();
    Button(RAISE_BUTTON_WASH);
    std::vector<hostsim::Request> sent = RequestsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(RequestBytes({28, 1, 0xFF, 2, 1, 2, 1, 0xFF, 3, 1, 1, 0xFF, 4, 1})));
}

TEST_F(Raise, WhatTheCellsTake) {
    Give(1, POTION, 1);
    Give(2, SWORD, 1, Step(1));
    Give(3, OTHER_SWORD, 1);
    Give(4, SAME_NAME_BETTER, 1);
    Give(5, SWORD, 1, Step(0));
    OpenWash();
    struct Case {
        int bagCell, cell;
        std::vector<int> numbers;
        bool placed;
    } cases[] = {
        {5, 1, {}, false},       // a copy without the piece
        {1, 0, {54136}, false},  // not equipment
        {2, 0, {}, true},
        {2, 1, {}, false},       // the piece as its own copy
        {3, 1, {}, false},       // another name
        {4, 1, {}, false},       // another quality
        {5, 6, {}, false},       // no such cell
        {5, 1, {}, true},        // another step is no matter in the wash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bagCell) + " -> " + std::to_string(c.cell));
        Numbers();
        hostsim::StandIn::Mark mark = MarkNow();
        EXPECT_EQ(DropInto(c.bagCell, c.cell), 1);
        EXPECT_EQ(Numbers(), c.numbers);
        EXPECT_EQ(!host.ScriptsSince(mark).empty(), c.placed);
    }
    // A right click on a bag item is swallowed and places nothing.
    hostsim::StandIn::Mark mark = MarkNow();
    EXPECT_EQ(RightClick(CONTAINER_BAG, 5).result, 1);
    EXPECT_TRUE(host.ScriptsSince(mark).empty());
    // Dragging the piece out empties every cell.
    EXPECT_EQ(BeforeDrop(CONTAINER_EQUIP_RAISE, 0, CONTAINER_BAG, 30), 0);
    EXPECT_EQ(Referenced({2, 5}), (std::vector<int>{0, 0}));
    // The raise takes copies of the same step only.
    Lua("lua_OpenEquipWashUI(0)");
    OpenRaise();
    DropInto(2, 0, CONTAINER_EQUIP_RAISE);
    mark = MarkNow();
    DropInto(5, 1, CONTAINER_EQUIP_RAISE);
    EXPECT_TRUE(host.ScriptsSince(mark).empty());
    // Closed, the dialog takes nothing.
    Lua("lua_OpenEquipRaiseUI(0)");
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_EQ(Referenced({2}), (std::vector<int>{0}));
    EXPECT_EQ(DropInto(2, 0), 0);
    EXPECT_EQ(RightClick(CONTAINER_BAG, 2).result, 0);
}

TEST_F(Raise, WhatAWashAndARaiseCost) {
    struct Case {
        bool raise;
        int silver, stones, copies;
        std::vector<int> numbers;
        bool sent;
    } cases[] = {
        {false, 4999, 2, 1, {20188}, false},
        {false, 5000, 1, 1, {20187}, false},
        {false, 5000, 2, 0, {}, true},     // a wash without copies goes
        {true, 8000, 3, 0, {20190}, false},
        {true, 7999, 3, 1, {20192}, false},
        {true, 8000, 2, 1, {20191}, false},
        {true, 8000, 3, 1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.raise) + " " + std::to_string(c.silver) + " " + std::to_string(c.stones));
        Lua("lua_OpenEquipWashUI(0)");
        Lua("lua_OpenEquipRaiseUI(0)");
        for (int cell = 2; cell <= 20; ++cell) host.items().Container(CONTAINER_BAG)->EmptyCell(cell);
        Give(2, SWORD, 1, Step(1));
        if (c.raise) OpenRaise(); else OpenWash();
        const int container = c.raise ? CONTAINER_EQUIP_RAISE : CONTAINER_EQUIP_WASH;
        DropInto(2, 0, container);
        for (int k = 0; k < c.copies; ++k) {
            Give(3 + k, SWORD, 1, Step(1));
            DropInto(3 + k, 1 + k, container);
        }
        Money(c.silver);
        Stones(c.stones);
        Numbers();
        hostsim::StandIn::Mark mark = MarkNow();
        EXPECT_EQ(Button(c.raise ? RAISE_BUTTON_RAISE : RAISE_BUTTON_WASH), 1);
        EXPECT_EQ(Numbers(), c.numbers);
        EXPECT_EQ(RequestsSince(mark).size(), c.sent ? 1u : 0u);
    }
    // Without the piece nothing is asked or sent.
    Lua("lua_OpenEquipRaiseUI(0)");
    OpenWash();
    hostsim::StandIn::Mark mark = MarkNow();
    Numbers();
    Button(RAISE_BUTTON_WASH);
    EXPECT_TRUE(Numbers().empty());
    EXPECT_TRUE(RequestsSince(mark).empty());
}

TEST_F(Raise, ARaiseFromTheCopyToTheResult) {
    Give(2, SWORD, 1, Step(1));
    Give(3, SWORD, 1, Step(1));
    hostsim::StandIn::Mark mark = MarkNow();
    OpenRaise();
    DropInto(2, 0, CONTAINER_EQUIP_RAISE);
    DropInto(3, 1, CONTAINER_EQUIP_RAISE);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"486 2", "487 1, 0", "486 2", "487 1, 20", "486 3", "487 1, 38"}));
    Money(8000);
    Stones(3);
    mark = MarkNow();
    Button(RAISE_BUTTON_RAISE);
    std::vector<hostsim::Request> sent = RequestsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_EQUIP_RAISE);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(RequestBytes({29, 1, 0xFF, 2, 1, 1, 1, 0xFF, 3, 1})));
    mark = MarkNow();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_RAISE)), 1);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"486 2", "text 53000 /C34晋级成功！"}));
    EXPECT_EQ(Referenced({2, 3}), (std::vector<int>{1, 0}));

    // A copy whose equipment skill would be lost asks first.
    Give(4, SWORD, 1, EquipBytes({{equip_data::STEP, Byte(1)}, {equip_data::SKILL_ID, std::string("\x01\x00\x00\x00", 4)}}));
    DropInto(4, 1, CONTAINER_EQUIP_RAISE);
    Numbers();
    Button(RAISE_BUTTON_RAISE);
    EXPECT_EQ(Numbers(), (std::vector<int>{RAISE_BOX_RAISE}));
    mark = MarkNow();
    EXPECT_EQ(BoxAnswer(RAISE_BOX_RAISE, 0), 1);
    EXPECT_TRUE(RequestsSince(mark).empty());
}

// The four hooks of the wash's container, those of the raise's, then the bag's right click.
TEST_F(Raise, HooksInTheirOrder) {
    EXPECT_EQ(RegisteredHooks("EquipRaise"), (std::vector<std::string>{"31/1659", "17/1659", "10/1659", "15/1659", "31/1660",
                                                                       "17/1660", "10/1660", "15/1660", "15/1"}));
}

TEST_F(Raise, TheDialogsAndTheirCells) {
    hostsim::StandIn::Mark mark = MarkNow();
    OpenService(FUNC_EQUIP_WASH);
    OpenService(FUNC_EQUIP_RAISE);
    Give(20, WASH_STONE, 7);
    OpenService(FUNC_EQUIP_WASH);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"485 1", "487 0, 0", "485 3", "487 0, 0", "485 1", "487 0, 7"}));
    // A bag update shows the stones again while the dialog is open.
    OpenWash();
    mark = MarkNow();
    host.Server(MSG_PACKAGE, std::string(2, '\0'));
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"487 0, 7"}));

    EXPECT_EQ(Lua1("local t = lua_GetEquipRaiseInfo(0); return t.WashMoney .. ' ' .. t.RaiseMoney .. ' ' .. "
                   "t.WashItemNum .. ' ' .. t.RaiseItemNum .. ' ' .. t.WashLV1Rate .. ' ' .. t.WashLV2Rate .. ' ' .. "
                   "t.WashLV3Rate .. ' ' .. t.WashAddRate"),
              "5000 8000 2 3 30 20 10 18");
    host.tables().RemoveNumbered(RAISE_COST_TABLE);
    host.Stop();
    host.Start();
    EXPECT_EQ(Lua1("return lua_GetEquipRaiseInfo(0)"), "nil");

    OpenWash();
    Give(2, SWORD, 1);
    DropInto(2, 0);
    EXPECT_EQ(Query(CONTAINER_EQUIP_RAISE, 0).record.substr(24, 5), std::string("\0\1\1\0\1", 5));
    EXPECT_EQ(Tooltip(CONTAINER_EQUIP_WASH, 0).result, 1);
    EXPECT_EQ(Tooltip(CONTAINER_EQUIP_WASH, 6).result, 0);
    mark = MarkNow();
    EXPECT_EQ(DrawCell(CONTAINER_EQUIP_RAISE, 0).result, 1);
    EXPECT_FALSE(host.DrawsSince(mark).empty());
    EXPECT_EQ(DrawCell(CONTAINER_EQUIP_RAISE, 9).result, 1);
    EXPECT_EQ(RightClick(CONTAINER_EQUIP_RAISE, 0).result, 0);
    EXPECT_EQ(Referenced({2}), (std::vector<int>{0}));
}

}  // namespace
