// The equipment item through the real library: whether the player may wear
// it and why not, its queries over record and EquipData, its cell drawing,
// its countdown and its name.
#include "ItemObjectsFixture.h"

#include <functional>

#include "IEquipItem.h"
#include "host/IActor.h"

namespace {

constexpr int PICKY_CROWN = 10600001;  // fails every rule of CanEquip until the test lifts them
constexpr int TIMED_CLOAK = 10700001;  // ticks; worn at cell 2
constexpr int TIMED_BOOTS = 10700002;  // ticks; never worn here
constexpr int PLAYER_KIND = 1;
constexpr int PLAYER_PROFESSION = 3;

// The level bounds and durability of -1 set no limit, so a row built from this refuses nobody by
// level or wear until a test overrides a field. The setters chain, which lets BeforeStart add its
// rules to the returned row in one expression.
Record EquipRow(int id) {
    Record r(equip_record::SIZE);
    r.I32(equip_record::ITEM_ID, id).Text(equip_record::NAME, "头冠");
    r.I16(equip_record::MIN_LEVEL, -1).I16(equip_record::MAX_LEVEL, -1).I32(equip_record::DURABILITY, -1);
    return r;
}

// An equipment instance: live, with its durability (x 100) and maximum.
Record EquipInstance(int id, int durability = 5000, int maximum = 5000) {
    // The count of 1 is what makes the instance live; Durability sets it back to 0 to get one that
    // is not.
    Record r = InstanceOf(id, 1, item_instance::LAYOUT_EQUIP);
    // Offsets in equip_data count from the start of the equipment block, so each is added to
    // EQUIP_DATA when writing through the whole instance. The default of 5000 stands for 50
    // points.
    r.I32(item_instance::EQUIP_DATA + equip_data::DURABILITY, durability);
    r.I32(item_instance::EQUIP_DATA + equip_data::MAX_DURABILITY, maximum);
    return r;
}

// Tests share the rows added below and the simulated host. They change the host's player, panel
// and containers directly and then ask the item again, so an answer has to follow the state at the
// time of the call.
class EquipItemTest : public ItemObjectsTest {
protected:
    void BeforeStart() override {
        // Kind 2, profession 5 and lowest level 30 each clash with the kind 1, profession 3 and
        // level 20 that RefusalsComeInTheirOrder gives its player. UNIQUE needs a second crown in
        // the worn cells to matter, and DURABILITY 100 gives the crown a durability that can run
        // out.
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE,
               EquipRow(PICKY_CROWN)
                   .I8(equip_record::UNIQUE, 1)
                   .I8(equip_record::ACTOR_KIND, 2)
                   .I8(equip_record::PROFESSION, 5)
                   .I16(equip_record::MIN_LEVEL, 30)
                   .I32(equip_record::DURABILITY, 100));
        // Position code 2 matches the worn cell 2 used in CountdownWhileWorn. The rows carry limit
        // kind 1, while the boots' instance there carries kind 2 and counts down in the bag, so
        // the instance's kind is the one that decides.
        for (int id : {TIMED_CLOAK, TIMED_BOOTS})
            AddRow(TABLE_EQUIPMENT, equip_record::SIZE,
                   EquipRow(id).I8(equip_record::TIME_LIMIT_KIND, 1).I8(equip_record::POSITION, 2));
    }

    // Returns a reference into the host, so a test can alter the player between two checks. The
    // kind set here is not the one the iron helmet asks for; tests that wear the helmet in a full
    // check or a workshop cell set kindCode to 2 first.
    hostsim::Actor& Player(int level) {
        hostsim::Actor& player = host.actors().Add(7, 0x700000007ull, true);
        player.attrs[ACTOR_ATTR_LEVEL] = level;
        player.kindCode = PLAYER_KIND;
        player.profession = PLAYER_PROFESSION;
        return player;
    }

    // Gives null for a missing item and for one that is not equipment, so a test asserts on the
    // result before relying on it.
    IEquipItem* Equip(IHostItem* item) { return item ? dynamic_cast<IEquipItem*>(item->GetItem()) : nullptr; }

    // The message numbers shown since the last call.
    std::vector<int> Shown() {
        // Taking the messages empties the host's list. A bare Shown() therefore discards whatever
        // the set-up raised, and entries of other kinds are dropped along with it.
        std::vector<int> ids;
        for (const auto& m : host.facts().TakeMessages())
            if (m.kind == "message") ids.push_back(m.id);
        return ids;
    }
};

