// The results of item actions through the item system's callback: the texts
// a use on a target left for a value that dropped, the message of an
// item-action row when the stack grew, and the screen effect of one.
#include "ProbeFixture.h"

namespace {

constexpr int REPORTED = 71000020;  // its item-action row reports message 53100 with 7
constexpr int WITH_EFFECT = 71000021;  // its row plays effect 1200345
constexpr int USE_MESSAGE_ONLY = 71000022;  // its row has no report
constexpr uint64_t TARGET = 0x55;

Record ActionRow(int id, int kind1, int a1, int b1, int kind2, int a2, int b2) {
    Record r(22);
    r.I32(0, id).I8(4, kind1).I32(5, a1).I32(9, b1).I8(13, kind2).I32(14, a2).I32(18, b2);
    return r;
}

class ActionResultsTest : public ProbeTest {
protected:
    void BeforeStart() override {
        hostsim::DataTable& actions = host.tables().Numbered(TABLE_ITEM_ACTIONS, 22);
        actions.AddRow(ActionRow(REPORTED, 1, 51000, 0, 2, 53100, 7).Bytes());
        actions.AddRow(ActionRow(WITH_EFFECT, 3, 1200345, 0, 0, 0, 0).Bytes());
        actions.AddRow(ActionRow(USE_MESSAGE_ONLY, 1, 51000, 0, 0, 0, 0).Bytes());
    }

    hostsim::HostItem* Item(int id) {
        hostsim::HostItem* item = host.items().MakeItem(ITEM_CATEGORY_GENERAL, id);
        item->SetGuid(static_cast<uint32_t>(TARGET), 0);
        made.push_back(item);
        return item;
    }
    void TearDown() override {
        ProbeTest::TearDown();
        for (hostsim::HostItem* item : made) item->Release();
    }

    // The callback the module set, called as the host does.
    const void* Changed(const Record* before, const Record* after) {
        ItemChangeCallback callback = host.items().Callback();
        EXPECT_NE(callback, nullptr);
        return callback ? callback(before ? before->Data() : nullptr, after ? after->Data() : nullptr) : nullptr;
    }

    static Record Stack(int count, uint64_t guid = TARGET) { return ItemInstance(REPORTED, 0, count, guid); }

    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const hostsim::Message& m : host.facts().TakeMessages()) out.push_back(std::to_string(m.id) + " " + m.text);
        return out;
    }

    std::vector<hostsim::HostItem*> made;
};

