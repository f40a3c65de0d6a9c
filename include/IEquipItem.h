// The equipment item (category 2): where it is worn, whether the player may
// wear it, its quality, levels, durability, binding, holes and time limit, and
// direct access to its EquipRecord and EquipData.
//
// The workshop and character modules of the other library reach it through a
// host item of category 2 or a checked run-time cast from IItem.
#pragma once

#include "IItem.h"

// What IEquipItem::CanEquip tests besides uniqueness, level and durability:
// Full also tests the actor kind and the profession and takes the level of
// the main player; Basic takes the level of the character panel. Any value
// other than Basic counts as Full.
enum class EquipCheck : int { Basic = 0, Full = 1 };

class IEquipItem : public IItem {
public:
    virtual int GetEquipClass() = 0;  // 9: -1 without a record
    virtual int GetEquipType() = 0;  // 10
    virtual int GetQuality() = 0;  // 11: 0 to 4
    virtual int MapPosition(int hand) = 0;  // 12: the worn-equipment cell, or -1
    virtual int GetPosition() = 0;  // 13: the position code
    virtual int QueryReserved() = 0;  // 14: always 0
    virtual bool CanEquip(EquipCheck check, bool showMessage) = 0;  // 15
    virtual bool CanEquipNow(EquipCheck check, bool showMessage) = 0;  // 16
    virtual bool HasFreeHole() = 0;  // 17
    virtual bool IsSpecialTarget() = 0;  // 18
    virtual bool IsBound() = 0;  // 19
    virtual bool HasNoPendingBind() = 0;  // 20
    virtual int GetRecordShort46() = 0;  // 21
    virtual int GetStrengthenLevel() = 0;  // 22
    virtual int GetRefineLevel() = 0;  // 23: fills a refine level of 0 from the strengthen level
    virtual int GetPromotionProgress() = 0;  // 24: percent
    virtual int GetIdSeries() = 0;  // 25: 1 to 3
    virtual bool HasDurability() = 0;  // 26
    virtual int GetDurability() = 0;  // 27: whole points
    virtual int GetMaxDurability() = 0;  // 28
    virtual bool IsFlag75Clear() = 0;  // 29
    virtual int GetActorTypeRequirement() = 0;  // 30
    virtual const unsigned char* GetEquipRecord() = 0;  // 31: the EquipRecord
    virtual unsigned char* GetEquipData() = 0;  // 32: the EquipData, null without an instance
    virtual bool IsNotExpired() = 0;  // 33
    virtual bool QueryTrue() = 0;  // 34: always true

protected:
    virtual ~IEquipItem() = default;  // 35
};
