/*
 * Binds the scenario functions to a host and runs a scenario file under a watch. The helpers in
 * the scenario namespace check arguments and push results for those functions, throwing LuaMistake
 * on a bad type. RunScenario installs the table, fills g_run, sets the count hook and calls the
 * file; the hook and os.exit both end the run by raising a Lua error, and g_run tells afterwards
 * which of the two it was. Since g_run is a single global, only one scenario can run at a time.
 */
#include "ScenarioApi.h"

#include <cstdio>
#include <cstring>

#include "ScenarioLua.h"
#include "StandIn.h"
#include "WallClock.h"

namespace hostsim {

namespace scenario {

// The first upvalue is the host pointer that InstallScenarioApi binds to each closure, so this
// works only inside functions registered there.
StandIn& HostOf(lua_State* L) { return *static_cast<StandIn*>(lua_touserdata(L, lua_upvalueindex(1))); }

bool Given(lua_State* L, int index) { return !lua_isnoneornil(L, index); }

long long Integer(lua_State* L, int index, long long min, long long max, const std::string& what) {
    return CheckedInteger(L, index, min, max, what);
}

int Int(lua_State* L, int index, const std::string& what) {
    return static_cast<int>(CheckedInteger(L, index, INT_MIN, INT_MAX, what));
}

// An absent or nil argument gives the fallback as it is, without a range check.
long long OptInteger(lua_State* L, int index, long long fallback, long long min, long long max, const std::string& what) {
    return Given(L, index) ? CheckedInteger(L, index, min, max, what) : fallback;
}

intptr_t Word(lua_State* L, int index, const std::string& what) {
    const long long v = OptInteger(L, index, 0, INT32_MIN, UINT32_MAX, what);
    // Both spellings of a 32-bit word are taken: 4294967295 and -1 each become -1, sign-extended
    // where intptr_t is wider.
    return static_cast<intptr_t>(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

std::string Bytes(lua_State* L, int index, const std::string& what) {
    // Testing the type first refuses numbers, which lua_tolstring would otherwise accept and turn
    // into strings on the stack.
    if (lua_type(L, index) != LUA_TSTRING) throw LuaMistake(what + " must be a string");
    size_t length = 0;
    const char* bytes = lua_tolstring(L, index, &length);
    // The explicit length keeps zero bytes inside the string.
    return std::string(bytes, length);
}

int Table(lua_State* L, int index, const std::string& what) {
    if (!lua_istable(L, index)) throw LuaMistake(what + " must be a table");
    // A relative index is made absolute so that it still names the table after more pushes: with
    // five values on the stack, -1 becomes 5.
    return index > 0 ? index : lua_gettop(L) + index + 1;
}

// On true the value stays on the stack and the caller pops it; on false the stack is as before.
// The table index must be absolute, because the key is pushed before the lookup.
bool Field(lua_State* L, int table, const char* key) {
    lua_pushstring(L, key);
    lua_rawget(L, table);
    if (!lua_isnil(L, -1)) return true;
    lua_pop(L, 1);
    return false;
}

void PushBytes(lua_State* L, const std::string& bytes) { lua_pushlstring(L, bytes.data(), bytes.size()); }

void PushValue(lua_State* L, const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Integer: lua_pushnumber(L, static_cast<lua_Number>(value.Int())); break;
    case Value::Kind::Real: lua_pushnumber(L, value.Real()); break;
    case Value::Kind::Text: PushBytes(L, value.Text()); break;
    case Value::Kind::Pointer: lua_pushnumber(L, static_cast<lua_Number>(value.Address())); break;
    }
}

void PushValues(lua_State* L, const Values& values) {
    lua_createtable(L, static_cast<int>(values.size()), 0);
    for (size_t i = 0; i < values.size(); ++i) {
        PushValue(L, values[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}

void SetField(lua_State* L, const char* key, lua_Number value) {
    lua_pushnumber(L, value);
    lua_setfield(L, -2, key);
}

void SetField(lua_State* L, const char* key, const std::string& value) {
    PushBytes(L, value);
    lua_setfield(L, -2, key);
}

void SetFlag(lua_State* L, const char* key, bool value) {
    lua_pushboolean(L, value);
    lua_setfield(L, -2, key);
}

}  // namespace scenario

namespace {

// The run of the scenario in progress: its time limit and an os.exit that was asked for.
struct RunState {
    lua_State* main = nullptr;
    bool limited = false;
    double seconds = 0;
    double deadline = 0;
    bool exitAsked = false;
    int exitStatus = 0;
};
RunState g_run;

void Watch(lua_State* L, lua_Debug*);

// From now on the watch runs before every instruction (of this thread and
// the scenario's main one), so the next instruction after a pcall that
// caught the end raises it again, up to the scenario's own level.
void WatchEveryInstruction(lua_State* L) {
    lua_sethook(L, Watch, LUA_MASKCOUNT, 1);
    if (g_run.main && g_run.main != L) lua_sethook(g_run.main, Watch, LUA_MASKCOUNT, 1);
}

// The error value of os.exit, told apart from the scenario's own errors.
char g_exitMarker;

void RaiseExit(lua_State* L) {
    lua_pushlightuserdata(L, &g_exitMarker);
    lua_error(L);
}

// Runs every thousand instructions: past the limit it fails the scenario,
// after an os.exit it ends it, and then before every instruction, so a pcall
// in the scenario cannot hold either off.
void Watch(lua_State* L, lua_Debug*) {
    // Tested before the time limit, so a scenario that has asked to exit is not reported as too
    // slow.
    if (g_run.exitAsked) RaiseExit(L);
    if (g_run.limited && MonotonicSeconds() > g_run.deadline) {
        // Must come before luaL_error, which does not return.
        WatchEveryInstruction(L);
        char text[96];
        std::snprintf(text, sizeof text, "the scenario ran longer than its limit of %g s", g_run.seconds);
        luaL_error(L, "%s", text);
    }
}

// os.exit([status]): ends the scenario; the runner stops the modules and
// exits with the status (true 0, false 1, a number from 0 to 255).
int Exit(lua_State* L) {
    int status = 0;
    if (lua_isboolean(L, 1)) {
        status = lua_toboolean(L, 1) ? 0 : 1;
    } else if (!lua_isnoneornil(L, 1)) {
        long long value = 0;
        if (!LuaInteger(L, 1, 0, 255, &value)) return luaL_error(L, "os.exit: the status is a whole number from 0 to 255");
        status = static_cast<int>(value);
    }
    // The request is stored before raising, because Watch reads it to raise the exit again if a
    // pcall or a coroutine swallows the first error.
    g_run.exitAsked = true;
    g_run.exitStatus = status;
    WatchEveryInstruction(L);
    RaiseExit(L);
    return 0;
}

int Traceback(lua_State* L) {
    // The exit marker passes through unchanged, since it is no message and needs no traceback.
    if (lua_touserdata(L, 1) == &g_exitMarker) return 1;
    const char* message = lua_tostring(L, 1);
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_pushstring(L, message ? message : "(error without a message)");
    // Level 2 starts the trace above this handler and the traceback function itself.
    lua_pushinteger(L, 2);
    lua_call(L, 2, 1);
    return 1;
}

}  // namespace

void InstallScenarioApi(lua_State* L, StandIn* host) {
    const scenario::Function* groups[] = {scenario::kDriveFunctions, scenario::kObserveFunctions,
                                         scenario::kArrangeFunctions, scenario::kRecordFunctions,
                                         scenario::kCallFunctions};
    lua_newtable(L);
    for (const scenario::Function* group : groups) {
        for (const scenario::Function* f = group; f->name; ++f) {
            lua_pushlightuserdata(L, host);
            lua_pushcclosure(L, f->fn, 1);
            lua_setfield(L, -2, f->name);
        }
    }
    lua_setglobal(L, "host");
    lua_getglobal(L, "os");
    // A state without an os library simply gets no exit function.
    if (lua_istable(L, -1)) {
        lua_pushcfunction(L, Exit);
        lua_setfield(L, -2, "exit");
    }
    lua_pop(L, 1);
}

ScenarioRun RunScenario(StandIn& host, const char* path, double limitSeconds) {
    lua_State* L = host.ui().Lua();
    InstallScenarioApi(L, &host);
    g_run = RunState();
    g_run.main = L;
    g_run.limited = limitSeconds > 0;
    g_run.seconds = limitSeconds;
    // The clock starts before the file is loaded, so loading counts towards the limit.
    g_run.deadline = MonotonicSeconds() + limitSeconds;
    lua_sethook(L, Watch, LUA_MASKCOUNT, 1000);
    lua_pushcfunction(L, Traceback);
    // The handler's position is kept both for lua_pcall and for restoring the stack at the end.
    const int handler = lua_gettop(L);
    ScenarioRun run;
    // A load failure skips the call and leaves its message on top of the stack, without a
    // traceback because the handler never ran.
    const bool ok = luaL_loadfile(L, path) == 0 && lua_pcall(L, 0, 0, handler) == 0;
    // An exit also makes lua_pcall fail, so it has to be told apart before the failure case.
    if (g_run.exitAsked) {
        run.end = ScenarioRun::End::Exited;
        run.exitStatus = g_run.exitStatus;
    } else if (!ok) {
        run.end = ScenarioRun::End::Failed;
        // The text is copied into the result here, before lua_settop drops the Lua string that
        // holds it.
        run.error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "unknown error";
    }
    // Drops the handler and whatever lies above it, leaving the UI state's stack as it was before
    // the run.
    lua_settop(L, handler - 1);
    // The UI state outlives the scenario, so the hook must not stay on it.
    lua_sethook(L, nullptr, 0, 0);
    g_run = RunState();
    return run;
}

}  // namespace hostsim
