// A host gate of the UI windows: the item-use gate tells it about refused uses, and it answers
// whether some host windows are shown.
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IPanelGate {
public:
    HOST_GAP(0)

protected:
    ~IPanelGate() = default;
};
