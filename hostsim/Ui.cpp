/*
 * Plays the host's user interface in memory: controls made when first asked for, a Lua state, the
 * cursors, message boxes and the hooks that modules register. Interface calls are logged, and
 * script events and message boxes also go to the facts. Hooks live in m_hooks in order of
 * registration; CallHooks reads them through lists cached by kind, so each change to m_hooks has
 * to be followed by HooksChanged or the lists go stale.
 */
#include "Ui.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Bytes.h"
#include "host/UiHooks.h"
#include "kernel.h"

namespace hostsim {

namespace {

// The script events' names, from the rows the libraries hold. The stand-in
// keeps its own table so that it runs none of the libraries' load-time code
// (the log-file cap, the mail object) itself: those are the libraries' own.
struct ScriptEventRow {
    int id;
    const char* name;
};
const ScriptEventRow kScriptEventNames[] = {
#include "ScriptEventNames.inc"
};

const char* ScriptEventName(int id) {
    for (const ScriptEventRow& row : kScriptEventNames)
        if (row.id == id) return row.name;
    return nullptr;
}

}  // namespace

void UiControl::GetRect(UiRect* out) {
    if (out) *out = UiRect{rect.x, rect.y, rect.w, rect.h};
}

int UiControl::GetValue(UIValue* out) {
    m_calls.Add("IUiControl::GetValue", Args(m_path));
    if (out) *out = current;
    return 0;
}

int UiControl::SetProperty(const UIValue* value) {
    if (!value) return -1;
    m_calls.Add("IUiControl::SetProperty", Args(m_path, value->kind, value->sub, value->number, value->text));
    m_properties[value->kind] = *value;
    // m_properties keeps just the latest value of a kind, so layout values are also kept by sub,
    // where one does not overwrite another.
    if (value->kind == UIVALUE_LAYOUT) m_layout[value->sub] = *value;
    return 0;
}

int UiControl::SetValue(UIValue* value) {
    if (!value) return -1;
    m_calls.Add("IUiControl::SetValue", Args(m_path, value->kind, value->sub, value->number, value->text));
    if (value->kind == UIVALUE_LAYOUT) value->number = current.number;  // the layout kind: the control gives its number
    // The value is both input and output. A prepared answer for the kind and sub replaces the
    // number, even the layout one set above, and only then does current change. With an answer of
    // 7 and a passed number of 0, the log shows 0, while the caller, current and m_values get 7.
    auto answer = answers.find({value->kind, value->sub});
    if (answer != answers.end()) {
        value->number = answer->second;
        current = *value;
    }
    m_values.push_back(*value);
    return 0;
}

void LuaTableHelper::SetNumberField(lua_State* state, const char* key, double value, int index) {
    m_calls.Add("ILuaTableHelper::SetNumberField", Args(key, value, index));
    // The table has to be on top of the stack; index is only logged. The pushed value moves the
    // table to -2, and lua_setfield pops that value again, so the stack keeps its height.
    if (!state || !key || !lua_istable(state, -1)) return;
    lua_pushnumber(state, value);
    lua_setfield(state, -2, key);
}

void LuaTableHelper::SetStringField(lua_State* state, const char* key, const char* text) {
    m_calls.Add("ILuaTableHelper::SetStringField", Args(key, text));
    if (!state || !key || !lua_istable(state, -1)) return;
    // A null text is stored as an empty string, because lua_pushstring would push nil for it and
    // assigning nil removes the field.
    lua_pushstring(state, text ? text : "");
    lua_setfield(state, -2, key);
}

Vistapane::Vistapane(CallLog& calls, Facts& facts) : m_calls(calls), m_facts(facts), m_luaHelper(calls) {
    m_lua = luaL_newstate();
    luaL_openlibs(m_lua);
}

Vistapane::~Vistapane() { lua_close(m_lua); }

namespace {
// The id a path "#<id>" names, or -1.
int IdOfPath(const std::string& path) {
    // At most nine digits after the '#', so the largest id, 999999999, fits an int without
    // overflow. "#12" gives 12; "#" and "#1a" give -1.
    if (path.size() < 2 || path.size() > 10 || path[0] != '#') return -1;
    int id = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] < '0' || path[i] > '9') return -1;
        id = id * 10 + (path[i] - '0');
    }
    return id;
}
}  // namespace

