// The attribute repair through the real libraries in the stand-in host: the
// piece in cell 0 of the operation container and its locked bag cell, the
// hooks that place it and keep the shortcut bar still, the request sent
// directly at most every three seconds, and its result.
#include "AttrWorkshopTest.h"
#include "EquipAttrRepair.h"
#include "IEquipAttrRepair.h"
#include "host/HostKeys.h"

namespace {

constexpr int SWORD = 10100001;
constexpr int ARMOUR = 10200001;
constexpr int POTION = 20100001;

class AttrRepair : public AttrWorkshopTest {
protected:
    IEquipAttrRepair* Module() { return static_cast<IEquipAttrRepair*>(host.registry().FindModule(KEY_EQUIP_ATTR_REPAIR)); }
    void SetOpen(int flag) { Lua("lua_EquipAttrRepair_SetOpen(" + std::to_string(flag) + ")"); }
    void Confirm() { Lua("lua_EquipAttrRepair_Confirm()"); }
    // Units the bag cell shows as locked (-1 for an empty cell).
    int Locked(int cell) {
        for (const hostsim::CellInfo& info : host.Cells(CONTAINER_BAG))
            if (info.index == cell) return info.attrs.count(ITEM_ATTR_LOCKED) ? info.attrs.at(ITEM_ATTR_LOCKED) : 0;
        return -1;
    }
    std::vector<hostsim::Request> Direct(const hostsim::StandIn::Mark& mark) {
        std::vector<hostsim::Request> out;
        for (const hostsim::Request& r : host.SentSince(mark))
            if (r.path == "net" && r.msg == MSG_EQUIP) out.push_back(r);
        return out;
    }
};

TEST_F(AttrRepair, ARepairAtMostEveryThreeSeconds) {
    hostsim::Actor& player = host.MainPlayer();
    Give(3, SWORD, 1);
    hostsim::StandIn::Mark mark = MarkNow();
    EXPECT_EQ(OpenService(FUNC_ATTR_REPAIR), 1);
    EXPECT_EQ(Shown(mark), (std::vector<std::string>{"471 1"}));
    SetOpen(1);
    EXPECT_TRUE(Module()->IsDialogOpen());
    EXPECT_EQ(player.state().current.count(REPAIR_DIALOG_STATE), 1u);

    EXPECT_EQ(Drop(CONTAINER_BAG, 3).result, 1);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}}));
    EXPECT_EQ(Locked(3), 1);

    mark = MarkNow();
    Confirm();
    std::vector<hostsim::Request> sent = Direct(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Hex(sent[0].bytes), "0e 01 ff 03 01");

    host.AdvanceClock(2999);
    mark = MarkNow();
    Numbers();
    Confirm();
    EXPECT_TRUE(Direct(mark).empty());
    EXPECT_EQ(Numbers(), (std::vector<int>{TEXT_REPAIR_TOO_SOON}));

    host.AdvanceClock(1);
    mark = MarkNow();
    Confirm();
    EXPECT_EQ(Direct(mark).size(), 1u);

    // The repair is done: the piece leaves the dialog and its cell unlocks.
    Numbers();
    EXPECT_EQ(Result(ResultBody(0, EQUIP_OP_ATTR_REPAIR)), 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{TEXT_REPAIR_DONE}));
    EXPECT_TRUE(DialogCells().empty());
    EXPECT_EQ(Locked(3), 0);

    SetOpen(0);
    EXPECT_FALSE(Module()->IsDialogOpen());
    EXPECT_EQ(player.state().current.count(REPAIR_DIALOG_STATE), 0u);
}

