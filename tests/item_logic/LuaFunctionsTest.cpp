// The item module's Lua functions in the UI's real Lua state: their
// registration, what each answers and asks of the host, and that none of
// them raises a Lua error whatever it is given.
#include <map>
#include <string>
#include <vector>

#include "CellsFixture.h"
#include "TooltipRecords.h"
#include "host/IHostItem.h"

namespace {

using namespace cells;

constexpr int PET = 71320001;
constexpr int HELM = 71310002;  // equipment worn at position 3, like the sword
constexpr int QUOTED = 71300010;  // a general item whose name has a quote

// Drives the module's script functions from the script side. Run executes a chunk and turns its
// results into texts, One narrows that to a single result, and Registered reads the registered
// names back from the host's call log. The tests then compare those texts with what the host
// recorded: requests sent, script events fired and messages shown.
class LuaFunctionsTest : public CellsTest {
protected:
    // Adds the rows that the three ids above need, on top of what the base class sets up. The helm
    // shares position 3 with the sword, which is what lets the comparison test find a worn piece
    // for it.
    void BeforeStart() override {
        CellsTest::BeforeStart();
        Record pet(pet_record::SIZE);
        pet.I32(0, PET).Text(pet_record::NAME, "宠");
        AddRow(TABLE_PETS, pet_record::SIZE, pet);
        Record helm(equip_record::SIZE);
        helm.I32(equip_record::ITEM_ID, HELM).Text(equip_record::NAME, "盔").I8(equip_record::POSITION, 3);
        helm.I32(equip_record::DURABILITY, -1).I16(equip_record::MIN_LEVEL, -1).I16(equip_record::MAX_LEVEL, -1);
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE, helm);
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               GeneralRecord(QUOTED, '1', 11).Text(general_record::NAME, "it's"));
    }

    // Runs a chunk in the UI's Lua state; its results as texts ("nil",
    // "true", "false", numbers and strings as Lua gives them, "table" for a
    // table). A Lua error fails the test.
    std::vector<std::string> Run(const std::string& chunk) {
        lua_State* L = host.ui().Lua();
        // The UI's stack may already hold values, so a chunk's results are what lies above this
        // height. Restoring it at the end drops the results, or the error message, and leaves the
        // shared state as it was for the next chunk.
        const int top = lua_gettop(L);
        std::vector<std::string> out;
        // A failed chunk leaves its message on top of the stack. ADD_FAILURE does not end the
        // function, so the stack is still restored and the caller gets an empty list.
        if (luaL_dostring(L, chunk.c_str()) != 0) {
            ADD_FAILURE() << chunk << ": " << lua_tostring(L, -1);
        } else {
            for (int i = top + 1; i <= lua_gettop(L); ++i) {
                // Booleans, nil and tables have to be sorted out before the last branch:
                // lua_tostring gives a null pointer for them, and a std::string must not be built
                // from null. Numbers and strings do convert there.
                if (lua_isboolean(L, i))
                    out.push_back(lua_toboolean(L, i) ? "true" : "false");
                else if (lua_isnil(L, i))
                    out.push_back("nil");
                else if (lua_istable(L, i))
                    out.push_back("table");
                else
                    out.push_back(lua_tostring(L, i));
            }
        }
        lua_settop(L, top);
        return out;
    }
    // For chunks that should give exactly one result. Another number of results becomes a text
    // such as "(0 results)", so a comparison fails with a readable message instead of indexing an
    // empty list.
    std::string One(const std::string& chunk) {
        std::vector<std::string> results = Run(chunk);
        return results.size() == 1 ? results[0] : "(" + std::to_string(results.size()) + " results)";
    }
    // The item module's Lua functions, in the order it registered them.
    std::vector<std::string> Registered() {
        // The log holds the registrations of other modules too, so a call counts only when its
        // second value is this module's id. The size check comes first because it guards that
        // access. The names come from calls made during the start, so this has to run before a
        // test clears the log.
        std::vector<std::string> names;
        const int id = host.registry().Lookup(KEY_WARELOFT)->GetId();
        for (const hostsim::CallRecord& call : host.calls().Of("IVistapane::RegisterLuaFunction"))
            if (call.values.size() == 2 && call.values[1].Int() == id) names.push_back(call.values[0].Text());
        return names;
    }
};

