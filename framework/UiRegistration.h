// A module's UI hooks and Lua functions: tables of rows registered with the
// host's UI module at module start, in table order, and dropped together at
// module stop. The rows name member functions through the trampolines of
// Trampolines.h, which reach the module through its singleton.
#pragma once

#include <cstddef>
#include <span>

#include "StoredText.h"
#include "host/IVistapane.h"

// One UI hook: its kind, the callback, the container or control it is for
// (0: any) and the flag.
struct HookRow {
    int kind;
    UiHookCallback callback;
    int filter;
    int flag;
};

// One Lua function under the name the UI scripts call.
struct LuaRow {
    RowName name;
    LuaFunction function;
};

// RegisterHook(kind, callback, module id, filter, 0, 0, flag) per row, in order.
void RegisterHooks(IVistapane* ui, int moduleId, std::span<const HookRow> rows);
// RegisterLuaFunction(name, function, module id) per row, in order.
void RegisterLuaFunctions(IVistapane* ui, int moduleId, std::span<const LuaRow> rows);
// At module stop: every hook and Lua function of the module goes.
void UnregisterFromUi(IVistapane* ui, int moduleId);
