// The xianli attributes through the real libraries in the stand-in host:
// the wash and stacking dialogs with their embryo cell, the material checks
// and requests, the embryo and the tool applied to equipment, and the
// xianli description of a piece.
#include "EquipToolsFixture.h"
#include "EquipXianli.h"
#include "IEquipXianli.h"
#include "host/IItemContainer.h"

namespace {

constexpr int WASH_MATERIAL = 20747821;
constexpr int STACK_1_MATERIAL = 20747818;
constexpr int STACK_3_MATERIAL = 20747822;
// Attribute kinds of the attribute table: 5 converts x 3 / 10, 7 has a divisor of 0.
constexpr int KIND_HP = 5;
// With a divisor of 0 the multiplier alone applies, so a value of 11 converts to 11 x 2 = 22. The
// row that sets this is added in BeforeStart.
constexpr int KIND_ATTACK = 7;

// Serves two layouts: an entry of a piece's xianli list, and a row of the attribute table, where
// value1 is the divisor and value2 the multiplier.
struct Entry {
    int kind, value1, value2;
};

class Xianli : public EquipToolsFixture {
protected:
    void BeforeStart() override {
        EquipToolsFixture::BeforeStart();
        // The number is the equipment position. Embryo B shares position 2 with ROBE and not
        // position 3 of BLADE, and the apply test relies on that difference.
        PutEquipment(XIANLI_EMBRYO_A, 3, "embryo a");
        PutEquipment(XIANLI_EMBRYO_B, 2, "embryo b");
        PutEquipment(XIANLI_EMBRYO_C, 5, "embryo c");
        PutGeneral(XIANLI_TOOL, '1', 11, "xianli tool");
        for (int id = XIANLI_MATERIAL_FIRST; id <= XIANLI_MATERIAL_FIRST + 5; ++id) PutGeneral(id, '1', 11, "material");
        hostsim::DataTable& desc = host.tables().Named("resbin\\mfx\\core_arm_xianli_desc.bin", 80);
        // All three embryos get the same materials, so a test may take whichever embryo suits its
        // position without changing the material ids it expects.
        for (int embryo : {XIANLI_EMBRYO_A, XIANLI_EMBRYO_B, XIANLI_EMBRYO_C}) {
            bytes::Writer row(desc.AddRow(std::string()), desc.RowSize());
            row.I32(xianli_desc_row::EMBRYO, embryo);
            row.I32(xianli_desc_row::STACK_3_MATERIAL, STACK_3_MATERIAL);
            row.I32(xianli_desc_row::WASH_MATERIAL, WASH_MATERIAL);
            row.I32(xianli_desc_row::STACK_1_MATERIAL, STACK_1_MATERIAL);
        }
        hostsim::DataTable& attrs = host.tables().Named("resbin\\mfx\\core_arm_xianli_attr.bin", 24);
        for (Entry e : {Entry{KIND_HP, 10, 3}, Entry{KIND_ATTACK, 0, 2}}) {
            bytes::Writer row(attrs.AddRow(std::string()), attrs.RowSize());
            row.I32(xianli_attr_row::KIND, e.kind);
            row.I32(xianli_attr_row::DIVISOR, e.value1);
            row.I32(xianli_attr_row::MULTIPLIER, e.value2);
        }
        // The table gets its row size but no rows here; none of the expectations below depend on
        // its contents.
        host.tables().Named("resbin\\mfx\\core_arm_xianli.bin", 16);
    }
    IEquipXianli* Module() { return static_cast<IEquipXianli*>(host.registry().FindModule(KEY_EQUIP_XIANLI)); }
    // EquipData of a xianli list: its entries (the count theirs unless given),
    // stacking level and progress.
    static std::map<size_t, std::string> List(std::vector<Entry> entries, int level = 0, int progress = 0, int count = -1) {
        // Two bytes hold the count, and the entries follow packed from offset 2, each
        // xianli_entry::SIZE long.
        std::string data(2 + entries.size() * xianli_entry::SIZE, '\0');
        bytes::Writer out(data.data(), data.size());
        // Only the stored count changes when one is given; the entry bytes stay as they are. A
        // count of 300 with two entries therefore describes a list longer than what was written.
        out.U16(0, static_cast<uint16_t>(count < 0 ? static_cast<int>(entries.size()) : count));
        for (size_t i = 0; i < entries.size(); ++i) {
            out.U8(2 + i * xianli_entry::SIZE + xianli_entry::KIND, static_cast<uint8_t>(entries[i].kind));
            out.U16(2 + i * xianli_entry::SIZE + xianli_entry::VALUE1, static_cast<uint16_t>(entries[i].value1));
            out.U16(2 + i * xianli_entry::SIZE + xianli_entry::VALUE2, static_cast<uint16_t>(entries[i].value2));
        }
        // The keys are offsets into the whole item instance, so the offset of the equipment data
        // is added to each field's own offset.
        std::map<size_t, std::string> patches{{item_instance::EQUIP_DATA + equip_data::XIANLI_COUNT, data}};
        // One six-byte patch covers both fields: the level at offset 0 and the progress at offset
        // 4. Bytes 2 and 3 stay zero.
        std::string levels(6, '\0');
        bytes::Writer(levels.data(), levels.size()).U16(0, static_cast<uint16_t>(level));
        bytes::Writer(levels.data(), levels.size()).U16(4, static_cast<uint16_t>(progress));
        patches[item_instance::EQUIP_DATA + equip_data::XIANLI_LEVEL] = levels;
        return patches;
    }
    hostsim::HookResult DragBegin(int container, int index) { return host.Hook(UIHOOK_DRAG_BEGIN, CellRecord(container, index)); }
    // The end is reported with bag cell 0 wherever the drag began, so the tests rely on the event
    // itself and not on its cell.
    hostsim::HookResult DragEnd() { return host.Hook(UIHOOK_DRAG_END, CellRecord(CONTAINER_BAG, 0)); }
};

TEST_F(Xianli, OpeningAndClosingTheDialogs) {
    // Both dialogs ask for the same state, so blocking it once refuses both. Each gives its own
    // notice, in the order of the two calls.
    host.MainPlayer().state().blocked[XIANLI_ASK_STATE] = 1;
    Module()->OpenStackDialog();
    Module()->OpenWashDialog();
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_EQ(Notices(), (std::vector<std::string>{"当前状态无法执行仙力叠加操作！", "当前状态无法执行仙力洗胚操作！"}));
    host.MainPlayer().state().blocked.clear();

    // A leftover in the dialog's container; opening has to clear it, or the cells checked further
    // down would not be empty.
    host.items().Container(CONTAINER_XIANLI)->PutItem(0, host.items().MakeItem(ITEM_CATEGORY_GENERAL, XIANLI_TOOL), 1);
    host.facts().TakeScripts();
    hostsim::StandIn::Mark mark = host.Now();
    Module()->OpenStackDialog();
    EXPECT_TRUE(Module()->IsDialogOpen());
    // The player must be able to enter state 38; the dialog enters 59.
    auto asked = host.CallsSince(mark, "IBehaviorState::CanEnter");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].values[0].Int(), XIANLI_ASK_STATE);
    EXPECT_TRUE(host.MainPlayer().state().IsIn(XIANLI_DIALOG_STATE));
    EXPECT_FALSE(host.MainPlayer().state().IsIn(XIANLI_ASK_STATE));
    EXPECT_TRUE(CellIds(CONTAINER_XIANLI).empty());
    // Filtering for both opening events shows that the stacking dialog raised its own, 651, and
    // that the wash dialog's 649 did not come with it.
    EXPECT_EQ(ScriptEvents({649, 651}), (std::vector<std::string>{"651 1"}));
    Lua("XianliClearUI()");
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_FALSE(host.MainPlayer().state().IsIn(XIANLI_DIALOG_STATE));

    // The services open their dialog without the state; another id is not theirs.
    host.Event(EVT_SERVICE, SERVICE_OPEN, 0, FUNC_EQUIP_WASH);
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_EQ(host.Event(EVT_SERVICE, SERVICE_OPEN, 0, FUNC_XIANLI_WASH), 1);
    EXPECT_EQ(ScriptEvents({649, 651}), (std::vector<std::string>{"649 1"}));
    EXPECT_FALSE(host.MainPlayer().state().IsIn(XIANLI_DIALOG_STATE));
}

