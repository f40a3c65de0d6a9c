// What every item object does, through the real library: the time-limit
// countdown on the item module's tick, icons by cell and their return, the
// common cell drawing, names and colours, and the bind warning.
#include "ItemObjectsFixture.h"

#include <cstring>

#include "host/HostKeys.h"

namespace {

using Events = std::vector<RaisedItemEvent>;

Record TimedInstance(int id, int kind, int seconds) {
    Record r = InstanceOf(id, 1);
    r.I8(item_instance::general::TIME_LIMIT_KIND, kind).I32(item_instance::general::SECONDS_LEFT, seconds);
    return r;
}

int SecondsLeft(IHostItem* item) {
    return bytes::I32(item->GetInstance(), item_instance::SIZE, item_instance::general::SECONDS_LEFT);
}

class CommonBehaviourTest : public ItemObjectsTest {
protected:
    // The module's first tick after the start only takes the server time.
    void FirstTick() { host.Tick(0); }
};

TEST_F(CommonBehaviourTest, ATimedItemRunsOutOnTheEighthTickOfFourHundredMilliseconds) {
    const Record instance = TimedInstance(GROWTH_FRUIT, 2, 3);
    IHostItem* fruit = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_GROWTH, GROWTH_FRUIT, 1, &instance);
    ASSERT_NE(fruit, nullptr);
    const intptr_t object = Param(fruit->GetItem());
    FirstTick();
    for (int tick = 1; tick <= 8; ++tick) {
        const hostsim::StandIn::Mark from = host.Now();
        host.Tick(400);
        const Events raised = ItemEventsSince(from);
        if (tick < 8) {
            EXPECT_TRUE(raised.empty()) << "tick " << tick;
        } else {
            EXPECT_EQ(raised, (Events{{ITEM_TIME_UP, object}, {ITEM_STOP_TICK, object}}));
        }
    }
    EXPECT_EQ(SecondsLeft(fruit), 0);
    // Off the tick list: the next ticks do not reach it.
    const hostsim::StandIn::Mark from = host.Now();
    host.Tick(400);
    host.Tick(400);
    EXPECT_TRUE(ItemEventsSince(from).empty());
}

// Only kinds 2, 3 and 5 to 8 count; another kind keeps its seconds and stays
// on the tick list; nothing to count asks to leave it at once.
TEST_F(CommonBehaviourTest, TheCountdownByTimeLimitKind) {
    struct Case {
        const char* what;
        bool instance;
        int kind;
        int seconds;
        int ticks;  // of 600 ms
        bool ranOut;
        bool stops;
        int secondsAfter;
    } cases[] = {
        {"no instance", false, 0, 0, 1, false, true, 0},
        {"no limit", true, 0, 5, 1, false, true, 5},
        {"nothing left", true, 2, 0, 1, false, true, 0},
        {"kind 4 keeps its seconds", true, 4, 3, 10, false, false, 3},
        {"kind 1 is not counted here", true, 1, 3, 10, false, false, 3},
        {"kind 3 counts whole seconds", true, 3, 3, 4, false, false, 1},
        {"kind 7 runs out", true, 7, 3, 5, true, true, 0},
    };
    FirstTick();
    int cell = 0;
    for (const Case& c : cases) {
        const Record instance = TimedInstance(GROWTH_FRUIT, c.kind, c.seconds);
        IHostItem* fruit = MakeIn(CONTAINER_BAG, cell++, ITEM_CATEGORY_GROWTH, GROWTH_FRUIT, 1, c.instance ? &instance : nullptr);
        ASSERT_NE(fruit, nullptr);
        const hostsim::StandIn::Mark from = host.Now();
        for (int i = 0; i < c.ticks; ++i) host.Tick(600);
        const Events raised = ItemEventsSince(from);
        Events expected;
        if (c.ranOut) expected.push_back({ITEM_TIME_UP, Param(fruit->GetItem())});
        if (c.stops) expected.push_back({ITEM_STOP_TICK, Param(fruit->GetItem())});
        EXPECT_EQ(raised, expected) << c.what;
        if (c.instance) {
            EXPECT_EQ(SecondsLeft(fruit), c.secondsAfter) << c.what;
        }
        host.items().Container(CONTAINER_BAG, 0)->RemoveItem(cell - 1);
    }

    // A kind that waits is still listed: once the kind counts, the next tick runs it out.
    const Record waiting = TimedInstance(GROWTH_FRUIT, 4, 1);
    IHostItem* fruit = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_GROWTH, GROWTH_FRUIT, 1, &waiting);
    host.Tick(5000);
    bytes::Writer(fruit->GetInstance(), item_instance::SIZE).U8(item_instance::general::TIME_LIMIT_KIND, 2);
    const hostsim::StandIn::Mark from = host.Now();
    host.Tick(1000);
    EXPECT_EQ(ItemEventsSince(from), (Events{{ITEM_TIME_UP, Param(fruit->GetItem())}, {ITEM_STOP_TICK, Param(fruit->GetItem())}}));

    // Items of other categories never join the list.
    const Record timed = TimedInstance(SMALL_PILL, 2, 1);
    MakeIn(CONTAINER_BAG, 1, ITEM_CATEGORY_GENERAL, SMALL_PILL, 1, &timed);
    const hostsim::StandIn::Mark later = host.Now();
    host.Tick(5000);
    EXPECT_TRUE(ItemEventsSince(later).empty());
}

