// Container queries through the real library: stacks for a count, searches,
// the reservation of a bag stack, the removal of reference items, the page
// rules of containers, and the plain accessors.
#include "WareloftFixture.h"

#include <climits>
#include <vector>

#include "GameState.h"
#include "Tables.h"

namespace {

constexpr int STONE = 20346030;       // class '1', subclass 40
constexpr int BOUND_STONE = 20346031;  // the same kind, named "精炼石(绑定)"
constexpr int STONE_SUBCLASS = 40;
constexpr int GROUP_SKILL = 4400101;
constexpr int TARGET_SKILL = 12345601;  // its group 123456 lies in the range of the second index

// Builds the raw instance record of a general item. The two defaults leave a stack without a time
// limit; the test bag passes kind 2 with 0 seconds left for a stack that has run out.
Record Instance(int id, int count, bool bound, int limitKind = 0, int secondsLeft = 0) {
    Record r(item_instance::SIZE);
    r.I32(item_instance::ITEM_ID, id).I8(item_instance::COUNT, count).I8(item_instance::BOUND, bound ? 1 : 0);
    r.I8(item_instance::LAYOUT, 1);
    r.I8(item_instance::general::TIME_LIMIT_KIND, limitKind).I32(item_instance::general::SECONDS_LEFT, secondsLeft);
    return r;
}

class ContainersTest : public WareloftTest {
protected:
    // These rows serve LinkedSkillsAndTheirItemGroups: two items share GROUP_SKILL, so one query
    // has to place both, and a third hangs on TARGET_SKILL, whose group is found through the other
    // index.
    void BeforeStart() override {
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(71000001, '1', 1).I32(general_record::LINKED_SKILL, GROUP_SKILL));
        // Of the two items of GROUP_SKILL this one alone has a bind-line kind, which is what moves
        // it to the front of the collected ids.
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(71000002, '1', 1)
                   .I32(general_record::LINKED_SKILL, GROUP_SKILL)
                   .I8(general_record::BIND_LINE_KIND, 1));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(71000003, '1', 1).I32(general_record::LINKED_SKILL, TARGET_SKILL));
        // The target value 77 is the condition a target must meet; the test later gives its target
        // the type value 7700, which fits.
        AddRow(hostsim::SKILL_LEVEL_TABLE, skill_record::SIZE,
               Record(skill_record::SIZE).I32(0, TARGET_SKILL).I32(skill_record::TARGET_VALUE, 77));
    }

    // The bag: bound stacks of 5 (cell 0) and 4 (cell 5), an unbound one of 3
    // (cell 3), and a bound stack of 10 whose time ran out (cell 7).
    void FillBag() {
        // The vector is filled in one go before Put receives the address of an element. Growing it
        // later would move the records and leave those addresses dangling.
        instances = {Instance(STONE, 5, true), Instance(BOUND_STONE, 3, false), Instance(STONE, 4, true),
                     Instance(STONE, 10, true, 2, 0)};
        const int cells[] = {0, 3, 5, 7};
        // The index i is the order of filling, not the cell: bag[1] lies in cell 3 and bag[2] in
        // cell 5. The count handed to Put repeats the one in the instance record, so change both
        // together.
        for (size_t i = 0; i < instances.size(); ++i)
            bag[i] = Put(CONTAINER_BAG, cells[i], ITEM_CATEGORY_GENERAL, i == 1 ? BOUND_STONE : STONE,
                         i == 0 ? 5 : i == 1 ? 3 : i == 2 ? 4 : 10, &objects[i], &instances[i]);
    }

    // Kept in the fixture rather than in FillBag, because their addresses are handed to Put and
    // the tests go on using the items after FillBag has returned.
    std::vector<Record> instances;
    hostsim::HostItem* bag[4] = {};
    StandInItem objects[4];
};

