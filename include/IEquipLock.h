// The equipment lock dialog.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

// Callers open the dialog through position 17 and query it through 18.
class IEquipLock : public IModule, public IEventListener {
public:
    virtual void OpenDialog() = 0;  // 17
    virtual bool IsDialogOpen() = 0;  // 18
};
