// CRideItem: the item object of mounts carried as items (category 14), a
// general item. It counts its time limit down, and tells the item module it
// leaves the tick list when it is released.
#pragma once

#include "IItem.h"
#include "TItemObject.h"

class CRideItem final : public TItemObject<IRideItem> {
public:
    explicit CRideItem(int id);

    // ITEM_STOP_TICK first, then the common release.
    void Release() override;
    // The common drawing, greyed also when the limit ran out; the count in
    // every container.
    void Draw(const ItemCellArgs* cell, int flags, int cellState, int containerId, int plain, uint32_t tint,
              int unused1, int unused2) override;
    const char* GetTooltip(unsigned char* cellRecord, bool singleLine, int viewMode) override;

    bool IsNotExpired() override;
    bool IsBound() override { return IsBoundItem(); }
};