// The lists are compared as a whole, so a missing, additional, renamed or moved function fails the
// test. Adding a function means adding its name here at the place where it is registered.
TEST_F(LuaFunctionsTest, TheFiftyFiveFunctionsAreRegisteredInTheirOrder) {
    const std::vector<std::string> expected = {
        "lua_Item_GetWornCompareTip", "lua_Item_GetGoldText", "lua_Item_GetGold", "lua_Item_GetSilver1Text",
        "lua_Item_GetSilver1", "lua_Item_GetMoney1Text", "lua_Item_GetMoney1", "lua_Item_GetSilver2Text",
        "lua_Item_GetSilver2", "GetYinLiangAndYinPiaoInt", "lua_Item_FormatMoney", "lua_Item_SumHoverAttr",
        "lua_Item_FirstPetInBag", "lua_Item_FirstPetCell", "lua_Item_FirstEquipInBag", "lua_Item_FindInBag",
        "lua_Item_UseSkillOnTarget", "lua_Item_GetFreeCells58", "lua_Item_DropItem", "lua_Item_RightClickCell",
        "lua_Item_MakeValueTable", "lua_Item_OpenRentedStorage", "lua_Item_SortBag", "lua_Item_ToggleLockMode",
        "lua_Item_ToggleUnlockMode", "lua_Item_OpenCellsDirect", "lua_Item_AskOpenCells", "lua_Item_BuyStorage",
        "lua_Item_GetHoverEquipValue", "lua_Item_SetBagWindowOpen", "lua_Item_CheckName",
        "lua_Item_CancelTargetUse", "lua_Item_ReleaseReservation", "cpp_UseTimeLock", "cpp_CancelTimeLock",
        "lua_ClearRClickItemID", "cpp_GetAllItemsIndexInCommonPack", "lua_Item_ClearTeleportMark", "GetItemData",
        "SmallUI_Lua_SetDoing", "SmallUI_Lua_Show", "SmallUI_Lua_ClearUI", "SmallUI_Lua_UnLockItem",
        "SmallUI_Lua_Exec", "Fashion_Lua_GetFashionAttrColor", "Fashion_Lua_GetFashinAttrMaxValue",
        "lua_Item_PutNewItem", "lua_Item_PutReferenceItem", "lua_Item_SetContainerValue", "lua_Item_SetBagPage",
        "lua_Item_ShowLinkTooltip", "lua_PutClearResult", "lua_PutClearEquipPack", "lua_PutUnlockEuip",
        "lua_PutGetPutItemCommIdx",
    };
    EXPECT_EQ(Registered(), expected);
}

// Whatever a script hands over (nothing, texts, nil, tables, numbers far
// outside every range, NaN), every function returns without a Lua error.
TEST_F(LuaFunctionsTest, EveryFunctionAnswersEveryArgumentList) {
    // A player, two filled bag cells and a hovered sword give the functions something to act on,
    // so that the odd arguments are not met by an empty bag alone.
    Player();
    Give(CONTAINER_BAG, 0, POTION, 5);
    Give(CONTAINER_BAG, 1, SWORD);
    host.ui().SetCellUnderMouse(true, CONTAINER_BAG, 1);
    // The numbers include NaN, both infinities and 2^31, which is one more than an int can hold.
    // Converting such a double straight to int is undefined in C++, so a function has to limit its
    // arguments before it uses them as cells or counts.
    const char* const lists[] = {
        "", "'x', 'y', 'z', 'w', 'v', 'u'", "nil, nil, nil", "{}, {}", "1e300, -1e300, 0/0, 1/0, -1/0, 2^31, -2^31",
        "1, 0, 5, 1, 0, 6", "-1, -1, -1, -1, -1, -1", "2147483647, 2147483647, 2147483647, 2147483647",
    };
    const std::vector<std::string> names = Registered();
    // Without this check an empty list of names would let the loops below pass without calling
    // anything.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        for (const char* args : lists) Run(name + "(" + args + ")");
}

