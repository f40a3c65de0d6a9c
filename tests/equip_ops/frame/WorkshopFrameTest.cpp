// The workshop module frame against the stand-in host's services: peers, the
// dialog's behaviour state, the send paths and item locations, the lock's
// permission, result dispatch and the tool cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "EquipOps.h"
#include "ExtremeBoxes.h"
#include "Events.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "StandIn.h"
#include "WorkshopCasting.h"
#include "WorkshopDialog.h"
#include "WorkshopLock.h"
#include "WorkshopModule.h"
#include "WorkshopRequests.h"
#include "WorkshopResults.h"
#include "WorkshopTargeting.h"
#include "WorkshopUi.h"
#include "host/HostKeys.h"
#include "host/IItemContainer.h"
#include "host/ITickClock.h"
#include "host/UiHooks.h"

namespace {

using hostsim::MakeEvent;
using hostsim::StandIn;
using hostsim::StandInOptions;

// A module of the test's own, so the frame's sends go through the host's
// registry as a workshop module's do.
class ISender : public IModule, public IEventListener {};
// The handlers do nothing because the tests call the frame's functions directly; the class is
// needed just as a module that sends can start from.
class Sender final : public TModuleHelper<ISender> {
public:
    int RegisterEvents(IModuleRegistry*) override { return 0; }
    int UnregisterEvents(IModuleRegistry*) override { return 0; }
    int OnEvent(const Event*) override { return 0; }
};

class WorkshopFrame : public ::testing::Test {
protected:
    WorkshopFrame() : host(StandInOptions{"", "", false}) { sender.Init(&host.host(), &host.registry()); }

    // Wraps MakeEvent with the arguments these tests don't vary set to 0. Pointers travel in p1 to
    // p4 as intptr_t, so whatever they point to must outlive the handling of the event.
    Event Make(int type, int code, intptr_t p1 = 0, intptr_t p2 = 0, intptr_t p3 = 0, intptr_t p4 = 0) {
        return MakeEvent(0, 0, type, code, p1, p2, p3, p4, 0);
    }

    // Declared before the sender, so it is built first and destroyed last: the constructor hands
    // the sender pointers to this host and its registry.
    StandIn host;
    Sender sender;
};

TEST_F(WorkshopFrame, DialogStateGate) {
    // No main player: the dialog opens without a state.
    EXPECT_TRUE(EnterDialogState(&host.actors(), 3));
    EXPECT_EQ(host.calls().Count("IBehaviorState::Enter"), 0u);

    hostsim::Actor& player = host.actors().Add(1, 100, true);
    // A block on state 3 makes the gate refuse, and the Enter count still at 0 shows that the
    // check comes before any attempt to enter.
    player.state().blocked[3] = 47;
    EXPECT_FALSE(EnterDialogState(&host.actors(), 3));
    EXPECT_EQ(host.calls().Count("IBehaviorState::Enter"), 0u);

    // A player without a state object is refused, unlike the case above with no player at all,
    // where the dialog may open.
    player.hasState = false;
    EXPECT_FALSE(EnterDialogState(&host.actors(), 3));

    player.hasState = true;
    player.state().blocked.clear();
    EXPECT_TRUE(EnterDialogState(&host.actors(), 3));
    EXPECT_TRUE(player.state().IsIn(3));
    LeaveDialogState(&host.actors(), 3);
    EXPECT_FALSE(player.state().IsIn(3));
}

TEST_F(WorkshopFrame, FunctionRequestCarries138BytesZeroedAfterTheOpcode) {
    EquipOpRequest request(EQUIP_OP_REFINE);
    request.Writer().U8(5, 0x42);
    SendFunctionRequest(&sender, FUNC_EQUIP, request);
    auto sent = host.facts().TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "request");
    EXPECT_EQ(sent[0].msg, MSG_EQUIP);
    EXPECT_EQ(sent[0].func, FUNC_EQUIP);  // the function id travels as param1, not in the payload
    // The whole payload is compared, so a stray non-zero byte anywhere but at offsets 0 and 5
    // fails the test, as does a wrong length.
    std::string expected(equip_request::SIZE, '\0');
    expected[0] = static_cast<char>(EQUIP_OP_REFINE);
    expected[5] = 0x42;
    EXPECT_EQ(sent[0].bytes, expected);
}

