// The host's pet rebirth (key "Menagerie2.PetRebirth").
// The item-logic module keeps it in its peer table.
#pragma once

#include "HostSlots.h"

class IPetRebirth {
public:
    virtual const char* FormatTraining(int training, int reserved1, int reserved2) = 0;  // 0: the training level's text

protected:
    ~IPetRebirth() = default;
};