// Bound stacks are used up in cell order before unbound ones, and the last stack gives just the
// rest: a need of 7 takes 5 from cell 0 and 2 of the 4 in cell 5. The run-out stack of 10 in cell
// 7 is left out, so the most that can be found is 5 + 4 + 3 = 12, which is why an exact 13 fails.
TEST_F(ContainersTest, StacksForACountTakeBoundStacksFirst) {
    FillBag();
    struct Case {
        int need;
        BindMode bindMode;
        bool exact;
        int result;
        std::vector<int> cells;
        std::vector<int> counts;
    } cases[] = {
        {7, BindMode::Both, false, 0, {0, 5}, {5, 2}},
        {12, BindMode::Both, true, 0, {0, 5, 3}, {5, 4, 3}},
        {13, BindMode::Both, true, -1, {}, {}},          // not enough for an exact count
        {13, BindMode::Both, false, 0, {0, 5, 3}, {5, 4, 3}},
        {20, BindMode::Bound, false, 0, {0, 5}, {5, 4}},
        {20, BindMode::Unbound, false, 0, {3}, {3}},
        {1, BindMode{3}, false, -1, {}, {}},             // another bind mode takes nothing
    };
    for (const Case& c : cases) {
        // The 99 in each list proves that the call replaces the old content, also when it returns
        // -1 and the lists must come back empty.
        std::vector<int> cells = {99}, counts = {99};
        EXPECT_EQ(wareloft()->PickStacksForCount('1', STONE_SUBCLASS, &cells, &counts, c.need, c.bindMode, c.exact),
                  c.result)
            << c.need << " " << static_cast<int>(c.bindMode);
        EXPECT_EQ(cells, c.cells) << c.need << " " << static_cast<int>(c.bindMode);
        EXPECT_EQ(counts, c.counts) << c.need << " " << static_cast<int>(c.bindMode);
    }

    std::vector<IHostItem*> bound, unbound;
    int boundCount = 0, unboundCount = 0;
    // Splits the same stacks by binding without a need to fill. The bound total is 5 + 4 = 9, so
    // the run-out stack is skipped here as well.
    wareloft()->CollectStacks('1', STONE_SUBCLASS, &bound, &unbound, &boundCount, &unboundCount);
    EXPECT_EQ(bound, (std::vector<IHostItem*>{bag[0], bag[2]}));
    EXPECT_EQ(unbound, (std::vector<IHostItem*>{bag[1]}));
    EXPECT_EQ(boundCount, 9);
    EXPECT_EQ(unboundCount, 3);
}

TEST_F(ContainersTest, SearchesOfCellsAndCounts) {
    FillBag();
    IWareloft* w = wareloft();
    EXPECT_EQ(w->FindItemIndex(CONTAINER_BAG, '1', STONE_SUBCLASS, BindMode::Both, 0), 0);
    EXPECT_EQ(w->FindItemIndex(CONTAINER_BAG, '1', STONE_SUBCLASS, BindMode::Unbound, 0), 3);
    EXPECT_EQ(w->FindItemIndex(CONTAINER_BAG, '1', STONE_SUBCLASS, BindMode{3}, 0), -1);
    // Class 0 and subclass 0 still find the stone in cell 0, whose class is '1' and subclass 40,
    // so zeros do not narrow the search.
    EXPECT_EQ(w->FindItemIndex(CONTAINER_BAG, 0, 0, BindMode::Both, 0), 0);
    EXPECT_EQ(w->CountItems(CONTAINER_BAG, '1', STONE_SUBCLASS, BindMode::Bound, 0), 19);  // the run-out stack counts too
    EXPECT_EQ(w->FindItemIndexById(CONTAINER_BAG, BOUND_STONE, BindMode::Both, 0), 3);
    // An id of -1, a null name and a subclass of -1 each switch that criterion off, so the three
    // calls on the bag search by name, by id and by subclass in turn.
    EXPECT_EQ(w->FindItemByName(CONTAINER_BAG, -1, "精炼石", -1), 0);
    EXPECT_EQ(w->FindItemByName(CONTAINER_BAG, BOUND_STONE, nullptr, -1), 3);
    EXPECT_EQ(w->FindItemByName(CONTAINER_BAG, -1, nullptr, STONE_SUBCLASS), 0);
    EXPECT_EQ(w->FindItemByName(CONTAINER_OPERATION, -1, "精炼石", -1), -1);
    // The last argument admits bound stacks. Without it the search passes over cell 0 and stops at
    // the unbound stack in cell 3.
    EXPECT_EQ(w->FindUsableByKey(CONTAINER_BAG, UsableKey::Subclass, STONE_SUBCLASS, false), 3);
    EXPECT_EQ(w->FindUsableByKey(CONTAINER_BAG, UsableKey::Subclass, STONE_SUBCLASS, true), 0);
    EXPECT_EQ(w->FindUsableByKey(999, UsableKey::Subclass, STONE_SUBCLASS, true), -1);
    // Counts by id: 5 + 4 + 10 = 19. The 3 in cell 3 have the id BOUND_STONE and stay out,
    // although their class and subclass are the same.
    EXPECT_EQ(w->CountInBag(STONE), 19);

    IHostItem* first = nullptr;
    int cell = -1;
    EXPECT_EQ(w->FindFirstInBag(STONE, &first, &cell), 1);
    EXPECT_EQ(first, bag[0]);
    EXPECT_EQ(cell, 0);
    EXPECT_FALSE(w->HasItemAnywhere(10100001));
    // The item goes into container 43 and not into the bag, so the next check shows that the
    // search reaches beyond the bag.
    Put(43, 2, ITEM_CATEGORY_EQUIP, 10100001, 1);
    EXPECT_TRUE(w->HasItemAnywhere(10100001));

    // Usable locations: bound stacks only when asked, each up to the need.
    unsigned char locations[3 * item_location::SIZE] = {};
    // The count goes in as the room in the array and comes out as the number of locations written,
    // so it has to be set again before each call.
    int count = 3;
    EXPECT_FALSE(w->CollectUsableByKey(locations, &count, 7, STONE_SUBCLASS, false));  // 3 unbound are not enough
    count = 3;
    EXPECT_TRUE(w->CollectUsableByKey(locations, &count, 7, STONE_SUBCLASS, true));
    EXPECT_EQ(count, 2);
    // The need of 7 is met by 5 from cell 0 and 2 from cell 5. The length 8 is given explicitly
    // because the expected bytes contain a zero, at which a string built from a plain pointer
    // would end.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(locations), 8), std::string("\x01\xff\x00\x05\x01\xff\x05\x02", 8));
    count = 1;
    EXPECT_FALSE(w->CollectUsableByKey(locations, &count, 7, STONE_SUBCLASS, true));  // no room for a second
}