// The refusals come in their order, each shown alone: unique, actor kind,
// profession, level, durability.
TEST_F(EquipItemTest, RefusalsComeInTheirOrder) {
    hostsim::Actor& player = Player(20);
    const Record worn = EquipInstance(PICKY_CROWN);
    // Durability 0 of 100 makes this crown worn out from the start, so the last rule also has
    // something to refuse.
    const Record mine = EquipInstance(PICKY_CROWN, 0, 100);
    // The same id in a worn cell is what sets off the unique rule for the crown in the bag.
    MakeIn(CONTAINER_EQUIPPED, 4, ITEM_CATEGORY_EQUIP, PICKY_CROWN, 1, &worn);
    IEquipItem* crown = Equip(MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_EQUIP, PICKY_CROWN, 1, &mine));
    ASSERT_NE(crown, nullptr);
    Shown();

    // With false as second argument the refusal is silent: the answer is the same, but no message
    // may appear.
    EXPECT_FALSE(crown->CanEquip(EquipCheck::Full, false));
    EXPECT_TRUE(Shown().empty());

    // Each step removes just the reason refused in the same pass, so its position must match that
    // of the message in refusals. The lambdas capture by reference and act on the live player and
    // instance. The last one writes durability 1, a hundredth of a point, which rounds up to 1 and
    // is enough to pass.
    const std::function<void()> lift[] = {
        [&] { host.items().Container(CONTAINER_EQUIPPED, 0)->RemoveItem(4); },
        [&] { player.kindCode = 2; },
        [&] { player.profession = 5; },
        [&] { player.attrs[ACTOR_ATTR_LEVEL] = 30; },
        [&] { bytes::Writer(crown->GetHost()->GetInstance(), item_instance::SIZE)
                  .I32(item_instance::EQUIP_DATA + equip_data::DURABILITY, 1); },
    };
    const int refusals[] = {20006, 20001, 20002, 20003, 20115};
    // In the first pass all five reasons hold, yet only 20006 is shown. Emptying cell 4 then
    // leaves four, and the second pass shows 20001, and so on. Comparing the whole list, not just
    // its first entry, catches a check that goes on after its first refusal.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(crown->CanEquip(EquipCheck::Full, true)) << refusals[i];
        EXPECT_EQ(Shown(), std::vector<int>{refusals[i]});
        lift[i]();
    }
    EXPECT_TRUE(crown->CanEquip(EquipCheck::Full, true));
    EXPECT_TRUE(Shown().empty());
    // Without the full test actor kind and profession do not count.
    player.kindCode = 9;
    // The basic check reads the level from the character panel, not from the actor, so the crown's
    // lowest level of 30 has to be met here as well.
    host.peers().characterPanel.ownStats.attrs[ACTOR_ATTR_LEVEL] = 30;
    EXPECT_TRUE(crown->CanEquip(EquipCheck::Basic, true));
}

// A unique ring refuses a second one of its id while one is worn; the worn
// ring itself passes.
TEST_F(EquipItemTest, AUniqueRingAlreadyWorn) {
    // Level 40 is above the ring's lowest level of 30, which leaves uniqueness as the one reason
    // to refuse.
    host.peers().characterPanel.ownStats.attrs[ACTOR_ATTR_LEVEL] = 40;
    IEquipItem* worn = Equip(MakeIn(CONTAINER_EQUIPPED, 4, ITEM_CATEGORY_EQUIP, DRAGON_RING));
    IEquipItem* second = Equip(MakeIn(CONTAINER_BAG, 3, ITEM_CATEGORY_EQUIP, DRAGON_RING));
    ASSERT_NE(worn, nullptr);
    ASSERT_NE(second, nullptr);
    Shown();
    EXPECT_TRUE(worn->CanEquip(EquipCheck::Basic, true));
    EXPECT_FALSE(second->CanEquip(EquipCheck::Basic, true));
    // A single message for the two checks: the worn ring passed without raising one.
    EXPECT_EQ(Shown(), std::vector<int>{20006});
    // The second ring itself does not change, so its passing afterwards shows that the rule looks
    // at the worn cells on each call.
    host.items().Container(CONTAINER_EQUIPPED, 0)->RemoveItem(4);
    EXPECT_TRUE(second->CanEquip(EquipCheck::Basic, true));
}

