/*
 * Reads Lua numbers as C++ integers, accepting only exact whole values in a given range.
 */
#include "LuaSupport.h"

#include <cmath>

namespace hostsim {

bool LuaInteger(lua_State* L, int index, long long min, long long max, long long* out) {
    // The type is tested directly because lua_isnumber would also accept a numeric string such as
    // "12".
    if (lua_type(L, index) != LUA_TNUMBER) return false;
    const double number = lua_tonumber(L, index);
    // Whole numbers only, and only where a double still counts in ones.
    if (!std::isfinite(number) || std::floor(number) != number || std::fabs(number) > 9007199254740992.0) return false;
    // The cast comes after the finite and size checks, so the value fits a long long.
    const long long value = static_cast<long long>(number);
    if (value < min || value > max) return false;
    *out = value;
    return true;
}

long long CheckedInteger(lua_State* L, int index, long long min, long long max, const std::string& what) {
    long long value = 0;
    if (!LuaInteger(L, index, min, max, &value))
        throw LuaMistake(what + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}

}  // namespace hostsim
