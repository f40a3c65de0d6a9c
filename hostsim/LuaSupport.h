// What the stand-in's Lua functions (the world's data-file builtins and the
// scenarios' `host` table) share: numbers become integers only inside the
// range their use allows, and the C++ work of a function runs where a Lua
// error cannot jump over it.
//
// Lua 5.1 reports errors with a long jump, which must not cross C++ frames
// that hold objects. GuardedCall runs the C++ body; the body reports a
// mistake by throwing LuaMistake (any std::exception, an allocation that
// fails included, is reported the same way), and the Lua error is raised
// only after the body's frame is gone.
#pragma once

#include <lua.hpp>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace hostsim {

struct LuaMistake : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The integer at `index` when it is a finite whole number from min to max;
// false (and *out untouched) otherwise, also for a value that is no number.
bool LuaInteger(lua_State* L, int index, long long min, long long max, long long* out);

// The integer at `index`, or a LuaMistake "<what> must be a whole number from <min> to <max>".
long long CheckedInteger(lua_State* L, int index, long long min, long long max, const std::string& what);

// Runs body(L), which answers the number of its results; a thrown exception
// becomes a Lua error with its text.
template <class Body>
int GuardedCall(lua_State* L, Body body) {
    char error[512] = "";
    int results = 0;
    try {
        results = body(L);
    } catch (const std::exception& e) {
        std::snprintf(error, sizeof error, "%s", e.what());
    } catch (...) {
        std::snprintf(error, sizeof error, "%s", "an unknown failure");
    }
    if (error[0]) return luaL_error(L, "%s", error);
    return results;
}

// A lua_CFunction that runs F guarded.
template <int (*F)(lua_State*)>
int Guarded(lua_State* L) {
    return GuardedCall(L, F);
}

}  // namespace hostsim