TEST_F(Xianli, StackingAnEmbryoFromItsCellToTheRequests) {
    // Four stored entries, the second with kind 0. The dialog's list closes that gap: kinds 5, 7
    // and 9 get the numbers 0, 1 and 2. Level 4 and progress 66 differ so that a swap of the two
    // would show.
    Give(5, XIANLI_EMBRYO_B, 1, List({{KIND_HP, 40, 7}, {0, 1, 1}, {KIND_ATTACK, 12, 3}, {9, 5, 2}}, 4, 66));
    Module()->OpenStackDialog();
    host.facts().TakeScripts();
    // Dropped onto either cell, the stacking dialog's embryo goes into cell 1.
    EXPECT_EQ(Drop(CONTAINER_BAG, 5, CONTAINER_XIANLI, 0).result, 1);
    EXPECT_EQ(CellIds(CONTAINER_XIANLI), (std::map<int, int>{{1, XIANLI_EMBRYO_B}}));
    EXPECT_EQ(ScriptEvents({650, 652}), (std::vector<std::string>{"652 3"}));  // the empty entry is not listed
    // Numbers count from 0 over the list without gaps, so 2 reaches the fourth stored entry, kind
    // 9 with the values 5 and 2.
    EXPECT_EQ(Lua("return XianliGetPropertyBySN(2)"), (std::vector<std::string>{Items()->GetAttrName(9), "5", "2"}));
    // Beyond the end, below zero and too large for a 32-bit int: each gives an empty name and two
    // zeros instead of an error.
    for (const char* outside : {"9", "-1", "3000000000"})
        EXPECT_EQ(Lua(std::string("return XianliGetPropertyBySN(") + outside + ")"), (std::vector<std::string>{"", "0", "0"}));
    // The progress comes first and the level second, the reverse of their order in the item data.
    EXPECT_EQ(Lua("return XianliGetProcessCount()"), (std::vector<std::string>{"66", "4"}));
    // The number is what the bag holds of the material of operation 1, not a price: 0 here, and 4
    // once four pieces are given below.
    EXPECT_EQ(Lua1("return XianliGetMaterialCost()"), "0");

    // Operation 1 needs its material; operation 2 none; operation 3 its own.
    MessageIds();
    // Operation 2 is left out because it needs no material and would send a request, which the
    // check for no requests would then catch.
    Lua("XianliEquipRequest(1) XianliEquipRequest(3)");
    EXPECT_EQ(MessageIds(), (std::vector<int>{25093, TEXT_XIANLI_NO_MATERIAL_STACK_3}));
    EXPECT_TRUE(WorkshopRequests().empty());
    Give(7, STACK_1_MATERIAL, 4);
    EXPECT_EQ(Lua1("return XianliGetMaterialCost()"), "4");
    // Four calls give two requests: 4 and -1 are no operations and are dropped without sending.
    Lua("XianliEquipRequest(1) XianliEquipRequest(2) XianliEquipRequest(4) XianliEquipRequest(-1)");
    auto sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].func, FUNC_XIANLI_STACK);
    // The second byte is the operation plus one, so operation 1 sends 2 and operation 2 sends 3.
    // The 5 is the embryo's bag cell, not cell 1 of the dialog where it is shown.
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(RequestBytes({0x1e, 2, 1, 1, 5, 1})));
    EXPECT_EQ(hostsim::Hex(sent[1].bytes), hostsim::Hex(RequestBytes({0x1e, 3, 1, 1, 5, 1})));

    // Answers of the stacking refresh from the embryo's cell; others do not.
    host.facts().TakeScripts();
    // The first answer has the right opcode with a foreign sub-operation, the second a stacking
    // sub-operation under a foreign opcode. Both parts must match before the dialog refreshes.
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_XIANLI, {7})), 0);
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_UPDATE_SKILL, {2})), 0);
    EXPECT_TRUE(ScriptEvents({652}).empty());
    // The result code is not 0, yet the list is refreshed: for the stacking dialog a failed
    // operation updates the display as well.
    EXPECT_EQ(Result(ResultBody(25000, EQUIP_OP_XIANLI, {3})), 0);
    EXPECT_EQ(ScriptEvents({652}), (std::vector<std::string>{"652 3"}));

    // Another embryo with one entry: its list alone, nothing left of the first.
    Give(6, XIANLI_EMBRYO_B, 1, List({{KIND_ATTACK, 8, 1}}, XIANLI_TOP_LEVEL));
    EXPECT_EQ(RightClick(CONTAINER_BAG, 6).result, 1);
    EXPECT_EQ(ScriptEvents({652}), (std::vector<std::string>{"652 1"}));
    // Number 1 held the value 12 for the first embryo. A list that was only overwritten from the
    // front would still return it here.
    EXPECT_EQ(Lua("return XianliGetPropertyBySN(1)")[1], "0");
    // At the top level operations 1 and 3 say so and 2 is refused silently.
    Give(8, STACK_3_MATERIAL, 1);
    MessageIds();
    // The bag now holds the materials of operations 1 and 3, so the messages can only come from
    // the level and not from a missing material.
    Lua("XianliEquipRequest(1) XianliEquipRequest(2) XianliEquipRequest(3)");
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_XIANLI_TOP_STACK_1, TEXT_XIANLI_TOP_STACK_3}));
    EXPECT_TRUE(WorkshopRequests().empty());

    // Emptied, nothing is sent any more.
    Lua("XianliClearEquip(0)");
    EXPECT_TRUE(CellIds(CONTAINER_XIANLI).empty());
    // Operation 2 needs no material, so the empty cell is the only thing left that can stop it.
    Lua("XianliEquipRequest(2)");
    EXPECT_TRUE(WorkshopRequests().empty());
}

