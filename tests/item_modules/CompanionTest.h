// The companion modules of the item library through the real Wareloft in the
// stand-in, with a main player and small helpers: skills learned with the
// world's records, items arriving in the bag through package replies, cell
// records, and the images drawn.
#pragma once

#include <lua.hpp>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "Events.h"
#include "ServerRecords.h"
#include "SkillIds.h"
#include "WareloftFixture.h"
#include "host/UiHooks.h"

// One image draw: the image's path, x, y and frame.
using ImageDraw = std::tuple<std::string, int, int, int>;

class CompanionTest : public WareloftTest {
protected:
    void SetUp() override {
        WareloftTest::SetUp();
        host.MainPlayer();
    }

    // The player learns the skill of a level id, its record the world's row
    // of that level; the skill's level is `level`.
    hostsim::HostSkill& Learn(int levelId, int level) {
        hostsim::DataTable* levels = host.tables().FindNamed(hostsim::SKILL_LEVEL_TABLE);
        const unsigned char* row = levels ? levels->Row(levelId) : nullptr;
        EXPECT_NE(row, nullptr) << levelId;
        std::string record = row ? std::string(reinterpret_cast<const char*>(row), levels->RowSize()) : std::string();
        return host.LearnSkill(SkillFamily(levelId), level, 0, record);
    }

    // Items arriving in the bag: one package reply with their instances.
    void Arrive(const std::vector<Record>& instances) {
        host.Server(MSG_PACKAGE,
                    ContainersReply({ContainerRecord(SERVER_CONTAINER_BAG,
                                                     InstancesBody(static_cast<int>(instances.size()), 9, instances))}));
    }
    // One new stack of `count` of an item in a bag cell, with a GUID of its own.
    Record NewStack(int id, int cell, int count = 1) { return ItemInstance(id, cell, count, ++m_guid); }

    // A cell-draw record.
    static std::string CellDraw(int container, int index, int x, int y, int flags = 0, int w = 36, int h = 36) {
        Record r(hook_draw::SIZE);
        r.I32(hook_draw::X, x).I32(hook_draw::Y, y).I32(hook_draw::W, w).I32(hook_draw::H, h);
        r.I32(hook_draw::CONTAINER, container).I32(hook_draw::INDEX, index).I32(hook_draw::FLAGS, flags);
        return r.Bytes();
    }
    // A record of the cell hooks (click, drag begin and end, query).
    static std::string CellRecord(int container, int index) {
        Record r(hook_query_cell::SIZE);
        r.I32(hook_cell::CONTAINER, container).I32(hook_cell::INDEX, index);
        return r.Bytes();
    }
    static std::string Drop(int srcContainer, int srcIndex, int dstContainer, int dstIndex) {
        Record r(hook_drop::SIZE);
        r.I32(hook_drop::SRC_CONTAINER, srcContainer).I32(hook_drop::SRC_INDEX, srcIndex);
        r.I32(hook_drop::DST_CONTAINER, dstContainer).I32(hook_drop::DST_INDEX, dstIndex);
        return r.Bytes();
    }

    // The images drawn since the mark.
    std::vector<ImageDraw> ImagesSince(const hostsim::StandIn::Mark& mark) {
        std::vector<ImageDraw> out;
        for (const hostsim::CallRecord& call : host.CallsSince(mark, "IImage::Draw"))
            out.emplace_back(call.values[0].Text(), static_cast<int>(call.values[1].Int()),
                             static_cast<int>(call.values[2].Int()), static_cast<int>(call.values[3].Int()));
        return out;
    }

    // Calls a Lua function of the modules with integer arguments; its first
    // result as a number (0 without one).
    double CallLua(const char* name, std::initializer_list<int> args) {
        lua_State* L = host.ui().Lua();
        const int top = lua_gettop(L);
        lua_getglobal(L, name);
        for (int arg : args) lua_pushinteger(L, arg);
        EXPECT_EQ(lua_pcall(L, static_cast<int>(args.size()), 1, 0), 0) << name;
        const double result = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : 0.0;
        lua_settop(L, top);
        return result;
    }

private:
    uint64_t m_guid = 0x0000009100000000ull;
};