// The level comes from the main player in the full test, else from the
// character panel (0 without its stats); bounds of -1 never refuse.
TEST_F(EquipItemTest, LevelBounds) {
    IEquipItem* ring = Equip(MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_EQUIP, DRAGON_RING));
    IEquipItem* helmet = Equip(MakeIn(CONTAINER_BAG, 1, ITEM_CATEGORY_EQUIP, IRON_HELMET));
    hostsim::Actor& player = Player(29);
    player.kindCode = 2;  // the helmet's bearer
    // Player and panel levels lie on opposite sides of the ring's limit of 30 in the first four
    // rows, so reading the wrong source flips the answer. For example, player 30 with panel 29
    // passes the full check and fails the basic one. In the last row both are 30, but without the
    // panel's stats the level counts as 0 and the ring is refused.
    const struct {
        int playerLevel;
        int panelLevel;
        bool panel;
        EquipCheck check;
        bool ring;
    } cases[] = {
        {29, 30, true, EquipCheck::Full, false}, {30, 29, true, EquipCheck::Full, true},
        {30, 29, true, EquipCheck::Basic, false}, {1, 30, true, EquipCheck::Basic, true},
        {30, 30, false, EquipCheck::Basic, false},
    };
    for (const auto& c : cases) {
        player.attrs[ACTOR_ATTR_LEVEL] = c.playerLevel;
        host.peers().characterPanel.ownStats.attrs[ACTOR_ATTR_LEVEL] = c.panelLevel;
        host.peers().characterPanel.hasOwnStats = c.panel;
        // Empties the list so that the comparison below sees the ring's message alone.
        Shown();
        EXPECT_EQ(ring->CanEquip(c.check, true), c.ring) << c.playerLevel << " " << c.panelLevel << " " << int(c.check);
        EXPECT_EQ(Shown(), c.ring ? std::vector<int>{} : std::vector<int>{20003});
        // The helmet has no level bounds and passes in every row, even where the level counts as
        // 0. It is asked silently, which keeps its check out of the next row's messages.
        EXPECT_TRUE(helmet->CanEquip(c.check, false));
    }
    // CanEquipNow needs a main player as well.
    host.peers().characterPanel.hasOwnStats = true;
    // The panel still holds level 30 from the last row, so the basic check passes without an actor
    // and CanEquipNow can fail only for want of the main player.
    host.actors().mainPlayer = nullptr;
    EXPECT_TRUE(ring->CanEquip(EquipCheck::Basic, false));
    EXPECT_FALSE(ring->CanEquipNow(EquipCheck::Basic, false));
}

// Durability in whole points, rounded up: a live instance's own, else the
// record's; equipment without durability never wears out.
TEST_F(EquipItemTest, Durability) {
    // High enough for the ring, so that a refusal in this test can come only from durability.
    host.peers().characterPanel.ownStats.attrs[ACTOR_ATTR_LEVEL] = 40;
    // Values are hundredths of a point: 101 shows as 2, 100 and 1 both as 1, and the maximum of
    // 2950 as 30. Only 0 shows as 0, so an item with any remainder can still be worn.
    const struct {
        int id;
        bool instance;
        bool live;
        int durability;
        int shown;
        int maximum;
        bool canEquip;
    } cases[] = {
        {IRON_HELMET, false, false, 0, 50, 50, true},
        {IRON_HELMET, true, false, 0, 50, 30, true},  // not live: the record's; the maximum is the data's
        {IRON_HELMET, true, true, 101, 2, 30, true},
        {IRON_HELMET, true, true, 100, 1, 30, true},
        {IRON_HELMET, true, true, 1, 1, 30, true},
        {IRON_HELMET, true, true, 0, 0, 30, false},
        {DRAGON_RING, true, true, 0, 0, 30, true},  // no durability
    };
    for (const auto& c : cases) {
        Record instance = EquipInstance(c.id, c.durability, 2950);
        // A count of 0 makes the instance not live. Its own durability of 0 is then passed over
        // for the record's 50, and the helmet stays wearable.
        if (!c.live) instance.I8(item_instance::COUNT, 0);
        IEquipItem* item = Equip(MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_EQUIP, c.id, 1, c.instance ? &instance : nullptr));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->HasDurability(), c.id == IRON_HELMET);
        EXPECT_EQ(item->GetDurability(), c.shown) << c.durability << " live " << c.live;
        EXPECT_EQ(item->GetMaxDurability(), c.maximum);
        EXPECT_EQ(item->CanEquip(EquipCheck::Basic, true), c.canEquip) << c.durability;
    }
    // Messages were not taken inside the loop, so this covers all the rows together: only the live
    // helmet at 0 was refused, and the ring at 0 passed because it has no durability.
    EXPECT_EQ(Shown(), std::vector<int>{20115});
}

