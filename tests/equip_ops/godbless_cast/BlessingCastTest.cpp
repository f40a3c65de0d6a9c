// The blessing cast through the real libraries in the stand-in host: the
// cell and its checks, the charm question and the charms it takes, the cast
// and its effect, the rolled values and their apply. The pieces of
// equipment, charms and attribute ranges are the demo world's; the tests add
// pieces of their own for the edge cases.
#include "AttrWorkshopTest.h"
#include "EquipGodBlessCast.h"
#include "IEquipGodBlessCast.h"

namespace {

constexpr int BLESSED_SWORD = 10110197;  // kind 197, ranges of rows 7701 then 7702
constexpr int BLESSED_ARMOUR = 10110246; // kind 246
constexpr int PLAIN_SWORD = 10100001;    // no blessing kind
constexpr int ODD_KIND = 10119300;       // kind 300: no charm of its own
constexpr int ZERO_RANGE_FIRST = 10119301;  // rows 7702 (attribute 7 without range) then 7701
constexpr int CHARM = 20497010;
constexpr int CHARM_BOUND = 20497011;
constexpr int POTION = 20100001;

// Blessing attributes in an instance: the count byte and the entries.
std::map<size_t, std::string> Blessings(int count, std::initializer_list<int> entries) {
    std::string bytes;
    for (int b : entries) bytes.push_back(static_cast<char>(b));
    return {{item_instance::EQUIP_DATA + equip_data::REFINE_ATTR_COUNT, std::string(1, static_cast<char>(count))},
            {item_instance::EQUIP_DATA + equip_data::REFINE_ATTRS, bytes}};
}
// Attack 12% and hit 30: the lines the ranges of the blessed sword give.
const std::map<size_t, std::string> kTwoBlessings = Blessings(2, {7, 2, 12, 0, 11, 0, 30, 0});
const char kAttackLine[] = "/C06物理攻击    ＋12%  (60-160)\\n";
const char kHitLine[] = "/C06命中        ＋30   (24-64)\\n";

class BlessingCast : public AttrWorkshopTest {
protected:
    void BeforeStart() override {
        PutPiece({ODD_KIND, {{equip_record::BLESSING_KIND, 300}}, {{equip_record::REFINE_RANGE_KEYS, 7701}}});
        PutPiece({ZERO_RANGE_FIRST, {{equip_record::BLESSING_KIND, 197}},
                  {{equip_record::REFINE_RANGE_KEYS, 7702}, {equip_record::REFINE_RANGE_KEYS + 4, 7701}}});
    }

