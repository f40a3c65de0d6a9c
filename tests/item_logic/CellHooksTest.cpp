// The item cells' hooks through the real library: their registration, drops
// (moves, merges, splits, equipping, shortcuts), the cell and cursor
// queries, the lock modes, the offer of closed bag cells, links, drags and
// the answers of the module's boxes.
#include "CellsFixture.h"
#include "host/IInputState.h"

namespace {

using namespace cells;

// A listener of the bus that answers a fixed value.
class Answering : public IEventListener {
public:
    explicit Answering(int answer) : m_answer(answer) {}
    // The test hands the listener to the registry itself with AddListener, so these two have
    // nothing to do and just satisfy the interface.
    int RegisterEvents(IModuleRegistry*) override { return 0; }
    int UnregisterEvents(IModuleRegistry*) override { return 0; }
    // The answer goes back without a look at the event, so a test picks which events it meets by
    // the type and code it registers for.
    int OnEvent(const Event*) override { return m_answer; }

private:
    int m_answer;
};

// The helpers work on top of CellsTest's Hook and Give. The logs they read are emptied by reading,
// so each check covers what happened since the previous read.
class CellHooksTest : public CellsTest {
protected:
    // The entry is looked up by name on each call and used without a null check, so the module
    // must be found there, also after host.Stop(), where the first test asks again.
    int WareloftId() { return host.host().FindEntry(std::string("Wareloft"))->id; }
    // The key stays down for all later hooks until the test clears or replaces the key set.
    void Hold(int key) { host.peers().input.keys.insert(key); }
    // Takes the requests out of the log through Sent(), so a second call shows just the later
    // ones. Hex text makes a failed comparison readable where raw bytes would not be.
    std::vector<std::string> Payloads() {
        std::vector<std::string> out;
        for (const hostsim::Request& r : Sent()) out.push_back(hostsim::Hex(r.bytes));
        return out;
    }
};

TEST_F(CellHooksTest, TheHooksAreRegisteredInTheirOrderWithTheirFlags) {
    // Kinds and flags are gathered in the order the UI holds them and compared as one list, so a
    // hook that is added, dropped, reordered or given another flag fails the test.
    std::vector<std::pair<int, int>> hooks;
    for (const hostsim::HookEntry& hook : host.ui().Hooks())
        if (hook.moduleId == WareloftId()) {
            EXPECT_EQ(hook.filter, 0);
            hooks.push_back({hook.kind, hook.flag});
        }
    EXPECT_EQ(hooks, (std::vector<std::pair<int, int>>{
                         {UIHOOK_QUERY_CURSOR, 1}, {UIHOOK_CELL_DRAW, 1}, {UIHOOK_QUERY_CELL, 1},
                         {UIHOOK_CELL_TOOLTIP, 1}, {UIHOOK_CELL_CLICK, 1}, {UIHOOK_CELL_RCLICK, 1},
                         {UIHOOK_CANCEL, 1}, {UIHOOK_CELL_DROP, 1}, {UIHOOK_DRAG_BEGIN, 0}, {UIHOOK_DRAG_END, 0},
                         {UIHOOK_PLACE_REQUEST, 1}, {UIHOOK_DIALOG_ANSWER, 0}, {UIHOOK_CONTROL_DRAW, 0}}));
    // The stop must take back each hook of the module; other modules' hooks may stay, which is why
    // the ids are compared instead of the list being expected empty.
    host.Stop();
    for (const hostsim::HookEntry& hook : host.ui().Hooks()) EXPECT_NE(hook.moduleId, WareloftId());
}

TEST_F(CellHooksTest, ADropOfAStackOntoAnEmptyBagCellMovesItWhole) {
    Give(CONTAINER_BAG, 0, POTION, 10);
    // Giving the stack is arranging, not the thing tested, so whatever it logged is thrown away
    // before the drop.
    Forget();
    EXPECT_EQ(Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_BAG, 0, CONTAINER_BAG, 5)).result, 1);
    std::vector<std::pair<int, int>> raised;
    for (const hostsim::RaisedEvent& e : Raised())
        if (e.type == EVT_ITEM || e.type == EVT_HOST_MODULE_NOTICE) raised.push_back({e.type, e.code});
    // The order matters as well: the listeners are asked before the drop, the move is told after
    // it, and the module notice comes last. Other event types are filtered out above.
    EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{
                          {EVT_ITEM, ITEM_BEFORE_DROP}, {EVT_ITEM, ITEM_MOVED}, {EVT_HOST_MODULE_NOTICE, 8}}));
    // The seventh byte is the target cell, 5, and the last four are the count with the low byte
    // first, so 10 units travel as 10, 0, 0, 0.
    EXPECT_EQ(Payloads(), std::vector<std::string>{hostsim::Hex(Bytes({7, 1, 1, 0, 0, 0, 5, 10, 0, 0, 0}))});

    // Shift asks for the number instead.
    Hold(INPUT_KEY_SHIFT);
    Forget();
    // The earlier request changed nothing in the containers: the stack of 10 still lies in cell 0,
    // so the same drop can be made again with another key held.
    Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_BAG, 0, CONTAINER_BAG, 5));
    EXPECT_TRUE(Sent().empty());
    std::vector<hostsim::ScriptEvent> fired = host.facts().TakeScripts();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].id, 56);
    // The first two numbers are the units to choose from and the number proposed, here both 10;
    // then come the source cell 1, 0 and the target cell 1, 5.
    EXPECT_EQ(fired[0].args, "10,10,1,0,1,5,0,0");

    // Ctrl moves one unit.
    host.peers().input.keys = {INPUT_KEY_CONTROL};
    Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_BAG, 0, CONTAINER_BAG, 5));
    EXPECT_EQ(Payloads(), std::vector<std::string>{hostsim::Hex(Bytes({7, 1, 1, 0, 0, 0, 5, 1, 0, 0, 0}))});
}

