// The stand-in's dispatch, hooks, lock, receive buffer and Lua state.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <vector>

#include "Bytes.h"
#include "DrawTape.h"
#include "Events.h"
#include "StandIn.h"
#include "host/Glyphbank2.h"
#include "host/HostKeys.h"
#include "host/IEffect.h"
#include "host/UiHooks.h"
#include "kernel.h"

namespace {

using hostsim::StandIn;

// A listener that records what reaches it and answers as told.
class Listener : public IEventListener {
public:
    Listener(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    int RegisterEvents(IModuleRegistry*) override { return 0; }
    int UnregisterEvents(IModuleRegistry*) override { return 0; }
    int OnEvent(const Event* e) override {
        m_log.push_back(m_name + ":" + std::to_string(e->type) + "/" + std::to_string(e->code));
        if (onEvent) onEvent(e);
        return answer;
    }
    int answer = 0;
    std::function<void(const Event*)> onEvent;

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST(StandIn, DispatchOrderOncePerModuleAndNesting) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    std::vector<std::string> log;
    Listener a(log, "a"), b(log, "b");
    hostsim::Registry& r = host.registry();
    r.AddListener(3300, 0, 1, &a);
    r.AddListener(3300, 17, 1, &a);  // two rows of one module: one call
    r.AddListener(0, 0, 2, &b);
    EXPECT_EQ(host.Event(3300, 17), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:3300/17", "b:3300/17"}));

    // The first answer of 1 or 2 ends the dispatch; other answers go on.
    log.clear();
    a.answer = 5;
    b.answer = 0;
    EXPECT_EQ(host.Event(3300, 1), 5);
    a.answer = 1;
    EXPECT_EQ(host.Event(3300, 1), 1);
    EXPECT_EQ(log.back(), "a:3300/1");

    // A listener raising an event inside its call gets the nested dispatch first.
    log.clear();
    a.answer = 0;
    a.onEvent = [&](const Event* e) {
        if (e->code == 5) r.DispatchEvent4(1, 2600, 1, 0, 0, 0, 0);
    };
    host.Event(3300, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"a:3300/5", "b:2600/1", "b:3300/5"}));
    a.onEvent = nullptr;

