// CExpendItem: the item object of general items (category 1), consumables
// above all. Its cells show whether the player may use it (frame, red icon
// and mark when not), and its tooltip is the module's description.
#pragma once

#include "IItem.h"
#include "TItemObject.h"

class CExpendItem final : public TItemObject<IExpendItem> {
public:
    // A host item of category 1 with the id's general record (the default
    // record when the id has none); it ticks when the record has a time limit.
    explicit CExpendItem(int id);

    // Greyed when the limit ran out or every unit is referenced; marked
    // unusable for a wrong profession, no uses left or a level outside the
    // item's bounds.
    void Draw(const ItemCellArgs* cell, int flags, int cellState, int containerId, int plain, uint32_t tint,
              int unused1, int unused2) override;
    // The description; also copied into the tooltip hook's record when given.
    const char* GetTooltip(unsigned char* cellRecord, bool singleLine, int viewMode) override;
    IImage* CreateIcon(int size) override;
    // Items that teach a skill name the skill too.
    void GetNameAndColour(char* name, int nameSize, char* colour, int colourSize) override;

    bool IsNotExpired() override;
    bool IsBound() override { return IsBoundItem(); }

private:
    // The reasons a cell shows the item as unusable.
    bool UsableByProfession();
    bool HasNoUsesLeft(int containerId);
    bool LevelOutsideBounds();
};
