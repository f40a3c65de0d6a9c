// The scenarios' `host` table over both real libraries: its checks of what
// a scenario hands over, what it shows of the modules, what its setters
// arrange, and how a scenario ends.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "../support/LibrariesTest.h"
#include "Events.h"
#include "ItemEvents.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "RoleRecord.h"
#include "ScenarioApi.h"
#include "host/IActor.h"
#include "host/IHostItem.h"

namespace {

// Runs short Lua chunks against the `host` table in the host's own UI state, then reads from C++
// what they left behind. Chunks check themselves with Lua asserts, and a broken assert comes back
// from Run as error text, so a test passes a chunk by comparing with "". Globals of a chunk stay
// in the state for the next Run of the same test, locals do not. The RunScenario test at the end
// works without this fixture: it boots its own host and plays scenario files under a time limit.
class ScenarioApi : public LibrariesTest {
protected:
    void SetUp() override {
        LibrariesTest::SetUp();
        // The base set-up comes first, so the functions go into the Lua state of a host that is
        // already set up.
        hostsim::InstallScenarioApi(host.ui().Lua(), &host);
    }

    // Runs a chunk in the UI state; "" when it ran, else its error.
    std::string Run(const std::string& chunk) {
        lua_State* L = host.ui().Lua();
        const int top = lua_gettop(L);
        std::string error;
        if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0)
            error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(no message)";
        // Drops the message and restores the height found on entry, so repeated runs do not grow
        // the stack. The text has to be copied before this, because Lua may free a string once it
        // is off the stack.
        lua_settop(L, top);
        return error;
    }
};

// Pairs each wrong call with a fragment of the error it must raise. The limits sit right at the
// edge: 'abc' has 3 bytes, so a start of 4 (just past the end) is the last one allowed, and two
// bytes at offset 298 of a 299-byte instance would need offset 299. 0/0 is in the list because NaN
// is neither below nor above a limit, so a check that only asks for those two would let it
// through.
TEST_F(ScenarioApi, WhatAScenarioHandsOverIsChecked) {
    struct Case {
        const char* chunk;
        const char* error;  // part of the error
    } cases[] = {
        {"host.unpack('B', 'abc', 0)", "start position must be a whole number from 1 to 4"},
        {"host.unpack('B', 'abc', -3)", "start position"},
        {"host.unpack('B', 'abc', 0/0)", "start position"},
        {"host.unpack('B', 'abc', 1/0)", "start position"},
        {"host.unpack('B', 'abc', 2.5)", "start position"},
        {"host.unpack('i4', 'abc')", "data too short"},
        {"host.unpack('c2', 'abc', 3)", "data too short"},
        {"host.pack('c99999999999999999999', 'a')", "a width is at most 1048576"},
        {"host.pack('x1048577')", "a width is at most"},
        {"host.pack('b', 128)", "argument 1 must be a whole number from -128 to 127"},
        {"host.pack('I4', -1)", "from 0 to 4294967295"},
        {"host.pack('i4', 1/0)", "argument 1"},
        {"host.tick(0.5)", "host.tick: the milliseconds"},
        {"host.event(2700, 0/0)", "host.event: the code"},
        {"host.event(2700, 8, 2^40)", "host.event: parameter 1"},
        {"host.give(1, 0, 20100001, 1, {[299] = 'a'})", "a patch's offset"},
        {"host.give(1, 0, 20100001, 1, {[298] = 'ab'})", "reaches past the instance"},
        {"host.patch('item_general', 20100001, 705, 'ab')", "reach past the row"},
        {"host.patch('item_general', 1, 0, 'a')", "has no row 1"},
        {"host.patch('no_such_table', 1, 0, 'a')", "no such table"},
        {"host.player{levle = 3}", "no setting levle"},
        {"host.login{shortcut_count = 256}", "shortcut_count is a whole number from 0 to 255"},
        {"host.login{bag = {{_layout = 'nope'}}}", "no layout nope"},
        {"host.call('Wareloft', 'GetItemRecord', 1)", "no operation GetItemRecord"},
        {"host.call('Forgehall.EquipSplit', 'IsDialogOpen')", "no operations of Forgehall.EquipSplit"},
        {"host.call('Wareloft', 'GetItemName', 1e10)", "argument 1"},
        {"host.call('Forgehall.EquipSuitSystem', 'SetAvatarStyle', 256)", "from 0 to 255"},
        {"host.call('Forgehall.EquipSuitSystem', 'IsItemCarried', -1, 0)", "from 0 to 4294967295"},
    };
    // A chunk that is wrongly accepted yields "", which contains none of the fragments, so it
    // fails here too. The second Run is evaluated only when the check fails, to show the error in
    // the message.
    for (const Case& c : cases) EXPECT_NE(Run(c.chunk).find(c.error), std::string::npos) << c.chunk << ": " << Run(c.chunk);
    // The edges that are right.
    EXPECT_EQ(Run("assert(host.unpack('', 'abc', 4) == 4 and host.unpack('c1', 'abc', 3) == 'c')"), "");
    // -128 is the lowest signed byte; its counterpart 128 is refused in the table above.
    EXPECT_EQ(Run("assert(host.unpack('b', host.pack('b', -128)) == -128)"), "");
    // Exactly the largest width passes, while 1048577, one more, is refused above.
    EXPECT_EQ(Run("assert(#host.pack('x1048576') == 1048576)"), "");
}