TEST_F(WorkshopFrame, DirectAndGuardedSendsAndThePermissionAsk) {
    // The writer works in the net service's own send buffer, and SendDirect sends what lies there,
    // so the opcode and location must be written before the send.
    bytes::Writer out = SendBufferWriter(&host.net());
    out.U8(0, EQUIP_OP_ATTR_REPAIR);
    WriteItemLocation(out, 1, SERVER_CONTAINER_EQUIPPED, 4, 1);
    SendDirect(&host.net(), MSG_EQUIP);
    auto sent = host.facts().TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "net");
    // Byte 0 is the opcode 0e, followed by the four location bytes: container 1e, a fixed ff,
    // index 04 and the last value 01.
    EXPECT_EQ(hostsim::Hex(sent[0].bytes), "0e 1e ff 04 01");

    SendBufferWriter(&host.net()).U8(0, EQUIP_OP_STONE_SPLIT);
    SendGuarded(&host.lock(), &host.net(), LOCK_TYPE_STONE_SPLIT, MSG_EQUIP, 13);
    EXPECT_EQ(host.calls().Of("IVaultkey::SendGuarded").back().values, (hostsim::Values{LOCK_TYPE_STONE_SPLIT, MSG_EQUIP, 1, 13, -1}));

    // Asking for permission uses the same service call as a guarded send, but with message 0 and
    // zeros after it, so the lock type is what tells one ask from another.
    AskLockPermission(&host.lock(), LOCK_TYPE_REFINE);
    EXPECT_EQ(host.calls().Of("IVaultkey::SendGuarded").back().values, (hostsim::Values{LOCK_TYPE_REFINE, 0, 0, 0, -1}));
}

// Images by slot: a missing one is a soft assert at its row's line unless
// its row is quiet; the module draws without it either way.
TEST_F(WorkshopFrame, MissingImagesAreReportedUnlessTheirRowIsQuiet) {
    // The two images set here come out as null below, while here.gsa, which the test never sets,
    // loads.
    host.world().SetImage("gone.gsa", hostsim::ImageInfo{32, 32, 1, true});
    host.world().SetImage("quiet.gsa", hostsim::ImageInfo{32, 32, 1, true});
    const ImageRow rows[] = {Image(0, PLAIN_NAME("here.gsa")), Image(1, PLAIN_NAME("gone.gsa")),
                             Image(2, PLAIN_NAME("quiet.gsa")).Quiet()};
    WorkshopImages images;
    images.Create(&host.renderer(), &host.host(), "frame", rows);
    EXPECT_NE(images.Get(0), nullptr);
    EXPECT_EQ(images.Get(1), nullptr);
    EXPECT_EQ(images.Get(2), nullptr);
    std::vector<hostsim::Values> asserts;
    for (const hostsim::LogLine& line : host.host().TakeLogs()) asserts.push_back(line.values);
    // Comparing the whole list proves both halves: the missing image is reported once, with the
    // module's name and its row's line, and the quiet one leaves no entry.
    EXPECT_EQ(asserts, (std::vector<hostsim::Values>{{"frame", rows[1].line}}));
    images.Release();
    EXPECT_EQ(images.Get(0), nullptr);
}

