// The item-use gate through the real library: a right click on a bag item,
// what stops it (busy dialogs, behaviour states, cooldowns, expiry, locks),
// the uses picked by kind, items whose use asks first, the result report,
// the state-block table and the usability checks.
#include "CellsFixture.h"

namespace {

using namespace cells;

// A listener that does nothing but answer each event with 1. The result report test adds it to
// ITEM_BEFORE_USE through the registry directly, which is why its own register and unregister
// calls can stay empty. There the answer 1 vetoes the use before a request is made.
class Answering : public IEventListener {
public:
    int RegisterEvents(IModuleRegistry*) override { return 0; }
    int UnregisterEvents(IModuleRegistry*) override { return 0; }
    int OnEvent(const Event*) override { return 1; }
};

// The table row added in BeforeStart refuses subclass 11 while the player is in this state. The
// state must not be one that stops uses by itself, as 7 and 47 do, or the table case would prove
// nothing.
constexpr int BLOCKED_SUBCLASS_STATE = 40;
constexpr int BLOCKED_MESSAGE = 55901;

class UseGateTest : public CellsTest {
protected:
    // The base class sets up first, and the state-block table is then added to what it made.
    void BeforeStart() override {
        CellsTest::BeforeStart();
        // The state-block table: POTION's subclass is refused in state 40.
        host.tables()
            .Numbered(TABLE_STATE_BLOCKS, state_block_row::SIZE)
            .AddRow(Record(state_block_row::SIZE)
                        .I8(state_block_row::STATE, BLOCKED_SUBCLASS_STATE)
                        .I16(state_block_row::SUBCLASS, 11)
                        .I32(state_block_row::MESSAGE, BLOCKED_MESSAGE)
                        .Bytes());
    }
    void RightClick(int container, int index) { Hook(UIHOOK_CELL_RCLICK, CellRecord(container, index)); }
    // The 13 bytes of a use request: the cell is at offset 2, the mode at offset 8, and the last
    // four bytes are zero unless the use names a target. PlainUse(5, 5) is therefore cell 5 in
    // mode 5.
    static std::string PlainUse(int cell, int mode = 0) {
        return Bytes({2, 1, cell, 0, 0, 0, 0, 0, mode, 0, 0, 0, 0});
    }
};

TEST_F(UseGateTest, ARightClickOnAPlainItemSendsItsUseRequest) {
    Player();
    IHostItem* item = Give(CONTAINER_BAG, 4, POTION, 3);
    // Drops whatever giving the item caused, so that the lists read below hold the click's effects
    // alone.
    Forget();
    RightClick(CONTAINER_BAG, 4);
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, MSG_PACKAGE);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(PlainUse(4)));
    std::vector<hostsim::RaisedEvent> before = Raised(EVT_ITEM, ITEM_BEFORE_USE);
    ASSERT_EQ(before.size(), 1u);
    // The event carries the host item itself, so the pointer must be the one Give returned. The
    // item's id is the third parameter.
    EXPECT_EQ(before[0].params[0], reinterpret_cast<intptr_t>(item));
    EXPECT_EQ(before[0].params[2], POTION);
    // The gate peer is told of the use.
    EXPECT_EQ(host.calls().Count("IPanelGate::NoteUse"), 1u);
}

