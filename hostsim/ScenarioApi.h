// The `host` table that scenarios use, installed into the UI module's Lua
// state (the state the modules' Lua functions live in, as the game's UI
// scripts do):
//
//   host.event(type, code, p1, p2, p3, p4)   -> the dispatch result
//   host.server(msgId, body)                 -> dispatches a server message
//   host.tick(ms)                            advances the clocks, ticks every module
//   host.hook(kind, record [, controlPath])  -> result, the record's bytes after the call
//   host.pack(fmt, ...), host.unpack(fmt, s [, pos])
//        little-endian: b B h H i4 I4 z s1 x[N] c<N>
//   host.sent()    -> requests since the last call: {path, msg, func, lock, bytes}
//   host.fired()   -> script events since the last call: {id, name, args}
//   host.shown()   -> messages since the last call: {kind, id, text} (UTF-8)
//   host.lock(mode)  "grant" (default), "refuse" or "hold";  host.grant()
//   host.answer(answer [, box])  answers a message box (the last one by default)
//   host.cells(container) -> the filled cells: {index, id, count}
//   host.login()   logs the world's character in (MSG_ROLE_DATA) -> the dispatch result
//   host.money()   -> the item module's money values: {money1, gold, silver1, silver2}
//   host.row(layout, fields) -> a record packed with a layout of the world
//   host.open(moduleKey [, mode]) -> true when the UI opened that workshop
//        module's dialog (its OpenDialog)
//   host.give(container, cell, id, count [, patches]) -> true when an item of
//        the item module's factory was put there; patches {[offset] = bytes}
//        are written over its instance
//   host.paint(control [, times]) -> paints a dialog control; the images drawn
//        ("path, x, y, frame, mode, colour" each)
//   host.gbk(text), host.utf8(text)
#pragma once

#include <string>

struct lua_State;

namespace hostsim {

class StandIn;

void InstallScenarioApi(lua_State* state, StandIn* host);

// Runs a scenario file in the UI state; false with the error and its
// traceback in `error`.
bool RunScenario(StandIn& host, const char* path, std::string* error);

}  // namespace hostsim
