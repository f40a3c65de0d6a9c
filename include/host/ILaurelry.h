// The host's achievements (key "Laurelry").
#pragma once

#include "HostSlots.h"

class ILaurelry {
public:
    virtual bool IsAchieved(int achievementId) = 0;  // 0

protected:
    ~ILaurelry() = default;
};