TEST_F(WorkshopFrame, ItemLocationsStayInsideTheirLayout) {
    unsigned char buffer[10];
    // The filler 0xAA shows which bytes a write touched, which the refused write further down
    // depends on.
    std::memset(buffer, 0xAA, sizeof buffer);
    bytes::Writer out(buffer, sizeof buffer);
    // A location takes four bytes, so offset 6 is the last that fits in ten. The index 0x111 is
    // cut to 0x11.
    EXPECT_TRUE(WriteItemLocation(out, 6, 1, 0x111, 3));  // values keep their low byte
    EXPECT_EQ(buffer[6], 1);
    EXPECT_EQ(buffer[7], 0xFF);
    EXPECT_EQ(buffer[8], 0x11);
    EXPECT_EQ(buffer[9], 3);
    std::memset(buffer, 0xAA, sizeof buffer);
    // From offset 7 the fourth byte would fall at 10, past the end. The write is refused as a
    // whole: even the three bytes that would fit keep their filler.
    EXPECT_FALSE(WriteItemLocation(out, 7, 1, 2, 3));
    for (unsigned char b : buffer) EXPECT_EQ(b, 0xAA);

    // The packed form holds the same four bytes with the first one lowest: container 01, FF, index
    // 17 as 11, then 03, which read as one number give 0x0311FF01.
    EXPECT_EQ(PackLocation(1, 17, 3), 0x0311FF01u);
    hostsim::HostItem* plain = host.items().MakeItem(ITEM_CATEGORY_REFERENCE, 20346030);
    EXPECT_EQ(PackItemLocation(plain), 0u);  // no reference object attached
    EXPECT_EQ(PackItemLocation(nullptr), 0u);
    plain->Release();
}

TEST_F(WorkshopFrame, LockGrantStartsOnlyWhatThisModuleAsked) {
    LockPermission permission(LOCK_TYPE_REFINE);
    Event own = Make(EVT_LOCK, LOCK_GRANTED, LOCK_TYPE_REFINE);
    Event other = Make(EVT_LOCK, LOCK_GRANTED, LOCK_TYPE_STONE_SPLIT);
    EXPECT_EQ(permission.OnQuery(&own), 1);
    EXPECT_EQ(permission.OnQuery(&other), 0);
    EXPECT_FALSE(permission.OnGranted(&own));  // not asked

    // In this mode the test delivers the grants itself, so it can put one for another lock type
    // between the ask and its own grant.
    host.lock().SetMode(hostsim::LockMode::Hold);
    permission.Ask(&host.lock());
    // A grant for another type must not use up the pending ask; the next line still accepts the
    // right one.
    EXPECT_FALSE(permission.OnGranted(&other));
    EXPECT_TRUE(permission.OnGranted(&own));
    EXPECT_FALSE(permission.OnGranted(&own));  // once per ask
}

// Stands in for a module with result handlers. `seen` starts at -1, so an unchanged value shows
// that the handler was not called, and the handler's 1 is what the dispatcher passes on.
struct ResultProbe {
    int OnRefine(const EquipResult& result) {
        seen = result.result;
        data = result.body.I8(3);
        return 1;
    }
    int seen = -1;
    int data = 0;
};

TEST_F(WorkshopFrame, ResultsAreDispatchedByOpcodeOnly) {
    const ResultRow<ResultProbe> rows[] = {{EQUIP_OP_REFINE, &ResultProbe::OnRefine}};
    ResultProbe probe;
    // The body starts with the result as two bytes, low byte first, then the opcode: 31 4e is
    // 20017 and the opcode is 04. The table has no row for it, so the dispatcher answers 0 and
    // leaves the probe alone.
    const unsigned char* body = host.server().Receive(std::string("\x31\x4e\x04\x05", 4));
    Event foreign = Make(EVT_SERVER, MSG_EQUIP, 0, reinterpret_cast<intptr_t>(body));
    EXPECT_EQ(DispatchEquipResult(&probe, &foreign, rows), 0);
    EXPECT_EQ(probe.seen, -1);

    // 21 4e is 0x4e21, or 20001, and opcode 01 matches the refine row. The byte ff at offset 3
    // reads as -1 because the handler takes it as signed.
    body = host.server().Receive(std::string("\x21\x4e\x01\xff", 4));
    Event own = Make(EVT_SERVER, MSG_EQUIP, 0, reinterpret_cast<intptr_t>(body));
    EXPECT_EQ(DispatchEquipResult(&probe, &own, rows), 1);
    EXPECT_EQ(probe.seen, 20001);
    EXPECT_EQ(probe.data, -1);

    // With no body pointer there is no opcode to look up, so the event is left unhandled.
    Event empty = Make(EVT_SERVER, MSG_EQUIP);
    EXPECT_EQ(DispatchEquipResult(&probe, &empty, rows), 0);
}