// Each case sets up one obstacle, or two in the last, and then clicks the same stack. An empty
// list of messages is an expectation too: that obstacle has to refuse the use silently.
TEST_F(UseGateTest, WhatStopsAUse) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<int> shown;
    } cases[] = {
        {"a host dialog is open", [&] { host.peers().busyDialogs.first[2].open = true; }, {}},
        {"the NPC dialog is open", [&] { host.peers().npcs.busy = true; }, {}},
        {"state 47", [&] { Player().state().current.insert(47); }, {20389}},
        {"state 7", [&] { Player().state().current.insert(7); }, {20737}},
        {"a trade", [&] { host.peers().storage.busy = true; }, {}},
        {"the lock mode", [&] { CallLua("lua_Item_ToggleLockMode"); }, {}},
        {"uses blocked", [&] { wareloft()->SetUseBlocked(true); }, {}},
        {"a locked stack", [&] { host.items().Container(CONTAINER_BAG)->GetItem(4)->SetAttr(ITEM_ATTR_LOCKED, 1); }, {}},
        {"the state-block table", [&] { Player().state().current.insert(BLOCKED_SUBCLASS_STATE); }, {BLOCKED_MESSAGE}},
        {"expired",
         [&] {
             // Writing the kind of the time limit is enough to make this stack count as expired.
             // The stack is looked up when the case runs, because the loop below replaces it for
             // every case.
             bytes::Writer(host.items().Container(CONTAINER_BAG)->GetItem(4)->GetInstance(), item_instance::SIZE)
                 .U8(item_instance::general::TIME_LIMIT_KIND, 1);
         },
         {MESSAGE_FREE_TEXT}},
        {"expired and locked",
         [&] {
             // A lock alone refuses in silence and expiry alone shows a message. With both set the
             // message still appears, so expiry has to be tested before the lock.
             IHostItem* item = host.items().Container(CONTAINER_BAG)->GetItem(4);
             bytes::Writer(item->GetInstance(), item_instance::SIZE).U8(item_instance::general::TIME_LIMIT_KIND, 1);
             item->SetAttr(ITEM_ATTR_LOCKED, 1);
         },
         {MESSAGE_FREE_TEXT}},
    };
    // Everything a case may have changed is put back before the next one. An obstacle left over
    // would also stop the later clicks, and those cases would pass for the wrong reason.
    for (const Case& c : cases) {
        host.items().Container(CONTAINER_BAG)->Clear();
        Player().state().current.clear();
        host.peers().busyDialogs.SetAllOpen(false);
        host.peers().npcs.busy = false;
        host.peers().storage.busy = false;
        wareloft()->SetUseBlocked(false);
        // The lock mode is set by a toggle, so toggling again here would switch it on for the
        // cases that never used it. This call also works when the mode is off, as it is in the
        // first round.
        CallLua("cpp_CancelTimeLock");
        Give(CONTAINER_BAG, 4, POTION, 3);
        c.arrange();
        // This comes after the arrangement, since setting up an obstacle may show messages or send
        // requests of its own.
        Forget();
        RightClick(CONTAINER_BAG, 4);
        EXPECT_TRUE(Sent().empty()) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
    }
}

TEST_F(UseGateTest, ARunningCooldownStopsTheUse) {
    Player();
    Give(CONTAINER_BAG, 2, COOLING);
    // The record starts as zeros and only the actor and the skill are filled in. The event gets
    // its bare address, so the string has to live until the call returns.
    std::string info(pending_cast::SIZE, '\0');
    bytes::Writer w(info.data(), info.size());
    w.I32(pending_cast::ACTOR_ID, Player().GetId());
    w.I32(pending_cast::SKILL_ID, COOLING_SKILL);
    host.Event(EVT_CLIENT, CLIENT_USE_AT_TARGET, reinterpret_cast<intptr_t>(info.data()));
    Forget();
    RightClick(CONTAINER_BAG, 2);
    EXPECT_EQ(Shown(), std::vector<int>{20764});
    EXPECT_TRUE(Sent().empty());
    // Once the cooldown ran out, the skill item goes on to its skill.
    host.Tick(1600);
    // Empties the list of sounds, so the single sound expected below can only come from the second
    // click.
    host.facts().TakeSounds();
    RightClick(CONTAINER_BAG, 2);
    EXPECT_TRUE(Shown().empty());
    // The sound is the sign that the click got past the cooldown and reached the skill.
    std::vector<hostsim::Sound> sounds = host.facts().TakeSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].p2, 9);
}

