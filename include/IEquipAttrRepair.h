// The attribute repair dialog.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

// Exposes only the dialog's open state beyond the module and event interfaces.
class IEquipAttrRepair : public IModule, public IEventListener {
public:
    virtual bool IsDialogOpen() = 0;  // 17
};
