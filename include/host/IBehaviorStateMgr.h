// The host's behaviour-state catalogue (key "Castwork.BehaviorStateMgr", back 4).
#pragma once

#include <cstddef>

#include "HostSlots.h"

class IBehaviorStateMgr {
public:
    virtual const char* GetStateName(int state, int flag) = 0;  // 0: the state's name text
    // The record of a talent (key, value), or null; its text in talent_record.
    virtual const unsigned char* Query(int key, int value) = 0;  // 1

protected:
    ~IBehaviorStateMgr() = default;
};

namespace talent_record {  // a record of IBehaviorStateMgr::Query
inline constexpr size_t TEXT = 268;
inline constexpr size_t TEXT_SIZE = 256;
inline constexpr size_t SIZE = 524;
}