TEST_F(EquipItemTest, QueriesOfRecordAndData) {
    Record instance = EquipInstance(IRON_HELMET);
    IHostItem* held = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_EQUIP, IRON_HELMET, 1, &instance);
    IEquipItem* helmet = Equip(held);
    ASSERT_NE(helmet, nullptr);
    // Writes straight into the held item's block. The getters below have to read the instance on
    // each call, since nothing tells the item of a change.
    bytes::Writer data(held->GetInstance() + item_instance::EQUIP_DATA, equip_data::SIZE);

    // Addresses are compared, not contents: the item hands out the library's record and the host's
    // instance bytes themselves, so a write through either is seen by everyone.
    EXPECT_EQ(helmet->GetEquipRecord(), wareloft()->GetItemRecord(IRON_HELMET));
    EXPECT_EQ(helmet->GetEquipData(), held->GetInstance() + item_instance::EQUIP_DATA);
    EXPECT_EQ(helmet->GetEquipClass(), '2');
    EXPECT_EQ(helmet->GetEquipType(), 84);
    EXPECT_EQ(helmet->GetPosition(), 2);
    EXPECT_EQ(helmet->GetActorTypeRequirement(), 2);
    EXPECT_EQ(helmet->QueryReserved(), 0);
    EXPECT_TRUE(helmet->QueryTrue());

    // Quality: the data's (at most 4), else the record's.
    EXPECT_EQ(helmet->GetQuality(), 2);
    // 7 is cut to 4, whereas the untouched data before it gave way to the record's 2.
    data.I8(equip_data::QUALITY, 7);
    EXPECT_EQ(helmet->GetQuality(), 4);
    data.I8(equip_data::QUALITY, 3);
    EXPECT_EQ(helmet->GetQuality(), 3);

    // A refine level of 0 takes the strengthen level, in the instance.
    data.I8(equip_data::STRENGTHEN_LEVEL, 7);
    EXPECT_EQ(helmet->GetStrengthenLevel(), 7);
    // This getter writes: finding refine level 0, it stores the strengthen level 7 in the
    // instance. The raw read on the next line must come after it. Once the field holds a value of
    // its own, such as the 9 below, the strengthen level no longer matters.
    EXPECT_EQ(helmet->GetRefineLevel(), 7);
    EXPECT_EQ(bytes::I8(helmet->GetEquipData(), equip_data::SIZE, equip_data::REFINE_LEVEL), 7);
    data.I8(equip_data::REFINE_LEVEL, 9);
    EXPECT_EQ(helmet->GetRefineLevel(), 9);
    data.U8(equip_data::PROMOTION, 80);
    EXPECT_EQ(helmet->GetPromotionProgress(), 80);

    // Binding.
    EXPECT_TRUE(helmet->HasNoPendingBind());
    data.U8(equip_data::PENDING_BIND, 1);
    EXPECT_FALSE(helmet->HasNoPendingBind());
    // BOUND lies in the instance outside the equipment block, hence a writer over the whole
    // instance. The pending byte is still 1 here, so a bound item reports no pending bind whatever
    // that byte says.
    bytes::Writer(held->GetInstance(), item_instance::SIZE).U8(item_instance::BOUND, 1);
    EXPECT_TRUE(helmet->IsBound());
    EXPECT_TRUE(helmet->HasNoPendingBind());
    EXPECT_TRUE(helmet->IsFlag75Clear());
    data.U8(equip_data::FLAG_75, 1);
    EXPECT_FALSE(helmet->IsFlag75Clear());

    // Holes: counts beyond the blocks of the data are cut to the three that fit.
    const struct {
        // 5 holes with 3 filled are cut to 3 and 3, so none is free, though the raw counts would
        // leave two. The pair -1 and -5 guards the lower end: compared as they stand, -1 is
        // greater than -5 and would look like a free hole.
        int holes;
        int filled;
        bool free;
    } holes[] = {{2, 1, true}, {2, 2, false}, {3, 2, true}, {5, 3, false}, {-1, -5, false}};
    for (const auto& h : holes) {
        data.I8(equip_data::HOLES, h.holes);
        data.I8(equip_data::HOLES_FILLED, h.filled);
        EXPECT_EQ(helmet->HasFreeHole(), h.free) << h.holes << "/" << h.filled;
    }

    // Without an instance: the record's answers and the defaults.
    IEquipItem* bare = Equip(MakeIn(CONTAINER_BAG, 1, ITEM_CATEGORY_EQUIP, IRON_HELMET));
    // The defaults differ by query: without data, flag 75 counts as clear and the item as not
    // expired, but HasNoPendingBind answers false. That false does not mean a bind is pending.
    EXPECT_EQ(bare->GetEquipData(), nullptr);
    EXPECT_EQ(bare->GetRefineLevel(), 0);
    EXPECT_FALSE(bare->HasNoPendingBind());
    EXPECT_FALSE(bare->HasFreeHole());
    EXPECT_TRUE(bare->IsFlag75Clear());
    EXPECT_TRUE(bare->IsNotExpired());
    EXPECT_EQ(bare->GetQuality(), 2);
}

