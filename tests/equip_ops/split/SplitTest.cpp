// The equipment split through the real libraries in the stand-in host: the
// two tabs and their buttons, what each tab may split, the preview of what
// comes out, the requests and their results. The blade and split row 3
// (materials 20800011 x 2 and 20800012 x 1, refine stones by refine level)
// are the demo world's; the tests add pieces and rows of their own.
#include "AttrWorkshopTest.h"
#include "EquipSplit.h"
#include "IEquipSplit.h"
#include "host/HostKeys.h"

namespace {

constexpr int BLADE = 10150001;          // dismantlable, split row 3
constexpr int FIXED_BLADE = 10159001;    // not dismantlable, row 3
constexpr int ROWLESS_BLADE = 10159002;  // dismantlable, no row
constexpr int TOP_BLADE = 10159003;      // row 9: only refine level 16 returns something, no materials
constexpr int POTION = 20100001;
constexpr int STONE = 20346030;

const char kRefineTab[] = "UI.vistapane.SplitDlg_Refine";
const char kMaterialTab[] = "UI.vistapane.SplitDlg_Material";
const char kRefineButton[] = "UI.vistapane.SplitDlg_Refine.ConfirmButton";
const char kMaterialButton[] = "UI.vistapane.SplitDlg_Material.ConfirmButton";

class Split : public AttrWorkshopTest {
protected:
    void BeforeStart() override {
        PutPiece({FIXED_BLADE, {}, {}, {{equip_record::SPLIT_KEY, 3}}});
        PutPiece({ROWLESS_BLADE, {}, {}, {{equip_record::SPLIT_KEY, 8}, {equip_record::DISMANTLABLE, 1}}});
        PutPiece({TOP_BLADE, {}, {}, {{equip_record::SPLIT_KEY, 9}, {equip_record::DISMANTLABLE, 1}}});
        hostsim::DataTable* rows = host.tables().FindNumbered(SPLIT_TABLE);
        ASSERT_NE(rows, nullptr);
        bytes::Writer row(rows->AddRow(std::string()), rows->RowSize());
        row.U8(0, 9);
        row.I32(split_row::REFINE_ITEM, STONE);
        row.I16(split_row::REFINE_AMOUNTS + 2 * 15, 7);  // level 16, the row's last bytes
    }
    IEquipSplit* Module() { return static_cast<IEquipSplit*>(host.registry().FindModule(KEY_EQUIP_SPLIT)); }
    void OpenUi(int tab) { Lua("lua_EquipSplit_OpenUI(" + std::to_string(tab) + ")"); }
    int DropInto(int bagCell, int container, int cell = 0) { return BeforeDrop(CONTAINER_BAG, bagCell, container, cell); }
    static std::map<size_t, std::string> Level(int level) { return EquipBytes({{equip_data::STRENGTHEN_LEVEL, Byte(level)}}); }
    // The last value a control's property was set to, -1 when never.
    double Property(const char* control, int kind) {
        const auto& properties = host.ui().Control(control)->Properties();
        auto it = properties.find(kind);
        return it == properties.end() ? -1 : it->second.number;
    }
    // The cells of a container that draw something, and the count each shows.
    std::map<int, int> Shown(int container) {
        std::map<int, int> cells;
        for (int cell = 0; cell < SPLIT_GROUP_CELLS; ++cell) {
            hostsim::StandIn::Mark mark = MarkNow();
            if (DrawCell(container, cell).result == 1 && !host.DrawsSince(mark).empty()) cells[cell] = 1;
        }
        return cells;
    }
    using AttrWorkshopTest::Shown;
};

TEST_F(Split, ARefineSplitFromThePieceToTheResult) {
    EXPECT_EQ(OpenService(FUNC_SPLIT_REFINE), 0);
    EXPECT_EQ(Property(kRefineTab, UIVALUE_PLAY_EFFECT), 1);
    EXPECT_EQ(Property(kMaterialTab, UIVALUE_PLAY_EFFECT), -1);
    OpenUi(SPLIT_TAB_REFINE);
    EXPECT_TRUE(Module()->IsDialogOpen());
    EXPECT_EQ(Property(kRefineButton, UIVALUE_ENABLE), 0);

    // Refine level 5 returns three stones.
    Give(4, BLADE, 1, Level(5));
    hostsim::StandIn::Mark mark = MarkNow();
    EXPECT_EQ(DropInto(4, CONTAINER_SPLIT_REFINE), 1);
    EXPECT_EQ(Property(kRefineButton, UIVALUE_ENABLE), 1);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"445 0, 0, 3"}));
    EXPECT_EQ(Shown(CONTAINER_SPLIT_REFINE), (std::map<int, int>{{0, 1}}));
    EXPECT_EQ(Shown(CONTAINER_SPLIT_REFINE_RESULTS), (std::map<int, int>{{0, 1}}));
    EXPECT_EQ(Referenced(4), 1);

    mark = MarkNow();
    EXPECT_EQ(Button(SPLIT_BUTTON_REFINE), 1);
    std::vector<hostsim::Request> sent = RequestsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_SPLIT_REFINE);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(RequestBytes({10, 1, 0xFF, 4, 1})));

    mark = MarkNow();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_SPLIT_REFINE)), 1);
    EXPECT_EQ(Property(kRefineButton, UIVALUE_ENABLE), 0);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"445 0, 0, 0"}));
    EXPECT_TRUE(Shown(CONTAINER_SPLIT_REFINE).empty());
    EXPECT_TRUE(Shown(CONTAINER_SPLIT_REFINE_RESULTS).empty());
    EXPECT_EQ(Referenced(4), 0);
}

