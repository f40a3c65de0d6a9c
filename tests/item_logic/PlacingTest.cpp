// Placing items: what a drop means by its containers, the equipping path with
// its take-off, the binding question and its answer, discarding (destroy,
// drop on the ground, keep) and the ground-spot search, and the plain use.
#include <deque>

#include "ProbeFixture.h"
#include "StandInEquip.h"
#include "host/HostKeys.h"

namespace {

constexpr int DESTROY_PLAIN = 71000010;  // destroyed on discard, quality 2
constexpr int DESTROY_NAMED = 71000011;  // destroyed on discard, quality 3
constexpr int DROPPABLE = 71000012;
constexpr int KEPT = 20100001;           // neither flag
constexpr int USED_WITH_VALUE = 71000013;  // subclass 73
constexpr int NO_RECORD = 79999999;
constexpr int MOUNT = 20500001;
constexpr int SWORD = 10100001;          // equipment, position 0
constexpr int ARMOUR = 10200001;

hostsim::Request Only(const std::vector<hostsim::Request>& sent) { return sent.size() == 1 ? sent[0] : hostsim::Request{}; }

class PlacingTest : public ProbeTest {
protected:
    void BeforeStart() override {
        const struct {
            int id;
            int quality;
            bool destroy;
            bool droppable;
            int subclass;
        } rows[] = {
            {DESTROY_PLAIN, 2, true, false, 1},
            {DESTROY_NAMED, 3, true, false, 1},
            {DROPPABLE, 1, false, true, 1},
            {USED_WITH_VALUE, 1, false, false, 73},
        };
        for (const auto& row : rows)
            AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
                   GeneralRecord(row.id, '1', row.subclass)
                       .I8(general_record::QUALITY, row.quality)
                       .I8(general_record::DESTROY_ON_DISCARD, row.destroy)
                       .I8(general_record::DROPPABLE, row.droppable));
    }

    // Equipment in a cell with its object; an expired one when asked.
    hostsim::HostItem* PutEquipment(int container, int cell, int id, StandInEquip* object, bool expired = false,
                                    int pendingBind = 0) {
        instances.push_back(EquipInstance(id, cell, 0x5000 + static_cast<uint64_t>(container) * 100 + cell, 100, 100));
        Record& instance = instances.back();
        if (expired) instance.I8(item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND, 1);
        instance.I8(item_instance::EQUIP_DATA + equip_data::PENDING_BIND, pendingBind);
        return Put(container, cell, ITEM_CATEGORY_EQUIP, id, 1, object, &instance);
    }

    hostsim::HostItem* PutGeneral(int container, int cell, int id, int count, uint64_t guid, bool bound = false) {
        instances.push_back(ItemInstance(id, cell, count, guid));
        instances.back().I8(item_instance::BOUND, bound ? 1 : 0);
        hostsim::HostItem* item = Put(container, cell, ITEM_CATEGORY_GENERAL, id, count, &objects[cell % 8], &instances.back());
        item->SetRecord(wareloft()->GetItemRecord(id), general_record::SIZE);
        item->SetGuid(static_cast<uint32_t>(guid), static_cast<uint32_t>(guid >> 32));
        return item;
    }

    // A place request of the UI: the module's placing of a cell's item.
    void Place(int srcContainer, int srcIndex, int dstIndex, int count, int dstContainer) {
        Record request(hook_place::SIZE);
        request.I32(hook_place::COUNT, count).I32(hook_place::SRC_CONTAINER, srcContainer);
        request.I32(hook_place::SRC_INDEX, srcIndex).I32(hook_place::DST_CONTAINER, dstContainer);
        request.I32(hook_place::DST_INDEX, dstIndex);
        EXPECT_EQ(host.Hook(UIHOOK_PLACE_REQUEST, request.Bytes()).result, 1);
    }

    std::deque<Record> instances;
    StandInItem objects[8];
    StandInEquip worn;
    StandInEquip source;
};