TEST_F(WorkshopFrame, AnswersOfChoicesBoxesAndConfirms) {
    int option = 0;
    // p1 names the choice and p2 the option picked. A reader asked for another id must refuse, so
    // that one dialog does not take another's answer.
    Event choice = Make(EVT_SERVICE, SERVICE_CHOICE_SELECT, 9, 2);
    EXPECT_TRUE(ReadChoice(&choice, 9, &option));
    EXPECT_EQ(option, 2);
    EXPECT_FALSE(ReadChoice(&choice, -2, &option));

    bool ok = false;
    Event confirm = Make(EVT_MSGBOX, MSGBOX_ANSWER, 55304, 1);
    EXPECT_TRUE(ReadConfirmAnswer(&confirm, 55304, &ok));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(ReadConfirmAnswer(&confirm, 55448, &ok));

    ShowWorkshopBox(&host.ui(), "text", 4, 23);
    ASSERT_EQ(host.ui().Boxes().size(), 1u);
    EXPECT_EQ(host.ui().Boxes()[0].caption, "Message");
    EXPECT_EQ(host.ui().Boxes()[0].checkName, "Check Message");
    // Answers the first open box with 1. The box id 23 given to ShowWorkshopBox comes back in the
    // record, which is how a module recognises its own box.
    hostsim::HookResult answered = host.AnswerBox(0, 1);
    BoxAnswer answer;
    ASSERT_TRUE(ReadBoxAnswer(HookRecord(answered.record.data(), hook_answer::SIZE), &answer));
    EXPECT_EQ(answer.boxId, 23);
    EXPECT_EQ(answer.answer, 1);
    EXPECT_FALSE(ReadBoxAnswer(HookRecord(nullptr, hook_answer::SIZE), &answer));

    PlaySoundCue(&sender, SOUND_WORKSHOP_SUCCESS);
    ASSERT_EQ(host.facts().Sounds().size(), 1u);
    EXPECT_EQ(static_cast<uint32_t>(host.facts().Sounds()[0].p1), SOUND_WORKSHOP_SUCCESS);
}

const char* ToolCursor() { return "cursor_tool"; }

class Targeting : public WorkshopFrame {
protected:
    Targeting() : tool(ToolCursor) {
        // A stack of three units; the pick rules compare this count with the number of units
        // already referenced.
        item = host.items().MakeItem(ITEM_CATEGORY_GENERAL, 20300001);
        item->SetAttr(ITEM_ATTR_COUNT, 3);
    }
    // Gives back the item made in the constructor. This runs before the base fixture's members are
    // destroyed, so the host still exists.
    ~Targeting() override { item->Release(); }

    // A pick is item event 17 with the item in p1 and a pointer to its {container, index} pair in
    // p2; `allowed` is the module's own verdict on the item.
    int Pick(bool allowed = true) {
        Event e = Make(EVT_ITEM, 17, reinterpret_cast<intptr_t>(item), reinterpret_cast<intptr_t>(cell));
        return tool.OnPicked(&host.ui(), &e, allowed);
    }
    int Move(int x, int y) {
        // Both coordinates share p4's neighbour p2: y in the upper 16 bits and x in the lower, so
        // (100, 94) becomes 0x005E0064. Negative positions would not survive this packing.
        Event e = Make(EVT_INPUT, INPUT_MOUSE_MOVE, 0, static_cast<intptr_t>(static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(x)));
        return tool.OnMouseMove(&host.ui(), &e);
    }
    size_t CursorsSet() { return host.calls().Count("IVistapane::SetCursor"); }

    ToolTargeting tool;
    hostsim::HostItem* item;
    int32_t cell[2] = {CONTAINER_BAG, 6};
};

