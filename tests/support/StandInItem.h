// An item object standing in for the library's own in tests: it counts its
// releases, runs a test's action when it is updated, and points at another
// item object when it is a reference.
#pragma once

#include <functional>

#include "IRefItem.h"

class StandInItem : public IRefItem {
public:
    void Release() override { ++releases; }
    void Draw(const ItemCellArgs*, int, int, int, int, uint32_t, int, int) override {}
    void Update(int) override {
        if (onUpdate) onUpdate();
    }
    const char* GetTooltip(unsigned char*, bool, int) override { return nullptr; }
    IHostItem* GetHost() override { return host; }
    void Bind(IHostItem*, const void*, int) override {}
    IImage* CreateIcon(int) override { return nullptr; }
    bool NeedsBindWarning() override { return false; }
    void GetNameAndColour(char*, int, char*, int) override {}
    void SetRef(int, int) override {}
    void SetRefCache(int, IHostItem*) override {}
    IItem* GetRefItem() override { return referenced; }
    int GetRefCategory() override { return 0; }
    bool IsRefTo(int, int) override { return false; }
    int GetRefContainer() override { return 0; }
    int GetRefIndex() override { return 0; }

    IHostItem* host = nullptr;
    IItem* referenced = nullptr;
    int releases = 0;
    std::function<void()> onUpdate;
};

