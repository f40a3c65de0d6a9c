// The item cells through the real library in the stand-in: hook records
// built field by field, items of the module's own factory put into cells,
// and a main player with the behaviour states a test sets.
#pragma once

#include <lua.hpp>

#include <initializer_list>
#include <string>
#include <vector>

#include "Events.h"
#include "ItemEvents.h"
#include "ItemMessages.h"
#include "PackageProtocol.h"
#include "TooltipRecords.h"
#include "WareloftFixture.h"
#include "host/UiHooks.h"

inline std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

inline std::string CellRecord(int container, int index) {
    Record r(hook_cell::SIZE);
    r.I32(hook_cell::CONTAINER, container).I32(hook_cell::INDEX, index);
    return r.Bytes();
}

inline std::string DropRecord(int sc, int si, int dc, int di, int count = -1) {
    Record r(hook_drop::SIZE);
    r.I32(hook_drop::SRC_CONTAINER, sc).I32(hook_drop::SRC_INDEX, si);
    r.I32(hook_drop::DST_CONTAINER, dc).I32(hook_drop::DST_INDEX, di).I32(hook_drop::COUNT, count);
    return r.Bytes();
}

inline std::string DrawRecord(int container, int index, int flags = 0, int x = 100, int y = 200, int w = 36,
                              int h = 36) {
    Record r(hook_draw::SIZE);
    r.I32(hook_draw::X, x).I32(hook_draw::Y, y).I32(hook_draw::W, w).I32(hook_draw::H, h);
    r.I32(hook_draw::CONTAINER, container).I32(hook_draw::INDEX, index).I32(hook_draw::FLAGS, flags);
    return r.Bytes();
}

inline std::string AnswerRecord(int style, int answer, int box, int user1 = 0, int user2 = 0, int user3 = 0) {
    Record r(hook_answer::SIZE);
    r.I32(hook_answer::STYLE, style).I32(hook_answer::ANSWER, answer).I32(hook_answer::BOX_ID, box);
    r.I32(hook_answer::USER1, user1).I32(hook_answer::USER2, user2).I32(hook_answer::USER3, user3);
    return r.Bytes();
}

// Items of the tests' own rows.
namespace cells {
inline constexpr int POTION = 71300001;      // a plain usable general item, stacks of 20
inline constexpr int OTHER_POTION = 71300002;
inline constexpr int TOOL = 71300003;        // applied to a target (class 'K')
inline constexpr int ASKING = 71300004;      // the item-action table shows a message first
inline constexpr int REPORTED = 71300005;    // the item-action table reports its result
inline constexpr int SCROLL = 71300006;      // a skill item (class 'S') of SKILL
inline constexpr int EXPANSION = 71300007;   // a bag-expansion item
inline constexpr int SERVICE = 71300008;     // the small panel's item (class 'F', subclass 196)
inline constexpr int COOLING = 71300009;     // linked to a skill with a cooldown
inline constexpr int SWORD = 71310001;       // equipment worn at position 3
inline constexpr int SKILL = 31500101;       // a skill of level 1
inline constexpr int COOLING_SKILL = 31100101;  // the demo world's skill of 1.5 s
inline constexpr int ACTION_MESSAGE = 55801; // what ASKING shows
inline constexpr int REPORT_MESSAGE = 55802;
}  // namespace cells