TEST_F(CellHooksTest, AListenerThatTakesTheDropStopsIt) {
    Give(CONTAINER_BAG, 0, POTION, 10);
    Answering taker(ITEM_ANSWER_TAKEN);
    host.registry().AddListener(EVT_ITEM, ITEM_BEFORE_DROP, 990, &taker);
    Forget();
    // The hook still answers 1, as for a drop that was carried out. What the taker prevents is the
    // request and the ITEM_MOVED event.
    EXPECT_EQ(Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_BAG, 0, CONTAINER_BAG, 5)).result, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Raised(EVT_ITEM, ITEM_MOVED).empty());
    // The registry was given the address of a local object, so the listener has to be removed
    // before the test returns and destroys it.
    host.registry().RemoveListener(EVT_ITEM, ITEM_BEFORE_DROP, 990);
}

// Onto a stack of the same item the move fills the room left; a full stack
// or another item is swapped.
TEST_F(CellHooksTest, MergesFillTheRoomLeftAndFullStacksAreSwapped) {
    // The moved count follows from the stack limit of 20. A target of 15 has room for 5, so 5 of
    // the 10 go; a target of 4 has room for 16, so all 10 go, or one with Ctrl. For a swap the
    // whole 10 are named. The request has the same form in each case and differs in its count.
    struct Case {
        const char* name;
        int targetId;
        int targetCount;
        bool ctrl;
        int moved;
    } cases[] = {
        {"room for 5 of 10", POTION, 15, false, 5},
        {"room for all", POTION, 4, false, 10},
        {"one with Ctrl", POTION, 4, true, 1},
        {"full: swapped", POTION, 20, false, 10},
        {"another item: swapped", OTHER_POTION, 3, false, 10},
    };
    for (const Case& c : cases) {
        // The cases share one bag and one key set, so both are reset each time; a leftover stack
        // or a held Ctrl would change the next case's count.
        host.items().Container(CONTAINER_BAG)->Clear();
        Give(CONTAINER_BAG, 0, POTION, 10);
        Give(CONTAINER_BAG, 3, c.targetId, c.targetCount);
        host.peers().input.keys.clear();
        if (c.ctrl) Hold(INPUT_KEY_CONTROL);
        Forget();
        Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_BAG, 0, CONTAINER_BAG, 3));
        EXPECT_EQ(Payloads(), std::vector<std::string>{hostsim::Hex(Bytes({7, 1, 1, 0, 0, 0, 3, c.moved, 0, 0, 0}))})
            << c.name;
    }
}

