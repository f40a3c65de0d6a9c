// The host's mentor window (key "Kinweb.MentorUILogic").
// The item-logic module keeps it in its peer table.
#pragma once

#include "HostSlots.h"

class IMentorUi {
public:
    virtual bool CheckTarget(uint32_t guidLow, uint32_t guidHigh) = 0;  // 0: the mentor item may be used on the player
    HOST_GAP(1)
    HOST_GAP(2)
    HOST_GAP(3)
    HOST_GAP(4)
    // The two values a mentor item's tooltip shows for an item id.
    virtual void FormatTooltip(int* first, int* second, int itemId) = 0;  // 5

protected:
    ~IMentorUi() = default;
};