    IEquipGodBlessCast* Module() {
        return static_cast<IEquipGodBlessCast*>(host.registry().FindModule(KEY_EQUIP_GOD_BLESS_CAST));
    }
    void OpenUi() { Lua("lua_EquipGodBlessCast_OpenUI()"); }
    // The sword in bag cell 4 (unbound unless said), dropped into the open dialog's cell.
    void PlaceSword(const std::map<size_t, std::string>& patches = kTwoBlessings, int id = BLESSED_SWORD) {
        Give(4, id, 1, patches);
        OpenUi();
        ASSERT_EQ(BeforeDrop(CONTAINER_BAG, 4, CONTAINER_GODBLESS, 0), 1);
    }
    // A charm in a bag cell, bound or not (the instance says).
    void GiveCharm(int cell, bool bound, int count = 1) {
        Give(cell, bound ? CHARM_BOUND : CHARM, count, {{item_instance::BOUND, Byte(bound ? 1 : 0)}});
    }
    void Money(int silver1, int silver2) {
        Items()->SetSilver1(silver1);
        Items()->SetSilver2(silver2);
    }
    // The sword placed, bound charms allowed, a bound charm in cell 9 and
    // enough silver: the cast request goes out.
    void CastSent() {
        GiveCharm(9, true, 3);
        Money(1000, 0);
        PlaceSword();
        Choice(SERVICE_CHOICE_CONFIRM, GODBLESS_CHOICE_TAG, 1);
        hostsim::StandIn::Mark mark = MarkNow();
        Button(GODBLESS_BUTTON_CAST);
        ASSERT_EQ(RequestsSince(mark).size(), 1u);
    }
    // The charm location of the last cast request (bytes 1 to 4).
    std::string CastCharm(const hostsim::StandIn::Mark& mark) {
        std::vector<hostsim::Request> sent = RequestsSince(mark);
        return sent.empty() ? "none" : Hex(sent.back().bytes.substr(1, 4));
    }
    std::string CastResult(std::initializer_list<int> rolled) { return ResultBody(0, EQUIP_OP_GODBLESS_CAST, rolled); }
};

TEST_F(BlessingCast, FromTheDropToTheRolledValues) {
    GiveCharm(2, false);
    GiveCharm(9, true, 3);
    Money(600, 400);
    OpenUi();
    EXPECT_TRUE(Module()->IsDialogOpen());
    Give(4, BLESSED_SWORD, 1, kTwoBlessings);

    hostsim::StandIn::Mark mark = MarkNow();
    EXPECT_EQ(BeforeDrop(CONTAINER_BAG, 4, CONTAINER_GODBLESS, 0), 1);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{
                               std::string("480 '") + kAttackLine + kHitLine + "', '/C011000'",
                               "481 ''",
                               "482 1",
                               "choice -2",
                               "479 1",
                           }));
    ASSERT_FALSE(host.tidings().Choices().empty());
    EXPECT_EQ(host.tidings().Choices().back().option1, "优先使用/C20已绑定/C00的天赐铸造符");
    EXPECT_EQ(host.tidings().Choices().back().option2, "使用/C20未绑定/C00的天赐铸造符");
    EXPECT_EQ(Referenced(4), 1);

    // The player allows bound charms.
    EXPECT_EQ(Choice(SERVICE_CHOICE_SELECT, GODBLESS_CHOICE_TAG, 1), 1);
    ASSERT_FALSE(host.RaisedSince(mark, EVT_SERVICE, SERVICE_CHOICE_REPLY).empty());
    EXPECT_EQ(host.RaisedSince(mark, EVT_SERVICE, SERVICE_CHOICE_REPLY).back().params[0], 1);
    mark = MarkNow();
    EXPECT_EQ(Choice(SERVICE_CHOICE_CONFIRM, GODBLESS_CHOICE_TAG, 1), 1);
    std::vector<std::string> shown = Shown(mark);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, 4), "483 ");
    EXPECT_NE(shown[0].find("优先使用材料："), std::string::npos);
    EXPECT_NE(shown[0].find("天赐铸造符(绑定)"), std::string::npos);
    EXPECT_NE(shown[0].find("×1"), std::string::npos);

    // The cast: the bound charm of cell 9, then the sword of cell 4.
    mark = MarkNow();
    EXPECT_EQ(Button(GODBLESS_BUTTON_CAST), 1);
    std::vector<hostsim::Request> sent = RequestsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_GODBLESS_CAST);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(RequestBytes({15, 1, 0xFF, 9, 1, 1, 0xFF, 4, 1})));

    // The result rolls attack 20% and hit 35: the effect plays over the cell.
    mark = MarkNow();
    EXPECT_EQ(Result(CastResult({2, 7, 2, 20, 0, 11, 0, 35, 0})), 1);
    std::vector<hostsim::CallRecord> created = host.CallsSince(mark, "IGlintry::CreateEffect");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].values, (hostsim::Values{"VZ60_31103.eff", 0, -1, 0.0, 0, 80}));
    EXPECT_EQ(CallsOf(mark, "IEffectFunc::Activate"), 1u);
    EXPECT_EQ(CallsOf(mark, "IGlintry::PlayEffect"), 1u);
    EXPECT_TRUE(host.ScriptsSince(mark).empty());

    // A draw a second later moves the effect and shows nothing yet.
    host.AdvanceClock(1000);
    mark = MarkNow();
    EXPECT_EQ(DrawCell(CONTAINER_GODBLESS, 0).result, 1);
    std::vector<hostsim::CallRecord> moved = host.CallsSince(mark, "IGlintry::MoveEffect");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].values[1], hostsim::Value(118));
    EXPECT_EQ(moved[0].values[2], hostsim::Value(68));
    EXPECT_TRUE(host.ScriptsSince(mark).empty());

    // One more millisecond: the rolled values beside the current ones.
    host.AdvanceClock(1);
    mark = MarkNow();
    DrawCell(CONTAINER_GODBLESS, 0);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{
                               "479 1",
                               std::string("481 '") + "/C06物理攻击    ＋20%  (60-160)\\n" +
                                   "/C06命中        ＋35   (24-64)\\n'",
                               "482 2",
                               std::string("480 '") + kAttackLine + kHitLine + "', '/C011000'",
                           }));
    mark = MarkNow();
    DrawCell(CONTAINER_GODBLESS, 0);
    EXPECT_TRUE(host.ScriptsSince(mark).empty());

    // The apply.
    mark = MarkNow();
    EXPECT_EQ(Button(GODBLESS_BUTTON_APPLY), 1);
    sent = RequestsSince(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_GODBLESS_CAST);
    EXPECT_EQ(Hex(sent[0].bytes), Hex(RequestBytes({27, 1, 0xFF, 4, 1, 2})));
    mark = MarkNow();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_GODBLESS_APPLY)), 1);
    EXPECT_EQ(ScriptIdsSince(mark), (std::vector<int>{480, 481, 482}));
    EXPECT_EQ(host.ScriptsSince(mark).back().args, "1");
}