    // Removing a row leaves the module's other rows.
    r.RemoveListener(3300, 0, 1);
    log.clear();
    host.Event(3300, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:3300/2"}));

    // A module whose rows go during a dispatch is not called afterwards; a
    // row added after a dispatch takes part in the next one of that event.
    Listener c(log, "c");
    r.AddListener(3300, 0, 3, &c);
    b.onEvent = [&](const Event*) { r.DropListeners(3); };
    log.clear();
    host.Event(3300, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:3300/2"}));
    b.onEvent = nullptr;
    r.AddListener(3300, 2, 3, &c);
    log.clear();
    host.Event(3300, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:3300/2", "c:3300/2"}));
}

std::vector<std::string> g_hookLog;
int g_hookAnswer = 0;
int HookFirst(unsigned char*, IUiControl*) { return g_hookLog.push_back("first"), g_hookAnswer; }
int HookSecond(unsigned char*, IUiControl*) { return g_hookLog.push_back("second"), g_hookAnswer; }

// The first time it runs, unregisters modules 1 and 2 and registers a hook
// of module 4.
hostsim::Vistapane* g_leaving = nullptr;
int HookLeaving(unsigned char*, IUiControl*) {
    g_hookLog.push_back("leaving");
    if (g_leaving) {
        g_leaving->UnregisterModule(2);
        g_leaving->UnregisterModule(1);
        g_leaving->RegisterHook(UIHOOK_DRAG_END, &HookSecond, 4, 0, 0, 0, 0);
        g_leaving = nullptr;
    }
    return 0;
}

TEST(StandIn, HooksRunNewestFirstAndFilter) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    hostsim::Vistapane& ui = host.ui();
    ui.RegisterHook(UIHOOK_CELL_DROP, &HookFirst, 1, 0, 0, 0, 0);
    ui.RegisterHook(UIHOOK_CELL_DROP, &HookSecond, 2, 7, 0, 0, 1);  // only drops onto container 7
    std::string drop(hook_drop::SIZE, '\0');
    bytes::Writer w(drop.data(), drop.size());

    struct Case {
        int target;
        int answer;
        std::vector<std::string> calls;
    } cases[] = {
        {7, 0, {"second", "first"}},  // the later registration first
        {7, 1, {"second"}},           // 1 consumes the drop
        {1, 0, {"first"}},            // the filter compares the target container
    };
    for (const Case& c : cases) {
        g_hookLog.clear();
        g_hookAnswer = c.answer;
        w.I32(hook_drop::DST_CONTAINER, c.target);
        host.Hook(UIHOOK_CELL_DROP, drop);
        EXPECT_EQ(g_hookLog, c.calls) << c.target << " " << c.answer;
    }

    // A cell drawing is filtered by its container at +16 (the record starts with x, y).
    ui.RegisterHook(UIHOOK_CELL_DRAW, &HookSecond, 2, 7, 0, 0, 0);
    std::string draw(hook_draw::SIZE, '\0');
    bytes::Writer d(draw.data(), draw.size());
    d.I32(hook_draw::X, 7);
    g_hookLog.clear();
    host.Hook(UIHOOK_CELL_DRAW, draw);
    EXPECT_TRUE(g_hookLog.empty());
    d.I32(hook_draw::CONTAINER, 7);
    host.Hook(UIHOOK_CELL_DRAW, draw);
    EXPECT_EQ(g_hookLog, (std::vector<std::string>{"second"}));

    // Drag end runs every callback even after a 1.
    ui.RegisterHook(UIHOOK_DRAG_END, &HookFirst, 1, 0, 0, 0, 0);
    ui.RegisterHook(UIHOOK_DRAG_END, &HookSecond, 2, 0, 0, 0, 0);
    g_hookLog.clear();
    g_hookAnswer = 1;
    host.Hook(UIHOOK_DRAG_END, std::string(8, '\0'));
    EXPECT_EQ(g_hookLog, (std::vector<std::string>{"second", "first"}));

    // A module's hooks leave with it, also from a call under way; a hook
    // registered during a call runs from the next call on.
    ui.RegisterHook(UIHOOK_DRAG_END, &HookLeaving, 3, 0, 0, 0, 0);
    g_leaving = &ui;
    g_hookLog.clear();
    host.Hook(UIHOOK_DRAG_END, std::string(8, '\0'));
    EXPECT_EQ(g_hookLog, (std::vector<std::string>{"leaving"}));
    g_hookLog.clear();
    host.Hook(UIHOOK_DRAG_END, std::string(8, '\0'));
    EXPECT_EQ(g_hookLog, (std::vector<std::string>{"second", "leaving"}));
}

int RecordWriter(unsigned char* record, IUiControl*) {
    // Writes the last byte of its record: the record has the kind's full size.
    record[hook_tooltip::SIZE - 1] = 'z';
    return 1;
}

TEST(StandIn, HookRecordsHaveTheirKindsSize) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    host.ui().RegisterHook(UIHOOK_CELL_TOOLTIP, &RecordWriter, 1, 0, 0, 0, 0);
    hostsim::HookResult r = host.Hook(UIHOOK_CELL_TOOLTIP, std::string("\x01\0\0\0\x02", 5));
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.record.size(), hook_tooltip::SIZE);
    EXPECT_EQ(r.record[0], 1);
    EXPECT_EQ(r.record.back(), 'z');
}

int g_luaCalls = 0;
int LuaProbe(lua_State* L) {
    ++g_luaCalls;
    lua_pushinteger(L, static_cast<lua_Integer>(lua_tointeger(L, 1) * 2));
    return 1;
}

TEST(StandIn, LuaFunctionsAreGlobalsOfTheUiState) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    lua_State* L = host.ui().Lua();
    host.ui().RegisterLuaFunction("lua_Probe", &LuaProbe, 4);
    ASSERT_EQ(luaL_dostring(L, "return lua_Probe(21)"), 0);
    EXPECT_EQ(lua_tointeger(L, -1), 42);
    lua_pop(L, 1);
    host.ui().UnregisterModule(4);
    ASSERT_EQ(luaL_dostring(L, "return lua_Probe == nil"), 0);
    EXPECT_TRUE(lua_toboolean(L, -1));
    lua_pop(L, 1);
}

