// The attribute merge through the real libraries in the stand-in host: which
// cell a piece goes into, the pair and grade rules, the preview, the scrolls
// a merge takes and the player's choice of them, the merge and its result.
// The demo world's helms are the pair of the road; the tests add pieces and
// a pair of their own whose grades the instances give.
#include "AttrWorkshopTest.h"
#include "EquipAttrMerge.h"
#include "IEquipAttrMerge.h"

namespace {

constexpr int OLD_HELM = 10130002;  // grade 2 by table 40
constexpr int NEW_HELM = 10130003;  // grade 0 by table 40
constexpr int TEST_OLD = 10139001;  // the tests' pair: grades from the instances, default grade 1
constexpr int TEST_NEW = 10139002;
constexpr int LONE_NEW = 10139003;  // the new piece of a pair with another old piece
constexpr int COSTLY_OLD = 10139004; // its pair takes 33 scrolls
constexpr int PLAIN_SWORD = 10100001;
constexpr int POTION = 20100001;
constexpr int SCROLL = 20732010;

class AttrMerge : public AttrWorkshopTest {
protected:
    void BeforeStart() override {
        for (int id : {TEST_OLD, TEST_NEW, LONE_NEW, COSTLY_OLD}) PutPiece({id});
        PutPair(TEST_OLD, TEST_NEW, 1, 2, 3);
        PutPair(PLAIN_SWORD, LONE_NEW, 1, 2, 3);
    }
    void PutPair(int oldId, int newId, int grade, int step0, int step1) {
        hostsim::DataTable* pairs = host.tables().FindNumbered(MERGE_PAIR_TABLE);
        ASSERT_NE(pairs, nullptr);
        bytes::Writer row(pairs->AddRow(std::string()), pairs->RowSize());
        row.I32(merge_pair_row::OLD_ID, oldId);
        row.I32(merge_pair_row::NEW_ID, newId);
        row.I8(merge_pair_row::DEFAULT_GRADE, static_cast<int8_t>(grade));
        row.U8(merge_pair_row::SCROLLS, static_cast<uint8_t>(step0));
        row.U8(merge_pair_row::SCROLLS + 1, static_cast<uint8_t>(step1));
    }