TEST_F(Split, AMaterialSplit) {
    OpenService(FUNC_SPLIT_MATERIAL);
    EXPECT_EQ(Property(kMaterialTab, UIVALUE_PLAY_EFFECT), 1);
    OpenUi(SPLIT_TAB_MATERIAL);
    Give(4, BLADE, 1);
    EXPECT_EQ(DropInto(4, CONTAINER_SPLIT_MATERIAL), 1);
    EXPECT_EQ(Property(kMaterialButton, UIVALUE_ENABLE), 1);
    EXPECT_EQ(Shown(CONTAINER_SPLIT_MATERIAL_RESULTS), (std::map<int, int>{{0, 1}, {1, 1}}));
    EXPECT_EQ(Tooltip(CONTAINER_SPLIT_MATERIAL_RESULTS, 1).result, 1);
    EXPECT_EQ(Tooltip(CONTAINER_SPLIT_MATERIAL_RESULTS, 2).result, 0);

    hostsim::StandIn::Mark mark = MarkNow();
    EXPECT_EQ(Button(SPLIT_BUTTON_MATERIAL), 1);
    std::vector<hostsim::Request> sent = RequestsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_SPLIT_MATERIAL);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(RequestBytes({9, 1, 0xFF, 4, 1})));
    Numbers();
    EXPECT_EQ(Result(ResultBody(20001, EQUIP_OP_SPLIT_MATERIAL)), 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{20001}));
    EXPECT_EQ(Referenced(4), 1);
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_SPLIT_MATERIAL)), 1);
    EXPECT_EQ(Property(kMaterialButton, UIVALUE_ENABLE), 0);
    EXPECT_TRUE(Shown(CONTAINER_SPLIT_MATERIAL_RESULTS).empty());
    EXPECT_EQ(Referenced(4), 0);
}

TEST_F(Split, WhatEachTabSplits) {
    Give(1, POTION, 1);
    Give(2, FIXED_BLADE, 1, Level(5));
    Give(3, ROWLESS_BLADE, 1, Level(5));
    Give(4, BLADE, 1, Level(0));
    Give(5, BLADE, 1, Level(17));
    Give(6, TOP_BLADE, 1, Level(15));
    Give(7, TOP_BLADE, 1, Level(16));
    Give(8, BLADE, 1, Level(16));
    OpenUi(SPLIT_TAB_REFINE);
    struct Case {
        int tab, bagCell;
        std::vector<int> numbers;
    } cases[] = {
        {SPLIT_TAB_REFINE, 1, {TEXT_SPLIT_NOT_EQUIPMENT}},
        {SPLIT_TAB_REFINE, 2, {TEXT_SPLIT_NOT_DISMANTLABLE}},
        {SPLIT_TAB_REFINE, 3, {TEXT_SPLIT_NO_REFINE_ROW}},
        {SPLIT_TAB_REFINE, 4, {TEXT_SPLIT_REFINE_LEVEL}},  // level 0
        {SPLIT_TAB_REFINE, 5, {TEXT_SPLIT_REFINE_LEVEL}},  // level 17
        {SPLIT_TAB_REFINE, 6, {TEXT_SPLIT_REFINE_LEVEL}},  // nothing for level 15
        {SPLIT_TAB_REFINE, 7, {}},                         // level 16: the row's last amount
        {SPLIT_TAB_REFINE, 8, {}},
        {SPLIT_TAB_MATERIAL, 1, {TEXT_SPLIT_NO_MATERIAL}},
        {SPLIT_TAB_MATERIAL, 3, {TEXT_SPLIT_NO_MATERIAL_ROW}},
        {SPLIT_TAB_MATERIAL, 7, {TEXT_SPLIT_NO_MATERIAL}},  // a row without materials
        {SPLIT_TAB_MATERIAL, 2, {}},                        // the material split takes any piece of a row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + ":" + std::to_string(c.bagCell));
        Lua("lua_EquipSplit_CloseUI(0)");
        OpenUi(c.tab);
        Numbers();
        DropInto(c.bagCell, c.tab == SPLIT_TAB_REFINE ? CONTAINER_SPLIT_REFINE : CONTAINER_SPLIT_MATERIAL);
        EXPECT_EQ(Numbers(), c.numbers);
        EXPECT_EQ(Referenced(c.bagCell), c.numbers.empty() ? 1 : 0);
    }
    // Level 16 previews its own amount.
    Lua("lua_EquipSplit_CloseUI(0)");
    OpenUi(SPLIT_TAB_REFINE);
    hostsim::StandIn::Mark mark = MarkNow();
    DropInto(7, CONTAINER_SPLIT_REFINE);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"445 0, 0, 7"}));
}