TEST_F(CellHooksTest, AnUnchosenCountAsksForTheNumberWithItsDefault) {
    Give(CONTAINER_BAG, 0, POTION, 3);
    Give(24, 4, OTHER_POTION, 1);
    // The expected text starts with the stack's 3 units and the proposed number, followed by the
    // source cell 1, 0 and the target. The middle row proposes all 3, the other two propose 1.
    struct Case {
        int dst;
        int index;
        std::string args;
    } cases[] = {
        {24, 4, "3,1,1,0,24,4,0,0"},             // onto an occupied cell: 1
        {24, 5, "3,3,1,0,24,5,0,0"},             // onto an empty cell of another container: the stack
        {CONTAINER_OUTSIDE, 0, "3,1,1,0,1001,0,0,0"},  // discarding: 1
    };
    for (const Case& c : cases) {
        Forget();
        // No count is passed, so DropRecord writes -1, which stands for a number not yet chosen.
        // The hook then fires the dialog's script, and no request goes out.
        Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_BAG, 0, c.dst, c.index));
        std::vector<hostsim::ScriptEvent> fired = host.facts().TakeScripts();
        ASSERT_EQ(fired.size(), 1u) << c.args;
        EXPECT_EQ(fired[0].args, c.args);
        EXPECT_TRUE(Sent().empty());
    }
}

// The number dialog may answer more than the stack has free.
TEST_F(CellHooksTest, AChosenCountIsCutToTheFreeUnits) {
    IHostItem* stack = Give(CONTAINER_BAG, 0, POTION, 5);
    // Two of the five units are locked, which leaves 3 free. The drop below asks for 9 and the
    // request must carry 3.
    stack->SetAttr(ITEM_ATTR_LOCKED, 2);
    Forget();
    // A count in the record means the number was already chosen, so this drop sends its request
    // directly, unlike the same kind of drop with -1.
    Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_BAG, 0, 24, 6, 9));
    EXPECT_EQ(Payloads(), std::vector<std::string>{hostsim::Hex(Bytes({7, 1, 42, 0, 0, 0, 6, 3, 0, 0, 0}))});
}

// The lock shown on an empty cell is the bag's: a split inside a storage page
// leaves the bag's cells alone.
TEST_F(CellHooksTest, ASplitOntoAnEmptyCellClearsALockOnlyInTheBag) {
    Give(CONTAINER_BAG, 0, POTION, 4);
    Give(24, 0, POTION, 4);
    // The log is cleared once and then counted as a running total: the storage split must leave it
    // at 0, so the single call found after the bag split belongs to that split.
    host.calls().Clear();
    Hook(UIHOOK_CELL_DROP, DropRecord(24, 0, 24, 5));
    EXPECT_EQ(host.calls().Count("IItemContainer::SetLock"), 0u);
    Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_BAG, 0, CONTAINER_BAG, 5));
    ASSERT_EQ(host.calls().Count("IItemContainer::SetLock"), 1u);
    // The 5 is the empty target cell and the 0 the cleared lock; the source cell 0 is not touched.
    EXPECT_EQ(host.calls().Of("IItemContainer::SetLock")[0].args, "1, 5, 0");
}

