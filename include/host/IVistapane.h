// The host UI module: hooks, Lua functions, script events, controls, cursors and message boxes.
#pragma once

#include "HostSlots.h"
#include "UiHooks.h"

class IUiControl;
class ILuaTableHelper;
struct lua_State;
typedef int (*LuaFunction)(lua_State* state);

class IVistapane {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    HOST_GAP(5)
    HOST_GAP(6)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    HOST_GAP(10)
    HOST_GAP(11)
    HOST_GAP(12)
    HOST_GAP(13)
    HOST_GAP(14)
    HOST_GAP(15)
    HOST_GAP(16)
    HOST_GAP(17)
    HOST_GAP(18)
    HOST_GAP(19)
    HOST_GAP(20)
    HOST_GAP(21)
    HOST_GAP(22)
    HOST_GAP(23)
    virtual IUiControl* FindControl(const char* path) = 0;  // 24
    HOST_GAP(25)
    virtual IUiControl* GetFocusControl() = 0;  // 26
    HOST_GAP(27)
    virtual int FireScriptEvent(int scriptEventId, const char* format, ...) = 0;  // 28: the UI scripts receive the formatted arguments
    virtual int RegisterHook(int hookKind, UiHookCallback callback, int moduleId, int filter, int reserved1, int reserved2, int flag) = 0;  // 29: filter 0: every container or control
    virtual int UnregisterModule(int moduleId) = 0;  // 30: drops every hook and Lua function of the module
    HOST_GAP(31)
    HOST_GAP(32)
    HOST_GAP(33)
    HOST_GAP(34)
    HOST_GAP(35)
    virtual int SetCursor(const char* cursorName) = 0;  // 36
    HOST_GAP(37)
    HOST_GAP(38)
    HOST_GAP(39)
    virtual int ResetCursor() = 0;  // 40
    HOST_GAP(41)
    virtual int RegisterLuaFunction(const char* name, LuaFunction function, int moduleId) = 0;  // 42: a global of the UI scripts' Lua state
    virtual ILuaTableHelper* GetLuaHelper() = 0;  // 43
    HOST_GAP(44)
    virtual int SetQueryCursor(const char* cursorName) = 0;  // 45: the answer to UIHOOK_QUERY_CURSOR
    virtual int ShowMessageBox(const char* text, const char* caption, int style, int p4, int boxId, intptr_t user1, intptr_t user2, intptr_t user3, const char* checkName) = 0;  // 46: answered later through UIHOOK_DIALOG_ANSWER
    HOST_GAP(47)
    HOST_GAP(48)
    HOST_GAP(49)
    virtual bool GetCellUnderMouse(int* container, int* index) = 0;  // 50
    HOST_GAP(51)
    virtual int BindContainer(const char* elementName, int containerId, int reserved1, int reserved2) = 0;  // 52

protected:
    ~IVistapane() = default;
};