// An item of the item-action table shows its message and locks its stack
// until the answer; a second such item frees the first.
TEST_F(UseGateTest, AnItemThatAsksFirstLocksItsStackUntilTheAnswer) {
    Player();
    Give(CONTAINER_BAG, 4, ASKING, 3);
    Give(CONTAINER_BAG, 6, ASKING, 2);
    Forget();
    RightClick(CONTAINER_BAG, 4);
    EXPECT_EQ(Shown(), std::vector<int>{ACTION_MESSAGE});
    EXPECT_TRUE(Sent().empty());
    // The lock holds the number of items locked, here the whole stack: 3 for the stack of three,
    // and 2 below for the stack of two.
    EXPECT_EQ(host.items().Container(CONTAINER_BAG)->GetItem(4)->GetAttr(ITEM_ATTR_LOCKED), 3);
    host.items().Container(CONTAINER_BAG)->GetItem(4)->SetAttr(ITEM_ATTR_LOCKED, 3);
    // Its stack is locked now, so another cell asks.
    RightClick(CONTAINER_BAG, 6);
    EXPECT_EQ(host.items().Container(CONTAINER_BAG)->GetItem(4)->GetAttr(ITEM_ATTR_LOCKED), 0);
    EXPECT_EQ(host.items().Container(CONTAINER_BAG)->GetItem(6)->GetAttr(ITEM_ATTR_LOCKED), 2);
    Forget();
    // The answer is matched by the id of the message that asked, and 1 accepts. The event returns
    // 1, and a single request goes out for cell 6; cell 4, which asked earlier, sends nothing.
    EXPECT_EQ(host.Event(EVT_MSGBOX, MSGBOX_ANSWER, ACTION_MESSAGE, 1), 1);
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(PlainUse(6)));
    EXPECT_EQ(host.items().Container(CONTAINER_BAG)->GetItem(6)->GetAttr(ITEM_ATTR_LOCKED), 0);
}

