// Item objects standing in for the library's own in tests. TStandInObject<I>
// answers IItem's operations with nothing but its host item; StandInItem
// counts its releases, runs a test's action when it is updated, and points
// at another item object when it is a reference.
#pragma once

#include <functional>

#include "IRefItem.h"

template <class I>
class TStandInObject : public I {
public:
    void Release() override {}
    void Draw(const ItemCellArgs*, int, int, int, int, uint32_t, int, int) override {}
    void Update(int) override {}
    const char* GetTooltip(unsigned char*, bool, int) override { return nullptr; }
    IHostItem* GetHost() override { return host; }
    void Bind(IHostItem*, const void*, int) override {}
    IImage* CreateIcon(int) override { return nullptr; }
    bool NeedsBindWarning() override { return false; }
    void GetNameAndColour(char*, int, char*, int) override {}

    IHostItem* host = nullptr;
};

class StandInItem : public TStandInObject<IRefItem> {
public:
    void Release() override { ++releases; }
    void Update(int) override {
        if (onUpdate) onUpdate();
    }
    void SetRef(int, int) override {}
    void SetRefCache(int, IHostItem*) override {}
    IItem* GetRefItem() override { return referenced; }
    int GetRefCategory() override { return 0; }
    bool IsRefTo(int, int) override { return false; }
    int GetRefContainer() override { return 0; }
    int GetRefIndex() override { return 0; }

    IItem* referenced = nullptr;
    int releases = 0;
    std::function<void()> onUpdate;
};