TEST_F(BlessingCast, WhichCharmTheCastTakes) {
    struct Case {
        const char* what;
        int choice;  // the option of the confirmation: 1 bound first, 2 unbound only
        std::vector<std::pair<int, bool>> charms;  // bag cell, bound
        int silver1, silver2;
        std::string charm;          // the charm location sent, or "none"
        std::vector<int> messages;
    } cases[] = {
        {"bound first: a bound charm in a later cell wins", 1, {{2, false}, {9, true}}, 1000, 0, "01 ff 09 01", {}},
        {"bound first, none bound: the unbound one", 1, {{2, false}}, 1000, 0, "01 ff 02 01", {}},
        {"unbound only: a bound charm is never taken", 2, {{2, true}, {9, false}}, 1000, 0, "01 ff 09 01", {}},
        {"unbound only, none unbound", 2, {{2, true}}, 1000, 0, "none", {20176}},
        {"exactly 1000 in both kinds of silver", 2, {{9, false}}, 999, 1, "01 ff 09 01", {}},
        {"999 is too little", 2, {{9, false}}, 0, 999, "none", {20175}},
        {"a missing charm is told before the money", 2, {}, 0, 0, "none", {20176}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int cell : {2, 9}) host.items().Container(CONTAINER_BAG)->EmptyCell(cell);
        for (const auto& [cell, bound] : c.charms) GiveCharm(cell, bound);
        Money(c.silver1, c.silver2);
        PlaceSword();
        Choice(SERVICE_CHOICE_CONFIRM, GODBLESS_CHOICE_TAG, c.choice);
        Numbers();
        hostsim::StandIn::Mark mark = MarkNow();
        Button(GODBLESS_BUTTON_CAST);
        EXPECT_EQ(CastCharm(mark), c.charm);
        EXPECT_EQ(Numbers(), c.messages);
        Lua("lua_EquipGodBlessCast_CloseUI()");
        host.items().Container(CONTAINER_BAG)->EmptyCell(4);
    }
}

