// An effect made by IGlintry::CreateEffect.
#pragma once

#include "HostSlots.h"

class IEffect {
public:
    virtual void Release() = 0;  // 0

protected:
    ~IEffect() = default;
};
