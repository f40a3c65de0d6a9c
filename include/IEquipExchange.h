// Equipment exchange recipes.
#pragma once

#include <cstdint>

#include "IEventListener.h"
#include "IModule.h"

class IEquipExchange : public IModule, public IEventListener {
public:
    virtual const void* FindRecipe(int itemId) = 0;  // 17: recipe row or null
    virtual const void* FindRecipeByItem(int itemId) = 0;  // 18: recipe row or null
    virtual int GetChosenTargetId() = 0;  // 19
};