class CellsTest : public WareloftTest {
protected:
    void BeforeStart() override {
        using namespace cells;
        auto general = [&](int id, char cls, int subclass) {
            return GeneralRecord(id, cls, subclass).I8(general_record::MAX_STACK, 20).Text(general_record::NAME, "物品");
        };
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, general(POTION, '1', 11).I8(general_record::DROPPABLE, 1));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, general(OTHER_POTION, '1', 12));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, general(TOOL, 'K', 30));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, general(ASKING, '1', 13));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, general(REPORTED, '1', 14));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE,
               general(SCROLL, 'S', 40).I32(general_record::LINKED_SKILL, SKILL).I32(general_record::SOUND, 77));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, general(EXPANSION, ':', 237));
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, general(SERVICE, 'F', 196));
        const Record cooling = general(COOLING, '1', 16).I32(general_record::LINKED_SKILL, COOLING_SKILL);
        AddRow(TABLE_GENERAL_ITEMS, general_record::SIZE, cooling);
        // Linked skills are read from the general items by number.
        host.tables().FindNumbered(TABLE_GENERAL_BY_NUMBER)->AddRow(cooling.Bytes());
        Record sword(equip_record::SIZE);
        sword.I32(equip_record::ITEM_ID, SWORD).Text(equip_record::NAME, "剑").I8(equip_record::POSITION, 3);
        sword.I32(equip_record::DURABILITY, -1).I16(equip_record::MIN_LEVEL, -1).I16(equip_record::MAX_LEVEL, -1);
        sword.I32(equip_record::SOUND, 88).I8(equip_record::DROPPABLE, 1);
        AddRow(TABLE_EQUIPMENT, equip_record::SIZE, sword);

        // The item-action table: ASKING shows its message, REPORTED reports.
        hostsim::DataTable& actions = host.tables().Numbered(TABLE_ITEM_ACTIONS, 22);
        actions.AddRow(Record(22).I32(0, ASKING).I8(4, 1).I32(5, ACTION_MESSAGE).Bytes());
        actions.AddRow(Record(22).I32(0, REPORTED).I8(4, 2).I32(5, REPORT_MESSAGE).I32(9, 3).Bytes());
        // The skill's record in the numbered skill table and in the skill data.
        Record skill(skill_record::SIZE);
        skill.I32(skill_record::SKILL_ID, SKILL).Text(skill_record::NAME, "技能");
        host.tables().Numbered(TABLE_SKILL_RECORDS, skill_record::SIZE).AddRow(skill.Bytes());
        host.tables().FindNamed(hostsim::SKILL_LEVEL_TABLE)->AddRow(skill.Bytes());
    }

    // The main player, made when there is none.
    hostsim::Actor& Player() {
        if (!host.actors().mainPlayer) host.actors().Add(77, 0x7700000001ull, true);
        return *host.actors().mainPlayer;
    }

    hostsim::HookResult Hook(int kind, const std::string& record) { return host.Hook(kind, record); }
    std::vector<hostsim::Request> Sent() { return host.facts().TakeRequests(); }
    std::vector<hostsim::RaisedEvent> Raised(int type = 0, int code = 0) {
        std::vector<hostsim::RaisedEvent> out;
        for (const hostsim::RaisedEvent& e : host.facts().TakeRaised())
            if ((type == 0 || e.type == type) && (code == 0 || e.code == code)) out.push_back(e);
        return out;
    }
    // The numbers of the messages shown since the last call.
    std::vector<int> Shown() {
        std::vector<int> ids;
        for (const hostsim::Message& m : host.facts().TakeMessages()) ids.push_back(m.id);
        return ids;
    }
    // An item of the module's factory in a cell, with its count.
    IHostItem* Give(int container, int cell, int id, int count = 1) {
        IHostItem* item = host.Give(container, cell, id, count);
        EXPECT_NE(item, nullptr) << id;
        return item;
    }
    // Calls a Lua function of the modules with number arguments: its first
    // result as a number (0 without one).
    double CallLua(const char* name, std::initializer_list<double> args = {}) {
        lua_State* L = host.ui().Lua();
        const int top = lua_gettop(L);
        lua_getglobal(L, name);
        for (double a : args) lua_pushnumber(L, a);
        EXPECT_EQ(lua_pcall(L, static_cast<int>(args.size()), LUA_MULTRET, 0), 0) << name;
        const double result = lua_gettop(L) > top ? lua_tonumber(L, top + 1) : 0;
        lua_settop(L, top);
        return result;
    }
    // Forgets everything the start and the arranging left.
    void Forget() {
        host.facts().TakeRequests();
        host.facts().TakeRaised();
        host.facts().TakeMessages();
        host.facts().TakeScripts();
    }
};
