// Lua calls: the first byte picks one of the modules' Lua functions (by
// name order), the rest are its arguments, each a type byte and a value:
// 'n' and 8 bytes of a double, 'i' and 4 bytes of an int32, 's' and a length
// byte then the bytes, 'b' and one byte, anything else nil.
#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Fuzz.h"

namespace fuzz {

void RunOne(hostsim::StandIn& host, const std::string& input) {
    const auto& functions = host.ui().LuaFunctions();
    if (input.empty() || functions.empty()) return;
    std::vector<std::string> names;
    for (const auto& entry : functions) names.push_back(entry.first);
    const std::string& name = names[static_cast<unsigned char>(input[0]) % names.size()];

    lua_State* L = host.ui().Lua();
    int top = lua_gettop(L);
    lua_getglobal(L, name.c_str());
    int args = 0;
    for (size_t pos = 1; pos < input.size() && args < 16; ++args) {
        char type = input[pos++];
        if (type == 'n' && pos + 8 <= input.size()) {
            double value;
            std::memcpy(&value, input.data() + pos, 8);
            pos += 8;
            lua_pushnumber(L, value);
        } else if (type == 'i' && pos + 4 <= input.size()) {
            int32_t value;
            std::memcpy(&value, input.data() + pos, 4);
            pos += 4;
            lua_pushinteger(L, value);
        } else if (type == 's' && pos < input.size()) {
            size_t wanted = static_cast<unsigned char>(input[pos]);
            ++pos;
            size_t length = std::min(wanted, input.size() - pos);
            lua_pushlstring(L, input.data() + pos, length);
            pos += length;
        } else if (type == 'b' && pos < input.size()) {
            lua_pushboolean(L, input[pos++] != 0);
        } else {
            lua_pushnil(L);
        }
    }
    // A module's Lua function never raises an error; one that does is a fault
    // the fuzzer should see.
    if (lua_pcall(L, args, LUA_MULTRET, 0) != 0) {
        std::fprintf(stderr, "fuzz: %s raised: %s\n", name.c_str(), lua_tostring(L, -1));
        std::abort();
    }
    lua_settop(L, top);
}

}  // namespace fuzz
