// The HP/MP reservoir through the real libraries in the stand-in host. The
// fixture writes the rows the tests stand on (its reservoirs, a general item,
// the reservoir table's row) over the demo world's.
#pragma once

#include <gtest/gtest.h>

#include <lua.hpp>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "Bytes.h"
#include "Events.h"
#include "HpMpReservoir.h"
#include "IHpMpContainer.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "ItemTables.h"
#include "LibrariesTest.h"
#include "ModuleKeys.h"
#include "host/IHostItem.h"
#include "host/UiHooks.h"

constexpr int RESERVOIR = 25900001;         // heals every 3 s: a drain of 2700 ms
constexpr int RESERVOIR_WITHOUT_ROW = 25900009;
constexpr int POTION = 25900100;            // a general item that is no reservoir
constexpr int CELL = 5;                     // the bag cell of the reservoir
constexpr int DRAIN_MS = 2700;

// A reservoir's four pools (player HP, player MP, pet HP, pet MP).
struct Pools {
    std::array<int, 4> current{1000, 1000, 1000, 1000};
    std::array<int, 4> total{1000, 1000, 1000, 1000};
    std::array<int, 4> heal{100, 100, 100, 100};
};

class Reservoir : public LibrariesTest {
protected:
    void BeforeStart() override {
        hostsim::DataTable& table = host.tables().Numbered(TABLE_RESERVOIR, reservoir_row::SIZE);
        bytes::Writer row(table.AddRow(std::string()), table.RowSize());
        row.I32(reservoir_row::ITEM_ID, RESERVOIR);
        row.U8(reservoir_row::INTERVAL, 3);
        PutGeneralItem(RESERVOIR, RESERVOIR_CLASS, RESERVOIR_SUBCLASS);
        PutGeneralItem(RESERVOIR_WITHOUT_ROW, RESERVOIR_CLASS, RESERVOIR_SUBCLASS);
        PutGeneralItem(POTION, '1', RESERVOIR_SUBCLASS);
    }
    void PutGeneralItem(int id, char itemClass, int subclass) {
        hostsim::DataTable* table = host.tables().FindNamed(TABLE_GENERAL_ITEMS);
        ASSERT_NE(table, nullptr);
        bytes::Writer row(table->AddRow(std::string()), table->RowSize());
        row.I32(general_record::ITEM_ID, id);
        row.U8(general_record::CLASS, static_cast<uint8_t>(itemClass));
        row.I16(general_record::SUBCLASS, static_cast<int16_t>(subclass));
    }

    IHpMpContainer* Module() { return static_cast<IHpMpContainer*>(host.registry().Lookup(KEY_HPMP_CONTAINER)); }
    IWareloft* Items() { return static_cast<IWareloft*>(host.registry().Lookup(KEY_WARELOFT)); }
    int ModuleId() { return host.host().FindEntry(std::string("HpMpContainer"))->id; }

    // An item with the pools in its instance, in a bag cell.
    IHostItem* Give(int cell, int id, const Pools& pools = Pools()) {
        std::map<size_t, std::string> patches;
        for (size_t pool = 0; pool < 4; ++pool) {
            const size_t at = item_instance::general::RESERVOIR_POOLS + pool * item_instance::reservoir_pool::SIZE;
            std::string bytes(item_instance::reservoir_pool::SIZE, '\0');
            bytes::Writer out(bytes.data(), bytes.size());
            out.I32(item_instance::reservoir_pool::CURRENT, pools.current[pool]);
            out.I32(item_instance::reservoir_pool::TOTAL, pools.total[pool]);
            out.U16(item_instance::reservoir_pool::HEAL_STEP, static_cast<uint16_t>(pools.heal[pool]));
            patches[at] = bytes;
        }
        IHostItem* item = host.Give(CONTAINER_BAG, cell, id, 1, patches);
        EXPECT_NE(item, nullptr) << id;
        return item;
    }
    // The server's reply to a request of the reservoir.
    static std::string Reply(int result, int op, int cell = 0) {
        std::string body(hpmp_result::SIZE, '\0');
        bytes::Writer out(body.data(), body.size());
        out.I16(hpmp_result::RESULT, static_cast<int16_t>(result));
        out.U8(hpmp_result::OP, static_cast<uint8_t>(op));
        out.U8(hpmp_result::BAG_CELL, static_cast<uint8_t>(cell));
        return body;
    }
    // A reservoir in bag cell CELL, put in by the server's answer.
    void PutIn(const Pools& pools = Pools()) {
        Give(CELL, RESERVOIR, pools);
        ASSERT_EQ(host.Server(MSG_HPMP, Reply(0, HPMP_OP_PUT, CELL)), 1);
        ASSERT_EQ(Module()->GetContainerPos(), CELL);
    }
    // MSG_COMMON of the refill option.
    int Option(int subKind, int zero, int autoRecover) {
        std::string body(common_hpmp_option::SIZE, '\0');
        bytes::Writer out(body.data(), body.size());
        out.U8(common_hpmp_option::KIND, COMMON_KIND_HPMP_OPTION);
        out.U8(common_hpmp_option::SUB_KIND, static_cast<uint8_t>(subKind));
        out.U8(common_hpmp_option::ZERO, static_cast<uint8_t>(zero));
        out.U8(common_hpmp_option::AUTO_RECOVER, static_cast<uint8_t>(autoRecover));
        return host.Server(MSG_COMMON, body);
    }
    // The server lowers (or raises) one pool of the item in a bag cell
    // (MSG_ITEM_ATTR, which the item module hands on as ITEM_ATTR_CHANGED).
    void PoolTo(int cell, int kind, int value) {
        std::string body(1 + 30, '\0');
        bytes::Writer out(body.data(), body.size());
        out.U8(0, 1);
        out.I8(1 + 0, CONTAINER_BAG);
        out.I8(1 + 2, static_cast<int8_t>(cell));
        out.U8(1 + 4, 1);
        out.U8(1 + 5, static_cast<uint8_t>(kind));
        out.I32(1 + 6, value);
        host.Server(MSG_ITEM_ATTR, body);
    }

    // The bytes a request of the reservoir carries.
    static std::string Bytes(std::initializer_list<int> values) {
        std::string out;
        for (int v : values) out += static_cast<char>(v);
        return out;
    }
    static std::string Relay(int npc, int op) {
        std::string body = Bytes({100, 0, 0, 0, 0, MSG_HPMP, op});
        bytes::Writer(body.data(), body.size()).I32(1, npc);
        return body;
    }
    std::vector<hostsim::Request> Sent() { return host.facts().TakeRequests(); }
    std::vector<std::string> InfoArgs() {
        std::vector<std::string> out;
        for (const auto& s : host.facts().TakeScripts())
            if (s.id == 605) out.push_back(s.args);
        return out;
    }
    // The referenced units of the bag item in a cell.
    int Referenced(int cell) {
        IHostItem* item = Items()->GetItem(CONTAINER_BAG, cell);
        return item ? item->GetAttr(ITEM_ATTR_REFERENCED) : -1;
    }
    // Runs a chunk in the UI scripts' Lua state; its results as numbers.
    std::vector<double> Lua(const std::string& chunk) {
        lua_State* L = host.ui().Lua();
        const int top = lua_gettop(L);
        std::vector<double> out;
        if (luaL_dostring(L, chunk.c_str()) != 0)
            ADD_FAILURE() << lua_tostring(L, -1);
        else
            for (int i = top + 1; i <= lua_gettop(L); ++i) out.push_back(lua_isnil(L, i) ? -999 : lua_tonumber(L, i));
        lua_settop(L, top);
        return out;
    }
};
