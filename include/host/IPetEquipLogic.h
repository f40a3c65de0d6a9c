// The host's pet equipment (key "Menagerie2.PetEquipLogic").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IPetEquipLogic {
public:
    HOST_GAP(0)

protected:
    ~IPetEquipLogic() = default;
};
