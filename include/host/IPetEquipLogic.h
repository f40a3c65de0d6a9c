// The host's pet equipment (key "Menagerie2.PetEquipLogic").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class IPetEquipLogic {
public:
    virtual bool IsBusy() = 0;  // 0: the pet-equipment dialog is open
    virtual int CanApply() = 0;  // 1: the page byte of a use on a pet's equipment

protected:
    ~IPetEquipLogic() = default;
};
