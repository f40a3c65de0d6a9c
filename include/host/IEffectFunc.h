// What an effect made by IGlintry::CreateEffect can do besides being
// released: the host's effects that can be played carry this interface too,
// reached from the IEffect by a run-time type test.
#pragma once

#include "HostSlots.h"

class IEffectFunc {
public:
    virtual void Activate() = 0;  // 0: readies the effect for IGlintry::PlayEffect

protected:
    ~IEffectFunc() = default;
};