// Records are built byte by byte. The cast is 4 + 4 + 4 + 4 = 16 bytes, with the id at offset 12,
// filled with 79 zeros up to 95. The package body is a 4-byte head and then a record of 35890
// bytes: one byte of value 1, the bag part and zeros for the rest. Calling host.events() before
// each step takes away the events of the set-up, so the loops find only those the step raised.
TEST_F(ScenarioApi, EventsCarryTheirRecordsAndResults) {
    // A cast notice is a record: the cooldown module reads it and raises the start.
    const std::string chunk = R"(
        host.player{}
        host.events()
        local cast = host.pack('i4 i4 x4 i4', 1, 10001, 31100101) .. string.rep('\0', 95 - 16)
        local result, after = host.event(2600, 1814, cast)
        assert(result == 0 and after == cast, 'the record comes back')
        local started
        for _, e in ipairs(host.events()) do
          if e.type == 3300 and e.code == 23 then started = e end
        end
        assert(started, 'the cooldown started')
        assert(started.sender > 0 and started.target == nil and started.params[2] == 31100101, 'its parameters')
        assert(select(1, host.call('Wareloft.CoolDownMgr2', 'QueryPlayerCoolDown', 31100101)), 'it is running')
        -- A package reply: the item module hands the record of the updated cells on.
        host.login()
        host.events()
        local bag = host.pack('b', 1) .. string.rep('\0', 8)
          .. host.row('item_instance', { guid = {7, 1}, cell = 3, layout = 0, id = 20100002, count = 2 })
        host.server(8, host.pack('h B b', 0, 0, 1) .. string.char(1) .. bag .. string.rep('\0', 35890 - 1 - #bag))
        local record
        for _, e in ipairs(host.events()) do
          if e.type == 3300 and e.code == 21 then record = e.params[1] end
        end
        assert(type(record) == 'string' and #record == 35890 and record:byte(1) == 1, 'the record as bytes')
    )";
    // A failure prints the message of the Lua assert that broke, which is why the asserts carry
    // texts.
    EXPECT_EQ(Run(chunk), "");
}

// A start that reports a missing peer: the outfits without the equipment tools.
class ScenarioApiMissingPeer : public ScenarioApi {
protected:
    // The peer must be gone before the modules start, as the test reads what that start logged; a
    // test body runs only after SetUp has finished.
    void AfterCreate() override { host.RemovePeer(KEY_EQUIP_OTHER); }
};

// Reading empties the lists: a second host.logs() returns nothing, and host.calls with a filter
// also discards the calls that did not match. A reported assert is recognised by its shape: no
// source, the StarfenLog channel and a number as second argument.
TEST_F(ScenarioApiMissingPeer, CallsLogsAndSoundsSinceTheLastLook) {
    const std::string chunk = R"(
        local asserts = 0
        for _, line in ipairs(host.logs()) do
          if not line.source and line.channel == 'StarfenLog' and type(line.args[2]) == 'number' then
            asserts = asserts + 1
          end
        end
        assert(asserts > 0, 'the start reported its missing peers')
        assert(#host.logs() == 0, 'each line once')
        host.calls()
        host.login()
        local puts = host.calls('IItemContainer::PutItem')
        assert(#puts > 0 and puts[1].op == 'IItemContainer::PutItem' and #puts[1].args == 4, 'the fillers put items')
        assert(#host.calls() == 0, 'what the filter left out is gone')
        host.event(4200, 16, 0x1234)
        local sounds = host.sounds()
        assert(#sounds == 1 and sounds[1].code == 16 and sounds[1].p1 == 0x1234, 'a sound cue')
    )";
    EXPECT_EQ(Run(chunk), "");
}

// host.cells lists only occupied cells, so a bag of 30 with one item gives one entry, which keeps
// its own cell number 2. Positions in host.unpack count from 1, so 11 reads the id at offset 10 of
// the instance.
TEST_F(ScenarioApi, LoginOverridesAndTheCellsTheyFill) {
    const std::string chunk = R"(
        host.login{
          bag_size = 30, shortcut_count = 200,
          bag = { { guid = {0x51, 0x100}, cell = 2, layout = 0, id = 20100002, count = 4 } },
          shortcuts = { { cell = 3, kind = 1, value = 20100002 } },
        }
        assert(host.capacity(1) == 30 and host.capacity(12345) == nil, 'the bag has the overridden size')
        local cells = host.cells(1)
        assert(#cells == 1 and cells[1].index == 2 and cells[1].count == 4 and cells[1].category == 1)
        assert(#cells[1].instance == 299 and host.unpack('i4', cells[1].instance, 11) == 20100002, 'its instance')
        assert(cells[1].attrs[2] == 4 and cells[1].guid_low == 0x51 and cells[1].guid_high == 0x100)
    )";
    // The checks below read the login record, which means nothing if the chunk stopped early.
    ASSERT_EQ(Run(chunk), "");
    // The count byte says 200 though only the bar's room of entries is written.
    const std::vector<unsigned char>& record = host.roles().Record();
    // The field offsets count from the start of the role part, so that start is added. at() throws
    // when the record is too short instead of reading past it.
    EXPECT_EQ(record.at(role_record::ROLE_PART + role_part::SHORTCUT_COUNT), 200);
    // Follows from the one item listed under bag, not from bag_size, which is 30.
    EXPECT_EQ(record.at(role_record::ROLE_PART + role_part::BAG_COUNT), 1);
}

// Sets state from Lua and reads it back through the interfaces the modules use. The tick
// 4294967000 and guid_low 0x80000001 lie above the signed 32-bit range, so a signed conversion on
// the way would show. The patched name carries its own zero byte, which ends the text before any
// leftover of the old one.
TEST_F(ScenarioApi, SettersArrangeTheHostsState) {
    const std::string chunk = R"(
        host.player{ level = 52, states = {27, 3}, blocked = {[6] = 34}, flags = {12}, under_attack = true, mounted = true }
        host.actor{ id = 77, guid_low = 0x80000001, guid_high = 2, level = 9, kind = 4 }
        host.target(77)
        local money = host.money{ gold = 7, silver2 = 11, family = 500 }
        assert(money.gold == 7 and money.silver2 == 11 and money.family == 500)
        host.skill(300101, { level = 4, state = 2, record = 'abcd', shared = 30, state_value = 40 })
        host.skill(300102, { learned = false, shared = 5 })
        local clock = host.clock{ tick = 4294967000, seconds = 1900000000, micros = 5 }
        assert(clock.tick == 4294967000 and clock.seconds == 1900000000 and clock.micros == 5)
        host.panel(true)
        host.patch('item_general', 20100001, 28, '新名字\0')
        assert(host.call('Wareloft', 'GetItemName', 20100001) == '新名字', 'the module reads the patched row')
    )";
    ASSERT_EQ(Run(chunk), "");
    hostsim::Actor* player = host.actors().mainPlayer;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetId(), host.world().Character().id);
    EXPECT_EQ(player->GetAttr(ACTOR_ATTR_LEVEL, 0), 52);
    // The whole set is compared, so 12, given under flags, must not be among the current states,
    // though HasState(12) below is true.
    EXPECT_EQ(player->state().current, (std::set<int>{3, 27}));
    // In blocked the key is the state and the value the reason: 6 is blocked for reason 34.
    EXPECT_EQ(player->state().GetBlockReason(6), 34);
    EXPECT_TRUE(player->state().HasState(12));
    EXPECT_TRUE(host.actors().IsPlayerUnderAttack());
    EXPECT_TRUE(host.peers().mounts.CanUse(CONTAINER_BAG, 0));
    // The actor is looked up by both guid halves, while the chunk targeted it by its id 77.
    IActor* other = host.actors().FindActorByGuid(0x80000001u, 2);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetId(), 77);
    EXPECT_EQ(other->GetKind(), 4);
    EXPECT_EQ(host.actors().GetTargetId(), 77);
    EXPECT_EQ(host.familyResource().GetAmount(), 500);
    ISkillObject* skill = host.skills().GetSkill(300101, 1, 0);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->GetLevel(), 4);
    EXPECT_EQ(skill->GetState(), 2);
    // Takes exactly four bytes, because a record is raw data and need not end in a zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(skill->GetRecord()), 4), "abcd");
    // learned = false makes the skill absent for a lookup, even though the chunk set another value
    // for it.
    EXPECT_EQ(host.skills().GetSkill(300102, 1, 0), nullptr);
    EXPECT_EQ(host.skills().GetCoolDownValue(300101, 0, 0), 30);
    EXPECT_EQ(host.skillState().GetValue(5000, 300101, 0), 40);
    EXPECT_EQ(host.TickCount(), 4294967000u);
    EXPECT_TRUE(host.peers().bindPanel.IsOpen());
}

// Covers settings that the previous test leaves out. The first preset gets index 0, and adding it
// does not apply it.
TEST_F(ScenarioApi, SettersOfTheInputTheValueStoreAndTheSkillsRequirements) {
    const std::string chunk = R"(
        host.player{ attrs = {[105] = 8, [106] = 9}, role_key = 'hero', treasure_level = 3 }
        host.skill(300101, { level = 1, requirement_a = 5, requirement_b = 6 })
        host.input{ cursor_x = 40, cursor_y = 50, typing = 1 }
        host.store('DefaultSkill_hero', 31100101)
        local index = host.call('Wareloft.ShortcutMgr', 'AddPreset', -1)
        assert(index == 0 and host.call('Wareloft.ShortcutMgr', 'IsPresetApplied') == false)
    )";
    ASSERT_EQ(Run(chunk), "");
    hostsim::Actor& player = host.MainPlayer();
    EXPECT_EQ(player.GetAttr(105, 0), 8);
    EXPECT_EQ(player.GetAttr(106, 0), 9);
    EXPECT_STREQ(player.GetRoleKey(), "hero");
    EXPECT_EQ(host.peers().treasures.GetLevel(), 3);
    ISkillObject* skill = host.skills().GetSkill(300101, 1, 0);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->GetRequirementA(0), 5);
    EXPECT_EQ(skill->GetRequirementB(0), 6);
    // Both start at 0, so 40 and 50 can only come from the call.
    int x = 0, y = 0;
    host.peers().input.GetCursorPos(&x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(host.tidings().IsTyping(), 1);
    EXPECT_EQ(host.peers().valueStore.GetValue("DefaultSkill_hero"), 31100101);
    // Setting names must match whole: cursor is refused although cursor_x is known.
    EXPECT_EQ(Run("host.input{ cursor = 1 }").find("no setting cursor") != std::string::npos, true);
}

// Shows how results are laid out: the return value first, then the outputs, where an output also
// takes an argument, as container goes in as 2 and comes back as 5. The count from select('#')
// matters because a trailing nil would count as a second value.
TEST_F(ScenarioApi, CallAndHooksWithoutARecord) {
    const std::string chunk = R"(
        local icon, value = host.call('Wareloft', 'GetItemIconInfo', 20100001)
        assert(icon == 1002, 'outputs come after the result')
        local container, unused, extra = host.call('Wareloft', 'ToServerLocation', 2, 0, 0)
        assert(container == 5, 'an output starts from its argument')
        assert(host.call('Wareloft', 'GetItemCategory', 10100001) == 2)
        assert(host.call('Wareloft', 'GetItemName', 20100002) == '大还丹', 'a text as the module gives it')
        assert(host.hook(16, nil) == 1, 'a drop without a record')
        assert(select('#', host.hook(22, nil, '#57')) == 1, 'no record comes back')
    )";
    EXPECT_EQ(Run(chunk), "");
}