TEST_F(PlacingTest, DropsBetweenBagLikeContainersAreMoves) {
    PutGeneral(26, 3, KEPT, 4, 0x11);
    Place(26, 3, 5, 4, CONTAINER_BAG);
    EXPECT_EQ(hostsim::Hex(Only(Sent()).bytes), hostsim::Hex(Bytes({7, 42, 1, 2, 3, 0, 5, 4, 0, 0, 0})));

    PutGeneral(CONTAINER_BAG, 5, KEPT, 1, 0x12);
    Place(CONTAINER_BAG, 5, 5, 1, CONTAINER_BAG);  // onto its own cell
    Place(CONTAINER_BAG, 6, 2, 1, CONTAINER_BAG);  // no item at the source
    Place(CONTAINER_BAG, 5, 0, 1, CONTAINER_OPERATION);
    Place(CONTAINER_BAG, 5, 0, 1, CONTAINER_SMALL_PANEL);  // the panel is closed
    PutEquipment(CONTAINER_EQUIPPED, 2, ARMOUR, &worn);
    Place(CONTAINER_EQUIPPED, 2, 4, 1, CONTAINER_EQUIPPED);
    host.peers().mounts.takesDrops = true;
    Place(CONTAINER_BAG, 5, 0, 1, 24);  // the mount module took it
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PlacingTest, TakingOffGoesIntoTheTargetCell) {
    PutEquipment(CONTAINER_EQUIPPED, 2, ARMOUR, &worn);
    Place(CONTAINER_EQUIPPED, 2, 7, 1, CONTAINER_BAG);
    EXPECT_EQ(Only(Sent()).bytes, Bytes({4, 1, 7, 0xFF, 2, 0}));
}

TEST_F(PlacingTest, OnlyEquipmentIsPutOn) {
    PutGeneral(CONTAINER_BAG, 4, KEPT, 1, 0x21);
    Place(CONTAINER_BAG, 4, 0, 1, CONTAINER_EQUIPPED);
    ASSERT_FALSE(host.facts().Messages().empty());
    EXPECT_EQ(host.facts().Messages().back().id, 20008);
    // Nothing was saved to resend.
    EXPECT_EQ(host.Event(EVT_RESEND, RESEND_PUT_ON, 0), 0);
    EXPECT_TRUE(Sent().empty());
}

// The worn item goes to the first free bag cell first when that lies before
// the source cell.
TEST_F(PlacingTest, EquippingTakesTheWornItemOffFirstWhenAFreeCellLiesBefore) {
    const std::string putOn = Bytes({3, 1, 10, 0xFF, 0, 0});
    struct Case {
        const char* name;
        int filled;  // bag cells 0 .. filled - 1 hold items, so the first free one is `filled`
        bool occupied;
        bool wornExpired;
        std::vector<std::string> sent;
        int message;
    } cases[] = {
        {"free cell 3 before the source", 3, true, false, {Bytes({4, 1, 3, 0xFF, 0, 0}), putOn}, 0},
        {"first free cell after the source", 12, true, false, {putOn}, 0},
        {"nothing worn", 3, false, false, {putOn}, 0},
        {"the worn item has expired", 3, true, true, {}, 51026},
    };
    for (const Case& c : cases) {
        host.items().Container(CONTAINER_BAG)->Clear();
        host.items().Container(CONTAINER_EQUIPPED)->Clear();
        for (int cell = 0; cell < c.filled; ++cell)
            if (cell != 10) PutGeneral(CONTAINER_BAG, cell, KEPT, 1, 0x100 + static_cast<uint64_t>(cell));
        PutEquipment(CONTAINER_BAG, 10, SWORD, &source);
        if (c.occupied) PutEquipment(CONTAINER_EQUIPPED, 0, SWORD, &worn, c.wornExpired);
        host.facts().TakeMessages();
        Place(CONTAINER_BAG, 10, 0, 1, CONTAINER_EQUIPPED);
        std::vector<std::string> sent;
        for (const hostsim::Request& r : Sent()) sent.push_back(r.bytes);
        EXPECT_EQ(sent, c.sent) << c.name;
        std::vector<hostsim::Message> shown = host.facts().TakeMessages();
        EXPECT_EQ(shown.empty() ? 0 : shown.back().id, c.message) << c.name;
    }
}