TEST_F(Xianli, WhatTheCellTakes) {
    // Only the first value of an entry counts for the wash: this piece passes although its second
    // values are 3 and 1, while the next one fails because of a single 9.
    Give(2, XIANLI_EMBRYO_A, 1, List({{KIND_HP, 0, 3}, {KIND_ATTACK, 0, 1}}));
    Give(3, XIANLI_EMBRYO_A, 1, List({{KIND_HP, 0, 3}, {KIND_ATTACK, 9, 1}}));
    Give(4, XIANLI_EMBRYO_C, 1);  // no entries
    Give(5, BLADE, 1, List({{KIND_HP, 0, 3}}));
    EXPECT_EQ(RightClick(CONTAINER_BAG, 2).result, 0);  // no dialog
    Module()->OpenWashDialog();
    MessageIds();
    // The wash takes embryos whose values are all 0, into cell 0.
    EXPECT_EQ(Drop(CONTAINER_BAG, 3, CONTAINER_XIANLI, 1).result, 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_XIANLI_WASH_HAS_VALUES}));
    EXPECT_TRUE(CellIds(CONTAINER_XIANLI).empty());
    host.facts().TakeScripts();
    EXPECT_EQ(Drop(CONTAINER_BAG, 2, CONTAINER_XIANLI, 1).result, 1);
    EXPECT_EQ(CellIds(CONTAINER_XIANLI), (std::map<int, int>{{0, XIANLI_EMBRYO_A}}));
    EXPECT_EQ(ScriptEvents({650}), (std::vector<std::string>{"650 2"}));
    // Its material is missing: the message of that material.
    Lua("XianliEquipRequest(0)");
    EXPECT_EQ(MessageIds(), (std::vector<int>{25094}));
    Give(9, WASH_MATERIAL, 1);
    Lua("XianliEquipRequest(0)");
    auto sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_XIANLI_WASH);
    // The wash is operation 0 and so sends 1 as its second byte; the 2 further on is the embryo's
    // bag cell.
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(RequestBytes({0x1e, 1, 1, 1, 2, 1})));
    Lua("XianliClearUI()");

    // The stacking dialog refuses an embryo without entries.
    Module()->OpenStackDialog();
    EXPECT_EQ(RightClick(CONTAINER_BAG, 4).result, 1);
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_XIANLI_STACK_NO_ENTRIES}));
    EXPECT_TRUE(CellIds(CONTAINER_XIANLI).empty());
    // Only embryos are the dialog's: other equipment goes its own way, to
    // the cell as to the worn equipment; an embryo is never worn.
    EXPECT_EQ(Drop(CONTAINER_BAG, 5, CONTAINER_XIANLI, 1).result, 0);
    EXPECT_EQ(RightClick(CONTAINER_BAG, 5).result, 0);
    // (the item module takes the other piece's drop onto the worn equipment;
    // the embryo's never reaches it).
    hostsim::StandIn::Mark dropped = host.Now();
    Drop(CONTAINER_BAG, 5, CONTAINER_EQUIPPED, 3);
    EXPECT_EQ(host.RaisedSince(dropped, EVT_ITEM, ITEM_BEFORE_DROP).size(), 1u);
    // The mark is taken anew so that the event raised by the blade's drop is not counted for the
    // embryo.
    dropped = host.Now();
    EXPECT_EQ(Drop(CONTAINER_BAG, 2, CONTAINER_EQUIPPED, 3).result, 1);
    EXPECT_TRUE(host.RaisedSince(dropped, EVT_ITEM, ITEM_BEFORE_DROP).empty());
    EXPECT_TRUE(host.Cells(CONTAINER_EQUIPPED).empty());
}

