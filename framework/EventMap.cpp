// The event map behind IEventListener: registration over the base chain and
// the row walk of OnEvent.
#include "kernel.h"

namespace {

// Visits the map's own rows first, then those of each base map. A row without a handler ends a
// table, so every table needs one as its last row. A null map visits nothing and still returns 0.
template <class PerRow>
int WalkChain(const EventMap* map, IEventListener* listener, IModuleRegistry* registry, PerRow perRow) {
    if (!listener || !registry) return -1;
    for (; map; map = map->base ? map->base() : nullptr) {
        for (const EventMapEntry* row = map->entries; row && row->handler; ++row) perRow(*row);
    }
    return 0;
}

}  // namespace

int RegisterEventMap(const EventMap* map, IEventListener* listener, int moduleId, IModuleRegistry* registry) {
    return WalkChain(map, listener, registry, [&](const EventMapEntry& row) {
        registry->AddListener(row.type, row.code, moduleId, listener);
    });
}

int UnregisterEventMap(const EventMap* map, IEventListener* listener, int moduleId, IModuleRegistry* registry) {
    return WalkChain(map, listener, registry, [&](const EventMapEntry& row) {
        // Removal is by type, code and module id; the listener is only checked for null.
        registry->RemoveListener(row.type, row.code, moduleId);
    });
}

// Walks this map's own rows, not its bases. The first handler to return 1 or 2 ends the walk;
// otherwise the last matching row's result is returned.
int DispatchEventMap(const EventMap* map, IEventListener* listener, const Event* e) {
    if (!map || !listener || !e) return 0;
    int result = 0;
    for (const EventMapEntry* row = map->entries; row && row->handler; ++row) {
        bool typeMatches = row->type == 0 || row->type == e->type;
        bool codeMatches = row->code == 0 || row->code == e->code;
        if (!typeMatches || !codeMatches) continue;
        result = row->handler(listener, e);
        if (result == 1 || result == 2) return result;
    }
    return result;
}