TEST_F(AttrRepair, WhatTheDialogTakes) {
    Give(1, POTION, 1);
    Give(2, SWORD, 1);
    Give(4, ARMOUR, 1);
    host.Give(CONTAINER_EQUIPPED, 0, SWORD, 1);
    SetOpen(1);
    struct Case {
        int container, index, target, targetIndex;
        int answer;
        std::vector<int> numbers;
    } cases[] = {
        {CONTAINER_BAG, 1, CONTAINER_OPERATION, 0, 1, {TEXT_REPAIR_NOT_EQUIPMENT}},
        {CONTAINER_BAG, 2, CONTAINER_OPERATION, 1, 0, {}},  // cell 1 is no cell of the dialog
        {CONTAINER_EQUIPPED, 0, CONTAINER_OPERATION, 0, 0, {TEXT_REPAIR_WORN}},
        {CONTAINER_BAG, 9, CONTAINER_OPERATION, 0, 0, {}},  // nothing dragged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.container) + ":" + std::to_string(c.index));
        Numbers();
        EXPECT_EQ(Drop(c.container, c.index, c.target, c.targetIndex).result, c.answer);
        EXPECT_EQ(Numbers(), c.numbers);
        EXPECT_TRUE(DialogCells().empty());
    }
    // A second piece takes the place of the first, whose cell unlocks.
    EXPECT_EQ(RightClick(CONTAINER_BAG, 2).result, 1);
    EXPECT_EQ(Locked(2), 1);
    EXPECT_EQ(Drop(CONTAINER_BAG, 4).result, 1);
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, ARMOUR}}));
    EXPECT_EQ(Locked(2), 0);
    EXPECT_EQ(Locked(4), 1);
    EXPECT_EQ(Referenced(2), 0);
    Numbers();
    EXPECT_EQ(RightClick(CONTAINER_BAG, 1).result, 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{TEXT_REPAIR_NOT_EQUIPMENT}));

    // The shortcut bar takes no clicks while the dialog is open.
    EXPECT_EQ(RightClick(CONTAINER_SHORTCUT_BAR, 0).result, 1);
    EXPECT_EQ(host.Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_SHORTCUT_BAR, 0)).result, 1);

    // Clearing takes the piece out; closed, the hooks leave everything alone.
    Lua("lua_EquipAttrRepair_Clear(0)");
    EXPECT_TRUE(DialogCells().empty());
    EXPECT_EQ(Locked(4), 0);
    SetOpen(0);
    EXPECT_EQ(Drop(CONTAINER_BAG, 2).result, 0);
    EXPECT_EQ(RightClick(CONTAINER_SHORTCUT_BAR, 0).result, 0);
    EXPECT_EQ(host.Hook(UIHOOK_CELL_CLICK, CellRecord(CONTAINER_SHORTCUT_BAR, 0)).result, 0);
}

TEST_F(AttrRepair, NothingToRepairAndFailedRepairs) {
    SetOpen(1);
    hostsim::StandIn::Mark mark = MarkNow();
    Numbers();
    Confirm();
    EXPECT_EQ(Numbers(), (std::vector<int>{TEXT_REPAIR_NOTHING}));
    EXPECT_TRUE(Direct(mark).empty());

    Give(3, SWORD, 1);
    Drop(CONTAINER_BAG, 3);
    Numbers();
    EXPECT_EQ(Result(ResultBody(20001, EQUIP_OP_ATTR_REPAIR)), 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{20001}));
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}}));
    EXPECT_EQ(Locked(3), 1);

    // The Lua functions that take an argument take exactly one.
    Lua("lua_EquipAttrRepair_Clear()");
    Lua("lua_EquipAttrRepair_Clear(1, 2)");
    EXPECT_EQ(DialogCells(), (std::map<int, int>{{0, SWORD}}));
    Lua("lua_EquipAttrRepair_SetOpen()");
    Lua("lua_EquipAttrRepair_SetOpen(0, 0)");
    EXPECT_TRUE(Module()->IsDialogOpen());
}

// Without its peers the module says so once at start.
class AttrRepairWithoutClock : public AttrRepair {
protected:
    void BeforeStart() override { host.RemovePeer(HOSTKEY_TICK_CLOCK); }
};

TEST_F(AttrRepairWithoutClock, ReportsOnceAndSendsNothing) {
    int asserts = 0;
    for (const std::string& line : host.facts().Logs()) asserts += line.find("EquipAttrRepair") != std::string::npos;
    EXPECT_EQ(asserts, 1);
    Give(3, SWORD, 1);
    SetOpen(1);
    Drop(CONTAINER_BAG, 3);
    hostsim::StandIn::Mark mark = MarkNow();
    Confirm();
    EXPECT_TRUE(Direct(mark).empty());
}

}  // namespace
