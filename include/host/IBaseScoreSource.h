// The three host modules whose values enter the base part of the player's
// combat-power score, one value each.
#pragma once

#include "HostSlots.h"

class IBaseScoreSource1 {
public:
    virtual int GetValue() = 0;  // 0: counts one twentieth

protected:
    ~IBaseScoreSource1() = default;
};

class IBaseScoreSource2 {
public:
    virtual int GetValue() = 0;  // 0

protected:
    ~IBaseScoreSource2() = default;
};

class IBaseScoreSource3 {
public:
    virtual int GetValue() = 0;  // 0

protected:
    ~IBaseScoreSource3() = default;
};