TEST_F(Targeting, PickingArmsAndPickingAgainDisarms) {
    EXPECT_EQ(Pick(false), 0);
    EXPECT_FALSE(tool.Armed());
    item->SetAttr(ITEM_ATTR_REFERENCED, 3);  // the whole stack already lies in dialog cells
    EXPECT_EQ(Pick(), 0);
    EXPECT_FALSE(tool.Armed());
    // One of three units is referenced, so two are free and the pick arms the tool.
    item->SetAttr(ITEM_ATTR_REFERENCED, 1);
    EXPECT_EQ(Pick(), 1);
    EXPECT_TRUE(tool.Armed());
    EXPECT_EQ(tool.SourceContainer(), CONTAINER_BAG);
    EXPECT_EQ(tool.SourceIndex(), 6);
    EXPECT_EQ(host.ui().Cursor(), "cursor_tool");
    EXPECT_EQ(Pick(), 0);
    EXPECT_FALSE(tool.Armed());
}

TEST_F(Targeting, CursorQueryAndApply) {
    std::string record(hook_cursor::SIZE, '\0');
    HookRecord query(record.data(), record.size());
    EXPECT_EQ(tool.OnQueryCursor(&host.ui(), query), 0);
    Pick();
    EXPECT_EQ(tool.OnQueryCursor(&host.ui(), query), 1);
    EXPECT_EQ(record[0], 1);
    EXPECT_EQ(host.ui().QueryCursor(), "cursor_tool");

    int32_t target[2] = {CONTAINER_EQUIPPED, 2};
    Event apply = Make(EVT_ITEM, 18, reinterpret_cast<intptr_t>(item), 0, reinterpret_cast<intptr_t>(item),
                       reinterpret_cast<intptr_t>(target));
    ApplyTarget where;
    // A target the module does not allow starts nothing and leaves the tool armed, as the next
    // call shows by succeeding.
    EXPECT_FALSE(tool.BeginApply(&host.ui(), &apply, false, &where));
    EXPECT_TRUE(tool.BeginApply(&host.ui(), &apply, true, &where));
    EXPECT_EQ(where.container, CONTAINER_EQUIPPED);
    EXPECT_EQ(where.index, 2);
    EXPECT_TRUE(host.ui().Cursor().empty());
    EXPECT_TRUE(tool.Armed());  // the module disarms on success only
    tool.Disarm();
    EXPECT_FALSE(tool.BeginApply(&host.ui(), &apply, true, &where));
}

const char* KindCursor(int kind) { return kind == 1 ? "cursor_cut" : "cursor_clear"; }

// A module with several tools whose pick starts over and needs no free unit:
// a second pick arms the tool picked, with that tool's cursor, and a pick
// of anything else leaves it disarmed.
TEST_F(Targeting, PickRulesOfAModuleWithSeveralTools) {
    // The second rule, false, drops the need for a free unit, so a stack with 3 of 3 units
    // referenced can still be picked.
    ToolTargeting tools(KindCursor, PickRules{PickRules::Repick::StartsOver, false});
    item->SetAttr(ITEM_ATTR_REFERENCED, 3);  // every unit lies in dialog cells: no matter here
    Event e = Make(EVT_ITEM, 17, reinterpret_cast<intptr_t>(item), reinterpret_cast<intptr_t>(cell));
    EXPECT_EQ(tools.OnPicked(&host.ui(), &e, true, 0), 1);
    EXPECT_EQ(host.ui().Cursor(), "cursor_clear");
    EXPECT_EQ(tools.OnPicked(&host.ui(), &e, true, 1), 1);
    EXPECT_TRUE(tools.Armed());
    EXPECT_EQ(tools.Kind(), 1);
    EXPECT_EQ(host.ui().Cursor(), "cursor_cut");
    std::string record(hook_cursor::SIZE, '\0');
    EXPECT_EQ(tools.OnQueryCursor(&host.ui(), HookRecord(record.data(), record.size())), 1);
    EXPECT_EQ(host.ui().QueryCursor(), "cursor_cut");
    // A pick that is not allowed also disarms the tool armed before it, instead of leaving the old
    // one active.
    EXPECT_EQ(tools.OnPicked(&host.ui(), &e, false, 0), 0);
    EXPECT_FALSE(tools.Armed());
}