TEST_F(EquipItemTest, PositionsAndSeries) {
    // hand3 is the answer to MapPosition(3), other the one to MapPosition(0). Only codes 0 and 1
    // depend on the argument, and they swap cells: 0 gives 5 or 6, 1 gives 6 or 5. Codes without a
    // cell, the negative one included, give -1.
    const struct {
        int code;
        int hand3;
        int other;
    } positions[] = {{0, 5, 6}, {1, 6, 5}, {2, 1, 1}, {3, 0, 0}, {4, -1, -1}, {6, 4, 4},
                     {7, 2, 2}, {8, -1, -1}, {11, 0, 0}, {12, -1, -1}, {-2, -1, -1}};
    // The position belongs to the record, so each code gets a row and id of its own. The row is
    // added before the item is made, and id moves on only after both have used it.
    int id = 10800001;
    for (const auto& p : positions) {
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE, EquipRow(id).I8(equip_record::POSITION, p.code));
        IEquipItem* item = Equip(MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_EQUIP, id++));
        EXPECT_EQ(item->MapPosition(3), p.hand3) << p.code;
        EXPECT_EQ(item->MapPosition(0), p.other) << p.code;
    }
    // The ids sit on both sides of each boundary: 112 million gives way to series 2 at 11300001,
    // 124 to series 3 at 12500001, and from 13700001 on, as below the first boundary, the answer
    // is 1 again.
    const struct {
        int id;
        int series;
    } series[] = {{10100001, 1}, {11200001, 1}, {11300001, 2}, {12400001, 2}, {12500001, 3}, {13600001, 3},
                  {13700001, 1}, {9900001, 1}};
    for (const auto& s : series) EXPECT_EQ(Equip(MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_EQUIP, s.id))->GetIdSeries(), s.series) << s.id;
}