TEST_F(PlacingTest, EquipmentThatMayNotBeWornOrHasExpiredStays) {
    PutEquipment(CONTAINER_BAG, 1, SWORD, &source, true);
    Place(CONTAINER_BAG, 1, 0, 1, CONTAINER_EQUIPPED);
    source.canEquip = false;
    PutEquipment(CONTAINER_BAG, 2, SWORD, &source);
    Place(CONTAINER_BAG, 2, 0, 1, CONTAINER_EQUIPPED);
    EXPECT_TRUE(Sent().empty());
    // The put-on request was saved before the checks, and is resent.
    EXPECT_EQ(host.Event(EVT_RESEND, RESEND_PUT_ON, 0), 1);
    EXPECT_EQ(Only(Sent()).bytes, Bytes({3, 1, 2, 0xFF, 0, 0}));
}

constexpr int BIND_QUESTION = 20150;  // putting the item on binds it

// The equipment tools ask the same question for their panel: its answer
// reaches the panel although this module asked nothing, and puts nothing on.
TEST_F(PlacingTest, TheBindingAnswerReachesTheOpenPanelWithoutAQuestionOfOurs) {
    host.Event(EVT_MSGBOX, MSGBOX_ANSWER, BIND_QUESTION, 1);
    EXPECT_EQ(host.calls().Count("IPanelPeer::Confirm"), 0u);
    host.peers().bindPanel.open = true;
    host.Event(EVT_MSGBOX, MSGBOX_ANSWER, BIND_QUESTION, 0);  // cancelled
    EXPECT_EQ(host.calls().Count("IPanelPeer::Confirm"), 0u);
    host.Event(EVT_MSGBOX, MSGBOX_ANSWER, BIND_QUESTION, 1);
    EXPECT_EQ(host.calls().Count("IPanelPeer::Confirm"), 1u);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PlacingTest, AnItemThatWouldBindAsksFirstAndTheAnswerPutsItOn) {
    PutEquipment(CONTAINER_BAG, 6, SWORD, &source, false, 2);
    Place(CONTAINER_BAG, 6, 0, 1, CONTAINER_EQUIPPED);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(host.calls().Count("INudgery::ShowMessageText"), 1u);
    EXPECT_EQ(host.calls().Of("INudgery::ShowMessageText")[0].args, "1, 20150, {#item:10100001}");

    host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 20150, 0);  // cancelled
    EXPECT_TRUE(Sent().empty());
    host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 20150, 1);
    EXPECT_EQ(Only(Sent()).bytes, Bytes({3, 1, 6, 0xFF, 0, 0}));

    // A panel that takes the question answers it itself.
    host.peers().bindPanel.open = true;
    host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 20150, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(host.calls().Count("IPanelPeer::Confirm"), 1u);

    // Bound already: no question.
    host.items().Container(CONTAINER_BAG)->Clear();
    PutEquipment(CONTAINER_BAG, 6, SWORD, &source, false, 2);
    host.items().Container(CONTAINER_BAG)->GetItem(6)->GetInstance()[item_instance::BOUND] = 1;
    Place(CONTAINER_BAG, 6, 0, 1, CONTAINER_EQUIPPED);
    EXPECT_EQ(Only(Sent()).bytes, Bytes({3, 1, 6, 0xFF, 0, 0}));
}

