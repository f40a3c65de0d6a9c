// The wash and raise dialog.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

class IEquipRaise : public IModule, public IEventListener {
public:
    virtual bool IsDialogOpen() = 0;  // 17
};