TEST_F(BlessingCast, TheCharmQuestion) {
    // Bound equipment takes bound charms first without asking.
    GiveCharm(9, true);
    Money(1000, 0);
    hostsim::StandIn::Mark mark = MarkNow();
    PlaceSword({{item_instance::BOUND, Byte(1)}});
    std::vector<std::string> shown = Shown(mark);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "choice -2"), 0);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[3].substr(0, 4), "483 ");
    EXPECT_NE(shown[3].find("优先使用材料："), std::string::npos);
    mark = MarkNow();
    Button(GODBLESS_BUTTON_CAST);
    EXPECT_EQ(CastCharm(mark), "01 ff 09 01");

    // Unbound equipment asks; a cast before the answer asks again and sends
    // nothing; cancelling keeps the question open.
    Lua("lua_EquipGodBlessCast_CloseUI()");
    host.items().Container(CONTAINER_BAG)->EmptyCell(4);
    PlaceSword();
    mark = MarkNow();
    Button(GODBLESS_BUTTON_CAST);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"choice -2"}));
    EXPECT_TRUE(RequestsSince(mark).empty());
    mark = MarkNow();
    EXPECT_EQ(Choice(SERVICE_CHOICE_CANCEL, GODBLESS_CHOICE_TAG), 1);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"483 '当前使用材料：未选择铸造材料'"}));
    mark = MarkNow();
    Button(GODBLESS_BUTTON_CAST);
    EXPECT_TRUE(RequestsSince(mark).empty());

    // Other tags are not the cast's.
    mark = MarkNow();
    Choice(SERVICE_CHOICE_CONFIRM, -1, 1);
    Choice(SERVICE_CHOICE_CANCEL, 9);
    EXPECT_TRUE(host.ScriptsSince(mark).empty());
}

TEST_F(BlessingCast, WhatTheCellRefuses) {
    Give(1, POTION, 1);
    Give(2, PLAIN_SWORD, 1);
    Give(3, BLESSED_ARMOUR, 1);
    Give(5, ODD_KIND, 1);
    OpenUi();
    struct Case {
        int cell;
        std::vector<int> messages;
        bool placed;
    } cases[] = {
        {1, {54136}, false},  // not equipment
        {2, {55104}, false},  // no blessing kind
        {6, {}, false},       // an empty cell
        {3, {}, true},
        {5, {}, true},        // a kind without charms of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        Lua("lua_EquipGodBlessCast_CloseUI()");
        OpenUi();
        Numbers();
        hostsim::StandIn::Mark mark = MarkNow();
        EXPECT_EQ(BeforeDrop(CONTAINER_BAG, c.cell, CONTAINER_GODBLESS, 0), 1);
        EXPECT_EQ(Numbers(), c.messages);
        EXPECT_EQ(!host.ScriptsSince(mark).empty(), c.placed);
    }
    // The kind-246 armour shows in its own colour; the kind-300 piece in the
    // colour of the others, and no charm can be named for it.
    Lua("lua_EquipGodBlessCast_CloseUI()");
    OpenUi();
    hostsim::StandIn::Mark mark = MarkNow();
    BeforeDrop(CONTAINER_BAG, 3, CONTAINER_GODBLESS, 0);
    EXPECT_EQ(host.ScriptsSince(mark)[0].args, "'', '/C012000'");
    mark = MarkNow();
    BeforeDrop(CONTAINER_BAG, 5, CONTAINER_GODBLESS, 0);
    EXPECT_EQ(host.ScriptsSince(mark)[0].args, "'', '/C011000'");
    mark = MarkNow();
    Choice(SERVICE_CHOICE_CONFIRM, GODBLESS_CHOICE_TAG, 1);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"483 '当前使用材料：未选择铸造材料'"}));

    // Closed, the dialog takes nothing.
    Lua("lua_EquipGodBlessCast_CloseUI()");
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_EQ(BeforeDrop(CONTAINER_BAG, 3, CONTAINER_GODBLESS, 0), 0);
    EXPECT_EQ(RightClick(CONTAINER_BAG, 3).result, 0);
}

