// The host's character panel: the stats of the own character, which a test
// sets (attrs by actor attribute); without `hasOwnStats` it has none.
#pragma once

#include <map>

#include "host/ICharacterPanel.h"
#include "host/ICharacterStats.h"

namespace hostsim {

class CharacterStats : public ICharacterStats {
public:
    int GetAttr(int attr) override {
        auto it = attrs.find(attr);
        return it == attrs.end() ? 0 : it->second;
    }
    std::map<int, int> attrs;
};

class ItemLevels : public IItemLevels {
public:
    int GetPetLevel() override { return petLevel; }
    int petLevel = 0;
};

class CharacterPanel : public ICharacterPanel {
public:
    ICharacterStats* GetOwnStats() override { return hasOwnStats ? &ownStats : nullptr; }
    IItemLevels* GetItemLevels() override { return &itemLevels; }
    CharacterStats ownStats;
    ItemLevels itemLevels;
    bool hasOwnStats = true;
};

}  // namespace hostsim