// Writes a scenario file; its path.
std::string ScenarioFile(const std::string& text) {
    // mkstemp writes the unique name over the X's, so this must be a writable array and not a
    // pointer to a literal. The caller deletes the file.
    char path[] = "/tmp/scenarioXXXXXX";
    int fd = mkstemp(path);
    // Only the name is needed; the stream below opens the file itself, and this descriptor would
    // otherwise stay open.
    if (fd >= 0) close(fd);
    std::ofstream(path) << text;
    return path;
}

// One host plays all the scenarios in turn, so each ending must leave it fit for the next. An exit
// status counts only for Exited: false becomes 1, while 300 is out of range and ends as Failed
// with status 0. The endless loop wraps its work in pcall and starts over, so a time limit raised
// as an ordinary error would be caught and the scenario would go on.
TEST(RunScenario, ExitAndTheTimeLimitEndTheScenarioNotTheHost) {
    hostsim::StandIn host;
    ASSERT_TRUE(host.Boot());
    struct Case {
        const char* text;
        hostsim::ScenarioRun::End end;
        int status;
        const char* error;
    } cases[] = {
        {"pcall(os.exit, 3) error('not reached')", hostsim::ScenarioRun::End::Exited, 3, ""},
        {"os.exit(false)", hostsim::ScenarioRun::End::Exited, 1, ""},
        {"while true do pcall(function() while true do end end) end", hostsim::ScenarioRun::End::Failed, 0,
         "ran longer than its limit of 0.2 s"},
        {"os.exit(300)", hostsim::ScenarioRun::End::Failed, 0, "status is a whole number from 0 to 255"},
    };
    for (const Case& c : cases) {
        const std::string path = ScenarioFile(c.text);
        hostsim::ScenarioRun run = hostsim::RunScenario(host, path.c_str(), 0.2);
        std::remove(path.c_str());
        EXPECT_EQ(run.end, c.end) << c.text;
        EXPECT_EQ(run.exitStatus, c.status) << c.text;
        // For the cases without an error the fragment is "", which is found in any text, so only
        // end and status decide there.
        EXPECT_NE(run.error.find(c.error), std::string::npos) << c.text << ": " << run.error;
    }
    // The host is still there to stop its modules.
    host.Shutdown();
    EXPECT_TRUE(host.host().Modules().empty());
}

}  // namespace