// Red state (frame, red icon, mark) for expired items and for items the
// player cannot wear in the workshops' cells; the item module's cells show
// the icon plainly; an empty stack is drawn untinted under the grey mask.
// Each row starts from a fresh, wearable helmet of one unit.
TEST_F(EquipItemTest, CellStates) {
    // Level 40 leaves the actor kind as the wear rule that the rows below break.
    hostsim::Actor& player = Player(40);
    enum Look { Plain, Red, Untinted };
    using Arrange = std::function<void(IHostItem* item, const bytes::Writer& data)>;
    const Arrange nothing = [](IHostItem*, const bytes::Writer&) {};
    // alpha is the last argument of the recorded effect frame: -1 without a tint, else the colour
    // read as a signed number, so the red 0xFFFF0000 is expected as -65536. covers counts the grey
    // masks: 1 when all units are referenced, 2 for an empty stack, and none once bit 0 of the
    // cell's state is set.
    const struct {
        const char* what;
        Arrange arrange;
        int cellState;
        int containerId;
        int plain;
        uint32_t tint;
        int recordState;
        Look look;
        int alpha;
        size_t covers;
    } cases[] = {
        {"the item module's cell", nothing, 0, CONTAINER_BAG, 1, 0, 0, Plain, -1, 0},
        {"a tint", nothing, 0, CONTAINER_BAG, 1, 0x80FF00FFu, 0, Plain, static_cast<int>(0x80FF00FFu), 0},
        {"a workshop cell, wearable", nothing, 0, 0, 0, 0, 0, Plain, -1, 0},
        {"a workshop cell, not wearable", [&](IHostItem*, const bytes::Writer&) { player.kindCode = 1; }, 0, 0, 0, 0,
         0, Red, static_cast<int>(0xFFFF0000u), 0},
        {"a negative cell state", nothing, -1, 0, 0, 0, 0, Plain, -1, 0},
        // A negative state of the cell's record passes over the item module's
        // plain look to the wear test.
        {"a negative record state, wearable", nothing, 0, 0, 1, 0, -1, Plain, -1, 0},
        {"a negative record state, not wearable", [&](IHostItem*, const bytes::Writer&) { player.kindCode = 1; }, 0, 0,
         1, 0, -1, Red, static_cast<int>(0xFFFF0000u), 0},
        {"all units referenced", [](IHostItem* item, const bytes::Writer&) { item->SetAttr(ITEM_ATTR_REFERENCED, 1); },
         0, CONTAINER_BAG, 1, 0, 0, Plain, -1, 1},
        {"an empty stack", [](IHostItem* item, const bytes::Writer&) { item->SetAttr(ITEM_ATTR_COUNT, 0); }, 0,
         CONTAINER_BAG, 1, 0, 0, Untinted, -1, 2},
        {"an empty stack, state bit 0", [](IHostItem* item, const bytes::Writer&) { item->SetAttr(ITEM_ATTR_COUNT, 0); },
         0, CONTAINER_BAG, 1, 0, 1, Untinted, -1, 0},
        {"expired",
         [](IHostItem*, const bytes::Writer& data) {
             // Kind 2 with no seconds left counts as expired even in the bag, and turns the cell
             // red where the item module's plain look would otherwise apply.
             data.U8(equip_data::TIME_LIMIT_KIND, 2);
             data.I32(equip_data::SECONDS_LEFT, 0);
         },
         0, CONTAINER_BAG, 1, 0, 0, Red, static_cast<int>(0xFFFF0000u), 0},
    };
    for (const auto& c : cases) {
        // Some rows set the kind to 1 to make the helmet unwearable; without this reset the change
        // would carry over into the rows after them.
        player.kindCode = 2;  // the helmet's bearer
        Record instance = EquipInstance(IRON_HELMET);
        IHostItem* item = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_EQUIP, IRON_HELMET, 1, &instance);
        // The row's change is made on the finished item's own bytes, so the drawing has to pick it
        // up from the instance or attributes at that moment.
        c.arrange(item, bytes::Writer(item->GetInstance() + item_instance::EQUIP_DATA, equip_data::SIZE));
        const Record cell = CellRecord(100, 200, 36, 36, c.containerId, 0, c.recordState);
        // Drops the calls recorded so far, so the counts below belong to this one drawing.
        host.calls().Clear();
        item->GetItem()->Draw(CellArgs(cell), 0, c.cellState, c.containerId, c.plain, c.tint, 0, 0);
        const auto frames = host.calls().Of("IRenderer::DrawEffectFrame");
        ASSERT_EQ(frames.size(), 1u) << c.what;
        const std::string& args = frames[0].args;
        // Arguments are recorded as one text separated by commas; what follows the last separator
        // is the value wanted.
        EXPECT_EQ(args.substr(args.rfind(", ") + 2), std::to_string(c.alpha)) << c.what;
        // The red look draws one frame and one large mark, found by their image names, which makes
        // 2; the other looks draw neither.
        size_t frameAndMark = 0;
        for (const auto& call : host.calls().Of("IImage::DrawWithColour"))
            frameAndMark += call.args.find("CellFrame") != std::string::npos ||
                            call.args.find("CellMarkLarge") != std::string::npos;
        EXPECT_EQ(frameAndMark, c.look == Red ? 2u : 0u) << c.what;
        EXPECT_EQ(GreyCovers(), c.covers) << c.what;
    }
}

