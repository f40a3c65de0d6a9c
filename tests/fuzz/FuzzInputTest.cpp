// The fuzz harnesses' inputs played against the real libraries: a written
// road reaches the refine's request, a number the stand-in lacks plays as the
// one it picks, every cut of an input is a valid sequence, a snapshot puts
// the modules back, and every module's cell drawing keeps cell boxes at the
// ends of the int range.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Bytes.h"
#include "EquipOps.h"
#include "ExtremeBoxes.h"
#include "Events.h"
#include "Fuzz.h"
#include "FuzzSnapshot.h"
#include "ItemRecords.h"
#include "host/UiHooks.h"

namespace {

class FuzzInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        session = new fuzz::Session;
        std::string error;
        ASSERT_TRUE(session->Open(&error)) << error;
    }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
    }
    void TearDown() override { session->Renew(); }

    static bool Play(const std::string& input) {
        return fuzz::Run(*session, reinterpret_cast<const unsigned char*>(input.data()), input.size());
    }
    static hostsim::StandIn& host() { return session->Host(); }
    // What the modules did in a play: every host call and fact, as lines.
    static std::string Transcript() {
        std::string out;
        for (const hostsim::CallRecord& call : host().calls().All()) out += call.op + "(" + call.args + ")\n";
        for (const hostsim::Facts::Entry& entry : host().facts().Order()) out += host().facts().Line(entry) + "\n";
        return out;
    }

    static fuzz::Session* session;
};

fuzz::Session* FuzzInput::session = nullptr;

TEST_F(FuzzInput, TheRefineRoadOfTheSeedsSendsItsRequest) {
    const std::string road = fuzz::Seeds("lua", *session).at("refine-script");
    hostsim::StandIn::Mark mark = host().Now();
    EXPECT_TRUE(Play(road));
    std::vector<hostsim::Request> sent;
    for (const hostsim::Request& request : host().SentSince(mark))
        if (request.path == "request") sent.push_back(request);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].func, FUNC_EQUIP);
    ASSERT_EQ(sent[0].bytes.size(), EQUIP_REQUEST_SIZE);
    EXPECT_EQ(static_cast<uint8_t>(sent[0].bytes[0]), EQUIP_OP_REFINE);
}

