// CRefItem: the reference item (category 0). It stands in a dialog or panel
// cell for the item in another cell (the source), holds one unit of that
// item (its ITEM_ATTR_REFERENCED) from SetRef until it is released, and
// carries a copy of the source's instance and GUID taken at SetRef. Its
// tooltip and name are the source object's.
#pragma once

#include "IRefItem.h"
#include "TItemObject.h"

class CRefItem final : public TItemObject<IRefItem> {
public:
    // A host item of category 0 for the id, with the record of the id in the
    // table of the id's own category; without that table the object has no
    // host item. The record is read as one of that category, whatever
    // SetRefCache later says.
    explicit CRefItem(int id);

    // Gives the held unit back first.
    void Release() override;
    // The icon and the count of its own host item, never covered.
    void Draw(const ItemCellArgs* cell, int flags, int cellState, int containerId, int plain, uint32_t tint,
              int unused1, int unused2) override;
    void Update(int) override {}
    const char* GetTooltip(unsigned char* cellRecord, bool singleLine, int viewMode) override;
    IImage* CreateIcon(int size) override;
    bool NeedsBindWarning() override { return false; }
    void GetNameAndColour(char* name, int nameSize, char* colour, int colourSize) override;

    void SetRef(int container, int index) override;
    void SetRefCache(int category, IHostItem* item) override;
    IItem* GetRefItem() override;
    int GetRefCategory() override { return m_category; }
    bool IsRefTo(int container, int index) override { return container == m_container && index == m_index; }
    int GetRefContainer() override { return m_container; }
    int GetRefIndex() override { return m_index; }

private:
    CRefItem(int id, int category);
    // The host item now at the source cell, or null.
    IHostItem* SourceHost();
    // Gives the unit back to the item at the source cell.
    void GiveBackUnit();

    int m_container = -1;
    int m_index = -1;
    int m_category = 0;
    IHostItem* m_cached = nullptr;
    bool m_holdsUnit = false;  // SetRef took a unit that is not given back yet
};
