// The host's character panel: the stats of the own character and of the
// character being viewed, which a test sets (attrs by actor attribute, the
// text of their stat cells), and the pet values it computes for tooltips
// (set by a test as well). Without `hasOwnStats` (`hasOtherStats`) it has
// no such stats.
#pragma once

#include <cstring>
#include <map>
#include <string>

#include "host/ICharacterPanel.h"
#include "host/ICharacterStats.h"

namespace hostsim {

class CharacterStats : public ICharacterStats {
public:
    int GetAttr(int attr) override {
        auto it = attrs.find(attr);
        return it == attrs.end() ? 0 : it->second;
    }
    const char* GetTooltipText() override { return hasText ? text.c_str() : nullptr; }
    std::map<int, int> attrs;
    std::string text;  // GBK
    bool hasText = false;
};

class ItemLevels : public IItemLevels {
public:
    int GetPetLevel() override { return petLevel; }
    int petLevel = 0;
};

class CharacterPanel : public ICharacterPanel {
public:
    ICharacterStats* GetOwnStats() override { return hasOwnStats ? &ownStats : nullptr; }
    ICharacterStats* GetOtherStats() override { return hasOtherStats ? &otherStats : nullptr; }
    // The maxima of a pet kind at a stage: what a test set for the stage.
    void FormatPetValue(int* maxima, const unsigned char*, int stage) override {
        lastStage = stage;
        if (maxima) std::memcpy(maxima, petMaxima, sizeof petMaxima);
    }
    void FormatPetData(unsigned char* buffer, const unsigned char*) override {
        if (!buffer) return;
        const int values[4] = {petHealth, petSpirit, petStrength, petWisdom};
        const size_t offsets[4] = {pet_data::HEALTH, pet_data::SPIRIT, pet_data::STRENGTH, pet_data::WISDOM};
        for (int i = 0; i < 4; ++i) std::memcpy(buffer + offsets[i], &values[i], sizeof values[i]);
    }

    IItemLevels* GetItemLevels() override { return &itemLevels; }
    CharacterStats ownStats;
    CharacterStats otherStats;
    ItemLevels itemLevels;
    bool hasOwnStats = true;
    bool hasOtherStats = true;
    int petMaxima[4] = {0, 0, 0, 0};
    int lastStage = -1;  // the stage FormatPetValue was last asked for
    int petHealth = 0;
    int petSpirit = 0;
    int petStrength = 0;
    int petWisdom = 0;
};

}  // namespace hostsim