TEST_F(PlacingTest, DiscardingDestroysDropsOrKeeps) {
    Player();
    host.peers().groundMap.allFree = true;  // the first spot tried: offset (-55, -73)
    const std::string keptNotice = "该物品无法丢弃";
    struct Case {
        const char* name;
        int id;
        bool bound;
        std::string shown;  // "message N", "text N <text>" or "notice <text>"
        std::string sent;
    } cases[] = {
        {"destroyed, plain", DESTROY_PLAIN, false, "message 55446", ""},
        {"destroyed, named", DESTROY_NAMED, false, "text 55447 {#item:71000011}", ""},
        {"bound", KEPT, true, "message 55446", ""},
        {"dropped at the spot", DROPPABLE, false, "",
         hostsim::Hex(Bytes({1, 1, 0xFF, 4, 3, 0xC9, 0x01, 0, 0, 0xC9, 0x01, 0, 0}))},
        {"kept", KEPT, false, "notice " + keptNotice, ""},
        {"no record: neither flag", NO_RECORD, false, "notice " + keptNotice, ""},
    };
    for (const Case& c : cases) {
        host.items().Container(CONTAINER_BAG)->Clear();
        PutGeneral(CONTAINER_BAG, 4, c.id, 3, 0xAB, c.bound);
        host.facts().TakeMessages();
        Place(CONTAINER_BAG, 4, 0, 3, CONTAINER_OUTSIDE);
        std::vector<hostsim::Message> shown = host.facts().TakeMessages();
        std::string what;
        if (!shown.empty())
            what = shown[0].kind + (shown[0].id ? " " + std::to_string(shown[0].id) : "") +
                   (shown[0].kind == "message" ? "" : " " + shown[0].text);
        EXPECT_EQ(what, c.shown) << c.name;
        std::vector<hostsim::Request> sent = Sent();
        EXPECT_EQ(sent.empty() ? "" : hostsim::Hex(sent[0].bytes), c.sent) << c.name;
    }
}

TEST_F(PlacingTest, ConfirmingADestroySplitsTheWholeStackWithItsGuid) {
    PutGeneral(CONTAINER_BAG, 7, DESTROY_PLAIN, 5, 0x0102030405060708ull);
    Place(CONTAINER_BAG, 7, 0, 5, CONTAINER_OUTSIDE);
    EXPECT_EQ(host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 55446, 0), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 55446, 1), 1);
    hostsim::Request split = Only(Sent());
    EXPECT_EQ(split.lock, LOCK_TYPE_SPLIT);
    EXPECT_EQ(hostsim::Hex(split.bytes), hostsim::Hex(Bytes({1, 1, 0xFF, 7, 5, 8, 7, 6, 5, 4, 3, 2, 1})));
}

TEST_F(PlacingTest, NoDiscardWithoutAPlayerOrOfTheRiddenMount) {
    PutGeneral(CONTAINER_BAG, 2, DROPPABLE, 1, 0x31);
    Place(CONTAINER_BAG, 2, 0, 1, CONTAINER_OUTSIDE);
    EXPECT_TRUE(Sent().empty());  // no ground without a main player

    Player();
    hostsim::HostItem* mount = Put(CONTAINER_BAG, 3, ITEM_CATEGORY_MOUNT, MOUNT, 1, &objects[3]);
    mount->SetGuid(0x99, 0);
    host.peers().heldItem.state = HOLD_STATE_HOLDING;
    host.peers().heldItem.guid = 0x99;
    host.facts().TakeMessages();
    Place(CONTAINER_BAG, 3, 0, 1, CONTAINER_OUTSIDE);
    std::vector<hostsim::Message> shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "notice");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PlacingTest, AnExpiredItemIsOfferedForDiscardInstead) {
    PutGeneral(CONTAINER_BAG, 2, DROPPABLE, 1, 0x41);
    instances.back().I8(item_instance::general::TIME_LIMIT_KIND, 1);
    host.items().Container(CONTAINER_BAG)->GetItem(2)->SetInstance(instances.back().Data(), item_instance::SIZE);
    Player();
    Place(CONTAINER_BAG, 2, 0, 1, CONTAINER_OUTSIDE);
    ASSERT_EQ(host.ui().Boxes().size(), 1u);
    EXPECT_EQ(host.ui().Boxes()[0].style, 19);
    EXPECT_EQ(host.calls().Count("IVistapane::ResetCursor"), 1u);
    EXPECT_TRUE(Sent().empty());
}