// The GUID predicate joins two unsigned halves: a low half with its top bit
// set must not borrow from the high half.
TEST_F(ContainersTest, GuidSearchJoinsUnsignedHalves) {
    hostsim::HostItem* wanted = Put(CONTAINER_BAG, 2, ITEM_CATEGORY_GENERAL, STONE, 1);
    hostsim::HostItem* neighbour = Put(CONTAINER_BAG, 4, ITEM_CATEGORY_GENERAL, STONE, 1);
    // Both items share the low half, and the high halves differ by one. Were the low half
    // sign-extended before the addition, 0x12 and 0x80000001 would give 0x1180000001, which is the
    // GUID of the neighbour.
    wanted->SetGuid(0x80000001u, 0x12u);
    neighbour->SetGuid(0x80000001u, 0x11u);
    std::vector<intptr_t> cells;
    std::vector<int> counts;
    int total = 0;
    EXPECT_TRUE(wareloft()->FindItemsByGuid(0x80000001u, 0x12u, CONTAINER_BAG, 0, &cells, &counts, &total));
    EXPECT_EQ(cells, (std::vector<intptr_t>{2}));
    // With a borrow, the high half 0x13 would turn into 0x12 and wrongly match the item in cell 2.
    EXPECT_FALSE(wareloft()->FindItemsByGuid(0x80000001u, 0x13u, CONTAINER_BAG, 0, &cells, &counts, &total));
}

