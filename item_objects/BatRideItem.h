// CBatRideItem: the item object of battle mounts (category 22), whose
// records are rows of numbered table 129.
#pragma once

#include "IItem.h"
#include "TItemObject.h"

class CBatRideItem final : public TItemObject<IBatRide> {
public:
    explicit CBatRideItem(int id);

    // Null without the record or table 129's row; a fixed text without the
    // battle-mount module.
    const char* GetTooltip(unsigned char* cellRecord, bool singleLine, int viewMode) override;
    bool IsBound() override { return IsBoundItem(); }
};
