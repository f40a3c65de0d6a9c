// Use on a target item through the real library: arming by right click, the
// rule's cursor, the rules and their conditions, the confirmation, the two
// requests, the claim of a listener and the ways the mode ends.
#include "CellsFixture.h"

namespace {

using namespace cells;

constexpr int CONFIRMED_TOOL = 71300501;  // its rule asks first
constexpr int BAGLESS_TOOL = 71300502;    // its rule refuses targets in the bag and the first storage
constexpr int WORDY_TOOL = 71300503;      // its rule's text fills its whole field and holds a format
constexpr int CONFIRM_MESSAGE = 55701;
const char* const kTargetText = "只能对药品使用";
const char* const kExpiredText = "已过期的物品不能使用";
const char* const kBagText = "背包中的物品不能使用";
// 128 bytes, no terminator in the field, with a format of its own.
const std::string kWordyText = "%s%n" + std::string(target_use_condition::TEXT_SIZE - 4, 'w');

// A rule of use on a target: for a source class or id, onto a target
// subclass or id, with its conditions {kind, value, text}.
struct Condition {
    int kind;
    int value;
    std::string text;
};
std::string RuleRow(int sourceClass, int sourceId, int targetSubclass, int targetId, int confirm,
                    const std::vector<Condition>& conditions) {
    Record r(target_use_rule::SIZE);
    r.I8(target_use_rule::SOURCE_CLASS, sourceClass).I32(target_use_rule::SOURCE_ID, sourceId);
    r.I16(target_use_rule::TARGET_SUBCLASS, targetSubclass).I32(target_use_rule::TARGET_ID, targetId);
    r.I32(target_use_rule::CONFIRM_MESSAGE, confirm).Text(target_use_rule::CURSOR, "ToolCursor");
    for (size_t c = 0; c < conditions.size(); ++c) {
        const size_t at = target_use_rule::CONDITIONS + c * target_use_rule::CONDITION_SIZE;
        r.I8(at + target_use_condition::KIND, conditions[c].kind).I32(at + target_use_condition::VALUE, conditions[c].value);
        r.Text(at + target_use_condition::TEXT, conditions[c].text);
    }
    // The result report compares the uses left (entry kind 1).
    r.I8(target_use_rule::RESULT_TEXTS, 1).Text(target_use_rule::RESULT_TEXTS + 1, "用完了");
    return r.Bytes();
}

class TargetUseTest : public CellsTest {
protected:
    void BeforeStart() override {
        CellsTest::BeforeStart();
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, GeneralRecord(CONFIRMED_TOOL, 'L', 31));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, GeneralRecord(BAGLESS_TOOL, 'L', 32));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, GeneralRecord(WORDY_TOOL, 'L', 33));
        hostsim::DataTable& rules = host.tables().Numbered(TABLE_TARGET_USE_RULES, target_use_rule::SIZE);
        rules.AddRow(RuleRow('K', 0, 11, 0, 0, {{4, 1, kExpiredText}, {7, 4, kBagText}}));
        rules.AddRow(RuleRow(0, BAGLESS_TOOL, 11, 0, 0, {{7, 5, kBagText}}));
        rules.AddRow(RuleRow(0, CONFIRMED_TOOL, 0, POTION, CONFIRM_MESSAGE, {{4, 1, kExpiredText}}));
        rules.AddRow(RuleRow(0, WORDY_TOOL, 11, 0, 0, {{4, 1, kWordyText}, {7, 4, kBagText}}));
    }
    void SetUp() override {
        CellsTest::SetUp();
        Player();
        Give(CONTAINER_BAG, 3, TOOL);
        Give(CONTAINER_BAG, 6, POTION, 2);
        Give(CONTAINER_BAG, 7, OTHER_POTION);
        Give(40, 1, POTION);
        Forget();
    }
    void Click(int container, int index) { Hook(UIHOOK_CELL_CLICK, CellRecord(container, index)); }
    void RightClick(int container, int index) { Hook(UIHOOK_CELL_RCLICK, CellRecord(container, index)); }
    std::string FreeText() {
        std::vector<hostsim::Message> shown = host.facts().TakeMessages();
        return shown.size() == 1 && shown[0].id == MESSAGE_FREE_TEXT ? shown[0].text : std::string("?");
    }
};

