// The host's mentor window (key "Kinweb.MentorUILogic").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IMentorUi {
public:
    HOST_GAP(0)

protected:
    ~IMentorUi() = default;
};
