// A host panel that may take over the binding question of equipment.
#pragma once

#include "HostSlots.h"

class IPanelPeer {
public:
    virtual bool IsOpen() = 0;  // 0
    virtual void Confirm() = 0;  // 1: the panel's own answer to the question

protected:
    ~IPanelPeer() = default;
};
