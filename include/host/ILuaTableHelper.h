// Sets fields of the Lua table on top of the stack.
#pragma once

#include "HostSlots.h"

// Writes number and string fields into a Lua table that the caller has already pushed. The table
// itself is no argument, so it must be on top of the given state's stack at each call.
struct lua_State;

class ILuaTableHelper {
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
    HOST_GAP(24)
    HOST_GAP(25)
    HOST_GAP(26)
    HOST_GAP(27)
    HOST_GAP(28)
    HOST_GAP(29)
    HOST_GAP(30)
    HOST_GAP(31)
    HOST_GAP(32)
    HOST_GAP(33)
    HOST_GAP(34)
    HOST_GAP(35)
    HOST_GAP(36)
    HOST_GAP(37)
    HOST_GAP(38)
    HOST_GAP(39)
    HOST_GAP(40)
    HOST_GAP(41)
    HOST_GAP(42)
    HOST_GAP(43)
    HOST_GAP(44)
    HOST_GAP(45)
    virtual void SetNumberField(lua_State* state, const char* key, double value, int index) = 0;  // 46: index -1
    // Has no index argument, unlike SetNumberField, where -1 is Lua's index for the top of the
    // stack.
    virtual void SetStringField(lua_State* state, const char* key, const char* text) = 0;  // 47

protected:
    ~ILuaTableHelper() = default;
};