// A limit of kind 1 counts only while the item is the one in its worn cell
// (its position code); running out tells the listeners of worn equipment
// when the id is worn.
TEST_F(EquipItemTest, CountdownWhileWorn) {
    auto timed = [](int id, int kind) {
        Record r = EquipInstance(id);
        r.I8(item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND, kind);
        r.I32(item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT, 2);
        return r;
    };
    // Both cloaks share id, kind and seconds and differ only in their cell, so a countdown that
    // went by id would also run for the carried one.
    const Record kindOne = timed(TIMED_CLOAK, 1);
    const Record kindTwo = timed(TIMED_BOOTS, 2);
    IHostItem* carried = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_EQUIP, TIMED_CLOAK, 1, &kindOne);
    IHostItem* worn = MakeIn(CONTAINER_EQUIPPED, 2, ITEM_CATEGORY_EQUIP, TIMED_CLOAK, 1, &kindOne);
    IHostItem* boots = MakeIn(CONTAINER_BAG, 1, ITEM_CATEGORY_EQUIP, TIMED_BOOTS, 1, &kindTwo);
    auto seconds = [](IHostItem* item) {
        return bytes::I32(item->GetInstance(), item_instance::SIZE, item_instance::EQUIP_DATA + equip_data::SECONDS_LEFT);
    };
    host.Tick(0);
    // 1500 takes off one whole second, 2 to 1, and the 1000 further on brings the worn cloak to 0.
    host.Tick(1500);
    EXPECT_EQ(seconds(carried), 2);
    EXPECT_EQ(seconds(worn), 1);
    // Marked after the first second has passed, so the list below holds only what the tick that
    // ends both limits raises.
    const hostsim::StandIn::Mark from = host.Now();
    host.Tick(1000);
    EXPECT_EQ(seconds(carried), 2);
    EXPECT_EQ(seconds(worn), 0);
    using Events = std::vector<RaisedItemEvent>;
    // The order is part of the check. Cloak and boots both raise time up, worn changed and stop
    // tick; the equip check comes in addition for the cloak, whose id is worn. The carried cloak
    // raises nothing.
    EXPECT_EQ(ItemEventsSince(from), (Events{{ITEM_TIME_UP, Param(worn->GetItem())},
                                             {ITEM_WORN_CHANGED, 0},
                                             {ITEM_EQUIP_CHECK, reinterpret_cast<intptr_t>(worn)},
                                             {ITEM_STOP_TICK, Param(worn->GetItem())},
                                             {ITEM_TIME_UP, Param(boots->GetItem())},
                                             {ITEM_WORN_CHANGED, 0},
                                             {ITEM_STOP_TICK, Param(boots->GetItem())}}));
}

TEST_F(EquipItemTest, NameWithTheStepPrefixAndQualityColour) {
    // Steps 1 and 2 each put a prefix before the name; 0 and 3 leave it bare. The colour follows
    // the quality of live data, else the record's 2. Unlike GetQuality, a live quality of 0 does
    // not fall back to the record, and 9 is not cut to 4: both give /C00.
    const struct {
        bool instance;
        bool live;
        int quality;
        int step;
        const char* name;
        const char* colour;
    } cases[] = {
        {false, false, 0, 0, "铁盔", "/C02"},      {true, true, 0, 0, "铁盔", "/C00"},
        {true, false, 0, 0, "铁盔", "/C02"},       {true, true, 4, 1, "精致铁盔", "/C05"},
        {true, true, 3, 2, "完美铁盔", "/C03"},    {true, true, 9, 3, "铁盔", "/C00"},
    };
    for (const auto& c : cases) {
        Record instance = EquipInstance(IRON_HELMET);
        // Clearing the id is another way to make an instance not live, next to the count of 0 used
        // in Durability; the quality in its data is then ignored.
        if (!c.live) instance.I32(item_instance::ITEM_ID, 0);
        instance.I8(item_instance::EQUIP_DATA + equip_data::QUALITY, c.quality);
        instance.I8(item_instance::EQUIP_DATA + equip_data::STEP, c.step);
        IHostItem* item = MakeIn(CONTAINER_BAG, 0, ITEM_CATEGORY_EQUIP, IRON_HELMET, 1, c.instance ? &instance : nullptr);
        char name[32] = {};
        char colour[8] = {};
        item->GetItem()->GetNameAndColour(name, sizeof name, colour, sizeof colour);
        EXPECT_STREQ(name, c.name) << c.step;
        EXPECT_STREQ(colour, c.colour) << c.quality << " live " << c.live;
    }
}

}  // namespace