TEST(StandIn, ScriptEventsAreFormattedAndNamed) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    host.ui().FireScriptEvent(63, "%d,%s", 3, "x");
    host.ui().FireScriptEvent(390, "%d", 0);
    std::string longText(5000, 'a');
    host.ui().FireScriptEvent(525, "%s", longText.c_str());  // bounded; 525 has no name
    auto fired = host.facts().TakeScripts();
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].name, "OnUpdateEquipRefine");
    EXPECT_EQ(fired[0].args, "3,x");
    EXPECT_EQ(fired[1].name, "OnShowTimeLockDlg");
    EXPECT_EQ(fired[2].name, "");
    EXPECT_EQ(fired[2].args.size(), 4095u);
    EXPECT_TRUE(host.facts().TakeScripts().empty());
}

// Benchmarks switch the stand-in to its lean mode: calls are counted, not
// kept; facts are not kept; tables answer by key as they did row by row,
// also after rows were added or patched.
TEST(StandIn, TheLeanModeCountsKeepsNothingAndAnswersAlike) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    hostsim::DataTable& table = host.tables().Named("rows", 8);
    table.AddRow(std::string("\x05\0\0\0\x01", 5));
    table.AddRow(std::string("\x05\0\0\0\x02", 5));  // the same key again
    host.SetLean(true);
    const size_t counted = host.calls().Counted();
    host.ui().FireScriptEvent(63, "%d", 1);
    host.renderer().FillRect(1, 2, 3, 4, 5);
    EXPECT_TRUE(host.calls().All().empty());
    EXPECT_EQ(host.calls().Counted(), counted + 2);
    EXPECT_EQ(host.calls().CountedDrawing(), 1u);
    EXPECT_TRUE(host.facts().Scripts().empty());

    struct Case {
        int key, keySize, byte;  // byte: the row's fifth byte, -1 no row
    };
    auto expect = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            const unsigned char* row = table.FindRow(c.key, c.keySize);
            EXPECT_EQ(row ? row[4] : -1, c.byte) << c.key << " by " << c.keySize;
        }
    };
    expect({{5, 4, 1}, {5, 1, 1}, {0x105, 1, 1}, {6, 4, -1}});
    table.AddRow(std::string("\x06\0\0\0\x03", 5));
    expect({{6, 4, 3}, {6, 2, 3}});
    table.Patch(6, 0, std::string("\x07", 1));
    expect({{6, 4, -1}, {7, 4, 3}});

    host.SetLean(false);
    host.ui().FireScriptEvent(63, "%d", 1);
    EXPECT_EQ(host.facts().Scripts().size(), 1u);
    EXPECT_EQ(host.calls().All().size(), 1u);
}

// A draw tape issues the drawing it saw again, call for call, to the same
// objects.
TEST(StandIn, ADrawTapeIssuesTheSameCallsAgain) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    IImage* image = CreateIImageByPath(&host.renderer(), "a.gsa", 0, 0, 0);
    ASSERT_NE(image, nullptr);
    hostsim::DrawTape tape;
    host.calls().SetTape(&tape);
    const size_t first = host.calls().Position();
    host.renderer().SetClip(1, 2, 3, 4);
    image->SetRotationCentre(9, 9);
    image->SetRotation(90.0f);
    image->DrawPart(5, 6, 0, 16, 0xFFFFFFFFu);
    image->Draw(7, 8, 2);
    image->DrawWithColour(1, 1, 0x80FFFFFFu, 0);
    host.renderer().DrawLine(1, 2, 3, 4, 0x64FFFFFFu);
    host.renderer().DrawText(1, 2, 30, 40, "99+", 12, 0, 0xFFFFFFFFu, 5);
    host.renderer().DrawEffectFrame(image, 3, 4, 2, 255);
    host.renderer().ResetClip();
    const size_t replayed = host.calls().Position();
    tape.Replay();  // the tape is still set: what it issues is not taped again
    EXPECT_EQ(tape.Size(), 10u);
    auto calls = [](const std::vector<hostsim::CallRecord>& records) {
        std::vector<std::string> out;
        for (const auto& r : records) out.push_back(r.op + ": " + r.args);
        return out;
    };
    std::vector<std::string> taped = calls(host.calls().Since(first));
    taped.resize(replayed - first);
    EXPECT_EQ(calls(host.calls().Since(replayed)), taped);
    host.calls().SetTape(nullptr);
    image->Release();
}

