// CBaseItem: the item object of categories 5 and 6 and of every category
// without a class of its own (the skill kinds 9 to 11, 13 and 18, the
// spirit items of category 20, categories 15, 17 and 21, and categories whose
// class is not part of the library).
#pragma once

#include "Bytes.h"
#include "IItem.h"

class IItemHome;

class CBaseItem final : public IBaseItem {
public:
    // A host item of the category for the id; without the category's table
    // the object has no host item.
    CBaseItem(int category, int id);
    ~CBaseItem() override;

    void Release() override;
    void Draw(const ItemCellArgs* cell, int flags, int cellState, int containerId, int plain, uint32_t tint,
              int unused1, int unused2) override;
    void Update(int elapsedMs) override;
    const char* GetTooltip(unsigned char* cellRecord, bool singleLine, int viewMode) override;
    IHostItem* GetHost() override { return m_host; }
    void Bind(IHostItem* host, const void* record, int count) override;
    IImage* CreateIcon(int size) override;
    bool NeedsBindWarning() override;
    void GetNameAndColour(char* name, int nameSize, char* colour, int colourSize) override;
    bool IsBound() override;

private:
    int Category();
    // The record, bounded by the size of its category's records.
    bytes::View Record();

    IHostItem* m_host = nullptr;
    IItemHome* m_home = nullptr;
    int m_elapsedMs = 0;
};