// 123456789 splits into 1 hundred million, 2345 ten thousands and 6789. Lower groups are written
// even when they are zero and are not padded, so 10000 ends in a single 0. Negative amounts and
// NaN count as 0, 1e20 is cut to the largest unsigned 32-bit value, and a numeric string is taken
// as its number.
TEST_F(LuaFunctionsTest, MoneyTextsGroupTheAmountInUnitsOfTenThousandAndAHundredMillion) {
    struct Case {
        const char* amount;
        const char* text;
    } cases[] = {
        {"9999", "9999"},        {"10000", "1万0"},         {"100000000", "1亿0万0"},
        {"123456789", "1亿2345万6789"}, {"4294967295", "42亿9496万7295"}, {"-5", "0"},
        {"1e20", "42亿9496万7295"}, {"0/0", "0"},           {"'12345'", "1万2345"},
    };
    for (const Case& c : cases) EXPECT_EQ(One(std::string("return lua_Item_FormatMoney(") + c.amount + ")"), c.text) << c.amount;

    // The bits of -1 read as an unsigned 32-bit number are 4294967295, so both the number and its
    // text must avoid a signed reading.
    wareloft()->SetGold(-1);  // the host's unsigned amount
    wareloft()->SetSilver1(25000);
    wareloft()->SetSilver2(7);
    wareloft()->SetMoney1(100000000);
    EXPECT_EQ(One("return lua_Item_GetGold()"), "4294967295");
    EXPECT_EQ(One("return lua_Item_GetGoldText()"), "42亿9496万7295");
    EXPECT_EQ(One("return lua_Item_GetSilver1Text()"), "2万5000");
    EXPECT_EQ(One("return lua_Item_GetSilver2()"), "7");
    EXPECT_EQ(One("return lua_Item_GetMoney1Text()"), "1亿0万0");
    // The two silver amounts added together: 25000 + 7.
    EXPECT_EQ(One("return GetYinLiangAndYinPiaoInt()"), "25007");
}

TEST_F(LuaFunctionsTest, StorageIsBoughtGuardedAndOpenedWhileTheRentalLasts) {
    Forget();
    hostsim::StandIn::Mark mark = host.Now();
    Run("lua_Item_BuyStorage(3)");
    std::vector<hostsim::CallRecord> guarded = host.CallsSince(mark, "IVaultkey::SendGuarded");
    ASSERT_EQ(guarded.size(), 1u);
    EXPECT_EQ(guarded[0].args, "6, 8, 1, 3, -1");
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The number asked for follows the operation byte as four bytes, lowest first, so 3 becomes 3,
    // 0, 0, 0.
    EXPECT_EQ(sent[0].bytes, Bytes({PKG_OP_BUY_STORAGE, 3, 0, 0, 0}));

    // Nothing to buy: the purchase dialog.
    Run("lua_Item_BuyStorage(0) lua_Item_BuyStorage(-7)");
    // Sent hands over only the requests made since it was last asked, so the purchase above does
    // not show up again. Zero and a negative number are both refused before a request is made, and
    // each call opens its own dialog.
    EXPECT_TRUE(Sent().empty());
    std::vector<hostsim::ScriptEvent> dialogs = host.facts().TakeScripts();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].id, 195);
    EXPECT_EQ(dialogs[0].args, "0,0");

    // The rental must end later than now; then the storage opens.
    const int now = static_cast<int>(host.ServerSeconds());
    // Delivers a server reply that sets the end of the rental. The records are cleared after the
    // reply, not before, so that the counts below cover only the open that follows.
    auto rentUntil = [&](int end) {
        Record reply(64);
        reply.I8(package_reply::SUBTYPE, PKG_REPLY_STORAGE_RENT).I32(pkg_storage_rent::VALUE, end);
        host.Server(MSG_PACKAGE, reply.Bytes());
        Forget();
        host.calls().Clear();
    };
    // A rental that ends exactly now is already over, and one that ends a second later still
    // holds. This pair of cases works only while the server clock stands still between reading it
    // and the open.
    rentUntil(now);
    Run("lua_Item_OpenRentedStorage()");
    dialogs = host.facts().TakeScripts();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].args, "0,1");
    EXPECT_EQ(host.calls().Count("IStoragePanel::ApplyRentValue"), 0u);
    rentUntil(now + 1);
    Run("lua_Item_OpenRentedStorage()");
    EXPECT_TRUE(host.facts().TakeScripts().empty());
    EXPECT_EQ(host.calls().Of("IStoragePanel::ApplyRentValue").back().args, std::to_string(now + 1));
    // The player's own access opens it too.
    rentUntil(0);
    Player().storageAccess = 1;
    Run("lua_Item_OpenRentedStorage()");
    // The rental end is 0 here, so only the player's access can have opened the storage. The count
    // is one, not two, because rentUntil cleared the log after the earlier open.
    EXPECT_EQ(host.calls().Count("IStoragePanel::ApplyRentValue"), 1u);
}

