// Modules of the other library's interfaces that answer nothing, for tests in
// which the item module must find them under their keys.
#pragma once

#include "IEquipOther.h"
#include "IEquipSuitSystem.h"
#include "IHpMpContainer.h"
#include "kernel.h"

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