TEST_F(ContainersTest, ReservationLocksPartOfABagStack) {
    FillBag();
    IWareloft* w = wareloft();
    // Returns the arguments of the SetLock calls since the last look and empties the whole call
    // log, so each check sees just the calls of its own step. Calling it also serves to discard
    // calls that are of no interest.
    auto locks = [&] {
        std::vector<std::string> out;
        for (const auto& call : host.calls().Of("IItemContainer::SetLock")) out.push_back(call.args);
        host.calls().Clear();
        return out;
    };
    host.calls().Clear();
    EXPECT_TRUE(w->ReserveItemCount(CONTAINER_BAG, 0, 2));
    EXPECT_FALSE(w->ReserveItemCount(CONTAINER_BAG, 3, 1));  // one reservation at a time
    // One entry for two requests: the refused second reservation did not touch a lock.
    EXPECT_EQ(locks(), (std::vector<std::string>{"1, 0, 2"}));
    w->ReleaseReservation();
    EXPECT_EQ(locks(), (std::vector<std::string>{"1, 0, 0"}));

    // -1 takes what is not locked yet.
    bag[0]->SetAttr(ITEM_ATTR_LOCKED, 1);
    // The stack holds 5 and 1 is already locked, so the reservation takes the other 4 and sets the
    // lock to 5. The release goes back to the earlier 1 and not to 0, since that one belongs to
    // someone else.
    EXPECT_TRUE(w->ReserveItemCount(CONTAINER_BAG, 0, -1));
    EXPECT_EQ(locks(), (std::vector<std::string>{"1, 0, 5"}));
    w->ReleaseReservation();
    EXPECT_EQ(locks(), (std::vector<std::string>{"1, 0, 1"}));

    // Refused: other containers (the lock would land on a bag cell they do
    // not name), negative containers and cells, counts below -1, empty cells.
    struct Refused {
        int container;
        int index;
        int count;
    } refused[] = {{CONTAINER_EQUIPPED, 0, 1}, {-1, 0, 1}, {200, 0, 1}, {CONTAINER_BAG, -1, 1},
                   {CONTAINER_BAG, 0, -2},     {CONTAINER_BAG, 1, 1}};
    for (const Refused& r : refused)
        EXPECT_FALSE(w->ReserveItemCount(r.container, r.index, r.count)) << r.container << " " << r.index << " " << r.count;
    // A refusal has to come before the first SetLock, otherwise a failed request would leave a
    // lock that no release takes back.
    EXPECT_TRUE(locks().empty());

    // A stack used up meanwhile: the release only frees the record.
    EXPECT_TRUE(w->ReserveItemCount(CONTAINER_BAG, 3, 2));
    host.items().Container(CONTAINER_BAG)->RemoveItem(3);
    // Drops the SetLock of the reservation above, so that the check after the release sees the
    // release alone.
    locks();
    w->ReleaseReservation();
    EXPECT_TRUE(locks().empty());
    // Succeeds only if the release above freed the record, because one reservation at a time is
    // allowed.
    EXPECT_TRUE(w->ReserveItemCount(CONTAINER_BAG, 5, 1));
}

// Every cell is checked before any reference count changes.
TEST_F(ContainersTest, ReferenceCellsAreClearedOnlyWhenAllAreReferences) {
    FillBag();
    StandInItem references[2];
    references[0].referenced = &objects[0];
    references[1].referenced = &objects[1];
    Put(CONTAINER_OPERATION, 0, ITEM_CATEGORY_REFERENCE, STONE, 1, &references[0]);
    Put(CONTAINER_OPERATION, 1, ITEM_CATEGORY_REFERENCE, BOUND_STONE, 1, &references[1]);
    StandInItem plain;
    Put(CONTAINER_OPERATION, 2, ITEM_CATEGORY_GENERAL, STONE, 1, &plain);
    bag[0]->SetAttr(ITEM_ATTR_REFERENCED, 1);
    bag[1]->SetAttr(ITEM_ATTR_REFERENCED, 1);

    IWareloft* w = wareloft();
    // A cell of -1 means the whole container. Cell 2 holds a plain item, so the call is refused,
    // and the counts and the three cells must be as before; clearing cell by cell would already
    // have changed cells 0 and 1.
    EXPECT_FALSE(w->ClearReferenceCells(CONTAINER_OPERATION, -1));
    EXPECT_EQ(bag[0]->GetAttr(ITEM_ATTR_REFERENCED), 1);
    EXPECT_EQ(bag[1]->GetAttr(ITEM_ATTR_REFERENCED), 1);
    EXPECT_EQ(host.Cells(CONTAINER_OPERATION).size(), 3u);
    EXPECT_FALSE(w->ClearReferenceCells(CONTAINER_OPERATION, 2));

    EXPECT_TRUE(w->ClearReferenceCells(CONTAINER_OPERATION, 1));
    EXPECT_EQ(bag[1]->GetAttr(ITEM_ATTR_REFERENCED), 0);
    EXPECT_EQ(bag[0]->GetAttr(ITEM_ATTR_REFERENCED), 1);
    // With the plain item gone the same call for the whole container succeeds and clears the one
    // reference left, in cell 0.
    host.items().Container(CONTAINER_OPERATION)->RemoveItem(2);
    EXPECT_TRUE(w->ClearReferenceCells(CONTAINER_OPERATION, -1));
    EXPECT_EQ(bag[0]->GetAttr(ITEM_ATTR_REFERENCED), 0);
    EXPECT_TRUE(host.Cells(CONTAINER_OPERATION).empty());
    EXPECT_FALSE(w->ClearReferenceCells(999, -1));
}