TEST_F(LuaFunctionsTest, StorageCellsAreOpenedDirectlyOrAskedFor) {
    Forget();
    // The direct form sends its request at once. The asking form below instead shows a message
    // that carries 500 as its one value.
    Run("lua_Item_OpenCellsDirect()");
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "net");
    EXPECT_EQ(sent[0].bytes, Bytes({PKG_OP_OPEN_CELLS, 2, 6}));
    Run("lua_Item_AskOpenCells()");
    std::vector<hostsim::Message> asked = host.facts().TakeMessages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].id, 20827);
    ASSERT_EQ(asked[0].values.size(), 1u);
    EXPECT_EQ(asked[0].values[0].Int(), 500);
}

TEST_F(LuaFunctionsTest, ItemDataAndTheCellsOfAnId) {
    Give(CONTAINER_BAG, 5, POTION, 7);
    Give(CONTAINER_BAG, 9, POTION, 2);
    EXPECT_EQ(Run("local t = GetItemData(1, 0, 5) return t.id, t.name, t.num"),
              (std::vector<std::string>{std::to_string(POTION), "物品", "7"}));
    // Exactly three arguments, and a cell with an item.
    EXPECT_EQ(Run("return GetItemData(1, 0)"), std::vector<std::string>{});
    EXPECT_EQ(Run("return GetItemData(1, 0, 5, 1)"), std::vector<std::string>{});
    EXPECT_EQ(Run("return GetItemData(1, 0, 6)"), std::vector<std::string>{});
    EXPECT_EQ(Run("return GetItemData(1, 7, 5)"), std::vector<std::string>{});

    // No match gives nil, not an empty table. With matches the table counts from 1 as Lua does,
    // while the cell indices in it count from 0 and rise: 5, then 9.
    EXPECT_EQ(One("return cpp_GetAllItemsIndexInCommonPack(2, " + std::to_string(OTHER_POTION) + ")"), "nil");
    EXPECT_EQ(Run("local t = cpp_GetAllItemsIndexInCommonPack(2, " + std::to_string(POTION) + ") return #t, t[1], t[2]"),
              (std::vector<std::string>{"2", "5", "9"}));
}