TEST_F(Xianli, AnEmbryoOrTheToolAppliedToEquipment) {
    Give(2, XIANLI_EMBRYO_B, 1, List({{KIND_HP, 4, 1}}));
    Give(3, XIANLI_TOOL, 1);
    Give(4, HERB, 1);
    Give(6, BLADE, 1, List({{KIND_HP, 4, 1}}));           // position 3
    Give(7, ROBE, 1);                                     // position 2, no xianli
    // The reader must stay within the list despite the count of 300 and must skip the empty first
    // entry. The tool still finds the second one and accepts the robe below.
    Give(8, ROBE, 1, List({{0, 0, 0}, {KIND_HP, 2, 1}}, 0, 0, 300));  // a count beyond the list
    Give(9, XIANLI_EMBRYO_A, 1, List({{KIND_HP, 4, 1}}));

    EXPECT_EQ(Pick(4), 0);
    ASSERT_EQ(Pick(2), 1);
    EXPECT_EQ(host.ui().Cursor(), "XianliTool");
    MessageIds();
    EXPECT_EQ(Apply(2, 6), 0);  // another position
    EXPECT_EQ(Apply(2, 9), 0);  // an embryo
    EXPECT_EQ(MessageIds(), (std::vector<int>{25103, 25103}));
    EXPECT_TRUE(WorkshopRequests().empty());
    // The robe has no xianli entries, and an embryo does not mind that. The tool refuses the same
    // robe further down.
    EXPECT_EQ(Apply(2, 7), 0);
    auto sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_XIANLI_STACK);
    // After the opcode and sub-operation come two groups of four bytes, first the piece applied
    // and then its target. In each group the second byte is the container and the third the cell:
    // bag cell 2 onto bag cell 7.
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(RequestBytes({0x1e, 5, 1, 1, 2, 1, 1, 1, 7, 1})));
    // The cursor stays until the answer ends the targeting.
    EXPECT_TRUE(Armed());
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_XIANLI, {XIANLI_SUB_EMBRYO})), 0);
    EXPECT_FALSE(Armed());

    // The answer above ended the targeting, so the tool needs a pick of its own. All six applies
    // that follow rest on this one pick.
    ASSERT_EQ(Pick(3), 1);
    EXPECT_EQ(Apply(3, 4), 0);
    EXPECT_EQ(Apply(3, 9), 0);
    EXPECT_EQ(Apply(3, 7), 0);
    EXPECT_EQ(MessageIds(), (std::vector<int>{TEXT_XIANLI_TOOL_NOT_EQUIPMENT, TEXT_XIANLI_TOOL_ON_EMBRYO,
                                              TEXT_XIANLI_TOOL_NO_ENTRIES}));
    EXPECT_EQ(Apply(3, 6), 0);
    EXPECT_EQ(Apply(3, 8), 0);
    host.Give(CONTAINER_EQUIPPED, 3, BLADE, 1, List({{KIND_HP, 4, 1}}));
    EXPECT_EQ(Apply(3, 3, CONTAINER_EQUIPPED), 0);  // worn equipment goes as container 3
    sent = WorkshopRequests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(RequestBytes({0x1e, 6, 1, 1, 3, 1, 1, 1, 6, 1})));
    EXPECT_EQ(hostsim::Hex(sent[1].bytes), hostsim::Hex(RequestBytes({0x1e, 6, 1, 1, 3, 1, 1, 1, 8, 1})));
    EXPECT_EQ(hostsim::Hex(sent[2].bytes), hostsim::Hex(RequestBytes({0x1e, 6, 1, 1, 3, 1, 1, 3, 3, 1})));
    host.Event(EVT_ITEM, ITEM_PICK_CANCEL);
    EXPECT_FALSE(Armed());

    // While a dialog is open, nothing arms.
    Module()->OpenWashDialog();
    EXPECT_EQ(Pick(3), 0);
}