TEST_F(TargetUseTest, ARightClickArmsTheToolAndTheCursorShowsTheRule) {
    RightClick(CONTAINER_BAG, 3);
    std::vector<hostsim::RaisedEvent> picked = Raised(EVT_ITEM, ITEM_PICKED);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].params[2], 'K');
    EXPECT_EQ(picked[0].params[3], 30);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(wareloft()->GetTargetUseItemId(), TOOL);
    hostsim::HookResult cursor = Hook(UIHOOK_QUERY_CURSOR, std::string());
    EXPECT_EQ(cursor.result, 1);
    EXPECT_EQ(cursor.record[hook_cursor::ANSWERED], 1);
    EXPECT_EQ(host.ui().QueryCursor(), "ToolCursor");
}

TEST_F(TargetUseTest, AValidTargetGetsTheUseAndTheResultIsReported) {
    RightClick(CONTAINER_BAG, 3);
    Forget();
    Click(CONTAINER_BAG, 6);
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(Bytes({2, 1, 3, 0xFF, 0, 0, 0, 0, 5, 1, 0xFF, 6, 1})));
    EXPECT_EQ(Raised(EVT_ITEM, ITEM_APPLY).size(), 1u);
    EXPECT_NE(host.items().Callback(), nullptr);
    // The mode stays armed for the next target.
    EXPECT_EQ(wareloft()->GetTargetUseItemId(), TOOL);
}

// A rule that fits the tool but not the target, or a condition the target
// fails, shows its text; nothing is sent.
TEST_F(TargetUseTest, ATargetTheRulesRefuseShowsTheirText) {
    RightClick(CONTAINER_BAG, 3);
    Forget();
    Click(CONTAINER_BAG, 7);  // another subclass: the rule's first text
    EXPECT_EQ(FreeText(), kExpiredText);
    Click(40, 1);  // a storage page the second condition accepts
    EXPECT_EQ(Sent().size(), 1u);
    Give(24, 2, POTION);
    Click(24, 2);  // a storage page the container condition refuses
    EXPECT_EQ(FreeText(), kBagText);
    IHostItem* expired = host.items().Container(CONTAINER_BAG)->GetItem(6);
    bytes::Writer(expired->GetInstance(), item_instance::SIZE).U8(item_instance::general::TIME_LIMIT_KIND, 1);
    Click(CONTAINER_BAG, 6);
    EXPECT_EQ(FreeText(), kExpiredText);
    EXPECT_TRUE(Sent().empty());
}

// A text that fills its field is shown as it stands, no further than the
// field and never as a format.
TEST_F(TargetUseTest, ARulesTextIsShownWithinItsField) {
    Give(CONTAINER_BAG, 9, WORDY_TOOL);
    RightClick(CONTAINER_BAG, 9);
    Forget();
    Click(CONTAINER_BAG, 7);
    EXPECT_EQ(FreeText(), kWordyText);
    EXPECT_TRUE(Sent().empty());
}

