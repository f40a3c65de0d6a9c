// State frames and markers drawn last over item cells.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

class IItemDrawLastLogic : public IModule, public IEventListener {
public:
    // No operations of its own.
};