    IEquipAttrMerge* Module() { return static_cast<IEquipAttrMerge*>(host.registry().FindModule(KEY_EQUIP_ATTR_MERGE)); }
    void OpenUi() { Lua("lua_EquipAttrMerge_OpenUI()"); }
    void CloseUi() { Lua("lua_EquipAttrMerge_CloseUI()"); }
    int DropInto(int bagCell, int cell) { return BeforeDrop(CONTAINER_BAG, bagCell, CONTAINER_ATTR_MERGE, cell); }
    static std::map<size_t, std::string> Step(int step) { return EquipBytes({{equip_data::STEP, Byte(step)}}); }
    void GiveScrolls(int cell, int count, bool bound) {
        Give(cell, SCROLL, count, {{item_instance::BOUND, Byte(bound ? 1 : 0)}});
    }
    // The new helm from bag cell 3 and the old one from bag cell 5 in the open dialog.
    void PlaceHelms() {
        Give(3, NEW_HELM, 1);
        Give(5, OLD_HELM, 1);
        OpenUi();
        DropInto(3, MERGE_CELL_NEW);
        DropInto(5, MERGE_CELL_OLD);
    }
    // A preview reply: the new helm's instance with a mark the test can find.
    std::string PreviewReply(int result) {
        std::string body = ResultBody(result, EQUIP_OP_ATTR_MERGE_PREVIEW);
        std::string instance(item_instance::SIZE, '\0');
        bytes::Writer out(instance.data(), instance.size());
        out.I32(item_instance::ITEM_ID, NEW_HELM);
        out.I8(item_instance::COUNT, 1);
        out.U8(item_instance::LAYOUT, item_instance::LAYOUT_EQUIP);
        out.U8(item_instance::EQUIP_DATA + equip_data::STEP, 2);
        return body + instance;
    }
    // The cells the dialog draws something in.
    std::vector<int> DrawnCells() {
        std::vector<int> drawn;
        for (int cell = 0; cell < MERGE_CELLS; ++cell) {
            hostsim::StandIn::Mark mark = MarkNow();
            DrawCell(CONTAINER_ATTR_MERGE, cell);
            if (!host.DrawsSince(mark).empty()) drawn.push_back(cell);
        }
        return drawn;
    }
    static bool EndsWith(const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
    int ChoiceReply(const hostsim::StandIn::Mark& mark) {
        std::vector<hostsim::RaisedEvent> replies = host.RaisedSince(mark, EVT_SERVICE, SERVICE_CHOICE_REPLY);
        return replies.empty() ? -1 : static_cast<int>(replies.back().params[0]);
    }
};

TEST_F(AttrMerge, FromThePiecesToTheMerge) {
    Give(3, NEW_HELM, 1);
    Give(5, OLD_HELM, 1);
    GiveScrolls(8, 5, true);
    hostsim::StandIn::Mark mark = MarkNow();
    OpenUi();
    EXPECT_TRUE(Module()->IsDialogOpen());
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"484 0", "488 ''"}));

    mark = MarkNow();
    EXPECT_EQ(DropInto(3, MERGE_CELL_NEW), 1);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"484 0", "488 ''", "488 ''"}));
    EXPECT_TRUE(RequestsSince(mark).empty());

    // The old helm (grade 2) over the new one (grade 0): five scrolls, and
    // the server is asked for the preview.
    mark = MarkNow();
    EXPECT_EQ(DropInto(5, MERGE_CELL_OLD), 1);
    std::vector<std::string> shown = Shown(mark);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "484 1");
    EXPECT_EQ(shown[1].substr(0, 5), "488 '");
    EXPECT_NE(shown[1].find("装备品质卷轴"), std::string::npos);
    EXPECT_TRUE(EndsWith(shown[1], "/C00×5'")) << shown[1];
    std::vector<hostsim::Request> sent = RequestsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_EQUIP);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(RequestBytes({26, 1, 0xFF, 5, 1, 1, 0xFF, 3, 1, 0})));

    // The reply fills the preview.
    EXPECT_EQ(DrawnCells(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Result(PreviewReply(0)), 0);
    EXPECT_EQ(DrawnCells(), (std::vector<int>{0, 1, 2}));

    // The start asks which scrolls; bound ones are in the bag.
    mark = MarkNow();
    EXPECT_EQ(Button(MERGE_BUTTON_START), 1);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"choice -1"}));
    EXPECT_EQ(host.tidings().Choices().back().option1, "优先使用/C20已绑定/C00的装备品质卷轴");
    EXPECT_EQ(host.tidings().Choices().back().option2, "使用/C20未绑定/C00的装备品质卷轴");
    EXPECT_EQ(Choice(SERVICE_CHOICE_SELECT, MERGE_CHOICE_TAG, 1), 1);
    EXPECT_EQ(ChoiceReply(mark), 1);
    EXPECT_TRUE(RequestsSince(mark).empty());

    mark = MarkNow();
    EXPECT_EQ(Choice(SERVICE_CHOICE_CONFIRM, MERGE_CHOICE_TAG, 1), 1);
    sent = RequestsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_ATTR_MERGE);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(RequestBytes({25, 1, 0xFF, 5, 1, 1, 0xFF, 3, 1, 1, 1, 0xFF, 8, 5})));

    // Success: the effect plays, both pieces leave their cells.
    mark = MarkNow();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_ATTR_MERGE)), 1);
    EXPECT_EQ(CallsOf(mark, "IEffectFunc::Activate"), 1u);
    EXPECT_EQ(CallsOf(mark, "IGlintry::PlayEffect"), 1u);
    EXPECT_EQ(ScriptIdsSince(mark), (std::vector<int>{484, 488}));
    EXPECT_EQ(host.ScriptsSince(mark)[0].args, "0");
    EXPECT_EQ(Referenced(3), 0);
    EXPECT_EQ(Referenced(5), 0);
    mark = MarkNow();
    DrawCell(CONTAINER_ATTR_MERGE, 0);
    EXPECT_EQ(CallsOf(mark, "IGlintry::MoveEffect"), 1u);
}

