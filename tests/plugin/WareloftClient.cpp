// A module of another plug-in library, built only for the tests. When the
// item module has started it finds the item module under its key through the
// host's registry and calls IWareloft through the shared declaration, as the
// equipment library's modules do.
#include <cstring>

#include "Events.h"
#include "IWareloft.h"
#include "ItemRecords.h"
#include "ModuleKeys.h"
#include "host/IItemContainer.h"
#include "kernel.h"

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int g_values[8];
char g_name[64];
}  // namespace

class IWareloftClient : public IModule, public IEventListener {};

class CWareloftClient : public TModuleHelper<IWareloftClient>, public CSingleton<CWareloftClient> {
    DECLARE_EVENT_MAP()

private:
    int OnModulesStarted(const Event*) {
        std::memset(g_values, 0, sizeof g_values);
        g_name[0] = '\0';
        IModule* found = FindHostModule(Host(), STORED(KEY_WARELOFT));
        IWareloft* items = static_cast<IWareloft*>(found);
        g_values[0] = items != nullptr;
        if (!items) return 0;
        g_values[1] = items->GetItemCategory(10100001);
        g_values[2] = items->GetRecordSize(ITEM_CATEGORY_EQUIP);
        IItemContainer* container = items->GetContainer(66);
        g_values[3] = container ? container->GetCapacity() : -1;
        g_values[4] = items->ToServerBag(CONTAINER_EQUIPPED);
        g_values[5] = items->IsMainBag(CONTAINER_BAG);
        g_values[6] = items->GetGoodsbase() != nullptr;
        std::strncpy(g_name, items->GetItemName(10100001), sizeof g_name - 1);
        return 0;
    }
};

BEGIN_EVENT_MAP(CWareloftClient)
EVENT_ROW(EVT_GAME_STATE, STATE_MODULES_STARTED, OnModulesStarted)
END_EVENT_MAP()

EXPORT_MODULE_FACTORY(CreateWareloftClient, CWareloftClient)

// What the module found: found, category, record size, cells of container
// 66, server bag of the worn equipment, main bag, item system; and the name.
TEST_EXPORT int WareloftClientReport(int* values, int max, char* name, int nameSize) {
    int n = 0;
    for (int value : g_values)
        if (n < max) values[n++] = value;
    if (name && nameSize > 0) {
        std::strncpy(name, g_name, static_cast<size_t>(nameSize) - 1);
        name[nameSize - 1] = '\0';
    }
    return n;
}