TEST_F(Xianli, TheDescriptionOfAPiece) {
    const std::string hp = Items()->GetAttrName(KIND_HP);  // 8 bytes: 4 spaces pad it
    const std::string attack = Items()->GetAttrName(KIND_ATTACK);
    const std::string title = "仙力属性\n";
    // The padding is counted in bytes. The size is unsigned, so without the test a name longer
    // than 12 bytes would wrap to a huge count of spaces.
    auto line = [](const std::string& name, int value, int converted) {
        return "/C00" + name + std::string(name.size() < 12 ? 12 - name.size() : 0, ' ') + "/C42＋" + std::to_string(value) +
               "/C34(＋" + std::to_string(converted) + ")\n";
    };
    const std::string bonus = "\n/C01物理攻击     ＋100\n/C01法术攻击     ＋120\n/C01生命         ＋1000\n/C01战斗力       ＋60\n";
    // The bonus text needs both six entries and the top level. Five entries at the top level and
    // six one level below each miss it by one step.
    std::vector<Entry> five(5, Entry{KIND_HP, 5, 0});
    std::vector<Entry> six(6, Entry{KIND_HP, 5, 0});
    std::string fiveLines, sixLines;
    for (int i = 0; i < 5; ++i) fiveLines += line(hp, 5, 2);  // 1.5 rounds away from zero
    sixLines = fiveLines + line(hp, 5, 2);
    // Conversions in the first case: 7 x 3 / 10 = 2.1 gives 2, 11 x 2 gives 22, and kind 33, which
    // has no attribute row, keeps its 4. The entry of kind 0 makes no line.
    struct Case {
        const char* what;
        int id;
        std::map<size_t, std::string> data;
        std::string text;
    } cases[] = {
        {"two attributes, the second of no divisor", BLADE,
         List({{KIND_HP, 7, 0}, {0, 9, 9}, {KIND_ATTACK, 11, 0}, {33, 4, 0}}),
         title + line(hp, 7, 2) + line(attack, 11, 22) + line(Items()->GetAttrName(33), 4, 4)},
        {"six at the top level", BLADE, List(six, XIANLI_TOP_LEVEL), title + sixLines + bonus},
        {"five at the top level", BLADE, List(five, XIANLI_TOP_LEVEL), title + fiveLines},
        {"six below it", BLADE, List(six, XIANLI_TOP_LEVEL - 1), title + sixLines},
        {"an embryo", XIANLI_EMBRYO_A, List({{KIND_HP, 7, 0}}), ""},
        {"no attributes", BLADE, {}, ""},
    };
    int cell = 10;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same quality for each case lets one prefix, /C03, serve all texts that are not
        // empty.
        c.data.insert(DataU8(equip_data::QUALITY, 3));
        Give(cell, c.id, 1, c.data);
        // A piece without a description gives a wholly empty string, not a lone colour code.
        const std::string expected = c.text.empty() ? "" : "/C03" + c.text;
        EXPECT_EQ(Lua1("return XianliGetPeiziInfo(1, " + std::to_string(cell) + ")"), expected);
        ++cell;
    }
    EXPECT_EQ(Lua1("return XianliGetPeiziInfo(1, 40)"), "");  // an empty cell
}

