// The item module's interface and the item objects are called by position
// from both libraries: every named operation must sit at its position.
#include <gtest/gtest.h>

#include "SlotOf.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "IEquipItem.h"
#include "IItem.h"
#include "IRefItem.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "Wareloft.h"
#include "kernel.h"

namespace {

TEST(ItemInterfaceSlots, Wareloft) {
    EXPECT_SLOT(IWareloft, GetGoodsbase, 17);
    EXPECT_SLOT(IWareloft, CreateItem, 20);
    EXPECT_SLOT(IWareloft, PutReferenceItem, 23);
    EXPECT_SLOT(IWareloft, GetItemRecord, 28);
    EXPECT_SLOT(IWareloft, GetContainer, 33);
    EXPECT_SLOT(IWareloft, GetItemProperty, 42);
    EXPECT_SLOT(IWareloft, ToServerLocation, 53);
    EXPECT_SLOT(IWareloft, ToServerBag, 56);
    EXPECT_SLOT(IWareloft, UseItemAsSkill, 57);
    EXPECT_SLOT(IWareloft, SetSkillItemRestricted, 68);
    EXPECT_SLOT(IWareloft, FindItems, 72);
    EXPECT_SLOT(IWareloft, CollectUsableByKey, 78);
    EXPECT_SLOT(IWareloft, InitPutSlots, 81);
    EXPECT_SLOT(IWareloft, GetPutResultItem, 86);
    EXPECT_SLOT(IWareloft, FindItemByName, 95);
    EXPECT_SLOT(IWareloft, DrawStackCount, 96);
    EXPECT_SLOT(IWareloft, GetGroupItems, 105);
    EXPECT_SLOT(IWareloft, GetSuitInfo, 106);
    EXPECT_SLOT(IWareloft, GetMoney1, 111);
    EXPECT_SLOT(IWareloft, SetMoney1, 119);
    EXPECT_SLOT(IWareloft, GetTargetUseSource, 124);
    EXPECT_SLOT(IWareloft, GetReferenceSourceHost, 133);
    EXPECT_SLOT(IWareloft, GetOverlayImage, 136);
    EXPECT_SLOT(IWareloft, PrefetchIcon, 137);
}

// The module class's destructor comes right after the interface's last
// operation; the class's own operations follow it (two destructor entries
// under this ABI).
TEST(ItemInterfaceSlots, WareloftClassOperationsFollowTheDestructor) {
    EXPECT_SLOT(CWareloft, SetUsedItem, 138 + 2);
    EXPECT_SLOT(CWareloft, PlayItemActionEffect, 139 + 2);
    EXPECT_SLOT(CWareloft, IsItemEquipped, 140 + 2);
    EXPECT_SLOT(CWareloft, SetCoolDownEnabled, 141 + 2);
    // The class adds no operation of its own before them.
    EXPECT_SLOT(CWareloft, PrefetchIcon, 137);
}

TEST(ItemInterfaceSlots, ItemCommon) {
    EXPECT_SLOT(IItem, Release, 0);
    EXPECT_SLOT(IItem, Draw, 1);
    EXPECT_SLOT(IItem, Update, 2);
    EXPECT_SLOT(IItem, GetTooltip, 3);
    EXPECT_SLOT(IItem, GetHost, 4);
    EXPECT_SLOT(IItem, Bind, 5);
    EXPECT_SLOT(IItem, CreateIcon, 6);
    EXPECT_SLOT(IItem, NeedsBindWarning, 7);
    EXPECT_SLOT(IItem, GetNameAndColour, 8);
    // Derived interfaces keep the common operations where IItem has them.
    EXPECT_SLOT(IEquipItem, GetTooltip, 3);
    EXPECT_SLOT(IRefItem, GetNameAndColour, 8);
}

// Interfaces that share an operation name each hold it at their own position.
TEST(ItemInterfaceSlots, DerivedItems) {
    EXPECT_SLOT(IBaseItem, IsBound, 9);
    EXPECT_SLOT(IExpendItem, IsNotExpired, 9);
    EXPECT_SLOT(IExpendItem, IsBound, 10);
    EXPECT_SLOT(IRideItem, IsNotExpired, 9);
    EXPECT_SLOT(IRideItem, IsBound, 10);
    EXPECT_SLOT(ISkillItem, GetSkillId, 9);
    EXPECT_SLOT(ISkillItem, GetCoolDownValue, 11);
    EXPECT_SLOT(ISkillItem, IsNotExpired, 12);
    EXPECT_SLOT(ISkillItem, IsBound, 13);
    EXPECT_SLOT(ICardItem, GetCardClass, 9);
    EXPECT_SLOT(ICardItem, IsBound, 10);
    EXPECT_SLOT(ICardItem, GetCardData, 12);
    EXPECT_SLOT(IPetItem, GetValue8, 9);
    EXPECT_SLOT(IPetItem, SetMode, 11);
    EXPECT_SLOT(IPetItem, IsBound, 15);
    EXPECT_SLOT(IPetItem, GetLevel, 16);
    EXPECT_SLOT(IBatRide, IsBound, 9);
    EXPECT_SLOT(IRefItem, SetRef, 9);
    EXPECT_SLOT(IRefItem, GetRefItem, 11);
    EXPECT_SLOT(IRefItem, IsRefTo, 13);
    EXPECT_SLOT(IRefItem, GetRefIndex, 15);
}

TEST(ItemInterfaceSlots, EquipItem) {
    EXPECT_SLOT(IEquipItem, GetEquipClass, 9);
    EXPECT_SLOT(IEquipItem, MapPosition, 12);
    EXPECT_SLOT(IEquipItem, CanEquip, 15);
    EXPECT_SLOT(IEquipItem, CanEquipNow, 16);
    EXPECT_SLOT(IEquipItem, IsBound, 19);
    EXPECT_SLOT(IEquipItem, GetRefineLevel, 23);
    EXPECT_SLOT(IEquipItem, GetDurability, 27);
    EXPECT_SLOT(IEquipItem, GetActorTypeRequirement, 30);
    EXPECT_SLOT(IEquipItem, GetEquipRecord, 31);
    EXPECT_SLOT(IEquipItem, GetEquipData, 32);
    EXPECT_SLOT(IEquipItem, IsNotExpired, 33);
    EXPECT_SLOT(IEquipItem, QueryTrue, 34);
}

// Each derived interface ends with its destructor: an operation a class adds
// lands right after it (two destructor entries under this ABI).
struct EquipItemShape : IEquipItem {
    virtual void After() = 0;
};
struct PetItemShape : IPetItem {
    virtual void After() = 0;
};
struct RefItemShape : IRefItem {
    virtual void After() = 0;
};
struct SkillItemShape : ISkillItem {
    virtual void After() = 0;
};

TEST(ItemInterfaceSlots, DestructorEndsEachDerivedInterface) {
    EXPECT_SLOT(EquipItemShape, After, 35 + 2);
    EXPECT_SLOT(PetItemShape, After, 17 + 2);
    EXPECT_SLOT(RefItemShape, After, 16 + 2);
    EXPECT_SLOT(SkillItemShape, After, 14 + 2);
}

}  // namespace
