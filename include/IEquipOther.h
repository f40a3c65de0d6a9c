// Equipment tools and the skill cursor.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

struct TooltipLineList;  // TooltipLines.h

class IEquipOther : public IModule, public IEventListener {
public:
    virtual bool CheckItemBound(int unused, int container, int index) = 0;  // 17
    virtual bool IsModeOn() = 0;  // 18
    virtual bool SetMode(bool on) = 0;  // 19
    virtual bool IsSkillArmed() = 0;  // 20
    // Appends the extra lines of item `itemId` to the list, no more than it has room for.
    virtual void AddTooltipLines(TooltipLineList* lines, int itemId, bool flag, int kind) = 0;  // 21
};