TEST_F(CellHooksTest, EquipmentGoesOnItsOwnPositionAndComesOffIntoAnEmptyCell) {
    Player().attrs[ACTOR_ATTR_LEVEL] = 50;
    Give(CONTAINER_BAG, 2, SWORD);
    Forget();
    // The sword's row gives it position 3, so cell 5 is refused with a message and no request.
    Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_BAG, 2, CONTAINER_EQUIPPED, 5));
    EXPECT_EQ(Shown(), std::vector<int>{20007});
    EXPECT_TRUE(Sent().empty());
    Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_BAG, 2, CONTAINER_EQUIPPED, 3));
    // The third byte is the bag cell, 2, and the fifth the worn position, 3. Taking off, checked
    // below, keeps this layout and differs in the first byte, 4 instead of 3, and in the bag cell.
    EXPECT_EQ(Payloads(), std::vector<std::string>{hostsim::Hex(Bytes({3, 1, 2, 0xFF, 3, 0}))});

    // Sending the request did not move the sword, so the worn state is arranged by hand: the bag
    // is emptied and a new sword is put on position 3.
    host.items().Container(CONTAINER_BAG)->Clear();
    Give(CONTAINER_EQUIPPED, 3, SWORD);
    Give(CONTAINER_BAG, 1, POTION);
    Forget();
    Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_EQUIPPED, 3, CONTAINER_BAG, 1));
    EXPECT_TRUE(Sent().empty());
    // Unlike a stack dropped on another stack, worn equipment is not swapped with what lies in the
    // bag cell; the drop ends with the message.
    ASSERT_EQ(host.facts().TakeMessages().size(), 1u);  // a notice: the cell is taken
    Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_EQUIPPED, 3, CONTAINER_BAG, 6));
    EXPECT_EQ(Payloads(), std::vector<std::string>{hostsim::Hex(Bytes({4, 1, 6, 0xFF, 3, 0}))});
}

TEST_F(CellHooksTest, ShortcutsAreSetMovedAndCleared) {
    // A drop from an empty skills-window cell sets the skill's shortcut.
    host.skills().panelValues[4] = 900;
    host.skills().panelSkillIds[900] = 311002;
    Forget();
    EXPECT_EQ(Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_SKILL_PANEL, 4, CONTAINER_SHORTCUT_BAR, 7)).result, 1);
    // The second byte is the bar's cell, 7. The last four are the skill id with the low byte
    // first: 311002 is 0x0004BEDA, sent as DA, BE, 04, 00.
    EXPECT_EQ(Payloads(), std::vector<std::string>{hostsim::Hex(Bytes({5, 7, 10, 0xDA, 0xBE, 0x04, 0}))});
    EXPECT_EQ(Raised(EVT_HOST_MODULE_NOTICE, NOTICE_HOST_MODULES).size(), 1u);

    // A shortcut moves within the bar, or leaves it.
    Give(CONTAINER_SHORTCUT_BAR, 2, POTION);
    Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_SHORTCUT_BAR, 2, CONTAINER_SHORTCUT_BAR, 9));
    EXPECT_EQ(Payloads(), std::vector<std::string>{hostsim::Hex(Bytes({32, 2, 9}))});
    // Dropped outside the bar, the shortcut is just cleared: the request names bar cell 2, and the
    // bag cell 9 it was dropped on does not appear in it.
    Hook(UIHOOK_CELL_DROP, DropRecord(CONTAINER_SHORTCUT_BAR, 2, CONTAINER_BAG, 9));
    EXPECT_EQ(Payloads(), std::vector<std::string>{hostsim::Hex(Bytes({6, 2}))});
}

