// Container sorting through the real library: the merge passes and the
// placement, as the package move requests they send, computed ahead of the
// server's replies; what keeps its cell; the ranges; a refused sort.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "CellsFixture.h"
#include "host/IHostItem.h"

namespace {

constexpr int STACKABLE = 71400001;  // class '1', at most 10 a stack
constexpr int CONSUMABLE = 71400002; // class '3'
constexpr int GROWTH = 71400003;     // class '4'
constexpr int OTHER_KIND = 71400004; // class '1', another subclass
constexpr int SAME_KEY = 71400005;   // the stackable's class and subclass, a greater id
constexpr int HELM = 71410001;       // equipment whose class byte is '3'

// A move as the sort asks it: {destination cell, source cell, count}.
using Move = std::tuple<int, int, int>;

class SortingTest : public CellsTest {
protected:
    void BeforeStart() override {
        CellsTest::BeforeStart();
        auto general = [&](int id, char cls, int subclass, int stack) {
            AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
                   GeneralRecord(id, cls, subclass).I8(general_record::MAX_STACK, stack).Text(general_record::NAME, "物"));
        };
        general(STACKABLE, '1', 11, 10);
        general(CONSUMABLE, '3', 5, 20);
        general(GROWTH, '4', 5, 1);
        general(OTHER_KIND, '1', 3, 20);
        general(SAME_KEY, '1', 11, 20);
        Record helm(equip_record::SIZE);
        helm.I32(equip_record::ITEM_ID, HELM).Text(equip_record::NAME, "盔").I8(equip_record::CLASS, '3');
        helm.I8(equip_record::POSITION, 1).I32(equip_record::DURABILITY, -1);
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE, helm);
    }

    // The moves of the bag sent since the last call, in order.
    std::vector<Move> Moves() {
        std::vector<Move> moves;
        for (const hostsim::Request& r : Sent()) {
            EXPECT_EQ(r.msg, MSG_PACKAGE);
            const bytes::View b(r.bytes.data(), r.bytes.size());
            EXPECT_EQ(b.U8(0), PKG_OP_MOVE);
            EXPECT_EQ(b.U8(pkg_move::SRC_CONTAINER), SERVER_CONTAINER_BAG);
            EXPECT_EQ(b.U8(pkg_move::DST_CONTAINER), SERVER_CONTAINER_BAG);
            moves.emplace_back(b.U8(pkg_move::DST_INDEX), b.U8(pkg_move::SRC_INDEX), b.I32(pkg_move::COUNT));
        }
        return moves;
    }
};

TEST_F(SortingTest, StacksMergeThenTheKindsAreOrderedAroundCellsThatKeepTheirItems) {
    Give(CONTAINER_BAG, 0, STACKABLE, 3);
    Give(CONTAINER_BAG, 1, STACKABLE, 5);
    Give(CONTAINER_BAG, 2, STACKABLE, 9);
    Give(CONTAINER_BAG, 3, STACKABLE, 2)->SetAttr(ITEM_ATTR_LOCKED, 2);  // keeps its cell, merges with nothing
    Give(CONTAINER_BAG, 5, CONSUMABLE, 1);
    Forget();
    wareloft()->SortContainer(CONTAINER_BAG, -1, -1);
    // 3 into 5 (now 8), then 1 of the 8 into 9; the consumable sorts first,
    // into cell 0, which the first merge empties.
    EXPECT_EQ(Moves(), (std::vector<Move>{{1, 0, 3}, {2, 1, 1}, {0, 5, 1}}));
    // Nothing changed yet: the cells follow the server's replies.
    EXPECT_EQ(host.Cells(CONTAINER_BAG)[0].count, 3);
}

