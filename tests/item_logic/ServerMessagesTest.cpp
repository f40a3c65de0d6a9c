// The item module's server messages and events: money, item attributes, the
// common frame's kinds, the name check, the small panel's reply, shortcut
// keys, scene clicks, time limits, teleport targets, the answers of message
// boxes, the lock dialog; and bodies of every size and content, which leave
// the module running and every container whole.
#include <random>

#include "ItemMessages.h"
#include "ProbeFixture.h"
#include "QuietModules.h"
#include "StandInEquip.h"
#include "host/HostKeys.h"
#include "host/HostLimits.h"

namespace {

// General item with a row of its own, because only an item of this class and subclass keeps pools
// in its instance; the attribute test sets it beside 20100001 to show the difference.
constexpr int RESERVOIR = 71000030;  // class ':', subclass 262
constexpr int LISTENER_ID = 998;

// Adds what these messages look up to the probe fixture: a reservoir item and the offer's table,
// both placed before the module starts. The tests send a message or event, then read back
// requests, messages and script events. Those readers empty the host's lists, so each check sees
// only what came since the last one.
class ServerMessagesTest : public ProbeWithOutfitsTest {
protected:
    void BeforeStart() override {
        ProbeWithOutfitsTest::BeforeStart();
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, GeneralRecord(RESERVOIR, ':', 262));
        // Table 73: row 3110 the limits by level (element level + 1), row
        // 3109 the prices by count (element count + 2), 100 elements each.
        hostsim::DataTable& table = host.tables().Numbered(common_purchase_offer::TABLE, 400);
        // A row is 400 bytes, or 100 integers. Element 0 holds the row's number, so the values
        // start at element 1 and the last one is element 99. A level above 98 therefore has no
        // limit element.
        Record limits(400), prices(400);
        limits.I32(0, common_purchase_offer::LIMIT_ROW);
        prices.I32(0, common_purchase_offer::PRICE_ROW);
        for (size_t i = 1; i < 100; ++i) {
            limits.I32(i * 4, 3);
            prices.I32(i * 4, 25000);
        }
        table.AddRow(limits.Bytes());
        table.AddRow(prices.Bytes());
    }
    // Takes the messages away as it reads them, so a second call shows only newer ones. The text
    // is left out for the kind "message" and for empty texts: a plain message gives "message
    // 55402", while a gain of silver gives "text 20416 300".
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const hostsim::Message& m : host.facts().TakeMessages())
            out.push_back(m.kind + " " + std::to_string(m.id) + (m.text.empty() || m.kind == "message" ? "" : " " + m.text));
        return out;
    }
    // Empties the list like Shown does. An event without arguments keeps the space after its
    // number, which is why the pet test expects "76 " and not "76".
    std::vector<std::string> Scripts() {
        std::vector<std::string> out;
        for (const hostsim::ScriptEvent& e : host.facts().TakeScripts()) out.push_back(std::to_string(e.id) + " " + e.args);
        return out;
    }
    // Builds a common frame that ends with its two-byte result. The pairs are byte offsets and the
    // integers written there; the result stays 0, which the pet cells message needs to be applied,
    // unless a test passes another one.
    static std::string Common(int kind, std::initializer_list<std::pair<size_t, int32_t>> ints, int result = 0) {
        Record r(common_msg::RESULT + 2);
        r.I8(common_msg::KIND, kind).I16(common_msg::RESULT, result);
        for (const auto& [at, value] : ints) r.I32(at, value);
        return r.Bytes();
    }

    StandInItem objects[4];
    StandInEquip equipment;
    // Sized once and then assigned by index. The tests hand addresses of these elements to Put,
    // and growing the vector would move them.
    std::vector<Record> instances = std::vector<Record>(4, Record(item_instance::SIZE));
};

