// The embroidery dialog.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

// Offers a query of the dialog's open state, but no call to open it.
class IEquipEmbroider : public IModule, public IEventListener {
public:
    virtual bool IsDialogOpen() = 0;  // 17
};