TEST_F(Targeting, MouseMovesFartherThanFivePixelsFromTheFirstPositionSeen) {
    EXPECT_EQ(Move(100, 100), 0);  // the origin, seen while not armed
    Pick();
    struct Case {
        int x, y;
        int answer;
    } cases[] = {
        {103, 104, 0},  // exactly 5
        {104, 104, 0},  // 5.66 truncates to 5
        {106, 100, 1},  // 6
        {100, 94, 1},
        {100, 100, 0},
    };
    for (const Case& c : cases) {
        // Counting around each move shows that the cursor is set once for every answer of 1 and
        // not at all for 0.
        size_t before = CursorsSet();
        EXPECT_EQ(Move(c.x, c.y), c.answer) << c.x << "," << c.y;
        EXPECT_EQ(CursorsSet() - before, static_cast<size_t>(c.answer)) << c.x << "," << c.y;
    }
    // A later session keeps the first origin.
    tool.Disarm();
    EXPECT_EQ(Move(300, 300), 0);
    Pick();
    EXPECT_EQ(Move(106, 100), 1);
    // This move tells the origins apart: measured from (100, 100) it is far away, but had the
    // later session taken (300, 300) as its origin the distance would be 0.
    EXPECT_EQ(Move(300, 300), 1);
}

// The frame with the item module's real items.
class FrameWithItems : public ::testing::Test {
protected:
    // The item module exists after Boot, so it is looked up here. A failed ASSERT in SetUp keeps
    // the test body from running with a null `items`.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(host.Boot(&error)) << error;
        items = static_cast<IWareloft*>(host.registry().FindModule(KEY_WARELOFT));
        ASSERT_NE(items, nullptr);
    }
    StandIn host;
    IWareloft* items = nullptr;
};

TEST_F(FrameWithItems, ReferenceCellsAndTheirPackedLocations) {
    ASSERT_NE(host.Give(CONTAINER_BAG, 17, 20346030, 3), nullptr);
    IItemContainer* cells = DialogCells(items);
    ASSERT_NE(cells, nullptr);
    IHostItem* reference = PutReference(items, cells, 2, CONTAINER_BAG, 17);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(RefSource(items, reference), items->GetItem(CONTAINER_BAG, 17));
    EXPECT_EQ(items->GetItem(CONTAINER_BAG, 17)->GetAttr(ITEM_ATTR_REFERENCED), 1);
    // The new reference stands for one unit; raising its count to 3 gives the packed location its
    // last byte, 03.
    reference->SetAttr(ITEM_ATTR_COUNT, 3);
    EXPECT_EQ(PackItemLocation(reference), 0x0311FF01u);  // 01 FF 11 03
    EXPECT_EQ(PutReference(items, cells, 3, CONTAINER_BAG, 18), nullptr);  // an empty source cell
    // A cell that holds a reference gives it back before it takes another.
    ASSERT_NE(host.Give(CONTAINER_BAG, 18, 20346030, 1), nullptr);
    // Cell 2 still refers to bag cell 17. Replacing it must first lower that item's referenced
    // count to 0, or its unit would stay taken with no cell holding it.
    ASSERT_NE(PutReference(items, cells, 2, CONTAINER_BAG, 18), nullptr);
    EXPECT_EQ(items->GetItem(CONTAINER_BAG, 17)->GetAttr(ITEM_ATTR_REFERENCED), 0);
    EXPECT_EQ(items->GetItem(CONTAINER_BAG, 18)->GetAttr(ITEM_ATTR_REFERENCED), 1);
    // Cell 18 holds one unit and it is referenced, so none is free, while all three units in cell
    // 17 are free again.
    EXPECT_FALSE(HasFreeUnits(items->GetItem(CONTAINER_BAG, 18)));
    EXPECT_TRUE(HasFreeUnits(items->GetItem(CONTAINER_BAG, 17)));
    cells->Clear();
    EXPECT_EQ(items->GetItem(CONTAINER_BAG, 18)->GetAttr(ITEM_ATTR_REFERENCED), 0);  // given back
}