// The scrolls from the new piece's grade up to the old one's (its pair's
// default when it has none), counted for grade steps 0 and 1 only.
TEST_F(AttrMerge, HowManyScrollsAMergeTakes) {
    struct Case {
        int newStep, oldStep;
        std::string scrolls;  // the end of the scroll text, or "box" for the confirm box
    } cases[] = {
        {1, 1, "box"},       // the same grade: nothing to pay
        {0, 2, "×5'"},       // steps 0 and 1
        {0, 5, "×5'"},       // a grade above 2 counts as 2
        {1, 2, "×3'"},
        {0, 0, "×2'"},       // no grade: the pair's default 1
        {2, 2, "box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.newStep) + " " + std::to_string(c.oldStep));
        CloseUi();
        for (int cell : {3, 5}) host.items().Container(CONTAINER_BAG)->EmptyCell(cell);
        Give(3, TEST_NEW, 1, Step(c.newStep));
        Give(5, TEST_OLD, 1, Step(c.oldStep));
        OpenUi();
        DropInto(3, MERGE_CELL_NEW);
        hostsim::StandIn::Mark mark = MarkNow();
        ASSERT_EQ(DropInto(5, MERGE_CELL_OLD), 1);
        std::vector<hostsim::ScriptEvent> fired = host.ScriptsSince(mark);
        ASSERT_FALSE(fired.empty());
        Numbers();
        mark = MarkNow();
        Button(MERGE_BUTTON_START);
        if (c.scrolls == "box") {
            EXPECT_EQ(fired.back().args, "''");
            EXPECT_EQ(Numbers(), (std::vector<int>{MERGE_BOX_CONFIRM}));
            // OK sends the merge without scrolls.
            mark = MarkNow();
            EXPECT_EQ(BoxAnswer(MERGE_BOX_CONFIRM, 1), 1);
            std::vector<hostsim::Request> sent = RequestsSince(mark);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].bytes[merge_request::SCROLL_COUNT], 0);
        } else {
            EXPECT_TRUE(EndsWith(fired.back().args, c.scrolls)) << fired.back().args;
            EXPECT_EQ(Shown(mark), (std::vector<std::string>{"choice -1"}));
        }
    }
}