TEST_F(CellHooksTest, TheCellQueryDescribesCellsByContainer) {
    IHostItem* stack = Give(CONTAINER_BAG, 2, POTION, 6);
    stack->SetAttr(ITEM_ATTR_LOCKED, 2);
    // The count is that of the free units: 6 with 2 locked gives 4. Among these rows the result is
    // 0 just for bag cells without an item; the other containers answer 1 even when empty. The
    // closed cell 30 differs from the open empty cell 3 in the second switch alone, and index -1
    // is answered like an empty cell.
    struct Case {
        int container;
        int index;
        int result;
        int count;
        int category;
        std::string switches;  // +24 .. +28
    } cases[] = {
        {CONTAINER_BAG, 2, 1, 4, ITEM_CATEGORY_GENERAL, Bytes({1, 1, 1, 0, 1})},
        {CONTAINER_BAG, 3, 0, 1, -1, Bytes({0, 0, 0, 0, 0})},    // an empty open cell
        {CONTAINER_BAG, 30, 0, 1, -1, Bytes({0, 1, 0, 0, 0})},   // a closed cell
        {CONTAINER_BAG, -1, 0, 1, -1, Bytes({0, 0, 0, 0, 0})},
        {12, 0, 1, 1, -1, Bytes({1, 1, 0, 0, 0})},
        {66, 0, 1, 1, -1, Bytes({1, 1, 1, 0, 1})},
        {CONTAINER_BAG_BAR, 0, 1, 1, -1, Bytes({0, 0, 1, 0, 1})},
        {CONTAINER_PET_ITEMS, 0, 1, 1, -1, Bytes({1, 0, 0, 0, 1})},
        {CONTAINER_SHORTCUT_BAR, 0, 1, 1, -1, Bytes({1, 0, 0, 0, 1})},  // empty, no outfit
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps one answer's fields from showing up in the next.
        Record query(hook_query_cell::SIZE);
        query.I32(hook_query_cell::CONTAINER, c.container).I32(hook_query_cell::INDEX, c.index);
        hostsim::HookResult answer = Hook(UIHOOK_QUERY_CELL, query.Bytes());
        const bytes::View out(answer.record.data(), answer.record.size());
        EXPECT_EQ(answer.result, c.result) << c.container << "/" << c.index;
        EXPECT_EQ(out.I32(hook_query_cell::COUNT), c.count) << c.container << "/" << c.index;
        EXPECT_EQ(out.I32(hook_query_cell::CATEGORY), c.category) << c.container << "/" << c.index;
        EXPECT_EQ(answer.record.substr(hook_query_cell::SWITCHES, 5), c.switches) << c.container << "/" << c.index;
    }
    // The NPC trade keeps stacks whole.
    host.peers().npcTrade.open = true;
    Record query(hook_query_cell::SIZE);
    query.I32(hook_query_cell::CONTAINER, CONTAINER_BAG).I32(hook_query_cell::INDEX, 2);
    EXPECT_EQ(Hook(UIHOOK_QUERY_CELL, query.Bytes()).record[hook_query_cell::SWITCHES + 2], 0);
}

// Both lock modes answer the cursor query, setting the record's flag.
TEST_F(CellHooksTest, TheCursorQueryShowsTheLockModes) {
    EXPECT_EQ(Hook(UIHOOK_QUERY_CURSOR, std::string()).result, 0);
    CallLua("lua_Item_ToggleLockMode");
    hostsim::HookResult lock = Hook(UIHOOK_QUERY_CURSOR, std::string());
    EXPECT_EQ(lock.result, 1);
    EXPECT_EQ(lock.record[hook_cursor::ANSWERED], 1);
    EXPECT_EQ(host.ui().QueryCursor(), "Lock");
    // The lock mode is still on here, so this also shows that turning on the unlock mode replaces
    // it instead of being refused or stacked.
    CallLua("lua_Item_ToggleUnlockMode");
    hostsim::HookResult unlock = Hook(UIHOOK_QUERY_CURSOR, std::string());
    EXPECT_EQ(unlock.result, 1);
    EXPECT_EQ(unlock.record[hook_cursor::ANSWERED], 1);
    EXPECT_EQ(host.ui().QueryCursor(), "UnLock");
    // Cancelling leaves the mode, after which the cursor query is left unanswered again, as at the
    // start.
    Hook(UIHOOK_CANCEL, std::string());
    EXPECT_EQ(Hook(UIHOOK_QUERY_CURSOR, std::string()).result, 0);
}

