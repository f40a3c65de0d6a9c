// Modules of the other library's interfaces that answer nothing, for tests in
// which the item module must find them under their keys; an outfit module
// that records what the item module hands it; a listener that keeps the
// events it is registered for.
#pragma once

#include "IEquipOther.h"
#include "IEquipSuitSystem.h"
#include "IHpMpContainer.h"
#include "kernel.h"

#include <cstdint>
#include <utility>
#include <vector>

template <class I>
class QuietModule : public TModuleHelper<I> {
public:
    int RegisterEvents(IModuleRegistry*) override { return 0; }
    int UnregisterEvents(IModuleRegistry*) override { return 0; }
    int OnEvent(const Event*) override { return 0; }
};

class QuietEquipOther : public QuietModule<IEquipOther> {
public:
    bool CheckItemBound(int, int, int) override { return false; }
    bool IsModeOn() override { return false; }
    bool SetMode(bool) override { return false; }
    bool IsSkillArmed() override { return false; }
    void AddTooltipLines(TooltipLineList*, int, bool, int) override {}
};

class QuietEquipSuitSystem : public QuietModule<IEquipSuitSystem> {
public:
    bool IsItemCarried(uint32_t, uint32_t) override { return false; }
    bool FindItemByGuid(uint32_t, uint32_t, int*, int*, int*, bool) override { return false; }
    int GetSuitOfShortcut(int) override { return -1; }
    void SetSuitShortcut(int, int) override {}
    int GetOptionFlag() override { return 0; }
    int GetPendingState() override { return 0; }
    int EquipSuitOfShortcut(int) override { return 0; }
    void SendEquipRequest() override {}
    void SetAvatarStyle(uint8_t) override {}
};

class QuietHpMpContainer : public QuietModule<IHpMpContainer> {
public:
    int Update(int) override { return 0; }
    bool SetContainer(int, bool) override { return false; }
    bool HasContainer() override { return false; }
    void RequestPutOrTakeOut(int) override {}
    void RequestRefill() override {}
    int GetRefillCost(int) override { return 0; }
    int GetReservoir(int) override { return 0; }
    int GetContainerPos() override { return -1; }
};

// Keeps the outfit shortcuts, the shortcut cells used and the avatar styles
// the item module hands the outfit module.
class RecordingOutfits : public QuietEquipSuitSystem {
public:
    void SetSuitShortcut(int cell, int suit) override { shortcuts.push_back({cell, suit}); }
    int EquipSuitOfShortcut(int cell) override {
        cells.push_back(cell);
        return 0;
    }
    void SetAvatarStyle(uint8_t style) override { styles.push_back(style); }
    std::vector<std::pair<int, int>> shortcuts;
    std::vector<int> cells;
    std::vector<int> styles;
};

// Keeps every event it is registered for: code, then param1 to param4.
class EventRecorder : public IEventListener {
public:
    int RegisterEvents(IModuleRegistry*) override { return 0; }
    int UnregisterEvents(IModuleRegistry*) override { return 0; }
    int OnEvent(const Event* e) override {
        seen.push_back({e->code, e->param1, e->param2, e->param3, e->param4});
        return 0;
    }
    // The parameters of the events of a code, in order.
    std::vector<std::vector<intptr_t>> Of(int code) const {
        std::vector<std::vector<intptr_t>> out;
        for (const auto& e : seen)
            if (e[0] == code) out.push_back({e.begin() + 1, e.end()});
        return out;
    }
    std::vector<std::vector<intptr_t>> seen;
};
