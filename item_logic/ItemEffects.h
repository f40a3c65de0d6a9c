// The effects drawn in the cells of some items: item id -> effect number and
// the handle of the effect while it plays. Filled at module start from the
// item-effect data file; the cell drawing plays and moves the effects, the
// module stop stops them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class IDataTable;
class IGlintry;

struct ItemEffect {
    int effectId = 0;
    intptr_t handle = -1;  // -1 while the effect does not play
};

class ItemEffectIndex {
public:
    // Adds the rows {int32 item id; int32 effect id} of the file; a later row
    // of the same item replaces the earlier one.
    void Load(IDataTable* file);
    ItemEffect* Find(int itemId);
    // An effect started for one host item of an item; each item plays its
    // own, while the index keeps the handle of the latest.
    void NoteStarted(intptr_t handle);
    // Stops every effect that plays: those of the index and every one started
    // for a host item, each once.
    void StopAll(IGlintry* effects);
    size_t Size() const { return m_effects.size(); }

private:
    std::unordered_map<int, ItemEffect> m_effects;
    std::vector<intptr_t> m_started;
};