TEST_F(AttrMerge, WhatTheCellsRefuse) {
    Give(1, POTION, 1);
    Give(2, OLD_HELM, 1);
    Give(3, NEW_HELM, 1);
    Give(4, LONE_NEW, 1);
    Give(6, TEST_OLD, 1, Step(0));
    Give(7, TEST_NEW, 1, Step(2));
    OpenUi();
    struct Case {
        int bagCell, cell;
        std::vector<int> numbers;
        std::vector<std::string> texts;
    } cases[] = {
        {1, MERGE_CELL_NEW, {54136}, {}},
        {2, MERGE_CELL_NEW, {}, {"请放入正确的装备进行装备属性转移"}},  // an old piece in the new one's cell
        {3, MERGE_CELL_OLD, {}, {"请放入正确的装备进行装备属性转移"}},  // and the other way round
        {3, MERGE_CELL_PREVIEW, {}, {"请放入正确的装备进行装备属性转移"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bagCell);
        Numbers();
        EXPECT_EQ(DropInto(c.bagCell, c.cell), 1);
        std::vector<hostsim::Message> messages = host.facts().TakeMessages();
        std::vector<int> numbers;
        std::vector<std::string> texts;
        for (const auto& m : messages) (m.kind == "text" ? void(texts.push_back(m.text)) : numbers.push_back(m.id));
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(DrawnCells(), std::vector<int>{});
    }

    // A piece of another pair: refused, the other cell keeps its piece.
    DropInto(2, MERGE_CELL_OLD);
    FreeTexts();
    DropInto(4, MERGE_CELL_NEW);
    EXPECT_EQ(FreeTexts(), (std::vector<std::string>{"请放入对应的装备进行属性转移"}));
    EXPECT_EQ(DrawnCells(), (std::vector<int>{1}));
    EXPECT_EQ(Referenced(4), 0);

    // A new piece of a higher grade than the old one's: refused.
    CloseUi();
    OpenUi();
    DropInto(6, MERGE_CELL_OLD);
    FreeTexts();
    DropInto(7, MERGE_CELL_NEW);
    EXPECT_EQ(FreeTexts(), (std::vector<std::string>{"新装备的品质要低于旧装备品质才可进行转移"}));
    EXPECT_EQ(DrawnCells(), (std::vector<int>{1}));

    // Closed, nothing is taken.
    CloseUi();
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_EQ(DropInto(3, MERGE_CELL_NEW), 0);
    EXPECT_EQ(RightClick(CONTAINER_BAG, 3).result, 0);
}

// A right click on a bag piece puts it into the cell the pair table names.
TEST_F(AttrMerge, ARightClickedPieceFindsItsCell) {
    Give(3, NEW_HELM, 1);
    Give(5, OLD_HELM, 1);
    OpenUi();
    EXPECT_EQ(RightClick(CONTAINER_BAG, 5).result, 1);
    EXPECT_EQ(DrawnCells(), (std::vector<int>{1}));
    hostsim::StandIn::Mark mark = MarkNow();
    EXPECT_EQ(RightClick(CONTAINER_BAG, 3).result, 1);
    EXPECT_EQ(DrawnCells(), (std::vector<int>{0, 1}));
    EXPECT_EQ(RequestsSince(mark).size(), 1u);
}

// Taking a piece out, by right click or by dragging it out, takes the
// preview with it; dragging the preview out takes only the preview.
TEST_F(AttrMerge, TakingPiecesOut) {
    PlaceHelms();
    Result(PreviewReply(0));
    ASSERT_EQ(DrawnCells(), (std::vector<int>{0, 1, 2}));
    hostsim::StandIn::Mark mark = MarkNow();
    EXPECT_EQ(BeforeDrop(CONTAINER_ATTR_MERGE, MERGE_CELL_PREVIEW, CONTAINER_BAG, 20), 0);
    EXPECT_EQ(DrawnCells(), (std::vector<int>{0, 1}));
    EXPECT_EQ(ScriptIdsSince(mark), (std::vector<int>{484, 478}));
    EXPECT_EQ(host.ScriptsSince(mark)[1].args, "'', '', '', ''");

    Result(PreviewReply(0));
    mark = MarkNow();
    EXPECT_EQ(BeforeDrop(CONTAINER_ATTR_MERGE, MERGE_CELL_NEW, CONTAINER_BAG, 20), 0);
    EXPECT_EQ(DrawnCells(), (std::vector<int>{1}));
    EXPECT_EQ(Referenced(3), 0);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"484 0", "488 ''", "478 '', '', '', ''"}));

    DropInto(3, MERGE_CELL_NEW);
    Result(PreviewReply(0));
    EXPECT_EQ(RightClick(CONTAINER_ATTR_MERGE, MERGE_CELL_OLD).result, 0);
    EXPECT_EQ(DrawnCells(), (std::vector<int>{0}));
    EXPECT_EQ(Referenced(5), 0);

    // The cells' hooks.
    EXPECT_EQ(Query(CONTAINER_ATTR_MERGE, 0).record.substr(24, 5), std::string("\0\1\1\0\1", 5));
    EXPECT_EQ(Query(CONTAINER_ATTR_MERGE, 2).record.substr(24, 5), std::string("\0\1\0\0\1", 5));
    EXPECT_EQ(Tooltip(CONTAINER_ATTR_MERGE, 0).result, 1);
    EXPECT_EQ(Tooltip(CONTAINER_ATTR_MERGE, 3).result, 0);
    EXPECT_EQ(DrawCell(CONTAINER_ATTR_MERGE, 3).result, 1);
    EXPECT_EQ(DrawCell(CONTAINER_ATTR_MERGE, -1).result, 1);
}

// A refused preview shows nothing; a preview without the new piece neither.
TEST_F(AttrMerge, ThePreviewIsBuiltOnlyFromASuccess) {
    PlaceHelms();
    EXPECT_EQ(Result(PreviewReply(20001)), 0);
    EXPECT_EQ(DrawnCells(), (std::vector<int>{0, 1}));
    RightClick(CONTAINER_ATTR_MERGE, MERGE_CELL_NEW);
    EXPECT_EQ(Result(PreviewReply(0)), 0);
    EXPECT_EQ(DrawnCells(), (std::vector<int>{1}));
}

