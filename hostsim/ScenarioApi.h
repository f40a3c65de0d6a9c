// The `host` table that scenarios use, installed into the UI module's Lua
// state (the state the modules' Lua functions live in, as the game's UI
// scripts do). scenarios/README describes every function; by source:
//
//   ScenarioDrive.cpp    event, server, tick, hook, paint, lock, grant, answer,
//                        open, give
//   ScenarioObserve.cpp  sent, fired, shown, events, calls, logs, sounds,
//                        cells, capacity, money (read)
//   ScenarioArrange.cpp  login, player, actor, target, money (set), skill,
//                        clock, patch, panel
//   ScenarioRecords.cpp  pack, unpack, row, gbk, utf8
//   ScenarioCalls.cpp    call (module interface operations by name)
//
// Every number a scenario hands over is range-checked before it becomes an
// integer; a wrong argument is a Lua error that names the function.
#pragma once

#include <string>

struct lua_State;

namespace hostsim {

class StandIn;

void InstallScenarioApi(lua_State* state, StandIn* host);

// How a scenario ended.
struct ScenarioRun {
    enum class End { Done, Failed, Exited };
    End end = End::Done;
    int exitStatus = 0;  // Exited: the status given to os.exit
    std::string error;   // Failed: the error and its traceback
};

// Runs a scenario file in the UI state. With a limit above 0 seconds, a
// scenario still running after it fails with an error. os.exit ends the
// scenario (not the process), so the caller still stops the modules.
ScenarioRun RunScenario(StandIn& host, const char* path, double limitSeconds = 0);

}  // namespace hostsim