// Press and drag begin ask the item module whether the cell holds an item.
TEST_F(FrameWithItems, PressAndDragBeginBringTheNormalCursorBackOverAnItem) {
    hostsim::HostItem* stack = host.items().MakeItem(ITEM_CATEGORY_GENERAL, 20100001);
    ASSERT_TRUE(host.items().Container(CONTAINER_BAG)->Place(4, stack, 2));
    ToolTargeting tool(ToolCursor);
    int32_t source[2] = {CONTAINER_BAG, 4};
    Event pick = MakeEvent(0, 0, EVT_ITEM, 17, reinterpret_cast<intptr_t>(stack), reinterpret_cast<intptr_t>(source), 0, 0, 0);

    // Two cell records in the bag: index 4 holds the stack and index 5 is empty, so the same
    // handlers can be tried on both.
    std::string onItem(hook_cell::SIZE, '\0'), onEmpty(hook_cell::SIZE, '\0');
    bytes::Writer(onItem.data(), onItem.size()).I32(hook_cell::INDEX, 4);
    bytes::Writer(onEmpty.data(), onEmpty.size()).I32(hook_cell::INDEX, 5);
    bytes::Writer(onItem.data(), onItem.size()).I32(hook_cell::CONTAINER, CONTAINER_BAG);
    bytes::Writer(onEmpty.data(), onEmpty.size()).I32(hook_cell::CONTAINER, CONTAINER_BAG);
    auto record = [](std::string& r) { return HookRecord(r.data(), r.size()); };
    auto resets = [&]() { return host.calls().Count("IVistapane::ResetCursor"); };

    EXPECT_EQ(tool.OnDragBegin(&host.ui(), items, record(onItem)), 0);  // not armed
    ASSERT_EQ(tool.OnPicked(&host.ui(), &pick, true), 1);
    EXPECT_EQ(tool.OnDragBegin(&host.ui(), items, record(onEmpty)), 0);
    EXPECT_EQ(resets(), 0u);
    // A press over the item brings the normal cursor back but answers 0, so it is not swallowed as
    // the drag below is.
    EXPECT_EQ(tool.OnPress(&host.ui(), items, record(onItem)), 0);
    EXPECT_EQ(resets(), 1u);
    EXPECT_EQ(tool.OnDragBegin(&host.ui(), items, record(onItem)), 1);  // the drag is swallowed
    EXPECT_EQ(resets(), 2u);
    EXPECT_TRUE(tool.Armed());
}

// The success effect follows a cell whose box lies at the ends of the int
// range to the box's centre, clamped, never wrapped around.
TEST_F(WorkshopFrame, TheCastEffectFollowsCellBoxesAtTheEndsOfTheIntRange) {
    CastEffect effect;
    ASSERT_TRUE(effect.Play(&host.effects()));
    for (const ExtremeBox& box : kExtremeBoxes) {
        SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h);
        std::string record = ExtremeCellRecord(box, 0, 0);
        // The mark limits the check to calls made by this step; otherwise moves for earlier boxes
        // would be counted too.
        hostsim::StandIn::Mark mark = host.Now();
        effect.Step(&host.effects(), HookRecord(record.data(), record.size()));
        std::vector<hostsim::CallRecord> moved = host.CallsSince(mark, "IGlintry::MoveEffect");
        ASSERT_EQ(moved.size(), 1u);
        // The handle is no coordinate, so it is removed before the remaining values are compared
        // with the box.
        moved[0].values.erase(moved[0].values.begin());  // the effect's handle
        ExpectDrawnWithTheBox(box, moved);
    }
    effect.Stop(&host.effects());
}

}  // namespace