// The module compares each new amount with the one it holds, which starts at 0 here. Silver 1
// going from 0 to 300 and money 1 from 0 to 5 are shown; gold staying at 0 and silver 2 falling to
// -4 are not.
TEST_F(ServerMessagesTest, MoneyOfThePlayerShowsOnlyItsGains) {
    Player();
    // The role comes first because the message counts only for the main player, whose id is 77 in
    // this fixture.
    auto money = [](int role, int money1, int gold, int silver1, int silver2) {
        Record r(20);
        r.I32(money_msg::ROLE_ID, role).I32(money_msg::MONEY1, money1).I32(money_msg::GOLD, gold);
        r.I32(money_msg::SILVER1, silver1).I32(money_msg::SILVER2, silver2);
        return r.Bytes();
    };
    host.Server(MSG_MONEY, money(77, 5, 0, 300, -4));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"text 20416 300", "text 20421 5"}));
    EXPECT_EQ(Scripts(), (std::vector<std::string>{"47 0", "47 1"}));
    IWareloft* w = wareloft();
    EXPECT_EQ(w->GetSilver1(), 300);
    EXPECT_EQ(w->GetSilver2(), -4);
    EXPECT_EQ(w->GetMoney1(), 5);

    // Lower amounts are stored without a message, but the UI still gets both script events so that
    // its display follows. Silver 1 is now 100, the value the next step must leave alone.
    host.Server(MSG_MONEY, money(77, 1, 0, 100, -10));  // all lower
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Scripts().size(), 2u);

    host.Server(MSG_MONEY, money(78, 900, 900, 900, 900));  // another role
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Scripts().empty());
    EXPECT_EQ(w->GetSilver1(), 100);
}