TEST_F(ContainersTest, ContainersFollowTheirPageRules) {
    IWareloft* w = wareloft();
    // The page of the treasures comes from their own module, while container 51 leads to page 0 of
    // the pets and the bag uses page 0.
    host.peers().treasures.page = 3;
    EXPECT_EQ(w->GetContainer(CONTAINER_TREASURES), host.items().Container(CONTAINER_TREASURES, 3));
    EXPECT_EQ(w->GetContainer(51), host.items().Container(CONTAINER_PETS, 0));
    EXPECT_EQ(w->GetContainer(CONTAINER_BAG), host.items().Container(CONTAINER_BAG, 0));
    EXPECT_EQ(w->GetContainer(999), nullptr);

    hostsim::HostItem* mount = host.items().MakeItem(ITEM_CATEGORY_MOUNT, 20500001);
    host.peers().mounts.items[4] = mount;
    // Mount items are looked up in the mounts module, not in a container of the host; an index
    // without a mount gives null.
    EXPECT_EQ(w->GetItem(CONTAINER_MOUNT_ITEMS, 4), mount);
    EXPECT_EQ(w->GetItem(CONTAINER_MOUNT_ITEMS, 5), nullptr);
    mount->Release();
}

TEST_F(ContainersTest, TradesAreAskedInOrder) {
    IWareloft* w = wareloft();
    EXPECT_TRUE(w->IsNotTrading());
    host.peers().npcTrade.busy = true;
    // The call above was free to ask each trade in turn, so the log is emptied before the calls of
    // the busy case are counted.
    host.calls().Clear();
    EXPECT_FALSE(w->IsNotTrading());
    EXPECT_EQ(host.calls().Count("IStoragePanel::IsBusy"), 1u);
    EXPECT_EQ(host.calls().Count("ISwapline::IsBusy"), 0u);  // the answer is known by then
    host.peers().npcTrade.busy = false;
    host.peers().playerTrade.busy = true;
    EXPECT_FALSE(w->IsNotTrading());
}

TEST_F(ContainersTest, LinkedSkillsAndTheirItemGroups) {
    IWareloft* w = wareloft();
    EXPECT_EQ(w->GetLinkedSkillId(20600001), 30010101);  // from numbered table 7
    // Taken after the first query, so the repeated one must add nothing. The unknown id 12345 adds
    // a single lookup for its two queries, which means that a result of 0 is remembered too.
    const size_t lookups = host.calls().Count("IAssetry::FindRecord");
    EXPECT_EQ(w->GetLinkedSkillId(20600001), 30010101);
    EXPECT_EQ(w->GetLinkedSkillId(12345), 0);
    EXPECT_EQ(w->GetLinkedSkillId(12345), 0);
    EXPECT_EQ(host.calls().Count("IAssetry::FindRecord"), lookups + 1);  // each id is read once

    // Items of a bind-line kind go in front of what was collected.
    std::vector<int> ids = {9};
    // The result is the size of the list afterwards, including the 9 that was there before.
    // 71000002 is put in front and 71000001 at the end, so the 9 shows both places.
    EXPECT_EQ(w->GetGroupItems(GROUP_SKILL, &ids), 3);
    EXPECT_EQ(ids, (std::vector<int>{71000002, 9, 71000001}));

    // A group of the second index needs a target that fits the skill.
    ids.clear();
    // 12345601 / 100 gives the group 123456. Without a target the item is not offered, even though
    // its row matches.
    EXPECT_EQ(w->GetGroupItems(TARGET_SKILL / 100, &ids), 0);
    hostsim::Actor& target = host.actors().Add(50, 0x500000005ull);
    host.actors().targetId = 50;
    target.typeValue = 7700;
    EXPECT_EQ(w->GetGroupItems(TARGET_SKILL / 100, &ids), 1);
    EXPECT_EQ(ids, (std::vector<int>{71000003}));
    // The returned 1 is the item still in the list from the call before.
    EXPECT_EQ(w->GetGroupItems(99, &ids), 1);  // outside both indexes: nothing more
}