TEST_F(LuaFunctionsTest, FirstCellsOfAKind) {
    struct Case {
        std::string call;
        const char* empty;  // before anything is given
        const char* found;  // with the items below
    } cases[] = {
        {"lua_Item_FirstPetInBag()", "0", "4"},
        {"lua_Item_FirstEquipInBag()", "0", "0"},  // a match in cell 0 answers as none does
        {"lua_Item_FirstPetCell()", "0", "2"},
        {"lua_Item_FindInBag(" + std::to_string(POTION) + ")", "-1", "6"},
    };
    // The first pass has to run before any item is given, since the second checks the same calls
    // against the filled cells. The pet lies in cell 4 of the bag but cell 2 of the pet container,
    // which tells the two pet functions apart.
    for (const Case& c : cases) EXPECT_EQ(One("return " + c.call), c.empty) << c.call;
    Give(CONTAINER_BAG, 0, SWORD);
    Give(CONTAINER_BAG, 4, PET);
    Give(CONTAINER_BAG, 6, POTION);
    // Makes sure that cell 2 exists, whatever capacity the container had after the start.
    host.items().Container(CONTAINER_PETS, 0)->SetCapacity(5);
    Give(CONTAINER_PETS, 2, PET);
    for (const Case& c : cases) EXPECT_EQ(One("return " + c.call), c.found) << c.call;
}

// The wrong number of arguments gives nil, false or no result, depending on the function. For
// attribute 5 the colour changes between 1669 and 1670, and 2001 does not keep the colour of 2000
// but gets the one that 1139 has.
TEST_F(LuaFunctionsTest, FunctionsWithAnExactArgumentCount) {
    struct Case {
        const char* chunk;
        std::vector<std::string> results;
    } cases[] = {
        {"return Fashion_Lua_GetFashionAttrColor(5, 2000)", {"/C17"}},
        {"return Fashion_Lua_GetFashionAttrColor(5, 1670)", {"/C40"}},
        {"return Fashion_Lua_GetFashionAttrColor(5, 1669)", {"/C37"}},
        {"return Fashion_Lua_GetFashionAttrColor(5, 1139)", {"/C34"}},
        {"return Fashion_Lua_GetFashionAttrColor(5, 2001)", {"/C34"}},
        {"return Fashion_Lua_GetFashionAttrColor(63, 200)", {"/C40"}},
        {"return Fashion_Lua_GetFashionAttrColor(99, 5)", {""}},  // no row: no colour
        {"return Fashion_Lua_GetFashionAttrColor(5)", {"nil"}},
        {"return Fashion_Lua_GetFashionAttrColor(5, 2000, 1)", {"nil"}},
        {"return Fashion_Lua_GetFashinAttrMaxValue(6)", {"3000"}},
        {"return Fashion_Lua_GetFashinAttrMaxValue(99)", {"120"}},
        {"return Fashion_Lua_GetFashinAttrMaxValue()", {"nil"}},
        {"return Fashion_Lua_GetFashinAttrMaxValue(6, 6)", {"nil"}},
        {"return lua_Item_PutNewItem(71300001, 3, 1, 10)", {"true"}},
        {"return lua_Item_PutNewItem(71300001, 3, 1)", {"false"}},
        {"return lua_Item_PutNewItem(71300001, 0, 1, 11)", {"false"}},
        {"return lua_Item_PutReferenceItem(1, 0, 10, 7, 0, 0)", {"true"}},
        {"return lua_Item_PutReferenceItem(1, 0, 10, 7, 0)", {"false"}},
        {"return lua_Item_SetContainerValue(1, 0, 9)", {}},
        {"return lua_Item_SetContainerValue(1, 0)", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.chunk), c.results) << c.chunk;
    // These read what the cases above left behind, so the cases have to run in their order. One
    // new item of count 3 and one reference were placed, and the call with an argument too few did
    // not disturb the value 9.
    EXPECT_EQ(host.Cells(CONTAINER_BAG).at(0).count, 3);
    EXPECT_EQ(host.Cells(CONTAINER_OPERATION).size(), 1u);
    EXPECT_EQ(host.items().Container(CONTAINER_BAG)->Value(), 9);
}