// One message carries several records, each naming a cell and its changed attributes. The listener
// collects the kind and the number announced with it, so the test sees both which entries were
// read and where reading stopped.
TEST_F(ServerMessagesTest, ItemAttributesChangeTheirInstanceAndAreAnnounced) {
    EventRecorder changed;
    host.registry().AddListener(EVT_ITEM, ITEM_ATTR_CHANGED, LISTENER_ID, &changed);
    instances[0] = ItemInstance(20100001, 3, 1, 0x31);
    instances[1] = ItemInstance(RESERVOIR, 4, 1, 0x32);
    // The pool starts at 30 so that setting it to 80 announces the difference, 50, and not the new
    // value.
    instances[1].I32(item_instance::general::RESERVOIR_POOLS + 2 * 10, 30);  // pool of kind 103
    hostsim::HostItem* plain = Put(CONTAINER_BAG, 3, ITEM_CATEGORY_GENERAL, 20100001, 1, &objects[0], &instances[0]);
    hostsim::HostItem* reservoir = Put(CONTAINER_BAG, 4, ITEM_CATEGORY_GENERAL, RESERVOIR, 1, &objects[1], &instances[1]);
    // Writes the entries one after another as a kind byte and a four-byte value. The count
    // normally follows the list; passing one makes the record claim more entries than it was
    // given, while its size stays fixed.
    auto record = [](int container, int index, std::initializer_list<std::pair<int, int>> entries, int count = -1) {
        Record r(item_attr_msg::RECORD_SIZE);
        r.I8(item_attr_record::CONTAINER, container).I8(item_attr_record::INDEX, index);
        r.I8(item_attr_record::ENTRY_COUNT, count < 0 ? static_cast<int>(entries.size()) : count);
        size_t at = item_attr_record::ENTRIES;
        for (const auto& [kind, value] : entries) {
            r.I8(at, kind).I32(at + 1, value);
            at += item_attr_record::ENTRY_SIZE;
        }
        return r.Bytes();
    };
    // The order matters. The last record would clear the bound flag that the first one sets, so
    // the flag still being 1 afterwards shows that nothing behind the negative container was
    // applied.
    const std::string body = std::string(1, 4) + record(1, 3, {{1, 1}, {102, 50}}) + record(1, 4, {{103, 80}, {1, 0}}, 9) +
                             record(-1, 3, {{1, 0}}) + record(1, 3, {{1, 0}});
    EXPECT_EQ(host.Server(MSG_ITEM_ATTR, body), 1);
    std::vector<std::pair<intptr_t, intptr_t>> kinds;
    for (const auto& e : changed.Of(ITEM_ATTR_CHANGED)) kinds.push_back({e[2], e[3]});
    // The second record names 9 entries: only the 5 its room holds count. The
    // third names a negative container: the message ends there.
    EXPECT_EQ(kinds, (std::vector<std::pair<intptr_t, intptr_t>>{{1, 1}, {102, 0}, {103, 50}, {1, 0}, {0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(plain->GetInstance()[item_instance::BOUND], 1);
    EXPECT_EQ(bytes::View(reservoir->GetInstance(), item_instance::SIZE).I32(item_instance::general::RESERVOIR_POOLS + 20), 80);
}

// The login leaves 3 cells. A count of 6 and a nonzero result are each turned down with return
// value 0 and leave the container at 3; only 5 with result 0 is taken.
TEST_F(ServerMessagesTest, ThePetCellsKind) {
    host.Login();
    EXPECT_EQ(host.Server(MSG_COMMON, Common(COMMON_KIND_PET_ACTIVE, {{common_pet_active::CELLS, 6}})), 0);
    EXPECT_EQ(host.items().Container(CONTAINER_PETS)->GetCapacity(), 3);
    EXPECT_EQ(host.Server(MSG_COMMON, Common(COMMON_KIND_PET_ACTIVE, {{common_pet_active::CELLS, 5}}, 4)), 0);
    // Drops the script events of the login, so that the list below holds just those of the
    // accepted message.
    host.facts().TakeScripts();
    EXPECT_EQ(host.Server(MSG_COMMON, Common(COMMON_KIND_PET_ACTIVE, {{common_pet_active::CELLS, 5}})), 1);
    EXPECT_EQ(host.items().Container(CONTAINER_PETS)->GetCapacity(), 5);
    // The count is written to the role record as well as the container; the two must agree.
    EXPECT_EQ(host.roles().Record()[role_record::ROLE_PART + role_part::PET_CELLS], 5);
    EXPECT_EQ(Scripts(), std::vector<std::string>{"76 "});
}

// The offer of one more: refused from level 150, at the limit, and where the
// table's row has no element for the level; else a question with the price.
TEST_F(ServerMessagesTest, TheOfferOfOneMoreReadsItsTableWithinItsRows) {
    hostsim::Actor& player = Player();
    struct Case {
        int level;
        int bought;
        // Level 35 reads limit element 36, which is 3. With 1 bought the price comes from element
        // 3 and the question is asked; with 3 bought the limit is reached. Level 120 would need
        // element 121, past the last one, and must be refused without reading it.
        bool refused;
    } cases[] = {{35, 1, false}, {35, 3, true}, {150, 0, true}, {120, 0, true}};
    for (const Case& c : cases) {
        player.attrs[ACTOR_ATTR_LEVEL] = c.level;
        host.facts().TakeMessages();
        EXPECT_EQ(host.Server(MSG_COMMON, Common(COMMON_KIND_PURCHASE_OFFER, {{common_purchase_offer::BOUGHT, c.bought}})), c.refused ? 1 : 0)
            << c.level << " " << c.bought;
        std::vector<std::string> shown = Shown();
        if (c.refused) {
            EXPECT_EQ(shown, std::vector<std::string>{"message 24692"}) << c.level;
        } else {
            ASSERT_EQ(shown.size(), 1u);
            // The question names the next purchase, 1 + 1 = 2, and writes 25000 as 2万5000, split
            // at ten thousand.
            EXPECT_EQ(shown[0], "box 30 购买第2个需要2万5000，最多可购买3个，是否购买？");
            const hostsim::MessageBoxRecord& box = host.ui().Boxes().back();
            EXPECT_EQ(box.style, 1);
            EXPECT_EQ(box.user3, 0);  // silver 2 (0) does not cover the price
        }
    }
}

// All three kinds find their actor by a guid sent in two halves. Low 1 and high 0x77 make
// 0x7700000001, the guid Player() gives the main player.
TEST_F(ServerMessagesTest, RenameStyleAndValueOfAnActor) {
    Player();
    Record rename(common_msg::RESULT + 2);
    rename.I8(common_msg::KIND, COMMON_KIND_RENAME).Text(common_rename::NAME, "新名字");
    rename.U32(common_rename::GUID_LOW, 1).U32(common_rename::GUID_HIGH, 0x77);
    host.Server(MSG_COMMON, rename.Bytes());
    EXPECT_EQ(host.actors().mainPlayer->name, "新名字");
    EXPECT_EQ(host.calls().Count("IEffectAnchor::Attach"), 1u);

    Record style(common_msg::RESULT + 2);
    style.I8(common_msg::KIND, COMMON_KIND_AVATAR_STYLE).I8(common_avatar::STYLE, 3).I32(common_avatar::VALUE, 9);
    style.U32(common_avatar::GUID_LOW, 1).U32(common_avatar::GUID_HIGH, 0x77);
    host.Server(MSG_COMMON, style.Bytes());
    EXPECT_EQ(host.actors().mainPlayer->style, 3);
    EXPECT_EQ(host.actors().mainPlayer->value, 9);
    // The style must reach the outfit module as well as the actor; the recording module keeps what
    // it was handed.
    EXPECT_EQ(outfits.styles, std::vector<int>{3});

    // This kind changes the value alone, so 9 becomes 41. Only the last message is compared, since
    // the earlier steps may have shown some too.
    host.Server(MSG_COMMON, Common(COMMON_KIND_ACTOR_VALUE, {{common_actor_value::VALUE, 41}, {common_actor_value::GUID_LOW, 1}, {common_actor_value::GUID_HIGH, 0x77}}));
    EXPECT_EQ(host.actors().mainPlayer->value, 41);
    EXPECT_EQ(Shown().back(), "message 55402");
}

TEST_F(ServerMessagesTest, TheNameCheckAnswerShowsInTheRenameDialog) {
    CheckName(0, "新名字");
    // The result is a 16-bit number with its low byte first.
    auto answer = [&](int result) { return host.Server(MSG_NAME_CHECK, Bytes({result & 0xFF, result >> 8 & 0xFF})); };
    answer(0);
    // Reading with at() fails the test when the module never set the property, where a default
    // value could hide that.
    auto property = [&](const char* path, int kind) { return host.ui().Control(path)->Properties().at(kind); };
    EXPECT_EQ(property("UI.vistapane.RenameDlg.Busy", UIVALUE_PLAY_EFFECT).number, 0.0);
    EXPECT_EQ(property("UI.vistapane.RenameDlg.Hint", UIVALUE_TEXT).text, "");
    EXPECT_EQ(property("UI.vistapane.RenameDlg.Confirm", UIVALUE_PLAY_EFFECT).number, 1.0);
    answer(NAME_CHECK_TAKEN_B);
    EXPECT_EQ(property("UI.vistapane.RenameDlg.Hint", UIVALUE_TEXT).text, "该名字已被使用");
    answer(NAME_CHECK_INVALID);
    EXPECT_EQ(property("UI.vistapane.RenameDlg.Hint", UIVALUE_TEXT).text, "名字中含有不能使用的字符");
}

// Digits give cells 0 to 9, with '0' as the tenth, and F1 to F10 give cells 10 to 19: F5 is 0x74 -
// 0x70 + 10 = 14. Typing holds back the digits only, since function keys enter no text.
TEST_F(ServerMessagesTest, ShortcutKeysUseTheirCellsUnlessTextHasTheKeyboard) {
    hostsim::UiControl* chat = host.ui().Control("UI.vistapane.Chat.Input");
    hostsim::UiControl* edit = host.ui().Control("UI.vistapane.SomeEdit");
    struct Case {
        const char* name;
        intptr_t key;
        intptr_t second;
        int typing;  // 0 none, 1 the notices say so, 2 the chat has the focus, 3 an edit control, 4 a read-only one
        int cell;
    } cases[] = {
        {"'1'", '1', 0, 0, 0},       {"'0'", '0', 0, 0, 9},         {"F1", 0x70, 0, 0, 10},
        {"F10", 0x79, 0, 0, 19},     {"F5 while typing", 0x74, 0, 1, 14},
        {"'5' while typing", '5', 0, 1, -1}, {"'5' in the chat", '5', 0, 2, -1},
        {"'5' in an edit control", '5', 0, 3, -1}, {"'5' in a read-only control", '5', 0, 4, 4},
        {"a second parameter", '5', 1, 0, -1}, {"another key", 'A', 0, 0, -1},
    };
    for (const Case& c : cases) {
        host.tidings().typing = c.typing == 1;
        chat->SetStateFlags(0x80);
        edit->type = 7;
        edit->style = 0x200000;
        // The extra bit 0x8 marks the control as read-only. It takes no text, so the digit goes to
        // the shortcut bar although the control has the focus.
        edit->SetStateFlags(c.typing == 4 ? 0x88 : 0x80);
        host.ui().SetFocus(c.typing == 2 ? chat : c.typing >= 3 ? edit : nullptr);
        // Cleared for every case, so that a cell used by an earlier key can't pass for this one's.
        outfits.cells.clear();
        host.Event(EVT_INPUT, INPUT_KEY, c.key, c.second);
        EXPECT_EQ(outfits.cells, c.cell < 0 ? std::vector<int>{} : std::vector<int>{c.cell}) << c.name;
    }
}

// The click packs its position into one number, y in the high 16 bits and x in the low ones.
// Adding the scene offset gives 200 + 10 = 210 and 300 + 20 = 320.
TEST_F(ServerMessagesTest, ASceneClickGivesAPendingGroundUseItsSpot) {
    hostsim::Actor& player = Player();
    host.peers().sceneOffset = {10, 20};
    host.Event(EVT_INPUT, INPUT_SCENE_CLICK, 0, (300 << 16) | 200);  // nothing pending
    // A skill of the ground leaves its use pending.
    hostsim::SkillHolder holder(host.calls());
    host.skills().holder = &holder;
    host.peers().castControl.useModes[31100101] = 0;
    EXPECT_EQ(wareloft()->UseItemAsSkill(31100101, 0, 0, 0, 0, 0, 0), 1);
    // The holder is a local object, so the host must not keep its address beyond the test. The
    // clicks that follow do without it.
    host.skills().holder = nullptr;
    host.Event(EVT_INPUT, INPUT_SCENE_CLICK, 0, (300 << 16) | 200);
    host.Event(EVT_INPUT, INPUT_SCENE_CLICK, 0, (300 << 16) | 200);  // used up
    std::vector<hostsim::CallRecord> changes = host.calls().Of("IBehaviorState::ChangeState");
    // Three clicks but one state change: the first came before the use was pending, and the second
    // used it up.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].args, "14, 31100101, 0, 210, 320");
    EXPECT_TRUE(player.state().IsIn(14));
}

// The event carries the item's object, not its cell, so the module has to find the host item
// itself. A mount is passed on as a notice with that host item; worn equipment is reported to the
// server and its part cleared from the model.
TEST_F(ServerMessagesTest, TimeLimitsOfMountsAndEquipment) {
    EventRecorder rides;
    host.registry().AddListener(EVT_ITEM_NOTICE, RIDE_TIME_UP, LISTENER_ID, &rides);
    hostsim::HostItem* mount = Put(CONTAINER_BAG, 1, ITEM_CATEGORY_MOUNT, 20500001, 1, &objects[0]);
    host.Event(EVT_ITEM, ITEM_TIME_UP, reinterpret_cast<intptr_t>(&objects[0]));
    ASSERT_EQ(rides.Of(RIDE_TIME_UP).size(), 1u);
    EXPECT_EQ(rides.Of(RIDE_TIME_UP)[0][0], reinterpret_cast<intptr_t>(mount));

    Player();
    instances[0] = EquipInstance(10200001, 2, 0x41, 100, 100);
    instances[0].I8(item_instance::EQUIP_DATA + equip_data::TIME_LIMIT_KIND, 1);
    // Must match the cell the equipment is put into below; both the request and the cleared part
    // name 2.
    equipment.position = 2;
    Put(CONTAINER_EQUIPPED, 2, ITEM_CATEGORY_EQUIP, 10200001, 1, &equipment, &instances[0]);
    // Another copy in the bag and a shortcut of the same id lie in containers
    // before the worn equipment: the request names the worn cell all the same.
    Put(CONTAINER_BAG, 4, ITEM_CATEGORY_EQUIP, 10200001, 1, &objects[1]);
    Put(CONTAINER_SHORTCUT_BAR, 0, ITEM_CATEGORY_EQUIP, 10200001, 1, &objects[2]);
    host.Event(EVT_ITEM, ITEM_TIME_UP, reinterpret_cast<intptr_t>(&equipment));
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, Bytes({PKG_OP_ITEM_EXPIRED, SERVER_CONTAINER_EQUIPPED, 0xFF, 2, 1}));
    EXPECT_EQ(host.calls().Of("IActorModel::ClearPart").back().args, "77, 2, 0");
}

// The module asks the player's state whether the teleport is allowed. The answer is the number of
// the blocking state, 40, and its text from the lexicon opens the message shown.
TEST_F(ServerMessagesTest, ATeleportTheStateBlocksNamesTheBlocker) {
    hostsim::Actor& player = Player();
    player.state().blocked[22] = 40;
    host.peers().lexicon.texts[40] = "战斗中";
    EXPECT_EQ(host.Event(EVT_ITEM, ITEM_TELEPORT_TARGET, 1001, 0), 1);
    EXPECT_EQ(Shown(), std::vector<std::string>{"text 53001 战斗中，无法传送"});
}

// A return value of 1 means the module handled the event. Cancelling counts as handled but sends
// nothing, while an unknown question such as 12345 returns 0 and is left to others.
TEST_F(ServerMessagesTest, AnswersOfBoxesDialogsAndTheLock) {
    EXPECT_EQ(host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 20827, 0), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 20827, 1), 1);
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, Bytes({PKG_OP_OPEN_CELLS, 1, 6}));
    EXPECT_EQ(sent[0].lock, LOCK_TYPE_STORAGE);
    EXPECT_EQ(host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 12345, 1), 0);

    // A reserved stack is used on OK and its reservation given back either way.
    Put(CONTAINER_BAG, 2, ITEM_CATEGORY_GENERAL, 20100001, 3, &objects[0]);
    // The reservation locks the stack and is what the answer to 51029 refers to. If it weren't
    // given back, the attribute below would stay set and the second reservation would fail.
    ASSERT_TRUE(wareloft()->ReserveItemCount(CONTAINER_BAG, 2, 1));
    EXPECT_EQ(host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 51029, 1), 1);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.substr(0, 4), Bytes({PKG_OP_USE_ITEM, 1, 2, 0}));
    EXPECT_EQ(host.items().Container(CONTAINER_BAG)->GetItem(2)->GetAttr(ITEM_ATTR_LOCKED), 0);
    EXPECT_TRUE(wareloft()->ReserveItemCount(CONTAINER_BAG, 2, 1));  // free again

    // The lock's confirmation locks the cell its answer names.
    EXPECT_EQ(host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 54155, 1, 25, 4), 1);
    EXPECT_EQ(Sent().at(0).bytes, Bytes({PKG_OP_LOCK_ITEM, 42, 1, 4, 1}));

    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_TIME_DIALOG, LOCK_TYPE_ITEM_LOCK), 1);
    EXPECT_EQ(host.Event(EVT_LOCK, LOCK_TIME_DIALOG, LOCK_TYPE_STORAGE), 0);
    // The remaining events run in a row and are checked together. Neither list has been read
    // before in this test, so the comparison also shows that the answers above produced no script
    // event or message of their own.
    host.Event(EVT_CLIENT, CLIENT_DIALOG_BUTTON, 1, 1);
    host.Event(EVT_CLIENT, CLIENT_DIALOG_BUTTON, 2, 1);
    host.Event(EVT_CLIENT, CLIENT_CONTROL_EFFECT, 0, 3189);
    host.Event(EVT_ITEM, ITEM_DRAG_END);
    host.Server(MSG_SMALLUI, Bytes({0, 0, 9}));
    host.Server(MSG_SMALLUI, Bytes({0, 0, 8}));
    EXPECT_EQ(Scripts(), (std::vector<std::string>{"390 0", "47 0"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"notice 0 仓库已满", "message 55157"}));
    EXPECT_EQ(host.ui().Control("UI.vistapane.MainBar.BagButton")->Properties().at(UIVALUE_PLAY_EFFECT).number, 1.0);
}

