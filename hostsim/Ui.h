// The host UI module: a real Lua 5.1 state for the modules' Lua functions and
// the scenarios, UI hooks by kind, script events, controls, cursors and
// message boxes.
//
// Hook order: the callbacks of one kind are called newest registration first,
// so a module that registers later can take an input before an earlier one.
// A callback answering 1 ends the call for the kinds where 1 consumes the
// input; for UIHOOK_DRAG_END and UIHOOK_CONTROL_DRAW every matching callback
// runs. Filters: 0 matches everything; otherwise the filter is compared with
// the target container of a drop (+16) or a place request (+12), with the
// container of a cell drawing (+16) and of the other cell records (+0), and
// with the control's id for control, list, dialog, cursor, cancel and key
// records.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CallLog.h"
#include "Facts.h"
#include "UIValue.h"
#include "host/ILuaTableHelper.h"
#include "host/IUiControl.h"
#include "host/IVistapane.h"

struct lua_State;

namespace hostsim {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

inline constexpr Rect kDialogControlRect{300, 200, 240, 160};

class UiControl : public IUiControl {
public:
    // What GetRect gives.
    Rect rect;

    UiControl(CallLog& calls, std::string path, int id, Rect r = Rect())
        : rect(r), m_calls(calls), m_path(std::move(path)), m_id(id) {}

    int GetId() override { return m_id; }
    void GetRect(UiRect* out) override;
    IUiControl* GetParent() override { return parent; }
    int GetValue(UIValue* out) override;
    uint8_t GetStateFlags() override { return m_stateFlags; }
    int GetType() override { return type; }
    uint32_t GetStyle() override { return style; }
    int SetProperty(const UIValue* value) override;
    int SetValue(UIValue* value) override;

    const std::string& Path() const { return m_path; }
    int Id() const { return m_id; }
    // The last value set for each property kind, and every value handed over.
    const std::map<int, UIValue>& Properties() const { return m_properties; }
    // The layout values (kind 34) set, by their sub code.
    const std::map<int, UIValue>& Layout() const { return m_layout; }
    const std::vector<UIValue>& Values() const { return m_values; }
    void SetStateFlags(uint8_t flags) { m_stateFlags = flags; }
    // What GetValue gives, and the number SetValue fills in for kind 34.
    UIValue current;
    // The numbers of the properties the control answers by kind and sub (a
    // list's row origins, say): SetValue of such a property fills its
    // number and makes it what GetValue gives.
    std::map<std::pair<int, int>, double> answers;
    UiControl* parent = nullptr;  // what GetParent gives
    int type = 0;  // what GetType gives
    uint32_t style = 0;  // what GetStyle gives

private:
    CallLog& m_calls;
    std::string m_path;
    int m_id;
    uint8_t m_stateFlags = 0;
    std::map<int, UIValue> m_properties;
    std::map<int, UIValue> m_layout;
    std::vector<UIValue> m_values;
};

class LuaTableHelper : public ILuaTableHelper {
public:
    explicit LuaTableHelper(CallLog& calls) : m_calls(calls) {}
    void SetNumberField(lua_State* state, const char* key, double value, int index) override;
    void SetStringField(lua_State* state, const char* key, const char* text) override;

private:
    CallLog& m_calls;
};

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    int style = 0;
    int p4 = 0;
    int boxId = 0;
    intptr_t user1 = 0;
    intptr_t user2 = 0;
    intptr_t user3 = 0;
    std::string checkName;
};

struct HookEntry {
    int kind;
    UiHookCallback callback;
    int moduleId;
    int filter;
    int flag;
};

class Vistapane : public IVistapane {
public:
    Vistapane(CallLog& calls, Facts& facts);
    ~Vistapane();

    IUiControl* FindControl(const char* path) override;
    IUiControl* GetFocusControl() override { return m_focus; }
    int FireScriptEvent(int scriptEventId, const char* format, ...) override;
    int RegisterHook(int hookKind, UiHookCallback callback, int moduleId, int filter, int reserved1, int reserved2,
                     int flag) override;
    int UnregisterModule(int moduleId) override;
    int SetCursor(const char* cursorName) override;
    int ResetCursor() override;
    int RegisterLuaFunction(const char* name, LuaFunction function, int moduleId) override;
    ILuaTableHelper* GetLuaHelper() override { return &m_luaHelper; }
    int SetQueryCursor(const char* cursorName) override;
    int ShowMessageBox(const char* text, const char* caption, int style, int p4, int boxId, intptr_t user1,
                       intptr_t user2, intptr_t user3, const char* checkName) override;
    bool GetCellUnderMouse(int* container, int* index) override;
    int BindContainer(const char* elementName, int containerId, int reserved1, int reserved2) override;

    lua_State* Lua() const { return m_lua; }
    LuaTableHelper& luaHelper() { return m_luaHelper; }
    // Calls the hooks of `kind` that match, in the documented order, with the
    // record (at least the kind's record size) and the control (may be null).
    int CallHooks(int kind, unsigned char* record, size_t size, UiControl* control);
    const std::vector<HookEntry>& Hooks() const { return m_hooks; }
    // The control of a path, made on first use. A path "#<id>" names the
    // control of a dialog or list known by its id (the id control hooks
    // filter on and IUiControl::GetId gives), with a rectangle of
    // kDialogControlRect; other paths get ids from 1000 on.
    UiControl* Control(const std::string& path);
    UiControl* DialogControl(int id);  // Control("#id")
    void RemoveControl(const std::string& path);
    void SetFocus(UiControl* control) { m_focus = control; }
    void SetCellUnderMouse(bool over, int container = 0, int index = 0);
    const std::string& Cursor() const { return m_cursor; }
    const std::string& QueryCursor() const { return m_queryCursor; }
    const std::vector<MessageBoxRecord>& Boxes() const { return m_boxes; }
    const std::map<std::string, int>& Bindings() const { return m_bindings; }
    // The Lua functions registered by modules: name -> module id.
    const std::map<std::string, int>& LuaFunctions() const { return m_luaFunctions; }

private:
    using HookList = std::vector<HookEntry>;
    // The hooks of a kind, newest first: the snapshot CallHooks walks, kept
    // until the hooks change.
    std::shared_ptr<const HookList> HooksOf(int kind);
    void HooksChanged();

    CallLog& m_calls;
    Facts& m_facts;
    lua_State* m_lua;
    LuaTableHelper m_luaHelper;
    std::vector<HookEntry> m_hooks;
    std::map<int, std::shared_ptr<const HookList>> m_hooksByKind;
    uint64_t m_hookChanges = 0;
    std::map<std::string, std::unique_ptr<UiControl>> m_controls;
    int m_nextControlId = 1000;
    UiControl* m_focus = nullptr;
    bool m_overCell = false;
    int m_cellContainer = 0;
    int m_cellIndex = 0;
    std::string m_cursor;
    std::string m_queryCursor;
    std::vector<MessageBoxRecord> m_boxes;
    std::map<std::string, int> m_bindings;
    std::map<std::string, int> m_luaFunctions;
};

}  // namespace hostsim
