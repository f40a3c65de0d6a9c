// Saved outfits.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

// Looks items up by a GUID split into two 32-bit halves and ties shortcut cells to suits, so that
// a cell's suit can be read, set or equipped.
class IEquipSuitSystem : public IModule, public IEventListener {
public:
    virtual bool IsItemCarried(uint32_t guidLo, uint32_t guidHi) = 0;  // 17
    // Unlike IsItemCarried, has pointers for handing back the item's container, page and index.
    virtual bool FindItemByGuid(uint32_t guidLo, uint32_t guidHi, int* container, int* page, int* index, bool includeWorn) = 0;  // 18
    virtual int GetSuitOfShortcut(int cell) = 0;  // 19
    virtual void SetSuitShortcut(int cell, int suit) = 0;  // 20
    virtual int GetOptionFlag() = 0;  // 21
    virtual int GetPendingState() = 0;  // 22
    virtual int EquipSuitOfShortcut(int cell) = 0;  // 23
    virtual void SendEquipRequest() = 0;  // 24
    virtual void SetAvatarStyle(uint8_t style) = 0;  // 25
};
