// A character's behaviour states (walking, casting, dialogs open, ...): whether one may be entered, entering and leaving.
#pragma once

#include "HostSlots.h"
#include <cstdint>

// Lets a module query and change an actor's behaviour states through the host's operation table.
// The object comes from IActor::GetBehaviorState, which gives null for an actor without one, so
// callers test it first.
class IBehaviorState {
public:
    virtual bool IsIn(int state) = 0;  // 0
    // The defaults are filled in at the call, so CanEnter(5) still passes four zeros to the host.
    virtual bool CanEnter(int state, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) = 0;  // 1
    virtual bool CanEnterSimple(int state) = 0;  // 2
    virtual int Enter(int state, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) = 0;  // 3
    virtual int Leave(int state) = 0;  // 4
    virtual int ChangeState(int state, intptr_t a, intptr_t b, intptr_t c, intptr_t d) = 0;  // 5
    // As 0 means nothing blocks, a blocking state numbered 0 could not be told apart.
    virtual int GetBlockReason(int state) = 0;  // 6: the state that blocks `state`, or 0
    virtual void* GetStateObject(int state) = 0;  // 7
    // Positions 8 to 45 are 38 placeholders; dropping one would shift HasState off 46.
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
    virtual bool HasState(int state) = 0;  // 46

protected:
    // Non-virtual, so it takes no table position; protected, so modules cannot delete the object
    // through this interface.
    ~IBehaviorState() = default;
};