TEST_F(BlessingCast, TheCellsHooks) {
    PlaceSword();
    EXPECT_EQ(Query(CONTAINER_GODBLESS, 0).record.substr(24, 5), std::string("\0\1\1\0\1", 5));
    EXPECT_EQ(Query(CONTAINER_OPERATION, 0).result, 0);
    hostsim::HookResult tooltip = Tooltip(CONTAINER_GODBLESS, 0);
    EXPECT_EQ(tooltip.result, 1);
    EXPECT_EQ(tooltip.record[hook_tooltip::TEXT + CELL_TOOLTIP_CHARS], '\0');
    hostsim::StandIn::Mark mark = MarkNow();
    EXPECT_EQ(DrawCell(CONTAINER_GODBLESS, 0).result, 1);
    EXPECT_FALSE(host.DrawsSince(mark).empty());

    // A right click on the cell, or a drag out of it, empties it.
    mark = MarkNow();
    EXPECT_EQ(RightClick(CONTAINER_GODBLESS, 0).result, 0);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"479 0", "483 ''", "480 '', ''"}));
    EXPECT_EQ(Referenced(4), 0);
    EXPECT_EQ(DrawCell(CONTAINER_GODBLESS, 0).result, 0);
    EXPECT_EQ(RightClick(CONTAINER_BAG, 4).result, 1);
    EXPECT_EQ(Referenced(4), 1);
    mark = MarkNow();
    EXPECT_EQ(BeforeDrop(CONTAINER_GODBLESS, 0, CONTAINER_BAG, 7), 1);
    EXPECT_EQ(ScriptIdsSince(mark), (std::vector<int>{479, 483, 480}));
    EXPECT_EQ(Referenced(4), 0);
    // Closed: the tooltip is not the dialog's.
    Lua("lua_EquipGodBlessCast_CloseUI()");
    EXPECT_EQ(Tooltip(CONTAINER_GODBLESS, 0).result, 0);
}

// Counts of blessing attributes are cut to the two entries before the
// pending-bind byte, and each attribute gives one line even where its first
// range row has no upper bound.
TEST_F(BlessingCast, AttributeTextsAreBoundedAndOneLineEach) {
    hostsim::StandIn::Mark mark = MarkNow();
    // 100 entries claimed; the third "entry" would be the pending-bind byte and what follows.
    std::map<size_t, std::string> patches = Blessings(100, {7, 2, 12, 0, 11, 0, 30, 0});
    patches[item_instance::EQUIP_DATA + equip_data::PENDING_BIND] = std::string("\x09\x00\x63\x00", 4);
    PlaceSword(patches);
    EXPECT_EQ(host.ScriptsSince(mark)[0].args, std::string("'") + kAttackLine + kHitLine + "', '/C011000'");

    Lua("lua_EquipGodBlessCast_CloseUI()");
    host.items().Container(CONTAINER_BAG)->EmptyCell(4);
    mark = MarkNow();
    PlaceSword(Blessings(1, {7, 2, 12, 0}), ZERO_RANGE_FIRST);
    EXPECT_EQ(host.ScriptsSince(mark)[0].args, std::string("'") + kAttackLine + "', '/C011000'");

    // A rolled copy that claims more entries shows two as well.
    Lua("lua_EquipGodBlessCast_CloseUI()");
    host.items().Container(CONTAINER_BAG)->EmptyCell(4);
    CastSent();
    Result(CastResult({100, 7, 2, 20, 0, 11, 0, 35, 0, 9, 0, 99, 0}));
    host.AdvanceClock(1001);
    mark = MarkNow();
    DrawCell(CONTAINER_GODBLESS, 0);
    ASSERT_EQ(ScriptIdsSince(mark), (std::vector<int>{479, 481, 482, 480}));
    EXPECT_EQ(host.ScriptsSince(mark)[1].args,
              "'/C06物理攻击    ＋20%  (60-160)\\n/C06命中        ＋35   (24-64)\\n'");
}