// A staged piece is found again in its bag cell for each preview; when the
// cell holds another kind of item by then (a potion, whose record is shorter
// than a piece's), the preview reads no equipment record from it.
TEST_F(Split, APieceWhoseCellNowHoldsAPotionPreviewsNothing) {
    OpenUi(SPLIT_TAB_MATERIAL);
    Give(4, BLADE, 1);
    EXPECT_EQ(DropInto(4, CONTAINER_SPLIT_MATERIAL), 1);
    EXPECT_EQ(Shown(CONTAINER_SPLIT_MATERIAL_RESULTS), (std::map<int, int>{{0, 1}, {1, 1}}));
    Give(4, POTION, 1);
    EXPECT_EQ(BeforeDrop(CONTAINER_SPLIT_MATERIAL, 1, CONTAINER_BAG, 30), 1);
    EXPECT_TRUE(Shown(CONTAINER_SPLIT_MATERIAL_RESULTS).empty());

    OpenUi(SPLIT_TAB_REFINE);
    Give(5, BLADE, 1, Level(5));
    EXPECT_EQ(DropInto(5, CONTAINER_SPLIT_REFINE), 1);
    Give(5, POTION, 1);
    hostsim::StandIn::Mark mark = MarkNow();
    EXPECT_EQ(BeforeDrop(CONTAINER_SPLIT_REFINE, 1, CONTAINER_BAG, 30), 1);
    EXPECT_TRUE(Shown(mark).empty());
}

TEST_F(Split, CellsAndClicks) {
    Give(4, BLADE, 1, Level(5));
    Give(5, BLADE, 1, Level(2));
    OpenUi(SPLIT_TAB_MATERIAL);
    // A right-clicked bag piece goes to the tab opened; a drop onto a result
    // cell is swallowed and places nothing.
    EXPECT_EQ(RightClick(CONTAINER_BAG, 4).result, 1);
    EXPECT_EQ(Shown(CONTAINER_SPLIT_MATERIAL), (std::map<int, int>{{0, 1}}));
    EXPECT_EQ(DropInto(5, CONTAINER_SPLIT_REFINE_RESULTS), 1);
    EXPECT_EQ(DropInto(5, CONTAINER_SPLIT_MATERIAL_RESULTS, 2), 1);
    EXPECT_EQ(Referenced(5), 0);
    EXPECT_EQ(Lua1("return lua_EquipSplit_GetEquipCardNum(1)"), "0");

    // A drop onto the refine tab's cell places there whatever tab is open.
    hostsim::StandIn::Mark mark = MarkNow();
    EXPECT_EQ(DropInto(5, CONTAINER_SPLIT_REFINE), 1);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"445 0, 0, 1"}));
    // Right clicks on the dialog's cells empty them.
    EXPECT_EQ(RightClick(CONTAINER_SPLIT_MATERIAL_RESULTS, 0).result, 1);
    EXPECT_EQ(Shown(CONTAINER_SPLIT_MATERIAL_RESULTS), (std::map<int, int>{{1, 1}}));
    mark = MarkNow();
    EXPECT_EQ(RightClick(CONTAINER_SPLIT_REFINE, 0).result, 1);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"445 0, 0, 0"}));
    EXPECT_EQ(Property(kRefineButton, UIVALUE_ENABLE), 0);
    EXPECT_EQ(Referenced(5), 0);
    // Dragging the material piece out empties its results too.
    EXPECT_EQ(BeforeDrop(CONTAINER_SPLIT_MATERIAL, 0, CONTAINER_BAG, 30), 1);
    EXPECT_TRUE(Shown(CONTAINER_SPLIT_MATERIAL_RESULTS).empty());
    EXPECT_EQ(Property(kMaterialButton, UIVALUE_ENABLE), 0);
    // Cells and containers outside the groups are left alone.
    EXPECT_EQ(RightClick(CONTAINER_SPLIT_REFINE, 7).result, 1);
    EXPECT_EQ(BeforeDrop(CONTAINER_SPLIT_MATERIAL_RESULTS, 9, CONTAINER_BAG, 30), 1);
    EXPECT_EQ(BeforeDrop(1517, 0, CONTAINER_BAG, 30), 0);
    EXPECT_EQ(Tooltip(1517, 0).result, 0);
    EXPECT_EQ(DrawCell(CONTAINER_SPLIT_REFINE, 9).result, 0);

    EXPECT_EQ(Query(CONTAINER_SPLIT_REFINE, 0).record.substr(24, 5), std::string("\0\1\1\0\1", 5));
    EXPECT_EQ(Query(CONTAINER_SPLIT_REFINE_RESULTS, 0).record.substr(24, 5), std::string("\0\1\0\0\1", 5));

    // Buttons 66200 to 66298 are the dialog's; without a piece nothing goes.
    mark = MarkNow();
    EXPECT_EQ(Button(66250), 1);
    EXPECT_EQ(Button(SPLIT_BUTTON_REFINE), 1);
    EXPECT_EQ(Button(SPLIT_BUTTON_MATERIAL), 1);
    EXPECT_EQ(Button(66299), 0);
    EXPECT_TRUE(RequestsSince(mark).empty());

    // Closed, bag items are not taken.
    Lua("lua_EquipSplit_CloseUI(1)");
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_EQ(RightClick(CONTAINER_BAG, 4).result, 0);
    EXPECT_EQ(DropInto(4, CONTAINER_SPLIT_REFINE), 0);
    EXPECT_EQ(RightClick(CONTAINER_SPLIT_REFINE, 0).result, 1);
}