// The report of an item's result is armed only when its use request went out.
TEST_F(UseGateTest, TheResultReportIsArmedOnlyForAUseThatWasSent) {
    // The same item is clicked three times: vetoed by a listener, refused by a blocked state, then
    // free. The last click shows that this item does arm a report, which gives the two null checks
    // before it their meaning.
    Player();
    Give(CONTAINER_BAG, 1, REPORTED);
    Answering veto;
    host.registry().AddListener(EVT_ITEM, ITEM_BEFORE_USE, 991, &veto);
    RightClick(CONTAINER_BAG, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(host.items().Callback(), nullptr);
    // The veto is a local object, so it must leave the registry before the test ends. It must also
    // be gone before the next click, which is meant to fail for a different reason.
    host.registry().RemoveListener(EVT_ITEM, ITEM_BEFORE_USE, 991);

    Player().state().blocked[6] = 34;  // the request's own gate refuses
    RightClick(CONTAINER_BAG, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(host.items().Callback(), nullptr);

    Player().state().blocked.clear();
    RightClick(CONTAINER_BAG, 1);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_NE(host.items().Callback(), nullptr);
}

TEST_F(UseGateTest, AStateThatCannotBeEnteredIsNamed) {
    // The key 6 is the state a use has to enter, and the value 12 is the state that prevents it.
    // The name stored under 12 is the one that opens the message text.
    Player().state().blocked[6] = 12;
    host.behaviorStates().names[12] = "打坐";
    Give(CONTAINER_BAG, 4, OTHER_POTION);
    Forget();
    RightClick(CONTAINER_BAG, 4);
    // Whole messages are taken here because Shown() gives only their ids, and the text has to be
    // compared as well.
    std::vector<hostsim::Message> shown = host.facts().TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, 53001);
    EXPECT_EQ(shown[0].text, "打坐 使用物品");
    EXPECT_TRUE(Sent().empty());
}

// One bag holds an item of each kind, and the clicks go through them in order. Reading Sent() or
// Shown() also empties it, so each check sees just the click before it.
TEST_F(UseGateTest, TheUseOfAnItemByItsKind) {
    AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, GeneralRecord(71300201, ':', 74));
    AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, GeneralRecord(71300202, '1', 15).Text(general_record::NAME, "卷"));
    AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, GeneralRecord(71300203, '1', 139));
    AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, GeneralRecord(71300204, '1', 274));
    Player().attrs[ACTOR_ATTR_LEVEL] = 50;
    hostsim::Actor& other = host.actors().Add(88, 0x8800000001ull, true);
    other.kind = 2;
    host.actors().targetId = 88;

    Give(CONTAINER_BAG, 0, SWORD);
    Give(CONTAINER_BAG, 1, 71300201);
    Give(CONTAINER_BAG, 2, 71300202);
    Give(CONTAINER_BAG, 3, 71300203);
    Give(CONTAINER_BAG, 5, 71300204);
    Give(CONTAINER_BAG, 6, EXPANSION);
    Forget();
    RightClick(CONTAINER_BAG, 0);  // put on at its position, with its sound
    // Putting on is a separate request: six bytes that open with 3, where the uses below are
    // thirteen bytes that open with 2. at(0) throws on an empty list, so a missing request fails
    // the test cleanly.
    EXPECT_EQ(hostsim::Hex(Sent().at(0).bytes), hostsim::Hex(Bytes({3, 1, 0, 0xFF, 3, 0})));
    EXPECT_EQ(host.facts().TakeSounds().at(0).p2, 10);
    RightClick(CONTAINER_BAG, 1);  // a dialog of the UI, the player being free
    EXPECT_EQ(host.facts().TakeScripts().at(0).id, 356);
    RightClick(CONTAINER_BAG, 2);  // asks first, naming the item
    EXPECT_EQ(Shown(), std::vector<int>{51002});
    RightClick(CONTAINER_BAG, 3);  // on the player targeted: its id goes with the request
    // Mode 6 fills the last four bytes with the target's id, low byte first: 88 becomes 88, 0, 0,
    // 0.
    EXPECT_EQ(hostsim::Hex(Sent().at(0).bytes), hostsim::Hex(Bytes({2, 1, 3, 0, 0, 0, 0, 0, 6, 88, 0, 0, 0})));
    RightClick(CONTAINER_BAG, 5);
    EXPECT_EQ(hostsim::Hex(Sent().at(0).bytes), hostsim::Hex(PlainUse(5, 5)));
    RightClick(CONTAINER_BAG, 6);  // a bag of 24 cells is too small for expansion items
    EXPECT_EQ(Shown(), std::vector<int>{55210});
    EXPECT_TRUE(Sent().empty());
}

TEST_F(UseGateTest, AShortcutUsesTheFirstStackOfItsItem) {
    Player();
    Give(CONTAINER_BAG, 7, POTION);
    Give(CONTAINER_SHORTCUT_BAR, 0, POTION);
    Forget();
    RightClick(CONTAINER_SHORTCUT_BAR, 0);
    // The request names bag cell 7, where the stack lies, and not the shortcut cell that was
    // clicked.
    EXPECT_EQ(hostsim::Hex(Sent().at(0).bytes), hostsim::Hex(PlainUse(7)));
    host.Event(EVT_INPUT, INPUT_KEY, '1', 0);  // the shortcut key of cell 0
    EXPECT_EQ(Sent().size(), 1u);
    // A workshop dialog of the other library is open (the split takes the
    // bag's clicks itself, not the shortcut bar's): the gate refuses.
    CallLua("lua_EquipSplit_OpenUI", {0});
    Forget();
    RightClick(CONTAINER_SHORTCUT_BAR, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Shown().empty());
    CallLua("lua_EquipSplit_CloseUI", {0});
    // The same click works again once the dialog is closed, so the dialog alone had stopped it.
    RightClick(CONTAINER_SHORTCUT_BAR, 0);
    EXPECT_EQ(Sent().size(), 1u);
    Player().state().current.insert(47);
    RightClick(CONTAINER_SHORTCUT_BAR, 0);
    EXPECT_TRUE(Sent().empty());
}