// A message id, a hook kind or a Lua name the modules did not register plays
// exactly as the registered one its value picks.
TEST_F(FuzzInput, NumbersTheStandInLacksPlayAsTheOnesTheyPick) {
    const fuzz::Surface& surface = session->surface();
    ASSERT_FALSE(surface.messages.empty());
    const int unlisted = 0x7FFF;
    ASSERT_EQ(std::count(surface.messages.begin(), surface.messages.end(), unlisted), 0);
    const int picked = surface.messages[unlisted % surface.messages.size()];
    const std::string body = std::string("\x01\x00\x00\x00", 4) + std::string(40, '\x07');

    struct Case {
        std::string name;
        std::string asWritten, asPicked;
    };
    std::vector<Case> cases = {
        {"message", fuzz::Writer().Message(unlisted, body).Bytes(), fuzz::Writer().Message(picked, body).Bytes()},
    };
    std::vector<int> kinds;
    for (const auto& entry : surface.hooks) kinds.push_back(entry.first);
    const int pickedKind = kinds[200 % kinds.size()];
    cases.push_back({"hook", fuzz::Writer().Hook(200, 0, body).Bytes(), fuzz::Writer().Hook(pickedKind, 0, body).Bytes()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host().calls().Clear();
        Play(c.asWritten);
        const std::string written = Transcript();
        session->Renew();
        host().calls().Clear();
        Play(c.asPicked);
        EXPECT_EQ(written, Transcript());
        EXPECT_FALSE(written.empty());
        session->Renew();
    }
}

// A hook kind with a hook that filters on nothing tells controls apart by
// their ids: an input can name it every control the modules' hooks filter on
// (the combat-power panel's lists for the list hooks), while a kind whose
// hooks all filter keeps to its own.
TEST_F(FuzzInput, UnfilteredHookKindsMeetEveryControlTheHooksFilterOn) {
    const fuzz::Surface& surface = session->surface();
    auto names = [&](int kind, int control) {
        auto found = surface.controls.find(kind);
        return found != surface.controls.end() &&
               std::count(found->second.begin(), found->second.end(), control) == 1;
    };
    for (int kind : {UIHOOK_LIST_COUNT, UIHOOK_LIST_ITEM})
        for (int list : {1031, 1054}) EXPECT_TRUE(names(kind, list)) << kind << " " << list;
    for (const auto& [kind, filters] : surface.hooks)
        for (int filter : filters) EXPECT_TRUE(names(kind, filter)) << kind << " " << filter;
}

// Every cut of a long road is a valid sequence: its fields end as zeros, and
// nothing reads past the input (the sanitizer flavour would stop here).
TEST_F(FuzzInput, EveryCutOfAnInputPlays) {
    const std::string road = fuzz::Seeds("hooks", *session).at("draw-extreme-boxes");
    for (size_t size = 0; size <= road.size(); size += 7) {
        std::string cut = road.substr(0, size);
        if (Play(cut)) session->Renew();
    }
    EXPECT_FALSE(Play(std::string(64, '\xEE')));  // no tag: nothing reaches the stand-in
}

// After a restore the modules are as they were at the snapshot: the dialog
// the input opened is closed again and refuses a drop. (The stack is not put
// back: what the test holds there is made before the snapshot.)
TEST_F(FuzzInput, ARestorePutsTheModulesBack) {
    int refine = 0;
    for (size_t i = 0; i < session->surface().modules.size(); ++i)
        if (session->surface().modules[i] == "Forgehall.EquipRefine") refine = static_cast<int>(i);
    std::string drop(hook_drop::SIZE, '\0');
    bytes::Writer w(drop.data(), drop.size());
    w.I32(hook_drop::SRC_CONTAINER, CONTAINER_BAG);
    w.I32(hook_drop::SRC_INDEX, 20);
    w.I32(hook_drop::DST_CONTAINER, CONTAINER_OPERATION);
    const std::string opened = fuzz::Writer().Give(CONTAINER_BAG, 20, 10100012, 1).Open(refine, 0).Bytes();
    fuzz::Snapshot snapshot;
    std::string why;
    if (!snapshot.Take(&why)) GTEST_SKIP() << "no snapshot here: " << why;

    Play(opened);
    const int whileOpen = host().Hook(UIHOOK_CELL_DROP, drop).result;
    snapshot.Restore();
    const size_t pages = snapshot.LastPages();
    const int afterRestore = host().Hook(UIHOOK_CELL_DROP, drop).result;
    snapshot.Restore();
    EXPECT_EQ(whileOpen, 1);
    EXPECT_GT(pages, 0u);
    EXPECT_EQ(afterRestore, 0);
}

// Every cell-draw hook of every module, after each road of the seeds has
// opened its dialog or panel and placed its items: cells drawn with boxes at
// the ends of the int range draw with their box (a sum that wrapped would put
// a picture on the far side of the screen; under the sanitizers an overflow
// stops the test). The containers are those the hooks filter on and the item
// module's own.
TEST_F(FuzzInput, EveryModulesCellDrawingKeepsBoxesAtTheEndsOfTheIntRange) {
    std::set<int> containers = {CONTAINER_BAG, CONTAINER_SHORTCUT_BAR, CONTAINER_EQUIPPED};
    const auto drawn = session->surface().controls.find(UIHOOK_CELL_DRAW);
    ASSERT_NE(drawn, session->surface().controls.end());
    containers.insert(drawn->second.begin(), drawn->second.end());
    const std::map<std::string, std::string> setUps = fuzz::SetUps(*session);
    std::set<int> drew;  // the containers some road drew in
    for (const auto& [name, setUp] : setUps) {
        SCOPED_TRACE(name);
        Play(setUp);
        for (const ExtremeBox& box : kExtremeBoxes) {
            hostsim::HostPeers& peers = host().peers();
            peers.input.cursorX = box.x;
            peers.input.cursorY = box.y;
            for (int container : containers)
                for (int index = 0; index < 4; ++index) {
                    SCOPED_TRACE(::testing::Message() << box.x << ", " << box.y << ", " << box.w << ", " << box.h
                                                      << " cell " << container << ":" << index);
                    const hostsim::StandIn::Mark mark = host().Now();
                    host().Hook(UIHOOK_CELL_DRAW, ExtremeCellRecord(box, container, index));
                    const std::vector<hostsim::CallRecord> draws = host().DrawsSince(mark);
                    if (!draws.empty()) drew.insert(container);
                    ExpectDrawnWithTheBox(box, draws);
                    std::vector<hostsim::CallRecord> moved = host().CallsSince(mark, "IGlintry::MoveEffect");
                    for (hostsim::CallRecord& move : moved) move.values.erase(move.values.begin());  // the handle
                    ExpectDrawnWithTheBox(box, moved);
                }
        }
        session->Renew();
    }
    EXPECT_GT(setUps.size(), 10u);
    // The dialogs' operation cells, the panels' and bars' cells among them.
    EXPECT_EQ(drew.count(CONTAINER_OPERATION), 1u);
    EXPECT_GE(drew.size(), 10u);
}

}  // namespace
