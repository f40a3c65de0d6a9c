// The host's behaviour-state catalogue (key "Castwork.BehaviorStateMgr", back 4).
#pragma once

#include "HostSlots.h"

class IBehaviorStateMgr {
public:
    virtual const char* GetStateName(int state, int flag) = 0;  // 0: the state's name text

protected:
    ~IBehaviorStateMgr() = default;
};