UiControl* Vistapane::Control(const std::string& path) {
    // The first request for a path makes its control and later ones return the same object.
    // Controls are held by pointer, so the address stays good until RemoveControl. "#12" gets id
    // 12 and the dialog rectangle; a path without such an id takes the next number.
    auto& slot = m_controls[path];
    if (!slot) {
        const int id = IdOfPath(path);
        slot = id >= 0 ? std::make_unique<UiControl>(m_calls, path, id, kDialogControlRect)
                       : std::make_unique<UiControl>(m_calls, path, m_nextControlId++);
    }
    return slot.get();
}

UiControl* Vistapane::DialogControl(int id) { return Control("#" + std::to_string(id)); }

void Vistapane::RemoveControl(const std::string& path) {
    auto it = m_controls.find(path);
    if (it == m_controls.end()) return;
    // Cleared before the erase destroys the control, or m_focus would be left dangling.
    if (m_focus == it->second.get()) m_focus = nullptr;
    m_controls.erase(it);
}

IUiControl* Vistapane::FindControl(const char* path) {
    m_calls.Add("IVistapane::FindControl", Args(path));
    return path ? Control(path) : nullptr;
}

int Vistapane::FireScriptEvent(int scriptEventId, const char* format, ...) {
    if (!m_facts.Keeping() && !m_calls.Recording()) {  // nothing is kept, so nothing is formatted
        m_calls.Add("IVistapane::FireScriptEvent");
        return 0;
    }
    // Longer text is cut to 4095 characters and a zero. Without a format, both the text and the
    // values stay empty.
    char text[4096] = "";
    Values values;
    if (format) {
        va_list args;
        va_start(args, format);
        values = FormatValues(format, args);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    m_calls.Add("IVistapane::FireScriptEvent", Args(scriptEventId, text));
    const char* name = ScriptEventName(scriptEventId);
    // An id with no row in the name table is still recorded, with an empty name.
    m_facts.Add(ScriptEvent{scriptEventId, name ? name : "", text, std::move(values)});
    return 0;
}

int Vistapane::RegisterHook(int hookKind, UiHookCallback callback, int moduleId, int filter, int reserved1,
                            int reserved2, int flag) {
    m_calls.Add("IVistapane::RegisterHook", Args(hookKind, moduleId, filter, reserved1, reserved2, flag));
    if (!callback) return -1;
    // Duplicates are not looked for: a callback registered twice is called twice.
    m_hooks.push_back({hookKind, callback, moduleId, filter, flag});
    HooksChanged();
    return 0;
}

int Vistapane::UnregisterModule(int moduleId) {
    m_calls.Add("IVistapane::UnregisterModule", Args(moduleId));
    m_hooks.erase(std::remove_if(m_hooks.begin(), m_hooks.end(), [&](const HookEntry& h) { return h.moduleId == moduleId; }),
                  m_hooks.end());
    HooksChanged();
    // The global is set to nil before the erase, since its name is the map key. Scripts then find
    // nil instead of a function whose module is gone.
    for (auto it = m_luaFunctions.begin(); it != m_luaFunctions.end();) {
        if (it->second == moduleId) {
            lua_pushnil(m_lua);
            lua_setglobal(m_lua, it->first.c_str());
            it = m_luaFunctions.erase(it);
        } else {
            ++it;
        }
    }
    return 0;
}

int Vistapane::SetCursor(const char* cursorName) {
    m_calls.Add("IVistapane::SetCursor", Args(cursorName));
    m_cursor = cursorName ? cursorName : "";
    return 0;
}

int Vistapane::ResetCursor() {
    m_calls.Add("IVistapane::ResetCursor");
    m_cursor.clear();
    return 0;
}

int Vistapane::RegisterLuaFunction(const char* name, LuaFunction function, int moduleId) {
    m_calls.Add("IVistapane::RegisterLuaFunction", Args(name, moduleId));
    if (!name || !function) return -1;
    lua_pushcfunction(m_lua, function);
    lua_setglobal(m_lua, name);
    // The latest registration owns the name, so unregistering an earlier owner leaves the function
    // in place.
    m_luaFunctions[name] = moduleId;
    return 0;
}

int Vistapane::SetQueryCursor(const char* cursorName) {
    m_calls.Add("IVistapane::SetQueryCursor", Args(cursorName));
    m_queryCursor = cursorName ? cursorName : "";
    return 0;
}

int Vistapane::ShowMessageBox(const char* text, const char* caption, int style, int p4, int boxId, intptr_t user1,
                              intptr_t user2, intptr_t user3, const char* checkName) {
    m_calls.Add("IVistapane::ShowMessageBox", Args(text, caption, style, p4, boxId, user1, user2, user3, checkName));
    MessageBoxRecord box{text ? text : "", caption ? caption : "", style, p4, boxId, user1, user2, user3,
                         checkName ? checkName : ""};
    m_boxes.push_back(box);
    m_facts.Add(Message{"box", boxId, box.text});
    return 0;
}

bool Vistapane::GetCellUnderMouse(int* container, int* index) {
    m_calls.Add("IVistapane::GetCellUnderMouse");
    // Off a cell, neither output is written.
    if (!m_overCell) return false;
    if (container) *container = m_cellContainer;
    if (index) *index = m_cellIndex;
    return true;
}

void Vistapane::SetCellUnderMouse(bool over, int container, int index) {
    m_overCell = over;
    m_cellContainer = container;
    m_cellIndex = index;
}

int Vistapane::BindContainer(const char* elementName, int containerId, int reserved1, int reserved2) {
    m_calls.Add("IVistapane::BindContainer", Args(elementName, containerId, reserved1, reserved2));
    if (elementName) m_bindings[elementName] = containerId;
    return 0;
}

namespace {

// What a hook's filter is compared with for a record of the kind.
int FilterValue(int kind, const unsigned char* record, size_t size, UiControl* control) {
    // Drops and place requests compare the destination container, the other cell kinds their own
    // container or first field. The remaining kinds compare the control's id, or 0 without a
    // control, and then only hooks with filter 0 run.
    switch (kind) {
    case UIHOOK_CELL_DROP: return bytes::I32(record, size, hook_drop::DST_CONTAINER);
    case UIHOOK_PLACE_REQUEST: return bytes::I32(record, size, hook_place::DST_CONTAINER);
    case UIHOOK_CELL_DRAW: return bytes::I32(record, size, hook_draw::CONTAINER);
    case UIHOOK_QUERY_CELL:
    case UIHOOK_CELL_CLICK:
    case UIHOOK_CELL_PRESS:
    case UIHOOK_CELL_RCLICK:
    case UIHOOK_DRAG_BEGIN:
    case UIHOOK_DRAG_END:
    case UIHOOK_CELL_TOOLTIP: return bytes::I32(record, size, 0);
    default: return control ? control->Id() : 0;
    }
}

// For these kinds an answer of 1 does not keep older hooks from running.
bool EveryCallbackRuns(int kind) { return kind == UIHOOK_DRAG_END || kind == UIHOOK_CONTROL_DRAW; }

}  // namespace

void Vistapane::HooksChanged() {
    // The count tells a CallHooks in progress that its snapshot may be out of date. Clearing the
    // map drops only the map's share of each list, so the list being walked stays alive.
    ++m_hookChanges;
    m_hooksByKind.clear();
}

std::shared_ptr<const Vistapane::HookList> Vistapane::HooksOf(int kind) {
    std::shared_ptr<const HookList>& known = m_hooksByKind[kind];
    // A kind without hooks gets an empty list, not null, so it is not searched for again until the
    // hooks change.
    if (!known) {
        auto list = std::make_shared<HookList>();
        for (auto it = m_hooks.rbegin(); it != m_hooks.rend(); ++it)
            if (it->kind == kind) list->push_back(*it);
        known = std::move(list);
    }
    return known;
}

int Vistapane::CallHooks(int kind, unsigned char* record, size_t size, UiControl* control) {
    int value = FilterValue(kind, record, size, control);
    // A snapshot, newest first: callbacks may register or unregister, and a
    // hook that left meanwhile is not called.
    const std::shared_ptr<const HookList> hooks = HooksOf(kind);
    const uint64_t changes = m_hookChanges;
    int result = 0;
    for (const HookEntry& hook : *hooks) {
        if (hook.filter != 0 && hook.filter != value) continue;
        // The search of m_hooks is needed only once the count has moved. If A, B and C are
        // registered in that order and C, called first, unregisters B's module, B is no longer
        // found and is skipped, while A still runs. A hook added meanwhile is not in the snapshot
        // and waits for the next call.
        bool stillThere = m_hookChanges == changes || std::any_of(m_hooks.begin(), m_hooks.end(), [&](const HookEntry& h) {
            return h.kind == hook.kind && h.callback == hook.callback && h.moduleId == hook.moduleId;
        });
        if (!stillThere) continue;
        // The last hook called decides the result, and 0 is returned when none matched. If the
        // newer hook answers 1 and the older would answer 0, UIHOOK_CELL_CLICK stops at the first
        // and returns 1, while UIHOOK_DRAG_END runs both and returns 0.
        result = hook.callback(record, control);
        if (result == 1 && !EveryCallbackRuns(kind)) break;
    }
    return result;
}

}  // namespace hostsim
