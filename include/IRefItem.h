// The reference item (category 0): stands in a dialog or panel cell for an
// item that lies in another cell, and holds one of its units
// (ITEM_ATTR_REFERENCED) from SetRef until it is released.
#pragma once

#include "IItem.h"

class IHostItem;

class IRefItem : public IItem {
public:
    virtual void SetRef(int container, int index) = 0;  // 9: points at the source cell
    virtual void SetRefCache(int category, IHostItem* item) = 0;  // 10
    virtual IItem* GetRefItem() = 0;  // 11: the object now at the source cell, null for none or itself
    virtual int GetRefCategory() = 0;  // 12
    virtual bool IsRefTo(int container, int index) = 0;  // 13
    virtual int GetRefContainer() = 0;  // 14
    virtual int GetRefIndex() = 0;  // 15

protected:
    virtual ~IRefItem() = default;  // 16
};