// Each kind of hook for the four containers before the next kind; the bag's right click last.
TEST_F(Split, HooksInTheirOrder) {
    EXPECT_EQ(RegisteredHooks("EquipSplit"),
              (std::vector<std::string>{"31/1513", "31/1514", "31/1515", "31/1516", "17/1513", "17/1514", "17/1515",
                                        "17/1516", "10/1513", "10/1514", "10/1515", "10/1516", "15/1513", "15/1514",
                                        "15/1515", "15/1516", "15/1"}));
}

TEST_F(Split, TheCardsOfThePiece) {
    Give(4, BLADE, 1, EquipBytes({{equip_data::STRENGTHEN_LEVEL, Byte(5)}, {equip_data::HOLES_FILLED, Byte(2)}}));
    Give(5, BLADE, 1, EquipBytes({{equip_data::STRENGTHEN_LEVEL, Byte(5)}, {equip_data::HOLES_FILLED, Byte(90)}}));
    OpenUi(SPLIT_TAB_REFINE);
    EXPECT_EQ(Lua1("return lua_EquipSplit_GetEquipCardNum(0)"), "0");
    DropInto(4, CONTAINER_SPLIT_REFINE);
    EXPECT_EQ(Lua1("return lua_EquipSplit_GetEquipCardNum(0)"), "2");
    EXPECT_EQ(Lua1("return lua_EquipSplit_GetEquipCardNum(1)"), "0");
    EXPECT_EQ(Lua1("return lua_EquipSplit_GetEquipCardNum(2)"), "0");
    EXPECT_EQ(Lua1("return lua_EquipSplit_GetEquipCardNum(0.5)"), "0");
    // Other values open and close nothing.
    Lua("lua_EquipSplit_CloseUI(0.5)");
    Lua("lua_EquipSplit_CloseUI(-1)");
    EXPECT_TRUE(Module()->IsDialogOpen());
    // A count beyond the holes that take cards is cut to them.
    DropInto(5, CONTAINER_SPLIT_REFINE);
    EXPECT_EQ(Lua1("return lua_EquipSplit_GetEquipCardNum(0)"), "3");
}

// Without its messages peer the right click on a bag item is left to the
// host; the dialog's own cells still take theirs.
class SplitWithoutMessages : public Split {
protected:
    void BeforeStart() override { host.RemovePeer(HOSTKEY_NUDGERY); }
};

TEST_F(SplitWithoutMessages, LeavesBagClicksToTheHost) {
    Give(4, BLADE, 1, Level(5));
    OpenUi(SPLIT_TAB_REFINE);
    EXPECT_EQ(RightClick(CONTAINER_BAG, 4).result, 0);
    EXPECT_EQ(Referenced(4), 0);
    EXPECT_EQ(DropInto(4, CONTAINER_SPLIT_REFINE), 0);
    EXPECT_EQ(RightClick(CONTAINER_SPLIT_REFINE, 0).result, 1);
}

}  // namespace