// The search walks through the 32 offsets from where it stopped; after 32
// refusals it gives the player's own point.
TEST_F(PlacingTest, GroundSpotsAreSearchedOnFromTheLastOne) {
    hostsim::Actor& player = Player();
    player.screenX = 1000;
    player.screenY = 500;
    int x = 0, y = 0;
    host.peers().groundMap.freeSpots = {{1000, 500}};  // offset 4, (0, 0)
    ASSERT_TRUE(probe->GroundSpot(&x, &y));
    EXPECT_EQ(host.calls().Count("IGroundMap::IsSpotFree"), 5u);
    host.peers().groundMap.freeSpots = {{945, 427}};  // offset 6, (-55, 73)
    ASSERT_TRUE(probe->GroundSpot(&x, &y));
    EXPECT_EQ(x, 945);
    EXPECT_EQ(y, 427);
    EXPECT_EQ(host.calls().Count("IGroundMap::IsSpotFree"), 7u);
    host.peers().groundMap.freeSpots.clear();
    ASSERT_TRUE(probe->GroundSpot(&x, &y));
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, 500);
    EXPECT_EQ(host.calls().Count("IGroundMap::IsSpotFree"), 39u);
}

// Ticks add up their milliseconds; once the sum passes 200 it starts again,
// and a player placing on the ground (state 29) has the search start over.
TEST_F(PlacingTest, TheGroundSearchStartsOverOnlyWhileThePlayerPlacesOnTheGround) {
    hostsim::Actor& player = Player();
    player.screenX = 1000;
    player.screenY = 500;
    int x = 0, y = 0;
    // Stops the search at offset 4, runs the ticks, and counts the spots asked
    // to reach offset 6 from there: 2 when the search went on, 7 when it started over.
    auto spotsAfter = [&](std::initializer_list<int> ticks) {
        host.peers().groundMap.freeSpots = {{1000, 500}};  // offset 4
        probe->GroundSpot(&x, &y);
        for (int ms : ticks) host.Tick(ms);
        host.peers().groundMap.freeSpots = {{945, 427}};  // offset 6
        const size_t before = host.calls().Count("IGroundMap::IsSpotFree");
        probe->GroundSpot(&x, &y);
        return host.calls().Count("IGroundMap::IsSpotFree") - before;
    };
    for (bool placing : {false, true}) {
        player.state().current.erase(29);
        host.Tick(1000);  // passes 200: the sum starts at 0
        if (placing) player.state().current.insert(29);
        // 200 is not above 200; 201 is, and the sum starts again.
        EXPECT_EQ(spotsAfter({200, 1}), placing ? 7u : 2u) << placing;
        EXPECT_EQ(spotsAfter({200}), 2u) << placing;
    }
}

TEST_F(PlacingTest, APlainUseNamesItsModeAndSkipsExpiredItems) {
    PutGeneral(CONTAINER_BAG, 1, USED_WITH_VALUE, 1, 0x51);
    PutGeneral(CONTAINER_BAG, 2, KEPT, 1, 0x52);
    wareloft()->UseItem(CONTAINER_BAG, 1, 0);
    wareloft()->UseItem(CONTAINER_BAG, 2, 0);
    wareloft()->UseItem(CONTAINER_BAG, 3, 0);  // an empty cell is asked for all the same
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].bytes[pkg_use::MODE], pkg_use::MODE_WITH_VALUE);
    EXPECT_EQ(sent[1].bytes[pkg_use::MODE], pkg_use::MODE_PLAIN);
    EXPECT_EQ(sent[2].bytes[pkg_use::INDEX], 3);

    instances.back().I8(item_instance::general::TIME_LIMIT_KIND, 2);
    host.items().Container(CONTAINER_BAG)->GetItem(2)->SetInstance(instances.back().Data(), item_instance::SIZE);
    wareloft()->UseItem(CONTAINER_BAG, 2, 0);
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