TEST(StandIn, LockModes) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    std::vector<std::string> log;
    Listener lockListener(log, "lock");
    host.registry().AddListener(EVT_LOCK, 0, 9, &lockListener);
    IVaultkey& lock = host.lock();
    unsigned char payload[4] = {1, 2, 3, 0};
    host.server().sizes().Set(500, 4);

    // Grant: permission asks are answered at once, 2 then 4.
    lock.SendGuarded(24, 0, nullptr, 1, -1, -1);
    EXPECT_EQ(log, (std::vector<std::string>{"lock:5400/2", "lock:5400/4"}));
    lock.SendGuarded(24, 500, payload, 1, -1, -1);
    auto sent = host.facts().TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "guarded");
    EXPECT_EQ(sent[0].lock, 24);
    EXPECT_EQ(sent[0].bytes, std::string("\x01\x02\x03\x00", 4));

    // Refuse: nothing goes out, nothing is answered.
    log.clear();
    host.lock().SetMode(hostsim::LockMode::Refuse);
    lock.SendGuarded(24, 0, nullptr, 1, -1, -1);
    lock.SendGuarded(24, 500, payload, 1, -1, -1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(host.facts().TakeRequests().empty());

    // Hold: the lock keeps the buffer and reads it only when it grants, as
    // the host's lock does, so the bytes are those of the grant.
    host.lock().SetMode(hostsim::LockMode::Hold);
    lock.SendGuarded(24, 500, payload, 1, -1, -1);
    lock.SendGuarded(7, 0, nullptr, 1, 3, -1);
    payload[0] = 9;
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(host.facts().TakeRequests().empty());
    EXPECT_EQ(host.lock().GrantPending(), 2);
    sent = host.facts().TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes[0], 9);
    EXPECT_EQ(log, (std::vector<std::string>{"lock:5400/2", "lock:5400/4"}));
}

TEST(StandIn, ReceiveBufferGuarantee) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    std::vector<std::string> log;
    const unsigned char* seen = nullptr;
    Listener server(log, "server");
    server.onEvent = [&](const Event* e) { seen = reinterpret_cast<const unsigned char*>(e->param2); };
    host.registry().AddListener(EVT_SERVER, MSG_PACKAGE, 3, &server);

    host.Server(MSG_PACKAGE, std::string(RECEIVE_BUFFER_SIZE, '\x7f'));
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen[RECEIVE_BUFFER_SIZE - 1], 0x7f);
    host.Server(MSG_PACKAGE, "\x05\x06");
    EXPECT_EQ(seen[0], 5);
    EXPECT_EQ(seen[1], 6);
    for (size_t i = 2; i < RECEIVE_BUFFER_SIZE; i += 997) EXPECT_EQ(seen[i], 0) << i;
    EXPECT_EQ(seen[RECEIVE_BUFFER_SIZE - 1], 0);
    // A body longer than the buffer is cut to it.
    host.Server(MSG_PACKAGE, std::string(RECEIVE_BUFFER_SIZE + 10, '\x01'));
    EXPECT_EQ(seen[RECEIVE_BUFFER_SIZE - 1], 1);
    // A message nobody lists reaches nobody.
    log.clear();
    EXPECT_EQ(host.Server(9999, "x"), 0);
    EXPECT_TRUE(log.empty());
}