TEST_F(LuaFunctionsTest, ValueTablesAndTheBagWindow) {
    // The fraction is cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(Run("local t = lua_Item_MakeValueTable(7.9) return t.value, t.change"),
              (std::vector<std::string>{"7", "0"}));
    EXPECT_EQ(One("return lua_Item_MakeValueTable('x')"), "x");  // anything else comes back
    // Lua compares tables by identity, so this holds only if the very same table comes back and
    // not a copy.
    EXPECT_EQ(One("local t = {} return lua_Item_MakeValueTable(t) == t"), "true");
    EXPECT_EQ(One("return lua_Item_MakeValueTable()"), "nil");  // nothing given: nil comes back

    Forget();
    Run("lua_Item_SetBagWindowOpen(1)");
    EXPECT_TRUE(wareloft()->IsBagWindowOpen());
    std::vector<hostsim::ScriptEvent> fired = host.facts().TakeScripts();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].id, 192);
    EXPECT_EQ(fired[0].args, std::to_string(host.Capacity(CONTAINER_BAG)) + ",0,120");
    // A 2 closes the window, so the argument is not read as plain true or false. Closing fires no
    // event, unlike opening.
    Run("lua_Item_SetBagWindowOpen(2)");
    EXPECT_FALSE(wareloft()->IsBagWindowOpen());
    EXPECT_TRUE(host.facts().TakeScripts().empty());
    Run("lua_Item_SetBagPage(3)");
    EXPECT_EQ(wareloft()->GetBagPage(), 3);
}

TEST_F(LuaFunctionsTest, ScriptsDropAndRightClickAsTheHooksDo) {
    Give(CONTAINER_BAG, 0, POTION, 10);
    Forget();
    Run("lua_Item_DropItem(1, 0, 1, 5, -1)");
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The -1 asked for the whole stack, so the request ends with the count 10 in four bytes,
    // lowest first. Just before it stand the source cell 0 and the target cell 5.
    EXPECT_EQ(sent[0].bytes, Bytes({PKG_OP_MOVE, 1, 1, 0, 0, 0, 5, 10, 0, 0, 0}));
    Player();
    Run("lua_Item_RightClickCell(1, 0)");
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.at(0), PKG_OP_USE_ITEM);
    Run("lua_Item_RightClickCell(1, 99) lua_Item_DropItem(1, -4, 1, 500, 3)");  // cells the bag does not have
    EXPECT_TRUE(Sent().empty());
}

