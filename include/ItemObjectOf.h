// The one way, in both libraries, to reach the own interface of the item
// object attached to a host item: ItemObjectOf<IEquipItem>(item).
//
// The item library's factory attaches the object of each category's class
// (IWareloft::CreateItem), so the host item's category says which interface
// its object has. No run-time type test is made: host items also carry
// objects the host made itself (skill entries), whose type information
// neither library can read. An interface is listed here once its class fixes
// the categories it is attached to.
#pragma once

#include "IEquipItem.h"
#include "IItem.h"
#include "IRefItem.h"
#include "ItemRecords.h"
#include "host/IHostItem.h"
#include "host/ISkillObject.h"

template <class I>
struct ItemObjectCategory;  // the category whose host items carry objects of I

template <>
struct ItemObjectCategory<IRefItem> {
    static constexpr int value = ITEM_CATEGORY_REFERENCE;
};

template <>
struct ItemObjectCategory<IEquipItem> {
    static constexpr int value = ITEM_CATEGORY_EQUIP;
};
// Skill entries carry skill objects of the host's skill data.
template <>
struct ItemObjectCategory<ISkillObject> {
    static constexpr int value = ITEM_CATEGORY_SKILL;
};

template <>
struct ItemObjectCategory<IExpendItem> {
    static constexpr int value = ITEM_CATEGORY_GENERAL;
};

template <>
struct ItemObjectCategory<IPetItem> {
    static constexpr int value = ITEM_CATEGORY_PET;
};

template <>
struct ItemObjectCategory<ICardItem> {
    static constexpr int value = ITEM_CATEGORY_CARD;
};

template <>
struct ItemObjectCategory<ISkillItem> {
    static constexpr int value = ITEM_CATEGORY_SKILL_ITEM;
};

template <>
struct ItemObjectCategory<IRideItem> {
    static constexpr int value = ITEM_CATEGORY_MOUNT;
};

template <>
struct ItemObjectCategory<IBatRide> {
    static constexpr int value = ITEM_CATEGORY_BATTLE_MOUNT;
};

// The object of the host item as I, or null when the item is null, is of
// another category or carries no object.
template <class I>
I* ItemObjectOf(IHostItem* item) {
    if (!item || item->GetCategory() != ItemObjectCategory<I>::value) return nullptr;
    return static_cast<I*>(item->GetItem());
}