TEST_F(ActionResultsTest, AReportShowsItsMessageWhenTheStackGrew) {
    struct Case {
        const char* name;
        int before;  // -1: no old instance
        int after;
        std::vector<std::string> shown;
    } cases[] = {
        {"grew", 1, 2, {"53100 7"}},
        {"stayed", 2, 2, {}},
        {"no old instance", -1, 1, {"53100 7"}},
        {"counts are unsigned", 127, 200, {"53100 7"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(probe->ArmItemActionReport(Item(REPORTED))) << c.name;
        const Record before = Stack(c.before < 0 ? 0 : c.before);
        const Record after = Stack(c.after);
        EXPECT_EQ(Changed(c.before < 0 ? nullptr : &before, &after), nullptr) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
        // The record is used up either way.
        EXPECT_EQ(Changed(&before, &after), before.Data()) << c.name;
        EXPECT_TRUE(Shown().empty()) << c.name;
    }
    EXPECT_FALSE(probe->ArmItemActionReport(Item(USE_MESSAGE_ONLY)));
}

TEST_F(ActionResultsTest, AReportWaitsForItsOwnItem) {
    ASSERT_TRUE(probe->ArmItemActionReport(Item(REPORTED)));
    const Record other = Stack(1, 0x66);
    const Record grown = Stack(3, 0x66);
    EXPECT_EQ(Changed(&other, &grown), other.Data());
    EXPECT_TRUE(Shown().empty());
    const Record mine = Stack(1);
    const Record mineGrown = Stack(3);
    EXPECT_EQ(Changed(&mine, &mineGrown), nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"53100 7"});
}

// A use on a target: the first entry whose value dropped shows its text,
// which is shown as it stands, never read as a format.
TEST_F(ActionResultsTest, TheFirstDroppedValueShowsItsText) {
    auto block = [](std::initializer_list<std::pair<int, std::string>> entries) {
        Record r(3 * 129);
        size_t at = 0;
        for (const auto& [kind, text] : entries) {
            r.I8(at, kind).Text(at + 1, text);
            at += 129;
        }
        return r;
    };
    auto target = [](int uses, int value50) {
        Record r = ItemInstance(REPORTED, 0, 1, TARGET);
        r.I32(item_instance::general::USES, uses).I32(50, value50);
        return r;
    };
    const std::string full(128, 'x');  // no end within its field
    struct Case {
        const char* name;
        Record block;
        Record before;
        Record after;
        std::vector<std::string> shown;
    } cases[] = {
        {"uses dropped", block({{1, "耐久降低了%d%s"}}), target(5, 0), target(4, 0), {"53000 耐久降低了%d%s"}},
        {"uses rose", block({{1, "A"}}), target(4, 0), target(5, 0), {}},
        {"both dropped: the first", block({{2, "first"}, {1, "second"}}), target(5, 5), target(4, 4), {"53000 first"}},
        {"other kinds are passed over", block({{3, "skipped"}, {1, "kept"}}), target(5, 0), target(4, 0), {"53000 kept"}},
        {"a text that fills its field", block({{1, full}}), target(5, 0), target(4, 0), {"53000 " + full}},
    };
    for (Case& c : cases) {
        probe->SetPendingItemAction(c.block.Data(), TARGET);
        EXPECT_EQ(Changed(&c.before, &c.after), c.before.Data()) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
        // Cleared: the same change again shows nothing.
        Changed(&c.before, &c.after);
        EXPECT_TRUE(Shown().empty()) << c.name;
    }
}

TEST_F(ActionResultsTest, AnEffectIsPlayedAndGivenBackWhenTheStackGrew) {
    host.renderer().screenWidth = 1024;
    host.renderer().screenHeight = 768;
    ASSERT_TRUE(probe->ArmItemActionReport(Item(WITH_EFFECT)));
    const Record before = Stack(1);
    const Record after = Stack(2);
    // The effects the modules made at start.
    const size_t startEffects = host.calls().Count("IGlintry::CreateEffect");
    const int liveEffects = host.effects().LiveEffects();
    const size_t mark = host.calls().Position();
    EXPECT_EQ(Changed(&before, &after), nullptr);
    std::vector<hostsim::CallRecord> made = host.calls().Since(mark, "IGlintry::CreateEffect");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.back().args, "VZ12_00345.eff, 0, -1, 0, 0, 80");
    std::vector<hostsim::CallRecord> played = host.calls().Since(mark, "IGlintry::PlayEffect");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0].args.find(", 632, 384, 1"), std::string::npos) << played[0].args;
    EXPECT_EQ(host.effects().LiveEffects(), liveEffects);

    // A stack that did not grow plays nothing, and the record is used up.
    ASSERT_TRUE(probe->ArmItemActionReport(Item(WITH_EFFECT)));
    Changed(&after, &after);
    Changed(&before, &after);
    EXPECT_EQ(host.calls().Count("IGlintry::CreateEffect"), startEffects + 1);
}

TEST_F(ActionResultsTest, TheUsedItemIsToldToTheUi) {
    probe->SetUsedItem(3, 9);
    int a = 0, b = 0;
    wareloft()->GetUsedItem(&a, &b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 9);
    ASSERT_FALSE(host.facts().Scripts().empty());
    EXPECT_EQ(host.facts().Scripts().back().args, "3, 0, 9");
    // The host clears it.
    host.Event(EVT_CLIENT, CLIENT_USED_ITEM_CLEARED);
    wareloft()->GetUsedItem(&a, &b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
}

}  // namespace
