// The combat-power score.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

// Recalculates the combat-power score and exposes its base, equipment, category and pet parts
// separately; single items and pets can be scored through their host items.
class IHostItem;

class IFightingCapabilitySystem : public IModule, public IEventListener {
public:
    virtual int Recalculate(int notify) = 0;  // 17
    virtual int GetBasePart() = 0;  // 18
    virtual int GetEquipPart() = 0;  // 19
    virtual int GetCategoryValue(int k, int own) = 0;  // 20
    virtual int GetCategoryPart() = 0;  // 21
    virtual int GetPetPart() = 0;  // 22
    virtual int GetEquipScore(IHostItem* item, int own, int index, int flag) = 0;  // 23
    virtual int GetPetScore(IHostItem* pet, int* out1, int* out2, int* out3, int unused) = 0;  // 24
    // Has the same three outputs as GetPetScore, but names the pet by an index instead of a host
    // item.
    virtual int GetPetScoreAt(int i, int* out1, int* out2, int* out3) = 0;  // 25
    virtual int GetItemScore(IHostItem* item, int own, int flag) = 0;  // 26
    virtual int RefreshAll() = 0;  // 27
};