// A new item goes into its cell with the count asked for, in place of what
// the cell held; a count of 0 or a cell outside the container puts nothing.
TEST_F(ContainersTest, ANewItemKeepsItsCount) {
    IWareloft* w = wareloft();
    // This local hides the fixture's array of the same name. FillBag is not called here, so the
    // counts below come from PutNewItem alone.
    hostsim::ItemContainer* bag = host.items().Container(CONTAINER_BAG);
    ASSERT_TRUE(w->PutNewItem(STONE, 5, CONTAINER_BAG, 3));
    ASSERT_NE(bag->GetItem(3), nullptr);
    EXPECT_EQ(bag->GetItem(3)->GetId(), STONE);
    EXPECT_EQ(bag->GetItem(3)->GetAttr(ITEM_ATTR_COUNT), 5);
    EXPECT_EQ(w->CountInBag(STONE), 5);
    ASSERT_TRUE(w->PutNewItem(BOUND_STONE, 2, CONTAINER_BAG, 3));
    EXPECT_EQ(bag->GetItem(3)->GetId(), BOUND_STONE);
    // The five stones are gone since the second item took over their cell; the two stacks are not
    // added together.
    EXPECT_EQ(w->CountInBag(STONE), 0);
    EXPECT_FALSE(w->PutNewItem(STONE, 0, CONTAINER_BAG, 4));
    // Cells run from 0 to the capacity less one, so the capacity itself is the first index
    // outside.
    EXPECT_FALSE(w->PutNewItem(STONE, 1, CONTAINER_BAG, bag->GetCapacity()));
    EXPECT_FALSE(w->PutNewItem(STONE, 1, CONTAINER_BAG, -1));
    EXPECT_EQ(bag->GetItem(4), nullptr);
}

TEST_F(ContainersTest, PlainAccessors) {
    IWareloft* w = wareloft();
    w->SetSilver1(INT_MAX);
    w->SetSilver2(2);
    // INT_MAX + 2 is 2147483649, which as a signed 32-bit value is -2147483647.
    EXPECT_EQ(w->GetSilverTotal(), INT_MIN + 1);  // wraps like a 32-bit addition
    w->SetGold(7);
    w->SetMoney1(8);
    // A restart resets gold, money 1 and silver 1 to 0, but leaves silver 2 as it was set.
    host.Stop();
    host.Start();
    EXPECT_EQ(w->GetGold(), 0);
    EXPECT_EQ(w->GetMoney1(), 0);
    EXPECT_EQ(w->GetSilver1(), 0);
    EXPECT_EQ(w->GetSilver2(), 2);  // kept over a restart

    for (int container : {0, 1, 24, 39, 101}) EXPECT_EQ(w->IsMainBag(container), container == 1) << container;
    EXPECT_EQ(w->GetOverlayImage(2), nullptr);
    EXPECT_EQ(w->GetOverlayImage(-1), nullptr);

    // An extra of -7 is the value passed in, so those rows expect it untouched; container 1907 is
    // the one that writes it. The second output keeps its -9 throughout.
    struct Location {
        int container;
        int server;
        int extra;
    } locations[] = {{2, 5, -7}, {3, 30, -7}, {8, 33, -7}, {9, 36, -7}, {1907, 43, 2}, {1, 1, -7}, {24, 24, -7}};
    for (const Location& l : locations) {
        int container = l.container, unused = -9, extra = -7;
        w->ToServerLocation(&container, &unused, &extra);
        EXPECT_EQ(container, l.server) << l.container;
        EXPECT_EQ(extra, l.extra) << l.container;
        EXPECT_EQ(unused, -9);
    }
    EXPECT_EQ(w->ToServerBag(1), 1);
    EXPECT_EQ(w->ToServerBag(3), 30);
    // Container 8 stays 8 here, whereas ToServerLocation turns it into 33, so the two mappings
    // cannot replace each other.
    EXPECT_EQ(w->ToServerBag(8), 8);

    int a = 0, b = 0;
    w->GetUsedItem(&a, &b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
    w->SetUsedItemQuiet(4, 5);
    w->GetUsedItem(&a, &b);
    EXPECT_EQ(a * 10 + b, 45);

    // The replacement contains the search text, so the scan has to go on behind what it inserted;
    // starting over would not end.
    EXPECT_STREQ(w->ReplaceAll("a-b-c", "-", "--"), "a--b--c");
    const char* text = "abc";
    // Compares pointers, not text: an empty search string hands back the caller's own string.
    EXPECT_EQ(w->ReplaceAll(text, "", "x"), text);
    EXPECT_EQ(w->GetTargetUseItemId(), 0);
    ASSERT_NE(w->GetTargetUseSource(), nullptr);
}

}  // namespace
