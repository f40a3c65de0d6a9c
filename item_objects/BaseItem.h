// CBaseItem: the item object of categories 5 and 6 and of every category
// without a class of its own (the skill kinds 9 to 11, 13 and 18, the
// spirit items of category 20, categories 4, 12, 15, 17 and 21, and
// categories whose class is not part of the library).
#pragma once

#include "IItem.h"
#include "TItemObject.h"

class CBaseItem final : public TItemObject<IBaseItem> {
public:
    // A host item of the category for the id with the record of the
    // category's table (its default record when the id has none); without
    // that table the object has no host item. Categories that have no table
    // of their own (4 and 12) get their host item with no record.
    CBaseItem(int category, int id);

    // The common drawing, greyed also when the time limit has run out, and
    // without the stack count in two containers.
    void Draw(const ItemCellArgs* cell, int flags, int cellState, int containerId, int plain, uint32_t tint,
              int unused1, int unused2) override;
    IImage* CreateIcon(int size) override;
    // By category: the general tooltip (1, 6), the growth description (5),
    // the skill tooltip (9 to 11, 13, 18), the module's description (15, 17,
    // 21), the spirit description (20); null for any other category.
    const char* GetTooltip(unsigned char* cellRecord, bool singleLine, int viewMode) override;
    bool IsBound() override { return IsBoundItem(); }

private:
    int Category();
    // BaseItem_Tooltip.cpp.
    const char* GeneralTooltip();
    const char* SkillTooltip();
    const char* SpiritTooltip(unsigned char* cellRecord);
};