TEST_F(AttrMerge, TheScrollsThePlayerChose) {
    PlaceHelms();
    // Bound scrolls only: unbound-only finds too few, and a confirmation
    // then sends nothing.
    GiveScrolls(8, 5, true);
    hostsim::StandIn::Mark mark = MarkNow();
    EXPECT_EQ(Choice(SERVICE_CHOICE_SELECT, MERGE_CHOICE_TAG, 2), 1);
    EXPECT_EQ(ChoiceReply(mark), 0);
    FreeTexts();
    Choice(SERVICE_CHOICE_CONFIRM, MERGE_CHOICE_TAG, 2);
    EXPECT_TRUE(RequestsSince(mark).empty());
    EXPECT_EQ(FreeTexts(), (std::vector<std::string>{"装备品质卷轴材料不足，无法转移"}));

    // Bound first takes three bound and two unbound scrolls; unbound only
    // then takes all five from the unbound stack, and the request carries
    // nothing of the earlier choice.
    host.items().Container(CONTAINER_BAG)->EmptyCell(8);
    GiveScrolls(8, 3, true);
    GiveScrolls(9, 5, false);
    mark = MarkNow();
    Choice(SERVICE_CHOICE_SELECT, MERGE_CHOICE_TAG, 1);
    Choice(SERVICE_CHOICE_CONFIRM, MERGE_CHOICE_TAG, 1);
    std::vector<hostsim::Request> sent = RequestsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0].bytes.substr(9, 9)), "02 01 ff 08 03 01 ff 09 02");
    mark = MarkNow();
    Choice(SERVICE_CHOICE_SELECT, MERGE_CHOICE_TAG, 2);
    Choice(SERVICE_CHOICE_CONFIRM, MERGE_CHOICE_TAG, 2);
    sent = RequestsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(RequestBytes({25, 1, 0xFF, 5, 1, 1, 0xFF, 3, 1, 1, 1, 0xFF, 9, 5})));
}

// A merge whose scrolls would need more than 32 locations fails like a
// shortage of scrolls.
TEST_F(AttrMerge, MoreThan32ScrollLocationsAreTooMany) {
    PutPair(COSTLY_OLD, LONE_NEW, 1, 20, 13);
    host.items().Container(CONTAINER_BAG)->SetCapacity(60);
    Give(3, LONE_NEW, 1, Step(0));
    Give(5, COSTLY_OLD, 1, Step(2));
    for (int cell = 10; cell < 43; ++cell) GiveScrolls(cell, 1, false);
    OpenUi();
    DropInto(3, MERGE_CELL_NEW);
    DropInto(5, MERGE_CELL_OLD);
    hostsim::StandIn::Mark mark = MarkNow();
    FreeTexts();
    Choice(SERVICE_CHOICE_CONFIRM, MERGE_CHOICE_TAG, 2);
    EXPECT_TRUE(RequestsSince(mark).empty());
    EXPECT_EQ(FreeTexts(), (std::vector<std::string>{"装备品质卷轴材料不足，无法转移"}));
    // With 32 locations it goes.
    host.items().Container(CONTAINER_BAG)->EmptyCell(42);
    host.items().Container(CONTAINER_BAG)->EmptyCell(10);
    GiveScrolls(10, 2, false);
    mark = MarkNow();
    Choice(SERVICE_CHOICE_CONFIRM, MERGE_CHOICE_TAG, 2);
    std::vector<hostsim::Request> sent = RequestsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(static_cast<uint8_t>(sent[0].bytes[merge_request::SCROLL_COUNT]), 32);
}

TEST_F(AttrMerge, ResultsAndAnswersOfOthersLeaveTheDialog) {
    PlaceHelms();
    Numbers();
    EXPECT_EQ(Result(ResultBody(20001, EQUIP_OP_ATTR_MERGE)), 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{20001}));
    EXPECT_EQ(DrawnCells(), (std::vector<int>{0, 1}));
    hostsim::StandIn::Mark mark = MarkNow();
    Result(ResultBody(0, EQUIP_OP_GODBLESS_CAST));
    Choice(SERVICE_CHOICE_CONFIRM, -2, 1);
    BoxAnswer(55448, 1);
    EXPECT_EQ(DrawnCells(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(RequestsSince(mark).empty());
    EXPECT_EQ(BoxAnswer(MERGE_BOX_CONFIRM, 0), 1);
    EXPECT_TRUE(RequestsSince(mark).empty());
}

}  // namespace