TEST_F(CellHooksTest, ClicksInTheLockModesLockOrUnlockTheItem) {
    // The potion's row does not set the lockable field, so the test adds a row of its own. Without
    // it the clicks would be refused before the lock could be tried.
    AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, GeneralRecord(71300101, '1', 1).I8(general_record::LOCKABLE, 1));
    Give(CONTAINER_BAG, 0, 71300101);
    Give(CONTAINER_BAG, 1, 71300101, 2);  // a stack
    Give(CONTAINER_BAG, 2, POTION);       // not lockable
    Give(30, 0, 71300101);                // not in the bag
    IHostItem* locked = Give(CONTAINER_BAG, 3, 71300101);
    // Writes into the item's own instance data, where a lock time of -1 makes it a locked item:
    // the lock mode refuses it with 20158, and the unlock mode further down accepts it.
    bytes::Writer(locked->GetInstance(), item_instance::SIZE).I32(item_instance::general::LOCK_TIME, -1);
    struct Case {
        int container;
        int index;
        std::vector<int> shown;
    } refusals[] = {{CONTAINER_BAG, 1, {20773}}, {CONTAINER_BAG, 2, {20773}}, {30, 0, {20772}}, {CONTAINER_BAG, 3, {20158}}};
    for (const Case& c : refusals) {
        // The call toggles, so its effect depends on the mode at that moment. The cancel at the
        // end of each case gives the next toggle a known start.
        CallLua("lua_Item_ToggleLockMode");
        Forget();
        EXPECT_EQ(Hook(UIHOOK_CELL_CLICK, CellRecord(c.container, c.index)).result, 1);
        EXPECT_EQ(Shown(), c.shown) << c.container << "/" << c.index;
        CallLua("cpp_CancelTimeLock");
    }
    // A lock asks first and leaves the mode; the answer sends the lock.
    CallLua("lua_Item_ToggleLockMode");
    Forget();
    Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 0));
    ASSERT_EQ(host.nudgery().Confirms().size(), 1u);
    EXPECT_EQ(host.nudgery().Confirms()[0].messageId, 54155);
    // The mode is already left while the question is open, so the lock does not depend on the mode
    // when the answer arrives.
    EXPECT_EQ(Hook(UIHOOK_QUERY_CURSOR, std::string()).result, 0);
    Forget();
    // The answer event brings back the message number, the answer 1 and the cell asked about,
    // container and index.
    host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 54155, 1, CONTAINER_BAG, 0);
    std::vector<hostsim::Request> lock = Sent();
    ASSERT_EQ(lock.size(), 1u);
    EXPECT_EQ(lock[0].bytes, Bytes({41, 1, 0, 0, 1}));
    // Unlocks go at once and the mode stays.
    CallLua("lua_Item_ToggleUnlockMode");
    Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 0));
    EXPECT_EQ(Shown(), std::vector<int>{54154});  // not locked
    Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 3));
    // This takes the requests of both clicks above. One request in total means the click on the
    // unlocked item sent nothing; its fourth byte, 3, is the cell of the locked one.
    std::vector<hostsim::Request> unlock = Sent();
    ASSERT_EQ(unlock.size(), 1u);
    EXPECT_EQ(unlock[0].bytes, Bytes({43, 1, 0, 3, 1}));
    EXPECT_EQ(Hook(UIHOOK_QUERY_CURSOR, std::string()).result, 1);
}