// The equipment under the mouse: the sum of one attribute, percentages left
// out, every count cut to its block; and the host's value of the piece.
TEST_F(LuaFunctionsTest, SumsAndValuesOfTheEquipmentUnderTheMouse) {
    const size_t data = item_instance::EQUIP_DATA;
    // Packs one attribute entry into four bytes: id, kind, then the value in two bytes, lowest
    // first. A value of 300 becomes 44 and 1.
    auto entry = [](int id, int kind, int value) { return Bytes({id, kind, value & 0xFF, value >> 8 & 0xFF}); };
    // Attribute 2 adds up to 10 + 20 + 40 + 300 = 370. The 500 is left out as a percentage, and
    // the 1000 and the 90 lie beyond the entries their blocks can hold, although the stored counts
    // of 7 and 9 claim more. Each hole block starts with its count byte, so its entries begin one
    // byte later.
    const std::map<size_t, std::string> attrs = {
        {data + equip_data::BASE_ATTRS, entry(2, 0, 10)},
        {data + equip_data::BASE_ATTRS + 28, entry(2, 2, 500)},  // a percentage never counts
        {data + equip_data::BASE_ATTRS + 4, entry(3, 0, 7)},
        {data + equip_data::EXTRA_ATTR_COUNT, Bytes({7})},       // five entries have room
        {data + equip_data::EXTRA_ATTRS + 16, entry(2, 0, 20)},
        {data + equip_data::EXTRA_ATTRS + 20, entry(2, 0, 1000)},  // the sixth: not read
        {data + equip_data::HOLE_BLOCKS, Bytes({9})},            // six entries have room
        {data + equip_data::HOLE_BLOCKS + 1 + 20, entry(2, 0, 40)},
        {data + equip_data::HOLE_BLOCKS + 1 + 24, entry(2, 0, 90)},  // the seventh: not read
        {data + equip_data::HOLE_BLOCKS + 2 * equip_data::HOLE_BLOCK_SIZE, Bytes({1})},
        {data + equip_data::HOLE_BLOCKS + 2 * equip_data::HOLE_BLOCK_SIZE + 1, entry(2, 0, 300)},
        {data + equip_data::DURABILITY, Bytes({1})},
    };
    ASSERT_NE(host.Give(CONTAINER_BAG, 2, SWORD, 1, attrs), nullptr);
    host.ui().SetCellUnderMouse(true, CONTAINER_BAG, 2);
    struct Case {
        int k;
        const char* sum;
    } cases[] = {{0, "370"}, {1, "370"}, {2, "7"}, {3, "0"}, {4, "0"}, {-1, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(One("return lua_Item_SumHoverAttr(" + std::to_string(c.k) + ")"), c.sum) << c.k;
    host.ui().SetCellUnderMouse(true, CONTAINER_OPERATION, 2);  // not a bag-like container
    EXPECT_EQ(One("return lua_Item_SumHoverAttr(0)"), "0");

    Player();
    host.peers().groundClick.equipValues[4] = 55;
    host.ui().SetCellUnderMouse(true, CONTAINER_BAG, 2);
    EXPECT_EQ(One("return lua_Item_GetHoverEquipValue(4)"), "55");
    // The worn sword needs durability as well: without it the answer would be 0, as for the last
    // piece, and the change of sign would not show.
    ASSERT_NE(host.Give(CONTAINER_EQUIPPED, 3, SWORD, 1, {{data + equip_data::DURABILITY, Bytes({1})}}), nullptr);
    host.ui().SetCellUnderMouse(true, CONTAINER_EQUIPPED, 3);
    EXPECT_EQ(One("return lua_Item_GetHoverEquipValue(4)"), "-55");  // worn: counted against
    host.Give(CONTAINER_BAG, 3, SWORD, 1);  // no durability: no value
    host.ui().SetCellUnderMouse(true, CONTAINER_BAG, 3);
    EXPECT_EQ(One("return lua_Item_GetHoverEquipValue(4)"), "0");
}

TEST_F(LuaFunctionsTest, TheWornPieceAnItemWouldReplaceAndLinkTooltips) {
    Player();  // the equipment tooltip is the player's
    Give(CONTAINER_BAG, 1, HELM);
    Give(CONTAINER_BAG, 2, POTION);
    EXPECT_EQ(One("return lua_Item_GetWornCompareTip(1, 1)"), "");  // nothing worn there
    Give(CONTAINER_EQUIPPED, 3, SWORD);
    const std::string tip = One("return lua_Item_GetWornCompareTip(1, 1)");
    // Searching backwards from position 0 can match only at the start, so this tests that the tip
    // begins with the heading.
    EXPECT_EQ(tip.rfind("/C00【已装备】/C00", 0), 0u) << tip;
    // The name must be the worn sword's, not the helm's, since the tip describes the piece that
    // would be replaced.
    EXPECT_NE(tip.find("剑"), std::string::npos) << tip;
    EXPECT_EQ(One("return lua_Item_GetWornCompareTip(1, 2)"), "");  // not equipment
    EXPECT_EQ(One("return lua_Item_GetWornCompareTip(3, 3)"), "");  // the worn piece itself

    // A quote of the item's name cannot end the event's argument.
    Forget();
    Run("lua_Item_ShowLinkTooltip(" + std::to_string(QUOTED) + ")");
    std::vector<hostsim::ScriptEvent> fired = host.facts().TakeScripts();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].id, 129);
    // The arguments travel as one text of single-quoted strings, the first of them empty. The
    // quote in the name therefore needs its backslash, and a raw line break, which a quoted Lua
    // string cannot contain, must not appear.
    EXPECT_EQ(fired[0].args.rfind("'', '", 0), 0u) << fired[0].args;
    EXPECT_NE(fired[0].args.find("it\\'s"), std::string::npos) << fired[0].args;
    EXPECT_EQ(fired[0].args.find('\n'), std::string::npos) << fired[0].args;
    EXPECT_EQ(fired[0].args.back(), '\'');
}

}  // namespace
