// The host's territory animals (key "Fiefhold.TerritoryAnimal").
// The item-logic module keeps it in its peer table; its operations are named
// here as the modules come to call them.
#pragma once

#include "HostSlots.h"

class ITerritoryAnimal {
public:
    HOST_GAP(0)

protected:
    ~ITerritoryAnimal() = default;
};