TEST_F(Xianli, TheCellsAsTheUiSeesThem) {
    Give(2, XIANLI_EMBRYO_B, 1, List({{KIND_HP, 4, 1}}));
    Give(3, BLADE, 1);
    // No dialog is open yet: the query, and the tooltip of the empty cell below, are answered for
    // this container all the same.
    hostsim::HookResult query = QueryCell(CONTAINER_XIANLI, 1);
    EXPECT_EQ(query.result, 1);
    EXPECT_EQ(hostsim::Hex(query.record.substr(hook_query_cell::SWITCHES, 5)), "00 01 01 00 01");
    // The hooks are the xianli container's: the operation container is left to others.
    EXPECT_EQ(Tooltip(CONTAINER_OPERATION, 0).result, 0);
    EXPECT_EQ(DrawCell(CONTAINER_OPERATION, 0).result, 0);
    hostsim::HookResult empty = Tooltip(CONTAINER_XIANLI, 0);
    EXPECT_EQ(empty.result, 1);
    EXPECT_EQ(TooltipText(empty), "请将需要洗胚的胚子拖动到这里");

    // Cell 0 lights up while equipment is dragged.
    EXPECT_EQ(DrawCell(CONTAINER_XIANLI, 0).result, 0);
    EXPECT_EQ(DragBegin(CONTAINER_BAG, 3).result, 0);
    hostsim::StandIn::Mark mark = host.Now();
    // The result changes from 0 to 1 through the drag alone, as the cell is still empty. Cell 1
    // stays at 0, and the two draws together show one highlight.
    EXPECT_EQ(DrawCell(CONTAINER_XIANLI, 0).result, 1);
    EXPECT_EQ(DrawCell(CONTAINER_XIANLI, 1).result, 0);
    EXPECT_EQ(host.CallsSince(mark, "ICellHighlight::Show").size(), 1u);
    EXPECT_EQ(DragEnd().result, 0);
    EXPECT_EQ(DrawCell(CONTAINER_XIANLI, 0).result, 0);

    Module()->OpenStackDialog();
    ASSERT_EQ(RightClick(CONTAINER_BAG, 2).result, 1);
    // Here the placed embryo makes the hook answer for cell 1, with no drag going on.
    EXPECT_EQ(DrawCell(CONTAINER_XIANLI, 1).result, 1);
    hostsim::HookResult tip = Tooltip(CONTAINER_XIANLI, 1);
    EXPECT_EQ(tip.result, 1);
    EXPECT_NE(TooltipText(tip), "请将需要洗胚的胚子拖动到这里");
}

}  // namespace