// The checks other modules ask as well: level, profession, maps and states.
TEST_F(UseGateTest, TheUsabilityChecks) {
    hostsim::Actor& player = Player();
    player.attrs[ACTOR_ATTR_LEVEL] = 20;
    // The deny case puts map 7 in the second two-byte entry, so a search that stopped at the first
    // would miss it. The last case differs from the plain one only in its id, and is refused
    // without a message.
    struct Case {
        const char* name;
        Record row;
        std::function<void()> arrange;
        bool usable;
        int message;  // 0 none
    } cases[] = {
        {"plain", GeneralRecord(71300301, '1', 1), [] {}, true, 0},
        {"level too low", GeneralRecord(71300302, '1', 1).I16(general_record::MIN_LEVEL, 30), [] {}, false, 51018},
        {"not in state 10", GeneralRecord(71300303, '1', 1), [&] { player.state().current.insert(10); }, false, 51025},
        {"allowed in state 10", GeneralRecord(71300304, '1', 1).I8(general_record::USABLE_IN_STATE_10, 1),
         [&] { player.state().current.insert(10); }, true, 0},
        {"a map of its deny list", GeneralRecord(71300305, '1', 1).I16(general_record::MAP_IDS + 2, 7),
         [&] { host.actors().mapId = 7; }, false, 20711},
        {"not a map of its allow list",
         GeneralRecord(71300306, '1', 1).I8(general_record::MAP_LIST_MODE, 1).I16(general_record::MAP_IDS, 8),
         [&] { host.actors().mapId = 7; }, false, 20711},
        {"never usable", GeneralRecord(20747699, '1', 1), [] {}, false, 0},
    };
    for (Case& c : cases) {
        player.state().current.clear();
        host.actors().mapId = 1;
        // The id is read back from the first four bytes of the row, so each case states it once.
        const int id = c.row.Bytes().empty() ? 0 : bytes::View(c.row.Data(), c.row.Bytes().size()).I32(0);
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, c.row);
        host.items().Container(CONTAINER_BAG)->Clear();
        IHostItem* item = Give(CONTAINER_BAG, 0, id);
        c.arrange();
        Forget();
        // The check is called directly and not through a click, so the other obstacles of the gate
        // play no part.
        EXPECT_EQ(wareloft()->CanUseItem(item->GetItem(), true), c.usable) << c.name;
        EXPECT_EQ(Shown(), c.message ? std::vector<int>{c.message} : std::vector<int>{}) << c.name;
    }
}

// Mounts test the map groups against the first six of their list only.
TEST_F(UseGateTest, AMountComparesTheFirstSixMapGroups) {
    Player();
    Record mount = GeneralRecord(71300401, '6', 1).I8(general_record::GROUP_LIST_MODE, 1);
    mount.I8(general_record::NO_MAP_TEST_FROM_10000, 1);
    // Entries are two bytes wide: 2 * 5 is the sixth and 2 * 6 the seventh. Map 30001 belongs to
    // group 3 and is accepted. Map 40001 belongs to group 4, which is listed too, but one place
    // too late to be compared.
    mount.I16(general_record::MAP_GROUPS + 2 * 5, 3).I16(general_record::MAP_GROUPS + 2 * 6, 4);
    AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, mount);
    IHostItem* item = Give(CONTAINER_BAG, 0, 71300401);
    // The six-group limit concerns mounts, so the test stops here if the row did not make one.
    ASSERT_EQ(item->GetCategory(), ITEM_CATEGORY_MOUNT);
    host.actors().mapId = 30001;  // group 3, the sixth
    EXPECT_TRUE(wareloft()->CanUseItem(item->GetItem(), false));
    host.actors().mapId = 40001;  // group 4, the seventh
    EXPECT_FALSE(wareloft()->CanUseItem(item->GetItem(), true));
    // Nothing clears the messages earlier in this test, so only the last one is compared.
    EXPECT_EQ(Shown().back(), 20712);
}

}  // namespace