// Cells wider than 40 show the large icon; others the normal one, or the
// alternative one for flags bit 1 when the resource catalogue has it.
TEST_F(CommonBehaviourTest, TheIconByCellWidthAndFlags) {
    host.peers().resourceCatalog.resources.insert(ICON_PICTURE_NORMAL | 1408);
    struct Case {
        int id;
        int width;
        int flags;
        int size;
        int picture;
    } cases[] = {
        {GROWTH_FRUIT, 41, 0, 1, ICON_PICTURE_LARGE | 1401},
        {GROWTH_FRUIT, 41, 2, 1, ICON_PICTURE_LARGE | 1401},
        {GROWTH_FRUIT, 40, 0, 0, ICON_PICTURE_NORMAL | 1401},
        {GROWTH_FRUIT, 40, 2, 2, ICON_PICTURE_NORMAL | 1401},  // no alternative in the catalogue
        {BOUND_GIFT, 36, 2, 2, ICON_PICTURE_NORMAL | 1408},
    };
    int cell = 0;
    for (const Case& c : cases) {
        IHostItem* item = MakeIn(CONTAINER_BAG, cell++, wareloft()->GetItemCategory(c.id), c.id);
        const Record record = CellRecord(100, 200, c.width, c.width);
        host.calls().Clear();
        item->GetItem()->Draw(CellArgs(record), c.flags, 0, CONTAINER_BAG, 1, 0, 0, 0);
        EXPECT_EQ(PictureOf(item, c.size), c.picture) << c.id << " " << c.width << " " << c.flags;
        ASSERT_EQ(host.calls().Count("IRenderer::DrawEffectFrame"), 1u);
        // Centred, plain, with no tint.
        const int offset = (c.width - 32) / 2;
        const std::string frame = host.calls().Of("IRenderer::DrawEffectFrame")[0].args;
        EXPECT_NE(frame.find(", " + std::to_string(100 + offset) + ", " + std::to_string(200 + offset) + ", 0, -1"),
                  std::string::npos)
            << frame;
        // Made once, kept by the host item.
        item->GetItem()->Draw(CellArgs(record), c.flags, 0, CONTAINER_BAG, 1, 0, 0, 0);
        EXPECT_EQ(host.calls().Count("IModuleRegistry::CreateObject"), 1u);
    }
    // Grey draws (flags bit 0) use mode 2.
    IHostItem* fruit = host.items().Container(CONTAINER_BAG, 0)->GetItem(0);
    host.calls().Clear();
    const Record narrow = CellRecord(0, 0, 32, 32);
    fruit->GetItem()->Draw(CellArgs(narrow), 1, 0, CONTAINER_BAG, 1, 0, 0, 0);
    EXPECT_NE(host.calls().Of("IRenderer::DrawEffectFrame")[0].args.find(", 0, 0, 2, -1"), std::string::npos);
}