TEST(StandIn, NetRequestsAreCapturedAndTheBufferCleared) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    INetSender& net = host.net();
    unsigned char* buffer = net.GetSendBuffer();
    // An operation no layout is known for (the item module's are known).
    constexpr unsigned char kOperation = 200;
    buffer[0] = kOperation;
    buffer[1] = 1;
    buffer[5] = 9;
    net.Send(MSG_PACKAGE, 10000, 0, 0);
    // A layout known for the message and operation: exactly its size.
    host.server().sizes().SetForOperation(MSG_PACKAGE, kOperation, 8);
    buffer = net.GetSendBuffer();
    EXPECT_EQ(buffer[5], 0);  // nothing of the last request is left
    buffer[0] = kOperation;
    net.Send(MSG_PACKAGE, 10000, 0, 0);
    auto sent = host.facts().TakeRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].path, "net");
    EXPECT_EQ(sent[0].bytes, std::string("\xc8\x01\0\0\0\x09", 6));  // no layout: up to the last non-zero byte
    EXPECT_EQ(sent[1].bytes, std::string("\xc8\0\0\0\0\0\0\0", 8));
}

TEST(StandIn, WorkshopRequestsAreRelayedAsEquipMessages) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    unsigned char request[EQUIP_REQUEST_SIZE] = {1, 0, 0, 1, 0xFF};
    host.registry().DispatchEvent4(5, EVT_REQUEST, REQUEST_SEND, 5, reinterpret_cast<intptr_t>(request), 0, 0);
    auto sent = host.facts().TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "request");
    EXPECT_EQ(sent[0].msg, MSG_EQUIP);
    EXPECT_EQ(sent[0].func, 5);
    EXPECT_EQ(sent[0].bytes.size(), EQUIP_REQUEST_SIZE);
    EXPECT_EQ(static_cast<unsigned char>(sent[0].bytes[4]), 0xFF);
}

TEST(StandIn, PeersAreFoundUnderTheirKeys) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    IModuleRegistry& r = host.registry();
    EXPECT_EQ(reinterpret_cast<IVistapane*>(r.FindModule(HOSTKEY_VISTAPANE)), &host.ui());
    // The effect service is answered one pointer after its interface.
    IModule* view = r.FindModule(HOSTKEY_GLINTRY);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(static_cast<void*>(view), static_cast<void*>(static_cast<IGlintry*>(&host.effects())));
    EXPECT_EQ(FromBack4View<IGlintry>(view), static_cast<IGlintry*>(&host.effects()));
    EXPECT_STREQ(view->GetName(), "Glintry");
    host.RemovePeer(HOSTKEY_VISTAPANE);
    EXPECT_EQ(r.FindModule(HOSTKEY_VISTAPANE), nullptr);
}

// The messages module is a host module: an event raised through it reaches
// the bus with its id as the sender.
TEST(StandIn, TheMessagesModuleRaisesEventsAsAModule) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    std::vector<std::string> log;
    Listener listener(log, "a");
    listener.answer = 1;
    host.registry().AddListener(EVT_REPUTATION, 0, 7, &listener);
    INudgery* messages = reinterpret_cast<INudgery*>(host.registry().FindModule(HOSTKEY_NUDGERY));
    ASSERT_EQ(messages, &host.nudgery());
    EXPECT_EQ(messages->GetId(), hostsim::Nudgery::MODULE_ID);
    EXPECT_EQ(messages->SendEvent(EVT_REPUTATION, 2, 3, 320, 0, 0, 0), 1);
    EXPECT_EQ(log, std::vector<std::string>{"a:4600/2"});
    ASSERT_EQ(host.facts().Raised().size(), 1u);
    EXPECT_EQ(host.facts().Raised()[0].sender, hostsim::Nudgery::MODULE_ID);
}