// Clicking a closed bag cell offers the cells up to it, at most what one
// purchase buys; the answer buys them with expansion items, then gold.
TEST_F(CellHooksTest, ClosedBagCellsAreOfferedAndBought) {
    Player();
    // With 24 cells open, cell 30 is the seventh closed one (24 to 30), so 7 cells are offered for
    // 7000, which is 1000 a cell.
    EXPECT_EQ(Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 30)).result, 1);
    std::vector<hostsim::Message> offer = host.facts().TakeMessages();
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_EQ(offer[0].id, 51030);
    EXPECT_EQ(offer[0].values[0].Int(), 7000);
    EXPECT_EQ(offer[0].values[1].Int(), 7);
    // Cell 119 would need 96 cells (24 to 119), which is cut to the 60 of one purchase. Cell 120
    // lies past the last one and gets no offer and the result 0.
    EXPECT_EQ(Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 119)).result, 1);
    EXPECT_EQ(host.facts().TakeMessages().at(0).values[1].Int(), 60);
    EXPECT_EQ(Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 120)).result, 0);
    EXPECT_TRUE(host.facts().TakeMessages().empty());

    // 6 cells: 4 expansion items, 2 for gold.
    Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 29));
    Give(CONTAINER_BAG, 3, EXPANSION, 4);
    // The two cells left after the 4 expansion items cost 2000, so 1999 is one short. The gold is
    // checked before anything is sent: no expansion item may be used up by a purchase that then
    // fails.
    wareloft()->SetGold(1999);
    Forget();
    host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 51030, 1);
    EXPECT_EQ(Shown(), std::vector<int>{55211});
    EXPECT_TRUE(Sent().empty());
    wareloft()->SetGold(2000);
    // The offer outlives the refused answer, so the same answer works again without another click.
    host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 51030, 1);
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    // The expansion items are used one at a time, one request for each unit of the stack in cell
    // 3. The gold request follows last, with 2 as its number of cells.
    for (int unit = 0; unit < 4; ++unit) EXPECT_EQ(sent[unit].bytes, Bytes({2, 1, 3, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0}));
    EXPECT_EQ(sent[4].lock, LOCK_TYPE_STORAGE);
    EXPECT_EQ(sent[4].bytes, Bytes({39, 1, 2}));

    // Units whose request does not go out are bought for gold.
    Player().state().blocked[6] = 34;
    host.Event(EVT_MSGBOX, MSGBOX_ANSWER, 51030, 1);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, Bytes({39, 1, 6}));
}

TEST_F(CellHooksTest, CtrlClickInsertsALinkToTheItem) {
    // This is the one potion stack in the bag, so the shortcut made from the same item id can lead
    // to no other cell.
    Give(CONTAINER_BAG, 4, POTION);
    Give(CONTAINER_SHORTCUT_BAR, 1, POTION);
    Hold(INPUT_KEY_CONTROL);
    EXPECT_EQ(Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_BAG, 4)).result, 1);
    EXPECT_EQ(Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_SHORTCUT_BAR, 1)).result, 1);
    std::vector<std::string> links;
    // Other scripts may fire on a click too, so just those that insert a link, number 106, are
    // compared.
    for (const hostsim::ScriptEvent& e : host.facts().TakeScripts())
        if (e.id == 106) links.push_back(e.args);
    // A shortcut links the bag stack it stands for.
    EXPECT_EQ(links, (std::vector<std::string>{"/[WPI=1&4]", "/[WPI=1&4]"}));
}

TEST_F(CellHooksTest, ADragOfEquipmentIsAnnouncedAndEnds) {
    Give(CONTAINER_BAG, 2, SWORD);
    Forget();
    Hook(UIHOOK_DRAG_BEGIN, CellRecord(CONTAINER_BAG, 2));
    EXPECT_EQ(host.ui().Cursor(), "Drag");
    // Reading the events here also empties the log, so the check found after the drag's end is a
    // second one, raised by the end itself.
    EXPECT_EQ(Raised(EVT_ITEM, ITEM_EQUIP_CHECK).size(), 1u);
    int container = 0, index = 0;
    EXPECT_TRUE(wareloft()->GetDragSource(&container, &index));
    EXPECT_EQ(container, CONTAINER_BAG);
    EXPECT_EQ(index, 2);
    Hook(UIHOOK_DRAG_END, CellRecord(CONTAINER_BAG, 2));
    std::vector<hostsim::RaisedEvent> raised = Raised(EVT_ITEM);
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].code, ITEM_EQUIP_CHECK);
    EXPECT_EQ(raised[1].code, ITEM_DRAG_END);
    // Once the drag has ended there is no source, which the false result reports.
    EXPECT_FALSE(wareloft()->GetDragSource(&container, &index));
    std::vector<hostsim::Sound> sounds = host.facts().TakeSounds();
    ASSERT_EQ(sounds.size(), 2u);
    // The 88 is the sound number from the sword's row. The second value tells the two apart: 2 at
    // the start of the drag, 3 at its end.
    EXPECT_EQ(sounds[0].p1, 88);
    EXPECT_EQ(sounds[0].p2, 2);
    EXPECT_EQ(sounds[1].p2, 3);
}

