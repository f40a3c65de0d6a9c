// The HP/MP reservoir.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

// Requests putting in, taking out and refilling a reservoir, and reads its position, refill cost
// and pools.
class IHpMpContainer : public IModule, public IEventListener, public IUpdateAble {
public:
    virtual bool SetContainer(int bagPos, bool silent) = 0;  // 17
    virtual bool HasContainer() = 0;  // 18
    virtual void RequestPutOrTakeOut(int bagPos) = 0;  // 19
    virtual void RequestRefill() = 0;  // 20
    virtual int GetRefillCost(int currency) = 0;  // 21
    // kind is one of the RESERVOIR_* pool kinds of HpMpReservoir.h, from 101 (player HP) to 104
    // (pet MP).
    virtual int GetReservoir(int kind) = 0;  // 22
    virtual int GetContainerPos() = 0;  // 23
};