TEST_F(BlessingCast, EachCastsEffectReplacesTheLast) {
    const int before = host.effects().LiveEffects();
    CastSent();
    Result(CastResult({1, 7, 2, 20, 0}));
    EXPECT_EQ(host.effects().LiveEffects(), before + 1);
    hostsim::StandIn::Mark mark = MarkNow();
    Result(CastResult({1, 7, 2, 25, 0}));
    EXPECT_EQ(CallsOf(mark, "IEffect::Release"), 1u);
    EXPECT_EQ(CallsOf(mark, "IGlintry::StopEffect"), 1u);
    EXPECT_EQ(host.effects().LiveEffects(), before + 1);
    // A success whose effect cannot play still stops the one playing before
    // its effect goes back: no handle is left on a released effect.
    host.effects().playable = false;
    mark = MarkNow();
    Result(CastResult({1, 7, 2, 30, 0}));
    EXPECT_EQ(CallsOf(mark, "IGlintry::StopEffect"), 1u);
    EXPECT_EQ(CallsOf(mark, "IEffect::Release"), 2u);
    EXPECT_EQ(host.effects().LiveEffects(), before);
    mark = MarkNow();
    DrawCell(CONTAINER_GODBLESS, 0);
    EXPECT_EQ(CallsOf(mark, "IGlintry::MoveEffect"), 0u);
    host.effects().playable = true;
    Result(CastResult({1, 7, 2, 35, 0}));
    // A cast's failure shows its number and plays nothing.
    mark = MarkNow();
    Numbers();
    EXPECT_EQ(Result(ResultBody(20001, EQUIP_OP_GODBLESS_CAST)), 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{20001}));
    EXPECT_EQ(CallsOf(mark, "IGlintry::CreateEffect"), 0u);
    // The module's stop stops the effect and gives it back.
    mark = MarkNow();
    host.Stop();
    std::vector<hostsim::CallRecord> released = host.CallsSince(mark, "IEffect::Release");
    EXPECT_EQ(std::count_if(released.begin(), released.end(),
                            [](const hostsim::CallRecord& r) { return r.values[0].Text() == CAST_EFFECT_FILE; }),
              1);
}

// Without an effect that can play, the rolled values show at once: no
// effect made, or one that cannot be activated (given back at once).
TEST_F(BlessingCast, RolledValuesShowWhenNoEffectCanPlay) {
    const int before = host.effects().LiveEffects();
    host.effects().makesEffects = false;
    CastSent();
    hostsim::StandIn::Mark mark = MarkNow();
    Result(CastResult({1, 7, 2, 20, 0}));
    EXPECT_EQ(ScriptIdsSince(mark), (std::vector<int>{479, 481, 482, 480}));
    EXPECT_EQ(host.ScriptsSince(mark)[1].args, "'/C06物理攻击    ＋20%  (60-160)\\n'");

    host.effects().makesEffects = true;
    host.effects().playable = false;
    mark = MarkNow();
    Result(CastResult({1, 7, 2, 25, 0}));
    EXPECT_EQ(ScriptIdsSince(mark), (std::vector<int>{479, 481, 482, 480}));
    EXPECT_EQ(CallsOf(mark, "IGlintry::CreateEffect"), 1u);
    EXPECT_EQ(CallsOf(mark, "IEffectFunc::Activate"), 0u);
    EXPECT_EQ(CallsOf(mark, "IGlintry::PlayEffect"), 0u);
    EXPECT_EQ(host.effects().LiveEffects(), before);
}

TEST_F(BlessingCast, RequestsThatNameNoItemAreNotSent) {
    GiveCharm(9, false);
    Money(1000, 0);
    OpenUi();
    hostsim::StandIn::Mark mark = MarkNow();
    Choice(SERVICE_CHOICE_CONFIRM, GODBLESS_CHOICE_TAG, 2);
    Button(GODBLESS_BUTTON_CAST);
    Button(GODBLESS_BUTTON_APPLY);
    EXPECT_TRUE(RequestsSince(mark).empty());
}

TEST_F(BlessingCast, TheServiceOpensTheDialog) {
    hostsim::StandIn::Mark mark = MarkNow();
    OpenService(FUNC_ATTR_MERGE);
    OpenService(FUNC_GODBLESS_CAST);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"478 1", "477 1"}));
}

}  // namespace
