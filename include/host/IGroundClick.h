// The host's scene clicks (back 4): it is told when a drag begins and answers equipment queries.
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IActor;

class IGroundClick {
public:
    HOST_GAP(0)
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    HOST_GAP(5)
    HOST_GAP(6)
    HOST_GAP(7)
    HOST_GAP(8)
    HOST_GAP(9)
    HOST_GAP(10)
    // 11: the value of a piece of equipment for the player (its EquipData,
    // equip_data offsets); what `which` selects is the host's.
    virtual int GetEquipValue(IActor* player, const unsigned char* equipData, int which) = 0;

protected:
    ~IGroundClick() = default;
};
