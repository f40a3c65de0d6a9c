// An equipment object standing in for the library's own in tests: the rules
// the item module asks (may it be worn, bound, in time, its durability and
// position) answer what the test sets.
#pragma once

#include "IEquipItem.h"
#include "StandInItem.h"

// Public fields back the answers a test varies and are read anew on each call, so a change takes
// effect at the next query; the remaining queries return constants. Release is inherited and does
// nothing, so whoever creates the object must also destroy it.
class StandInEquip : public TStandInObject<IEquipItem> {
public:
    int GetEquipClass() override { return 0; }
    int GetEquipType() override { return 0; }
    int GetQuality() override { return quality; }
    // Ignores its argument, so it always agrees with GetPosition.
    int MapPosition(int) override { return position; }
    int GetPosition() override { return position; }
    int QueryReserved() override { return 0; }
    // Shares one flag with CanEquipNow, so the two cannot disagree.
    bool CanEquip(EquipCheck, bool) override { return canEquip; }
    bool CanEquipNow(EquipCheck, bool) override { return canEquip; }
    bool HasFreeHole() override { return false; }
    bool IsSpecialTarget() override { return false; }
    bool IsBound() override { return bound; }
    bool HasNoPendingBind() override { return true; }
    int GetRecordShort46() override { return 0; }
    int GetStrengthenLevel() override { return 0; }
    int GetRefineLevel() override { return 0; }
    int GetPromotionProgress() override { return 0; }
    int GetIdSeries() override { return 1; }
    // Follows the limit, not what is left: 0 of 50 still counts as having durability, 0 of 0 does
    // not.
    bool HasDurability() override { return maxDurability > 0; }
    int GetDurability() override { return durability; }
    int GetMaxDurability() override { return maxDurability; }
    bool IsFlag75Clear() override { return true; }
    int GetActorTypeRequirement() override { return 0; }
    // Null, as is GetEquipData, so code reading through either pointer must check it first.
    const unsigned char* GetEquipRecord() override { return nullptr; }
    unsigned char* GetEquipData() override { return nullptr; }
    bool IsNotExpired() override { return notExpired; }
    bool QueryTrue() override { return true; }

    bool canEquip = true;
    bool bound = false;
    bool notExpired = true;
    int quality = 0;
    int position = 0;
    int durability = 0;
    int maxDurability = 0;
};