// Releasing an item gives its icons back by the icon class and each icon's id.
TEST_F(CommonBehaviourTest, IconsGoBackWithTheItem) {
    IHostItem* fruit = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_GROWTH, GROWTH_FRUIT);
    for (int size = 0; size < 3; ++size) EXPECT_NE(fruit->GetItem()->CreateIcon(size), nullptr);
    ASSERT_EQ(host.icons().Alive(), 3);
    host.calls().Clear();
    host.items().Container(CONTAINER_BAG, 0)->RemoveItem(0);
    const auto destroyed = host.calls().Of("IModuleRegistry::DestroyObject");
    ASSERT_EQ(destroyed.size(), 3u);
    for (const auto& call : destroyed) EXPECT_EQ(call.args.rfind(std::string(HOSTCLASS_ITEM_ICON) + ", ", 0), 0u);
    EXPECT_EQ(host.icons().Alive(), 0);

    // Without icon objects the cell is drawn without an icon.
    host.registry().SetObjectFactory([](const char*) { return nullptr; });
    IHostItem* pill = MakeIn(CONTAINER_BAG, 1, ITEM_CATEGORY_GENERAL, SMALL_PILL, 3);
    const Record cell = CellRecord(0, 0, 36, 36);
    host.calls().Clear();
    pill->GetItem()->Draw(CellArgs(cell), 0, 0, CONTAINER_BAG, 1, 0, 0, 0);
    EXPECT_EQ(pill->GetIcon(0), nullptr);
    EXPECT_EQ(host.calls().Count("IRenderer::DrawEffectFrame"), 0u);
    EXPECT_EQ(host.calls().Count("IRenderer::DrawText"), 0u);  // no count without an icon
}

// A stack whose units are all referenced elsewhere is covered in grey, but
// never in a cell whose state has bit 0 set; counts show in most containers.
TEST_F(CommonBehaviourTest, GreyCoverAndCountOfAStack) {
    struct Case {
        int count;
        int referenced;
        int state;
        int container;
        size_t covers;
        bool countShown;
    } cases[] = {
        {5, 5, 0, CONTAINER_BAG, 1, true},
        {5, 4, 0, CONTAINER_BAG, 0, true},
        {5, 6, 0, CONTAINER_BAG, 1, true},
        {5, 5, 1, CONTAINER_BAG, 0, true},
        {5, 0, 0, 1218, 0, false},
        {1, 0, 0, CONTAINER_BAG, 0, false},
    };
    IHostItem* pill = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_CLASS_7, COLOUR_STONE);
    for (const Case& c : cases) {
        pill->SetAttr(ITEM_ATTR_COUNT, c.count);
        pill->SetAttr(ITEM_ATTR_REFERENCED, c.referenced);
        const Record cell = CellRecord(10, 20, 36, 36, c.container, 0, c.state);
        host.calls().Clear();
        pill->GetItem()->Draw(CellArgs(cell), 0, 0, c.container, 1, 0, 0, 0);
        EXPECT_EQ(GreyCovers(), c.covers) << c.count << "/" << c.referenced << " state " << c.state;
        EXPECT_EQ(host.calls().Count("IRenderer::DrawText"), c.countShown ? 1u : 0u) << c.container;
    }
    // A time limit that ran out greys the cell as well.
    const Record ranOut = TimedInstance(COLOUR_STONE, 2, 0);
    pill->SetInstance(ranOut.Data(), static_cast<int>(item_instance::SIZE));
    pill->SetAttr(ITEM_ATTR_REFERENCED, 0);
    const Record cell = CellRecord(10, 20, 36, 36);
    host.calls().Clear();
    pill->GetItem()->Draw(CellArgs(cell), 0, 0, CONTAINER_BAG, 1, 0, 0, 0);
    EXPECT_EQ(GreyCovers(), 1u);
}