// Bodies of every size and content for every message the module reads: the
// module goes on, every cell it names exists, and (under the sanitizers)
// nothing past the receive buffer or the role record is read.
TEST_F(ServerMessagesTest, AnyBodyLeavesTheModuleRunningAndTheContainersWhole) {
    // Logging in first puts the host into its game state and sizes the containers; without it role
    // data would be ignored and its reading left untested.
    host.Login();
    // A fixed seed gives the same bodies in every run, so a failure can be repeated.
    std::mt19937 random(7);
    auto garbage = [&](size_t size, bool withCounts) {
        std::string body(size, '\0');
        for (char& c : body) c = static_cast<char>(random());
        // Random bytes seldom make a believable record count. Setting it to 4 leads the module
        // past the count and into the records.
        if (withCounts && size > 4) body[3] = 4;  // the most container records a reply has
        return body;
    };
    std::vector<std::string> bodies = {"", std::string(1, '\x01'), std::string(3, '\xff'),
                                       std::string(RECEIVE_BUFFER_SIZE, '\xff'), std::string(RECEIVE_BUFFER_SIZE, '\0')};
    for (int i = 0; i < 6; ++i) bodies.push_back(garbage(i % 2 ? RECEIVE_BUFFER_SIZE : 40000, true));
    // Package replies whose records name the most of everything.
    for (int kind : {SERVER_CONTAINER_BAG, SERVER_CONTAINER_EQUIPPED, SERVER_CONTAINER_SHORTCUT_BAR}) {
        // Every byte is 0x7f, the largest positive value of a signed byte, so counts and indexes
        // are as high as they can be without turning negative.
        std::string record = ContainerRecord(kind, std::string(container_record::SIZE, '\x7f'));
        bodies.push_back(ContainersReply({record, record, record, record}, 0x7f));
    }
    const int messages[] = {MSG_PACKAGE, MSG_RESET, MSG_MONEY, MSG_ITEM_ATTR, MSG_COMMON, MSG_NAME_CHECK, MSG_SMALLUI};
    for (const std::string& body : bodies) {
        for (int message : messages) host.Server(message, body);
        // Sent under the character's own id, as role data for another role would be dropped
        // unread.
        host.DeliverRoleData(body, host.world().Character().id);
        // Package replies branch on their subtype, so each body is sent again with 0 to 19 written
        // into it. Bodies of three bytes or fewer are skipped, because the write needs a byte to
        // replace.
        for (int subtype = 0; subtype < 20 && body.size() > 3; ++subtype) {
            std::string reply = body;
            reply[package_reply::SUBTYPE] = static_cast<char>(subtype);
            host.Server(MSG_PACKAGE, reply);
        }
        host.Tick(100);
    }
    // No cell outside a container was asked for, and the sizes stayed within their tops, 120 for
    // the bag, whatever the bodies claimed.
    EXPECT_EQ(host.items().RefusedCells(), 0);
    EXPECT_LE(host.items().Container(CONTAINER_BAG)->GetCapacity(), 120);
    EXPECT_LE(host.items().Container(58)->GetCapacity(), 100);
    // Still answering, and still reading what it is sent.
    EXPECT_EQ(wareloft()->GetItemCategory(10100001), ITEM_CATEGORY_EQUIP);
    host.facts().TakeScripts();
    host.Login();
    // A normal login must bring the bag back to 36 cells, which shows that nothing left over from
    // the garbage gets in its way.
    EXPECT_EQ(Scripts().front(), "192 36,2,120");
}

}  // namespace
