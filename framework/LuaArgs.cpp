// How the Lua trampolines read their arguments and push texts, and the hook
// and Lua callbacks that do nothing. A Lua function of a module never raises
// a Lua error, so nothing here does either.
#include <climits>
#include <cstdint>

#include "Trampolines.h"

namespace trampoline {

int ReadInt(lua_State* L, int index) {
    lua_Number value = lua_tonumber(L, index);
    if (value != value) return 0;
    if (value <= static_cast<lua_Number>(INT_MIN)) return INT_MIN;
    if (value >= static_cast<lua_Number>(INT_MAX)) return INT_MAX;
    return static_cast<int>(value);
}

unsigned ReadUnsigned(lua_State* L, int index) {
    lua_Number value = lua_tonumber(L, index);
    if (!(value > 0)) return 0;  // NaN too
    if (value >= static_cast<lua_Number>(UINT32_MAX)) return UINT32_MAX;
    return static_cast<unsigned>(value);
}

double ReadNumber(lua_State* L, int index) {
    lua_Number value = lua_tonumber(L, index);
    return value != value ? 0.0 : static_cast<double>(value);
}

bool ReadBool(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }

std::string_view ReadText(lua_State* L, int index, size_t maxBytes) {
    int type = lua_type(L, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return std::string_view();
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    if (!text) return std::string_view();
    return std::string_view(text, length < maxBytes ? length : maxBytes);
}

bool Absent(lua_State* L, int index) { return lua_isnoneornil(L, index); }

void PushText(lua_State* L, const char* text) { lua_pushstring(L, text ? text : ""); }

}  // namespace trampoline

int NoOpHookCallback(unsigned char*, IUiControl*) { return 0; }

int NoOpLua(lua_State*) { return 0; }