// The count plate by the number of digits, at the cell's lower right corner.
TEST_F(CommonBehaviourTest, StackCountPlates) {
    struct Case {
        int count;
        bool cap;
        const char* plate;
        int width;
        const char* text;
    } cases[] = {
        {5, false, "CountPlate1", 12, "5"},
        {42, false, "CountPlate2", 18, "42"},
        {150, false, "CountPlate3", 24, "150"},
        {150, true, "CountPlate3", 24, "99+"},
    };
    const Record cell = CellRecord(100, 200, 36, 36);
    for (const Case& c : cases) {
        host.calls().Clear();
        wareloft()->DrawStackCount(CellArgs(cell), c.count, 0xFFFFFFFFu, c.cap);
        const int x = 100 + 36 - c.width - 2;
        const int y = 200 + 36 - 14 - 2;
        ASSERT_EQ(host.calls().Count("IImage::Draw"), 1u);
        const std::string plate = host.calls().Of("IImage::Draw")[0].args;
        EXPECT_NE(plate.find(c.plate), std::string::npos) << plate;
        EXPECT_NE(plate.find(", " + std::to_string(x) + ", " + std::to_string(y) + ", 0"), std::string::npos) << plate;
        ASSERT_EQ(host.calls().Count("IRenderer::DrawText"), 1u);
        EXPECT_EQ(host.calls().Of("IRenderer::DrawText")[0].args,
                  std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(c.width) + ", 14, " + c.text +
                      ", 12, 0, 4294967295, 5");
    }
}

// Quality 0 and 1 take the normal colour, 2 to 4 the quality colours, any
// other quality counts as 0; both texts are cut to their buffers.
TEST_F(CommonBehaviourTest, NamesAndColours) {
    const struct {
        int quality;
        const char* tag;
    } cases[] = {{0, "/C00"}, {1, "/C00"}, {2, "/C02"}, {3, "/C03"}, {4, "/C05"}, {7, "/C00"}, {-1, "/C00"}};
    int id = 71500001;
    for (const auto& c : cases) {
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(id, '1', 1).Text(general_record::NAME, "紫金丹").I8(general_record::QUALITY, c.quality));
        IHostItem* item = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_GENERAL, id++);
        char name[32] = "x";
        char colour[8] = "x";
        item->GetItem()->GetNameAndColour(name, sizeof name, colour, sizeof colour);
        EXPECT_STREQ(colour, c.tag) << c.quality;
        EXPECT_STREQ(name, "紫金丹");
    }
    IHostItem* item = host.items().Container(CONTAINER_BAG, 0)->GetItem(0);
    char name[5] = "x";
    char colour[3] = "x";
    item->GetItem()->GetNameAndColour(name, sizeof name, colour, sizeof colour);
    EXPECT_STREQ(name, "紫金");
    EXPECT_STREQ(colour, "/C");
    // Nothing is written while a buffer is missing.
    item->GetItem()->GetNameAndColour(name, sizeof name, nullptr, 0);
    EXPECT_STREQ(name, "紫金");
}

// A record that asks for a bind warning gives one for an instance that is not bound.
TEST_F(CommonBehaviourTest, BindWarning) {
    const struct {
        int id;
        bool instance;
        int bound;
        bool warning;
    } cases[] = {
        {BOUND_GIFT, false, 0, false},
        {BOUND_GIFT, true, 0, true},
        {BOUND_GIFT, true, 2, true},
        {BOUND_GIFT, true, 1, false},
        {SMALL_PILL, true, 0, false},
    };
    for (const auto& c : cases) {
        Record instance = InstanceOf(c.id, 1);
        instance.I8(item_instance::BOUND, c.bound);
        IHostItem* item = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_GENERAL, c.id, 1, c.instance ? &instance : nullptr);
        EXPECT_EQ(item->GetItem()->NeedsBindWarning(), c.warning) << c.id << " " << c.instance << " " << c.bound;
        EXPECT_EQ(dynamic_cast<IExpendItem*>(item->GetItem())->IsBound(), c.instance && c.bound != 0);
    }
}

}  // namespace
