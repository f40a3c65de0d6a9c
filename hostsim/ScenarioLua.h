// What the functions of the scenarios' `host` table share (ScenarioApi.h
// lists them): the stand-in they drive, range-checked reads of their
// arguments and the pushing of results. Every function runs guarded
// (LuaSupport.h): a wrong argument throws LuaMistake naming the function,
// and the scenario gets a Lua error.
#pragma once

#include <lua.hpp>

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LuaSupport.h"
#include "Value.h"

namespace hostsim {

class StandIn;

namespace scenario {

// The stand-in of the `host` table the running function belongs to.
StandIn& HostOf(lua_State* L);

// A named function of the table.
struct Function {
    const char* name;
    lua_CFunction fn;
};

// The functions of each group of the table, ending with {nullptr, nullptr}.
extern const Function kDriveFunctions[];    // events, messages, hooks, ticks, the lock, boxes, dialogs, items
extern const Function kObserveFunctions[];  // what the modules did and what the host holds
extern const Function kArrangeFunctions[];  // setters of the host's state, the login
extern const Function kRecordFunctions[];   // pack, unpack, rows, texts
extern const Function kCallFunctions[];     // host.call

bool Given(lua_State* L, int index);
// An integer argument from min to max; `what` names it in the mistake.
long long Integer(lua_State* L, int index, long long min, long long max, const std::string& what);
int Int(lua_State* L, int index, const std::string& what);
// An optional integer: nil or nothing gives the fallback.
long long OptInteger(lua_State* L, int index, long long fallback, long long min, long long max, const std::string& what);
// An event parameter: a 32-bit word as on the host, given as a signed or an
// unsigned number (0xFFFFFFFF is -1).
intptr_t Word(lua_State* L, int index, const std::string& what);
// A string argument (its bytes).
std::string Bytes(lua_State* L, int index, const std::string& what);
// A table argument; its absolute index.
int Table(lua_State* L, int index, const std::string& what);
// The field `key` of the table at the absolute index `table`, read raw and
// left on the stack; false when it is nil (nothing is left then).
bool Field(lua_State* L, int table, const char* key);

void PushBytes(lua_State* L, const std::string& bytes);
// Integers and reals as numbers, texts as strings, pointers as their address (0 for null).
void PushValue(lua_State* L, const Value& value);
void PushValues(lua_State* L, const Values& values);
void SetField(lua_State* L, const char* key, lua_Number value);
void SetField(lua_State* L, const char* key, const std::string& value);
void SetFlag(lua_State* L, const char* key, bool value);

}  // namespace scenario
}  // namespace hostsim