// A looped effect plays until it is stopped: one given back while it plays
// is counted; one stopped first, and one that plays once, are not.
TEST(StandIn, LoopedEffectsReleasedWhilePlayingAreCounted) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    hostsim::Glintry& effects = host.effects();
    IEffect* looped = effects.CreateEffect("loop.eff", 0, 1, 0.0f, 0, 100);
    IEffect* once = effects.CreateEffect("once.eff", 0, -1, 0.0f, 0, 100);
    intptr_t handle = effects.PlayEffect(looped, 0, 0, 0);
    effects.PlayEffect(once, 0, 0, 0);
    EXPECT_EQ(effects.Playing(), 1u);
    once->Release();
    effects.StopEffect(handle);
    looped->Release();
    EXPECT_EQ(effects.ReleasedWhilePlaying(), 0);
    IEffect* again = effects.CreateEffect("loop.eff", 0, 1, 0.0f, 0, 100);
    effects.PlayEffect(again, 0, 0, 0);
    again->Release();
    EXPECT_EQ(effects.ReleasedWhilePlaying(), 1);
    EXPECT_EQ(effects.LiveEffects(), 0);
}

TEST(StandIn, ContainersAndHostItems) {
    StandIn host(hostsim::StandInOptions{"", "", false});
    IGoodsbase& items = host.items();
    items.InitContainer(1, 4);
    items.InitPagedContainer(31, 5, 4);
    EXPECT_EQ(items.GetPageCount(31), 4);
    EXPECT_EQ(items.GetContainer(31, 3)->GetCapacity(), 5);
    EXPECT_EQ(items.GetContainer(31, 4), nullptr);
    int alive = hostsim::HostItem::Alive();
    IItemContainer* bag = items.GetContainer(1, 0);
    IHostItem* a = items.CreateHostItem(1, 20100001);
    IHostItem* b = items.CreateHostItem(1, 20100002);
    bag->PutItem(2, a, 5);
    bag->PutItem(3, b, 1);
    EXPECT_EQ(a->GetAttr(ITEM_ATTR_COUNT), 5);
    EXPECT_EQ(bag->GetUsedCount(), 2);
    EXPECT_EQ(bag->FindFree(0, -1), 0);
    EXPECT_EQ(bag->FindIndex(2, 20100002, 0), 3);
    bag->SetLock(2, 3);
    EXPECT_EQ(a->GetAttr(ITEM_ATTR_LOCKED), 3);
    std::vector<intptr_t> first;
    std::vector<int> counts;
    int total = 0;
    auto byId = [](IHostItem* item, int key1, int) { return item && item->GetId() == key1; };
    EXPECT_TRUE(items.FindItems(byId, 20100001, 0, 1, 0, &first, &counts, &total));
    EXPECT_EQ(first, (std::vector<intptr_t>{2}));
    EXPECT_EQ(counts, (std::vector<int>{5}));
    EXPECT_EQ(total, 5);
    EXPECT_TRUE(items.FindItems(byId, 20100001, 0, 1, 1, &first, &counts, &total));
    EXPECT_EQ(first, (std::vector<intptr_t>{reinterpret_cast<intptr_t>(a)}));
    EXPECT_EQ(counts, (std::vector<int>{2}));
    // Out-of-range cells are refused, removed items are released.
    IHostItem* refused = items.CreateHostItem(1, 1);
    EXPECT_EQ(bag->PutItem(4, refused, 1), -1);
    EXPECT_EQ(hostsim::HostItem::Alive(), alive + 3);  // the refused one is still its maker's
    refused->Release();
    bag->RemoveItem(2);
    bag->Clear();
    EXPECT_EQ(bag->GetUsedCount(), 0);
    EXPECT_EQ(hostsim::HostItem::Alive(), alive);
}

}  // namespace

// Both real libraries in the stand-in: they load, their modules start and
// stop, and everything they made is given back.
#include "../support/LibrariesTest.h"

namespace {

TEST_F(LibrariesTest, BothLibrariesStartAndStop) {
    for (const hostsim::ModuleEntry& module : host.host().Modules()) {
        EXPECT_GT(module.id, 0);
        EXPECT_NE(module.listener, nullptr) << module.name;
    }
    host.Tick(100);
    host.Shutdown();
    EXPECT_TRUE(host.host().Modules().empty());
    EXPECT_TRUE(host.registry().Listeners().empty());
    EXPECT_TRUE(host.ui().Hooks().empty());
    EXPECT_EQ(hostsim::Image::Alive(), 0);
    EXPECT_EQ(host.effects().LiveEffects(), 0);
    EXPECT_EQ(host.effects().LiveSprites(), 0);
}

}  // namespace