TEST_F(SortingTest, ThePlacementFollowsTheKeysAndTheExchangesOfTheServer) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;  // {cell, id}; a negative id is kept in its cell
        int first;
        int last;
        std::vector<Move> moves;
    } cases[] = {
        // The consumable takes cell 0, whose growth item goes to cell 3 by the
        // exchange, where it belongs already; the helm (its class byte '3')
        // sorts among equipment, after the consumable and before class '4';
        // the locked cell 2 is passed over.
        {"groups", {{0, GROWTH}, {1, HELM}, {2, -CONSUMABLE}, {3, CONSUMABLE}}, -1, -1, {{0, 3, 1}}},
        {"the smaller subclass first", {{0, STACKABLE}, {1, OTHER_KIND}}, -1, -1, {{0, 1, 1}}},
        {"within a key, the smaller id first", {{0, SAME_KEY}, {1, STACKABLE}}, -1, -1, {{0, 1, 1}}},
        {"a range of one cell", {{0, STACKABLE}, {1, OTHER_KIND}}, 1, 1, {}},
        {"the range's end", {{0, GROWTH}, {1, CONSUMABLE}, {2, OTHER_KIND}}, 0, 1, {{0, 1, 1}}},
        {"a range starting beyond the bag", {{0, GROWTH}, {1, CONSUMABLE}}, 500, -1, {}},
    };
    for (const Case& c : cases) {
        for (const auto& [cell, id] : c.cells)
            if (IHostItem* item = Give(CONTAINER_BAG, cell, id < 0 ? -id : id, 1); item && id < 0)
                item->SetAttr(ITEM_ATTR_LOCKED, 1);
        Forget();
        wareloft()->SortContainer(CONTAINER_BAG, c.first, c.last);
        EXPECT_EQ(Moves(), c.moves) << c.name;
        for (const auto& cell : c.cells) host.items().Container(CONTAINER_BAG, 0)->EmptyCell(cell.first);
    }
}

TEST_F(SortingTest, HeldExpiredAndReferencedItemsKeepTheirCells) {
    const std::map<size_t, std::string> ranOut = {{item_instance::general::TIME_LIMIT_KIND, Bytes({1})}};
    IHostItem* held = Give(CONTAINER_BAG, 0, STACKABLE, 1);
    Give(CONTAINER_BAG, 1, STACKABLE, 1);
    host.Give(CONTAINER_BAG, 2, STACKABLE, 1, ranOut);
    Give(CONTAINER_BAG, 3, STACKABLE, 1)->SetAttr(ITEM_ATTR_REFERENCED, 1);
    Give(CONTAINER_BAG, 4, CONSUMABLE, 1);
    host.peers().heldItem.state = HOLD_STATE_HOLDING;
    host.peers().heldItem.guid = held->GetGuid();
    Forget();
    wareloft()->SortContainer(CONTAINER_BAG, -1, -1);
    // Only cell 1's stack merges with nothing; the consumable takes cell 1
    // (the first cell not kept) and the stack goes to cell 4 by the exchange.
    EXPECT_EQ(Moves(), (std::vector<Move>{{1, 4, 1}}));
}

TEST_F(SortingTest, ADialogThatTakesBagItemsRefusesTheSortWithANotice) {
    Give(CONTAINER_BAG, 0, GROWTH, 1);
    Give(CONTAINER_BAG, 1, CONSUMABLE, 1);
    host.peers().busyDialogs.first[1].open = true;
    Forget();
    wareloft()->SortContainer(CONTAINER_BAG, -1, -1);
    EXPECT_TRUE(Sent().empty());
    std::vector<hostsim::Message> shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, "notice");
    host.peers().busyDialogs.first[1].open = false;
    wareloft()->SortContainer(CONTAINER_BAG, -1, -1);
    EXPECT_EQ(Moves(), (std::vector<Move>{{0, 1, 1}}));
}

// lua_Item_SortBag with one argument sorts the whole bag, whatever the
// argument; otherwise the 60 cells of the page shown.
TEST_F(SortingTest, TheBagWindowSortsItsPageOrTheWholeBag) {
    host.items().Container(CONTAINER_BAG, 0)->SetCapacity(120);
    Give(CONTAINER_BAG, 0, GROWTH, 1);
    Give(CONTAINER_BAG, 1, CONSUMABLE, 1);
    Give(CONTAINER_BAG, 60, GROWTH, 1);
    Give(CONTAINER_BAG, 61, CONSUMABLE, 1);
    Forget();
    CallLua("lua_Item_SetBagPage", {1});
    CallLua("lua_Item_SortBag");
    EXPECT_EQ(Moves(), (std::vector<Move>{{60, 61, 1}}));
    lua_State* L = host.ui().Lua();
    ASSERT_EQ(luaL_dostring(L, "lua_Item_SortBag(nil)"), 0);
    // The two consumables merge first (the page's sort did not: the other
    // was outside its range); then everything moves to the front, each move
    // exchanging two cells.
    EXPECT_EQ(Moves(), (std::vector<Move>{{61, 1, 1}, {0, 61, 2}, {1, 61, 1}, {2, 60, 1}}));
}

}  // namespace