// Value 5 of the container condition refuses the bag and the first storage.
TEST_F(TargetUseTest, TheContainerConditionRefusesPlacesByItsMask) {
    Give(CONTAINER_BAG, 10, BAGLESS_TOOL);
    Give(24, 2, POTION);
    RightClick(CONTAINER_BAG, 10);
    Forget();
    Click(CONTAINER_BAG, 6);
    EXPECT_EQ(FreeText(), kBagText);
    Click(24, 2);
    EXPECT_EQ(FreeText(), kBagText);
    Click(40, 1);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(TargetUseTest, CancelEndsTheModeWithItsEvent) {
    RightClick(CONTAINER_BAG, 3);
    Forget();
    Hook(UIHOOK_CANCEL, std::string());
    std::vector<hostsim::RaisedEvent> cancelled = Raised(EVT_ITEM, ITEM_PICK_CANCEL);
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0].params[0], reinterpret_cast<intptr_t>(host.items().Container(CONTAINER_BAG)->GetItem(3)));
    EXPECT_EQ(cancelled[0].params[2], 'K');
    EXPECT_EQ(wareloft()->GetTargetUseItemId(), 0);
    EXPECT_EQ(Hook(UIHOOK_QUERY_CURSOR, std::string()).result, 0);

    // The Lua function answers whether the mode was on; clearing raises nothing.
    EXPECT_EQ(CallLua("lua_Item_CancelTargetUse"), 0);
    RightClick(CONTAINER_BAG, 3);
    EXPECT_EQ(CallLua("lua_Item_CancelTargetUse"), 1);
    RightClick(CONTAINER_BAG, 3);
    Forget();
    CallLua("lua_ClearRClickItemID");
    EXPECT_EQ(wareloft()->GetTargetUseItemId(), 0);
    EXPECT_TRUE(Raised(EVT_ITEM, ITEM_PICK_CANCEL).empty());

    // An NPC's reply ends the mode too.
    RightClick(CONTAINER_BAG, 3);
    host.Server(MSG_NPC_SERVICE, Bytes({0, 0, 1}));
    EXPECT_EQ(wareloft()->GetTargetUseItemId(), 0);
}

TEST_F(TargetUseTest, AListenerMayClaimAnItemWithoutARule) {
    class Claiming : public IEventListener {
    public:
        int RegisterEvents(IModuleRegistry*) override { return 0; }
        int UnregisterEvents(IModuleRegistry*) override { return 0; }
        int OnEvent(const Event*) override { return ITEM_ANSWER_TAKEN; }
    } claiming;
    RightClick(CONTAINER_BAG, 7);  // no rule: used plainly
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(wareloft()->GetTargetUseItemId(), 0);
    host.registry().AddListener(EVT_ITEM, ITEM_PICKED, 992, &claiming);
    RightClick(CONTAINER_BAG, 7);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(wareloft()->GetTargetUseItemId(), OTHER_POTION);
    host.registry().RemoveListener(EVT_ITEM, ITEM_PICKED, 992);
}

// The texts of the result go with the request only once it is confirmed;
// the answer finds the same items in the cells or sends nothing.
TEST_F(TargetUseTest, AConfirmedUseIsArmedOnlyOnOk) {
    Give(CONTAINER_BAG, 9, CONFIRMED_TOOL);
    RightClick(CONTAINER_BAG, 9);
    Forget();
    Click(CONTAINER_BAG, 6);
    ASSERT_EQ(host.nudgery().Confirms().size(), 1u);
    EXPECT_EQ(host.nudgery().Confirms()[0].messageId, CONFIRM_MESSAGE);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(host.items().Callback(), nullptr);
    EXPECT_TRUE(host.nudgery().Answer(0, 0));  // cancelled
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(host.items().Callback(), nullptr);

    Click(CONTAINER_BAG, 6);
    host.items().Container(CONTAINER_BAG)->RemoveItem(6);
    Give(CONTAINER_BAG, 6, POTION, 2);  // another stack in the target cell
    EXPECT_TRUE(host.nudgery().Answer(1, 1));
    EXPECT_TRUE(Sent().empty());

    Click(CONTAINER_BAG, 6);
    EXPECT_TRUE(host.nudgery().Answer(2, 1));
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(Bytes({2, 1, 9, 0xFF, 0, 0, 0, 0, 5, 1, 0xFF, 6, 1})));
    EXPECT_NE(host.items().Callback(), nullptr);
}

TEST_F(TargetUseTest, AMountItemGetsItsOwnRequest) {
    IHostItem* mount = host.items().MakeItem(ITEM_CATEGORY_GENERAL, POTION);
    Record instance(item_instance::SIZE);
    instance.I32(item_instance::ITEM_ID, POTION).I8(item_instance::COUNT, 1);
    mount->SetInstance(instance.Data(), item_instance::SIZE);
    host.peers().mounts.items[2] = mount;
    RightClick(CONTAINER_BAG, 3);
    Forget();
    Click(CONTAINER_MOUNT_ITEMS, 2);
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(Bytes({58, 43, 2, 2, 1, 1, 0xFF, 3, 1})));
    host.peers().mounts.items.clear();
    mount->Release();
}

}  // namespace