TEST_F(CellHooksTest, ARightClickOnWornEquipmentTakesItOffIntoAFreeBagCell) {
    Player();
    Give(CONTAINER_EQUIPPED, 3, SWORD);
    // Fills all 24 open cells, so there is no place for the sword and the click ends in a message.
    for (int cell = 0; cell < 24; ++cell) Give(CONTAINER_BAG, cell, POTION);
    Forget();
    EXPECT_EQ(Hook(UIHOOK_CELL_RCLICK, CellRecord(CONTAINER_EQUIPPED, 3)).result, 0);
    EXPECT_EQ(Shown(), std::vector<int>{20801});
    // Cell 5 is now the only free one, so the request must name it. It has the same bytes as a
    // drop of the worn sword onto that cell.
    host.items().Container(CONTAINER_BAG)->RemoveItem(5);
    Hook(UIHOOK_CELL_RCLICK, CellRecord(CONTAINER_EQUIPPED, 3));
    EXPECT_EQ(Payloads(), std::vector<std::string>{hostsim::Hex(Bytes({4, 1, 5, 0xFF, 3, 0}))});
}

// The expired-item box discards the item it asked about and no other.
TEST_F(CellHooksTest, TheExpiredBoxDiscardsTheItemItAskedAbout) {
    Player();
    IHostItem* expired = Give(CONTAINER_BAG, 2, POTION, 3);
    // The box is for items with a time limit, and the potion has none by itself, so the mark is
    // written into its instance data.
    bytes::Writer(expired->GetInstance(), item_instance::SIZE).U8(item_instance::general::TIME_LIMIT_KIND, 1);
    EXPECT_TRUE(wareloft()->SelectExpiredItem(CONTAINER_BAG, 2, true));
    ASSERT_EQ(host.ui().Boxes().size(), 1u);
    const uint64_t guid = expired->GetGuid();
    Forget();
    Hook(UIHOOK_DIALOG_ANSWER, AnswerRecord(19, 1, 0));
    std::vector<hostsim::Request> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].lock, LOCK_TYPE_SPLIT);
    std::string expected = Bytes({1, 1, 0xFF, 2, 3});
    // The item's 64-bit guid follows the cell, 2, and the count, 3, with the low byte first. It
    // ties the request to this very item, not just to its cell.
    for (int b = 0; b < 8; ++b) expected += static_cast<char>(guid >> (8 * b));
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), hostsim::Hex(expected));

    // Another item in the same cell is not the one asked about.
    host.items().Container(CONTAINER_BAG)->RemoveItem(2);
    // The new stack has the same id, cell, count and time limit mark as the old one, so comparing
    // those would not tell them apart.
    IHostItem* other = Give(CONTAINER_BAG, 2, POTION, 3);
    bytes::Writer(other->GetInstance(), item_instance::SIZE).U8(item_instance::general::TIME_LIMIT_KIND, 1);
    Hook(UIHOOK_DIALOG_ANSWER, AnswerRecord(19, 1, 0));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CellHooksTest, ThePetCellBoxGivesTheBagCellBackWhateverTheAnswer) {
    Give(CONTAINER_BAG, 4, POTION);
    host.items().Container(CONTAINER_BAG)->GetItem(4)->SetAttr(ITEM_ATTR_LOCKED, 1);
    // The box brings its cell along in the two user values, bag and 4. Answered with 0, it still
    // clears the lock and counts as handled, but sends no request.
    EXPECT_EQ(Hook(UIHOOK_DIALOG_ANSWER, AnswerRecord(1, 0, 31, CONTAINER_BAG, 4)).result, 1);
    EXPECT_EQ(host.items().Container(CONTAINER_BAG)->GetItem(4)->GetAttr(ITEM_ATTR_LOCKED), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Hook(UIHOOK_DIALOG_ANSWER, AnswerRecord(1, 1, 77)).result, 0);  // not a box of the module
}

}  // namespace
