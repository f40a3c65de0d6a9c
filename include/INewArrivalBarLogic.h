// The bar of newly obtained items and skills (reached inside its library through its class).
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

class INewArrivalBarLogic : public IModule, public IEventListener, public IUpdateAble {
public:
    // No operations of its own.
};
